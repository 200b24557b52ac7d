/*
 * Works out what a representative is to be paid and writes the summary-only text file.
 * CalculaResumo adds up m_linhasOrdenadas and derives gross, withholdings, net and payable
 * amounts; the detailed report uses it as well. ResumoGeral settles the file name and folder,
 * reads the representative's record and advance balance, and only then calculates, because the
 * balance reaches CalculaResumo through m_vSaldoAdiantamentos. The new text is put after what the
 * file already held, and the whole is written at once.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "brastiel/GravaRelatorio.h"
#include "brastiel/Leiaute.h"
#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Formatacao.h"
#include "framework/Juros.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CRelComissao.h"
#include "win32/Clock.h"

namespace {

// Income tax below this is neither shown nor withheld.
constexpr LONGLONG IRRF_MINIMO = 100000;  // 10.00
constexpr LONGLONG ALIQUOTA_PIS_COFINS_CSLL = 46500;  // 4.65 %
// The summary file is written one second after it is opened.
constexpr DWORD ESPERA_RESUMO_MS = 1000;
// The byte before the text of a heading line.
constexpr char TEXTO_CABECALHO = '\xF3';

CY Arredondado(CY valor) { return ArredondaCurrency(valor, 2); }

// Rounds here because ResumoGeral asks for totals of unrounded lines, which may carry four
// decimals.
CString Valor(CY valor) { return FormataValorDecimais(Arredondado(valor), 2); }

// The text lines of the summary file; each "\n" is written as CR LF.
class TextoResumo {
 public:
  void Linha(const CString& texto) { m_texto << static_cast<const char*>(texto) << "\r\n"; }
  void Cabecalho(const CString& texto) { Linha(CString("D|") + TEXTO_CABECALHO + texto + "|"); }
  void Item(const char* rotulo, CY valor) { Linha(CString("D|") + rotulo + "|" + Valor(valor)); }
  std::string Texto() const { return m_texto.str(); }

 private:
  std::ostringstream m_texto;
};

}  // namespace

CY CRelComissao::DeducaoDaLinha(const REG_LINHA_COMISSAO& linha)
{
  // The deduction is the invoicing rate applied to the returned amount: 200.00 returned at 5 %
  // takes back 10.00. It uses vDevolvidoBruto because vDevolvido may have been emptied when the
  // return's date lay outside the period.
  if (linha.vDevolvidoBruto.int64 > 0 || linha.vDeducoesFaturamento.int64 > 0)
    return CalculaValorPercentual(linha.vDevolvidoBruto, linha.vPercentualFaturamento, 2);
  return CY{};
}

RESUMO_COMISSAO CRelComissao::CalculaResumo(const QVCFRT& representante, bool arredondaLinhas) const
{
  RESUMO_COMISSAO resumo{};
  for (REG_LINHA_COMISSAO linha : m_linhasOrdenadas) {
    // The loop variable is a copy, so the rounding does not touch the stored lines. Without it the
    // sums keep all four decimals and are rounded only from the gross commission on.
    if (arredondaLinhas)
      for (CY* valor : {&linha.vComissaoFaturamento, &linha.vComissaoRecebimento, &linha.vDevolvido,
                        &linha.vValorTitulo, &linha.vValorFaturado, &linha.vRecebido, &linha.vDevolvidoBruto,
                        &linha.vPercentualFaturamento})
        *valor = Arredondado(*valor);
    resumo.vTitulos += linha.vValorTitulo;
    resumo.vFaturado += linha.vValorFaturado;
    resumo.vRecebido += linha.vRecebido;
    resumo.vDevolvido += linha.vDevolvido;
    resumo.vComissaoFaturamento += linha.vComissaoFaturamento;
    resumo.vComissaoRecebimento += linha.vComissaoRecebimento;
    resumo.vDeducao += DeducaoDaLinha(linha);
  }
  // For example, 20.00 on receipts less a deduction of 10.00 plus 50.00 on invoicing gives 60.00
  // gross.
  resumo.vBruta = Arredondado(resumo.vComissaoRecebimento - resumo.vDeducao + resumo.vComissaoFaturamento);
  resumo.vIrrf = CalculaValorPercentual(resumo.vBruta, representante.valor2042, 2);
  // Exactly 10.00 is still withheld; 9.99 is not. A negative gross commission ends at zero here
  // too.
  if (resumo.vIrrf.int64 < IRRF_MINIMO)
    resumo.vIrrf = CY{};
  // Both a zero byte and 'N' mean not exempt; any other value exempts.
  const bool isento = representante.byte1959 != 0 && representante.byte1959 != 'N';
  // Withheld only from type 'J' that is not exempt, and only while m_iOrdenacao is 1, which acts
  // here as a switch. On 60.00 gross it comes to 2.79.
  if (representante.tipoPessoa == 'J' && !isento && m_iOrdenacao == 1) {
    CY aliquota{};
    aliquota.int64 = ALIQUOTA_PIS_COFINS_CSLL;
    resumo.vPisCofinsCsll = CalculaValorPercentual(resumo.vBruta, aliquota, 2);
  }
  resumo.vLiquida = Arredondado(resumo.vBruta - resumo.vPisCofinsCsll - resumo.vIrrf);
  resumo.vSaldoAdiantamentos = Arredondado(m_vSaldoAdiantamentos);
  // Continuing the example, 60.00 less 2.79 is 57.21 net, and an advance balance of 20.00 leaves
  // 37.21. A balance above the net amount makes the result negative; it is not cut at zero.
  resumo.vAPagar = resumo.vLiquida - resumo.vSaldoAdiantamentos;
  return resumo;
}

HRESULT CRelComissao::ResumoGeral(REG_VEDROLPS* pRegVEDROLps, LONG codigo)
{
  CTimerAuto rastreio(&m_timer, "CRelComissao::ResumoGeral");
  // The file goes into the reports folder under the name the report makes:
  // never a path of the request's.
  CString nome;
  if (!ProximoArquivo(*pRegVEDROLps, nome))
    return E_INVALIDARG;
  std::string pasta;
  if (const HRESULT hr = PastaRelatorios(pasta); FAILED(hr))
    return hr;

  REG_DADOS_CFRT dados{};
  GetDadosCFRT(codigo, &dados);
  QVCFRT cadastro{};
  if (const HRESULT lido = LeCFRT(codigo, &cadastro); lido != S_OK)
    return lido;
  LeSaldoAdiantamentos(codigo);
  m_vSaldoAdiantamentos = Arredondado(m_vSaldoAdiantamentos);

  const std::string caminho = pasta + static_cast<const char*>(nome);
  // What the file already holds is kept; only a plain file is read (a
  // link or anything else under the name is refused by the write).
  std::ostringstream anterior;
  std::error_code erro;
  // symlink_status looks at the name itself without following a link, and with the error code it
  // reports failures without throwing. If there is no file, anterior stays empty and the summary
  // stands alone.
  if (std::filesystem::symlink_status(caminho, erro).type() == std::filesystem::file_type::regular)
    anterior << std::ifstream(caminho, std::ios::binary).rdbuf();
  Sleep(ESPERA_RESUMO_MS);

  // false: the lines are summed unrounded here, so a total may differ by a cent from the detailed
  // report's.
  const RESUMO_COMISSAO resumo = CalculaResumo(cadastro, false);
  TextoResumo texto;
  texto.Linha("*T|");
  texto.Linha("*C||45");
  texto.Linha("*C||20|D");
  texto.Linha("D||");
  texto.Cabecalho(CString(pRegVEDROLps->bsRazaoSocial.Resolve()));
  texto.Cabecalho("Comissões a Pagar sobre o Período");
  texto.Cabecalho("Período de: " + TextoData(m_iDataInicial, FALSE) + " a " + TextoData(m_iDataFinal, FALSE));
  texto.Linha("D||");
  texto.Cabecalho("Representante: " + TextoCampo(dados.codigo) + " " + TextoCampo(dados.nome) + " " +
                  TextoCampo(dados.documento));
  CString endereco = TextoCampo(cadastro.logradouro) + " ";
  // The 'S' mark wins over a stored number, and a number of 0 without the mark is left out. "Rua
  // A", 120, "sala 2" and "Centro" give "Rua A 120 - sala 2 - Centro".
  if (cadastro.semNumero == 'S')
    endereco += "s/n - ";
  else if (cadastro.numero > 0) {
    CString numero;
    numero.Format("%d - ", static_cast<int>(cadastro.numero));
    endereco += numero;
  }
  if (!TextoCampo(cadastro.complemento).IsEmpty())
    endereco += TextoCampo(cadastro.complemento) + " - ";
  texto.Cabecalho(endereco + TextoCampo(cadastro.bairro));
  CString fax = "Fax: ";
  // The fax line is written even when both parts are blank, whereas the contact line below appears
  // only with a name.
  if (!TextoCampo(cadastro.dddFax).IsEmpty())
    fax += TextoCampo(cadastro.dddFax) + " ";
  texto.Cabecalho(fax + TextoCampo(cadastro.fax));
  if (!TextoCampo(cadastro.contato).IsEmpty())
    texto.Cabecalho("Att: " + TextoCampo(cadastro.contato));
  texto.Linha("D||");
  texto.Linha("D|RESUMO GERAL|");
  texto.Linha("D||");
  texto.Item("Total Faturado", resumo.vFaturado);
  texto.Item("Total Recebido", resumo.vRecebido);
  texto.Item("Total Devolvido", resumo.vDevolvido);
  texto.Linha("D||");
  texto.Item("Total Comissão s/Faturamento", resumo.vComissaoFaturamento);
  texto.Item("Total Comissão s/Recebimento", resumo.vComissaoRecebimento);
  texto.Item("Total Dedução Comissão Devolução", resumo.vDeducao);
  texto.Linha("D||");
  texto.Item("Comissão Bruta", resumo.vBruta);
  if (resumo.vIrrf.int64 != 0)
    texto.Item("IRRF", resumo.vIrrf);
  if (resumo.vPisCofinsCsll.int64 != 0)
    texto.Item("PIS/COFINS/CSLL", resumo.vPisCofinsCsll);
  texto.Item("Comissão Líquida", resumo.vLiquida);
  texto.Item("Saldo de Adiantamentos", resumo.vSaldoAdiantamentos);
  texto.Item("Comissão a Pagar", resumo.vAPagar);

  // Earlier content comes first, so summaries written under the same name follow one another in
  // the file.
  const std::string conteudo = anterior.str() + texto.Texto();
  return GravaArquivosRelatorio(pasta, {{static_cast<const char*>(nome), conteudo}});
}
