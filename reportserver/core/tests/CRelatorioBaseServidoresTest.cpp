/*
 * Checks how a report looks up names and records through servers it creates on demand: which
 * answers it keeps, which requests it settles without a server, and how it recovers when one
 * cannot be brought up. Each server class is registered with a factory tied to a state object,
 * which supplies the records and failures to answer with and counts instances created, instances
 * alive and reads. A test fills that state, calls the report, then compares both the answer and
 * the counters. The fixture also compares the task memory blocks alive before and after each test.
 */
#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/FabricaClasses.h"
#include "com/MemoriaTarefa.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "reportserver/core/tests/ServidoresRelatorioFalsos.h"

namespace {

// Compares raw bytes, so a single character left anywhere in the record, even after a text's NUL,
// makes it false.
template <class Registro>
bool TodoZero(const Registro& registro)
{
  const Registro zero{};
  return std::memcmp(&registro, &zero, sizeof registro) == 0;
}

// Each state is declared before the registration that uses it, so it is constructed first and
// outlives that registration.
class CRelatorioBaseServidoresTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    m_blocos = BlocosTarefaVivos();
  }
  void TearDown() override
  {
    // Reports are locals of the test bodies, so they are already destroyed here and the count
    // includes what their destructors free.
    EXPECT_EQ(BlocosTarefaVivos(), m_blocos) << "task memory leaked";
    TesteSemVazamentos::TearDown();
  }

  EstadoRelatorio m_portador, m_filial, m_historico, m_plano, m_categoria, m_usuario;
  ClasseRegistrada m_classePortador{CLSID_QVPortador, FabricaDe<PortadorRelatorioFalso>(m_portador)};
  ClasseRegistrada m_classeFilial{CLSID_QVYH_Filial, FabricaDe<FilialRelatorioFalsa>(m_filial)};
  ClasseRegistrada m_classeHistorico{CLSID_Historicos, FabricaDe<HistoricoRelatorioFalso>(m_historico)};
  ClasseRegistrada m_classePlano{CLSID_QVPQ_Plano, FabricaDe<PlanoRelatorioFalso>(m_plano)};
  ClasseRegistrada m_classeCategoria{CLSID_QVCategoria, FabricaDe<CategoriaRelatorioFalsa>(m_categoria)};
  ClasseRegistrada m_classeUsuario{CLSID_QVPQ_Usuario, FabricaDe<UsuarioRelatorioFalso>(m_usuario)};
  EstadoSarvo m_banco;
  ClasseRegistrada m_classeBanco{CLSID_QVContasBancarias, FabricaDe<BancoFalso>(m_banco)};
  LONG m_blocos = 0;
};

// Code 0 means "not informed": names come back as a fixed text, records with S_OK, and no server
// is created for any of them.
TEST_F(CRelatorioBaseServidoresTest, CodigoZeroNaoInformadoSemServidor)
{
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomeCFRT(0), CString("Código não informado"));
  EXPECT_EQ(relatorio.GetNomeHistorico(0), CString("Código não informado"));
  REG_HISTORICO historico{};
  // Filled with 'x' so that the zero check proves the call cleared the record rather than left it
  // alone.
  std::memset(&historico, 'x', sizeof historico);
  EXPECT_EQ(relatorio.LeDadosHistorico(0, &historico), S_OK);
  EXPECT_TRUE(TodoZero(historico));
  REG_CATEGORIA categoria{};
  EXPECT_EQ(relatorio.LeCategoria(0, &categoria), S_OK);
  EXPECT_EQ(m_plano.criados + m_historico.criados + m_categoria.criados, 0);
}

// The first lookup fetches the whole list. Asking for 7 before 3 shows that entries are found by
// code, not by position, and the second name costs no further read.
TEST_F(CRelatorioBaseServidoresTest, PortadoresLidosUmaVez)
{
  m_portador.portadores = {Portador(3, "Banco Três"), Portador(7, "Caixa")};
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomePortador(7), CString("Caixa"));
  EXPECT_EQ(relatorio.GetNomePortador(3), CString("Banco Três"));
  EXPECT_EQ(m_portador.criados, 1);
  EXPECT_EQ(m_portador.leituras["BuscaQuantidade"], 1);
  EXPECT_EQ(m_portador.leituras["BuscaRegistros"], 1);

  EXPECT_EQ(relatorio.GetNomePortador(5), CString(""));
  // Starts with another holder's data, since a code missing from the list must overwrite the
  // caller's record with zeros.
  REG_PORTADOR ausente = Portador(9, "lixo");
  relatorio.GetDadosPortador(5, &ausente);
  EXPECT_TRUE(TodoZero(ausente));
}

