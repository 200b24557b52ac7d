// CPortadorEdit: the bank edit. The user types the bank's number (the
// bearer's abbreviation); the label shows the bank's name. The program
// sets and reads the bank by its position in the register (the bearer's
// code), or selects it by its number (as read from a cheque's band).
//
//   m_banco.Inicializa(empresa, usuario, sessao);
//   m_banco.SetStatic(2333);
//   m_banco.SetBanco(341);
//   WORD posicao = 0;
//   if (m_banco.GetPosicao(posicao)) filtro.banco = posicao;
#pragma once

#include "ferulon/CBaseEditMestre.h"
#include "servers/interfaces/RegistrosPortador.h"

class CPortadorEdit : public CBaseEditMestre<REG_PORTADOR> {
public:
  // See CBaseEditCadastro::DefinePosicao and LePosicao.
  bool SetPosicao(WORD posicao) { return DefinePosicao(posicao); }
  bool GetPosicao(WORD& posicao);
  // The bank with that number; false (and the field emptied) when none.
  bool SetBanco(WORD numero);
  CString GetNome() { return CBaseEditCadastro::GetNome(); }

protected:
  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override;
  ItemCadastro Item(LONG codigo, const REG_PORTADOR& portador) const override;
  LONG CodigoDe(const REG_PORTADOR& portador) const override { return portador.codigo; }
  void DescreveConsulta(CConsulta& consulta) override;
  const char* MensagemInexistente() const override { return "Banco não cadastrado."; }
  const char* Fonte() const override { return "PortadorEdit"; }

private:
  // The position of the bank with the number (0: none); the read's result.
  HRESULT PosicaoDoBanco(LONG numero, LONG& posicao);
};
