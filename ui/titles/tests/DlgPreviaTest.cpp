/*
 * Checks the preview that sets the marked settlements of titles against the balance of each bank
 * account, both in the posting generator and in the dialog that lists its result. Tables of
 * accounts, movements and titles feed the store, and the same tables supply the settlements and
 * the figures recomputed for comparison, so a change in them moves many expected values. Generator
 * tests set the context first, then the settlements, and then generate and collect the postings.
 * Dialog tests queue a script, call MostraPrevia and read the rows while the window is open. The
 * remaining cases cover failures, an unknown account and the layout kept between showings.
 */
#include "ui/titles/DlgPrevia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "com/Criacao.h"
#include "framework/CurrencyOperadores.h"
#include "framework/ValoresTitulo.h"
#include "mfc/PosicaoJanela.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/CPrevia.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

// The expected row order depends on these two numbers as well, because the postings come out in
// the order of the account map and not sorted.
constexpr WORD BANCO = 12;
constexpr WORD CAIXA = 15;
constexpr LONGLONG REAL = 10000;  // one real in CY units

// Today of these tests: 05/03/2026.
SYSTEMTIME Hoje() { return SYSTEMTIME{2026, 3, 0, 5, 12, 0, 0, 0}; }

// An account moves when it is named in entrada or in saida; 0 on a side means that no account of
// the register takes part there. With both filled, as in entry 6, the amount leaves one account
// and enters the other.
struct Movimento {
  LONG numero;
  WORD data;
  WORD entrada, saida;
  LONGLONG reais;
  char previsao;
};

// What moves the two accounts: in and out of the bank, into the cash, a
// transfer from the bank to the cash; a forecast and an entry available
// only tomorrow move nothing yet.
const std::vector<Movimento> MOVIMENTOS = {
    {1, DataCompacta(10, 2, 2026), BANCO, 0, 1500, 'N'},
    {2, DataCompacta(1, 3, 2026), 0, BANCO, 300, 'N'},
    {3, DataCompacta(6, 3, 2026), BANCO, 0, 999, 'N'},
    {4, DataCompacta(3, 3, 2026), BANCO, 0, 777, 'S'},
    {5, DataCompacta(2, 3, 2026), CAIXA, 0, 200, 'N'},
    {6, DataCompacta(4, 3, 2026), CAIXA, BANCO, 100, 'N'},
};

// The balance is in reais and counts from 01/01/2026, the start date the fixture gives both
// accounts, so all the movements above come after it.
struct Conta {
  WORD numero;
  const char* numeroConta;
  const char* nome;
  LONGLONG saldo;   // reais at its start date
  LONGLONG limite;  // reais
};
constexpr Conta CONTAS[] = {{BANCO, "12345-6", "Banco Movimento", 10000, 2000}, {CAIXA, "0001", "Caixa Geral", 500, 0}};

// One settlement of a title. The account belongs to the part and not to the title, so one title
// can touch both accounts, as 102 does.
struct Parcela {
  WORD conta;
  WORD data;
  LONGLONG principal, juros;  // reais
  char agendada;
};
// The parts needn't add up to the title's amount: 101 has 500 of 1,000 settled and 102 has 500 of
// 800.
struct Titulo {
  LONG numero;
  LONGLONG valor;  // reais
  std::vector<Parcela> parcelas;
};

// Two payables settled in parts: one part dated after today and marked as
// scheduled, one dated after today without the mark (counts as paid now).
const std::vector<Titulo> TITULOS = {
    {101, 1000, {{BANCO, DataCompacta(1, 3, 2026), 300, 10, 'N'}, {BANCO, DataCompacta(20, 3, 2026), 200, 0, 'S'}}},
    {102, 800, {{CAIXA, DataCompacta(4, 3, 2026), 450, 0, 'N'}, {BANCO, DataCompacta(10, 3, 2026), 50, 0, 'N'}}},
};

CY Reais(LONGLONG reais)
{
  CY valor{};
  // CY counts ten-thousandths, so 310 reais become 3100000. Tests that compare raw fields must use
  // the same scale.
  valor.int64 = reais * REAL;
  return valor;
}

