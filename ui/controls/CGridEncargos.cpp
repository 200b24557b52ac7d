/*
 * Supplies the column table and the cell texts of a record grid whose list operations come from
 * CGradeRegistros. The owner, when set, turns the highlight and account codes of a record into
 * readable text; without one those cells stay blank.
 */
#include "ui/controls/CGridEncargos.h"

#include <cstring>

#include "framework/Formatacao.h"
#include "ui/controls/ColunasGrade.h"

namespace {

constexpr ColunaGrade COLUNAS[] = {
    {" ", 1, 15, 2}, {"Nome do Campo", 0, 120, 3}, {"Conta Contábil", 0, 210, 3},
    {"D/C", 1, 30, 3}, {"Valor", 2, 90, 2},        {"Cont.", 1, 30, 3},
};

}  // namespace

void CGridEncargos::OnInitialUpdate()
{
  SetGridID("GridEncargos");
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

void CGridEncargos::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) { DescreveColuna(COLUNAS, coluna, info); }

CString CGridEncargos::TextoRegistro(const REG_ZR_DESCONTO& desconto, int logica)
{
  CString texto;
  switch (logica) {
    case 0: texto.Format("%lu", static_cast<unsigned long>(desconto.nSequencia)); return texto;
    case 1: {
      const std::size_t tamanho = strnlen(desconto.szDescricao, sizeof desconto.szDescricao);
      // The record's own description wins; the owner is asked for the highlight's text just when
      // the field is empty.
      if (tamanho > 0) return CString(desconto.szDescricao, static_cast<int>(tamanho));
      return m_dono != nullptr ? m_dono->GetDescricaoDestaque(desconto.nDestaque) : CString();
    }
    case 2: return m_dono != nullptr && desconto.nConta != 0 ? m_dono->GetNomeConta(desconto.nConta) : CString();
    // A zero nature byte gives a length of 0, hence an empty text and not a string holding a null
    // character.
    case 3: return CString(&desconto.cNatureza, desconto.cNatureza != 0 ? 1 : 0);
    case 4: return FormataValor(desconto.cyValor);
    // Column 5 ends here with no text, because ColunaMarca and Marcado describe it as the check
    // box.
    default: return CString();
  }
}


