/*
 * Walks the company's chart of accounts and collects two customer accounts, with open receivables
 * for the first one. The first must have at least `titulos` open receivables; the second is simply
 * the next customer account after it. If the accounts run out before both are found, the function
 * throws instead of returning a partial result.
 */
#include "TitulosDemo.h"

#include <algorithm>
#include <stdexcept>

#include "servers/plano/ArmazemPlano.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"

namespace {

constexpr std::size_t CONTAS = 2;

bool ContaDeCliente(const _RegContaPS& conta)
{
  return conta.tipo == CONTA_ANALITICA && conta.codigoCadastro != 0 && conta.chave[0] != '\0' &&
         conta.flags[FLAG_CONTA_CLIENTE] == 'S';
}

}  // namespace

TitulosDemo LeTitulosDemo(const std::string& caminhoDados, const std::string& empresa, std::size_t titulos)
{
  const Armazem armazem(caminhoDados);
  const ArmazemPlano plano(armazem.Db(), empresa, PLANO_CONTABIL);
  const ArmazemRecPag recPag(armazem.Db(), empresa);
  TitulosDemo demo;
  for (const _RegContaPS& conta : plano.LeContas()) {
    if (!ContaDeCliente(conta)) continue;
    CriteriosTitulos criterios;
    criterios.tipo = 'R';
    criterios.pessoa = conta.codigoCadastro;
    std::vector<tagREG_RECPAGPS> abertos;
    // Open means nothing paid off yet and not a forecast ('S').
    for (const REG_PONTEIRO_PS& chave : recPag.SelecionaTitulos(criterios))
      if (const auto titulo = recPag.LeTitulo(chave.mesAno, chave.numero);
          titulo && titulo->valorBaixado.int64 == 0 && titulo->previsao != 'S')
        abertos.push_back(*titulo);
    if (demo.contas.empty() && abertos.size() < titulos) continue;
    if (demo.contas.empty()) {
      // Sorting comes before the cut: with five open titles and `titulos` 3, the three that fall
      // due first stay.
      std::sort(abertos.begin(), abertos.end(),
                [](const tagREG_RECPAGPS& a, const tagREG_RECPAGPS& b) { return a.vencimento < b.vencimento; });
      abertos.resize(titulos);
      demo.abertos = abertos;
    }
    demo.contas.push_back(conta);
    if (demo.contas.size() == CONTAS) break;
  }
  if (demo.contas.size() < CONTAS) throw std::runtime_error("o armazém não tem contas de clientes com títulos em aberto");
  return demo;
}
