/*
 * Exercises the persons server through ICadastroCFRT against a temporary SQLite store and checks
 * the answers, mostly byte for byte. Call order matters: GravaPrincipal or LePrincipal names a
 * person by code, and the sub-record calls after it on the same object act on that person. Batch
 * reads, code queries, one-character lists, salesmen and percentages take keys of their own
 * instead. Stores are filled by the server's own writes, by a fixture or by the demo generator,
 * then read back through server objects. Tests on the shared fixture class also fail when a BSTR
 * outlives them.
 */
#include "servers/cadastro/ServidorCadastro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/demo/GeradorCadastros.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

// A record whose every byte differs from its neighbours, so that a byte
// lost, moved or zeroed shows.
template <class Registro>
Registro Padrao(BYTE semente)
{
  Registro registro;
  auto* bytes = reinterpret_cast<BYTE*>(&registro);
  // The step of 7 is odd, so 256 bytes in a row all differ before the pattern repeats, and the
  // cast wraps the sum at 256. With semente 3 the bytes run 3, 10, 17, and byte 37 is 3 + 259 =
  // 262, stored as 6. Padding is filled too, because sizeof counts it.
  for (std::size_t i = 0; i < sizeof registro; ++i)
    bytes[i] = static_cast<BYTE>(semente + i * 7);
  return registro;
}

PessoaCadastro PessoaPadrao(BYTE semente)
{
  // Each record gets a seed one higher than the last, so a record stored in another's place
  // differs at every offset. PessoaPadrao(3) starts principal with byte 3, empresa with 4 and
  // registro29 with 10.
  PessoaCadastro pessoa{Padrao<REG_CFRT_PRINCIPAL>(semente),     Padrao<REG_CFRT_EMPRESA>(semente + 1),
                        Padrao<REG_CFRT_PESSOA>(semente + 2),    Padrao<REG_CFRT_PESSOA2>(semente + 3),
                        Padrao<REG_CFRT_ENDERECO>(semente + 4),  Padrao<REG_CFRT_TEXTOS>(semente + 5),
                        Padrao<REG_CFRT_23>(semente + 6),        Padrao<REG_CFRT_29>(semente + 7)};
  return pessoa;
}

PessoaCadastro PessoaDoTipo(BYTE tipo, std::string_view nome)
{
  PessoaCadastro pessoa;
  // The code queries pick persons by the bits of this byte, so it is what the paging test varies.
  pessoa.principal.tipo = tipo;
  PoeTexto(pessoa.principal.nome, nome);
  return pessoa;
}

// gtest builds a new object for each test, so no test sees another's store. SetUp runs after
// armazem_ is constructed and TearDown before it is destroyed, so the BSTR count brackets the test
// body; a BstrPtr local to the body has already freed its string by then.
class ServidorCadastroTest : public ::testing::Test {
 protected:
  void SetUp() override { bstrsAntes_ = BstrsVivos(); }
  void TearDown() override { EXPECT_EQ(BstrsVivos(), bstrsAntes_); }

  static ICadastroCFRT* CriaInicializado()
  {
    // The leading :: is needed: without it the name finds this member, which is no template and
    // hides the free function. Leaving out the company works with stores written for "EMPRESA";
    // the demo test calls the free function itself to pass another.
    return ::CriaInicializado<ICadastroCFRT>(CLSID_CadastroCFRT, IID_ICadastroCFRT);
  }

  ArmazemTemporario armazem_;
  LONG bstrsAntes_ = 0;
};

