/*
 * Drives the treasury COM server over a temporary store: fixtures file the data, then the
 * interface is called as a client would. Entries are read in three steps that share a selection
 * kept in the server object: BuscaQuantidade makes it, BuscaPonteiros gives its keys and
 * BuscaRegistros its records, so the count must come first. Other tests cover the blocks returned
 * for values, advances, receipts and cheques, whose memory the caller frees, along with injected
 * failures and refused arguments. Tests that receive such memory compare the live allocations with
 * a baseline at the end.
 */
#include "servers/tesouraria/ServidorTesouraria.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureChequesEmitidos.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// Holds the store and the allocation counts from which leaks are judged. Tests whose own setup
// allocates strings take the counts again once that setup is cleaned up.
class ServidorTesourariaTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
  }

  static IQVZR_Tesouraria* Cria() { return CriaServidor<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria); }
  // This member hides the global function template of the same name, so the leading :: is needed
  // to reach it.
  static IQVZR_Tesouraria* CriaInicializado()
  {
    return ::CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
  }

  // Compares with the baseline and not with zero, so allocations older than the test do not
  // matter. It has to run after the server is released and after the test's own string owners have
  // gone out of scope, or they would be counted as leaks.
  void EsperaNadaVivo() const
  {
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
  }

  ArmazemTemporario armazem_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

// The entries of a count as numbers, read through positions and records.
std::vector<LONG> Seleciona(IQVZR_Tesouraria* servidor, const REG_FILTRO_TESOURARIA& filtro, const char16_t* contas,
                            const char16_t* transacoes, HRESULT* resultado = nullptr)
{
  // A null argument is passed on as a null BSTR and not as an empty one, so the two can be tested
  // apart.
  BstrPtr bstrContas(contas ? SysAllocString(contas) : nullptr);
  BstrPtr bstrTransacoes(transacoes ? SysAllocString(transacoes) : nullptr);
  LONG quantidade = -1;
  const HRESULT hr = servidor->BuscaQuantidade(filtro, bstrContas.get(), bstrTransacoes.get(), &quantidade);
  if (resultado != nullptr)
    *resultado = hr;
  std::vector<LONG> numeros;
  // A failed or empty count has no keys to fetch. The answer has been stored in resultado by now,
  // so the caller can tell the two apart.
  if (hr != S_OK || quantidade <= 0)
    return numeros;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  std::vector<tagREG_TESOURARIAPS> lancamentos(ponteiros.size());
  EXPECT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros.data()), S_OK);
  // The keys just received are handed back, so the records come in the order of the positions and
  // the numbers returned show the order of the selection.
  EXPECT_EQ(servidor->BuscaRegistros(quantidade, ponteiros.data(), lancamentos.data()), S_OK);
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos)
    numeros.push_back(static_cast<LONG>(lancamento.numero));
  return numeros;
}

tagREG_TESOURARIAPS Lancamento(LONG numero, WORD data, BYTE transacao, LONG pessoa, WORD entrada, WORD saida,
                               char previsao)
{
  // The amount is derived from the number, so entry 2 carries 2000 unless a test changes it; the
  // test of later writes relies on this.
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, transacao, 1000 * numero);
  lancamento.clienteFornecedor = pessoa;
  lancamento.contaEntrada = entrada;
  lancamento.contaSaida = saida;
  lancamento.previsao = previsao;
  return lancamento;
}

TEST_F(ServidorTesourariaTest, LancamentosVoltamComoForamGravados)
{
  tagREG_TESOURARIAPS a = NovoLancamento(1, DataCompacta(5, 1, 2026), 1, 10000);
  std::strcpy(a.numeroDocumento, "DOC 1");
  a.reservado144[29] = 0x5A;  // an unnamed byte travels too
  const tagREG_TESOURARIAPS b = NovoLancamento(2, DataCompacta(3, 2, 2026), 2, 20000);
  const tagREG_TESOURARIAPS c = NovoLancamento(1, DataCompacta(2, 2, 2026), 3, 30000);  // same number, another month
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    // Filed as b, c, a and expected back as a, c, b: January first, then numbers 1 and 2 of
    // February. The order of writing therefore cannot produce the expected result by chance.
    for (const tagREG_TESOURARIAPS& lancamento : {b, c, a})
      fixture.Lancamento(lancamento);
  }
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  LONG quantidade = 0;
  // A zeroed filter with null lists sets no limit, so the three entries are all selected.
  ASSERT_EQ(servidor->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade), S_OK);
  ASSERT_EQ(quantidade, 3);
  REG_PONTEIRO_PS ponteiros[3]{};
  ASSERT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros), S_OK);
  tagREG_TESOURARIAPS lidos[3]{};
  ASSERT_EQ(servidor->BuscaRegistros(quantidade, ponteiros, lidos), S_OK);
  EXPECT_TRUE(MesmosBytes(lidos[0], a));  // in key order: month/year, then number
  EXPECT_TRUE(MesmosBytes(lidos[1], c));
  EXPECT_TRUE(MesmosBytes(lidos[2], b));

  // Without positions: the selection itself; a buffer longer than it is
  // cleared past the end and the answer says something was missing.
  tagREG_TESOURARIAPS quatro[4]{};
  // The mark in the fourth record must disappear: the selection has three entries, and the server
  // has to clear what lies past them in the buffer.
  quatro[3].numero = 99;
  EXPECT_EQ(servidor->BuscaRegistros(4, nullptr, quatro), S_FALSE);
  EXPECT_TRUE(MesmosBytes(quatro[2], b));
  EXPECT_TRUE(MesmosBytes(quatro[3], tagREG_TESOURARIAPS{}));
  servidor->Release();
}