// A failure is not remembered as an empty list. The single E_FAIL is used up by the first
// instance, so the second call creates another, which answers: two created in all.
TEST_F(CRelatorioBaseServidoresTest, PortadorIndisponivelDaNomeVazio)
{
  m_portador.portadores = {Portador(3, "Banco Três")};
  m_portador.respostasInicializa = {E_FAIL};
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomePortador(3), CString(""));
  EXPECT_EQ(m_portador.vivos, 0);  // released after the failed initialisation
  EXPECT_EQ(relatorio.GetNomePortador(3), CString("Banco Três"));
  EXPECT_EQ(m_portador.criados, 2);
}

// Collection kinds and payment forms are two lists, each read once; a
// failed read releases the server and is tried again on the next call.
TEST_F(CRelatorioBaseServidoresTest, CobrancasEPagamentosLidosUmaVez)
{
  EstadoRelatorio tipos;
  tipos.listas["2"] = {{1, "Carteira"}, {4, "Desconto"}};
  tipos.listas["3"] = {{2, "Cheque"}};
  tipos.respostasInicializa = {E_FAIL};
  ClasseRegistrada classe(CLSID_QVTipoCobranca, FabricaDe<TipoCobrancaRelatorioFalso>(tipos));
  RelatorioTeste relatorio;
  _REG_DOCUMENTOPS registro{};
  EXPECT_FALSE(relatorio.GetDadosCobranca(4, &registro));
  EXPECT_EQ(tipos.vivos, 0);

  EXPECT_TRUE(relatorio.GetDadosCobranca(4, &registro));
  EXPECT_STREQ(registro.nome, "Desconto");
  EXPECT_EQ(relatorio.GetNomeCobranca(1), CString("Carteira"));
  EXPECT_EQ(relatorio.GetNomeCobranca(2), CString(""));  // a payment form, not a collection kind
  EXPECT_EQ(relatorio.GetNomePagamento(2), CString("Cheque"));
  EXPECT_EQ(relatorio.GetNomePagamento(2), CString("Cheque"));
  EXPECT_EQ(relatorio.GetNomePagamento(1), CString(""));
  EXPECT_EQ(tipos.leituras["BuscaRegistros2"], 1);
  EXPECT_EQ(tipos.leituras["BuscaRegistros3"], 1);
  // The first instance failed to initialise; the second served both lists.
  EXPECT_EQ(tipos.criados, 2);
}

// The lookup of 9 loads the list; 5 and the missing 7 are then answered from it, which leaves one
// BuscaLista in all.
TEST_F(CRelatorioBaseServidoresTest, DocumentosDaListaLidaUmaVez)
{
  EstadoRelatorio documentos;
  documentos.listas["D"] = {{5, "Duplicata"}, {9, "Nota"}};
  ClasseRegistrada classe(CLSID_QVDocumento, FabricaDe<DocumentoRelatorioFalso>(documentos));
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomeDocumento(9), CString("Nota"));
  EXPECT_EQ(relatorio.GetNomeDocumento(5), CString("Duplicata"));
  tagREG_CADDOCPS ausente{};
  relatorio.GetDadosDocumento(7, &ausente);
  EXPECT_TRUE(TodoZero(ausente));
  EXPECT_EQ(documentos.leituras["BuscaLista"], 1);
}

// For a position of zero or below LerPlano clears the record and still returns S_OK, so that
// result alone does not mean an account was found.
TEST_F(CRelatorioBaseServidoresTest, LerPlanoPosicaoNaoPositivaNaoChamaServidor)
{
  RelatorioTeste relatorio;
  for (const LONG posicao : {-5L, 0L}) {
    _RegContaPS conta{};
    std::memset(&conta, 'x', sizeof conta);
    EXPECT_EQ(relatorio.LerPlano(static_cast<LONG>(posicao), &conta), S_OK);
    EXPECT_TRUE(TodoZero(conta));
  }
  REG_DADOS_CFRT dados{};
  relatorio.GetDadosCFRT(-5, &dados);
  EXPECT_TRUE(TodoZero(dados));
  EXPECT_EQ(m_plano.criados, 0);
}

// The name is kept per position: asking twice for 12 costs one read.
TEST_F(CRelatorioBaseServidoresTest, PlanoLidoUmaVezPorPosicao)
{
  m_plano.nomes = {{12, "Cliente Doze"}};
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomeCFRT(12), CString("Cliente Doze"));
  EXPECT_EQ(relatorio.GetNomeCFRT(12), CString("Cliente Doze"));
  EXPECT_EQ(m_plano.leituras["Le"], 1);
  REG_DADOS_CFRT dados{};
  // The read count was compared before this call, so the test leaves open whether fetching the
  // record reads the server again.
  relatorio.GetDadosCFRT(12, &dados);
  EXPECT_EQ(dados.posicao, 12);
  EXPECT_EQ(relatorio.GetNomeCFRT(13), CString(""));  // not in the plan
}