TEST_F(ServidorCadastroTest, WrittenPersonReadsBackByteForByte)
{
  ICadastroCFRT* const servidor = CriaInicializado();
  ASSERT_NE(servidor, nullptr);
  const PessoaCadastro escrita = PessoaPadrao(3);
  // Starts at 0, so the 15 expected below must have been written by GravaEndereco, which hands
  // back the person's code.
  LONG valor = 0;
  // ASSERT rather than EXPECT, because this call names person 15 for the seven writes below; they
  // carry no person code of their own.
  ASSERT_EQ(servidor->GravaPrincipal(15, &escrita.principal), S_OK);
  EXPECT_EQ(servidor->GravaEmpresa(0, &escrita.empresa), S_OK);
  EXPECT_EQ(servidor->GravaPessoa(0, &escrita.pessoa), S_OK);
  EXPECT_EQ(servidor->GravaPessoa2(0, &escrita.pessoa2), S_OK);
  // The address comparison at the end also requires the patterned identificador to be stored as
  // sent, unlike a zero one, which the server replaces with a new number.
  EXPECT_EQ(servidor->GravaEndereco(0, &escrita.endereco, &valor), S_OK);
  EXPECT_EQ(servidor->GravaTextos(0, &escrita.textos), S_OK);
  EXPECT_EQ(servidor->GravaRegistro23(0, &escrita.registro23), S_OK);
  EXPECT_EQ(servidor->GravaRegistro29(0, &escrita.registro29), S_OK);
  EXPECT_EQ(valor, 15);

  // Read by another object: nothing is kept in the writer.
  ICadastroCFRT* const leitor = CriaInicializado();
  // Filled with another seed, so a read that answers S_OK without filling its record fails the
  // comparison: 99 and 3 give different bytes at every offset.
  PessoaCadastro lida = PessoaPadrao(99);
  ASSERT_EQ(leitor->LePrincipal(15, &lida.principal), S_OK);
  EXPECT_EQ(leitor->LeEmpresa(0, &lida.empresa), S_OK);
  EXPECT_EQ(leitor->LePessoa(0, &lida.pessoa), S_OK);
  EXPECT_EQ(leitor->LePessoa2(0, &lida.pessoa2), S_OK);
  EXPECT_EQ(leitor->LeEndereco(0, &lida.endereco), S_OK);
  EXPECT_EQ(leitor->LeTextos(0, &lida.textos), S_OK);
  EXPECT_EQ(leitor->LeRegistro23(0, &lida.registro23), S_OK);
  EXPECT_EQ(leitor->LeRegistro29(0, &lida.registro29), S_OK);
  EXPECT_TRUE(MesmosBytes(lida.principal, escrita.principal));
  EXPECT_TRUE(MesmosBytes(lida.empresa, escrita.empresa));
  EXPECT_TRUE(MesmosBytes(lida.pessoa, escrita.pessoa));
  EXPECT_TRUE(MesmosBytes(lida.pessoa2, escrita.pessoa2));
  EXPECT_TRUE(MesmosBytes(lida.endereco, escrita.endereco));
  EXPECT_TRUE(MesmosBytes(lida.textos, escrita.textos));
  EXPECT_TRUE(MesmosBytes(lida.registro23, escrita.registro23));
  EXPECT_TRUE(MesmosBytes(lida.registro29, escrita.registro29));
  leitor->Release();
  servidor->Release();
}

TEST_F(ServidorCadastroTest, RewritingTheMainRecordKeepsTheSubRecords)
{
  const PessoaCadastro pessoa = PessoaPadrao(11);
  { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Pessoa(15, pessoa); }
  // The fixture above is a temporary in its own block, so it is destroyed before the server opens
  // the same store.
  ICadastroCFRT* const servidor = CriaInicializado();
  REG_CFRT_PRINCIPAL principal = pessoa.principal;
  principal.byte3 = 'x';
  // Only the main record is sent here. If the write replaced the person as a whole, the pessoa
  // record stored by the fixture would be lost and LePessoa below would not match.
  ASSERT_EQ(servidor->GravaPrincipal(15, &principal), S_OK);
  REG_CFRT_PRINCIPAL lido{};
  REG_CFRT_PESSOA lida{};
  ASSERT_EQ(servidor->LePrincipal(15, &lido), S_OK);
  ASSERT_EQ(servidor->LePessoa(0, &lida), S_OK);
  EXPECT_EQ(lido.byte3, 'x');
  EXPECT_TRUE(MesmosBytes(lida, pessoa.pessoa));
  servidor->Release();
}