TEST_F(ServidorTesourariaTest, SelecaoPeloFiltroEPelasListas)
{
  // The three dates of this entry differ, 10, 12 and 20 January for entry, availability and due
  // date, so a period can match one of them and miss the others.
  tagREG_TESOURARIAPS e10 = Lancamento(10, DataCompacta(10, 1, 2026), 1, 7, 100, 200, 'N');
  e10.dataVencimento = DataCompacta(20, 1, 2026);
  e10.dataDisponibilidade = DataCompacta(12, 1, 2026);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Lancamento(e10);
    fixture.Lancamento(Lancamento(11, DataCompacta(15, 2, 2026), 2, 8, 101, 200, 'S'));
    fixture.Lancamento(Lancamento(12, DataCompacta(1, 3, 2026), 4, 7, 102, 201, 'N'));
  }
  {
    Fixture outra(armazem_.Caminho(), "OUTRA");  // another company's entry is never seen
    outra.Lancamento(Lancamento(13, DataCompacta(1, 3, 2026), 4, 7, 102, 201, 'N'));
  }
  // Builds a step that writes a value at a byte position of the filter. The type of the value
  // decides how many bytes are written, hence the explicit LONG in the table. In the cases, 64 and
  // 68 hold the two ends of the period and 106 the date kind.
  const auto campo = [](std::size_t posicao, auto valor) {
    return [=](REG_FILTRO_TESOURARIA& filtro) { PoeCampo(&filtro, posicao, valor); };
  };
  using Ajuste = std::function<void(REG_FILTRO_TESOURARIA&)>;
  struct Caso {
    const char* nome;
    std::vector<Ajuste> ajustes;
    const char16_t* contas;
    const char16_t* transacoes;
    std::vector<LONG> esperados;
  };
  // Entry 10 shows the effect of the date kind. With 11 to 14 January and no kind, its entry date
  // of the 10th is outside and nothing comes; with 'D' its availability date of the 12th is
  // inside. With 'D' and 1 to 20 February, entries 10 and 11 come, the first from before the
  // period, while entry 12 of 1 March is past the end. In the account lists a blank line ends the
  // reading, so 201, blank, 100 selects by 201 alone.
  const Caso casos[] = {
      {"filtro vazio", {}, nullptr, nullptr, {10, 11, 12}},
      {"pessoa", {campo(36, LONG{7})}, nullptr, nullptr, {10, 12}},
      {"pessoa da consulta de adiantamentos", {campo(40, LONG{8})}, nullptr, nullptr, {11}},
      {"número inicial", {campo(28, LONG{11})}, nullptr, nullptr, {11, 12}},
      {"número final", {campo(32, LONG{10})}, nullptr, nullptr, {10}},
      {"data de lançamento sem fim", {campo(64, LONG{DataCompacta(1, 2, 2026)})}, nullptr, nullptr, {11, 12}},
      {"data de vencimento",
       {campo(64, LONG{DataCompacta(18, 1, 2026)}), campo(68, LONG{DataCompacta(31, 1, 2026)}), campo(106, 'V')},
       nullptr, nullptr, {10}},
      {"data de disponibilidade",
       {campo(64, LONG{DataCompacta(11, 1, 2026)}), campo(68, LONG{DataCompacta(14, 1, 2026)}), campo(106, 'D')},
       nullptr, nullptr, {10}},
      {"mesmo período sem tipo de data: as duas datas limitam a de lançamento",
       {campo(64, LONG{DataCompacta(11, 1, 2026)}), campo(68, LONG{DataCompacta(14, 1, 2026)})}, nullptr, nullptr,
       {}},
      // With a date kind the caller places the entries: what lies before the
      // first date comes too (the balance brought forward needs it).
      {"tipo E: o que vem antes do período também",
       {campo(64, LONG{DataCompacta(11, 1, 2026)}), campo(68, LONG{DataCompacta(14, 1, 2026)}), campo(106, 'E')},
       nullptr, nullptr, {10}},
      {"tipo D: nada depois da última data",
       {campo(64, LONG{DataCompacta(1, 2, 2026)}), campo(68, LONG{DataCompacta(20, 2, 2026)}), campo(106, 'D')},
       nullptr, nullptr, {10, 11}},
      {"tipo V sem fim: tudo", {campo(64, LONG{DataCompacta(1, 3, 2026)}), campo(106, 'V')}, nullptr, nullptr,
       {10, 11, 12}},
      {"tipo D com contas: as anteriores da conta",
       {campo(64, LONG{DataCompacta(1, 3, 2026)}), campo(68, LONG{DataCompacta(31, 3, 2026)}), campo(106, 'D')},
       u"100\n", nullptr, {10}},
      {"sem previsões", {campo(112, 'N')}, nullptr, nullptr, {10, 12}},
      {"só previsões", {campo(112, 'S')}, nullptr, nullptr, {11}},
      {"conta de um dos lados", {}, u"200\n", nullptr, {10, 11}},
      {"várias contas", {}, u"201\n100\n", nullptr, {10, 12}},
      {"linha vazia encerra a lista de contas", {}, u"201\n\n100\n", nullptr, {12}},
      {"lista que começa vazia: todas", {}, u"\n100\n", nullptr, {10, 11, 12}},
      {"transações", {}, nullptr, u"2\n4\n", {11, 12}},
      {"transação sem lançamentos", {}, u"", u"28\n", {}},
      {"pessoa e transação juntas", {campo(36, LONG{7})}, nullptr, u"4\n", {12}},
  };
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  for (const Caso& caso : casos) {
    // A new zeroed filter for each case, since the adjustments write just their own fields and
    // would otherwise pile up.
    REG_FILTRO_TESOURARIA filtro{};
    for (const Ajuste& ajuste : caso.ajustes)
      ajuste(filtro);
    EXPECT_EQ(Seleciona(servidor, filtro, caso.contas, caso.transacoes), caso.esperados) << caso.nome;
  }
  HRESULT resultado = S_OK;
  // The second line is not a number, and the whole request is refused instead of being answered
  // with the transaction that could be read.
  EXPECT_TRUE(Seleciona(servidor, REG_FILTRO_TESOURARIA{}, nullptr, u"2\nx\n", &resultado).empty());
  EXPECT_EQ(resultado, E_INVALIDARG);
  servidor->Release();
}

