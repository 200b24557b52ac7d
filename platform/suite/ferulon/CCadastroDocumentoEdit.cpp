/*
 * Turns document-type records into the items that the register edit shows and lists, and converts
 * between the DWORD code of the host and the LONG key of the base.
 */
#include "ferulon/CCadastroDocumentoEdit.h"

#include "servers/interfaces/CamposRegistro.h"
#include "servers/store/TextoCampo.h"

bool CCadastroDocumentoEdit::GetPosicao(DWORD& codigo)
{
  LONG chave = 0;
  const bool achou = LePosicao(chave);
  // Becomes 0 on failure, because LePosicao clears the key first.
  codigo = static_cast<DWORD>(chave);
  return achou;
}

LONG CCadastroDocumentoEdit::CodigoDe(const tagREG_CADDOCPS& documento) const
{
  // The code is read as a DWORD at offset 0 of the record.
  return static_cast<LONG>(LeCampo<DWORD>(&documento, 0));
}

ItemCadastro CCadastroDocumentoEdit::Item(LONG codigo, const tagREG_CADDOCPS& documento) const
{
  const CString nome(TextoDoCampo(documento.nome));
  // The three column texts must keep the order in which DescreveConsulta adds its columns.
  return {codigo, TextoDoCodigo(codigo), nome, {TextoDoCodigo(codigo), nome, CString(TextoDoCampo(documento.textoCurto))}};
}

void CCadastroDocumentoEdit::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Código", 50, 0, 3);
  consulta.AdicionaColuna("Descrição", 250, 0, 3);
  consulta.AdicionaColuna("Sigla", 60, 0, 3);
  consulta.SetTitulo("Tipos de documento");
  consulta.SetIDConsulta("CadastroDocumento");
}
