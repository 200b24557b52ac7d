/*
 * Keeps advances in memory by person and transaction, loading all of a pair's entries at once when
 * the calls show that more than one is wanted. Each lookup over loaded entries first passes
 * through Confere, which empties everything when the store's version has changed. The pointers
 * handed out lead into lidos_, so they last only until a later call finds such a change.
 */
#include "servers/tesouraria/AdiantamentosLidosAdiante.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The treasury transactions of advances: a customer's, a supplier's, a
// representative's.
constexpr LONG TRANSACOES_ADIANTAMENTO[] = {4, 5, 22};

// The value descriptions and value lines of the person's entries of the
// transaction, in one walk of the entries (through the person's index) not
// joined to their other lines, by entry; an entry with neither is absent.
std::map<ChaveMesAno, ValoresGuardados> ValoresDaPessoa(const SessaoServidor& sessao, LONG pessoa, LONG transacao)
{
  // The left joins keep entries without a description or value line: column 2 is then 0 and ordem
  // reads as -1, so the loop below adds nothing for them.
  Consulta consulta(sessao.Db(),
                    "SELECT l.mesano, l.numero, d.numero IS NOT NULL, d.texto, ifnull(v.ordem, -1), v.imagem"
                    " FROM lancamento l"
                    " LEFT JOIN valor_descricao d ON d.empresa = l.empresa AND d.dono = ?4 AND d.mesano = l.mesano"
                    " AND d.numero = l.numero"
                    " LEFT JOIN valor v ON v.empresa = l.empresa AND v.dono = ?4 AND v.mesano = l.mesano"
                    " AND v.numero = l.numero"
                    " WHERE l.empresa = ?1 AND l.pessoa = ?2 AND l.transacao = ?3",
                    sessao.Empresa(), pessoa, transacao, static_cast<LONG>(DonoValores::Lancamento));
  std::map<ChaveMesAno, ValoresGuardados> valores;
  std::map<ChaveMesAno, std::map<std::int64_t, tagREG_VALORES_RECPAGPS>> linhas;  // by order
  while (consulta.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(consulta);
    if (consulta.Inteiro(2) != 0 && !valores.contains(chave))
      valores[chave].descricoes = consulta.Blob(3);
    // Should the joins repeat a line, the first with its ordem is kept; the inner map also puts
    // the lines in ascending ordem, whatever order the rows came in.
    if (const std::int64_t ordem = consulta.Inteiro(4); ordem >= 0)
      linhas[chave].try_emplace(ordem, RegistroSemTextos<tagREG_VALORES_RECPAGPS>(consulta.Vista(5)));
  }
  for (auto& [chave, doLancamento] : linhas) {
    ValoresGuardados& guardados = valores[chave];
    for (const auto& [ordem, linha] : doLancamento)
      guardados.linhas.push_back(linha);
  }
  return valores;
}

}  // namespace

void AdiantamentosLidosAdiante::Confere(const SessaoServidor& sessao)
{
  if (versao_ && retida_.Inalterada(sessao))
    return;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<LeituraRetida::MarcaDados> marca = retida_.Marca(sessao);
  // The version before any read: a commit during the reads is seen at the next call.
  const SessaoServidor::VersaoDados agora = sessao.Versao();
  // The quick check could not vouch for the store but the version is the same, so what is loaded
  // stays. Once such confirmations reach CONFERENCIAS_QUE_PAGAM, retida_ is kept held; the
  // equality makes that happen once per version.
  if (versao_ == agora) {
    retida_.Confirma(sessao, std::move(marca));
    if (++conferidas_ == LeituraRetida::CONFERENCIAS_QUE_PAGAM)
      retida_.Retem();
    return;
  }
  retida_.Solta();
  conferidas_ = 0;
  // The three go together: a pair left in carregados_ without its entries in lidos_ would make
  // DaPessoa's at() throw.
  carregados_.clear();
  primeiros_.clear();
  lidos_.clear();
  versao_ = agora;
}

