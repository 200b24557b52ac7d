/*
 * Files records with Fixture in a temporary store, then asks a server created through COM for them
 * and checks results, contents and ownership. Reading a selection takes ordered calls that share
 * state in the server: BuscaQuantidade fixes the set that BuscaPonteiros and BuscaRegistros hand
 * out, and BuscaQuantidadeComissao does the same for BuscaRegistrosComissao. Blocks and BSTRs
 * handed back belong to the caller, and several tests compare the live counts with those taken in
 * SetUp. EscopoFalhas makes chosen calls fail and gives access to the log of calls.
 */
#include "servers/recpag/ServidorRecPag.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/Servidores.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// A fresh empty store named by TRAVESSOL_DADOS for each test, and the server
// created through the class-factory table.
class ServidorRecPagTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    pasta_ = PastaDoTeste();
    std::filesystem::create_directories(pasta_);
    caminho_ = (pasta_ / "dados.db").string();
    // The temporary creates the store and is destroyed with the statement, so it isn't open when
    // the test starts. If creation fails, the fatal assertion makes gtest skip the test body, but
    // TearDown still runs.
    ASSERT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    // Has to come before the first Cria(), which finds the class through CoCreateInstanceEx.
    RegistraServidores();
    // The counts are taken last, so nothing allocated by the steps above is charged to the test.
    blocosAntes_ = BlocosTarefaVivos();
    bstrsAntes_ = BstrsVivos();
  }

  void TearDown() override
  {
    ::unsetenv("TRAVESSOL_DADOS");
    // Removes the whole folder, with whatever else the test left beside the store.
    std::filesystem::remove_all(pasta_);
  }

  // Returns a server on which Inicializa has not been called, which some tests need to check
  // E_UNEXPECTED. The interface was requested by its IID, so pItf already holds that pointer and
  // the cast through void only changes its static type.
  IQVZR_RecPag* Cria()
  {
    MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
    EXPECT_EQ(CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
    return static_cast<IQVZR_RecPag*>(static_cast<void*>(qi.pItf));
  }

  // The company must be the one the tests give to Fixture, or the server would find none of their
  // records. BstrPtr frees the name as soon as the helper returns.
  IQVZR_RecPag* CriaInicializado()
  {
    IQVZR_RecPag* const servidor = Cria();
    BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->Inicializa(empresa.get(), 1, 0), S_OK);
    return servidor;
  }

  std::filesystem::path pasta_;
  std::string caminho_;
  LONG blocosAntes_ = 0;
  LONG bstrsAntes_ = 0;
};

// A settlement with its own BSTR, or with an empty slot when texto is null. The caller must call
// Libera on the text, and the key of the title is left unset.
tagREG_BAIXAPS NovaBaixa(LONG numeroBaixa, const char16_t* texto)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numeroBaixa;
  baixa.valorPrincipal.int64 = 12345;
  std::strcpy(baixa.numero, "DOC-1");
  baixa.texto.Guarda(texto == nullptr ? nullptr : SysAllocString(texto));
  return baixa;
}

