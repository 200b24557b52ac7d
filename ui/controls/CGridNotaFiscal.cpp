/*
 * Shows a title's invoices, one record per row, and turns a double click into a button command for
 * the parent page. The list operations come from CGradeRegistros; this code adds the columns, the
 * cell texts and a grid reset after an invoice is added or replaced.
 */
#include "ui/controls/CGridNotaFiscal.h"

#include <cstring>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "ui/controls/ColunasGrade.h"

namespace {

constexpr ColunaGrade COLUNAS[] = {
    {"Número", 0, 65, 2},       {"Série", 0, 40, 2},     {"Data", 1, 55, 4},
    {"Valor Bruto", 2, 77, 2},  {"Descrição", 0, 232, 3}, {"Valor Líquido", 2, 77, 2},
};

template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridNotaFiscal, CQVGridWnd)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CGridNotaFiscal::Inicializa(const CString&, WORD, LONG) { SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA); }

void CGridNotaFiscal::AdicionaNotaFiscal(const REG_ZR_NOTA_FISCAL& nota, int)
{
  Adiciona(nota, true);
  ResetGrid(false);
}

void CGridNotaFiscal::OnInitialUpdate()
{
  SetGridID("GridNotaFiscal");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeOrdenar(false);
  SetPodeConfigurar(true);
  SetNumeroColunas(static_cast<int>(std::size(COLUNAS)));
  CQVGridWnd::OnInitialUpdate();
}

void CGridNotaFiscal::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) { DescreveColuna(COLUNAS, coluna, info); }

// The case numbers are positions in COLUNAS, so a column inserted in the table shifts the cases
// after it.
CString CGridNotaFiscal::TextoRegistro(const REG_ZR_NOTA_FISCAL& nota, int logica)
{
  switch (logica) {
    case 0: return Texto(nota.szNumero);
    case 1: return Texto(nota.szSerie);
    case 2: {
      // The buffer starts zeroed, so the cell is blank if DataParaString writes nothing to it.
      char data[16] = {};
      DataParaString(nota.dtNota, data, FALSE);
      return data;
    }
    case 3: return FormataValorDecimais(nota.cyValorBruto, 2);
    case 4: return Texto(nota.szDescricao);
    case 5: return FormataValorDecimais(nota.cyValorLiquido, 2);
    default: return CString();
  }
}



void CGridNotaFiscal::OnLButtonDblClk(UINT, CPoint)
{
  // The high word 0 is the BN_CLICKED code, so the page handles this as a click on button 2028.
  // SendMessage returns after the page has handled it, and Default() then gives the double click
  // its normal processing.
  if (CWnd* const pagina = GetParent()) pagina->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ENCARGOS, 0), 0);
  Default();
}