// A number is unique only within its month: a number range without a
// person is looked for in every month, and the months come in key order.
TEST_F(ServidorTesourariaTest, FaixaDeNumerosEmCadaMes)
{
  // December 2025 comes before January 2026 in the expected lists, so keys must sort by year
  // before month.
  const WORD dez = DataCompacta(20, 12, 2025), jan = DataCompacta(5, 1, 2026), fev = DataCompacta(9, 2, 2026),
             mar = DataCompacta(2, 3, 2026);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    // The months are filed from latest to earliest, and number 5 of March before number 4, so the
    // expected order has to come from the keys.
    fixture.Lancamento(Lancamento(5, mar, 1, 7, 100, 0, 'N'));
    fixture.Lancamento(Lancamento(4, mar, 1, 7, 100, 0, 'N'));
    fixture.Lancamento(Lancamento(6, fev, 1, 7, 100, 0, 'N'));
    fixture.Lancamento(Lancamento(5, jan, 1, 7, 100, 0, 'N'));
    fixture.Lancamento(Lancamento(5, dez, 1, 7, 100, 0, 'N'));
  }
  {
    Fixture outra(armazem_.Caminho(), "OUTRA");
    // This entry would appear between January and March in the first case if the search by number
    // did not keep to its company.
    outra.Lancamento(Lancamento(5, fev, 1, 7, 100, 0, 'N'));
  }
  using Lido = std::pair<LONG, WORD>;  // number, entry date
  // A limit of 0 leaves that side open. In the range 5 to 6, number 6 of February comes before
  // number 5 of March, because the month ranks above the number.
  const struct {
    const char* nome;
    LONG inicial;
    LONG final;
    std::vector<Lido> esperados;
  } casos[] = {
      {"um número", 5, 5, {{5, dez}, {5, jan}, {5, mar}}},
      {"faixa", 5, 6, {{5, dez}, {5, jan}, {6, fev}, {5, mar}}},
      {"só o fim", 0, 5, {{5, dez}, {5, jan}, {4, mar}, {5, mar}}},
      {"só o início", 6, 0, {{6, fev}}},
      {"número que não há", 9, 9, {}},
  };
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  for (const auto& caso : casos) {
    REG_FILTRO_TESOURARIA filtro{};
    filtro.numeroInicial = caso.inicial;
    filtro.numeroFinal = caso.final;
    LONG quantidade = -1;
    ASSERT_EQ(servidor->BuscaQuantidade(filtro, nullptr, nullptr, &quantidade), S_OK) << caso.nome;
    std::vector<Lido> lidos;
    // With nothing selected the two reading calls are skipped and lidos stays empty, which is what
    // the last case expects.
    if (quantidade > 0) {
      std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
      std::vector<tagREG_TESOURARIAPS> lancamentos(ponteiros.size());
      EXPECT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros.data()), S_OK);
      EXPECT_EQ(servidor->BuscaRegistros(quantidade, ponteiros.data(), lancamentos.data()), S_OK);
      for (const tagREG_TESOURARIAPS& lancamento : lancamentos)
        lidos.emplace_back(static_cast<LONG>(lancamento.numero), static_cast<WORD>(lancamento.dataLancamento));
    }
    EXPECT_EQ(lidos, caso.esperados) << caso.nome;
  }
  servidor->Release();
}

TEST_F(ServidorTesourariaTest, SequenciaContagemPosicoesRegistrosEDeCadaObjeto)
{
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    // Day, transaction and number go together, so the list with transaction 3 selects entry 3
    // alone.
    for (LONG numero = 1; numero <= 3; ++numero)
      fixture.Lancamento(NovoLancamento(numero, DataCompacta(static_cast<WORD>(numero), 6, 2025),
                                        static_cast<BYTE>(numero), 100));
  }
  // Two objects over the same store make different counts, one of 1 and the other of 3 entries;
  // neither may disturb the other's selection.
  IQVZR_Tesouraria* const primeiro = CriaInicializado();
  IQVZR_Tesouraria* const segundo = CriaInicializado();
  BstrPtr soTransacao3(SysAllocString(u"3\n"));
  LONG quantidade = 0;
  ASSERT_EQ(primeiro->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, soTransacao3.get(), &quantidade), S_OK);
  ASSERT_EQ(quantidade, 1);
  ASSERT_EQ(segundo->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade), S_OK);
  ASSERT_EQ(quantidade, 3);

  // The first object still reads its own selection; a buffer is filled to
  // the count given and no further.
  const REG_PONTEIRO_PS marca{0xBEEF, 0x7EADBEEF};
  // The marks show how far the server writes. Two positions are asked of a selection of one: the
  // first gets entry 3, the second is zeroed and the third must keep its mark. The answer is S_OK
  // in spite of the missing position, whereas BuscaRegistros without positions answers S_FALSE
  // when it falls short.
  REG_PONTEIRO_PS ponteiros[3] = {marca, marca, marca};
  ASSERT_EQ(primeiro->BuscaPonteiros(2, ponteiros), S_OK);
  EXPECT_EQ(static_cast<LONG>(ponteiros[0].numero), 3);
  EXPECT_TRUE(MesmosBytes(ponteiros[1], REG_PONTEIRO_PS{}));
  EXPECT_TRUE(MesmosBytes(ponteiros[2], marca));
  // The buffer still holds entry 3 from the other object, so the 1 must come from this object's
  // own selection.
  ASSERT_EQ(segundo->BuscaPonteiros(1, ponteiros), S_OK);
  EXPECT_EQ(static_cast<LONG>(ponteiros[0].numero), 1);

  // A new count replaces the selection of its object.
  ASSERT_EQ(primeiro->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade), S_OK);
  // After the new count the first object has three entries, so its third record is entry 3, and
  // the call is complete with S_OK.
  tagREG_TESOURARIAPS lidos[3]{};
  EXPECT_EQ(primeiro->BuscaRegistros(3, nullptr, lidos), S_OK);
  EXPECT_EQ(static_cast<LONG>(lidos[2].numero), 3);

  EXPECT_EQ(primeiro->BuscaPonteiros(-1, ponteiros), E_INVALIDARG);
  EXPECT_EQ(primeiro->BuscaRegistros(1, nullptr, nullptr), E_POINTER);
  primeiro->Release();
  segundo->Release();
}