TEST_F(ServidorRecPagTest, TitulosEBaixasVoltamComoForamGravados)
{
  tagREG_RECPAGPS receber1 = NovoTitulo(1, 'R', DataCompacta(15, 3, 2009), 100000);
  std::strcpy(receber1.numeroTitulo, "NF 1");
  receber1.reservado474[97] = 0x5A;  // an unnamed byte travels too
  const tagREG_RECPAGPS pagar = NovoTitulo(2, 'P', DataCompacta(16, 3, 2009), 200000);
  const tagREG_RECPAGPS receber2 = NovoTitulo(3, 'R', DataCompacta(1, 4, 2009), 300000);
  tagREG_BAIXAPS comTexto = NovaBaixa(10, u"Baixa parcial");
  tagREG_BAIXAPS semTexto = NovaBaixa(11, nullptr);
  {
    Fixture fixture(caminho_, "EMPRESA");
    // The titles are filed as 3, 2, 1, so the key order expected below is the server's work.
    for (const tagREG_RECPAGPS& titulo : {receber2, pagar, receber1})
      fixture.Titulo(titulo);
    fixture.Baixa(receber1, comTexto);
    fixture.Baixa(receber1, semTexto);
  }
  // The test's own text is freed before any read, so the string that comes back can't be this one.
  comTexto.texto.Libera();

  IQVZR_RecPag* const servidor = CriaInicializado();
  ASSERT_EQ(servidor->SetFiltro(REG_FILTRO_RECPAGPS{}), S_OK);
  BstrPtr tipo(SysAllocString(u"R"));
  LONG quantidade = 0;
  // Kind R selects two of the three titles, leaving out the payable one, and fixes the set that
  // the next two calls read.
  ASSERT_EQ(servidor->BuscaQuantidade(tipo.get(), 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  ASSERT_EQ(quantidade, 2);
  REG_PONTEIRO_PS ponteiros[2]{};
  ASSERT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros), S_OK);
  tagREG_RECPAGPS titulos[2]{};
  ASSERT_EQ(servidor->BuscaRegistros(quantidade, ponteiros, titulos), S_OK);
  EXPECT_TRUE(MesmosBytes(titulos[0], receber1));  // in key order
  EXPECT_TRUE(MesmosBytes(titulos[1], receber2));

  // One slot more than the two settlements filed, to see what happens to the rest of the array.
  tagREG_BAIXAPS baixas[3]{};
  baixas[2].numeroBaixa = 99;  // a slot past the stored ones is cleared, not left stale
  ASSERT_EQ(servidor->BuscaRegistrosBaixa(MesAnoDaData(receber1.emissao), 1, 3, baixas), S_OK);
  EXPECT_EQ(std::u16string(baixas[0].texto.Resolve()), u"Baixa parcial");
  EXPECT_EQ(baixas[1].texto.Resolve(), nullptr);
  EXPECT_TRUE(MesmosBytes(baixas[2], tagREG_BAIXAPS{}));
  // The text is released before the whole records are compared, as was done for comTexto, because
  // two equal strings would still have different addresses in their slots.
  baixas[0].texto.Libera();
  // NovaBaixa sets no title key, while the record read back carries that of receber1, so the
  // expected record needs the same two values.
  comTexto.mesAno = MesAnoDaData(receber1.emissao);
  comTexto.numeroTitulo = 1;
  EXPECT_TRUE(MesmosBytes(baixas[0], comTexto));
  servidor->Release();
  // The test's own BSTR is still alive here and would make the count one too high.
  tipo.reset();
  EXPECT_EQ(BstrsVivos(), bstrsAntes_);
}

TEST_F(ServidorRecPagTest, SelecaoPorTipoPessoaEDatas)
{
  tagREG_RECPAGPS a = NovoTitulo(1, 'R', DataCompacta(10, 1, 2020), 1);
  a.clienteFornecedor = 7;
  // Issued in January but due in March, so the cases by issue date and those by due date give
  // different answers for this title.
  a.vencimento = DataCompacta(10, 3, 2020);
  tagREG_RECPAGPS b = NovoTitulo(2, 'P', DataCompacta(10, 2, 2020), 1);
  b.clienteFornecedor = 7;
  tagREG_RECPAGPS c = NovoTitulo(3, ' ', DataCompacta(10, 3, 2020), 1);  // any kind but 'R' is payable
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(a);
    fixture.Titulo(b);
    fixture.Titulo(c);
    fixture.Titulo(NovoTitulo(4, 'R', DataCompacta(10, 1, 2020), 1));
  }
  // A date of 0 leaves that end of the range open, a null tipo accepts both kinds and pessoa 0
  // accepts any person.
  struct Caso {
    const char16_t* tipo;
    WORD data1, data2;
    LONG pessoa;
    const char16_t* tipoData;
    LONG esperado;
  };
  // P counts b and c. From 1 February on, the issue dates of b and c remain; up to 28 February,
  // those of a, b and title 4. From 11 January to 9 March only b counts: a and title 4 were issued
  // one day too early and c one day too late, although their months lie inside the range.
  const Caso casos[] = {
      {u"T", 0, 0, 0, nullptr, 4},
      {u"P", 0, 0, 0, nullptr, 2},
      {u"R", 0, 0, 7, u"L", 1},
      {nullptr, DataCompacta(1, 2, 2020), 0, 0, u"E", 2},
      {nullptr, 0, DataCompacta(28, 2, 2020), 0, u"E", 3},
      {nullptr, DataCompacta(1, 3, 2020), DataCompacta(31, 3, 2020), 0, u"V", 2},
      // Issue dates inside a month: the month bounds the read, the days still count.
      {nullptr, DataCompacta(10, 2, 2020), DataCompacta(10, 2, 2020), 0, u"E", 1},
      {nullptr, DataCompacta(11, 1, 2020), DataCompacta(9, 3, 2020), 0, u"E", 1},
      {u"R", DataCompacta(1, 1, 2020), DataCompacta(31, 1, 2020), 7, u"E", 1},
  };
  IQVZR_RecPag* const servidor = CriaInicializado();
  // One server answers all the cases, so a condition kept from the previous count would show up in
  // the next.
  for (const Caso& caso : casos) {
    BstrPtr tipo(caso.tipo ? SysAllocString(caso.tipo) : nullptr);
    BstrPtr tipoData(caso.tipoData ? SysAllocString(caso.tipoData) : nullptr);
    // Starts at -1, which no case expects, so a count the server fails to write is noticed.
    LONG quantidade = -1;
    EXPECT_EQ(servidor->BuscaQuantidade(tipo.get(), caso.data1, caso.data2, 0, caso.pessoa, tipoData.get(), &quantidade),
              S_OK);
    EXPECT_EQ(quantidade, caso.esperado) << (caso.tipoData ? char(caso.tipoData[0]) : '-') << caso.data1;
  }
  servidor->Release();
}

