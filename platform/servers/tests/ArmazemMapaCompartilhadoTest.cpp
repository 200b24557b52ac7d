// The process's connections read a store through one map of it; a reader
// sees what was written after it mapped the file, a file put in the store's
// place is read as itself, and a file cut short is not read past its end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "servers/store/ArmazemMapaCompartilhado.h"
#include "servers/store/Consulta.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// Checks that connections reading one store file share a single memory map of it, and that the map
// stays right as the file grows, shrinks or is replaced. The tests write rows through short-lived
// connections, open readers, usually fill the map with PreencheMapa, then count the rows again
// through the reader. Helpers ask the operating system itself how often the file is mapped and how
// much of it is cached. Since temporario_ is a member, its store is created before the constructor
// body registers the shared map, and the connections under test open after both.
class MapaCompartilhado : public ::testing::Test {
 protected:
  MapaCompartilhado() { RegistraMapaCompartilhado(); }

  // Opens a connection of its own for one statement text and closes it on return, so no writer
  // lingers beside the readers. A failed ASSERT leaves only this helper; the test goes on.
  static void Executa(const std::string& caminho, const char* sql)
  {
    const Armazem armazem(caminho, ModoArmazem::Gravacao);
    ASSERT_TRUE(armazem.Aberto());
    ASSERT_EQ(armazem.Db().Execute(sql), SQLITE_OK) << sql;
  }

  // `quantas` rows of 4 KiB more, written into the file itself.
  static void Acrescenta(const std::string& caminho, int quantas)
  {
    // Keys continue from the highest n, so a second call adds rows to the first's. The recursion
    // emits its first row before testing the limit, so `quantas` must be at least 1.
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS carga (n INTEGER PRIMARY KEY, dados BLOB);"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
        std::to_string(quantas) + ") INSERT INTO carga (dados) SELECT randomblob(4096) FROM s;";
    Executa(caminho, sql.c_str());
    // Moves the rows from the write-ahead log into the main file, the one that gets mapped and
    // measured.
    Executa(caminho, "PRAGMA wal_checkpoint(TRUNCATE)");
  }

  static std::int64_t Linhas(const Armazem& leitor)
  {
    Consulta consulta(leitor.Db(), "SELECT count(*), sum(length(dados)) FROM carga");
    EXPECT_TRUE(consulta.Proxima());
    // The sizes must agree with the count too: 100 rows must add up to 409600.
    EXPECT_EQ(consulta.Inteiro(1), consulta.Inteiro(0) * 4096);
    return consulta.Inteiro(0);
  }

  static int MapasDoArquivo(const std::string& caminho)
  {
    std::ifstream mapas("/proc/self/maps");
    // The kernel lists resolved paths, so a symbolic link in the temporary folder would otherwise
    // hide the match. Matching the end of the line leaves out the -wal and -shm files beside the
    // store.
    const std::string nome = std::filesystem::canonical(caminho).string();
    int quantos = 0;
    for (std::string linha; std::getline(mapas, linha);)
      quantos += linha.ends_with(" " + nome) ? 1 : 0;
    return quantos;
  }

  // The file's pages dropped from the system's file cache.
  static void TiraDoCache(const std::string& caminho)
  {
    // Synced first, because POSIX_FADV_DONTNEED leaves pages not yet written to disk in the cache.
    // A length of 0 means up to the end of the file.
    const int descritor = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descritor, 0);
    ::fdatasync(descritor);
    ::posix_fadvise(descritor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descritor);
  }

  // Bytes of the file the system's file cache holds.
  static std::size_t EmCache(const std::string& caminho)
  {
    const int descritor = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat dados {};
    ::fstat(descritor, &dados);
    const auto tamanho = static_cast<std::size_t>(dados.st_size);
    // Mapping reads nothing in, so mincore reports the cache as it was. The map outlives the
    // closed descriptor.
    void* const base = ::mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, descritor, 0);
    ::close(descritor);
    const auto pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // One byte for each page, the last partial one included: 409601 bytes in pages of 4096 need
    // 101.
    std::vector<unsigned char> residentes((tamanho + pagina - 1) / pagina);
    EXPECT_EQ(::mincore(base, tamanho, residentes.data()), 0);
    ::munmap(base, tamanho);
    std::size_t paginas = 0;
    // Only the lowest bit of each byte tells whether the page is resident.
    for (const unsigned char residente : residentes)
      paginas += residente & 1;
    return paginas * pagina;
  }

  ArmazemTemporario temporario_;
};

TEST_F(MapaCompartilhado, DuasConexoesLeemPorUmSoMapa)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem primeiro(temporario_.Caminho(), ModoArmazem::Leitura);
  const Armazem segundo(temporario_.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(Linhas(primeiro), 100);
  EXPECT_EQ(Linhas(segundo), 100);
  // Counted while both are open: 2 would mean a map each, 0 no map at all.
  EXPECT_EQ(MapasDoArquivo(temporario_.Caminho()), 1);
}

TEST_F(MapaCompartilhado, PreencheOMapaDeQuemLePorEle)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  EXPECT_GE(PreencheMapa(leitor.Db(), std::size_t{1} << 30), 100u * 4096);
  const Armazem criador(temporario_.Caminho(), ModoArmazem::Criacao);  // reads without a map
  EXPECT_EQ(PreencheMapa(criador.Db(), std::size_t{1} << 30), 0u);
}

