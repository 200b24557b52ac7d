/*
 * Turns treasury values into display text, settles amounts that may be percentages, matches
 * wildcard names and derives monthly codes from record images. The functions share no state and
 * can be called in any order. Input that does not fit gets a plain fallback: the text unchanged,
 * an empty name, a zero amount or a zero code.
 */
#include "ui/treasury/TextosTesouraria.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/CodigoMensal.h"
#include "framework/Conversoes.h"
#include "framework/Datas.h"

CString FormataCPFCNPJ(const CString& digitos) {
  // Mid takes a start and a length, so the CNPJ pieces 0+2, 2+3, 5+3, 8+4 and 12+2 cover all 14
  // characters; only the length is tested, which lets letters through.
  const auto parte = [&digitos](int inicio, int quantos) { return digitos.Mid(inicio, quantos); };
  if (digitos.GetLength() == 11) return parte(0, 3) + "." + parte(3, 3) + "." + parte(6, 3) + "-" + parte(9, 2);
  if (digitos.GetLength() == 14)
    return parte(0, 2) + "." + parte(2, 3) + "." + parte(5, 3) + "/" + parte(8, 4) + "-" + parte(12, 2);
  return digitos;
}

CY CalculaValorPercentual(CY valor, CY base) {
  // The sign marks the kind of value: -10 on a base of 250 gives 10 * 250 / 100 = 25, while 10
  // stays 10.
  if (valor.int64 >= 0) return valor;
  double percentual = 0;
  double sobre = 0;
  ConverteParaDouble(valor, &percentual);
  ConverteParaDouble(base, &sobre);
  CY resultado{};
  if (ConverteParaCY(std::fabs(percentual) * sobre / 100.0, &resultado) != S_OK) resultado = CY{};
  return resultado;
}

CString GetNomeOcorrencia(BYTE tipo) {
  static constexpr std::array<const char*, 14> nomes = {
      "",
      "Prorrogação",
      "Substituição",
      "Inadimplência",
      "Devolução",
      "Abatimento",
      "Compensação",
      "Geral",
      "Variação Cambial",
      "Negativação Serasa",
      "Baixa Negativação Serasa",
      "Negativação Equifax",
      "Baixa de Negativação Equifax",
      "Retorno de Cobrança",
  };
  // Entry 0 is blank and the unsigned type needs only the upper bound, so 14 and above give an
  // empty name.
  return tipo < nomes.size() ? CString(nomes[tipo]) : CString();
}

int ComparaMascara(const CString& mascara, const CString& texto) {
  CString padrao = mascara;
  CString alvo = texto;
  padrao.MakeLower();
  alvo.MakeLower();
  if (padrao.Find('*') < 0) return padrao == alvo ? 0 : -1;

  // The added "*" closes the last piece, so the loop handles it like the others; "*.txt" becomes
  // an empty piece and ".txt", and "nota.txt.bak" matches.
  const std::string pecas = padrao.Texto() + "*";
  const std::string& onde = alvo.Texto();
  std::size_t posicao = 0;
  std::size_t inicioPeca = 0;
  for (std::size_t estrela = pecas.find('*'); estrela != std::string::npos; estrela = pecas.find('*', inicioPeca)) {
    const std::string peca = pecas.substr(inicioPeca, estrela - inicioPeca);
    const std::size_t achada = onde.find(peca, posicao);
    // The first piece is anchored at the start of the text.
    if (achada == std::string::npos || (inicioPeca == 0 && achada != 0)) return -1;
    // The next search starts after this piece, so no character serves two pieces: "ab*b" does not
    // match "ab".
    posicao = achada + peca.size();
    inicioPeca = estrela + 1;
  }
  return 0;
}

namespace {

DWORD CodigoMensalDaData(DWORD numero, std::span<const BYTE> registro, std::size_t deslocamento) {
  WORD data = 0;
  // Both bytes of the date must be inside the image: offset 84 needs at least 86 bytes, offset 324
  // at least 326.
  if (registro.size() < deslocamento + sizeof data) return 0;
  std::memcpy(&data, registro.data() + deslocamento, sizeof data);
  return MontaCodigoMensal(DataParaMesAno(data), numero);
}

}  // namespace

DWORD MontaCodigoMensalData324(DWORD numero, std::span<const BYTE> registro) {
  return CodigoMensalDaData(numero, registro, 324);
}

DWORD MontaCodigoMensalData84(DWORD numero, std::span<const BYTE> registro) {
  return CodigoMensalDaData(numero, registro, 84);
}
