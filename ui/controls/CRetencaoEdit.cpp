/*
 * Carries the six withheld amounts between a settlement record and the composition dialog, keeping
 * them in m_retencoes. SetDados and GetDados copy them as one block of bytes and do not touch the
 * shown total.
 */
#include "ui/controls/CRetencaoEdit.h"

#include <cstddef>
#include <cstring>

#include "framework/CurrencyOperadores.h"
#include "ui/classification/DlgComposicaoRetencao.h"

namespace {

// The composition's six amounts lie one after another in the settlement
// record, in the edit's order.
constexpr std::size_t INICIO_RETENCOES = offsetof(tagREG_BAIXAPS, retencaoPisCofinsCsll);
constexpr std::size_t TAMANHO_RETENCOES = CRetencaoEdit::QUANTIDADE_RETENCOES * sizeof(CY);
// Together the asserts pin the block's end and its fifth amount (4 * 8 = 32 bytes in), so a
// changed record layout stops the build.
static_assert(offsetof(tagREG_BAIXAPS, retencaoIrrf) + sizeof(CY) == INICIO_RETENCOES + TAMANHO_RETENCOES);
static_assert(offsetof(tagREG_BAIXAPS, outrasRetencoes) == INICIO_RETENCOES + 4 * sizeof(CY));

}  // namespace

void CRetencaoEdit::SetDadosLancamento(tagREG_RECPAGPS titulo, QVCFRT cfrt)
{
  m_titulo = titulo;
  m_cfrt = cfrt;
}

void CRetencaoEdit::SetDados(tagREG_BAIXAPS baixa)
{
  std::memcpy(m_retencoes.data(), reinterpret_cast<const BYTE*>(&baixa) + INICIO_RETENCOES, TAMANHO_RETENCOES);
}

void CRetencaoEdit::GetDados(tagREG_BAIXAPS* baixa) const
{
  if (baixa == nullptr) return;
  std::memcpy(reinterpret_cast<BYTE*>(baixa) + INICIO_RETENCOES, m_retencoes.data(), TAMANHO_RETENCOES);
}

void CRetencaoEdit::SetValor(WORD valor)
{
  CValorConsultaEdit::SetValor(valor);
  // The base call reaches this class's SetValor(CY) through the virtual function and leaves
  // VALIDADO, so LIMPO has to be set afterwards.
  if (valor == 0) {
    m_retencoes.fill(CY{});
    SetEstado(LIMPO);
  }
}

void CRetencaoEdit::SetValor(CY valor)
{
  CValorConsultaEdit::SetValor(valor);
  SetEstado(VALIDADO);
}

void CRetencaoEdit::OnConsulta(CConsulta*)
{
  CDlgComposicaoRetencao dlg;
  dlg.SetDados(m_titulo, m_cfrt);
  dlg.SetValoresRetencao(m_retencoes.data());
  if (dlg.DoModal() == IDOK) {
    dlg.GetValoresRetencao(m_retencoes.data());
    CY total{};
    for (const CY& valor : m_retencoes) total = total + valor;
    SetValor(total);
  }
  SetEstado(VALIDADO);
}