// The records of a person's count answer from what the count read only
// while nothing was written since: an entry changed by another connection
// between the count and the records comes as the store holds it, and a
// key the count did not select is read from the store.
TEST_F(ServidorTesourariaTest, RegistrosDaContagemDeUmaPessoaVeemOQueFoiGravadoDepois)
{
  constexpr LONG PESSOA = 7;
  const WORD data = DataCompacta(10, 3, 2026);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= 3; ++numero)
      fixture.Lancamento(Lancamento(numero, data, 5, PESSOA, 0, 1, 'N'));
    // Belongs to another person, so the count leaves it out although it has the same date and
    // transaction as the others.
    fixture.Lancamento(Lancamento(4, data, 5, PESSOA + 1, 0, 1, 'N'));
    // Checked before the server is created: if the entries were not written, the later comparisons
    // would mean nothing.
    ASSERT_TRUE(fixture.Conclui());
  }
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  REG_FILTRO_TESOURARIA filtro{};
  filtro.pessoaAdiantamento = PESSOA;
  // Runs a whole count, positions and records sequence and returns the result as "number=amount"
  // text. With grava set, it changes entry 2 between the positions and the records, the moment at
  // which what the count read becomes stale.
  const auto valores = [&](bool grava) {
    LONG quantidade = 0;
    EXPECT_EQ(servidor->BuscaQuantidade(filtro, nullptr, nullptr, &quantidade), S_OK);
    EXPECT_EQ(quantidade, 3);
    std::vector<REG_PONTEIRO_PS> ponteiros(4);
    EXPECT_EQ(servidor->BuscaPonteiros(3, ponteiros.data()), S_OK);
    // Adds a fourth key by hand, that of the other person's entry, which the selection does not
    // contain; it must still be answered.
    ponteiros[3] = REG_PONTEIRO_PS{MesAnoDaData(data), 4};
    if (grava) {
      // Writes through a connection of its own, and the block closes it before the records are
      // asked for.
      Fixture fixture(armazem_.Caminho(), "EMPRESA");
      tagREG_TESOURARIAPS mudado = Lancamento(2, data, 5, PESSOA, 0, 1, 'N');
      mudado.valor = CyDe(123);
      fixture.Lancamento(mudado);
      EXPECT_TRUE(fixture.Conclui());
    }
    std::vector<tagREG_TESOURARIAPS> lidos(ponteiros.size());
    EXPECT_EQ(servidor->BuscaRegistros(4, ponteiros.data(), lidos.data()), S_OK);
    std::string texto;
    for (const tagREG_TESOURARIAPS& lido : lidos)
      texto += std::to_string(lido.numero) + "=" + std::to_string(lido.valor.int64) + " ";
    return texto;
  };
  // In the second run the count still sees 2000 for entry 2, and the write comes after it. Reading
  // 123 proves that the records are not answered from the earlier reading, while the other amounts
  // stay as filed.
  EXPECT_EQ(valores(false), "1=1000 2=2000 3=3000 4=4000 ");
  EXPECT_EQ(valores(true), "1=1000 2=123 3=3000 4=4000 ");
  servidor->Release();
}

