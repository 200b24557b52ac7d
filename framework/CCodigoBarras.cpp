/*
 * Keeps one payment code in three forms that have to agree: barcode digits, typed line and packed
 * bytes. Text enters through SetTexto, packed bytes through SetCodigo and single groups through
 * SetCampo; Converte derives the line from the barcode or the reverse, Compacta packs the barcode
 * and Valida tests the check digits. The type selects group widths and formulas, so it is set
 * before the content, which SetTipo clears. For a CMC-7 band, line and barcode hold the same text.
 * The getters cut fixed 1-based positions.
 */
#include "framework/CCodigoBarras.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/Conversoes.h"
#include "framework/DigitoArrecadacao.h"
#include "framework/DigitosCompactados.h"
#include "framework/DigitosVerificadores.h"
#include "framework/FatorVencimento.h"

namespace {

constexpr int kDigitosBarras = 44;
constexpr int kTamanhoLinha = 47;
constexpr int kDigitosBanda = 30;
constexpr int kDigitosValorFator = 14;

// Indexed by group number, so entry 0 is unused. The widths add up to 47, 48 and 47 characters; a
// 0 in entry 9 means the type has eight groups.
constexpr WORD kLargurasBoleto[10] = {0, 5, 5, 5, 6, 5, 6, 1, 14, 0};
constexpr WORD kLargurasArrecadacao[10] = {0, 11, 1, 11, 1, 11, 1, 11, 1, 0};
constexpr WORD kLargurasCMC7[10] = {0, 1, 8, 1, 10, 1, 12, 1, 12, 1};

// `quantos` characters from the 1-based position `inicio`, cut at the end of
// the text.
CString Trecho(const CString& texto, int inicio, int quantos) { return texto.Mid(inicio - 1, quantos); }

// True for an empty text, so callers test the length as well.
bool SoDigitos(const CString& texto) {
  const std::string& s = texto.Texto();
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DigitosNasPosicoes(const CString& texto, int inicio, int ultimo) {
  return texto.GetLength() >= ultimo && SoDigitos(Trecho(texto, inicio, ultimo - inicio + 1));
}

CString Modulo10(const CString& digitos) { return CalculaDigitoModulo10(digitos); }

// Never cuts: "5" at width 3 gives "005", while a longer text comes back whole.
CString ZerosAEsquerda(const CString& texto, int largura) {
  return texto.GetLength() >= largura ? texto : CString('0', largura - texto.GetLength()) + texto;
}

}  // namespace

// The boleto widths go in first because SetTipo leaves the table alone when the type is unknown.
CCodigoBarras::CCodigoBarras(int tipo) {
  std::copy(std::begin(kLargurasBoleto), std::end(kLargurasBoleto), m_larguras);
  SetTipo(tipo);
}

// The outcome of SetTexto is not kept here; Valida tells it afterwards. With an unknown type the
// text is ignored.
CCodigoBarras::CCodigoBarras(const char* texto, int origem, int tipo) : CCodigoBarras(tipo) {
  if (tipo >= TIPO_BOLETO && tipo <= TIPO_CMC7) SetTexto(texto, origem, false);
}

void CCodigoBarras::SetTipo(int tipo) {
  m_barras = CString('0', kDigitosBarras);
  m_linha = CString('0', kTamanhoLinha);
  std::fill(std::begin(m_compactado), std::end(m_compactado), BYTE{0});
  const WORD* larguras = tipo == TIPO_BOLETO       ? kLargurasBoleto
                         : tipo == TIPO_ARRECADACAO ? kLargurasArrecadacao
                         : tipo == TIPO_CMC7        ? kLargurasCMC7
                                                    : nullptr;
  // An unknown type still clears the content, but the former type and widths stay.
  if (larguras == nullptr) return;
  std::copy(larguras, larguras + 10, m_larguras);
  m_tipo = tipo;
}

void CCodigoBarras::Esvazia() {
  m_barras.Empty();
  m_linha.Empty();
  std::fill(std::begin(m_compactado), std::end(m_compactado), BYTE{0});
}

// An empty code packs to zero bytes, the form SetCodigo reads back as empty.
void CCodigoBarras::Compacta() {
  if (m_barras.IsEmpty())
    std::fill(std::begin(m_compactado), std::end(m_compactado), BYTE{0});
  else
    CompactaBCD(m_barras, m_compactado, TAMANHO_CODIGO_COMPACTADO);
}

bool CCodigoBarras::SetTexto(const CString& texto, int origem, bool bandaInteira) {
  // The cast selects the other overload; without it this one would call itself forever.
  return SetTexto(static_cast<const char*>(texto), origem, bandaInteira);
}

bool CCodigoBarras::SetTexto(const char* texto, int origem, bool bandaInteira) {
  const CString lido(texto);
  if (lido.GetLength() > TAMANHO_MAXIMO_CODIGO) {
    Esvazia();
    return false;
  }
  if (lido.IsEmpty()) {
    Esvazia();
    // True, because Valida accepts an empty code.
    return Valida();
  }
  if (m_tipo == TIPO_CMC7) {
    if (bandaInteira) {
      m_barras = m_linha = lido;
    } else {
      // The 30 digits come without delimiters: 1 to 8 fill group 2, 9 to 18 group 4 and 19 to 30
      // group 6. Delimiters become "." and group 8, the amount, zeros. SetCampo copies the line to
      // the barcode at each call.
      m_linha = CString('0', kTamanhoLinha);
      for (int grupo = 1; grupo <= 7; grupo += 2) SetCampo(grupo, ".");
      SetCampo(8, "000000000000");
      SetCampo(2, Trecho(lido, 1, 8));
      SetCampo(4, Trecho(lido, 9, 10));
      SetCampo(6, Trecho(lido, 19, kDigitosBanda - 18));
    }
  } else if (origem == ORIGEM_BARRAS) {
    m_barras = lido;
    Converte(m_barras, 0);
  } else {
    // With 43 digits typed, the ten after position 33 grow to fourteen: 0000123456 becomes
    // 00000000123456.
    m_linha = lido;
    // A line typed without the due-date factor: zeros on the left of its
    // last group.
    if (m_tipo == TIPO_BOLETO && m_linha.GetLength() - 33 < kDigitosValorFator)
      m_linha = Trecho(m_linha, 1, 33) + ZerosAEsquerda(m_linha.Mid(33), kDigitosValorFator);
    Converte(m_linha, 1);
  }
  Compacta();
  // A text that fails the check stays stored; only the answer tells.
  return Valida();
}

void CCodigoBarras::SetCodigo(const BYTE* compactado) {
  if (compactado == nullptr ||
      std::all_of(compactado, compactado + TAMANHO_CODIGO_COMPACTADO, [](BYTE b) { return b == 0; })) {
    Esvazia();
    return;
  }
  char texto[2 * TAMANHO_CODIGO_COMPACTADO + 1];
  DescompactaBCD(texto, compactado, TAMANHO_CODIGO_COMPACTADO);
  std::copy(compactado, compactado + TAMANHO_CODIGO_COMPACTADO, m_compactado);
  m_barras = texto;
  if (m_tipo == TIPO_CMC7) {
    m_linha = m_barras;
    return;
  }
  // The bytes do not say which type they hold. When the digits fail as the current type, the other
  // one is taken without a second check, so this call can change m_tipo. SetTipo clears the
  // content, hence the bytes and text are stored again.
  if (!Valida()) {
    SetTipo(m_tipo == TIPO_BOLETO ? TIPO_ARRECADACAO : TIPO_BOLETO);
    std::copy(compactado, compactado + TAMANHO_CODIGO_COMPACTADO, m_compactado);
    m_barras = texto;
  }
  Converte(m_barras, 0);
}

int CCodigoBarras::UltimoCampo() const { return m_tipo == TIPO_CMC7 ? 9 : 8; }

// For a boleto, group 7 starts at 1+5+5+5+6+5+6 = 33.
int CCodigoBarras::InicioCampo(int grupo) const {
  int inicio = 1;
  for (int anterior = 1; anterior < grupo; ++anterior) inicio += m_larguras[anterior];
  return inicio;
}

// Replaces one group of the line. Until the closing group arrives (8, or 6 and 9 for CMC-7) the
// answer is TRUE without any check, and outside CMC-7 the barcode still holds its former digits;
// set group 8 last. A group number out of range changes nothing.
bool CCodigoBarras::SetCampo(int grupo, const char* texto) {
  if (grupo < 1 || grupo > UltimoCampo()) return true;
  const int largura = m_larguras[grupo];
  CString campo = Trecho(CString(texto), 1, largura);
  // Factor and amount align right: "12345" becomes "00000000012345". Other short groups get zeros
  // on the right, so "123" in group 1 becomes "12300".
  if (m_tipo == TIPO_BOLETO && grupo == 8)
    campo = ZerosAEsquerda(campo, largura);
  else if (campo.GetLength() < largura)
    campo += CString('0', largura - campo.GetLength());

  // A line emptied before: the positions ahead of the group read "0".
  const int inicio = InicioCampo(grupo);
  if (m_linha.GetLength() < inicio - 1) m_linha += CString('0', inicio - 1 - m_linha.GetLength());
  m_linha = Trecho(m_linha, 1, inicio - 1) + campo + m_linha.Mid(inicio - 1 + largura);

  if (m_tipo == TIPO_CMC7) {
    m_barras = m_linha;
    if (grupo != 6 && grupo != 9) return true;
    Compacta();
    return Valida();
  }
  if (grupo != 8) return true;
  Converte(m_linha, 1);
  Compacta();
  return Valida();
}

CString CCodigoBarras::DeCodigoBarras(const CString& barras) const {
  if (m_tipo == TIPO_BOLETO) {
    // The first three fields take the bank and currency plus barcode positions 20 to 44, each
    // followed by its own modulo 10 digit. Barcode position 5, the general digit, moves behind
    // them, and positions 6 to 19 close the line.
    const CString campo1 = Trecho(barras, 1, 4) + Trecho(barras, 20, 5);
    const CString campo2 = Trecho(barras, 25, 10);
    const CString campo3 = Trecho(barras, 35, 10);
    return campo1 + Modulo10(campo1) + campo2 + Modulo10(campo2) + campo3 + Modulo10(campo3) + Trecho(barras, 5, 1) +
           Trecho(barras, 6, kDigitosValorFator);
  }
  // The third digit selects the formula for the check digit of each 11-digit block, giving 4 x 12
  // = 48 characters.
  const char identificador = barras.GetLength() >= 3 ? barras[2] : '\0';
  CString linha;
  for (int bloco = 0; bloco < 4; ++bloco) {
    const CString digitos = Trecho(barras, 1 + 11 * bloco, 11);
    linha += digitos + CalculaDigitoArrecadacao(identificador, digitos);
  }
  return linha;
}

// The reverse of DeCodigoBarras. The field digits at 10, 21 and 32 of a boleto, or 12, 24, 36 and
// 48 otherwise, do not enter the barcode, so Valida does not see them.
CString CCodigoBarras::DeLinha(const CString& linha) const {
  if (m_tipo == TIPO_BOLETO)
    return Trecho(linha, 1, 4) + Trecho(linha, 33, 1) + Trecho(linha, 34, kDigitosValorFator) + Trecho(linha, 5, 5) +
           Trecho(linha, 11, 10) + Trecho(linha, 22, 10);
  return Trecho(linha, 1, 11) + Trecho(linha, 13, 11) + Trecho(linha, 25, 11) + Trecho(linha, 37, 11);
}

// Direction 0 rewrites the line from a barcode; any other value rewrites the barcode from a line.
// The packed bytes are not touched, so callers run Compacta afterwards. A CMC-7 text is returned
// as given and nothing is stored.
CString CCodigoBarras::Converte(const char* texto, int direcao) {
  const CString origem(texto);
  if (m_tipo == TIPO_CMC7) return origem;
  if (direcao == 0) {
    m_linha = origem.IsEmpty() ? CString() : DeCodigoBarras(origem);
    return m_linha;
  }
  m_barras = origem.IsEmpty() ? CString() : DeLinha(origem);
  return m_barras;
}

CString CCodigoBarras::GetCampo(int grupo) const {
  if (m_linha.IsEmpty() || grupo < 1 || grupo > UltimoCampo()) return CString();
  return Trecho(m_linha, InicioCampo(grupo), m_larguras[grupo]);
}

// comDelimitadores matters only for CMC-7; without it just groups 2, 4 and 6 are shown.
CString CCodigoBarras::Formata(bool comDelimitadores) const {
  CString formatado;
  if (m_linha.IsEmpty()) return formatado;
  CString campos[10];
  for (int grupo = 1; grupo <= UltimoCampo(); ++grupo) campos[grupo] = GetCampo(grupo);
  const auto g = [&campos](int grupo) { return static_cast<const char*>(campos[grupo]); };
  if (m_tipo == TIPO_BOLETO)
    formatado.Format("%5s.%5s %5s.%6s %5s.%6s %1s %14s", g(1), g(2), g(3), g(4), g(5), g(6), g(7), g(8));
  else if (m_tipo == TIPO_ARRECADACAO)
    formatado.Format("%11s %1s %11s %1s %11s %1s %11s %1s", g(1), g(2), g(3), g(4), g(5), g(6), g(7), g(8));
  else if (!comDelimitadores)
    formatado.Format("%8s %10s %12s", g(2), g(4), g(6));
  else
    formatado.Format("%1s%8s%1s %10s%1s %12s%1s %12s%1s", g(1), g(2), g(3), g(4), g(5), g(6), g(7), g(8), g(9));
  return formatado;
}

bool CCodigoBarras::ValidaBoleto() const {
  if (m_barras.GetLength() != kDigitosBarras || !SoDigitos(m_barras)) return false;
  // The digit at position 5 covers the other 43. Mid counts from 0, so Mid(5) begins at position
  // 6.
  return CalculaDigitoModulo11(Trecho(m_barras, 1, 4) + m_barras.Mid(5)) == Trecho(m_barras, 5, 1);
}

bool CCodigoBarras::ValidaArrecadacao() const {
  if (m_barras.GetLength() != kDigitosBarras || !SoDigitos(m_barras)) return false;
  // Same scheme with the digit at position 4, left out of its own calculation.
  return CalculaDigitoArrecadacao(m_barras[2], Trecho(m_barras, 1, 3) + m_barras.Mid(4)) == Trecho(m_barras, 4, 1);
}

// In this order, stopping at the first failure: the digit of band group 2,
// that of bank and branch, that of the account.
bool CCodigoBarras::ValidaCMC7() const {
  if (!DigitosNasPosicoes(m_linha, 2, 9) || !DigitosNasPosicoes(m_linha, 11, 20) ||
      !DigitosNasPosicoes(m_linha, 22, 33))
    return false;
  // Two digits sit away from what they cover: position 9 checks group 4 (11 to 20) and position 22
  // checks positions 2 to 8. Position 33 checks 23 to 32. Delimiters and group 8 are not examined.
  return Modulo10(Trecho(m_linha, 11, 10)) == Trecho(m_linha, 9, 1) &&
         Modulo10(Trecho(m_linha, 2, 7)) == Trecho(m_linha, 22, 1) &&
         Modulo10(Trecho(m_linha, 23, 10)) == Trecho(m_linha, 33, 1);
}

bool CCodigoBarras::Valida() const {
  if (m_barras.IsEmpty()) return true;
  switch (m_tipo) {
    case TIPO_BOLETO:
      return ValidaBoleto();
    case TIPO_ARRECADACAO:
      return ValidaArrecadacao();
    default:
      return ValidaCMC7();
  }
}

CString CCodigoBarras::GetTexto(bool linha) const { return linha ? m_linha : m_barras; }

REG_TEXTO_CODIGO_BARRAS CCodigoBarras::GetCodigo(bool linha) const {
  REG_TEXTO_CODIGO_BARRAS registro{};
  const CString& texto = linha ? m_linha : m_barras;
  // The record starts zeroed, so whatever the text does not fill stays zero.
  std::memcpy(registro.szCodigo, texto, std::min<std::size_t>(texto.GetLength(), TAMANHO_MAXIMO_CODIGO));
  return registro;
}

CString CCodigoBarras::GetBanco() const {
  if (m_tipo == TIPO_BOLETO) return Trecho(m_linha, 1, 3);
  // Position 1 of the band is a delimiter, so the bank starts at 2.
  if (m_tipo == TIPO_CMC7) return Trecho(m_linha, 2, 3);
  return CString();
}

CString CCodigoBarras::GetMoeda() const {
  if (m_tipo == TIPO_BOLETO) return Trecho(m_linha, 4, 1);
  if (m_tipo == TIPO_ARRECADACAO) return Trecho(m_linha, 3, 1);
  return CString();
}

CString CCodigoBarras::GetFatorVencimento() const {
  return m_tipo == TIPO_BOLETO ? Trecho(m_linha, 34, 4) : CString();
}

WORD CCodigoBarras::GetVencimento() const {
  const CString fator = GetFatorVencimento();
  // Also covers the other types, whose factor is empty: the date is then 0.
  if (fator.GetLength() != 4 || !SoDigitos(fator)) return 0;
  return DataDoFatorVencimento(static_cast<WORD>(std::atoi(fator)));
}

CString CCodigoBarras::GetValorTexto() const {
  switch (m_tipo) {
    case TIPO_BOLETO:
      return Trecho(m_linha, 38, 10);
    case TIPO_ARRECADACAO:
      // Read from the barcode because positions 5 to 15 cross into the second block, where the
      // line has a check digit in between.
      return Trecho(m_barras, 5, 11);
    default:
      return Trecho(m_linha, 35, 12);
  }
}

CY CCodigoBarras::GetValor() const {
  CY valor{};
  const CString digitos = GetValorTexto();
  if (digitos.IsEmpty()) return valor;
  // At least three digits leave one before the point: "5" becomes "005" and then "0.05";
  // "0000123456" becomes "00001234.56".
  const CString comCentavos = ZerosAEsquerda(digitos, 3);
  const int inteiros = comCentavos.GetLength() - 2;
  if (ConverteParaCY(comCentavos.Left(inteiros) + "." + comCentavos.Mid(inteiros), &valor) != S_OK) valor = CY{};
  return valor;
}

CString CCodigoBarras::GetCampoLivre() const {
  // Contiguous only in the barcode; the boleto line spreads these 25 digits over its first three
  // fields.
  return m_tipo == TIPO_CMC7 ? CString() : Trecho(m_barras, 20, 25);
}

CString CCodigoBarras::GetAgencia() const { return m_tipo == TIPO_CMC7 ? Trecho(m_linha, 5, 4) : CString(); }

// Group 4 runs from 11 to 20; the cheque number is its middle part, 14 to 19.
CString CCodigoBarras::GetNumeroCheque() const { return m_tipo == TIPO_CMC7 ? Trecho(m_linha, 14, 6) : CString(); }

CString CCodigoBarras::GetConta(bool comDigito) const {
  // The account takes 26 to 31 and its own digit 32; position 33 is the band's check digit and is
  // left out.
  return m_tipo == TIPO_CMC7 ? Trecho(m_linha, 26, comDigito ? 7 : 6) : CString();
}

CString CCodigoBarras::GetDigitoConta() const { return m_tipo == TIPO_CMC7 ? Trecho(m_linha, 32, 1) : CString(); }
