/*
 * Fills a combo box from a table of index names and translates between table positions and the
 * selected item. Unused names are left out of the list, so an item's index may differ from its
 * table position and both directions go through the name.
 */
#include "ui/controls/CIndiceCombo.h"

#include <cstring>

void CIndiceCombo::SetIndices(const REG_NOMES_INDICES* tabela)
{
  if (tabela == nullptr) return;
  m_tabela = *tabela;
  // A blank first name becomes one space, so position 0 is still listed and MontaCombo can select
  // it.
  if (Nome(0).empty()) std::strcpy(m_tabela->nomes[0], " ");
  MontaCombo();
}

std::string_view CIndiceCombo::Nome(int posicao) const
{
  if (!m_tabela || posicao < 0 || posicao >= QUANTIDADE_INDICES) return {};
  const char* const nome = m_tabela->nomes[posicao];
  return std::string_view(nome, strnlen(nome, TAMANHO_NOME_INDICE));
}

void CIndiceCombo::MontaCombo()
{
  SetRedraw(FALSE);
  ResetContent();
  InitStorage(QUANTIDADE_INDICES, TAMANHO_NOME_INDICE);
  for (int posicao = 0; posicao < QUANTIDADE_INDICES; ++posicao)
    if (const std::string_view nome = Nome(posicao); !nome.empty()) AddString(CString(nome.data(), static_cast<int>(nome.size())));
  SetPosicao(0);
  SetRedraw(TRUE);
}

BOOL CIndiceCombo::SetPosicao(LONG posicao)
{
  if (posicao < 0 || posicao >= QUANTIDADE_INDICES) return FALSE;
  const std::string_view nome = Nome(static_cast<int>(posicao));
  // An unused position names nothing (an empty prefix would match any item).
  if (nome.empty()) return FALSE;
  return SelectString(0, CString(nome.data(), static_cast<int>(nome.size()))) != CB_ERR ? TRUE : FALSE;
}

LONG CIndiceCombo::GetPosicao() const
{
  const int selecionado = GetCurSel();
  // No selection gives 0, the same answer as the first position.
  if (selecionado < 0) return 0;
  CString texto;
  GetLBText(selecionado, texto);
  // If position 1 is unused, position 2 may be item 1, so the item's text is searched for in the
  // table. With equal names the lowest position is returned.
  for (int posicao = 0; posicao < QUANTIDADE_INDICES; ++posicao)
    if (const std::string_view nome = Nome(posicao); !nome.empty() && nome == static_cast<const char*>(texto)) return posicao;
  return 0;
}