TEST_F(ServidorTesourariaTest, BlocosDeValoresAdiantamentoReciboEChequesSaoDoChamador)
{
  const tagREG_TESOURARIAPS adiantamento = NovoLancamento(5, DataCompacta(2, 5, 2024), 1, 90000);
  // Filed without value lines, to tell an entry that has none apart from an entry that does not
  // exist.
  const tagREG_TESOURARIAPS semValores = NovoLancamento(6, DataCompacta(2, 5, 2024), 1, 1);
  tagREG_VALORES_RECPAGPS linhas[2]{};
  linhas[0].tipo = 20;
  linhas[0].valor.int64 = 90000;
  linhas[1].tipo = 5;
  linhas[1].valor.int64 = 1100;
  tagREG_ADIANTAMENTO_TESPS baixas[2]{};
  baixas[0].valor.int64 = 40000;
  baixas[0].numero = 31;
  baixas[0].mesAno = MesAnoDaData(DataCompacta(1, 4, 2024));
  baixas[1].valor.int64 = 10000;
  baixas[1].numero = 32;
  tagREG_RECIBOPS recibo{};
  // A byte in a reserved part of the record, to check that the server carries it along. The second
  // of the three texts is left empty on purpose, as it must come back as null.
  recibo.reservado0[0] = 0x11;
  recibo.textos[0].Guarda(SysAllocString(u"Recebemos de Cliente Ltda."));
  recibo.textos[2].Guarda(SysAllocString(u"Referente à fatura 12"));
  const REG_ITEM_RECIBO itens[2] = {{31, 2125, 'T', 0}, {5, 2126, 'L', 0}};
  tagREG_CHEQUE_3PS cheque{};
  cheque.valor.int64 = 123400;
  cheque.observacoes.Guarda(SysAllocString(u"Pré-datado"));
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Lancamento(adiantamento, "", "", linhas, "Fatura 12\n");
    fixture.Lancamento(semValores);
    fixture.BaixaAdiantamento(adiantamento, baixas[0]);
    fixture.BaixaAdiantamento(adiantamento, baixas[1]);
    fixture.Recibo(77, recibo, itens);
    fixture.ChequeTerceiro(cheque);
  }
  // The test's own strings are freed once they are filed, and the baseline is taken again below.
  // What is counted from there on was handed out by the server.
  for (BstrSlot& texto : recibo.textos)
    texto.Libera();
  cheque.observacoes.Libera();
  blocosAntes_ = BlocosTarefaVivos();
  bstrsAntes_ = BstrsVivos();

  IQVZR_Tesouraria* const servidor = CriaInicializado();
  const WORD mesAno = ChaveDoLancamento(adiantamento).mesAno;
  REG_BLOCO_VALORES* valores = nullptr;
  // The block and its lines are separate allocations, and the descriptions a string of their own.
  // They are released from the inside out, because the handles to the inner parts are stored in
  // the block itself.
  ASSERT_EQ(servidor->BuscaValores(mesAno, 5, &valores), S_OK);
  ASSERT_EQ(valores->quantidade, 2);
  EXPECT_TRUE(MesmosBytes(valores->linhas.Resolve()[0], linhas[0]));
  EXPECT_TRUE(MesmosBytes(valores->linhas.Resolve()[1], linhas[1]));
  EXPECT_EQ(std::u16string(valores->descricoes.Resolve()), u"Fatura 12\n");
  valores->descricoes.Libera();
  CoTaskMemFree(valores->linhas.Solta());
  CoTaskMemFree(valores);
  // An empty result is still an allocated block that the caller has to free. For a number that
  // does not exist the answer is S_FALSE with a null pointer, and there is nothing to free.
  ASSERT_EQ(servidor->BuscaValores(mesAno, 6, &valores), S_OK);  // an entry without lines: an empty block
  EXPECT_EQ(valores->quantidade, 0);
  valores->descricoes.Libera();
  CoTaskMemFree(valores->linhas.Solta());
  CoTaskMemFree(valores);
  EXPECT_EQ(servidor->BuscaValores(mesAno, 8, &valores), S_FALSE);  // no such entry
  EXPECT_EQ(valores, nullptr);

  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* linhasAdiantamento = nullptr;
  ASSERT_EQ(servidor->BuscaBaixasAdiantamento(mesAno, 5, &linhasAdiantamento), S_OK);
  ASSERT_EQ(linhasAdiantamento->quantidade, 2);
  // The settlements of the advance come in the order in which they were filed, compared byte by
  // byte.
  EXPECT_TRUE(MesmosBytes(linhasAdiantamento->itens.Resolve()[0], baixas[0]));
  EXPECT_TRUE(MesmosBytes(linhasAdiantamento->itens.Resolve()[1], baixas[1]));
  CoTaskMemFree(linhasAdiantamento->itens.Solta());
  CoTaskMemFree(linhasAdiantamento);

  REG_SELECAO_RECIBO selecao{};
  selecao.numeroRecibo = 77;
  BLOCO_LISTA<tagREG_RECIBOPS>* recibos = nullptr;
  // The second block is a run of bytes, so its quantity is the size of the items and not their
  // number; the check below compares it with sizeof itens.
  BLOCO_LISTA<BYTE>* segundo = nullptr;
  ASSERT_EQ(servidor->BuscaRecibo(selecao, &recibos, &segundo), S_OK);
  ASSERT_EQ(recibos->quantidade, 1);
  tagREG_RECIBOPS& lido = recibos->itens.Resolve()[0];
  EXPECT_EQ(lido.reservado0[0], 0x11);
  EXPECT_EQ(std::u16string(lido.textos[0].Resolve()), u"Recebemos de Cliente Ltda.");
  EXPECT_EQ(lido.textos[1].Resolve(), nullptr);
  EXPECT_EQ(std::u16string(lido.textos[2].Resolve()), u"Referente à fatura 12");
  ASSERT_EQ(static_cast<std::size_t>(segundo->quantidade), sizeof itens);
  EXPECT_EQ(std::memcmp(segundo->itens.Resolve(), itens, sizeof itens), 0);
  // The texts hang from slots inside the record, so they are freed before the array holding that
  // record is given back.
  for (BstrSlot& texto : lido.textos)
    texto.Libera();
  CoTaskMemFree(recibos->itens.Solta());
  CoTaskMemFree(recibos);
  CoTaskMemFree(segundo->itens.Solta());
  CoTaskMemFree(segundo);
  // Unlike the values of an unknown entry, an unknown receipt answers S_OK with two blocks of
  // quantity zero, and both still have to be freed.
  selecao.numeroRecibo = 78;  // no such receipt: two empty blocks
  ASSERT_EQ(servidor->BuscaRecibo(selecao, &recibos, &segundo), S_OK);
  EXPECT_EQ(recibos->quantidade, 0);
  EXPECT_EQ(segundo->quantidade, 0);
  CoTaskMemFree(recibos->itens.Solta());
  CoTaskMemFree(recibos);
  CoTaskMemFree(segundo->itens.Solta());
  CoTaskMemFree(segundo);
  // The record alone: the same bytes, no text; none, S_FALSE and zeros.
  tagREG_RECIBOPS semTextos;
  // Filled with a pattern so that the null texts must have been written by the server. The second
  // fill does the same for the zeros expected when the receipt does not exist.
  std::memset(&semTextos, 0xA5, sizeof semTextos);
  ASSERT_EQ(servidor->LeReciboSemTextos(77, &semTextos), S_OK);
  EXPECT_EQ(semTextos.reservado0[0], 0x11);
  for (const BstrSlot& texto : semTextos.textos)
    EXPECT_EQ(texto.Resolve(), nullptr);
  std::memset(&semTextos, 0xA5, sizeof semTextos);
  EXPECT_EQ(servidor->LeReciboSemTextos(78, &semTextos), S_FALSE);
  EXPECT_TRUE(MesmosBytes(semTextos, tagREG_RECIBOPS{}));
  EXPECT_EQ(servidor->LeReciboSemTextos(77, nullptr), E_POINTER);

  BLOCO_LISTA<tagREG_CHEQUE_3PS>* cheques = nullptr;
  ASSERT_EQ(servidor->BuscaChequeTerceiro(REG_FILTRO_CHEQUES{}, &cheques), S_OK);
  ASSERT_EQ(cheques->quantidade, 1);
  EXPECT_EQ(std::u16string(cheques->itens.Resolve()[0].observacoes.Resolve()), u"Pré-datado");
  // Each cheque record owns its remarks, which are released through the slot before the array and
  // the block.
  cheques->itens.Resolve()[0].observacoes.Libera();
  CoTaskMemFree(cheques->itens.Solta());
  CoTaskMemFree(cheques);
  servidor->Release();
  EsperaNadaVivo();
}

