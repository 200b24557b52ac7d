#include "LinhasGuardadas.h"

#include <errno.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {

// The lines are read back a piece of this size at a time.
constexpr std::size_t PEDACO_LEITURA = 1024 * 1024;

// A line's image: sizes and counts as native integers, texts as a 32-bit
// size and their bytes.
class Escritor {
 public:
  explicit Escritor(std::string& destino) : destino_(destino) {}

  template <typename Inteiro>
  void Numero(Inteiro valor) {
    destino_.append(reinterpret_cast<const char*>(&valor), sizeof valor);
  }
  void Texto(std::string_view texto) {
    Numero(static_cast<std::uint32_t>(texto.size()));
    destino_.append(texto);
  }
  // The cells whole, not one by one.
  void Celulas(const CelulasRelatorio& celulas) {
    Numero(static_cast<std::uint32_t>(celulas.size()));
    Numero(static_cast<std::uint8_t>(celulas.FinsLargos()));
    Texto(celulas.ImagemFins());
    Texto(celulas.ImagemTamanhos());
    Texto(celulas.ImagemBytes());
  }
  void Detalhes(const std::vector<DetalheRelatorio>& detalhes) {
    Numero(static_cast<std::uint32_t>(detalhes.size()));
    for (const DetalheRelatorio& detalhe : detalhes) {
      Numero(detalhe.campo);
      Numero(detalhe.tipo);
      Numero(detalhe.tamanho);
      Numero(detalhe.flag);
      Texto(detalhe.texto);
    }
  }
  void Linha(const LinhaRelatorio& linha) {
    Numero(static_cast<std::uint8_t>(linha.tipo));
    Numero(linha.codigoEspecial);
    Texto(linha.texto);
    Texto(linha.textoComplementar);
    Celulas(linha.celulas);
    Detalhes(linha.detalhes);
    Numero(static_cast<std::uint32_t>(linha.subordinadas.size()));
    for (const LinhaSubordinada& sub : linha.subordinadas) {
      Celulas(sub.celulas);
      Detalhes(sub.detalhes);
    }
  }

 private:
  std::string& destino_;
};

// Reads an image Escritor wrote; a short image is a damaged file.
class Leitor {
 public:
  explicit Leitor(std::string_view origem) : origem_(origem) {}

  template <typename Inteiro>
  Inteiro Numero() {
    Inteiro valor{};
    std::memcpy(&valor, Toma(sizeof valor).data(), sizeof valor);
    return valor;
  }
  std::string_view Texto() { return Toma(Numero<std::uint32_t>()); }
  void Celulas(CelulasRelatorio& celulas, std::shared_ptr<std::vector<WORD>>& tamanhosAnteriores) {
    const std::uint32_t quantas = Numero<std::uint32_t>();
    const bool largos = Numero<std::uint8_t>() != 0;
    const std::string_view fins = Texto();
    const std::string_view tamanhos = Texto();
    if (!celulas.Restaura(quantas, Texto(), fins, largos, tamanhos, tamanhosAnteriores)) Falha("bad cells");
  }
  void Detalhes(std::vector<DetalheRelatorio>& detalhes) {
    detalhes.resize(Numero<std::uint32_t>());
    for (DetalheRelatorio& detalhe : detalhes) {
      detalhe.campo = Numero<WORD>();
      detalhe.tipo = Numero<WORD>();
      detalhe.tamanho = Numero<WORD>();
      detalhe.flag = Numero<BOOL>();
      detalhe.texto = Texto();
    }
  }

 private:
  [[noreturn]] static void Falha(const char* oque) {
    throw std::system_error(EIO, std::generic_category(), std::string("LinhasGuardadas: ") + oque);
  }
  std::string_view Toma(std::size_t tamanho) {
    if (tamanho > origem_.size()) Falha("cut line");
    const std::string_view parte = origem_.substr(0, tamanho);
    origem_.remove_prefix(tamanho);
    return parte;
  }

  std::string_view origem_;
};

}  // namespace

std::unique_ptr<LinhasGuardadas> LinhasGuardadas::Cria() {
  std::unique_ptr<ArquivoTemporario> arquivo = ArquivoTemporario::Cria();
  if (!arquivo) return nullptr;
  return std::unique_ptr<LinhasGuardadas>(new LinhasGuardadas(std::move(arquivo)));
}

LinhasGuardadas::~LinhasGuardadas() = default;

bool LinhasGuardadas::Guarda(Iterador inicio, Iterador fim) {
  buffer_.clear();
  Escritor escritor(buffer_);
  std::size_t quantas = 0;
  for (Iterador linha = inicio; linha != fim; ++linha, ++quantas) {
    // Each line after its size, so a reader knows when it holds it whole.
    const std::size_t lugar = buffer_.size();
    escritor.Numero(std::uint32_t{0});
    escritor.Linha(*linha);
    const auto tamanho = static_cast<std::uint32_t>(buffer_.size() - lugar - sizeof(std::uint32_t));
    std::memcpy(buffer_.data() + lugar, &tamanho, sizeof tamanho);
  }
  // None of these lines counts when they are not all written.
  if (!arquivo_->Acrescenta(buffer_)) return false;
  quantidade_ += quantas;
  buffer_.clear();
  if (buffer_.capacity() > PEDACO_LEITURA) buffer_.shrink_to_fit();
  return true;
}

void LinhasGuardadas::ParaCada(const std::function<void(LinhaRelatorio&)>& faz) const {
  std::string pedaco;
  std::size_t inicio = 0;  // first byte of pedaco not yet read as a line
  std::size_t posicao = 0;  // next byte of the file to read
  std::shared_ptr<std::vector<WORD>> tamanhos;
  std::shared_ptr<std::vector<WORD>> tamanhosSubordinadas;
  // The bytes from `inicio` on, at least `quantos` of them when the file has them.
  const auto Garante = [&](std::size_t quantos) {
    if (pedaco.size() - inicio >= quantos) return;
    pedaco.erase(0, inicio);
    inicio = 0;
    const std::size_t falta = std::max(quantos - pedaco.size(), PEDACO_LEITURA);
    posicao += arquivo_->Le(posicao, falta, pedaco);
    if (pedaco.size() < quantos) throw std::system_error(EIO, std::generic_category(), "LinhasGuardadas: cut file");
  };
  // One line's room serves them all (a line taken away by `faz` leaves it empty).
  LinhaRelatorio linha;
  for (std::size_t lidas = 0; lidas < quantidade_; ++lidas) {
    Garante(sizeof(std::uint32_t));
    std::uint32_t tamanho = 0;
    std::memcpy(&tamanho, pedaco.data() + inicio, sizeof tamanho);
    Garante(sizeof tamanho + tamanho);
    Leitor leitor(std::string_view(pedaco).substr(inicio + sizeof tamanho, tamanho));
    inicio += sizeof tamanho + tamanho;

    linha.tipo = static_cast<TipoLinha>(leitor.Numero<std::uint8_t>());
    linha.codigoEspecial = leitor.Numero<BYTE>();
    linha.texto = leitor.Texto();
    linha.textoComplementar = leitor.Texto();
    leitor.Celulas(linha.celulas, tamanhos);
    leitor.Detalhes(linha.detalhes);
    linha.subordinadas.resize(leitor.Numero<std::uint32_t>());
    for (LinhaSubordinada& sub : linha.subordinadas) {
      leitor.Celulas(sub.celulas, tamanhosSubordinadas);
      leitor.Detalhes(sub.detalhes);
    }
    faz(linha);
  }
}