tagREG_BAIXAPS Baixa(const Titulo& titulo, const Parcela& parcela, LONG numero)
{
  // Fields not filled in below stay zero, the title's month among them. The store's fixture gets
  // the title separately, and the preview is fed with these records as they are.
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.banco = parcela.conta;
  baixa.dataBaixa = parcela.data;
  baixa.valorPrincipal.int64 = Reais(parcela.principal).int64;
  baixa.juros.int64 = Reais(parcela.juros).int64;
  baixa.agendada = parcela.agendada;
  baixa.numeroTitulo = titulo.numero;
  return baixa;
}

// Takes the text out as a std::string, so that a difference in the rows prints readably and
// compares by content.
std::string Texto(const CString& texto) { return static_cast<const char*>(texto); }

// Reads by column index and not by position on the screen, so rearranged columns don't change the
// result. An empty list gives no rows.
Linhas LinhasDaLista(CListCtrl& lista)
{
  Linhas linhas;
  for (int i = 0; i < lista.GetItemCount(); ++i) {
    std::vector<std::string> linha;
    for (int coluna = 0; coluna < lista.GetColumnCount(); ++coluna) linha.push_back(Texto(lista.GetItemText(i, coluna)));
    linhas.push_back(linha);
  }
  return linhas;
}

class DlgPreviaTest : public AmbienteDialogo {
protected:
  // Freezes today at 05/03/2026, since the division between past, future and scheduled amounts
  // depends on it, and then fills the store from the tables. The accounts are written first, in a
  // block that closes their fixture before the one for entries and titles opens.
  DlgPreviaTest() : AmbienteDialogo(OpcoesAmbiente().Hoje(Hoje()).PastaRetratos(PASTA_GOLDEN))
  {
    {
      auto bancos = armazem_.NovaFixture<FixtureContasBancarias>();
      for (const Conta& conta : CONTAS) {
        _REG_BANCO_ps registro = NovaContaBancaria("", conta.nome, conta.saldo * REAL);
        // Copies at most one byte less than the field holds, leaving its last byte alone for the
        // terminator.
        std::strncpy(registro.numeroConta, conta.numeroConta, sizeof registro.numeroConta - 1);
        // valor8 is the field from which the account's special limit is read: 2,000 for the bank
        // account and 0 for the cash.
        registro.valor8.int64 = Reais(conta.limite).int64;
        registro.dataInicio = DataCompacta(1, 1, 2026);
        bancos.Conta(conta.numero, registro);
      }
    }
    auto fixture = armazem_.NovaFixture<Fixture>();
    for (const Movimento& m : MOVIMENTOS) {
      tagREG_TESOURARIAPS lancamento = NovoLancamento(m.numero, m.data, 1, m.reais * REAL);
      lancamento.contaEntrada = m.entrada;
      lancamento.contaSaida = m.saida;
      lancamento.previsao = m.previsao;
      fixture.Lancamento(lancamento);
    }
    for (const Titulo& t : TITULOS) {
      const tagREG_RECPAGPS titulo = NovoTitulo(t.numero, 'P', DataCompacta(10, 2, 2026), t.valor * REAL);
      fixture.Titulo(titulo);
      // Settlement numbers come from the title's: 101 gives 1011 and 1012, 102 gives 1021 and
      // 1022. Marcadas counts in the same way, so its records match the stored ones.
      LONG numero = t.numero * 10;
      for (const Parcela& parcela : t.parcelas) fixture.Baixa(titulo, Baixa(t, parcela, ++numero));
    }
  }

  // The settlements as the host marks them: every part of both titles.
  static std::vector<tagREG_BAIXAPS> Marcadas()
  {
    std::vector<tagREG_BAIXAPS> baixas;
    for (const Titulo& t : TITULOS) {
      LONG numero = t.numero * 10;
      for (const Parcela& parcela : t.parcelas) baixas.push_back(Baixa(t, parcela, ++numero));
    }
    return baixas;
  }

  // The texts of the message boxes shown.
  std::vector<std::string> Caixas() const
  {
    std::vector<std::string> textos;
    for (const Pergunta& pergunta : usuario_.Perguntas())
      if (pergunta.tipo == TipoPergunta::Caixa) textos.push_back(pergunta.texto);
    return textos;
  }