TEST_F(ServidorTesourariaTest, ChequesPeloFiltro)
{
  // Makes a cheque from the fields the filter cases use. The three amounts are different, so the
  // amount serves as the cheque's identity in the results.
  const auto novo = [](LONGLONG valor, BYTE situacao, WORD vencimento, WORD emissao, LONG cliente) {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = valor;
    cheque.situacao = situacao;
    cheque.vencimento = vencimento;
    PoeCampo(&cheque, CampoCheque::EMISSAO, emissao);
    PoeCampo(&cheque, CampoCheque::CLIENTE, cliente);
    return cheque;
  };
  tagREG_CHEQUE_3PS c1 = novo(1000000, 1, DataCompacta(10, 1, 2026), DataCompacta(1, 1, 2026), 7);
  // Copies the digits without a terminator into a record that is already zeroed.
  std::memcpy(reinterpret_cast<BYTE*>(&c1) + CampoCheque::CPF_CNPJ, "12345678901", 11);
  std::memcpy(reinterpret_cast<BYTE*>(&c1) + CampoCheque::NUMERO, "000123", 6);
  tagREG_CHEQUE_3PS c2 = novo(2500000, 2, DataCompacta(10, 2, 2026), DataCompacta(5, 1, 2026), 8);
  PoeCampo(&c2, CampoCheque::FORNECEDOR, LONG{30});
  PoeCampo(&c2, CampoCheque::BANCO, WORD{341});
  const tagREG_CHEQUE_3PS c3 = novo(800000, 6, DataCompacta(10, 3, 2026), DataCompacta(5, 2, 2026), 7);
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    for (const tagREG_CHEQUE_3PS& cheque : {c1, c2, c3})
      fixture.ChequeTerceiro(cheque);
  }
  const auto campo = [](std::size_t posicao, auto valor) {
    return [=](REG_FILTRO_CHEQUES& filtro) { PoeCampo(&filtro, posicao, valor); };
  };
  // Like campo, but for text: it copies the characters without the terminating zero, and the rest
  // of the field stays zero because the filter was cleared first.
  const auto texto = [](std::size_t posicao, const char* valor) {
    return [=](REG_FILTRO_CHEQUES& filtro) { std::memcpy(reinterpret_cast<BYTE*>(&filtro) + posicao, valor, std::strlen(valor)); };
  };
  using Ajuste = std::function<void(REG_FILTRO_CHEQUES&)>;
  struct Caso {
    const char* nome;
    std::vector<Ajuste> ajustes;
    std::vector<LONGLONG> esperados;
  };
  // The situations are a list of bytes starting at 64. Listed as 6, 1, 6 they give the first and
  // third cheques once each and in filing order, so the list acts as a set and does not sort the
  // answer. For the issue dates 2 to 31 January, the cheque of the 1st and the one of 5 February
  // fall outside and only 2500000 remains.
  const Caso casos[] = {
      {"filtro vazio", {}, {1000000, 2500000, 800000}},
      {"situações 1 e 2", {campo(64, BYTE{1}), campo(65, BYTE{2})}, {1000000, 2500000}},
      {"lista de situações inteira", {texto(64, "\x01\x02\x03\x05\x06\x04\x07")}, {1000000, 2500000, 800000}},
      {"situação única", {campo(64, BYTE{6})}, {800000}},
      {"situações fora de ordem e repetidas", {texto(64, "\x06\x01\x06")}, {1000000, 800000}},
      {"situação sem cheques", {campo(64, BYTE{3})}, {}},
      {"vencimento", {campo(28, DataCompacta(1, 2, 2026)), campo(30, DataCompacta(28, 2, 2026))}, {2500000}},
      {"emissão", {campo(24, DataCompacta(2, 1, 2026)), campo(26, DataCompacta(31, 1, 2026))}, {2500000}},
      {"cliente", {campo(100, LONG{7})}, {1000000, 800000}},
      {"fornecedor", {campo(20, LONG{30})}, {2500000}},
      {"banco", {campo(34, WORD{341})}, {2500000}},
      {"faixa de valor", {campo(0, LONGLONG{900000}), campo(8, LONGLONG{2000000})}, {1000000}},
      {"CPF/CNPJ", {texto(36, "12345678901")}, {1000000}},
      {"número do cheque", {texto(52, "000123")}, {1000000}},
  };
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  for (const Caso& caso : casos) {
    REG_FILTRO_CHEQUES filtro{};
    for (const Ajuste& ajuste : caso.ajustes)
      ajuste(filtro);
    BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
    // No match is still S_OK with a block, so the loop simply finds a quantity of zero and the
    // block is freed as usual.
    ASSERT_EQ(servidor->BuscaChequeTerceiro(filtro, &bloco), S_OK) << caso.nome;
    std::vector<LONGLONG> valores;
    for (WORD i = 0; i < bloco->quantidade; ++i)
      valores.push_back(static_cast<LONGLONG>(bloco->itens.Resolve()[i].valor.int64));
    EXPECT_EQ(valores, caso.esperados) << caso.nome;
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  servidor->Release();
  EsperaNadaVivo();
}

// "valor:observação" of each cheque answered, in order; the texts freed.
std::vector<std::string> ChequesDoFiltro(IQVZR_Tesouraria* servidor, const REG_FILTRO_CHEQUES& filtro)
{
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
  EXPECT_EQ(servidor->BuscaChequeTerceiro(filtro, &bloco), S_OK);
  std::vector<std::string> lidos;
  // EXPECT does not stop the function, so a failed call can get here with no block to read.
  if (bloco == nullptr)
    return lidos;
  tagREG_CHEQUE_3PS* const itens = bloco->itens.Resolve();
  for (WORD i = 0; i < bloco->quantidade; ++i) {
    const BSTR texto = itens[i].observacoes.Resolve();
    // Copies the UTF-16 units one by one into chars, which suits the plain ASCII remarks of these
    // tests. A cheque without remarks gives its amount and a bare colon, such as "1:".
    lidos.push_back(std::to_string(itens[i].valor.int64) + ":" +
                    (texto != nullptr ? std::string(texto, texto + SysStringLen(texto)) : std::string()));
    itens[i].observacoes.Libera();
  }
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return lidos;
}