TEST_F(ServidorRecPagTest, BlocosDeMemoriaDeTarefaSaoDoChamador)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(5, 'R', DataCompacta(2, 5, 2021), 1);
  tagREG_VALORES_RECPAGPS linhas[2]{};
  linhas[0].tipo = 1;
  linhas[1].tipo = 2;
  linhas[1].valor.int64 = 777;
  std::strcpy(linhas[1].numero, "123");
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(titulo);
    // The description goes in as narrow text and is expected back as a UTF-16 BSTR; the accented
    // letter checks the conversion.
    fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), linhas, "Nota é A\n");
    fixture.Destaque(3, "Frete");
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  // Three allocations come back: the block, its array of lines and the BSTR of descriptions. The
  // inner two are freed first, because their pointers live in the block.
  REG_BLOCO_VALORES* valores = nullptr;
  ASSERT_EQ(servidor->BuscaValores(ChaveDoTitulo(titulo).mesAno, 5, &valores), S_OK);
  ASSERT_EQ(valores->quantidade, 2);
  EXPECT_TRUE(MesmosBytes(valores->linhas.Resolve()[1], linhas[1]));
  EXPECT_EQ(std::u16string(valores->descricoes.Resolve()), u"Nota é A\n");
  valores->descricoes.Libera();
  CoTaskMemFree(valores->linhas.Solta());
  CoTaskMemFree(valores);

  BLOCO_LISTA<tagREG_DESTAQUEPS>* destaques = nullptr;
  ASSERT_EQ(servidor->BuscaDestaque(&destaques), S_OK);
  ASSERT_EQ(destaques->quantidade, 1);
  EXPECT_STREQ(destaques->itens.Resolve()[0].nome, "Frete");
  CoTaskMemFree(destaques->itens.Solta());
  CoTaskMemFree(destaques);

  BLOCO_LISTA<tagREG_RECPAGPS>* impostos = nullptr;  // an empty list: a block with count 0
  ASSERT_EQ(servidor->BuscaRegistrosRetencoes(ChaveDoTitulo(titulo).mesAno, 5, 4, &impostos), S_OK);
  EXPECT_EQ(impostos->quantidade, 0);
  // An empty list may have no array; CoTaskMemFree accepts null, so the same two frees serve both
  // cases.
  CoTaskMemFree(impostos->itens.Solta());
  CoTaskMemFree(impostos);
  servidor->Release();
  // Checked after Release, so memory the server still held at its end would count as a leak too.
  EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
  EXPECT_EQ(BstrsVivos(), bstrsAntes_);
}

