/*
 * Reads bank accounts for the company given to Inicializa, which must come first because the store
 * and company are taken from the session. Le and LeOpcao both run LeConta inside sessao_.Atende
 * and differ only in whether the branch array is delivered. LeConta builds the array before it
 * fills the caller's record, so a failure never leaves a half-filled one.
 */
#include "servers/contasbancarias/ServidorContasBancarias.h"

#include <span>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/contasbancarias/ArmazemContasBancarias.h"
#include "servers/EntregaBloco.h"
#include "servers/Falhas.h"
#include "servers/store/TextoCampo.h"

ServidorContasBancarias::ServidorContasBancarias() : sessao_(SERVIDOR_CONTAS_BANCARIAS) {}

HRESULT ServidorContasBancarias::Inicializa(REG_INICIALIZA_PS sessao)
{
  if (sessao.tipo != PLANO_CONTABIL) {
    // A refused type still passes through the process's failure hook, whose answer, when not S_OK,
    // takes the place of E_INVALIDARG. The session is not initialised on this path.
    const HRESULT hr = Falhas::DoProcesso().AntesDaChamada(SERVIDOR_CONTAS_BANCARIAS, "Inicializa",
                                                          ArgumentosChamada("tipo", sessao.tipo));
    return hr != S_OK ? hr : E_INVALIDARG;
  }
  const BstrPtr empresa(NovoBstr(TextoDoCampo(sessao.empresa)));
  const WORD usuario = sessao.usuario;
  const LONG numeroSessao = sessao.sessao;  // a packed field: copied, never bound to a reference
  return sessao_.Inicializa(empresa.get(), ArgumentosChamada("usuario", usuario, "sessao", numeroSessao));
}

HRESULT ServidorContasBancarias::Le(WORD conta, _REG_BANCO_ps* registro)
{
  return sessao_.Atende("Le", ArgumentosChamada("conta", conta),
                        [&]() -> HRESULT { return LeConta(conta, false, registro); });
}

HRESULT ServidorContasBancarias::LeOpcao(WORD conta, LONG opcao, _REG_BANCO_ps* registro)
{
  // Any option other than OPCAO_BANCO_FILIAIS reads the same as Le.
  return sessao_.Atende("LeOpcao", ArgumentosChamada("conta", conta, "opcao", opcao),
                        [&]() -> HRESULT { return LeConta(conta, opcao == OPCAO_BANCO_FILIAIS, registro); });
}

HRESULT ServidorContasBancarias::LeConta(WORD conta, bool comFiliais, _REG_BANCO_ps* registro) const
{
  if (registro == nullptr)
    return E_POINTER;
  *registro = _REG_BANCO_ps{};
  const std::optional<ContaBancariaGuardada> lida =
      ArmazemContasBancarias(sessao_.Db(), sessao_.Empresa()).LeConta(conta);
  if (!lida)
    return S_FALSE;
  // Stays null unless branches were asked for.
  MemoriaTarefaPtr<WORD> filiais;
  if (comFiliais)
    if (const HRESULT hr = AlocaItens(std::span<const WORD>(lida->filiais), filiais); FAILED(hr))
      return hr;
  *registro = lida->registro;
  // Without an array, the zero count and empty slot from the store stand, so count and pointer
  // agree.
  if (filiais) {
    registro->quantidadeFiliais = static_cast<WORD>(lida->filiais.size());
    // Ownership of the array passes to the caller's record here.
    registro->filiais.Guarda(filiais.release());
  }
  return S_OK;
}
