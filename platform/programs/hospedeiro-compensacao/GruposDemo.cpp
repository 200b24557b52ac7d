/*
 * Opens the store once and scans it twice with the same routine, first for kind 'R' and then for
 * 'P', so each group has its own count against the limit.
 */
#include "GruposDemo.h"

#include <stdexcept>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"

namespace {

void LeGrupo(const ArmazemRecPag& dados, char tipo, int quantidade, CGrupoBaixas& grupo)
{
  CriteriosTitulos criterios;
  criterios.tipo = tipo;
  for (const REG_PONTEIRO_PS& chave : dados.SelecionaTitulos(criterios)) {
    // Tested before each title is read, so a limit of zero leaves the group empty.
    if (grupo.GetQtdeBaixas() >= quantidade) return;
    const std::optional<tagREG_RECPAGPS> titulo = dados.LeTitulo(chave.mesAno, chave.numero);
    if (!titulo) continue;
    const std::vector<tagREG_BAIXAPS> baixas = dados.LeBaixas(chave.mesAno, chave.numero);
    // Titles without settlements are passed over and the scan goes on to the next title.
    if (!baixas.empty()) grupo.AdicionaTitulo(baixas.front(), *titulo);
  }
}

}  // namespace

GruposDemo LeGruposDemo(const std::string& caminhoDados, const std::string& empresa, int quantidade)
{
  const Armazem armazem(caminhoDados);
  if (!armazem.Aberto()) throw std::runtime_error("não foi possível abrir " + caminhoDados);
  const ArmazemRecPag dados(armazem.Db(), empresa);
  GruposDemo grupos;
  LeGrupo(dados, 'R', quantidade, grupos.receber);
  LeGrupo(dados, 'P', quantidade, grupos.pagar);
  return grupos;
}
