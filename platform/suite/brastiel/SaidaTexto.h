// SaidaTexto: where the report builder writes a file's bytes, piece by
// piece. The bytes gather in a buffer that is handed on (into a file)
// whenever it would grow past the output's limit, so a large file never
// stands whole in memory; SaidaString keeps them all in one string.
//
//   std::string pagina;
//   SaidaString saida(pagina);
//   saida.Escreve("<tr>");
//   saida.Escreve('\n');
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

class SaidaTexto {
 public:
  virtual ~SaidaTexto() = default;
  SaidaTexto(const SaidaTexto&) = delete;
  SaidaTexto& operator=(const SaidaTexto&) = delete;

  void Escreve(std::string_view bytes) {
    if (bytes.size() > limite_ - buffer_.size()) Descarrega();
    if (bytes.size() >= limite_) {
      Entrega(bytes);  // a piece as large as the buffer goes as it is
      entregues_ += bytes.size();
      return;
    }
    buffer_.append(bytes);
  }
  void Escreve(char byte) {
    if (buffer_.size() >= limite_) Descarrega();
    buffer_.push_back(byte);
  }

  // Room for up to `bytes` bytes after those written, to be filled in place
  // and closed with Fecha at the end of what was filled; nullptr (nothing
  // held) when they would not fit the buffer.
  char* Reserva(std::size_t bytes) {
    if (bytes > limite_ - buffer_.size()) Descarrega();
    if (bytes >= limite_) return nullptr;
    const std::size_t escritos = buffer_.size();
    buffer_.resize(escritos + bytes);
    return buffer_.data() + escritos;
  }
  void Fecha(const char* fim) { buffer_.resize(static_cast<std::size_t>(fim - buffer_.data())); }

  // The bytes written since the output was made.
  std::size_t Escritos() const { return entregues_ + buffer_.size() - antes_; }

 protected:
  // Hands on what the buffer holds.
  void Descarrega() {
    if (buffer_.empty()) return;
    Entrega(buffer_);
    entregues_ += buffer_.size() - antes_;
    antes_ = 0;
    buffer_.clear();
  }

  // The bytes gather in `buffer`, at most `limite` of them, after the
  // `antes` it holds already (`buffer` may not be made yet).
  SaidaTexto(std::string& buffer, std::size_t limite, std::size_t antes = 0)
      : buffer_(buffer), limite_(limite), antes_(antes) {}

  // Takes the bytes away (writes them); never called by an output without a limit.
  virtual void Entrega(std::string_view bytes) = 0;

 private:
  std::string& buffer_;
  std::size_t limite_;
  std::size_t antes_;           // what the buffer held when the output was made
  std::size_t entregues_ = 0;   // handed on
};

// Every byte appended to `destino`.
class SaidaString final : public SaidaTexto {
 public:
  explicit SaidaString(std::string& destino)
      : SaidaTexto(destino, std::numeric_limits<std::size_t>::max(), destino.size()) {}

 private:
  void Entrega(std::string_view /*bytes*/) override {}
};