// The sub-records answer for the person as the store holds it at each
// call: a write between them, by this object or another connection, or the
// person removed, is seen by the next one; whether the main record was read
// alone or answered from persons read ahead in code order.
TEST_F(ServidorCadastroTest, SubRecordsSeeAWriteMadeAfterTheMainRecordWasRead)
{
  const PessoaCadastro pessoa = PessoaPadrao(11);
  // Seeds 11 and 40 keep the old and the new version of a sub-record 29 apart at each offset, so a
  // stale answer cannot pass for a fresh one.
  const PessoaCadastro outra = PessoaPadrao(40);
  {
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    // Persons 1 to 14 exist only to be read in order before 15 in the second case.
    for (LONG codigo = 1; codigo < 15; ++codigo)
      fixture.Pessoa(codigo, PessoaPadrao(static_cast<BYTE>(codigo)));
  }
  // With antes 0 the server is asked for 15 straight away; with 14 it first reads 1 to 14 in code
  // order, so that 15 comes as the next code of a run.
  const struct {
    const char* nome;
    LONG antes;  // codes read in order before 15
  } casos[] = {{"read alone", 0}, {"read ahead", 14}};
  // Each pass ends with person 15 deleted, so the next one stores it again before it creates its
  // servers.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Pessoa(15, pessoa); }
    ICadastroCFRT* const servidor = CriaInicializado();
    // A second object with its own current person: what it writes can reach servidor only by way
    // of the store.
    ICadastroCFRT* const escritor = CriaInicializado();
    REG_CFRT_PRINCIPAL principal{};
    REG_CFRT_PESSOA lida{};
    REG_CFRT_TEXTOS textos{};
    for (LONG codigo = 1; codigo <= caso.antes; ++codigo)
      ASSERT_EQ(servidor->LePrincipal(codigo, &principal), S_OK);
    ASSERT_EQ(servidor->LePrincipal(15, &principal), S_OK);
    EXPECT_TRUE(MesmosBytes(principal, pessoa.principal));
    ASSERT_EQ(servidor->LePessoa(0, &lida), S_OK);
    EXPECT_TRUE(MesmosBytes(lida, pessoa.pessoa));
    ASSERT_EQ(escritor->GravaPrincipal(15, &pessoa.principal), S_OK);
    ASSERT_EQ(escritor->GravaPessoa(0, &outra.pessoa), S_OK);
    // No LePrincipal comes in between, on purpose: repeating it would hide a sub-record kept from
    // the earlier read.
    ASSERT_EQ(servidor->LePessoa(0, &lida), S_OK);
    EXPECT_TRUE(MesmosBytes(lida, outra.pessoa));
    ASSERT_EQ(servidor->GravaPrincipal(15, &pessoa.principal), S_OK);
    ASSERT_EQ(servidor->GravaTextos(0, &outra.textos), S_OK);
    // A write names the person for reads as well, so LeTextos follows GravaPrincipal without a
    // LePrincipal.
    ASSERT_EQ(servidor->LeTextos(0, &textos), S_OK);
    EXPECT_TRUE(MesmosBytes(textos, outra.textos));
    {
      // A plain connection removes the row, so no server object is told of it. The block closes
      // the connection before the server is asked again.
      SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
      ASSERT_EQ(outro.Execute("DELETE FROM cfrt WHERE codigo = 15"), SQLITE_OK);
    }
    // Asked before LePrincipal, because a main-record read that finds nobody forgets the person
    // and a sub-record call would then answer E_UNEXPECTED. S_FALSE means the object still has
    // person 15 as current but the store no longer holds it.
    EXPECT_EQ(servidor->LePessoa(0, &lida), S_FALSE);
    EXPECT_EQ(servidor->LePrincipal(15, &principal), S_FALSE);
    escritor->Release();
    servidor->Release();
  }
}