// The fill mapped only what the file cache held: the first report read the
// rest from the disk, a page at a time.
TEST_F(MapaCompartilhado, PreencheTambemOQueOCacheNaoTem)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  TiraDoCache(temporario_.Caminho());
  // If the pages could not be dropped, the cache check below would pass whatever the fill did.
  if (EmCache(temporario_.Caminho()) >= 100u * 4096)
    GTEST_SKIP() << "the system keeps this folder's files in memory";
  EXPECT_GE(PreencheMapa(leitor.Db(), std::size_t{1} << 30), 100u * 4096);
  EXPECT_GE(EmCache(temporario_.Caminho()), 100u * 4096);
  EXPECT_EQ(Linhas(leitor), 100);
}

TEST_F(MapaCompartilhado, OPreenchimentoParaNoPrazo)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(PreencheMapa(leitor.Db(), std::size_t{1} << 30, std::chrono::steady_clock::now()), 0u);
  EXPECT_EQ(Linhas(leitor), 100);
}

TEST_F(MapaCompartilhado, OPreenchimentoParaQuandoPedido)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  std::stop_source parada;
  // Asked before the call, with a deadline that never comes, so only the token can end the fill.
  parada.request_stop();
  EXPECT_EQ(PreencheMapa(leitor.Db(), std::size_t{1} << 30, std::chrono::steady_clock::time_point::max(),
                         parada.get_token()),
            0u);
  EXPECT_EQ(Linhas(leitor), 100);
}

TEST_F(MapaCompartilhado, OPreenchimentoEsperaEnquantoEmPausa)
{
  Acrescenta(temporario_.Caminho(), 100);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  const auto sempre = [] { return true; };
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
  EXPECT_EQ(PreencheMapa(leitor.Db(), std::size_t{1} << 30, prazo, {}, sempre), 0u);
  EXPECT_GE(std::chrono::steady_clock::now(), prazo);  // held until the time ran out

  std::atomic<int> consultas = 0;
  // Holds the fill for two queries and lets it go at the third; with no deadline, a pause never
  // lifted would hang the test.
  const auto ateATerceira = [&consultas] { return ++consultas < 3; };
  EXPECT_GE(PreencheMapa(leitor.Db(), std::size_t{1} << 30, std::chrono::steady_clock::time_point::max(), {},
                         ateATerceira),
            100u * 4096);
  EXPECT_EQ(Linhas(leitor), 100);
}

TEST_F(MapaCompartilhado, OLeitorVeOQueSeGravouDepoisDeMapear)
{
  Acrescenta(temporario_.Caminho(), 50);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  PreencheMapa(leitor.Db(), std::size_t{1} << 30);
  ASSERT_EQ(Linhas(leitor), 50);
  // The file grows about elevenfold past what was mapped, and the same reader must find the new
  // rows.
  Acrescenta(temporario_.Caminho(), 500);
  EXPECT_EQ(Linhas(leitor), 550);
}

TEST_F(MapaCompartilhado, UmArquivoEncurtadoNaoELidoAlemDoFim)
{
  Acrescenta(temporario_.Caminho(), 500);
  const Armazem leitor(temporario_.Caminho(), ModoArmazem::Leitura);
  PreencheMapa(leitor.Db(), std::size_t{1} << 30);
  ASSERT_EQ(Linhas(leitor), 500);
  const auto antes = std::filesystem::file_size(temporario_.Caminho());
  Executa(temporario_.Caminho(), "DELETE FROM carga WHERE n > 10");
  Executa(temporario_.Caminho(), "VACUUM");
  Executa(temporario_.Caminho(), "PRAGMA wal_checkpoint(TRUNCATE)");
  // Proves the file really shrank: 500 rows take over 2 MB, ten about 40 KB. Touching a mapped
  // page past the new end would kill the process with SIGBUS rather than fail an expectation.
  ASSERT_LT(std::filesystem::file_size(temporario_.Caminho()), antes / 4);
  EXPECT_EQ(Linhas(leitor), 10);
  const Armazem novo(temporario_.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(Linhas(novo), 10);
}

TEST_F(MapaCompartilhado, UmArquivoPostoNoLugarELidoComoEle)
{
  Acrescenta(temporario_.Caminho(), 20);
  const Armazem antigo(temporario_.Caminho(), ModoArmazem::Leitura);
  PreencheMapa(antigo.Db(), std::size_t{1} << 30);
  ASSERT_EQ(Linhas(antigo), 20);
  const std::string nova = temporario_.Caminho() + ".nova";
  ASSERT_TRUE(Armazem(nova, ModoArmazem::Criacao).Aberto());
  Acrescenta(nova, 30);
  // The path now names another file, while the old one lives on for the connection holding it. A
  // map looked up by path alone would give the new reader 20 rows.
  std::filesystem::rename(nova, temporario_.Caminho());

  const Armazem novo(temporario_.Caminho(), ModoArmazem::Leitura);
  EXPECT_EQ(Linhas(novo), 30);
  EXPECT_EQ(Linhas(antigo), 20);  // still the file it opened
}

}  // namespace
