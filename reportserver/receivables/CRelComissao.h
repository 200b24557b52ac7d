// CRelComissao: the representatives' commission report (report code 5,
// builder layout "COM"): for each representative of the request, one line
// per receivable title with its commission on invoicing (titles issued in
// the period) and on receipt (in proportion to what was received in the
// period), less returns and rebates; a totals line and the general summary
// that turns the commissions into the amount to pay. With the summary-only
// option the summary goes, with the representative's address, into a
// report-line file of its own instead.
//
// Each representative gets a file of its own: the request's file name with
// the representative's number before ".tmp" (cad.tmp: cad0.tmp, cad1.tmp).
//
//   CRelComissao relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.ComissaoRepresentante(&pedido);   // pedido.iNumeroLivro: reports made
#pragma once

#include <map>
#include <vector>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "reportserver/receivables/CDocumentosComerciais.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// One title of a representative.
struct REG_LINHA_COMISSAO {
  LONG lCliente;                   // title 258
  LONG lOrigem;                    // title 266: monthly code of the origin document
  char szNomeCliente[52];          // filled when sorted
  char szDocumento[22];            // title 372
  WORD iEmissao;
  WORD iVencimento;
  WORD iDataDevolucao;             // the one settlement with a return or rebate in the period
  WORD iDataBaixa;                 // the one settlement in the period
  WORD iSegundaDataBaixa;
  WORD iVariasBaixas;              // 1: more than one settlement in the period
  WORD iVariasDevolucoes;          // 1: more than one of them with a return or rebate
  CY vValorTitulo;
  CY vValorFaturado;               // the title value while its invoicing commission counts
  CY vRecebido;                    // settled in the period, less returns and rebates
  CY vDevolvido;                   // returns and rebates in the period
  CY vDevolvidoBruto;              // the same before the period checks
  CY vComissaoFaturamento;
  CY vPercentualFaturamento;
  CY vComissaoRecebimento;
  CY vPercentualRecebimento;
  CY vDeducoesFaturamento;         // deductions of the 'F' entries
  CY vDeducoesRecebimento;         // deductions of the 'R' entries
  BYTE bModuloOrigem;              // title 473
};
static_assert(sizeof(REG_LINHA_COMISSAO) == 192);

// The closing figures of a representative (report and summary file alike).
struct RESUMO_COMISSAO {
  CY vTitulos;
  CY vFaturado;
  CY vRecebido;
  CY vDevolvido;
  CY vComissaoFaturamento;
  CY vComissaoRecebimento;
  CY vDeducao;
  CY vBruta;
  CY vIrrf;                        // 0 below 10.00: neither shown nor deducted
  CY vPisCofinsCsll;               // 0 when not due: not shown
  CY vLiquida;
  CY vSaldoAdiantamentos;
  CY vAPagar;
};

class CRelComissao : public CRelatorioBase {
 public:
  CRelComissao();
  ~CRelComissao() override;

  // The main method: one report per representative of bsContas (each code
  // followed by a line feed; iTamanhoLivro codes). 0 when at least one was
  // made, 0x00040078 when none, or the failure of a read or of a report.
  HRESULT ComissaoRepresentante(REG_VEDROLPS* pRegVEDROLps);

  // The options and the period (defaults written back into the request).
  HRESULT PegaDadosMestre(REG_VEDROLPS* pRegVEDROLps);
  // The next code of the list, removed from it; empty when none is left.
  static CString PegaCodigoRepresentante(CString& lista);
  // Titles of the selection held at a time.
  static constexpr LONG TITULOS_POR_BLOCO = 1024;
  // The representative's number of a code of the list.
  static LONG NumeroRepresentante(const CString& codigo);
  // One pass over the selection, a block of titles at a time, keeping the
  // lines of each of `representantes`; the count of titles read (a failed
  // read is gone past, as for a list loaded whole).
  LONG CarregaLinhas(const REG_SELECAO_TITULOS& selecao, const std::vector<LONG>& representantes);
  // The line of the title at `indice` of the block in hand for a
  // representative; false when the title gives none.
  bool LinhaDoTitulo(LONG indice, LONG representante, REG_LINHA_COMISSAO& linha);
  // The lines of one representative, from those CarregaLinhas kept: 1 when
  // there is none, else 0.
  int CarregaInfoComissaoRepresentante(const CString& codigo);
  void Classifica();

  // Output (CRelComissaoRelatorio.cpp, CRelComissaoResumo.cpp).
  HRESULT GeraRelatorio(REG_VEDROLPS* pRegVEDROLps, const CString& codigo);
  HRESULT ResumoGeral(REG_VEDROLPS* pRegVEDROLps, LONG codigo);
  void CamposDoRelatorio();
  void SetSaldoAdiantamentos(CY saldo) { m_vSaldoAdiantamentos = saldo; }

  // The closing figures of the sorted lines: with `arredondaLinhas` each
  // line's amounts are rounded to 2 decimals before they are summed (the
  // report), without it they are summed as they are (the summary file).
  RESUMO_COMISSAO CalculaResumo(const QVCFRT& representante, bool arredondaLinhas) const;
  const std::vector<REG_LINHA_COMISSAO>& LinhasOrdenadas() const { return m_linhasOrdenadas; }

 protected:
  // The deduction of a line: the gross returns at the invoicing percentage.
  static CY DeducaoDaLinha(const REG_LINHA_COMISSAO& linha);
  // dd/mm/yy, or dd/mm/yyyy with `quatroDigitos`.
  static CString TextoData(WORD data, BOOL quatroDigitos);
  // The name of the next numbered output file (raises the counter); false
  // when the request's name is not a bare file name.
  bool ProximoArquivo(const REG_VEDROLPS& pedido, CString& arquivo);
  // The related commercial documents of a line's origin, for field 118.
  CString DocumentosRelacionados(const REG_LINHA_COMISSAO& linha);
  // Asks the receivables/payables server for the advance balance (its
  // answer is not tested) and keeps it.
  void LeSaldoAdiantamentos(LONG codigo);

  std::map<LONG, std::vector<REG_LINHA_COMISSAO>> m_linhasPorRepresentante;
  std::vector<REG_LINHA_COMISSAO> m_linhas;
  std::vector<REG_LINHA_COMISSAO> m_linhasOrdenadas;
  WORD m_iDataInicial = 0;
  WORD m_iDataFinal = 0;
  BYTE m_cComissao = 0;
  BYTE m_cSomenteResumo = 0;
  WORD m_iOrdenacao = 0;
  CY m_vSaldoAdiantamentos{};
  LONG m_lNumeroArquivo = 0;
  BYTE m_bQuatroDigitos = 0;
  CDocumentosComerciais m_comercial;
};