TEST_F(ServidorRecPagTest, ResultadosDeRegistroAusenteEDeChamadaSemInicializa)
{
  const tagREG_RECPAGPS titulo = NovoTitulo(8, 'P', DataCompacta(2, 5, 2021), 1);
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(titulo);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(titulo), "1;2;3");
  }
  IQVZR_RecPag* const semInicializa = Cria();
  BSTR texto = nullptr;
  // Without Inicializa the call fails before its arguments matter; no company has been chosen yet.
  EXPECT_EQ(semInicializa->BuscaContas(1, 1, 2, &texto), E_UNEXPECTED);
  semInicializa->Release();

  IQVZR_RecPag* const servidor = CriaInicializado();
  const WORD mesAno = ChaveDoTitulo(titulo).mesAno;
  EXPECT_EQ(servidor->BuscaContas(mesAno, 8, ORIGEM_PAGAR, &texto), S_OK);
  EXPECT_EQ(std::u16string(texto), u"1;2;3");
  // Freed before the next call, which overwrites texto.
  SysFreeString(texto);
  EXPECT_EQ(servidor->BuscaContas(mesAno, 9, ORIGEM_PAGAR, &texto), S_FALSE);
  // texto held a freed address before the call, so null here means the server cleared it.
  EXPECT_EQ(texto, nullptr);
  // Title 8 does have a classification, so the refusal is due to the origin 6 alone.
  EXPECT_EQ(servidor->BuscaContas(mesAno, 8, 6, &texto), E_INVALIDARG);
  REG_BLOCO_VALORES* valores = nullptr;
  EXPECT_EQ(servidor->BuscaValores(mesAno, 9, &valores), S_FALSE);
  // An unknown title gives S_FALSE and no block at all, unlike the lists, which answer with an
  // empty block.
  EXPECT_EQ(valores, nullptr);
  tagREG_RECPAGPS comissoes[1]{};
  EXPECT_EQ(servidor->BuscaRegistrosComissao(1, comissoes), E_UNEXPECTED);  // no count before
  REG_MESTRE_RECPAGPS mestre{};
  EXPECT_EQ(servidor->GravaParametros(&mestre), E_NOTIMPL);
  servidor->Release();
}

// A title's classification is read with the title: what it answers must
// not change for a title with or without a classification, for another
// origin of it, nor for a classification filed without its title.
TEST_F(ServidorRecPagTest, ClassificacaoDoTituloLidaComOTitulo)
{
  const tagREG_RECPAGPS comTexto = NovoTitulo(8, 'P', DataCompacta(2, 5, 2021), 1);
  const tagREG_RECPAGPS semTexto = NovoTitulo(9, 'R', DataCompacta(2, 5, 2021), 1);
  // Both titles have the same issue date, so this one value serves all the cases.
  const WORD mesAno = ChaveDoTitulo(comTexto).mesAno;
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(comTexto);
    fixture.Titulo(semTexto);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(comTexto), "1;2;3");
    fixture.Contas(ORIGEM_RECEBER, REG_PONTEIRO_PS{mesAno, 30}, "4;5;6");  // no title of its own
  }
  struct Caso {
    LONG numero;
    LONG origem;
    HRESULT resultado;
    const char16_t* texto;  // null: none handed back
  };
  // A title that exists without a classification for the origin asked answers S_OK with empty
  // text: title 8 is classified only as payable, title 9 not at all. Number 30 has a
  // classification but no title and still answers. Only 31, which has neither, gives S_FALSE.
  const Caso casos[] = {
      {8, ORIGEM_PAGAR, S_OK, u"1;2;3"},
      {8, ORIGEM_RECEBER, S_OK, u""},
      {9, ORIGEM_RECEBER, S_OK, u""},
      {30, ORIGEM_RECEBER, S_OK, u"4;5;6"},
      {31, ORIGEM_RECEBER, S_FALSE, nullptr},
  };
  IQVZR_RecPag* const servidor = CriaInicializado();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.numero);
    BSTR texto = nullptr;
    EXPECT_EQ(servidor->BuscaContas(mesAno, caso.numero, caso.origem, &texto), caso.resultado);
    if (caso.texto == nullptr) {
      EXPECT_EQ(texto, nullptr);
    } else {
      // By convention a null BSTR equals an empty string, so either form is accepted where the
      // text is empty.
      EXPECT_EQ(std::u16string(texto != nullptr ? texto : u""), caso.texto);
    }
    // SysFreeString ignores null, so the case without a text needs no branch.
    SysFreeString(texto);
  }
  servidor->Release();
  EXPECT_EQ(BstrsVivos(), bstrsAntes_);
}

