/*
 * Turns a snapshot of the panel's state into the enabled flags of its controls and the id of its
 * default button, keeping no state of its own. The flags build on each other: base feeds the line
 * fields and the add button, which in turn feed the branch field and the change and remove
 * buttons, so a condition added to one reaches those derived from it.
 */
#include "ui/classification/DlgClassificacaoControles.h"

namespace {

// Transactions whose entries are classified elsewhere.
constexpr WORD TRANSACOES_SEM_LINHAS[] = {6, 7, 24, 31, 32, 34};

bool SemLinhas(WORD transacao)
{
  for (const WORD sem : TRANSACOES_SEM_LINHAS)
    if (transacao == sem) return true;
  return false;
}

}  // namespace

HabilitacaoClassificacao CalculaHabilitacao(const EstadoClassificacao& e)
{
  HabilitacaoClassificacao h;
  const bool base = e.habilitado && e.edicaoPermitida && e.inicializado;
  const bool cabecalho = e.inicializado && e.edicaoPermitida && !e.previsao && e.editavel &&
                         e.transacaoLancamento != 2 && e.transacaoLancamento != 3 && e.modo <= 1;
  h.grade = cabecalho && !(e.tipo == 2 && e.gradeBloqueada);
  h.cabecalho = cabecalho;
  h.campos = base && (e.editavel || e.soLinhas) && !SemLinhas(e.transacao) && e.ativa;
  h.filial = h.campos && !e.umaFilialAtiva;
  h.adicionar = base && e.contaComValor && e.ativa && !e.travado;
  h.alterar = h.adicionar && e.linhaSelecionada;
  h.gerencial = e.inicializado && e.contaComGerenciais;
  h.linhas = e.inicializado && e.gradeComLinhas;
  h.bases = (e.tipo == 2 || e.tipo == 4) && e.inicializado && e.edicaoPermitida && !e.previsao && e.modo <= 1;
  h.contabilizaBaixa = e.contabilizaBaixa;
  // Without a typed account and amount, botaoPadrao keeps its initial 1.
  if (e.contaComValor) h.botaoPadrao = e.linhaSelecionada ? 2013 : 2012;
  return h;
}
