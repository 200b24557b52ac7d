/*
 * Turns one byte string into a sequence of loads, reads and edits on a CCodigoBarras and aborts on
 * a broken rule. ExercitaCodigoBarras takes the kind, origin and band mode from the first byte and
 * loads the rest as text. It then reads all the parts, checks the round trip that suits the kind,
 * overwrites some groups, and finally loads the same bytes as a packed code. One object goes
 * through these steps, so later ones also meet what earlier ones left in it.
 */
#include "framework/tests/FuzzCodigoBarras.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/CCodigoBarras.h"

namespace {

// Aborts rather than returning, so a fuzzer sees a crash and keeps the input that caused it.
void Falha(const char* motivo, const std::string& texto) {
  std::fprintf(stderr, "fuzz: %s [%s]\n", motivo, texto.c_str());
  std::abort();
}

// True for an empty text too, so callers test for emptiness or length themselves.
bool SoDigitos(const CString& texto) {
  const std::string& s = texto.Texto();
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Must hold for any content, valid or not, so it checks only bounds and termination, plus the
// value when that is all digits.
void LeTudo(const CCodigoBarras& codigo, const std::string& texto) {
  if (codigo.GetTexto(true).GetLength() > TAMANHO_MAXIMO_CODIGO ||
      codigo.GetTexto(false).GetLength() > TAMANHO_MAXIMO_CODIGO)
    Falha("text past 48 characters", texto);
  if (codigo.GetTipo() < TIPO_BOLETO || codigo.GetTipo() > TIPO_CMC7) Falha("kind out of range", texto);
  for (const bool delimitadores : {false, true})
    if (codigo.Formata(delimitadores).GetLength() > 64) Falha("formatted line too long", texto);
  // Starts and ends one step beyond the groups 0 to 10 that ExercitaCodigoBarras sets, to try
  // indexes out of range.
  for (int grupo = -1; grupo <= 11; ++grupo)
    if (codigo.GetCampo(grupo).GetLength() > 14) Falha("group wider than its width", texto);
  // A code has at most 48 characters, at indexes 0 to 47, so the two positions after them must
  // stay zero.
  const REG_TEXTO_CODIGO_BARRAS linha = codigo.GetCodigo(true);
  if (linha.szCodigo[48] != '\0' || linha.szCodigo[49] != '\0') Falha("record not terminated", texto);
  // Results dropped here and below are asked for only to run the code on odd content.
  codigo.GetCodigo(false);
  codigo.GetBanco();
  codigo.GetMoeda();
  codigo.GetVencimento();
  // The value digits read as cents.
  const CString valor = codigo.GetValorTexto();
  // CY counts ten-thousandths, hence the factor 100: the digits 0000010000 are 10000 cents, and
  // int64 must be 1000000, that is 100,00.
  if (!valor.IsEmpty() && SoDigitos(valor) && codigo.GetValor().int64 != std::stoll(valor.Texto()) * 100)
    Falha("value is not its digits as cents", texto);
  codigo.GetCampoLivre();
  codigo.GetAgencia();
  codigo.GetNumeroCheque();
  codigo.GetConta(true);
  codigo.GetConta(false);
  codigo.GetDigitoConta();
}

// A bill that loads as valid is 44 digits. Any 44-digit bar code comes back
// from its line, and from its packed form (a code that fails the checks of
// its kind comes back as the other kind's).
void ConfereIdaEVolta(const CCodigoBarras& codigo, bool valido, const std::string& texto) {
  const CString barras = codigo.GetTexto(false);
  if (barras.IsEmpty()) return;
  const bool quarentaEQuatro = barras.GetLength() == 44 && SoDigitos(barras);
  if (valido && !quarentaEQuatro) Falha("valid bill that is not 44 digits", texto);
  if (!quarentaEQuatro) return;
  // A fresh object of the same kind, so nothing of the first load can help the comparison.
  CCodigoBarras pelaLinha(codigo.GetTipo());
  if (pelaLinha.SetTexto(codigo.GetTexto(true), ORIGEM_LINHA) != valido || pelaLinha.GetTexto(false) != barras)
    Falha("line does not give the bar code back", texto);
  CCodigoBarras compactado(codigo.GetTipo());
  compactado.SetCodigo(codigo.GetCodigoCompactado());
  // The kind is compared only for a valid code, as an invalid one may come back as the other kind.
  if ((valido && compactado.GetTipo() != codigo.GetTipo()) || compactado.GetTexto(false) != barras)
    Falha("packed form does not give the bar code back", texto);
}

bool SoDigitosEPontos(const CString& texto) {
  const std::string& s = texto.Texto();
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// A band typed as its 30 digits makes the line of the template; its parts
// and its formatting are those digits. A band line of digits and "." comes
// back from its packed form.
void ConfereBanda(const CCodigoBarras& codigo, bool bandaInteira, const std::string& texto) {
  // The template has 47 characters: four dots, groups of 8, 10 and 12 digits, and thirteen zeros.
  if (!bandaInteira && texto.size() == 30 && SoDigitos(CString(texto.c_str()))) {
    const std::string linha = "." + texto.substr(0, 8) + "." + texto.substr(8, 10) + "." + texto.substr(18, 12) + "." +
                              std::string(12, '0') + "0";
    if (codigo.GetTexto(true) != linha.c_str() || codigo.GetTexto(false) != linha.c_str())
      Falha("band line not made of its digits", texto);
    const std::string grupos = texto.substr(0, 8) + " " + texto.substr(8, 10) + " " + texto.substr(18, 12);
    if (codigo.Formata(false) != grupos.c_str()) Falha("band not formatted as its three groups", texto);
    // Offsets into the 30 digits: bank 0-2, branch 3-6, cheque 11-16, account 22-27 and its digit
    // 28. GetConta(true) includes that digit, GetConta(false) leaves it out.
    if (codigo.GetBanco() != texto.substr(0, 3).c_str() || codigo.GetAgencia() != texto.substr(3, 4).c_str() ||
        codigo.GetNumeroCheque() != texto.substr(11, 6).c_str() || codigo.GetConta(true) != texto.substr(22, 7).c_str() ||
        codigo.GetConta(false) != texto.substr(22, 6).c_str() || codigo.GetDigitoConta() != texto.substr(28, 1).c_str())
      Falha("band parts not read from their digits", texto);
  }
  const CString linha = codigo.GetTexto(true);
  // Other characters are skipped, since the packed form is only held to give back digits and dots.
  if (linha.IsEmpty() || !SoDigitosEPontos(linha)) return;
  CCodigoBarras compactado(TIPO_CMC7);
  compactado.SetCodigo(codigo.GetCodigoCompactado());
  if (compactado.GetTexto(true) != linha || compactado.Valida() != codigo.Valida())
    Falha("packed band does not give the line back", texto);
}

}  // namespace

void ExercitaCodigoBarras(std::string_view bytes) {
  if (bytes.empty()) return;
  const unsigned char primeiro = static_cast<unsigned char>(bytes[0]);
  // Lets a readable corpus file choose the mode: "7" gives 7, so kind 1, bar code origin and whole
  // band.
  const int v = primeiro >= '0' && primeiro <= '9' ? primeiro - '0' : primeiro;
  const int tipo = v % 3;
  const int origem = (v / 3) % 2 == 0 ? ORIGEM_BARRAS : ORIGEM_LINHA;
  const bool bandaInteira = (v / 6) % 2 == 1;
  const std::string resto(bytes.substr(1));
  // SetTexto receives a C string and stops at the first zero byte; cutting here keeps the length
  // checks below in step with what it reads.
  const std::string texto = resto.substr(0, resto.find('\0'));

  CCodigoBarras codigo(tipo);
  const bool valido = codigo.SetTexto(texto.c_str(), origem, bandaInteira);
  // A text too long must be refused outright and leave the code empty, not cut to 48.
  if (texto.size() > TAMANHO_MAXIMO_CODIGO && (valido || !codigo.GetTexto(true).IsEmpty()))
    Falha("text past 48 characters taken", texto);
  if (texto.size() <= TAMANHO_MAXIMO_CODIGO && valido != codigo.Valida())
    Falha("load and verification disagree", texto);
  LeTudo(codigo, texto);
  if (tipo == TIPO_CMC7)
    ConfereBanda(codigo, bandaInteira, texto);
  else
    ConfereIdaEVolta(codigo, valido, texto);

  // v % 3 is the kind, so the step is 2, 3 or 4: kind 1 sets groups 0, 3, 6 and 9.
  for (int grupo = 0; grupo <= 10; grupo += 2 + v % 3) codigo.SetCampo(grupo, texto.c_str());
  LeTudo(codigo, texto);

  BYTE compactado[TAMANHO_CODIGO_COMPACTADO] = {};
  // Taken from the uncut bytes, so zeros may occur inside; a short input is padded with zeros and
  // a long one cut.
  std::copy_n(resto.begin(), std::min<std::size_t>(resto.size(), sizeof compactado), compactado);
  codigo.SetCodigo(compactado);
  LeTudo(codigo, texto);
}
