// CCadastroDocumentoEdit: the document-type edit. The user types the type's
// code; the label shows its name.
//
//   m_documento.SetTipoCadastro(2);
//   m_documento.Inicializa(empresa, usuario, sessao);
//   m_documento.SetPosicao(titulo.tipoDocumento);
#pragma once

#include "ferulon/CBaseEditMestre.h"
#include "servers/interfaces/RegistrosDocumento.h"

class CCadastroDocumentoEdit : public CBaseEditMestre<tagREG_CADDOCPS> {
public:
  // The kind of register the host asks for (kept for the host).
  void SetTipoCadastro(int tipo) { m_tipoCadastro = tipo; }
  int GetTipoCadastro() const { return m_tipoCadastro; }
  // See CBaseEditCadastro::DefinePosicao and LePosicao.
  bool SetPosicao(DWORD codigo) { return DefinePosicao(static_cast<LONG>(codigo)); }
  bool GetPosicao(DWORD& codigo);

protected:
  ItemCadastro Item(LONG codigo, const tagREG_CADDOCPS& documento) const override;
  LONG CodigoDe(const tagREG_CADDOCPS& documento) const override;
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Tipo de documento não cadastrado."; }
  const char* Fonte() const override { return "CadastroDocumentoEdit"; }

private:
  int m_tipoCadastro = 0;
};
