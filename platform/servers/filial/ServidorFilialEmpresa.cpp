// The company name the branches server gives for a branch: the name of the
// branch's record; an unknown branch answers S_FALSE and no text.
#include <cstring>

#include "servers/ArgumentosServidor.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/filial/ServidorFilial.h"

HRESULT ServidorFilial::BuscaNomeEmpresa(WORD filial, BSTR* nome, LONG)
{
  if (nome != nullptr)
    *nome = nullptr;
  return sessao_.Atende("BuscaNomeEmpresa", ArgumentosChamada("filial", filial), [&]() -> HRESULT {
    if (nome == nullptr)
      return E_POINTER;
    const std::optional<REG_FILIAL> lido = ArmazemFilial(sessao_.Db(), sessao_.Empresa()).LeFilial(filial);
    if (!lido)
      return S_FALSE;
    *nome = NovoBstr(std::string_view(lido->nome, strnlen(lido->nome, sizeof lido->nome)));
    return S_OK;
  });
}