TEST_F(ServidorCadastroTest, NewAddressesGetTheirOwnIdentifierAndAnUpdateKeepsIt)
{
  ICadastroCFRT* const servidor = CriaInicializado();
  REG_CFRT_PRINCIPAL principal{};
  // Zeroed, so identificador is 0, which marks a new address. The server takes the record as
  // const, so it still holds 0 on the second pass and person 16 gets a number of its own.
  REG_CFRT_ENDERECO endereco{};
  PoeTexto(endereco.logradouro, "Rua das Flores");
  LONG valor = 0;
  std::vector<LONG> identificadores;
  for (const LONG codigo : {15, 16}) {
    ASSERT_EQ(servidor->GravaPrincipal(codigo, &principal), S_OK);
    ASSERT_EQ(servidor->GravaEndereco(0, &endereco, &valor), S_OK);
    // The value handed back is the person's code, 15 and then 16, not the address number; that one
    // has to be read back.
    EXPECT_EQ(valor, codigo);
    REG_CFRT_ENDERECO lido{};
    ASSERT_EQ(servidor->LePrincipal(codigo, &principal), S_OK);
    ASSERT_EQ(servidor->LeEndereco(0, &lido), S_OK);
    EXPECT_EQ(TextoDoCampo(lido.logradouro), "Rua das Flores");
    identificadores.push_back(lido.identificador);
  }
  EXPECT_GT(identificadores[0], 0);
  EXPECT_NE(identificadores[0], identificadores[1]);

  REG_CFRT_ENDERECO alterado{};
  // A nonzero identifier marks an update: the whole address is replaced but keeps this number, as
  // the byte comparison below requires.
  alterado.identificador = identificadores[1];
  PoeTexto(alterado.logradouro, "Avenida Brasil");
  ASSERT_EQ(servidor->GravaPrincipal(16, &principal), S_OK);
  ASSERT_EQ(servidor->GravaEndereco(0, &alterado, &valor), S_OK);
  REG_CFRT_ENDERECO lido{};
  ASSERT_EQ(servidor->LePrincipal(16, &principal), S_OK);
  ASSERT_EQ(servidor->LeEndereco(0, &lido), S_OK);
  EXPECT_TRUE(MesmosBytes(lido, alterado));
  servidor->Release();
}

TEST_F(ServidorCadastroTest, SubRecordCallsWithoutTheirPersonAreRefused)
{
  { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Pessoa(15, PessoaPadrao(5)); }
  ICadastroCFRT* const servidor = CriaInicializado();
  REG_CFRT_PESSOA pessoa = Padrao<REG_CFRT_PESSOA>(1);
  // Kept to show that the refused reads leave the caller's buffer as it was.
  const REG_CFRT_PESSOA antes = pessoa;
  REG_CFRT_PRINCIPAL principal{};
  // A sub-record written with no main record before would land on nobody.
  EXPECT_EQ(servidor->GravaPessoa(0, &pessoa), E_UNEXPECTED);
  EXPECT_EQ(servidor->LePessoa(0, &pessoa), E_UNEXPECTED);
  // An unknown person is an ordinary answer, S_FALSE; E_UNEXPECTED is kept for calls made out of
  // order.
  EXPECT_EQ(servidor->LePrincipal(77, &principal), S_FALSE);
  // An unknown person forgets the one read before.
  ASSERT_EQ(servidor->LePrincipal(15, &principal), S_OK);
  EXPECT_EQ(servidor->LePrincipal(77, &principal), S_FALSE);
  // Person 15 was current until the failed lookup of 77. Had it stayed so, this read would return
  // data of a person the caller did not ask for last.
  EXPECT_EQ(servidor->LePessoa(0, &pessoa), E_UNEXPECTED);
  EXPECT_TRUE(MesmosBytes(pessoa, antes));
  servidor->Release();

  // CriaServidor leaves out Inicializa. Person 15 is in the store, so the refusal comes from the
  // missing initialisation alone.
  ICadastroCFRT* const semInicializar = CriaServidor<ICadastroCFRT>(CLSID_CadastroCFRT, IID_ICadastroCFRT);
  EXPECT_EQ(semInicializar->LePrincipal(15, &principal), E_UNEXPECTED);
  semInicializar->Release();
}

