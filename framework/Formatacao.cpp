/*
 * Amounts become plain digit strings split at an implied decimal point, and the text is assembled
 * from the two halves, so decimals are cut by dropping characters rather than by arithmetic.
 * DigitosDoValor feeds the CY path and FormataValorOitoCasas the 64-bit one; both meet in Separa
 * and Corta. FormataTextoNumero works directly on text it is given. The freight names and the
 * message number are independent lookups that share no state with the rest.
 */
#include "framework/Formatacao.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "framework/Conversoes.h"
#include "framework/CopiaLimitada.h"
#include "ferulon/TextoValor.h"
#include "win32/Crt.h"

namespace {

constexpr std::size_t kDecimaisCurrency = 4;
constexpr std::size_t kDecimaisOitoCasas = 8;
constexpr DWORD FACILITY_ITF = 4;
constexpr WORD kPrimeiraMensagemPropria = 10001;

// The digits of an amount split at its implied decimal point.
struct Digitos {
  // Empty when the amount has no more digits than decimals; the callers then write the "0"
  // themselves.
  std::string inteiro;
  std::string fracao;
  bool negativo = false;
};

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// `digitos` with the last `decimais` as the fraction (padded on the left).
Digitos Separa(const std::string& digitos, std::size_t decimais, bool negativo)
{
  Digitos partes;
  partes.negativo = negativo;
  // "12345" with 4 decimals cuts at 1, giving "1" and "2345"; "50" cuts at 0, giving an empty
  // integer part and "0050".
  const std::size_t corte = digitos.size() > decimais ? digitos.size() - decimais : 0;
  partes.inteiro = digitos.substr(0, corte);
  // At most `decimais` digits remain after the cut, so the unsigned subtraction for the padding
  // cannot go below zero.
  partes.fracao = std::string(decimais - (digitos.size() - corte), '0') + digitos.substr(corte);
  return partes;
}

// The digits of a CY with exactly four decimals, from its plain text.
Digitos DigitosDoValor(CY valor)
{
  CString texto;
  ConverteParaString(valor, &texto);
  const std::string& bruto = texto.Texto();
  // Without a comma, find answers npos; clamping it to the size makes the whole text the integer
  // part and leaves the fraction empty.
  const std::size_t virgula = std::min(bruto.find(','), bruto.size());
  std::string digitos;
  std::copy_if(bruto.begin(), bruto.begin() + virgula, std::back_inserter(digitos), EhDigito);
  std::string fracao;
  std::copy_if(bruto.begin() + virgula, bruto.end(), std::back_inserter(fracao), EhDigito);
  // Decimals are padded on the right: "5" becomes "5000". Separa then finds exactly four digits to
  // take back as the fraction.
  fracao.resize(kDecimaisCurrency, '0');
  // The sign comes from the raw value because the copies above kept digits only.
  return Separa(digitos + fracao, kDecimaisCurrency, valor.int64 < 0);
}

// Sign and grouped integer part; an empty integer part reads "0,".
std::string ParteInteira(const Digitos& partes, bool comVirgula)
{
  std::string texto = partes.negativo ? "-" : "";
  if (partes.inteiro.empty())
    return texto + "0,";
  texto += AgrupaMilhares(partes.inteiro);
  if (comVirgula)
    texto += ',';
  return texto;
}

std::string Corta(std::string texto, int casas)
{
  // A negative `casas` counts as 0, and the minimum keeps resize from lengthening the text with
  // null characters.
  texto.resize(std::min<std::size_t>(texto.size(), static_cast<std::size_t>(std::max(casas, 0))));
  return texto;
}

}  // namespace

CString FormataValor(CY valor) { return TextoFormatadoDoValor(valor); }

CString FormataValorDecimais(CY valor, int casas)
{
  const Digitos partes = DigitosDoValor(valor);
  // Four more zeros after the four decimals of a CY set the limit of eight: 1.2345 with 6 decimals
  // ends in "234500".
  return CString(ParteInteira(partes, casas > 0) + Corta(partes.fracao + "0000", casas));
}