// Callers place slot 10 either before or after reading the positions and
// records: both orders read the selection of the last count.
TEST_F(ServidorRecPagTest, FinalizaBuscaResponde0EMantemASelecao)
{
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(NovoTitulo(1, 'R', DataCompacta(3, 3, 2022), 1));
    fixture.Titulo(NovoTitulo(2, 'R', DataCompacta(4, 3, 2022), 1));
  }
  IQVZR_RecPag* const semInicializa = Cria();
  EXPECT_EQ(semInicializa->FinalizaBusca(), E_UNEXPECTED);
  semInicializa->Release();

  IQVZR_RecPag* const servidor = CriaInicializado();
  ASSERT_EQ(servidor->SetFiltro(REG_FILTRO_RECPAGPS{}), S_OK);
  LONG quantidade = 0;
  ASSERT_EQ(servidor->BuscaQuantidade(nullptr, 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  ASSERT_EQ(quantidade, 2);
  // Placed between the count and the reads: the positions below must still come from the selection
  // of two.
  EXPECT_EQ(servidor->FinalizaBusca(), S_OK);
  REG_PONTEIRO_PS ponteiros[2]{};
  ASSERT_EQ(servidor->BuscaPonteiros(quantidade, ponteiros), S_OK);
  tagREG_RECPAGPS titulos[2]{};
  ASSERT_EQ(servidor->BuscaRegistros(quantidade, ponteiros, titulos), S_OK);
  EXPECT_EQ(static_cast<LONG>(titulos[1].numero), 2);
  EXPECT_EQ(servidor->FinalizaBusca(), S_OK);
  // With null instead of positions, the records are taken from the selection itself, in its order,
  // even after a second FinalizaBusca.
  ASSERT_EQ(servidor->BuscaRegistros(quantidade, nullptr, titulos), S_OK);
  EXPECT_EQ(static_cast<LONG>(titulos[0].numero), 1);
  servidor->Release();
}

TEST_F(ServidorRecPagTest, IndisponivelNVezesDepoisResponde)
{
  IQVZR_RecPag* const servidor = CriaInicializado();
  // Set up after Inicializa has succeeded, so the two refusals fall on the calls made below and
  // not on the creation of the server.
  EscopoFalhas falhas;
  falhas->IndisponivelNasChamadas(SERVIDOR_RECPAG, 2);
  falhas->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaDestaque", E_ACCESSDENIED, 1);
  LONG quantidade = 0;
  EXPECT_EQ(servidor->BuscaQuantidade(nullptr, 0, 0, 0, 0, nullptr, &quantidade), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->BuscaQuantidade(nullptr, 0, 0, 0, 0, nullptr, &quantidade), RPC_E_SERVIDOR_INDISPONIVEL);
  // The two refusals are used up, so the third identical call goes through.
  EXPECT_EQ(servidor->BuscaQuantidade(nullptr, 0, 0, 0, 0, nullptr, &quantidade), S_OK);
  BLOCO_LISTA<tagREG_DESTAQUEPS>* destaques = nullptr;
  EXPECT_EQ(servidor->BuscaDestaque(&destaques), E_ACCESSDENIED);
  EXPECT_EQ(destaques, nullptr);
  // Refused calls are counted too: two failures and one answer make three.
  EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_RECPAG, "BuscaQuantidade"), 3);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  ASSERT_FALSE(chamadas.empty());
  // Null strings are written to the log as 0, just like the zero numbers.
  EXPECT_EQ(chamadas.front(), (ChamadaServidor{"RecPag", "BuscaQuantidade",
                                               "tipo=0 data1=0 data2=0 quarto=0 pessoa=0 tipoData=0"}));
  servidor->Release();
}

