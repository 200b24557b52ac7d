/*
 * Builds, splits, formats, parses and orders monthly codes. The binary functions rest on one shift
 * and one mask; the text ones leave the month/year to the date functions and add or remove the '/'
 * those use. LeCodigoMensal reads back what FormataCodigoMensal writes and answers 0 for a text it
 * refuses, so 0 doubles as "no code".
 */
#include "framework/CodigoMensal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "framework/Datas.h"
#include "win32/Crt.h"

namespace {

constexpr DWORD kBitsMesAno = 12;
constexpr DWORD kMascaraMesAno = 0xFFF;

int Sinal(DWORD a, DWORD b) { return a < b ? -1 : (a > b ? 1 : 0); }

// What sscanf("%04s-%d") reads: up to four characters other than white space,
// a '-', then a decimal number. False when any of the three is missing.
bool LeMesAnoENumero(const char* texto, std::string* mesano, LONG* numero)
{
  if (!texto)
    return false;
  const char* p = texto;
  while (std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  // A '-' among the first four characters is taken as part of the month/year: "324-15" yields
  // "324-", then has '1' where the '-' is expected and is refused.
  for (int i = 0; i < 4 && *p != '\0' && !std::isspace(static_cast<unsigned char>(*p)); ++i)
    *mesano += *p++;
  if (mesano->empty() || *p != '-')
    return false;
  ++p;
  char* fim = nullptr;
  const long long lido = std::strtoll(p, &fim, 10);
  if (fim == p)
    return false;
  *numero = static_cast<LONG>(lido);
  return true;
}

}  // namespace

// `mesano` must stay within 12 bits, or it would run into the number; bits of `numero` above the
// 20th are shifted out.
DWORD MontaCodigoMensal(WORD mesano, DWORD numero) { return numero << kBitsMesAno | mesano; }

DWORD MontaCodigoMensalTexto(const char* mesano, DWORD numero)
{
  return MontaCodigoMensal(StringParaMesAno(mesano), numero);
}

DWORD GetNumeroCodigoMensal(DWORD codigo) { return codigo >> kBitsMesAno; }

WORD GetMesAnoCodigoMensal(DWORD codigo) { return static_cast<WORD>(codigo & kMascaraMesAno); }

void DesmontaCodigoMensal(DWORD codigo, WORD* mesano, DWORD* numero)
{
  if (mesano)
    *mesano = GetMesAnoCodigoMensal(codigo);
  if (numero)
    *numero = GetNumeroCodigoMensal(codigo);
}

int MesAnoCodigoMensalParaString(DWORD codigo, char* destino, DWORD* numero)
{
  if (numero)
    *numero = GetNumeroCodigoMensal(codigo);
  return MesAnoParaString(GetMesAnoCodigoMensal(codigo), destino, FALSE);
}

CString FormataCodigoMensal(DWORD codigo)
{
  char mesano[TAMANHO_TEXTO_DATA] = {};
  MesAnoParaString(GetMesAnoCodigoMensal(codigo), mesano, FALSE);
  CString semBarra(mesano);
  semBarra.Remove('/');
  CString texto;
  texto.Format("%s-%06d", static_cast<const char*>(semBarra), static_cast<int>(GetNumeroCodigoMensal(codigo)));
  return texto;
}

DWORD LeCodigoMensal(const char* texto)
{
  std::string mesano;
  LONG numero = 0;
  if (!LeMesAnoENumero(texto, &mesano, &numero))
    return 0;
  // Turns "0324" into "03/24"; the minimum keeps the insertion inside a one-character text.
  mesano.insert(mesano.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, mesano.size())), '/');
  if (!ValidaData(mesano.c_str(), FALSE) || StringParaMesAno(mesano.c_str()) == 0 || numero == 0)
    return 0;
  return MontaCodigoMensalTexto(mesano.c_str(), static_cast<DWORD>(numero));
}

int ComparaCodigoMensal(DWORD a, DWORD b)
{
  // The month/year sits in the low bits, so comparing whole codes would put the number first:
  // month 5 number 1 is 4101 and month 3 number 2 is 8195, yet the first must sort after the
  // second. With equal months the whole codes differ only by number.
  const int porMesAno = Sinal(GetMesAnoCodigoMensal(a), GetMesAnoCodigoMensal(b));
  return porMesAno != 0 ? porMesAno : Sinal(a, b);
}

int ComparaCodigoMensal(WORD mesanoA, DWORD numeroA, WORD mesanoB, DWORD numeroB)
{
  const int porMesAno = Sinal(mesanoA, mesanoB);
  return porMesAno != 0 ? porMesAno : Sinal(numeroA, numeroB);
}

void MontaOrigemCodigoMensal(REG_ORIGEM* destino, WORD mesano, DWORD numero, WORD valor)
{
  if (!destino)
    return;
  // The word holds a monthly code here, not key and module, so it is split with
  // DesmontaOrigemCodigoMensal and not with DesmontaOrigem.
  destino->palavra = MontaCodigoMensal(mesano, numero);
  destino->mesano = valor;
}

void DesmontaOrigemCodigoMensal(DWORD origem, WORD valor, WORD* mesano, DWORD* numero, WORD* valorSaida)
{
  DesmontaCodigoMensal(origem, mesano, numero);
  if (valorSaida)
    *valorSaida = valor;
}