  // The dialog's rows (the list read while it is open) for the kind.
  Linhas Mostra(unsigned short tipo, const std::vector<tagREG_BAIXAPS>& baixas, int sintetica = 1,
                const std::string& retrato = {})
  {
    CDlgPrevia dlg;
    dlg.Inicializa("EMPRESA", 7, 99, tipo);
    Linhas linhas;
    // Queued before MostraPrevia, which blocks until the script closes the dialog. The rows are
    // copied in the callback because the list control is gone once the call returns.
    usuario_.AoAbrir(CDlgPrevia::IDD)
        .Executa([&](CWnd& janela) {
          linhas = LinhasDaLista(dlg.GetLista());
          if (!retrato.empty()) Retrato(retrato, janela);
        })
        .Clica(IDOK);
    // An empty vector is a valid input here: the count is 0 and the pointer isn't meant to be
    // read.
    EXPECT_EQ(dlg.MostraPrevia(static_cast<unsigned short>(baixas.size()), baixas.data(), sintetica), IDOK);
    EXPECT_TRUE(usuario_.Falhas().empty());
    return linhas;
  }
};

// Every posting of a run, in the order handed out.
std::vector<REG_PREVIA> Gera(CPrevia& previa)
{
  // Generates first, then asks for the list. The array handed out belongs to the caller and is
  // freed with delete[] by posse, after the returned vector has copied it; a count of 0 gives an
  // empty vector.
  previa.GeraPrevia(0);
  unsigned short quantidade = 0;
  REG_PREVIA* lancamentos = nullptr;
  previa.GetListaPrevia(quantidade, lancamentos);
  const std::unique_ptr<REG_PREVIA[]> posse(lancamentos);
  return std::vector<REG_PREVIA>(lancamentos, lancamentos + quantidade);
}

TEST_F(DlgPreviaTest, PagamentoMostraUmaLinhaPorContaComSaldoDeHojeEAgendados)
{
  // Bank: 10,000 + 1,500 - 300 - 100 today (the 06/03 entry and the
  // forecast wait); paid 310 (with interest) + 50, 200 scheduled.
  // Cash: 500 + 200 + 100; paid 450. Both accounts fall in one bucket of
  // the map: the later one first.
  const Linhas esperadas = {
      {"Caixa Geral", "0001", "800,00", "1", "450,00", "350,00", "0,00", "0,00"},
      {"Banco Movimento", "12345-6", "11.100,00", "3", "360,00", "10.740,00", "2.000,00", "200,00"},
  };
  EXPECT_EQ(Mostra(CPrevia::OPERACAO_PAGAMENTO, Marcadas(), 1, "previa_pagamento"), esperadas);
  EXPECT_TRUE(Caixas().empty());
}

