// Which controls of the charges dialog the user can use, judged at every
// idle moment.
#include "mfc/CCmdUI.h"
#include "framework/CurrencyOperadores.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/DlgEncargos.h"

namespace {

// Covers the boxes of both grids' fields and those of the block, which share one enabling rule in
// Habilitado.
bool EhMarcaContabiliza(UINT id)
{
  if (id == CDlgEncargos::IDC_CONTABILIZA_ENCARGO || id == CDlgEncargos::IDC_CONTABILIZA_RETENCAO) return true;
  for (const CampoBloco& campo : CAMPOS_BLOCO)
    if (campo.marca == id) return true;
  return false;
}

}  // namespace

// A kind, a code and three amounts strictly above zero are required, so a withholding with a zero
// base or percentage can be neither added nor altered.
bool CDlgEncargos::RetencaoCompleta() const
{
  CString codigo;
  m_codigo.GetWindowText(codigo);
  return ItemSelecionado().has_value() && m_valorRetencao.GetValor() > 0.0 && m_base.GetValor() > 0.0 &&
         m_percentual.GetValor() > 0.0 && !codigo.IsEmpty();
}

bool CDlgEncargos::EncargoCompleto() const
{
  CString destaque;
  m_destaque.GetWindowText(destaque);
  // The raw value is compared with zero, so a negative charge counts as complete, unlike the
  // amounts of a withholding.
  return !destaque.IsEmpty() && m_valorEncargo.GetValor().int64 != 0;
}

// False only in process kinds 3 and 5 for a held row accounted now.
bool CDlgEncargos::Livre(char contabilizaDoSelecionado) const
{
  return !((m_processo == 3 || m_processo == 5) && contabilizaDoSelecionado == 'N');
}

bool CDlgEncargos::Habilitado(UINT id) const
{
  const bool permitido = m_editavel && m_contexto.bDesbloqueado != 0;
  // Keys of 0 mean that no row is held, the state LimpaEncargo and LimpaRetencao leave behind.
  const bool encargoSelecionado = m_encargoAtual.nSequencia != 0;
  const bool retencaoSelecionada = m_retencaoAtual.nSequencia != 0;
  // With no row held there is nothing to protect. With one held, Livre decides, and its refusal
  // blocks adding as well as altering and removing.
  const bool encargoLivre = !encargoSelecionado || Livre(m_encargoAtual.cContabiliza);
  const bool retencaoLivre = !retencaoSelecionada || Livre(m_retencaoAtual.cContabiliza);
  switch (id) {
    // The grids ignore permitido, so their rows can still be browsed when editing is not allowed.
    // The null test covers idle updates while there is no grid.
    case IDC_GRID_ENCARGOS: return m_gridEncargos != nullptr && !m_gridEncargos->Registros().empty();
    case IDC_GRID_RETENCOES: return m_gridRetencoes != nullptr && !m_gridRetencoes->Registros().empty();
    case IDC_ADICIONAR_ENCARGO: return permitido && EncargoCompleto() && encargoLivre;
    case IDC_ALTERAR_ENCARGO:
    case IDC_REMOVER_ENCARGO: return permitido && encargoSelecionado && EncargoCompleto() && encargoLivre;
    case IDC_ADICIONAR_RETENCAO: return permitido && RetencaoCompleta() && retencaoLivre;
    case IDC_ALTERAR_RETENCAO:
    case IDC_REMOVER_RETENCAO: return permitido && retencaoSelecionada && RetencaoCompleta() && retencaoLivre;
    // The dependants field depends on the supplier, the process and the selected kind, and not on
    // permitido.
    case IDC_DEPENDENTES: return PessoaFisicaNoProcesso2() && ItemSelecionado() == ItemTipoRetencao::IrrfPF;
    default: break;
  }
  // An accounting box needs more than permission: bValorTitulo has to be zero and bContabiliza
  // nonzero in the context.
  if (EhMarcaContabiliza(id)) return permitido && m_contexto.bValorTitulo == 0 && m_contexto.bContabiliza != 0;
  return permitido;
}

void CDlgEncargos::OnUpdateControls(CCmdUI* controle)
{
  const bool habilitado = Habilitado(controle->m_nID);
  controle->Enable(habilitado);
  // MontaRetencao reads the dependants field even when it is disabled, so an amount left from
  // another kind would enter the record. Testing for nonzero first avoids setting the field again
  // at every idle pass.
  if (controle->m_nID == IDC_DEPENDENTES && !habilitado && m_dependentes.GetValor().int64 != 0)
    m_dependentes.SetValor(CY{});
}
