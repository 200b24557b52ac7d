/*
 * Turns the raw entry filter and two newline-separated lists of numbers into typed criteria, then
 * tests entries against them. LeFiltroLancamentos does the parsing and answers nullopt if either
 * list is malformed, so AtendeCriterios can run for each entry without reading text again. Zero
 * codes and empty lists place no restriction.
 */
#include "servers/FiltroLancamentos.h"

#include <algorithm>
#include <charconv>

#include "servers/CamposRegistro.h"

namespace {

constexpr std::size_t NUMERO_INICIAL = 28;
constexpr std::size_t NUMERO_FINAL = 32;
constexpr std::size_t PESSOA = 36;
constexpr std::size_t PESSOA_ADIANTAMENTO = 40;
constexpr std::size_t DATA_INICIAL = 64;
constexpr std::size_t DATA_FINAL = 68;
constexpr std::size_t TIPO_DATA = 106;
constexpr std::size_t PREVISAO = 112;

constexpr char SIM = 'S';
constexpr char NAO = 'N';

// The numbers of a list of lines; nullopt on a line that is not a number.
std::optional<std::vector<LONG>> LeLista(std::string_view texto)
{
  std::vector<LONG> numeros;
  // Takes one line per turn: "12\n\n7" gives 12 and 7, as blank lines are skipped and the last
  // line needs no newline. An empty text gives an empty list, not nullopt.
  while (!texto.empty()) {
    const std::size_t fim = std::min(texto.find('\n'), texto.size());
    const std::string_view linha = texto.substr(0, fim);
    // On the last line fim + 1 is past the end, and remove_prefix must not be given more than the
    // size.
    texto.remove_prefix(std::min(fim + 1, texto.size()));
    if (linha.empty())
      continue;
    LONG numero = 0;
    const auto [resto, erro] = std::from_chars(linha.data(), linha.data() + linha.size(), numero);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
    // is refused, and so is "12\r" from a text with CRLF line ends. A number too large for LONG is
    // reported through erro.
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

WORD DataDoTipo(const tagREG_TESOURARIAPS& lancamento, char tipoData)
{
  // Any other code, including a zero byte, falls back to the entry date.
  switch (tipoData) {
    case 'D':
      return lancamento.dataDisponibilidade;
    case 'V':
      return lancamento.dataVencimento;
    default:
      return lancamento.dataLancamento;
  }
}

}  // namespace

std::optional<CriteriosLancamentos> LeFiltroLancamentos(const REG_FILTRO_TESOURARIA& filtro, std::string_view contas,
                                                        std::string_view transacoes)
{
  CriteriosLancamentos criterios;
  criterios.numeroInicial = LeCampo<LONG>(&filtro, NUMERO_INICIAL);
  criterios.numeroFinal = LeCampo<LONG>(&filtro, NUMERO_FINAL);
  criterios.pessoa = LeCampo<LONG>(&filtro, PESSOA);
  criterios.pessoaAdiantamento = LeCampo<LONG>(&filtro, PESSOA_ADIANTAMENTO);
  criterios.dataInicial = LeCampo<LONG>(&filtro, DATA_INICIAL);
  criterios.dataFinal = LeCampo<LONG>(&filtro, DATA_FINAL);
  criterios.tipoData = LeCampo<char>(&filtro, TIPO_DATA);
  criterios.previsao = LeCampo<char>(&filtro, PREVISAO);
  std::optional<std::vector<LONG>> listaContas = LeLista(contas);
  std::optional<std::vector<LONG>> listaTransacoes = LeLista(transacoes);
  if (!listaContas || !listaTransacoes)
    return std::nullopt;
  criterios.contas = std::move(*listaContas);
  criterios.transacoes = std::move(*listaTransacoes);
  return criterios;
}

bool AtendeCriterios(const CriteriosLancamentos& criterios, const tagREG_TESOURARIAPS& lancamento)
{
  const LONG data = DataDoTipo(lancamento, criterios.tipoData);
  const bool previsao = lancamento.previsao == SIM;
  // The upper limits are off at zero or below, the lower ones only at exactly zero: numbers from
  // 10 to 0 mean 10 and above. For previsao, 'N' drops forecasts, 'S' keeps only forecasts and any
  // other value keeps both. An entry matches the account list through either its contaEntrada or
  // its contaSaida. Both person criteria test the same field, so when both are set they must be
  // equal for anything to match.
  return (criterios.numeroInicial == 0 || lancamento.numero >= criterios.numeroInicial) &&
         (criterios.numeroFinal <= 0 || lancamento.numero <= criterios.numeroFinal) &&
         (criterios.pessoa == 0 || lancamento.clienteFornecedor == criterios.pessoa) &&
         (criterios.pessoaAdiantamento == 0 || lancamento.clienteFornecedor == criterios.pessoaAdiantamento) &&
         (criterios.dataInicial == 0 || data >= criterios.dataInicial) &&
         (criterios.dataFinal <= 0 || data <= criterios.dataFinal) &&
         (criterios.previsao != NAO || !previsao) && (criterios.previsao != SIM || previsao) &&
         (criterios.contas.empty() || Contem(criterios.contas, lancamento.contaEntrada) ||
          Contem(criterios.contas, lancamento.contaSaida)) &&
         (criterios.transacoes.empty() || Contem(criterios.transacoes, lancamento.transacao));
}
