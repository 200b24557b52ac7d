/*
 * Reads the limits from environment variables, each one parsed by itself, so a bad value does not
 * disturb the others. Waits are read in seconds and handed out in milliseconds.
 */
#include "com/LimitesConexao.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr DWORD MAXIMO_PADRAO = 64;
constexpr DWORD MAIOR_MAXIMO = 10000;
constexpr DWORD MAXIMO_POR_USUARIO_PADRAO = 16;
constexpr DWORD ESPERA_PRIMEIRO_QUADRO_PADRAO_SEGUNDOS = 5;
constexpr DWORD ESPERA_PADRAO_SEGUNDOS = 600;
// Also keeps the conversion to milliseconds inside a DWORD: 86400 * 1000 is 86,400,000.
constexpr DWORD MAIOR_ESPERA_SEGUNDOS = 86400;

// The variable as a number of 1..maior; `padrao` otherwise.
DWORD NumeroDoAmbiente(const char* nome, DWORD padrao, DWORD maior)
{
  const char* valor = std::getenv(nome);
  if (valor == nullptr)
    return padrao;
  const std::string_view texto(valor);
  DWORD numero = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
  // The number must reach the end of the text, so "64x" gives the default. So do an empty text, "
  // 5" and "+5", which from_chars does not accept, and a number too large for a DWORD, which sets
  // `erro`.
  const bool valido = erro == std::errc() && fim == texto.data() + texto.size() && numero >= 1 && numero <= maior;
  return valido ? numero : padrao;
}

}  // namespace

LimitesConexao LimitesConexaoDoAmbiente()
{
  return LimitesConexao{
      NumeroDoAmbiente("TRAVESSOL_MAX_CONEXOES", MAXIMO_PADRAO, MAIOR_MAXIMO),
      NumeroDoAmbiente("TRAVESSOL_MAX_CONEXOES_USUARIO", MAXIMO_POR_USUARIO_PADRAO, MAIOR_MAXIMO),
      NumeroDoAmbiente("TRAVESSOL_ESPERA_PEDIDO", ESPERA_PRIMEIRO_QUADRO_PADRAO_SEGUNDOS, MAIOR_ESPERA_SEGUNDOS) * 1000,
      NumeroDoAmbiente("TRAVESSOL_ESPERA_CONEXAO", ESPERA_PADRAO_SEGUNDOS, MAIOR_ESPERA_SEGUNDOS) * 1000,
  };
}
