/*
 * Turns a report code into its built-in layout. LeiautePadrao asks the captioned builders first,
 * which fill their layouts through MontaLeiaute, and then searches the tables of field ranges,
 * whose entries are expanded into numbered captions. Each call builds a new layout, so a caller
 * may change its copy freely; a code that nobody knows gives an empty result.
 */
#include "LeiautesPadrao.h"

#include "win32/Crt.h"

namespace {

constexpr WORD LARGURA_PADRAO = 15;

Leiaute MontaPorFaixas(const LeiautePorFaixas& definicao) {
  Leiaute leiaute;
  leiaute.titulo = definicao.titulo;
  leiaute.periodo = definicao.periodo;
  leiaute.filtros = definicao.filtros;
  for (const FaixaCampos& faixa : definicao.faixas) {
    // Unused places of the array are zero, so the first one ends the list; no real range may start
    // at 0.
    if (faixa.primeiro == 0) break;
    // The counter is wider than WORD, so a range ending at 65535 still terminates. {117, 118}
    // gives "Campo 117" and "Campo 118".
    for (unsigned campo = faixa.primeiro; campo <= faixa.ultimo; ++campo) {
      CampoLeiaute escolhido;
      escolhido.campo = static_cast<WORD>(campo);
      escolhido.titulo = CrtFormat("Campo %u", campo);
      escolhido.largura = LARGURA_PADRAO;
      leiaute.campos.push_back(std::move(escolhido));
    }
  }
  return leiaute;
}

std::optional<Leiaute> ProcuraNaTabela(const LeiautePorFaixas* tabela, std::string_view codigo) {
  // The entry with a null codigo ends the search, so every table needs one.
  for (; tabela->codigo != nullptr; ++tabela)
    if (codigo == tabela->codigo) return MontaPorFaixas(*tabela);
  return std::nullopt;
}

}  // namespace

Leiaute MontaLeiaute(const char* titulo, std::span<const CampoPadrao> campos, bool periodo, bool filtros) {
  Leiaute leiaute;
  leiaute.titulo = titulo;
  leiaute.periodo = periodo;
  leiaute.filtros = filtros;
  for (const CampoPadrao& padrao : campos) {
    CampoLeiaute campo;
    campo.campo = padrao.campo;
    campo.titulo = padrao.titulo;
    campo.largura = padrao.largura;
    campo.alinhamento = padrao.alinhamento;
    campo.totaliza = padrao.totaliza;
    leiaute.campos.push_back(std::move(campo));
  }
  return leiaute;
}

std::optional<Leiaute> LeiautePadrao(std::string_view codigo) {
  if (codigo == "PZR") return LeiauteCadastroCFRT();
  if (std::optional<Leiaute> leiaute = LeiauteMovimento(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiauteViagens(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiauteBaixasAdiantamentos(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiauteComissoes(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiautePosicaoGeral(codigo)) return leiaute;
  if (codigo == "RCL") return LeiauteRankingClientes();
  if (codigo == "DDQ") return LeiauteDeclaracaoQuitacao();
  if (std::optional<Leiaute> leiaute = LeiauteSubstituicoes(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiauteBancos(codigo)) return leiaute;
  if (std::optional<Leiaute> leiaute = LeiauteDiario(codigo)) return leiaute;
  // The range tables come last, so a code in both places, such as "COM", gets its real captions.
  if (std::optional<Leiaute> leiaute = ProcuraNaTabela(LeiautesRecPag(), codigo)) return leiaute;
  return ProcuraNaTabela(LeiautesTesouraria(), codigo);
}
