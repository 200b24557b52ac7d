// What the title filter of SetFiltro selects when BuscaQuantidade counts:
// one row per honoured byte, over a small store of titles.
#include "servers/recpag/FiltroTitulos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/Servidores.h"
#include "servers/store/Armazem.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ListaNoFiltro.h"

namespace {

// A day of 2026, the year of all the test's dates except the issue date of title 6.
WORD Dia(WORD dia, WORD mes) { return DataCompacta(dia, mes, 2026); }

// Titles 1 to 6 of customers 110 and 120 and supplier 210.
class FiltroTitulosTest : public ::testing::Test {
 protected:
  // Builds the store, points the servers at it through the environment and registers them, so that
  // Selecionados can create one through COM. Each title differs from the others in a few fields,
  // so that a filter byte picks out a recognisable set.
  void SetUp() override
  {
    // Process id and test name together give each test a folder of its own, which TearDown can
    // delete whole.
    pasta_ = std::filesystem::temp_directory_path() /
             ("filtro-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta_);
    caminho_ = (pasta_ / "dados.db").string();
    // A temporary object: the store it creates is closed again before the fixture opens the file.
    ASSERT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    RegistraServidores();

    Fixture fixture(caminho_, "EMPRESA");
    // 1: open, overdue at 30/06, document kind 3, history 8.
    tagREG_RECPAGPS aberto = Titulo(1, 'R', 110, Dia(5, 3), Dia(5, 4));
    // Only title 1 has this document kind and this history, so the filters on them select it alone
    // or drop it alone.
    aberto.tipoDocumento = 3;
    aberto.historico = 8;
    PoeTexto(aberto.numeroTitulo, "NF 10-1");
    fixture.Titulo(aberto);
    // 2: fully settled on 10/04, with a commission of representative 77.
    tagREG_RECPAGPS baixado = Titulo(2, 'R', 120, Dia(10, 3), Dia(10, 4));
    // Settled value equal to title value is what takes title 2 out of the open and overdue
    // selections, although it fell due on 10/04.
    baixado.valorBaixado.int64 = baixado.valorTitulo.int64;
    baixado.temComissoes = 'S';
    fixture.Titulo(baixado);
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 21;
    baixa.dataBaixa = Dia(10, 4);
    fixture.Baixa(baixado, baixa);
    // The commission is a record of its own, number 90, linked to title 2. The representative
    // filter finds title 2 through its 77, and 90 itself appears in no expected list.
    tagREG_RECPAGPS comissao = NovoTitulo(90, 'P', Dia(10, 3), 1000);
    comissao.clienteFornecedor = 77;
    fixture.Comissao(baixado, comissao);
    // 3: partly settled on 20/05, due in the future.
    tagREG_RECPAGPS parcial = Titulo(3, 'R', 110, Dia(15, 3), Dia(15, 8));
    // 300000 of 1000000 settled: the title counts as partly settled and still as open.
    parcial.valorBaixado.int64 = 300000;
    PoeTexto(parcial.numeroTitulo, "NF 10-2");
    fixture.Titulo(parcial);
    // The same record is used again with a new number and date for the settlement of title 3.
    baixa.numeroBaixa = 22;
    baixa.dataBaixa = Dia(20, 5);
    fixture.Baixa(parcial, baixa);
    // 4: a forecast, entry date 01/06.
    tagREG_RECPAGPS previsao = Titulo(4, 'R', 120, Dia(20, 3), Dia(20, 9));
    previsao.previsao = 'S';
    // The only entry date the test sets, so a June range on that date can find title 4 alone.
    previsao.dataEntSai = Dia(1, 6);
    fixture.Titulo(previsao);
    // 5: a payable.
    fixture.Titulo(Titulo(5, 'P', 210, Dia(25, 3), Dia(25, 4)));
    // 6: issued in 2025.
    fixture.Titulo(Titulo(6, 'R', 110, DataCompacta(1, 12, 2025), DataCompacta(1, 1, 2026)));
  }

  // The variable belongs to the whole process; left set, it would point later tests at a deleted
  // store.
  void TearDown() override
  {
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(pasta_);
  }

  // The common title: worth 1000000, nothing settled, no commissions. SetUp changes only the
  // fields a case is about.
  static tagREG_RECPAGPS Titulo(LONG numero, char tipo, LONG pessoa, WORD emissao, WORD vencimento)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, 1000000);
    titulo.clienteFornecedor = pessoa;
    titulo.vencimento = vencimento;
    titulo.temComissoes = 'N';
    return titulo;
  }