// The postings recomputed from the store by other means: the balances from
// the bank records and the entries, the sums from the settlements the
// receivables/payables server hands out for the two titles.
TEST_F(DlgPreviaTest, LancamentosConferemComORecalculoDoArmazem)
{
  IQVZR_RecPag* recPag = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, IID_IQVZR_RecPag, reinterpret_cast<void**>(&recPag)), S_OK);
  // Releases the server on every way out, including an ASSERT that leaves the test early.
  std::unique_ptr<IQVZR_RecPag, void (*)(IQVZR_RecPag*)> posse(recPag, [](IQVZR_RecPag* p) { p->Release(); });
  BSTR empresa = SysAllocString(u"EMPRESA");
  ASSERT_EQ(recPag->Inicializa(empresa, 7, 99), S_OK);
  SysFreeString(empresa);
  std::vector<tagREG_BAIXAPS> baixas;
  for (const Titulo& t : TITULOS) {
    const WORD mesAno = MesAnoDaData(DataCompacta(10, 2, 2026));
    // Two calls: the first gives the number of settlements and the second fills a buffer of
    // exactly that size, which the caller provides.
    WORD quantidade = 0;
    ASSERT_EQ(recPag->BuscaQuantidadeBaixas(mesAno, t.numero, &quantidade, nullptr), S_OK);
    std::vector<tagREG_BAIXAPS> lidas(quantidade);
    ASSERT_EQ(recPag->BuscaRegistrosBaixa(mesAno, t.numero, quantidade, lidas.data()), S_OK);
    // Each record read brings a text that the caller has to free. It is done before the records
    // are copied, so the copies don't share a string.
    for (tagREG_BAIXAPS& lida : lidas) lida.texto.Libera();
    baixas.insert(baixas.end(), lidas.begin(), lidas.end());
  }
  ASSERT_EQ(baixas.size(), 4u);

  CPrevia previa;
  previa.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
  previa.SetListaBaixas(static_cast<unsigned short>(baixas.size()), baixas.data());
  const std::vector<REG_PREVIA> lancamentos = Gera(previa);
  ASSERT_EQ(lancamentos.size(), 2u);

  const WORD hoje = DataCompacta(5, 3, 2026);
  for (const Conta& conta : CONTAS) {
    LONGLONG saldo = conta.saldo * REAL;
    for (const Movimento& m : MOVIMENTOS) {
      // Leaves out entry 4, a forecast, and entry 3, dated 06/03, one day after today. An entry
      // dated today would count.
      if (m.previsao != 'N' || m.data > hoje) continue;
      // Both sides are tested independently, so a transfer subtracts from one account and adds to
      // the other in their own turns of the loop.
      if (m.entrada == conta.numero) saldo += m.reais * REAL;
      if (m.saida == conta.numero) saldo -= m.reais * REAL;
    }
    LONGLONG pago = 0, agendado = 0, quantas = 0;
    for (const tagREG_BAIXAPS& baixa : baixas) {
      if (baixa.banco != conta.numero) continue;
      ++quantas;
      // The net value includes the interest: 300 and 10 give 310. It goes to the scheduled sum if
      // the part is both marked and dated after today; the part of 10/03 has no mark and so counts
      // as paid.
      const LONGLONG liquido = CalculaValorLiquidoBaixa(baixa, 'P').int64;
      (baixa.agendada == 'S' && baixa.dataBaixa > hoje ? agendado : pago) += liquido;
    }
    SCOPED_TRACE(conta.nome);
    // Looked up by account, so this test doesn't depend on the order in which the postings come.
    const auto lancamento = std::find_if(lancamentos.begin(), lancamentos.end(),
                                         [&](const REG_PREVIA& l) { return l.conta == conta.numero; });
    ASSERT_NE(lancamento, lancamentos.end());
    // The unary plus makes a plain value of the field. EXPECT_EQ takes its arguments by reference,
    // which a field of a packed structure may not allow.
    EXPECT_EQ(+lancamento->saldoInicial.int64, saldo);
    EXPECT_EQ(+lancamento->valorBaixas.int64, pago);
    EXPECT_EQ(+lancamento->agendadoFuturo.int64, agendado);
    // The scheduled amount isn't taken off here. For the bank, 11,100 less 360 paid gives 10,740,
    // and the 200 stay visible in their own field.
    EXPECT_EQ(+lancamento->saldoAtual.int64, saldo - pago);
    EXPECT_EQ(+lancamento->limiteEspecial.int64, conta.limite * REAL);
    EXPECT_EQ(+lancamento->quantidadeBaixas, quantas);
    EXPECT_STREQ(lancamento->nomeBanco, conta.nome);
    EXPECT_STREQ(lancamento->numeroConta, conta.numeroConta);
  }
}

// A second run on the same settlements used to add their counts and sums
// again; each run starts anew.
TEST_F(DlgPreviaTest, SegundaGeracaoNaoSomaDeNovo)
{
  const std::vector<tagREG_BAIXAPS> baixas = Marcadas();
  CPrevia previa;
  previa.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
  previa.SetListaBaixas(static_cast<unsigned short>(baixas.size()), baixas.data());
  const std::vector<REG_PREVIA> primeira = Gera(previa);
  const std::vector<REG_PREVIA> segunda = Gera(previa);
  // Checked before the loop, which indexes both lists by the size of the first.
  ASSERT_EQ(primeira.size(), segunda.size());
  // Compares whole records byte by byte, so text beyond a terminator and any padding must repeat
  // too. A field filled with something that varies between runs would fail here.
  for (std::size_t i = 0; i < primeira.size(); ++i)
    EXPECT_EQ(std::memcmp(&primeira[i], &segunda[i], sizeof(REG_PREVIA)), 0) << "posting " << i;
}

TEST_F(DlgPreviaTest, OutroContextoDescartaAsBaixasGuardadas)
{
  const std::vector<tagREG_BAIXAPS> baixas = Marcadas();
  CPrevia previa;
  previa.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
  previa.SetListaBaixas(static_cast<unsigned short>(baixas.size()), baixas.data());
  // Repeating identical values must keep the settlements; the call further down changes one number
  // from 7 to 8, and that alone has to drop them.
  previa.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
  EXPECT_EQ(Gera(previa).size(), 2u) << "the same context keeps them";
  previa.Inicializa("EMPRESA", 8, 99, CPrevia::OPERACAO_PAGAMENTO);
  EXPECT_TRUE(Gera(previa).empty());
}

