// The charge part of the charges dialog: its fields and the list
// operations of the charges grid.
#include <cstring>

#include "ui/classification/DlgEncargos.h"

namespace {

constexpr int ITEM_DEBITO = 0;
constexpr int ITEM_CREDITO = 1;

}  // namespace

// Both the add and the alter button build their record here, and the key alone tells them apart: a
// new one for an added row, the selected row's own for an altered one.
REG_ZR_DESCONTO CDlgEncargos::MontaEncargo(LONG chave)
{
  REG_ZR_DESCONTO encargo{};
  encargo.nSequencia = chave;
  WORD destaque = 0;
  if (m_destaque.GetPosicao(destaque)) {
    encargo.nDestaque = destaque;
    CString descricao;
    m_destaque.GetDescricao(destaque, descricao);
    // At most size - 1 characters are copied, so the last byte of the zeroed record remains as the
    // terminator of a long description.
    std::strncpy(encargo.szDescricao, descricao, sizeof encargo.szDescricao - 1);
  }
  encargo.nConta = m_conta.GetIndcon();
  encargo.cyValor = m_valorEncargo.GetValor();
  // Anything but the credit item gives 'D', including a combo with no selection (-1).
  encargo.cNatureza = m_natureza.GetCurSel() == ITEM_CREDITO ? 'C' : 'D';
  encargo.cContabiliza = Marcado(IDC_CONTABILIZA_ENCARGO) ? 'S' : 'N';
  return encargo;
}

// The flag is 1 for a new row and 0 for an altered one. The fields are cleared after the grid has
// taken the record, with false so that its rows stay, and the focus returns for the next entry.
void CDlgEncargos::GravaEncargo(const REG_ZR_DESCONTO& encargo, int flag)
{
  m_gridEncargos->AdicionaDesconto(encargo, flag);
  m_gridEncargos->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
  LimpaEncargo(false);
  m_destaque.SetFocus();
}

void CDlgEncargos::OnBtAdicionarEncargo() { GravaEncargo(MontaEncargo(ProximaChave(m_gridEncargos->Registros())), 1); }

void CDlgEncargos::OnBtAlterarEncargo() { GravaEncargo(MontaEncargo(m_encargoAtual.nSequencia), 0); }

void CDlgEncargos::OnBtRemoverEncargo() { m_gridEncargos->RemoveDesconto(m_encargoAtual); }

void CDlgEncargos::LimpaEncargo(bool limpaGrade)
{
  if (limpaGrade) m_gridEncargos->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  m_destaque.SetCurSel(-1);
  m_valorEncargo.SetValor(CY{});
  // Process kind 2 starts from debit, the others from credit.
  m_natureza.SetCurSel(m_processo == 2 ? ITEM_DEBITO : ITEM_CREDITO);
  m_conta.SetPosicao(0);
  Marca(IDC_CONTABILIZA_ENCARGO, m_contabilizaEncargoPadrao);
  // A zeroed record has nSequencia 0, which Habilitado reads as "no row selected" and so disables
  // alter and remove.
  m_encargoAtual = {};
}

void CDlgEncargos::SetDadosEncargo(REG_ZR_DESCONTO encargo)
{
  m_destaque.SetPosicao(static_cast<WORD>(encargo.nDestaque));
  m_valorEncargo.SetValor(encargo.cyValor);
  m_conta.SetPosicao(encargo.nConta);
  m_natureza.SetCurSel(encargo.cNatureza == 'C' ? ITEM_CREDITO : ITEM_DEBITO);
  // Alter takes its key from this copy and remove passes it whole to the grid, so it has to follow
  // the row shown in the fields.
  m_encargoAtual = encargo;
  Marca(IDC_CONTABILIZA_ENCARGO, encargo.cContabiliza == 'S');
}

// After a Tab into the charges grid its current row is shown in the fields.
void CDlgEncargos::SelecionaLinhaEncargos()
{
  const auto quantidade = static_cast<int>(m_gridEncargos->Registros().size());
  if (quantidade == 0) return;
  int linha = m_gridEncargos->GetLinhaSelecionada();
  // Rows count from 1: with 5 rows, a current row of 0 or 6 becomes row 1.
  if (linha < 1 || linha > quantidade) linha = 1;
  m_gridEncargos->SelecionaLinha(linha, 0);
}
