/*
 * Turns a block of bytes into a chain of pieces and back, so that long runs of zeros cost only a
 * count. Compacta measures the runs with ZerosDesde and writes each head with GuardaPalavra;
 * Expande reads the heads with LePalavra in the same order, low byte first. Zeros after the last
 * piece are not stored.
 */
#include "reportserver/core/RegistroCompacto.h"

#include <algorithm>

namespace RegistroCompacto::detalhe {

namespace {

std::size_t ZerosDesde(const unsigned char* bytes, std::size_t tamanho, std::size_t inicio)
{
  std::size_t fim = inicio;
  while (fim < tamanho && bytes[fim] == 0)
    ++fim;
  return fim - inicio;
}

void GuardaPalavra(std::string& destino, std::size_t valor)
{
  destino.push_back(static_cast<char>(valor & 0xFF));
  destino.push_back(static_cast<char>(valor >> 8));
}

std::size_t LePalavra(std::string_view origem, std::size_t posicao)
{
  const auto byte = [&origem](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(origem[i])); };
  return byte(posicao) | byte(posicao + 1) << 8;
}

}  // namespace

std::string Compacta(const unsigned char* bytes, std::size_t tamanho)
{
  std::string compacto;
  std::size_t posicao = 0;
  while (posicao < tamanho) {
    const std::size_t zeros = ZerosDesde(bytes, tamanho, posicao);
    const std::size_t inicio = posicao + zeros;
    if (inicio == tamanho)
      break;
    // The piece ends at the next run of zeros long enough to leave out.
    std::size_t fim = inicio;
    while (fim < tamanho) {
      const std::size_t seguintes = ZerosDesde(bytes, tamanho, fim);
      // Five zeros between two texts are copied along; 8 zeros, or just 3 that reach the end of
      // the record, close the piece.
      if (seguintes >= ZEROS_MINIMOS || fim + seguintes == tamanho)
        break;
      // At a non-zero byte the run is 0, so without the minimum of 1 the loop would never advance.
      fim += std::max<std::size_t>(seguintes, 1);
    }
    GuardaPalavra(compacto, zeros);
    GuardaPalavra(compacto, fim - inicio);
    compacto.append(reinterpret_cast<const char*>(bytes + inicio), fim - inicio);
    posicao = fim;
  }
  compacto.shrink_to_fit();
  return compacto;
}

void Expande(std::string_view compacto, unsigned char* bytes, std::size_t tamanho)
{
  // Clearing first supplies the zeros, since the loop only skips over them.
  std::memset(bytes, 0, tamanho);
  std::size_t lido = 0;
  std::size_t posicao = 0;
  while (lido + 4 <= compacto.size()) {
    posicao += LePalavra(compacto, lido);
    // The length is cut to the bytes left in the text, so a shortened text is not read past its
    // end.
    const std::size_t quantos = std::min(LePalavra(compacto, lido + 2), compacto.size() - (lido + 4));
    if (posicao + quantos > tamanho)
      break;
    std::memcpy(bytes + posicao, compacto.data() + lido + 4, quantos);
    posicao += quantos;
    lido += 4 + quantos;
  }
}

}  // namespace RegistroCompacto::detalhe