TEST_F(ServidorCadastroTest, BatchReadGivesThePersonsUpToTheFirstZeroCode)
{
  PessoaCadastro fisica = PessoaPadrao(21);
  PessoaCadastro juridica = PessoaPadrao(41);
  _RegContaPS conta = NovaConta(120, "1.1.02.001", "Ana Souza", CONTA_ANALITICA);
  // This code ties account 120 to person 15. The batch header takes its name, classification and
  // document from the account, while the person's own records hold pattern bytes.
  conta.codigoCadastro = 15;
  PoeTexto(conta.codigo, "ANA");
  PoeTexto(conta.documento, "529.982.247-25");
  conta.byte111 = 'k';
  {
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Pessoa(15, fisica);
    fixture.Pessoa(16, juridica);
    fixture.Conta(PLANO_CONTABIL, conta);
  }
  ICadastroCFRT* const servidor = CriaInicializado();
  // 99 is unknown and leaves its item empty without ending the batch, so 16 is still read. The 0
  // ends it, so the last 15 is not read although that person exists.
  const LONG codigos[5] = {15, 99, 16, 0, 15};
  // Filled with a pattern, so the zeros expected in items 1, 3 and 4 must have been written by the
  // server.
  std::vector<REG_CFRT_LOTE> itens(5, Padrao<REG_CFRT_LOTE>(1));
  ASSERT_EQ(servidor->LeLote(5, codigos, itens.data()), S_OK);

  EXPECT_TRUE(MesmosBytes(itens[0].principal, fisica.principal));
  EXPECT_TRUE(MesmosBytes(itens[0].pessoa2, fisica.pessoa2));
  EXPECT_TRUE(MesmosBytes(itens[0].registro29, fisica.registro29));
  const REG_CFRT_CABECALHO_LOTE& cabecalho = itens[0].cabecalho;
  EXPECT_EQ(cabecalho.numeroConta, 120);
  EXPECT_EQ(cabecalho.codigoCadastro, 15);
  EXPECT_EQ(TextoDoCampo(cabecalho.nome), "Ana Souza");
  EXPECT_EQ(TextoDoCampo(cabecalho.classificacao), "1.1.02.001");
  EXPECT_EQ(TextoDoCampo(cabecalho.codigo), "ANA");
  EXPECT_EQ(cabecalho.byte132, CONTA_ANALITICA);
  EXPECT_EQ(cabecalho.byte142, 'k');
  // The punctuation is dropped and the nine base digits are packed two to a byte, high digit
  // first: 52 99 82 24, then 7 with a filler A, then AA. The check digits 25 travel apart, as
  // characters in digitos.
  const BYTE base[6] = {0x52, 0x99, 0x82, 0x24, 0x7A, 0xAA};  // 529982247, then empty nibbles
  EXPECT_EQ(std::memcmp(cabecalho.documento, base, 6), 0);
  // The length is given because the field is read as exactly two characters, with no terminator
  // counted on.
  EXPECT_EQ(std::string(cabecalho.digitos, 2), "25");

  // Person 16 has no account, yet its records are still filled.
  EXPECT_TRUE(MesmosBytes(itens[2].empresa, juridica.empresa));
  for (const std::size_t vazio : {1u, 3u, 4u})
    EXPECT_TRUE(MesmosBytes(itens[vazio], REG_CFRT_LOTE{})) << vazio;
  servidor->Release();
}

