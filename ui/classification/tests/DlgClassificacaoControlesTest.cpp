/*
 * Checks CalculaHabilitacao with a table of cases. Each case starts from a state where everything
 * is allowed, applies a small change and compares the enabled controls, written as a row of
 * letters, and the default button. A failure therefore shows which control differs by its position
 * in the text.
 */
#include "ui/classification/DlgClassificacaoControles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A payable being classified with everything allowed: an account typed
// with a value, a line selected, a selected line with management lines.
EstadoClassificacao TudoPermitido()
{
  // Flags not assigned here keep their defaults; the first case changes nothing and expects all
  // ten controls enabled.
  EstadoClassificacao e;
  e.tipo = 2;
  e.habilitado = e.edicaoPermitida = e.inicializado = e.ativa = true;
  e.contaComValor = e.linhaSelecionada = e.editavel = true;
  e.modo = 1;
  e.contaComGerenciais = e.gradeComLinhas = e.contabilizaBaixa = true;
  return e;
}

// Which controls are enabled, in a row of letters: template, header, line
// fields, branch, add, alter/remove, management, grid, bases, settlement box.
std::string Ligados(const HabilitacaoClassificacao& h)
{
  std::string texto;
  // This order gives each letter its meaning, so moving or adding an entry means rewriting the
  // expected strings of every case.
  for (const bool ligado : {h.grade, h.cabecalho, h.campos, h.filial, h.adicionar, h.alterar, h.gerencial, h.linhas,
                            h.bases, h.contabilizaBaixa})
    texto += ligado ? 'X' : '.';
  return texto;
}

TEST(DlgClassificacaoControlesTest, TabelaDeHabilitacaoLinhaALinha)
{
  // Some cases come in pairs to show how flags combine. The grid rule turns off the template for
  // kind 2 but leaves it on for kind 4. A document of another origin loses template, header, line
  // fields and branch, and soLinhas gives the last two back.
  const struct {
    const char* caso;
    // Receives the permissive state and alters it in place; a case may set two flags when the rule
    // needs both.
    std::function<void(EstadoClassificacao&)> muda;
    // Position by position as in Ligados: "XX....XXXX" turns off line fields, branch, add and
    // alter/remove, and keeps the other six on.
    const char* ligados;
    // 2013 goes with a selected line and 2012 with none, while a missing account or value gives 1
    // even though a line is selected. It does not follow the enabled state: the disabled panel
    // still expects 2013 with alter/remove off.
    UINT botaoPadrao;
  } casos[] = {
      {"tudo permitido", [](EstadoClassificacao&) {}, "XXXXXXXXXX", 2013},
      {"painel desabilitado", [](EstadoClassificacao& e) { e.habilitado = false; }, "XX....XXXX", 2013},
      {"edição não permitida", [](EstadoClassificacao& e) { e.edicaoPermitida = false; }, "......XX.X", 2013},
      {"não inicializado", [](EstadoClassificacao& e) { e.inicializado = false; }, ".........X", 2013},
      {"classificação inativa", [](EstadoClassificacao& e) { e.ativa = false; }, "XX....XXXX", 2013},
      {"linhas travadas", [](EstadoClassificacao& e) { e.travado = true; }, "XXXX..XXXX", 2013},
      {"sem conta ou valor", [](EstadoClassificacao& e) { e.contaComValor = false; }, "XXXX..XXXX", 1},
      {"nenhuma linha escolhida", [](EstadoClassificacao& e) { e.linhaSelecionada = false; }, "XXXXX.XXXX", 2012},
      {"previsão", [](EstadoClassificacao& e) { e.previsao = true; }, "..XXXXXX.X", 2013},
      {"documento de outra origem", [](EstadoClassificacao& e) { e.editavel = false; }, "....XXXXXX", 2013},
      {"outra origem, só as linhas", [](EstadoClassificacao& e) { e.editavel = false; e.soLinhas = true; }, "..XXXXXXXX", 2013},
      {"lançamento de transação 2", [](EstadoClassificacao& e) { e.tipo = 1; e.transacaoLancamento = 2; }, "..XXXXXX.X", 2013},
      {"transação classificada em outro lugar", [](EstadoClassificacao& e) { e.transacao = 24; }, "XX..XXXXXX", 2013},
      {"modo 2", [](EstadoClassificacao& e) { e.modo = 2; }, "..XXXXXX.X", 2013},
      {"regra de grade de pagar", [](EstadoClassificacao& e) { e.gradeBloqueada = true; }, ".XXXXXXXXX", 2013},
      {"regra de grade num recebível", [](EstadoClassificacao& e) { e.tipo = 4; e.gradeBloqueada = true; }, "XXXXXXXXXX", 2013},
      {"uma só filial ativa", [](EstadoClassificacao& e) { e.umaFilialAtiva = true; }, "XXX.XXXXXX", 2013},
      {"linha sem gerenciais", [](EstadoClassificacao& e) { e.contaComGerenciais = false; }, "XXXXXX.XXX", 2013},
      {"grade vazia", [](EstadoClassificacao& e) { e.gradeComLinhas = false; }, "XXXXXXX.XX", 2013},
      {"tipo 3 não tem bases", [](EstadoClassificacao& e) { e.tipo = 3; }, "XXXXXXXX.X", 2013},
      {"lançamento não tem bases", [](EstadoClassificacao& e) { e.tipo = 1; }, "XXXXXXXX.X", 2013},
      {"sem contabilizar na baixa", [](EstadoClassificacao& e) { e.contabilizaBaixa = false; }, "XXXXXXXXX.", 2013},
  };
  for (const auto& caso : casos) {
    // Adds the case's name to failures, as all the cases share the same two checks.
    SCOPED_TRACE(caso.caso);
    // Built anew for each case, so one case's change cannot carry over into the next.
    EstadoClassificacao estado = TudoPermitido();
    caso.muda(estado);
    const HabilitacaoClassificacao h = CalculaHabilitacao(estado);
    EXPECT_EQ(Ligados(h), caso.ligados);
    EXPECT_EQ(h.botaoPadrao, caso.botaoPadrao);
  }
}

}  // namespace
