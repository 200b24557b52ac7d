/*
 * Gathers columns, keys and a row callback, then hands itself to a modal dialog that reports the
 * chosen index.
 */
#include "ferulon/CConsulta.h"

#include "ferulon/DlgConsulta.h"

void CConsulta::AdicionaColuna(const char* titulo, int largura, int, int)
{
  m_colunas.push_back({titulo, largura});
}

void CConsulta::Conecta(FuncaoLinha funcao, LPARAM usuario)
{
  m_funcao = funcao;
  m_usuario = usuario;
}

void CConsulta::SetChaves(LONG quantidade, const LONG* chaves)
{
  // Cleared before the null test, so a null array leaves an empty list.
  m_chaves.clear();
  if (chaves == nullptr) return;
  for (LONG i = 0; i < quantidade; ++i) m_chaves.push_back(chaves[i]);
}

std::vector<CString> CConsulta::TextosDaLinha(LONG chave) const
{
  std::vector<CString> textos(m_colunas.size());
  // The callback writes straight into the vector, which already has one slot per column.
  if (m_funcao != nullptr && !textos.empty())
    m_funcao(m_usuario, OPERACAO_PREENCHE_LINHA, chave, static_cast<WORD>(textos.size()), textos.data());
  return textos;
}

int CConsulta::Executa(int* escolhida)
{
  if (escolhida != nullptr) *escolhida = -1;
  // Declared before the dialog so that it outlives it.
  const RecursosFerulon recursos;
  CDlgConsulta dlg(*this);
  if (dlg.DoModal() != IDOK) return 0;
  if (escolhida != nullptr) *escolhida = dlg.GetEscolhida();
  return 1;
}