TEST_F(ServidorCadastroTest, CodeQueryPagesThroughThePersonsOfTheKind)
{
  {
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    // Stored as 30, 10, 20, so the ascending codes expected below come from the server and not
    // from insertion order.
    fixture.Pessoa(30, PessoaDoTipo(CFRT_TIPO_CLIENTE, "A"));
    // The kind shares its byte with flags. The extra bit must not keep a client out of "C", nor
    // the inactive bit a supplier out of "F".
    fixture.Pessoa(10, PessoaDoTipo(CFRT_TIPO_CLIENTE | CFRT_PESSOA_FISICA, "B"));
    fixture.Pessoa(20, PessoaDoTipo(CFRT_TIPO_FORNECEDOR | CFRT_INATIVO, "C"));
  }
  struct Caso {
    const char16_t* chave;
    std::vector<LONG> codigos;
  };
  const Caso casos[] = {{u"C", {10, 30}}, {u"F", {20}}, {u"X", {10, 20, 30}}, {u"R", {}}};
  ICadastroCFRT* const servidor = CriaInicializado();
  for (const Caso& caso : casos) {
    BstrPtr chave1(SysAllocString(caso.chave));
    BstrPtr chave2(SysAllocString(u"1"));
    LONG total = -1;
    // Starting a query also rewinds the paging, so one server object can serve the four cases in
    // turn.
    ASSERT_EQ(servidor->IniciaConsulta(chave1.get(), chave2.get(), &total), S_OK);
    EXPECT_EQ(total, static_cast<LONG>(caso.codigos.size()));
    std::vector<LONG> lidos;
    // Two pages of two hold one slot more than the longest list. For "X" they are {10, 20} and
    // {30, 0}; for "C", {10, 30} and {0, 0}, so a page wholly past the end still answers S_OK.
    for (int pagina = 0; pagina < 2; ++pagina) {
      // Starts at -1, so each 0 found past the last code was written by the server.
      LONG codigos[2] = {-1, -1};
      ASSERT_EQ(servidor->BuscaPaginaCodigos(2, codigos), S_OK);
      lidos.insert(lidos.end(), codigos, codigos + 2);
    }
    std::vector<LONG> esperados = caso.codigos;
    esperados.resize(4, 0);  // past the last code the page holds zeros
    EXPECT_EQ(lidos, esperados);
  }
  servidor->Release();
}