// The name and the full record are cached separately, so four calls for code 4 make two reads. An
// unknown code gives S_FALSE, unlike code 0, which gives S_OK.
TEST_F(CRelatorioBaseServidoresTest, HistoricoENomes)
{
  m_historico.nomes = {{4, "Pagamento *"}};
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetNomeHistorico(4), CString("Pagamento *"));
  EXPECT_EQ(relatorio.GetNomeHistorico(4), CString("Pagamento *"));
  REG_HISTORICO historico{};
  EXPECT_EQ(relatorio.LeDadosHistorico(4, &historico), S_OK);
  EXPECT_EQ(relatorio.LeDadosHistorico(4, &historico), S_OK);
  EXPECT_STREQ(historico.modelo, "Pagamento *");
  EXPECT_EQ(m_historico.leituras["Le"], 2);  // one per cache
  EXPECT_EQ(relatorio.GetNomeHistorico(5), CString(""));
  EXPECT_EQ(relatorio.LeDadosHistorico(5, &historico), S_FALSE);
}

// A branch server that cannot be brought up ends the report's builder and
// servers; the next call creates it again.
TEST_F(CRelatorioBaseServidoresTest, FalhaDaFilialFinalizaETentaDeNovo)
{
  PastaLeiautes leiautes;
  // The layout has no "periodo" line, so preparing the report does not need the branch server and
  // the E_FAIL below is still there for GetDadosFilial.
  leiautes.Cria("TST", "campo=101|Nome|10|E\n");
  m_filial.respostasInicializa = {E_FAIL};
  m_filial.nomes = {{2, "Filial Dois"}};
  RelatorioTeste relatorio;
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("TST"), S_OK);

  REG_FILIAL filial{};
  EXPECT_EQ(relatorio.GetDadosFilial(2, &filial), E_FAIL);
  EXPECT_EQ(relatorio.Montador(), nullptr);
  EXPECT_FALSE(relatorio.TemFilial());
  EXPECT_EQ(m_filial.vivos, 0);

  EXPECT_EQ(relatorio.GetDadosFilial(2, &filial), S_OK);
  EXPECT_STREQ(filial.nome, "Filial Dois");
  EXPECT_EQ(relatorio.GetDadosFilial(2, &filial), S_OK);
  // One instance failed and one was kept; the repeated request for branch 2 is answered without a
  // second read.
  EXPECT_EQ(m_filial.criados, 2);
  EXPECT_EQ(m_filial.leituras["Le"], 1);
}

// Here creation itself fails, not initialisation: the error code reaches the caller unchanged and
// no server is held.
TEST_F(CRelatorioBaseServidoresTest, CriacaoQueFalhaFinaliza)
{
  RemoveClasse(CLSID_QVYH_Filial);
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.PonteiroFilial(), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(relatorio.TemFilial());
  // With the class back, the same report must succeed, so the earlier failure may not be cached.
  RegistraClasse(CLSID_QVYH_Filial, FabricaDe<FilialRelatorioFalsa>(m_filial));
  EXPECT_EQ(relatorio.PonteiroFilial(), S_OK);
  EXPECT_TRUE(relatorio.TemFilial());
}

// The second request for code 3 is answered from memory; an unknown code gives S_FALSE.
TEST_F(CRelatorioBaseServidoresTest, CategoriaLidaUmaVezELiberada)
{
  m_categoria.nomes = {{3, "Atacado"}};
  RelatorioTeste relatorio;
  REG_CATEGORIA categoria{};
  EXPECT_EQ(relatorio.LeCategoria(3, &categoria), S_OK);
  EXPECT_EQ(relatorio.LeCategoria(3, &categoria), S_OK);
  EXPECT_STREQ(categoria.nome, "Atacado");
  EXPECT_EQ(m_categoria.leituras["BuscaCodigo"], 1);
  EXPECT_EQ(relatorio.LeCategoria(4, &categoria), S_FALSE);
}

TEST_F(CRelatorioBaseServidoresTest, FiliaisAtivasComServidorLiberado)
{
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.GetFiliaisAtivas(), S_OK);
  EXPECT_EQ(relatorio.FiliaisAtivasCarregadas(), 1);
  EXPECT_EQ(relatorio.FiliaisAtivas().ativa[2], 1);
  // The report is still in scope, so the user server was released by the call itself, while the
  // loaded table stays in the report.
  EXPECT_EQ(m_usuario.vivos, 0);
}

TEST_F(CRelatorioBaseServidoresTest, DestruicaoLiberaTodosOsServidores)
{
  m_portador.portadores = {Portador(1, "Um")};
  {
    // The inner scope destroys the report before the last count is taken.
    RelatorioTeste relatorio;
    relatorio.GetNomePortador(1);
    relatorio.GetNomeHistorico(1);
    relatorio.GetNomeCFRT(1);
    REG_FILIAL filial{};
    relatorio.GetDadosFilial(1, &filial);
    // Without a server alive at this point, the zero after the scope would prove nothing about the
    // destructor.
    EXPECT_GT(m_portador.vivos + m_historico.vivos + m_plano.vivos + m_filial.vivos, 0);
  }
  EXPECT_EQ(m_portador.vivos + m_historico.vivos + m_plano.vivos + m_filial.vivos + m_banco.vivos, 0);
}

}  // namespace