  // The numbers of the titles the filter selects (kind "R" with "R").
  std::vector<LONG> Selecionados(const REG_FILTRO_RECPAGPS& filtro, const char16_t* tipo = nullptr)
  {
    // A new server object for each call, so no filter or count of an earlier case can reach the
    // next one.
    MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
    IQVZR_RecPag* const servidor = static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf));
    const BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->Inicializa(empresa.get(), 1, 0), S_OK);
    EXPECT_EQ(servidor->SetFiltro(filtro), S_OK);
    // Without a kind, a null BSTR is passed and the count takes receivables and payables alike.
    const BstrPtr tipoTitulo(tipo == nullptr ? nullptr : SysAllocString(tipo));
    LONG quantidade = 0;
    // The count comes first: it runs the filter, its result sizes the buffer, and BuscaPonteiros
    // then fetches that many keys of the selection.
    EXPECT_EQ(servidor->BuscaQuantidade(tipoTitulo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
    std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
    std::vector<LONG> numeros;
    // With nothing selected there are no keys to fetch, and the empty list is the answer.
    if (quantidade > 0) {
      EXPECT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros.data()), S_OK);
      for (const REG_PONTEIRO_PS& ponteiro : ponteiros)
        numeros.push_back(static_cast<LONG>(ponteiro.numero));
    }
    servidor->Release();
    return numeros;
  }

  std::filesystem::path pasta_;
  std::string caminho_;
};

// One row of the table: preenche sets bytes in a zeroed filter, and esperados gives the numbers in
// the order the server must return them. It is a std::function because some rows capture the lists
// they point to.
struct CasoFiltro {
  const char* nome;
  std::function<void(REG_FILTRO_RECPAGPS&)> preenche;
  std::vector<LONG> esperados;
};

