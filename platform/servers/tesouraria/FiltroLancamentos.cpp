/*
 * Turns the raw filter record and its two text lists into criteria, then tests entries against
 * them one at a time. The lists are parsed once, so the test only compares numbers and characters.
 * An entry must pass every criterion, and one left at its neutral value lets everything through.
 */
#include "servers/tesouraria/FiltroLancamentos.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr char SIM = 'S';
constexpr char NAO = 'N';

// The numbers of a list of lines, up to the first empty line; nullopt on a
// line that is not a number.
std::optional<std::vector<LONG>> LeLista(std::string_view texto)
{
  std::vector<LONG> numeros;
  while (!texto.empty()) {
    // The last line may lack its line break: find then gives npos, cut here to the text's size.
    // For "12\n7" the first turn takes "12" and removes 3 characters; the second takes "7" and
    // removes just 1.
    const std::size_t fim = std::min(texto.find('\n'), texto.size());
    const std::string_view linha = texto.substr(0, fim);
    texto.remove_prefix(std::min(fim + 1, texto.size()));
    if (linha.empty())
      break;
    LONG numero = 0;
    const auto [resto, erro] = std::from_chars(linha.data(), linha.data() + linha.size(), numero);
    // The number must fill the whole line: "12a" stops at the "a" and fails the list, as does a
    // value too large for LONG.
    if (erro != std::errc() || resto != linha.data() + linha.size())
      return std::nullopt;
    numeros.push_back(numero);
  }
  return numeros;
}

bool Contem(const std::vector<LONG>& lista, LONG valor)
{
  return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// The date kinds whose period the caller places entries in itself.
bool TipoDeDataNomeado(char tipoData) { return tipoData == 'D' || tipoData == 'E' || tipoData == 'V'; }

WORD DataDoTipo(const tagREG_TESOURARIAPS& lancamento, char tipoData)
{
  switch (tipoData) {
    case 'D':
      return lancamento.dataDisponibilidade;
    case 'V':
      return lancamento.dataVencimento;
    default:  // 'E' and no kind
      return lancamento.dataLancamento;
  }
}

}  // namespace

std::optional<CriteriosLancamentos> LeFiltroLancamentos(const REG_FILTRO_TESOURARIA& filtro, std::string_view contas,
                                                        std::string_view transacoes)
{
  CriteriosLancamentos criterios;
  criterios.numeroInicial = filtro.numeroInicial;
  criterios.numeroFinal = filtro.numeroFinal;
  criterios.pessoa = filtro.pessoa;
  criterios.pessoaAdiantamento = filtro.pessoaAdiantamento;
  criterios.dataInicial = filtro.dataInicial;
  criterios.dataFinal = filtro.dataFinal;
  criterios.tipoData = filtro.tipoData;
  criterios.previsao = filtro.previsao;
  criterios.conciliacao = filtro.conciliacao;
  std::optional<std::vector<LONG>> listaContas = LeLista(contas);
  std::optional<std::vector<LONG>> listaTransacoes = LeLista(transacoes);
  // An unreadable list refuses the whole filter; taken as empty, it would select every account or
  // transaction.
  if (!listaContas || !listaTransacoes)
    return std::nullopt;
  criterios.contas = std::move(*listaContas);
  criterios.transacoes = std::move(*listaTransacoes);
  return criterios;
}

bool AtendeCriterios(const CriteriosLancamentos& criterios, const tagREG_TESOURARIAPS& lancamento)
{
  const LONG data = DataDoTipo(lancamento, criterios.tipoData);
  const bool conciliacaoPedida = criterios.conciliacao == SIM || criterios.conciliacao == NAO;
  // For kinds D, E and V the start date is ignored unless S or N is asked for conciliacao, while
  // the end date still applies. With kind D and start 100, an entry dated 50 passes when
  // conciliacao is blank and fails when it is S.
  const bool inicioAberto =
      criterios.dataInicial == 0 || (TipoDeDataNomeado(criterios.tipoData) && !conciliacaoPedida);
  const bool previsao = lancamento.previsao == SIM;
  const bool conciliado = Conciliado(lancamento);
  // A final number or date of zero or below leaves that end open. Values of previsao and
  // conciliacao other than S and N accept both states, and an account matches on either the
  // incoming or the outgoing side.
  return (criterios.numeroInicial == 0 || lancamento.numero >= criterios.numeroInicial) &&
         (criterios.numeroFinal <= 0 || lancamento.numero <= criterios.numeroFinal) &&
         (criterios.pessoa == 0 || lancamento.clienteFornecedor == criterios.pessoa) &&
         (criterios.pessoaAdiantamento == 0 || lancamento.clienteFornecedor == criterios.pessoaAdiantamento) &&
         (inicioAberto || data >= criterios.dataInicial) &&
         (criterios.dataFinal <= 0 || data <= criterios.dataFinal) &&
         (criterios.previsao != NAO || !previsao) && (criterios.previsao != SIM || previsao) &&
         (criterios.conciliacao != NAO || !conciliado) && (criterios.conciliacao != SIM || conciliado) &&
         (criterios.contas.empty() || Contem(criterios.contas, lancamento.contaEntrada) ||
          Contem(criterios.contas, lancamento.contaSaida)) &&
         (criterios.transacoes.empty() || Contem(criterios.transacoes, lancamento.transacao));
}

bool Conciliado(const tagREG_TESOURARIAPS& lancamento)
{
  // A side's mark counts only if that side has an account, and one marked side is enough: with
  // contaEntrada 0, a conciliacaoEntrada of 1 is ignored and the outgoing side decides.
  return (lancamento.contaEntrada != 0 && lancamento.conciliacaoEntrada >= 1) ||
         (lancamento.contaSaida != 0 && lancamento.conciliacaoSaida >= 1);
}
