#include "servers/tesouraria/AdiantamentosLidosAdiante.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

namespace {

// The treasury transactions of advances: a customer's, a supplier's, a
// representative's. Entries of the others are read one by one.
constexpr LONG TRANSACOES_ADIANTAMENTO[] = {4, 5, 22};

// The descriptions (kind 0) and value lines (kind 1) of the person's entries
// of the transaction, in key order (sorted after the reads through the
// person's index).
constexpr char VALORES_DOS_ADIANTAMENTOS[] =
    "SELECT +d.mesano, +d.numero, 0, 0, d.texto FROM lancamento l CROSS JOIN valor_descricao d ON d.empresa = l.empresa"
    " AND d.dono = ?4 AND d.mesano = l.mesano AND d.numero = l.numero"
    " WHERE l.empresa = ?1 AND l.pessoa = ?2 AND l.transacao = ?3"
    " UNION ALL SELECT +v.mesano, +v.numero, 1, v.ordem, v.imagem FROM lancamento l CROSS JOIN valor v ON v.empresa = l.empresa"
    " AND v.dono = ?4 AND v.mesano = l.mesano AND v.numero = l.numero"
    " WHERE l.empresa = ?1 AND l.pessoa = ?2 AND l.transacao = ?3"
    " ORDER BY 1, 2, 3, 4";

}  // namespace

void AdiantamentosLidosAdiante::Confere(const SessaoServidor& sessao)
{
  if (versao_ && retida_.Inalterada(sessao))
    return;
  // Marked before the full check, so a commit between them is seen next time.
  std::optional<LeituraRetida::MarcaDados> marca = retida_.Marca(sessao);
  // The version before any read: a commit during the reads is seen at the next call.
  const SessaoServidor::VersaoDados agora = sessao.Versao();
  if (versao_ == agora) {
    retida_.Confirma(sessao, std::move(marca));
    if (++conferidas_ == LeituraRetida::CONFERENCIAS_QUE_PAGAM)
      retida_.Retem();
    return;
  }
  retida_.Solta();
  conferidas_ = 0;
  carregados_.clear();
  primeiros_.clear();
  lidos_.clear();
  versao_ = agora;
}

const AdiantamentoLido* AdiantamentosLidosAdiante::JaLido(const SessaoServidor& sessao, REG_PONTEIRO_PS chave)
{
  if (lidos_.empty())
    return nullptr;
  Confere(sessao);
  const auto achado = lidos_.find(ChaveDe(chave));
  return achado != lidos_.end() ? &achado->second : nullptr;
}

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
  if (pessoa == 0 || std::ranges::find(TRANSACOES_ADIANTAMENTO, transacao) == std::end(TRANSACOES_ADIANTAMENTO) ||
      carregados_.contains({pessoa, transacao}))
    return nullptr;
  const auto [primeiro, novo] = primeiros_.emplace(std::pair(pessoa, transacao), procurada);
  if (novo || primeiro->second == procurada)
    return nullptr;
  Carrega(sessao, pessoa, transacao);
  const auto achado = lidos_.find(procurada);
  return achado != lidos_.end() ? &achado->second : nullptr;
}

void AdiantamentosLidosAdiante::Carrega(const SessaoServidor& sessao, LONG pessoa, LONG transacao)
{
  const ArmazemTesouraria tesouraria(sessao.Db(), sessao.Empresa());
  std::map<ChaveMesAno, AdiantamentoLido> lidos;
  for (AdiantamentoComLinhas& adiantamento : tesouraria.LeAdiantamentosComLinhas(pessoa, transacao)) {
    const ChaveMesAno chave = ChaveDe(adiantamento.chave);
    lidos.emplace(chave, AdiantamentoLido{std::move(adiantamento), std::nullopt});
  }
  Consulta valores(sessao.Db(), VALORES_DOS_ADIANTAMENTOS, sessao.Empresa(), pessoa, transacao,
                   static_cast<LONG>(DonoValores::Lancamento));
  while (valores.Proxima()) {
    const auto lido = lidos.find(ChaveDaLinha(valores));
    if (lido == lidos.end())
      continue;
    ValoresGuardados& guardados = lido->second.valores ? *lido->second.valores : lido->second.valores.emplace();
    if (valores.Inteiro(2) == 0)
      guardados.descricoes = valores.Blob(4);
    else
      guardados.linhas.push_back(RegistroSemTextos<tagREG_VALORES_RECPAGPS>(valores.Vista(4)));
  }
  lidos_.merge(lidos);
  carregados_.emplace(pessoa, transacao);
  primeiros_.erase({pessoa, transacao});
}
