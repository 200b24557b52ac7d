/*
 * Picks the pages for one kind of screen and passes the record through them. The constructor
 * registers the pages in m_mostradas, SetPreferencias lets each read the record, and
 * GetPreferencias lets each write its part into a copy.
 */
#include "ui/treasury/DlgPreferencias.h"

#include "ui/treasury/CZRPreferencias.h"

CDlgPreferencias::CDlgPreferencias(UINT tipo, WORD usuario, const CString& empresa)
    : CPropertySheet("Preferências"),
      m_lancamento(tipo),
      m_arvore(tipo),
      m_tipo(tipo),
      m_usuario(usuario),
      m_empresa(empresa)
{
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_psh.dwFlags &= ~PSH_HASHELP;
  EnableStackedTabs(FALSE);
  switch (tipo) {
    case CZRPreferencias::TIPO_TESOURARIA: Adiciona(m_tesouraria); break;
    case CZRPreferencias::TIPO_LANCAMENTO_PAGAR:
    case CZRPreferencias::TIPO_LANCAMENTO_RECEBER: Adiciona(m_lancamento); break;
    case CZRPreferencias::TIPO_BAIXA_PAGAR:
    case CZRPreferencias::TIPO_BAIXA_RECEBER: Adiciona(m_baixa); break;
    // Leaves before "Árvore" is added, so an unknown kind has no pages at all and TemPaginas
    // returns false.
    default: return;
  }
  Adiciona(m_arvore);
}

// Stores the address of a member page, so the pointers are valid just as long as this sheet.
void CDlgPreferencias::Adiciona(CPaginaPreferencias& pagina)
{
  AddPage(&pagina);
  m_mostradas.push_back(&pagina);
}

void CDlgPreferencias::SetPreferencias(const REG_ZR_PREFERENCIAS& registro)
{
  m_registro = registro;
  for (CPaginaPreferencias* pagina : m_mostradas) pagina->LeDe(registro);
}

REG_ZR_PREFERENCIAS CDlgPreferencias::GetPreferencias() const
{
  // Starting from the record given keeps the bytes that no shown page writes.
  REG_ZR_PREFERENCIAS registro = m_registro;
  for (const CPaginaPreferencias* pagina : m_mostradas) pagina->GravaEm(registro);
  return registro;
}