TEST_F(DlgPreviaTest, RecebimentoSomaAoSaldoEOutrosTiposSubtraemSemColunaDeAgendados)
{
  // Both types list seven columns, without the scheduled one. Type 5 adds to the balance (800 +
  // 450 = 1,250) and type 4 subtracts (800 - 450 = 350). The scheduled 200 still counts among the
  // bank's 3 settlements but not in its 360.
  struct Caso {
    unsigned short tipo;
    Linhas esperadas;
  };
  // Receivables' net values: the interest counts the same way here.
  const Caso casos[] = {
      {5, {{"Caixa Geral", "0001", "800,00", "1", "450,00", "1.250,00", "0,00"},
           {"Banco Movimento", "12345-6", "11.100,00", "3", "360,00", "11.460,00", "2.000,00"}}},
      {4, {{"Caixa Geral", "0001", "800,00", "1", "450,00", "350,00", "0,00"},
           {"Banco Movimento", "12345-6", "11.100,00", "3", "360,00", "10.740,00", "2.000,00"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    EXPECT_EQ(Mostra(caso.tipo, Marcadas()), caso.esperadas);
  }
}

TEST_F(DlgPreviaTest, SemBaixasConsultaSaldosUmaVezENaoMostraLinhas)
{
  // Recording of calls must be on before the dialog runs, or the count below would have nothing to
  // go by.
  falhas_->LigaRegistro(true);
  EXPECT_TRUE(Mostra(CPrevia::OPERACAO_PAGAMENTO, {}).empty());
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_TESOURARIA, "BuscaSaldo"), 1);
}

TEST_F(DlgPreviaTest, VisaoAnaliticaAvisaQueNaoExisteEMostraListaVazia)
{
  // The answer is prepared first because the message box appears during MostraPrevia, where the
  // script has no step for it.
  usuario_.RespondeCaixa(IDOK);
  EXPECT_TRUE(Mostra(CPrevia::OPERACAO_PAGAMENTO, Marcadas(), 0).empty());
  EXPECT_EQ(Caixas(), (std::vector<std::string>{CDlgPrevia::OPCAO_INDISPONIVEL}));
}

// A failed balance query used to leave postings without balances that read
// as real figures: it is reported and no row is shown.
TEST_F(DlgPreviaTest, FalhaDaTesourariaERelatadaENaoDeixaLinhas)
{
  struct Caso {
    const char* metodo;
    DWORD erro;
  };
  const Caso casos[] = {{"Inicializa", CPrevia::ERRO_INICIALIZACAO_TESOURARIA}, {"BuscaSaldo", CPrevia::ERRO_BUSCA_SALDO}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    // Removes the failure of the previous case, which would otherwise strike before the one under
    // test.
    falhas_->Limpa();
    falhas_->FalhaNaChamada(SERVIDOR_TESOURARIA, caso.metodo, E_FAIL);
    // Created anew for each case, so the count of one report refers to this showing alone.
    GravadorErros gravador;
    EXPECT_TRUE(Mostra(CPrevia::OPERACAO_PAGAMENTO, Marcadas()).empty());
    ASSERT_EQ(gravador.Relatos().size(), 1u);
    EXPECT_EQ(gravador.Relatos()[0].numeroErro, caso.erro);
    EXPECT_EQ(gravador.Relatos()[0].numeroClasse, CPrevia::SEVERIDADE);
    EXPECT_EQ(gravador.Relatos()[0].fonte, CPrevia::FONTE);
    EXPECT_EQ(gravador.Relatos()[0].contexto, "EMPRESA");
  }
}

// A settlement of an account the register does not have used to end the run
// silently with partial postings.
TEST_F(DlgPreviaTest, ContaQueNaoExisteAvisaENaoDeixaLinhas)
{
  std::vector<tagREG_BAIXAPS> baixas = Marcadas();
  // This is the scheduled part of title 101. The three other settlements still name existing
  // accounts, yet no row may appear: one unreadable account voids the whole preview.
  baixas[1].banco = 99;
  usuario_.RespondeCaixa(IDOK);
  EXPECT_TRUE(Mostra(CPrevia::OPERACAO_PAGAMENTO, baixas).empty());
  EXPECT_EQ(Caixas(), (std::vector<std::string>{"Não foi possível ler a conta bancária 99."}));
}

// Three showings in a row: the first changes size, column width and column order, the second must
// find them again, and the third, of a type with seven columns, must not take over an order made
// for eight. Each uses a new dialog object, so the layout can't come from memory of the previous
// one.
TEST_F(DlgPreviaTest, LeiauteVoltaAoReabrirEOrdemDeOutroTipoEIgnorada)
{
  const std::vector<tagREG_BAIXAPS> baixas = Marcadas();
  CRect dialogo, lista, ok;
  std::vector<int> ordem(8);
  {
    CDlgPrevia dlg;
    dlg.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
    usuario_.AoAbrir(CDlgPrevia::IDD)
        .Redimensiona(760, 420)
        .Executa([&](CWnd& janela) {
          dlg.GetLista().SetColumnWidth(0, 140);
          // Each position holds the index of the column shown there: column 1 comes first, then
          // column 0. The array must name all eight columns once.
          const int trocada[] = {1, 0, 2, 5, 6, 3, 4, 7};
          dlg.GetLista().SetColumnOrderArray(8, trocada);
          janela.GetWindowRect(&dialogo);
          WINDOWPLACEMENT lugar;
          // For a child window this placement is relative to its parent, so list and button can be
          // compared without regard to where the dialog stands on the screen.
          GetWindowPlacement(dlg.GetLista().GetSafeHwnd(), &lugar);
          lista = lugar.rcNormalPosition;
          GetWindowPlacement(janela.GetDlgItem(IDOK)->GetSafeHwnd(), &lugar);
          ok = lugar.rcNormalPosition;
        })
        .Clica(IDOK);
    ASSERT_EQ(dlg.MostraPrevia(static_cast<unsigned short>(baixas.size()), baixas.data(), 1), IDOK);
  }
  // Makes sure the resizing really reached the list; otherwise the comparison in the second
  // showing could pass with sizes that never changed.
  EXPECT_GT(lista.Width(), 600) << "the list grew with the window";
  {
    CDlgPrevia dlg;
    dlg.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_PAGAMENTO);
    usuario_.AoAbrir(CDlgPrevia::IDD)
        .Executa([&](CWnd& janela) {
          CRect agora;
          janela.GetWindowRect(&agora);
          EXPECT_EQ(agora, dialogo);
          WINDOWPLACEMENT lugar;
          GetWindowPlacement(dlg.GetLista().GetSafeHwnd(), &lugar);
          EXPECT_EQ(CRect(lugar.rcNormalPosition), lista);
          GetWindowPlacement(janela.GetDlgItem(IDOK)->GetSafeHwnd(), &lugar);
          EXPECT_EQ(CRect(lugar.rcNormalPosition), ok);
          EXPECT_EQ(dlg.GetLista().GetColumnWidth(0), 140);
          // Read into a vector that outlives the dialog and is compared after it closes. It was
          // created with eight elements, because the call writes into existing space.
          dlg.GetLista().GetColumnOrderArray(ordem.data(), 8);
        })
        .Clica(IDOK);
    ASSERT_EQ(dlg.MostraPrevia(static_cast<unsigned short>(baixas.size()), baixas.data(), 1), IDOK);
  }
  EXPECT_EQ(ordem, (std::vector<int>{1, 0, 2, 5, 6, 3, 4, 7}));
  {
    // Seven columns: the kept order of eight gives way to the default.
    CDlgPrevia dlg;
    dlg.Inicializa("EMPRESA", 7, 99, CPrevia::OPERACAO_RECEBIMENTO);
    std::vector<int> sete(7);
    usuario_.AoAbrir(CDlgPrevia::IDD)
        .Executa([&](CWnd&) { dlg.GetLista().GetColumnOrderArray(sete.data(), 7); })
        .Clica(IDCANCEL);
    dlg.MostraPrevia(static_cast<unsigned short>(baixas.size()), baixas.data(), 1);
    // The default isn't the plain sequence: columns 5 and 6 are shown before 3 and 4. Columns 0
    // and 1 are back in place, which shows that the swapped order wasn't applied.
    EXPECT_EQ(sete, (std::vector<int>{0, 1, 2, 5, 6, 3, 4}));
  }
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
