#include "servers/tesouraria/ServidorTesouraria.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "servers/ArgumentosServidor.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tesouraria/FiltroLancamentos.h"

// Entry i gets account i of the list with its balance at the end of the
// day; entries beyond the list stay zero, accounts beyond the entries are
// not read. An account the store does not know has balance zero.
HRESULT ServidorTesouraria::BuscaSaldo(WORD data, BSTR contas, LONG quantidade, REG_SALDO_CONTA* saldos)
{
  std::string argumentos = ArgumentosChamada("data", data, "quantidade", quantidade);
  return sessao_.Atende("BuscaSaldo", std::move(argumentos), [&]() -> HRESULT {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && saldos == nullptr)
      return E_POINTER;
    // The list as the entry count reads one.
    const std::optional<CriteriosLancamentos> lista =
        LeFiltroLancamentos(REG_FILTRO_TESOURARIA{}, TextoCp1252(contas), {});
    if (!lista)
      return E_INVALIDARG;
    const auto forAConta = [](LONG conta) { return conta < 0 || conta > std::numeric_limits<WORD>::max(); };
    if (std::any_of(lista->contas.begin(), lista->contas.end(), forAConta))
      return E_INVALIDARG;
    std::fill(saldos, saldos + quantidade, REG_SALDO_CONTA{});
    const ArmazemTesouraria dados(sessao_.Db(), sessao_.Empresa());
    const std::size_t lidas = std::min(lista->contas.size(), static_cast<std::size_t>(quantidade));
    for (std::size_t i = 0; i < lidas; ++i) {
      const auto conta = static_cast<WORD>(lista->contas[i]);
      saldos[i].conta = conta;
      saldos[i].saldo = dados.SaldoConta(conta, data).value_or(CY{});
    }
    return S_OK;
  });
}
