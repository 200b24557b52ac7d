// The store's failures reach the servers' callers as failures: a store that
// is missing, empty, foreign or damaged, and a read that fails half-way,
// never answer "nothing there"; a store the servers may only read still
// serves their reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/SessaoServidor.h"
#include "servers/store/LeituraArmazem.h"
#include "servers/tests/ArmazemDanificado.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONG TITULOS = 400;  // a table of several pages

void GravaTitulos(const std::string& caminho)
{
  Fixture fixture(caminho, "EMPRESA");
  for (LONG numero = 1; numero <= TITULOS; ++numero) {
    const tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', DataCompacta(15, 3, 2025), 100 * numero);
    fixture.Titulo(titulo, std::string(200, 'c'));  // room taken: more pages
    fixture.Lancamento(NovoLancamento(numero, DataCompacta(2, 1, 2025), 1, 5000), std::string(200, 'h'));
  }
}

LONG ContaTitulos(IQVZR_RecPag* servidor, HRESULT& hr)
{
  LONG quantidade = -1;
  hr = servidor->BuscaQuantidade(nullptr, 0, 0, 0, 0, nullptr, &quantidade);
  return quantidade;
}

LONG ContaLancamentos(IQVZR_Tesouraria* servidor, HRESULT& hr)
{
  LONG quantidade = -1;
  hr = servidor->BuscaQuantidade(REG_FILTRO_TESOURARIA{}, nullptr, nullptr, &quantidade);
  return quantidade;
}

HRESULT InicializaSessao(SessaoServidor& sessao)
{
  return InicializaNaEmpresa(sessao, ArgumentosChamada());
}

class ArmazemFalhasTest : public ::testing::Test {
 protected:
  const std::string& Caminho() const { return armazem_.Caminho(); }
  std::filesystem::path Pasta() const { return std::filesystem::path(Caminho()).parent_path(); }

  // Replaces the store's file (and its log) with `conteudo`.
  void SubstituiArquivo(const std::string& conteudo) const
  {
    std::filesystem::remove(Caminho() + "-wal");
    std::filesystem::remove(Caminho() + "-shm");
    std::ofstream(Caminho(), std::ios::binary | std::ios::trunc) << conteudo;
  }

  ArmazemTemporario armazem_;
};

// A missing file was made into an empty store, so every report came out
// empty; an empty or foreign file read as a store with nothing in it.
TEST_F(ArmazemFalhasTest, ArmazemAusenteVazioOuAlheioFalhaNaInicializacao)
{
  const std::string outroSqlite = (Pasta() / "outro.db").string();
  {
    const SqliteDb outro(outroSqlite);
    ASSERT_EQ(outro.Execute("CREATE TABLE cliente (nome TEXT); INSERT INTO cliente VALUES ('x')"), SQLITE_OK);
  }
  const struct {
    const char* nome;
    std::function<void()> prepara;
    HRESULT esperado;
  } casos[] = {
      {"ausente", [&] { std::filesystem::remove(Caminho()); }, E_DADOS_NAO_CONFIGURADOS},
      {"vazio", [&] { SubstituiArquivo(""); }, E_ARMAZEM_DANIFICADO},
      {"texto", [&] { SubstituiArquivo("isto não é um armazém\n"); }, E_ARMAZEM_DANIFICADO},
      {"outro banco",
       [&] { std::filesystem::copy_file(outroSqlite, Caminho(), std::filesystem::copy_options::overwrite_existing); },
       E_ARMAZEM_DANIFICADO},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    caso.prepara();
    const bool existia = std::filesystem::exists(Caminho());
    SessaoServidor leitura("Leitura");
    EXPECT_EQ(InicializaSessao(leitura), caso.esperado);
    SessaoServidor gravacao("Gravacao", ModoArmazem::Gravacao);
    EXPECT_EQ(InicializaSessao(gravacao), caso.esperado);
    EXPECT_EQ(leitura.Entrada("Le", ArgumentosChamada()), E_UNEXPECTED);

    IQVZR_RecPag* const servidor = CriaServidor<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    const BstrPtr empresa(SysAllocString(u"EMPRESA"));
    EXPECT_EQ(servidor->Inicializa(empresa.get(), 1, 0), caso.esperado);
    servidor->Release();
    EXPECT_EQ(std::filesystem::exists(Caminho()), existia) << "a server made the store";
  }
}

TEST_F(ArmazemFalhasTest, SemTravessolDadosFalhaComoArmazemAusente)
{
  ::unsetenv("TRAVESSOL_DADOS");
  SessaoServidor sessao("Leitura");
  EXPECT_EQ(InicializaSessao(sessao), E_DADOS_NAO_CONFIGURADOS);
}