// The lists follow the issue date, not the number: title 6, issued in December 2025, comes first,
// then 1 to 5, issued from 5 to 25 March 2026.
TEST_F(FiltroTitulosTest, CadaByteHonradoSelecionaOsSeusTitulos)
{
  // Lists go in as text, one number per line. The filters take only the slot, so both objects must
  // live until the last case has run.
  const ListaNoFiltro contas(u"120\n210\n");
  const ListaNoFiltro tipos(u"3\n");
  const CasoFiltro casos[] = {
      {"nenhum byte: todos", [](REG_FILTRO_RECPAGPS&) {}, {6, 1, 2, 3, 4, 5}},
      {"abertos", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_ABERTOS, 'S'); }, {6, 1, 3, 4, 5}},
      {"vencidos até 30/06",
       [](REG_FILTRO_RECPAGPS& f) {
         PoeNoFiltro<char>(f, FILTRO_VENCIDOS, 'S');
         // The final date is the day overdue is judged at: 6, 1 and 5 fell due before 30/06, 3 and
         // 4 fall due later, and 2 is settled.
         f.dataFinal = Dia(30, 6);
       },
       {6, 1, 5}},
      {"baixados", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_BAIXADOS, 'S'); }, {2}},
      {"baixados em parte", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_PARCIAIS, 'S'); }, {3}},
      {"sem previsões", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_SEM_PREVISAO, 'S'); }, {6, 1, 2, 3, 5}},
      {"só previsões", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_SO_PREVISAO, 'S'); }, {4}},
      {"só com comissão", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_SO_COMISSAO, 'S'); }, {2}},
      {"sem comissão", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<char>(f, FILTRO_SEM_COMISSAO, 'S'); }, {6, 1, 3, 4, 5}},
      {"representante 77", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<LONG>(f, FILTRO_REPRESENTANTE, 77); }, {2}},
      {"documento 3", [](REG_FILTRO_RECPAGPS& f) { f.ponteiroDocumento = 3; }, {1}},
      {"histórico 8 fora", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<WORD>(f, FILTRO_HISTORICO_FORA, 8); }, {6, 2, 3, 4, 5}},
      {"só o histórico 8", [](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<WORD>(f, FILTRO_HISTORICO_SOMENTE, 8); }, {1}},
      {"clientes 120 e 210", [&](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<BstrSlot>(f, FILTRO_CONTAS, contas.slot); },
       {2, 4, 5}},
      {"tipos 3 fora", [&](REG_FILTRO_RECPAGPS& f) { PoeNoFiltro<BstrSlot>(f, FILTRO_TIPOS_FORA, tipos.slot); },
       {6, 2, 3, 4, 5}},
      {"emissão em 2026",
       [](REG_FILTRO_RECPAGPS& f) {
         // With tipoData left at zero the range applies to the issue date, which drops only title
         // 6.
         f.dataInicial = Dia(1, 1);
         f.dataFinal = Dia(31, 12);
       },
       {1, 2, 3, 4, 5}},
      {"vencimento em abril",
       [](REG_FILTRO_RECPAGPS& f) {
         // 'V' moves the range to the due date. Title 2 stays in although settled, since no byte
         // asks for open titles only.
         f.tipoData = 'V';
         f.dataInicial = Dia(1, 4);
         f.dataFinal = Dia(30, 4);
       },
       {1, 2, 5}},
      {"entrada em junho",
       [](REG_FILTRO_RECPAGPS& f) {
         // 'S' compares dataEntSai, which is 01/06 on title 4.
         f.tipoData = 'S';
         f.dataInicial = Dia(1, 6);
         f.dataFinal = Dia(30, 6);
       },
       {4}},
      {"baixa em maio (tipo de data B)",
       [](REG_FILTRO_RECPAGPS& f) {
         // 'B' looks at the dates of the settlements: title 3 had one on 20/05, and that it is
         // only partly paid makes no difference.
         f.tipoData = 'B';
         f.dataInicial = Dia(1, 5);
         f.dataFinal = Dia(31, 5);
       },
       {3}},
      {"fluxo de caixa de abril: vencidos ou baixados nele",
       [](REG_FILTRO_RECPAGPS& f) {
         // This byte widens 'B' to titles due or settled in the range. Titles 1 and 5 are only due
         // in April; title 2 is both due and settled on 10/04 and must still come once.
         f.tipoData = 'B';
         PoeNoFiltro<BYTE>(f, FILTRO_DATA_BAIXA, FLUXO_DE_CAIXA);
         f.dataInicial = Dia(1, 4);
         f.dataFinal = Dia(30, 4);
       },
       {1, 2, 5}},
      {"só títulos com baixa em abril",
       [](REG_FILTRO_RECPAGPS& f) {
         // A settlement range of its own, apart from dataInicial and dataFinal: 10/04 lets title 2
         // in, 20/05 keeps title 3 out.
         PoeNoFiltro<char>(f, FILTRO_COM_BAIXA, 'B');
         PoeNoFiltro<WORD>(f, FILTRO_BAIXA_INICIAL, Dia(1, 4));
         PoeNoFiltro<WORD>(f, FILTRO_BAIXA_FINAL, Dia(30, 4));
       },
       {2}},
      {"números que começam por NF 10-",
       [](REG_FILTRO_RECPAGPS& f) { std::memcpy(reinterpret_cast<char*>(&f) + FILTRO_NUMERO_TITULO, "NF 10-*", 7); },
       {1, 3}},
      {"o número NF 10-2", [](REG_FILTRO_RECPAGPS& f) { std::memcpy(reinterpret_cast<char*>(&f) + FILTRO_NUMERO_TITULO, "NF 10-2", 7); },
       {3}},
      {"marcas 222 e 224 não selecionam",
       [](REG_FILTRO_RECPAGPS& f) {
         // Both bytes are set and the selection stays whole, which pins down that the filter
         // ignores them.
         PoeNoFiltro<char>(f, FILTRO_MARCA_222, 'S');
         PoeNoFiltro<char>(f, FILTRO_MARCA_224, 'S');
       },
       {6, 1, 2, 3, 4, 5}},
  };
  for (const CasoFiltro& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Zeroed for each case, so that only the bytes this case sets can select.
    REG_FILTRO_RECPAGPS filtro{};
    caso.preenche(filtro);
    EXPECT_EQ(Selecionados(filtro), caso.esperados);
  }
}

// The kind given to the count and the filter must both hold: the open titles 6, 1, 3, 4 and 5
// divide into four receivables and the one payable.
TEST_F(FiltroTitulosTest, OFiltroSeSomaAoTipoDaContagem)
{
  REG_FILTRO_RECPAGPS filtro{};
  PoeNoFiltro<char>(filtro, FILTRO_ABERTOS, 'S');
  EXPECT_EQ(Selecionados(filtro, u"R"), (std::vector<LONG>{6, 1, 3, 4}));
  EXPECT_EQ(Selecionados(filtro, u"P"), (std::vector<LONG>{5}));
}

}  // namespace