TEST_F(ServidorCadastroTest, OneCharacterListsSalesmenAndPercentagesReadBack)
{
  const REG_CFRT_ITEM_LISTA itemA = Padrao<REG_CFRT_ITEM_LISTA>(7);
  const REG_CFRT_ITEM_LISTA itemB = Padrao<REG_CFRT_ITEM_LISTA>(8);
  {
    FixtureCadastro fixture(armazem_.Caminho(), "EMPRESA");
    fixture.ItemLista("E", itemA);
    fixture.ItemLista("E", itemB);
  }
  ICadastroCFRT* const servidor = CriaInicializado();
  BstrPtr chave(SysAllocString(u"E"));
  BstrPtr outra(SysAllocString(u"Z"));
  WORD quantidade = 0;
  ASSERT_EQ(servidor->BuscaQuantidadeLista(chave.get(), &quantidade), S_OK);
  EXPECT_EQ(quantidade, 2);
  // One slot more than the list holds: the items come in the order they were stored, and the spare
  // slot must be cleared of its pattern.
  std::vector<REG_CFRT_ITEM_LISTA> itens(3, Padrao<REG_CFRT_ITEM_LISTA>(1));
  ASSERT_EQ(servidor->BuscaLista(chave.get(), 3, itens.data()), S_OK);
  EXPECT_TRUE(MesmosBytes(itens[0], itemA));
  EXPECT_TRUE(MesmosBytes(itens[1], itemB));
  EXPECT_TRUE(MesmosBytes(itens[2], REG_CFRT_ITEM_LISTA{}));
  // quantidade still holds 2 here, so the 0 shows that an unknown list is answered with S_OK and a
  // count of none.
  ASSERT_EQ(servidor->BuscaQuantidadeLista(outra.get(), &quantidade), S_OK);
  EXPECT_EQ(quantidade, 0);

  // The salesman's code travels as the call's argument.
  const REG_CFRT_VENDEDOR vendedor = Padrao<REG_CFRT_VENDEDOR>(9);
  ASSERT_EQ(servidor->GravaVendedor(4, &vendedor, 0), S_OK);
  ASSERT_EQ(servidor->GravaVendedor(2, &vendedor, 0), S_OK);
  REG_CFRT_VENDEDOR esperado = vendedor;
  // Both writes send the same bytes, and codigo is replaced by the argument. The rest of the
  // record must come back as sent.
  esperado.codigo = 4;
  REG_CFRT_VENDEDOR lido{};
  ASSERT_EQ(servidor->LeVendedor(4, &lido), S_OK);
  EXPECT_TRUE(MesmosBytes(lido, esperado));
  EXPECT_EQ(servidor->LeVendedorFiltrado(4, 0, &lido), S_OK);
  EXPECT_TRUE(MesmosBytes(lido, esperado));
  EXPECT_EQ(servidor->LeVendedor(5, &lido), S_FALSE);
  ASSERT_EQ(servidor->ContaVendedores(&quantidade), S_OK);
  EXPECT_EQ(quantidade, 2);
  std::vector<REG_CFRT_VENDEDOR> vendedores(1);
  ASSERT_EQ(servidor->LeVendedores(1, vendedores.data()), S_OK);  // a buffer smaller than the list
  // Salesman 4 was written first, so getting 2 shows that the list is ordered by code. Just one
  // record may be written, since the buffer has room for one.
  EXPECT_EQ(vendedores[0].codigo, 2);

  const REG_CFRT_PERCENTUAIS percentuais = Padrao<REG_CFRT_PERCENTUAIS>(13);
  // Keyed by the code in the call; no main record was written or read before it.
  ASSERT_EQ(servidor->GravaPercentuais(15, &percentuais), S_OK);
  REG_CFRT_PERCENTUAIS lidos{};
  ASSERT_EQ(servidor->LePercentuais(15, &lidos), S_OK);
  EXPECT_TRUE(MesmosBytes(lidos, percentuais));
  EXPECT_EQ(servidor->LePercentuais(16, &lidos), S_FALSE);
  servidor->Release();
}

