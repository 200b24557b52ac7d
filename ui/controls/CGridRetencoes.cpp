/*
 * Supplies the columns, cell texts and row check of a withholding grid built on CGradeRegistros.
 * The owner, when set, gives the process kind on which the text of the first column depends.
 */
#include "ui/controls/CGridRetencoes.h"

#include <cstring>

#include "framework/Formatacao.h"
#include "ui/controls/ColunasGrade.h"
#include "ui/controls/ValidaRetencao.h"

namespace {

constexpr ColunaGrade COLUNAS[] = {
    {"Tipo", 0, 50, 3},       {"Código", 0, 80, 3}, {"Base de Cálculo", 2, 100, 3},
    {"Percentual", 2, 80, 3}, {"Valor", 2, 145, 2}, {"Cont.", 1, 30, 3},
};

}  // namespace

void CGridRetencoes::OnInitialUpdate()
{
  SetGridID("GridRetencoes");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetGravarConfiguracoes(true);
  SetPodeOrdenar(false);
  SetPodeConfigurar(true);
  SetNumeroColunas(static_cast<int>(std::size(COLUNAS)));
  CQVGridWnd::OnInitialUpdate();
  MarcasVerdadeiroFalso();
}

void CGridRetencoes::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) { DescreveColuna(COLUNAS, coluna, info); }

int CGridRetencoes::ValidaRetencao(const REG_ZR_RETENCAO& retencao) const
{
  // The leading :: is needed: without it the name would find this one-argument member and not the
  // free function, which compares the new row with those already listed.
  return ::ValidaRetencao(Registros(), retencao) ? 1 : 0;
}

CString CGridRetencoes::TextoRegistro(const REG_ZR_RETENCAO& retencao, int logica)
{
  switch (logica) {
    // Without an owner the kind is described for process 0.
    case 0: return TextoTipoRetencao(retencao.nTipo, m_dono != nullptr ? m_dono->GetProcesso() : 0);
    case 1: return CString(retencao.szCodigo, static_cast<int>(strnlen(retencao.szCodigo, sizeof retencao.szCodigo)));
    case 2: return FormataValor(retencao.cyBase);
    case 3: return FormataValor(retencao.cyAliquota);
    case 4: return FormataValor(retencao.cyValor);
    // Column 5 gets no text because Marcado decides its check box.
    default: return CString();
  }
}