// With a page of the table damaged the count answered S_OK with the rows
// before the page, and a read by key answered "not found".
TEST_F(ArmazemFalhasTest, PaginaDanificadaFalhaAChamadaEmVezDeEncurtarALista)
{
  GravaTitulos(Caminho());
  {
    IQVZR_RecPag* const recPag = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    HRESULT hr = E_FAIL;
    EXPECT_EQ(ContaTitulos(recPag, hr), TITULOS);
    EXPECT_EQ(hr, S_OK);
    recPag->Release();
  }
  const struct {
    const char* tabela;
    std::function<HRESULT()> chamada;
  } casos[] = {
      {"titulo",
       [] {
         // The count reads the key's index; the records, the table.
         IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
         HRESULT hr = S_OK;
         const LONG quantidade = ContaTitulos(servidor, hr);
         std::vector<tagREG_RECPAGPS> titulos(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
         if (hr == S_OK)
           hr = servidor->BuscaRegistros(quantidade, nullptr, titulos.data());
         servidor->Release();
         return hr;
       }},
      {"lancamento",
       [] {
         IQVZR_Tesouraria* const servidor =
             CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
         HRESULT hr = S_OK;
         ContaLancamentos(servidor, hr);
         servidor->Release();
         return hr;
       }},
  };
  const std::string intacto = (Pasta() / "intacto.db").string();
  std::filesystem::copy_file(Caminho(), intacto);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tabela);
    std::filesystem::remove(Caminho() + "-wal");
    std::filesystem::remove(Caminho() + "-shm");
    std::filesystem::copy_file(intacto, Caminho(), std::filesystem::copy_options::overwrite_existing);
    DanificaPagina(Caminho(), caso.tabela);
    EXPECT_EQ(caso.chamada(), E_ARMAZEM_DANIFICADO);
  }
}

// A read that fails throws: it never reads as the last row.
TEST_F(ArmazemFalhasTest, ConsultaQueFalhaLancaEmVezDeTerminar)
{
  const Armazem armazem(Caminho());
  ASSERT_TRUE(armazem.Aberto());
  Consulta semTabela(armazem.Db(), "SELECT imagem FROM tabela_que_nao_existe");
  try {
    semTabela.Proxima();
    ADD_FAILURE() << "no failure";
  } catch (const FalhaArmazem& falha) {
    EXPECT_EQ(falha.Resultado(), E_ARMAZEM_DANIFICADO);
  }
  Consulta vazia(armazem.Db(), "SELECT imagem FROM titulo");
  EXPECT_FALSE(vazia.Proxima());
  EXPECT_EQ(LeRegistros<tagREG_RECPAGPS>(vazia).size(), 0u);
}

TEST_F(ArmazemFalhasTest, FalhaDoSqliteViraOResultadoCombinado)
{
  EXPECT_EQ(ResultadoDaFalha(SQLITE_CORRUPT), static_cast<HRESULT>(0x80070570));
  EXPECT_EQ(ResultadoDaFalha(SQLITE_NOTADB), static_cast<HRESULT>(0x80070570));
  EXPECT_EQ(ResultadoDaFalha(SQLITE_ERROR), static_cast<HRESULT>(0x80070570));
  EXPECT_EQ(ResultadoDaFalha(SQLITE_BUSY), static_cast<HRESULT>(0x800700AA));
  EXPECT_EQ(ResultadoDaFalha(SQLITE_BUSY_SNAPSHOT), static_cast<HRESULT>(0x800700AA));
  EXPECT_EQ(E_DADOS_NAO_CONFIGURADOS, static_cast<HRESULT>(0x80070002));
}

// Counts the titles and the entries in a child process, as another user
// when the test runs as root (root writes any file): 0 when both servers
// answered S_OK with every row, 10 when the identity could not be taken.
int LeComoOutroUsuario()
{
  const pid_t filho = ::fork();
  if (filho == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(10);
    IQVZR_RecPag* const recPag = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    IQVZR_Tesouraria* const tesouraria =
        CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
    HRESULT hrTitulos = E_FAIL;
    HRESULT hrLancamentos = E_FAIL;
    const bool leu = ContaTitulos(recPag, hrTitulos) == TITULOS && hrTitulos == S_OK &&
                     ContaLancamentos(tesouraria, hrLancamentos) == TITULOS && hrLancamentos == S_OK;
    ::_exit(leu ? 0 : 1);
  }
  int estado = 0;
  if (filho == -1 || ::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
    return -1;
  return WEXITSTATUS(estado);
}

// A store the servers' user may only read: the servers opened it for
// writing and set its journal mode, so a store in rollback-journal mode (as
// on read-only media) failed every Inicializa. In write-ahead mode SQLite
// keeps its index file beside the store: that case needs a writable folder.
TEST_F(ArmazemFalhasTest, ArmazemSomenteLeituraServeAsLeituras)
{
  GravaTitulos(Caminho());
  const struct {
    const char* nome;
    const char* diario;
    mode_t pasta;
  } casos[] = {
      {"write-ahead, folder writable", "WAL", 0777},
      {"rollback journal, folder read-only", "DELETE", 0555},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    ASSERT_EQ(::chmod(Pasta().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(Caminho().c_str(), 0644), 0);
    {
      const SqliteDb db(Caminho(), SqliteDb::Abertura::Grava);
      ASSERT_EQ(db.Execute((std::string("PRAGMA journal_mode=") + caso.diario).c_str()), SQLITE_OK);
    }
    ASSERT_EQ(::chmod(Caminho().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Pasta().c_str(), caso.pasta), 0);
    const int resultado = LeComoOutroUsuario();
    ASSERT_NE(resultado, 10) << "could not take another user's identity";
    EXPECT_EQ(resultado, 0);
  }
  ASSERT_EQ(::chmod(Pasta().c_str(), 0755), 0);
}

}  // namespace