// The entries of a title are handed out as its count found them, and the
// call log keys each records call by the title the count named.
TEST_F(ServidorRecPagTest, ComissoesEntreguesComoAContagemAsAchou)
{
  const tagREG_RECPAGPS primeiro = NovoTitulo(1, 'R', DataCompacta(3, 3, 2022), 1);
  const tagREG_RECPAGPS segundo = NovoTitulo(2, 'R', DataCompacta(3, 3, 2022), 1);
  const WORD mesAno = ChaveDoTitulo(primeiro).mesAno;
  {
    Fixture fixture(caminho_, "EMPRESA");
    fixture.Titulo(primeiro);
    fixture.Titulo(segundo);
    // The representative's number in clienteFornecedor tells the entries apart when they are read
    // back.
    for (const LONG representante : {501, 502}) {
      tagREG_RECPAGPS comissao{};
      comissao.clienteFornecedor = representante;
      fixture.Comissao(primeiro, comissao);
    }
    tagREG_RECPAGPS comissao{};
    comissao.clienteFornecedor = 503;
    fixture.Comissao(segundo, comissao);
  }
  IQVZR_RecPag* const servidor = CriaInicializado();
  EscopoFalhas falhas;
  falhas->LigaRegistro(true);
  // Title 1 has two entries and title 2 has one, so the second count must replace what the first
  // one left in the server.
  const std::pair<LONG, std::vector<LONG>> casos[] = {{1, {501, 502}}, {2, {503}}};
  for (const auto& [numero, representantes] : casos) {
    SCOPED_TRACE(numero);
    WORD quantidade = 0;
    ASSERT_EQ(servidor->BuscaQuantidadeComissao(mesAno, numero, &quantidade), S_OK);
    ASSERT_EQ(quantidade, representantes.size());
    std::vector<tagREG_RECPAGPS> comissoes(quantidade + 1);  // one more: zeroed
    // Asks for one entry more than was counted. The call still succeeds and the extra slot is
    // zero, so a larger array is not an error.
    ASSERT_EQ(servidor->BuscaRegistrosComissao(static_cast<WORD>(quantidade + 1), comissoes.data()), S_OK);
    for (std::size_t i = 0; i < representantes.size(); ++i)
      EXPECT_EQ(static_cast<LONG>(comissoes[i].clienteFornecedor), representantes[i]);
    EXPECT_EQ(static_cast<LONG>(comissoes.back().clienteFornecedor), 0);
  }
  std::vector<std::string> registros;
  for (const ChamadaServidor& chamada : falhas->Chamadas())
    if (chamada.metodo == "BuscaRegistrosComissao")
      registros.push_back(chamada.argumentos);
  const std::string mes = std::to_string(mesAno);
  // BuscaRegistrosComissao receives no key, so the month and number in its log come from the count
  // before it. The quantities are those requested: 2 + 1 and 1 + 1.
  EXPECT_EQ(registros, (std::vector<std::string>{"quantidade=3 mesAno=" + mes + " numero=1",
                                                 "quantidade=2 mesAno=" + mes + " numero=2"}));
  servidor->Release();
}

TEST_F(ServidorRecPagTest, GravaArquivoAcrescentaPedacosEAceitaSoNomeSemPasta)
{
  IQVZR_RecPag* const servidor = CriaInicializado();
  // Sends one piece of a file as a byte SAFEARRAY inside a VARIANT and returns the server's
  // result. A null name is passed on as a null BSTR.
  const auto grava = [&](const char16_t* nome, std::string_view bytes) {
    SAFEARRAY* const array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    void* dados = nullptr;
    SafeArrayAccessData(array, &dados);
    std::memcpy(dados, bytes.data(), bytes.size());
    // The lock must be undone before VariantClear, which can't destroy an array still being
    // accessed.
    SafeArrayUnaccessData(array);
    VARIANT variante;
    VariantInit(&variante);
    variante.vt = VT_ARRAY | VT_UI1;
    variante.parray = array;
    BstrPtr bstrNome(nome ? SysAllocString(nome) : nullptr);
    const HRESULT hr = servidor->GravaArquivo(0, bstrNome.get(), variante);
    // The variant owns the array, so this frees both and the array needs no separate destroy.
    VariantClear(&variante);
    return hr;
  };
  // The explicit length keeps the NUL inside the piece; built from the literal alone, the view
  // would end after the first letter.
  EXPECT_EQ(grava(u"REL.TXT", std::string_view("a\0b", 3)), S_OK);
  EXPECT_EQ(grava(u"REL.TXT", "cd"), S_OK);
  struct Caso {
    const char16_t* nome;
  };
  // Refused are names with either kind of slash or a drive colon, the empty name and the null one.
  for (const Caso caso : {Caso{u"..\\REL.TXT"}, Caso{u"dir/REL.TXT"}, Caso{u"C:REL"}, Caso{u""}, Caso{nullptr}})
    EXPECT_EQ(grava(caso.nome, "x"), E_INVALIDARG);
  servidor->Release();
  // The store is opened directly once the server is released, so the check doesn't depend on the
  // server's own reading. The pieces of 3 and 2 bytes must form one file of 5, with its NUL kept.
  const Armazem armazem(caminho_);
  EXPECT_EQ(ArmazemRecPag(armazem.Db(), "EMPRESA").LeArquivo("REL.TXT"), std::string("a\0bcd", 5));
}

}  // namespace