void FormataValorTexto(CY valor, int casas, char* destino, int tamanho)
{
  // Without this test a negative size would turn into a huge one in the cast below.
  if (tamanho <= 0)
    return;
  CopiaLimitada(FormataValorDecimais(valor, casas).Texto(), destino, static_cast<std::size_t>(tamanho));
}

CString FormataValorOitoCasas(const INT64* valor, const BYTE* casas)
{
  if (!valor || !casas)
    return CString();
  char numero[32] = {};
  // The sign is removed from the text rather than by negating the number, since the lowest INT64
  // has no positive counterpart.
  _i64toa(*valor, numero, 10);
  std::string digitos(numero);
  const bool negativo = !digitos.empty() && digitos.front() == '-';
  if (negativo)
    digitos.erase(0, 1);
  // 123456789 splits into "1" and "23456789", so with *casas = 2 the text is "1,23".
  const Digitos partes = Separa(digitos, kDecimaisOitoCasas, negativo);
  std::string texto = negativo ? "-" : "";
  texto += partes.inteiro.empty() ? "0" : AgrupaMilhares(partes.inteiro);
  if (*casas != 0)
    texto += ',' + Corta(partes.fracao, *casas);
  return CString(texto);
}

CString FormataTextoNumero(CString texto)
{
  std::string numero = texto.Texto();
  const std::size_t primeiroPonto = numero.find('.');
  // The first point is taken as the decimal mark, so the input is expected without thousands
  // separators.
  if (primeiroPonto != std::string::npos)
    numero[primeiroPonto] = ',';
  const std::size_t virgula = std::min(numero.find(','), numero.size());
  // With at most one character before the comma there is nothing to group: "5.25" leaves as
  // "5,25". Past this test the integer part has at least two characters, so front() is valid.
  if (virgula <= 1)
    return CString(numero);

  std::string inteiro = numero.substr(0, virgula);
  std::string decimais = numero.substr(virgula);
  std::erase(decimais, '.');
  const bool negativo = inteiro.front() == '-';
  if (negativo)
    inteiro.erase(0, 1);
  const std::size_t zeros = std::min(inteiro.find_first_not_of('0'), inteiro.size());
  // Leading zeros go, but the last digit stays: "007" becomes "7" and "000" becomes "0".
  inteiro.erase(0, std::min(zeros, inteiro.empty() ? 0 : inteiro.size() - 1));
  std::string resultado;
  if (negativo)
    resultado.push_back('-');
  resultado += AgrupaMilhares(inteiro);
  return CString(resultado + decimais);
}

CString GetNomeModalidadeFrete(short modalidade)
{
  static constexpr const char* kNomes[] = {"Rodoviário", "Ferroviário", "Rodo-Ferroviário", "Aquaviário",
                                           "Dutoviário", "Aéreo",       "Outras"};
  // Only the low byte counts: 0x0103 reads as 3, and -1 as 255, which is past the table and gives
  // an empty text.
  const BYTE codigo = static_cast<BYTE>(modalidade & 0xFF);
  return codigo < std::size(kNomes) ? CString(kNomes[codigo]) : CString();
}

CString GetNomeResponsavelFrete(short responsavel)
{
  switch (static_cast<BYTE>(responsavel & 0xFF)) {
  case 0:
    return "Emitente";
  case 1:
    return "Destinatário";
  case 2:
    return "Terceiro";
  case 9:
    return "Sem frete";
  default:
    return CString();
  }
}

WORD GetNumeroMensagem(HRESULT hr, BYTE* generica)
{
  const auto numero = static_cast<WORD>(HRESULT_CODE(hr));
  // 0x80042711 has facility 4 and code 10001, so *generica is 0; 0x80070005 has facility 7, so it
  // is 1 and the number is 5.
  if (generica)
    *generica = HRESULT_FACILITY(hr) == FACILITY_ITF && numero >= kPrimeiraMensagemPropria ? 0 : 1;
  return numero;
}
