// ArquivoTemporario: an unnamed file of the temporary folder (TRAVESSOL_TEMP,
// TMPDIR, /tmp) that the builder fills and reads back; it goes with the
// object, so a killed process leaves nothing behind.
//
//   std::unique_ptr<ArquivoTemporario> arquivo = ArquivoTemporario::Cria();
//   if (arquivo && arquivo->Acrescenta(bytes)) ...;
//   arquivo->Le(0, arquivo->Tamanho(), destino);
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ArquivoTemporario {
 public:
  // A new empty file; nothing when none can be made.
  static std::unique_ptr<ArquivoTemporario> Cria();

  ~ArquivoTemporario();
  ArquivoTemporario(const ArquivoTemporario&) = delete;
  ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;

  // Appends `bytes` whole, or nothing: false when they could not all be
  // written (what they left is written over by the next).
  bool Acrescenta(std::string_view bytes);
  // The same for pieces that follow each other.
  bool Acrescenta(const std::vector<std::string_view>& pedacos);
  // The bytes appended so far.
  std::size_t Tamanho() const { return tamanho_; }
  // Up to `quantos` bytes from `posicao`, appended to `destino`; how many
  // (fewer at the end). std::system_error when the file cannot be read.
  std::size_t Le(std::size_t posicao, std::size_t quantos, std::string& destino) const;

 private:
  explicit ArquivoTemporario(int descritor) : descritor_(descritor) {}

  int descritor_;
  std::size_t tamanho_ = 0;
};
