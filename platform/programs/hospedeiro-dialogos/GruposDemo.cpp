/*
 * Finds a party with open titles on both sides and builds two settlement groups of equal total.
 * The open titles are read once per kind and grouped by party; the first party present in both
 * maps is taken, its titles are cut to the wanted number, and the smaller open total is spread
 * over each side. The store is only open inside LeGruposDemo, and the groups are returned by
 * value.
 */
#include "GruposDemo.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"

namespace {

// The open part, in the integer units of the amount fields; a title counts as open while this is
// above zero.
LONGLONG Aberto(const tagREG_RECPAGPS& titulo) { return titulo.valorTitulo.int64 - titulo.valorBaixado.int64; }

// The open titles of one kind, by party, each party's by due date.
std::map<LONG, std::vector<tagREG_RECPAGPS>> AbertosPorPessoa(const ArmazemRecPag& dados, char tipo)
{
  CriteriosTitulos criterios;
  criterios.tipo = tipo;
  std::map<LONG, std::vector<tagREG_RECPAGPS>> abertos;
  // The selection gives only keys, so each title is read again in full; a key that no longer reads
  // is passed over.
  for (const REG_PONTEIRO_PS& chave :
       dados.SelecionaTitulos(criterios, [](const tagREG_RECPAGPS& titulo) { return Aberto(titulo) > 0; }))
    if (const std::optional<tagREG_RECPAGPS> titulo = dados.LeTitulo(chave.mesAno, chave.numero))
      abertos[LONG{titulo->clienteFornecedor}].push_back(*titulo);
  // The sort is stable, so titles due on the same day keep the order of the selection.
  for (auto& [pessoa, titulos] : abertos)
    std::stable_sort(titulos.begin(), titulos.end(),
                     [](const tagREG_RECPAGPS& a, const tagREG_RECPAGPS& b) { return a.vencimento < b.vencimento; });
  return abertos;
}

LONGLONG SomaAberta(const std::vector<tagREG_RECPAGPS>& titulos)
{
  LONGLONG soma = 0;
  for (const tagREG_RECPAGPS& titulo : titulos)
    soma += Aberto(titulo);
  return soma;
}

// Settles the titles in order, each by as much of `compensado` as is left.
void MontaGrupo(const std::vector<tagREG_RECPAGPS>& titulos, LONGLONG compensado, WORD data, CGrupoBaixas& grupo)
{
  for (const tagREG_RECPAGPS& titulo : titulos) {
    // With 600 to spread over titles of 300 and 500, the first is settled whole and the second by
    // 300; a third would get nothing and end the loop.
    const LONGLONG valor = std::min(Aberto(titulo), compensado);
    if (valor <= 0)
      return;
    compensado -= valor;
    const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
    // The braces zero the record, so the fields not set below are zero and not leftovers of the
    // stack.
    tagREG_BAIXAPS baixa{};
    baixa.mesAno = chave.mesAno;
    baixa.numeroTitulo = chave.numero;
    baixa.clienteFornecedor = titulo.clienteFornecedor;
    baixa.dataBaixa = data;
    baixa.disponibilidade = data;
    baixa.valorPrincipal.int64 = valor;
    baixa.filial = titulo.filial;
    baixa.marcaCompensacao = 'S';
    grupo.AdicionaTitulo(baixa, titulo);
  }
}

}  // namespace

GruposDemo LeGruposDemo(const std::string& caminhoDados, const std::string& empresa, int quantidade, WORD data)
{
  const Armazem armazem(caminhoDados);
  if (!armazem.Aberto()) throw std::runtime_error("não foi possível abrir " + caminhoDados);
  const ArmazemRecPag dados(armazem.Db(), empresa);
  const std::map<LONG, std::vector<tagREG_RECPAGPS>> receber = AbertosPorPessoa(dados, 'R');
  const std::map<LONG, std::vector<tagREG_RECPAGPS>> pagar = AbertosPorPessoa(dados, 'P');
  // The map is ordered by party, so the lowest number with titles on both sides wins and the same
  // data gives the same choice.
  for (const auto& [pessoa, titulosReceber] : receber) {
    const auto titulosPagar = pagar.find(pessoa);
    if (titulosPagar == pagar.end()) continue;
    // A party with fewer titles than quantidade gives all it has. The titles are already in
    // due-date order, so the earliest ones are kept.
    const auto primeiros = [quantidade](const std::vector<tagREG_RECPAGPS>& titulos) {
      return std::vector<tagREG_RECPAGPS>(titulos.begin(),
                                          titulos.begin() + std::min<std::ptrdiff_t>(quantidade, std::ssize(titulos)));
    };
    const std::vector<tagREG_RECPAGPS> ladoReceber = primeiros(titulosReceber);
    const std::vector<tagREG_RECPAGPS> ladoPagar = primeiros(titulosPagar->second);
    // Receivables of 300 and 500 against a payable of 600 give 600: neither side is settled beyond
    // what it has open, and both groups add up to the same total.
    const LONGLONG compensado = std::min(SomaAberta(ladoReceber), SomaAberta(ladoPagar));
    GruposDemo grupos;
    grupos.pessoa = pessoa;
    MontaGrupo(ladoReceber, compensado, data, grupos.receber);
    MontaGrupo(ladoPagar, compensado, data, grupos.pagar);
    return grupos;
  }
  throw std::runtime_error("nenhum cliente que também é fornecedor tem títulos em aberto a receber e a pagar");
}
