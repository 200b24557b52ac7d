/*
 * Supplies the record-to-item mapping that the base master edit needs for standard histories, and
 * checks text set by the program at once.
 */
#include "ferulon/CPedeHistEx.h"

#include "servers/interfaces/CamposRegistro.h"
#include "servers/store/TextoCampo.h"

LONG CPedeHistEx::GetIndhis()
{
  LONG codigo = 0;
  return LePosicao(codigo) ? codigo : 0;
}

void CPedeHistEx::SetText(const char* texto)
{
  CBaseEditCadastro::SetText(texto);
  CString digitado(texto);
  // Empty text is clean without a lookup; text not in the register stays pending validation. The
  // label is refreshed last, after the state is settled.
  if (digitado.IsEmpty())
    m_nEstado = LIMPO;
  else if (!Existe(&digitado))
    m_nEstado = A_VALIDAR;
  SetStaticText();
}

// The code is the LONG at offset 0 of the record.
LONG CPedeHistEx::CodigoDe(const REG_HISTORICO& historico) const { return LeCampo<LONG>(&historico, 0); }

ItemCadastro CPedeHistEx::Item(LONG codigo, const REG_HISTORICO& historico) const
{
  const CString modelo(TextoDoCampo(historico.modelo));
  return {codigo, TextoDoCodigo(codigo), modelo, {TextoDoCodigo(codigo), modelo}};
}

void CPedeHistEx::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Código", 50, 0, 3);
  consulta.AdicionaColuna("Histórico", 300, 0, 3);
  consulta.SetTitulo("Históricos");
  consulta.SetIDConsulta("Historicos");
}
