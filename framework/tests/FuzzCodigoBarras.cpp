#include "framework/tests/FuzzCodigoBarras.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/CCodigoBarras.h"

namespace {

void Falha(const char* motivo, const std::string& texto) {
  std::fprintf(stderr, "fuzz: %s [%s]\n", motivo, texto.c_str());
  std::abort();
}

bool SoDigitos(const CString& texto) {
  const std::string& s = texto.Texto();
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LeTudo(const CCodigoBarras& codigo, const std::string& texto) {
  if (codigo.GetTexto(true).GetLength() > TAMANHO_MAXIMO_CODIGO ||
      codigo.GetTexto(false).GetLength() > TAMANHO_MAXIMO_CODIGO)
    Falha("text past 48 characters", texto);
  if (codigo.GetTipo() < TIPO_BOLETO || codigo.GetTipo() > TIPO_CMC7) Falha("kind out of range", texto);
  for (const bool delimitadores : {false, true})
    if (codigo.Formata(delimitadores).GetLength() > 64) Falha("formatted line too long", texto);
  for (int grupo = -1; grupo <= 11; ++grupo)
    if (codigo.GetCampo(grupo).GetLength() > 14) Falha("group wider than its width", texto);
  const REG_TEXTO_CODIGO_BARRAS linha = codigo.GetCodigo(true);
  if (linha.szCodigo[48] != '\0' || linha.szCodigo[49] != '\0') Falha("record not terminated", texto);
  codigo.GetCodigo(false);
  codigo.GetBanco();
  codigo.GetMoeda();
  codigo.GetVencimento();
  codigo.GetValor();
  codigo.GetCampoLivre();
  codigo.GetAgencia();
  codigo.GetNumeroCheque();
  codigo.GetConta(true);
  codigo.GetConta(false);
  codigo.GetDigitoConta();
}

// A bill that loads as valid is 44 digits whose line and packed form give
// it back.
void ConfereBoletoValido(const CCodigoBarras& codigo, const std::string& texto) {
  const CString barras = codigo.GetTexto(false);
  if (barras.IsEmpty()) return;
  if (barras.GetLength() != 44 || !SoDigitos(barras)) Falha("valid bill that is not 44 digits", texto);
  CCodigoBarras pelaLinha(codigo.GetTipo());
  if (!pelaLinha.SetTexto(codigo.GetTexto(true), ORIGEM_LINHA) || pelaLinha.GetTexto(false) != barras)
    Falha("line does not give the bar code back", texto);
  CCodigoBarras compactado(codigo.GetTipo());
  compactado.SetCodigo(codigo.GetCodigoCompactado());
  if (compactado.GetTipo() != codigo.GetTipo() || compactado.GetTexto(false) != barras)
    Falha("packed form does not give the bar code back", texto);
}

}  // namespace

void ExercitaCodigoBarras(std::string_view bytes) {
  if (bytes.empty()) return;
  const unsigned char primeiro = static_cast<unsigned char>(bytes[0]);
  const int v = primeiro >= '0' && primeiro <= '9' ? primeiro - '0' : primeiro;
  const int tipo = v % 3;
  const int origem = (v / 3) % 2 == 0 ? ORIGEM_BARRAS : ORIGEM_LINHA;
  const bool bandaInteira = (v / 6) % 2 == 1;
  const std::string resto(bytes.substr(1));
  const std::string texto = resto.substr(0, resto.find('\0'));

  CCodigoBarras codigo(tipo);
  const bool valido = codigo.SetTexto(texto.c_str(), origem, bandaInteira);
  if (texto.size() > TAMANHO_MAXIMO_CODIGO && (valido || !codigo.GetTexto(true).IsEmpty()))
    Falha("text past 48 characters taken", texto);
  if (texto.size() <= TAMANHO_MAXIMO_CODIGO && valido != codigo.Valida())
    Falha("load and verification disagree", texto);
  LeTudo(codigo, texto);
  if (valido && tipo != TIPO_CMC7) ConfereBoletoValido(codigo, texto);

  for (int grupo = 0; grupo <= 10; grupo += 2 + v % 3) codigo.SetCampo(grupo, texto.c_str());
  LeTudo(codigo, texto);

  BYTE compactado[TAMANHO_CODIGO_COMPACTADO] = {};
  std::copy_n(resto.begin(), std::min<std::size_t>(resto.size(), sizeof compactado), compactado);
  codigo.SetCodigo(compactado);
  LeTudo(codigo, texto);
}