// A new object asked about one customer reads that customer's rows from the
// store: it answers what an object holding the whole table answers, and
// neither the supplier's field, another byte order nor another company's
// rows pass for the customer.
TEST_F(ServidorTesourariaTest, ChequesDeUmClienteNumObjetoNovo)
{
  const auto novo = [](LONGLONG valor, LONG cliente, LONG fornecedor, BYTE situacao, const char* observacao) {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = valor;
    cheque.situacao = situacao;
    PoeCampo(&cheque, CampoCheque::CLIENTE, cliente);
    PoeCampo(&cheque, CampoCheque::FORNECEDOR, fornecedor);
    cheque.observacoes.Guarda(NovoBstr(observacao));
    return cheque;
  };
  // The rows near customer 7 are meant to be mistaken for it: cheque 2 has 7 as supplier, 263 has
  // 7 as its lowest byte, and 0x07000000 is 7 with the bytes reversed. Customer -1 checks a value
  // with all bits set.
  tagREG_CHEQUE_3PS cheques[] = {
      novo(1, 7, 0, 1, "a"),     novo(2, 8, 7, 1, "b"),        novo(3, 263, 0, 1, "c"),  // 263: 0x107
      novo(4, 7, 0, 6, "d"),     novo(5, 0x07000000, 0, 1, "e"), novo(6, -1, 0, 1, "f"),
      novo(7, 7, 0, 2, "g"),
  };
  tagREG_CHEQUE_3PS daOutra = novo(99, 7, 0, 1, "outra");
  {
    Fixture outra(armazem_.Caminho(), "OUTRA");
    outra.ChequeTerceiro(daOutra);
  }
  {
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    for (const tagREG_CHEQUE_3PS& cheque : cheques)
      fixture.ChequeTerceiro(cheque);
  }
  // The records own their remarks, so these are freed after filing and the string baseline is then
  // taken again.
  for (tagREG_CHEQUE_3PS& cheque : cheques)
    cheque.observacoes.Libera();
  daOutra.observacoes.Libera();
  bstrsAntes_ = BstrsVivos();

  struct Caso {
    const char* nome;
    LONG cliente;
    BYTE situacao;  // 0: any
    std::vector<std::string> esperados;
  };
  // Customer 7 has cheques in situations 1, 6 and 2. With situation 1 in the filter just "1:a" is
  // left, as "7:g" is in situation 2.
  const Caso casos[] = {
      {"cliente 7", 7, 0, {"1:a", "4:d", "7:g"}},
      {"cliente 7 nas situações 1 e 2", 7, 1, {"1:a"}},
      {"cliente 8", 8, 0, {"2:b"}},
      {"cliente 263", 263, 0, {"3:c"}},
      {"cliente 0x07000000", 0x07000000, 0, {"5:e"}},
      {"cliente -1", -1, 0, {"6:f"}},
      {"cliente sem cheques", 9, 0, {}},
  };
  IQVZR_Tesouraria* const guardados = CriaInicializado();
  // This object is asked without a filter before anything else, and then answers every case after
  // that. The count of 7 also shows that the cheque of the other company is not among them.
  EXPECT_EQ(ChequesDoFiltro(guardados, REG_FILTRO_CHEQUES{}).size(), std::size(cheques));
  for (const Caso& caso : casos) {
    REG_FILTRO_CHEQUES filtro{};
    filtro.cliente = caso.cliente;
    filtro.situacoes[0] = caso.situacao;
    // Created anew for each case, so that the question about one customer is the first it
    // receives; reusing it would test that path once.
    IQVZR_Tesouraria* const novoObjeto = CriaInicializado();
    EXPECT_EQ(ChequesDoFiltro(novoObjeto, filtro), caso.esperados) << caso.nome;
    EXPECT_EQ(ChequesDoFiltro(guardados, filtro), caso.esperados) << caso.nome;
    novoObjeto->Release();
  }
  guardados->Release();
  EsperaNadaVivo();
}

// An object that answered one customer from the store answers the next
// questions, and a cheque written in between, like one that kept the table.
TEST_F(ServidorTesourariaTest, ChequesDepoisDaPrimeiraPerguntaDeCliente)
{
  // Each call opens and closes its own Fixture, so the cheque is written outside the server
  // object, which has to notice it by itself.
  const auto acrescenta = [&](LONGLONG valor, LONG cliente) {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = valor;
    cheque.situacao = 1;
    PoeCampo(&cheque, CampoCheque::CLIENTE, cliente);
    Fixture fixture(armazem_.Caminho(), "EMPRESA");
    fixture.ChequeTerceiro(cheque);
  };
  const auto doCliente = [](LONG cliente) {
    REG_FILTRO_CHEQUES filtro{};
    filtro.cliente = cliente;
    return filtro;
  };
  acrescenta(1, 7);
  acrescenta(2, 8);
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  // The colon stands alone because these cheques have no remarks.
  EXPECT_EQ(ChequesDoFiltro(servidor, doCliente(7)), (std::vector<std::string>{"1:"}));
  acrescenta(3, 7);
  EXPECT_EQ(ChequesDoFiltro(servidor, doCliente(7)), (std::vector<std::string>{"1:", "3:"}));
  // The object has so far answered for customer 7; asked about 8, it must neither repeat those
  // rows nor report that there are none.
  EXPECT_EQ(ChequesDoFiltro(servidor, doCliente(8)), (std::vector<std::string>{"2:"}));
  acrescenta(4, 8);
  EXPECT_EQ(ChequesDoFiltro(servidor, doCliente(8)), (std::vector<std::string>{"2:", "4:"}));
  // Ends with the whole table, in filing order, from an object whose earlier questions were all
  // about one customer.
  EXPECT_EQ(ChequesDoFiltro(servidor, REG_FILTRO_CHEQUES{}), (std::vector<std::string>{"1:", "2:", "3:", "4:"}));
  servidor->Release();
  EsperaNadaVivo();
}