const AdiantamentoLido* AdiantamentosLidosAdiante::JaLido(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  // With nothing loaded there is nothing to check, so the version is not asked. Null here means
  // only that the entry is not in memory, not that the store lacks it.
  if (lidos_.empty())
    return nullptr;
  Confere(sessao);
  const auto achado = lidos_.find(ChaveDe(chave));
  return achado != lidos_.end() ? &achado->second : nullptr;
}

// Null does not tell a missing entry from one not loaded: it also answers for an entry without a
// person, one of another transaction, and the first one asked of a pair.
const AdiantamentoLido* AdiantamentosLidosAdiante::Le(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  Confere(sessao);
  const ChaveMesAno procurada = ChaveDe(chave);
  if (const auto achado = lidos_.find(procurada); achado != lidos_.end())
    return &achado->second;

  Consulta dono(sessao.Db(), "SELECT pessoa, transacao FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?",
                sessao.Empresa(), procurada.first, procurada.second);
  if (!dono.Proxima())
    return nullptr;
  const LONG pessoa = static_cast<LONG>(dono.Inteiro(0));
  const LONG transacao = static_cast<LONG>(dono.Inteiro(1));
  if (pessoa == 0 || !DeAdiantamento(transacao) || carregados_.contains({pessoa, transacao}))
    return nullptr;
  // The first key asked of a pair is only noted. For person 7 and transaction 4, asking entry A
  // gives null, and so does asking A again; asking B then loads the whole pair, and A is found in
  // memory from there on.
  const auto [primeiro, novo] = primeiros_.emplace(std::pair(pessoa, transacao), procurada);
  if (novo || primeiro->second == procurada)
    return nullptr;
  Carrega(sessao, pessoa, transacao);
  const auto achado = lidos_.find(procurada);
  return achado != lidos_.end() ? &achado->second : nullptr;
}

std::vector<const AdiantamentoLido*> AdiantamentosLidosAdiante::DaPessoa(const SessaoServidor& sessao, LONG pessoa,
                                                                          LONG transacao)
{
  Confere(sessao);
  auto carregado = carregados_.find({pessoa, transacao});
  // Unlike Le, this loads at the first request, since the caller wants the whole list.
  if (carregado == carregados_.end())
    carregado = Carrega(sessao, pessoa, transacao);
  std::vector<const AdiantamentoLido*> daPessoa;
  daPessoa.reserve(carregado->second.size());
  for (const ChaveMesAno& chave : carregado->second)
    daPessoa.push_back(&lidos_.at(chave));
  return daPessoa;
}

bool AdiantamentosLidosAdiante::DeAdiantamento(LONG transacao)
{
  return std::ranges::find(TRANSACOES_ADIANTAMENTO, transacao) != std::end(TRANSACOES_ADIANTAMENTO);
}

AdiantamentosLidosAdiante::Carregados::iterator AdiantamentosLidosAdiante::Carrega(
    const SessaoServidor& sessao, LONG pessoa, LONG transacao)
{
  std::vector<AdiantamentoComLinhas> lidos =
      ArmazemTesouraria(sessao.Db(), sessao.Empresa()).LeAdiantamentosComLinhas(pessoa, transacao);
  std::map<ChaveMesAno, ValoresGuardados> valores = ValoresDaPessoa(sessao, pessoa, transacao);
  std::vector<ChaveMesAno> chaves;
  chaves.reserve(lidos.size());
  for (AdiantamentoComLinhas& lido : lidos) {
    const ChaveMesAno chave = ChaveDe(lido.chave);
    chaves.push_back(chave);
    // The key was copied out before the entry is moved. valores stays nullopt when the entry has
    // neither descriptions nor value lines.
    AdiantamentoLido& guardado = lidos_.insert_or_assign(chave, AdiantamentoLido{std::move(lido), std::nullopt}).first->second;
    if (const auto comValor = valores.find(chave); comValor != valores.end())
      guardado.valores = std::move(comValor->second);
  }
  primeiros_.erase({pessoa, transacao});
  // A pair with no entries is recorded too, with an empty list, so it is not queried again until
  // the version changes.
  return carregados_.emplace(std::pair(pessoa, transacao), std::move(chaves)).first;
}
