/*
 * Reads, repairs and stores the preference record, keeping the current copy in m_preferencias. Le
 * stores the defaults when the profile holds nothing usable, mends an older record and writes it
 * back only if something changed; GetPreferencias hands out the result. The dialog starts from a
 * fresh read and returns its answers through SetPreferencias. Inicializa has to come first,
 * because m_tipo picks both the defaults and the pages.
 */
#include "ui/treasury/CZRPreferencias.h"

#include "mfc/Mensagens.h"
#include "ui/treasury/DlgPreferencias.h"
#include "ui/treasury/PerfilPreferencias.h"

bool CZRPreferencias::Inicializa(const char* empresa, WORD usuario, UINT tipo)
{
  m_empresa = empresa != nullptr ? empresa : "";
  m_usuario = usuario;
  m_tipo = tipo;
  return true;
}

REG_ZR_PREFERENCIAS CZRPreferencias::Padrao() const
{
  REG_ZR_PREFERENCIAS padrao = PreferenciasPadrao();
  if (m_tipo != TIPO_TESOURARIA) return padrao;
  // The treasury screen kept its options as integers before the record.
  const OpcoesTesouraria opcoes = LeOpcoesTesouraria();
  padrao.cVerificaSaldo = static_cast<BYTE>(opcoes.verificaSaldo);
  padrao.cRetencoesAdto = static_cast<BYTE>(opcoes.retencoesAdto);
  padrao.cConfirmaAlteracao = static_cast<BYTE>(opcoes.confirmaAlteracao);
  padrao.cLimpaCampos = static_cast<BYTE>(opcoes.limpaCampos);
  return padrao;
}

bool CZRPreferencias::Le()
{
  const RegistroGuardado guardado = LeRegistroPreferencias();
  if (!guardado.presente) {
    SetPreferencias(Padrao(), TRUE);
    return false;
  }
  // A value of another size is no record of ours: the defaults take its
  // place rather than a record of zeros.
  if (!guardado.tamanhoCerto) return SetPreferencias(Padrao(), TRUE);
  REG_ZR_PREFERENCIAS registro = guardado.registro;
  bool mudou = false;
  // At least one of the three columns must be shown; with none set to 'S' the name is switched on.
  if (registro.cMostraCodigo != 'S' && registro.cMostraClassificacao != 'S' && registro.cMostraNome != 'S') {
    registro.cMostraNome = 'S';
    mudou = true;
  }
  // An older record has its nonzero cDadosBaixa moved up by one: 1 becomes 2, while 0 stays 0. The
  // new format number keeps the next read from moving it again.
  if (registro.cFormato < FORMATO_PREFERENCIAS) {
    if (registro.cDadosBaixa >= 1) ++registro.cDadosBaixa;
    registro.cFormato = FORMATO_PREFERENCIAS;
    mudou = true;
  }
  // Both changes in one store, so that a failed store never leaves a
  // record marked as upgraded that was not.
  const bool guardou = !mudou || GravaRegistroPreferencias(registro);
  // The mended record is used even when storing it failed; only the return value tells the caller.
  m_preferencias = registro;
  return guardou;
}

bool CZRPreferencias::GetPreferencias(REG_ZR_PREFERENCIAS& preferencias)
{
  const bool lidas = Le();
  preferencias = m_preferencias;
  return lidas;
}

bool CZRPreferencias::SetPreferencias(REG_ZR_PREFERENCIAS preferencias, BOOL grava)
{
  preferencias.cFormato = FORMATO_PREFERENCIAS;
  if (grava && !GravaRegistroPreferencias(preferencias)) return false;
  m_preferencias = preferencias;
  return true;
}

INT_PTR CZRPreferencias::MostraDlgPreferencias()
{
  REG_ZR_PREFERENCIAS registro;
  GetPreferencias(registro);
  CDlgPreferencias folha(m_tipo, m_usuario, m_empresa);
  if (!folha.TemPaginas()) return IDCANCEL;
  folha.SetPreferencias(registro);
  const INT_PTR resultado = folha.DoModal();
  if (resultado != IDOK) return resultado;
  SetPreferencias(folha.GetPreferencias(), TRUE);
  return resultado;
}

int GetPreferenciaVerificaSaldo() { return LeOpcoesTesouraria().verificaSaldo; }

int GetPreferenciaRetencoesAdto() { return LeOpcoesTesouraria().retencoesAdto; }

int GetPreferenciaConfirmaAlteracao() { return LeOpcoesTesouraria().confirmaAlteracao; }