TEST_F(ServidorCadastroTest, InjectedFaultsAnswerAndCallsAreLogged)
{
  { FixtureCadastro(armazem_.Caminho(), "EMPRESA").Pessoa(15, PessoaPadrao(5)); }
  EscopoFalhas falhas;
  ICadastroCFRT* const servidor = CriaInicializado();
  // Set after CriaInicializado, so that creating and initialising the object does not use up the
  // two failures. They fall on the first two LePrincipal calls and the third goes through.
  falhas->IndisponivelNasChamadas(SERVIDOR_CADASTRO, 2);
  // Bound to one method and good for one call, so the second Metodo53 succeeds.
  falhas->FalhaNaChamada(SERVIDOR_CADASTRO, "Metodo53", E_ACCESSDENIED, 1);
  REG_CFRT_PRINCIPAL principal{};
  EXPECT_EQ(servidor->LePrincipal(15, &principal), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->LePrincipal(15, &principal), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(servidor->LePrincipal(15, &principal), S_OK);
  EXPECT_EQ(servidor->Metodo53(7, 8), E_ACCESSDENIED);
  EXPECT_EQ(servidor->Metodo53(7, 8), S_OK);
  // Calls answered with an injected fault are counted too: two unavailable and one served.
  EXPECT_EQ(falhas->ContaChamadas(SERVIDOR_CADASTRO, "LePrincipal"), 3);
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  ASSERT_FALSE(chamadas.empty());
  EXPECT_EQ(chamadas.back(), (ChamadaServidor{"CadastroCFRT", "Metodo53", "valor1=7 valor2=8"}));
  servidor->Release();
}

// Needs no store, hence TEST without the fixture class.
TEST(DocumentosDemo, CheckDigitsOfKnownDocuments)
{
  struct Caso {
    std::string_view base;
    std::string_view completo;
    bool cnpj;
  };
  // Worked for 529982247 by the CPF rule: weights 10 down to 2 sum to 295, remainder 9 by 11, so
  // 11 - 9 = 2; weights 11 down to 2 with that digit added sum to 347, remainder 6, so 5. The base
  // 000000001 shows that leading zeros are kept.
  const Caso casos[] = {
      {"529982247", "52998224725", false},
      {"111444777", "11144477735", false},
      {"000000001", "00000000191", false},
      {"114447770001", "11444777000161", true},
      {"112223330001", "11222333000181", true},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(caso.cnpj ? ComDigitosCNPJ(caso.base) : ComDigitosCPF(caso.base), caso.completo) << caso.base;
}

TEST_F(ServidorCadastroTest, DemoPersonsReadWithTheirAccountAndAValidDocument)
{
  GeraDemo(armazem_.Caminho(), TamanhoDemo::Tiny);
  ICadastroCFRT* const servidor = ::CriaInicializado<ICadastroCFRT>(CLSID_CadastroCFRT, IID_ICadastroCFRT, u"DEMO");
  BstrPtr todos(SysAllocString(u"X"));
  BstrPtr chave2(SysAllocString(u"X"));
  LONG total = 0;
  ASSERT_EQ(servidor->IniciaConsulta(todos.get(), chave2.get(), &total), S_OK);
  ASSERT_GT(total, 0);
  std::vector<LONG> codigos(static_cast<std::size_t>(total));
  // One page as large as the total, so it holds the codes without a zero that would cut the batch
  // read short.
  ASSERT_EQ(servidor->BuscaPaginaCodigos(total, codigos.data()), S_OK);
  std::vector<REG_CFRT_LOTE> itens(codigos.size());
  ASSERT_EQ(servidor->LeLote(total, codigos.data(), itens.data()), S_OK);
  bool algumaFisica = false;
  bool algumaJuridica = false;
  for (const REG_CFRT_LOTE& item : itens) {
    const REG_CFRT_CABECALHO_LOTE& cabecalho = item.cabecalho;
    EXPECT_GE(cabecalho.numeroConta, 1000);
    // The two names come from different records, account and person, so their agreement shows that
    // the right account was joined.
    EXPECT_EQ(TextoDoCampo(cabecalho.nome), TextoDoCampo(item.principal.nome));
    EXPECT_FALSE(TextoDoCampo(item.endereco.logradouro).empty());
    // The document's base digits and its check digits agree.
    std::string digitos;
    for (const char c : TextoDoCampo(item.principal.documento))
      if (c >= '0' && c <= '9')
        digitos += c;
    const bool fisica = (item.principal.tipo & CFRT_PESSOA_FISICA) != 0;
    (fisica ? algumaFisica : algumaJuridica) = true;
    // ASSERT, because the substr below subtracts 2 from the size, which would wrap on an empty
    // string.
    ASSERT_EQ(digitos.size(), fisica ? 11u : 14u) << cabecalho.codigoCadastro;
    const std::string_view base = std::string_view(digitos).substr(0, digitos.size() - 2);
    // Recomputes the check digits from the base: 11 digits leave a base of 9 for a CPF, 14 leave
    // 12 for a CNPJ.
    EXPECT_EQ(fisica ? ComDigitosCPF(base) : ComDigitosCNPJ(base), digitos);
    EXPECT_EQ(std::string(cabecalho.digitos, 2), digitos.substr(digitos.size() - 2));
  }
  // Without these a demo store holding one kind alone would pass with the other branch untried.
  EXPECT_TRUE(algumaFisica);
  EXPECT_TRUE(algumaJuridica);
  servidor->Release();
}

}  // namespace
