/*
 * Separates the bank number that the user types from the register position that the program
 * stores. PosicaoDoBanco translates one into the other by going through the list, and both
 * SetBanco and LePorCodigo depend on it.
 */
#include "ferulon/CPortadorEdit.h"

#include "servers/store/TextoCampo.h"

bool CPortadorEdit::GetPosicao(WORD& posicao)
{
  LONG chave = 0;
  const bool achou = LePosicao(chave);
  posicao = static_cast<WORD>(chave);
  return achou;
}

HRESULT CPortadorEdit::PosicaoDoBanco(LONG numero, LONG& posicao)
{
  posicao = 0;
  std::vector<ItemCadastro> bancos;
  const HRESULT lidos = Lista(bancos);
  if (FAILED(lidos)) return lidos;
  // Compared as numbers, not text; a code that does not parse matches nothing, and the first match
  // wins.
  for (const ItemCadastro& banco : bancos)
    if (CodigoDigitado(banco.codigo) == numero) {
      posicao = banco.chave;
      return S_OK;
    }
  return S_FALSE;
}

bool CPortadorEdit::SetBanco(WORD numero)
{
  LONG posicao = 0;
  PosicaoDoBanco(numero, posicao);
  // Position 0 means no bank was found, and the field is then emptied.
  if (posicao != 0) return DefinePosicao(posicao);
  DefinePosicao(0);
  return false;
}

HRESULT CPortadorEdit::LePorCodigo(const CString& codigo, ItemCadastro& item)
{
  const std::optional<LONG> numero = CodigoDigitado(codigo);
  if (!numero) return S_FALSE;
  LONG posicao = 0;
  const HRESULT achou = PosicaoDoBanco(*numero, posicao);
  // A read failure is returned as such, distinct from S_FALSE for an unknown number.
  return achou == S_OK ? LePorChave(posicao, item) : achou;
}

ItemCadastro CPortadorEdit::Item(LONG codigo, const REG_PORTADOR& portador) const
{
  const CString numero(TextoDoCampo(portador.sigla));
  const CString nome(TextoDoCampo(portador.nome));
  return {codigo, numero, nome, {numero, nome}};
}

void CPortadorEdit::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Banco", 50, 0, 3);
  consulta.AdicionaColuna("Nome", 250, 0, 3);
  consulta.SetTitulo("Bancos");
  consulta.SetIDConsulta("Portadores");
}
