/*
 * Answers the lookups of a bank edit from a constant table: by key, by typed code and as a whole
 * list. The three share Item to build a row, and a typed code becomes a number that goes to the
 * key lookup, so both ways of asking agree on which banks exist.
 */
#include "EditBancoAmostra.h"

#include <cstdlib>

namespace {

struct Banco {
  LONG codigo;
  const char* nome;
};
constexpr Banco BANCOS[] = {{1, "Banco do Brasil"}, {104, "Caixa Econômica Federal"}, {237, "Bradesco"}, {341, "Itaú Unibanco"}};

ItemCadastro Item(const Banco& banco)
{
  ItemCadastro item;
  item.chave = banco.codigo;
  item.codigo.Format("%03d", static_cast<int>(banco.codigo));
  item.nome = banco.nome;
  item.colunas = {item.codigo, item.nome};
  return item;
}

}  // namespace

HRESULT CEditBancoAmostra::LePorChave(LONG chave, ItemCadastro& item)
{
  for (const Banco& banco : BANCOS)
    if (banco.codigo == chave) {
      item = Item(banco);
      return S_OK;
    }
  // S_FALSE is a success code to the SUCCEEDED macro, so a caller has to compare with S_OK to know
  // that a bank was found.
  return S_FALSE;
}

HRESULT CEditBancoAmostra::LePorCodigo(const CString& codigo, ItemCadastro& item)
{
  char* fim = nullptr;
  const long numero = std::strtol(codigo, &fim, 10);
  // strtol stops at the first character it cannot use: "34x" leaves fim on the x and finds
  // nothing, while "1" and "001" both reach bank 1.
  if (codigo.IsEmpty() || fim == nullptr || *fim != '\0') return S_FALSE;
  return LePorChave(static_cast<LONG>(numero), item);
}

HRESULT CEditBancoAmostra::Lista(std::vector<ItemCadastro>& itens)
{
  itens.clear();
  for (const Banco& banco : BANCOS) itens.push_back(Item(banco));
  return S_OK;
}

void CEditBancoAmostra::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Código", 50, 0, 3);
  consulta.AdicionaColuna("Nome", 200, 0, 3);
  consulta.SetTitulo("Bancos");
  consulta.SetIDConsulta("Bancos");
}