TEST_F(ServidorTesourariaTest, FalhasInjetadasSemInicializaESlotsNaoServidos)
{
  IQVZR_Tesouraria* const semInicializa = Cria();
  // Starts as a pointer that is not null and must not be followed, so the null expected after the
  // refused call has to be written by the server.
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* linhas = reinterpret_cast<BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>*>(1);
  EXPECT_EQ(semInicializa->BuscaBaixasAdiantamento(1, 1, &linhas), E_UNEXPECTED);
  EXPECT_EQ(linhas, nullptr);  // an out pointer is cleared whatever the answer
  semInicializa->Release();

  IQVZR_Tesouraria* const servidor = CriaInicializado();
  EscopoFalhas falhas;
  // One unavailability is set for the server as a whole and one E_FAIL for BuscaRecibo by name.
  // The first count uses up the former, so the same call succeeds when repeated, and the latter
  // waits until BuscaRecibo is called.
  falhas->IndisponivelNasChamadas(SERVIDOR_TESOURARIA, 1);
  falhas->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaRecibo", E_FAIL, 1);
  LONG quantidade = 0;
  EXPECT_EQ(servidor->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade),
            RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade), S_OK);
  BLOCO_LISTA<tagREG_RECIBOPS>* recibos = nullptr;
  BLOCO_LISTA<BYTE>* segundo = nullptr;
  EXPECT_EQ(servidor->BuscaRecibo(REG_SELECAO_RECIBO{}, &recibos, &segundo), E_FAIL);
  // Nothing is freed after the injected failure: both out pointers must be null, so the caller has
  // no blocks to release.
  EXPECT_EQ(recibos, nullptr);
  EXPECT_EQ(segundo, nullptr);
  // With one out pointer missing the call is refused, and the pointer that was given is still left
  // null.
  EXPECT_EQ(servidor->BuscaRecibo(REG_SELECAO_RECIBO{}, &recibos, nullptr), E_POINTER);
  EXPECT_EQ(recibos, nullptr);
  // No such advance was filed, yet the answer is S_OK with a block, which is why it is freed
  // without a look at its quantity.
  EXPECT_EQ(servidor->BuscaBaixasAdiantamento(2125, 42, &linhas), S_OK);
  CoTaskMemFree(linhas->itens.Solta());
  CoTaskMemFree(linhas);
  // The calls are recorded in order, with the arguments as text, so the last one must be the call
  // just made with month 2125 and number 42.
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  ASSERT_FALSE(chamadas.empty());
  EXPECT_EQ(chamadas.back(), (ChamadaServidor{"Tesouraria", "BuscaBaixasAdiantamento", "mesAno=2125 numero=42"}));

  BSTR texto = nullptr;
  EXPECT_EQ(servidor->BuscaTexto(1, &texto), E_NOTIMPL);
  EXPECT_EQ(servidor->Reservado4(), E_NOTIMPL);
  servidor->Release();
  EsperaNadaVivo();
}

// An issued cheque comes back by its key with its texts, which the caller
// frees; an unknown key, and a store that never kept issued cheques, answer
// S_FALSE with a zeroed record and no texts.
TEST_F(ServidorTesourariaTest, ChequeEmitidoPelaChave)
{
  {
    // This part runs before any issued cheque is filed, so the server meets a store without them.
    // It is released before the fixture below writes.
    IQVZR_Tesouraria* const servidor = CriaInicializado();
    // Filled with values other than zero, so the zeroed record expected after S_FALSE must have
    // been written by the call.
    REG_CHEQUE_EMPRESA cheque = NovoChequeEmitido(9, 9, 1, 1, 1);
    BSTR textos = nullptr;
    EXPECT_EQ(servidor->BuscaCheque(7, &cheque, &textos), S_FALSE);
    const REG_CHEQUE_EMPRESA zerado{};
    EXPECT_EQ(std::memcmp(&cheque, &zerado, sizeof cheque), 0);
    EXPECT_EQ(textos, nullptr);
    servidor->Release();
  }
  const REG_CHEQUE_EMPRESA gravado = NovoChequeEmitido(7, 123456, 1500000, 11, DataCompacta(2, 3, 2026));
  {
    FixtureChequesEmitidos fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Cheque(gravado, "Fornecedor Alfa\r\nDocto: NF 10\r\n");
  }
  IQVZR_Tesouraria* const servidor = CriaInicializado();
  const struct {
    LONG chave;
    HRESULT esperado;
    const char16_t* textos;
  } casos[] = {{7, S_OK, u"Fornecedor Alfa\r\nDocto: NF 10\r\n"}, {8, S_FALSE, nullptr}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.chave);
    REG_CHEQUE_EMPRESA cheque{};
    BSTR textos = nullptr;
    EXPECT_EQ(servidor->BuscaCheque(caso.chave, &cheque, &textos), caso.esperado);
    // Frees the texts at the end of each turn of the loop, before the check for live strings at
    // the end of the test.
    const BstrPtr dono(textos);
    const REG_CHEQUE_EMPRESA esperado = caso.esperado == S_OK ? gravado : REG_CHEQUE_EMPRESA{};
    EXPECT_EQ(std::memcmp(&cheque, &esperado, sizeof cheque), 0);
    // A null text is replaced by "-" on both sides: a string cannot be built from a null pointer,
    // and this way null still differs from an empty text.
    EXPECT_EQ(textos == nullptr ? std::u16string(u"-") : std::u16string(textos),
              caso.textos == nullptr ? std::u16string(u"-") : std::u16string(caso.textos));
  }
  servidor->Release();
  EsperaNadaVivo();
}

}  // namespace
