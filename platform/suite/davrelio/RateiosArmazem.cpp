/*
 * Turns a company's stored apportionments into an EstadoRoteiro that can answer for them. A null
 * result means there is nothing to answer from, while a store that exists but cannot be opened or
 * read yields a state carrying the failure as its Inicializa status.
 */
#include "davrelio/RateiosArmazem.h"

#include <string>

#include "servers/store/Armazem.h"
#include "servers/rateio/ArmazemRateio.h"

namespace {

// Apportionment answers that fail Inicializa with `resultado`.
std::shared_ptr<EstadoRoteiro> RoteiroQueFalha(HRESULT resultado)
{
  auto estado = std::make_shared<EstadoRoteiro>();
  estado->SetStatusInicializa(resultado);
  return estado;
}

}  // namespace

std::shared_ptr<EstadoRoteiro> RoteiroDoArmazem(const CString& empresa)
{
  const std::string caminho = Armazem::CaminhoConfigurado();
  if (caminho.empty())
    return nullptr;
  const Armazem armazem(caminho);
  // Tested before Aberto, since otherwise this case would come back as a failing state instead of
  // null.
  if (armazem.Estado() == E_DADOS_NAO_CONFIGURADOS)
    return nullptr;
  if (!armazem.Aberto())
    return RoteiroQueFalha(armazem.Estado());
  std::vector<RateioConta> rateios;
  try {
    rateios = LeRateiosGerenciais(armazem.Db(), std::string(static_cast<const char*>(empresa)));
  } catch (const FalhaArmazem& falha) {
    return RoteiroQueFalha(falha.Resultado());
  }
  if (rateios.empty())
    return nullptr;
  auto estado = std::make_shared<EstadoRoteiro>();
  for (const RateioConta& rateio : rateios) {
    // Built anew for each account, so shares do not carry over to the next.
    RoteiroConta conta;
    for (const ParteRateio& parte : rateio.partes)
      conta.parcelas.push_back(ParcelaRateio::Percentual(parte.contaGerencial, parte.percentual));
    conta.relacionamentos = 1;
    conta.prefixos = {"1"};
    estado->DefineConta(rateio.conta, conta);
  }
  return estado;
}
