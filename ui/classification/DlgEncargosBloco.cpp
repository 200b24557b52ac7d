// The block of other withholdings in the charges dialog: its nine amounts
// and their accounting-at-settlement boxes.
#include <algorithm>

#include "ui/classification/DlgEncargos.h"

// The position of an entry is also its index in m_bloco.cyValor, m_bloco.cContabiliza and
// m_valoresBloco, so a reordered row would pair an amount with another amount's box. INSS has to
// stay at index 0, because CalculaINSSPessoaFisica writes that slot and CalculaIRRFPessoaFisica
// reads it.
const CampoBloco CAMPOS_BLOCO[QUANTIDADE_VALORES_BLOCO] = {
    {CDlgEncargos::IDC_INSS, CDlgEncargos::IDC_MARCA_INSS},
    {CDlgEncargos::IDC_ISS, CDlgEncargos::IDC_MARCA_ISS},
    {CDlgEncargos::IDC_IRPJ, CDlgEncargos::IDC_MARCA_IRPJ},
    {CDlgEncargos::IDC_FUNRURAL, CDlgEncargos::IDC_MARCA_FUNRURAL},
    {CDlgEncargos::IDC_ICMS, CDlgEncargos::IDC_MARCA_ICMS},
    {CDlgEncargos::IDC_IPI, CDlgEncargos::IDC_MARCA_IPI},
    {CDlgEncargos::IDC_CAUCAO, CDlgEncargos::IDC_MARCA_CAUCAO},
    {CDlgEncargos::IDC_OUTROS1, CDlgEncargos::IDC_MARCA_OUTROS1},
    {CDlgEncargos::IDC_OUTROS2, CDlgEncargos::IDC_MARCA_OUTROS2},
};

void CDlgEncargos::MostraBloco()
{
  const bool desbloqueado = m_contexto.bDesbloqueado != 0;
  for (int i = 0; i < QUANTIDADE_VALORES_BLOCO; ++i) {
    const CY valor = m_bloco.cyValor[i];
    const char flag = m_bloco.cContabiliza[i];
    m_valoresBloco[i].SetValor(valor);
    if (ValorBlocoSomenteLeitura(valor, flag, m_processo, desbloqueado)) m_valoresBloco[i].SetReadOnly(TRUE);
    Marca(CAMPOS_BLOCO[i].marca, flag == 'S');
  }
}

void CDlgEncargos::RecolheBloco()
{
  m_bloco = {};
  for (int i = 0; i < QUANTIDADE_VALORES_BLOCO; ++i) {
    m_bloco.cyValor[i] = m_valoresBloco[i].GetValor();
    // The flag is rewritten from the box as 'S' or 'N', whatever character the block held before.
    m_bloco.cContabiliza[i] = Marcado(CAMPOS_BLOCO[i].marca) ? 'S' : 'N';
  }
}

void CDlgEncargos::OnKillfocusValorBloco(UINT id)
{
  // The id has to be one of the amounts in CAMPOS_BLOCO, since the distance to the entry found is
  // used directly as the index of the edit.
  const auto campo = std::find_if(std::begin(CAMPOS_BLOCO), std::end(CAMPOS_BLOCO),
                                  [id](const CampoBloco& c) { return c.valor == id; });
  CQVEditValor& edit = m_valoresBloco[campo - std::begin(CAMPOS_BLOCO)];
  // A read-only edit can still receive and lose the focus, and passing through it must not alter
  // its box.
  if ((edit.GetStyle() & ES_READONLY) != 0) return;
  // An empty answer leaves the box as the user set it.
  if (const auto marca = MarcaContabilizaAoSair(m_processo, edit.GetValor())) Marca(campo->marca, *marca);
}
