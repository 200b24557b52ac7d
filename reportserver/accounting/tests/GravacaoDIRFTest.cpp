// The return's round trip through the reports folder: what was written is
// what comes back, the file never outlives the call, it is never written
// through a name that already exists, and calls of one second each get
// their own whole file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "reportserver/accounting/GravacaoDIRF.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

SYSTEMTIME Hora(WORD ano, WORD mes, WORD dia, WORD hora, WORD minuto, WORD segundo)
{
  SYSTEMTIME t{};
  t.wYear = ano;
  t.wMonth = mes;
  t.wDay = dia;
  t.wHour = hora;
  t.wMinute = minuto;
  t.wSecond = segundo;
  return t;
}

// The reports folder no longer configured.
void EsquecePasta()
{
  HKEY chave = nullptr;
  if (RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave) != ERROR_SUCCESS)
    return;
  RegDeleteValueA(chave, "Relatorios");
  RegCloseKey(chave);
}

class GravacaoDIRFTest : public ::testing::Test {
 protected:
  GravacaoDIRFTest() { ApontaPastaRelatorios(m_pasta); }

  std::string Pasta() const { return m_pasta.Raiz() + "/c/Relatorios"; }
  // The files of the reports folder other than the folder's marker.
  std::vector<std::string> Arquivos() const
  {
    std::vector<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(Pasta()))
      if (entrada.path().filename() != ".keep")
        nomes.push_back(entrada.path().filename().string());
    return nomes;
  }

  TemporaryRegistry m_registro;
  PastaTemporaria m_pasta;
  RelogioVirtual m_relogio{Hora(2009, 12, 31, 23, 59, 58)};
};

TEST_F(GravacaoDIRFTest, DevolveOTextoEApagaOArquivo)
{
  const std::string texto = "00000001" + std::string(722, 'x') + "\r\n";
  std::string nome;
  std::string lido;
  ASSERT_EQ(GravaArquivoDIRF(texto, nome, lido), S_OK);
  EXPECT_EQ(nome, "ZR_DIRF_091231_235958");
  EXPECT_EQ(lido, texto);
  EXPECT_TRUE(Arquivos().empty());
}

// Whatever stands under this second's name (another process's file, a
// link) is left alone: the next second's name is taken.
TEST_F(GravacaoDIRFTest, NomeOcupadoNaoEEscritoPorCima)
{
  m_pasta.CriaArquivo("c/Relatorios/ZR_DIRF_091231_235958", "de outro");
  m_pasta.CriaArquivo("alvo", "intacto");
  std::filesystem::create_symlink(m_pasta.Raiz() + "/alvo", Pasta() + "/ZR_DIRF_091231_235959");
  std::string nome;
  std::string lido;
  ASSERT_EQ(GravaArquivoDIRF("novo\r\n", nome, lido), S_OK);
  EXPECT_EQ(nome, "ZR_DIRF_100101_000000");
  EXPECT_EQ(lido, "novo\r\n");
  EXPECT_EQ(m_pasta.LeArquivo("c/Relatorios/ZR_DIRF_091231_235958"), "de outro");
  EXPECT_EQ(m_pasta.LeArquivo("alvo"), "intacto");
  EXPECT_EQ(Arquivos().size(), 2u);
}

TEST_F(GravacaoDIRFTest, DuasDeclaracoesNoMesmoSegundoCadaUmaInteira)
{
  constexpr int CHAMADAS = 6;
  std::vector<std::string> textos(CHAMADAS);
  std::vector<std::string> lidos(CHAMADAS);
  std::vector<HRESULT> resultados(CHAMADAS, E_FAIL);
  std::vector<std::thread> chamadas;
  for (int i = 0; i < CHAMADAS; ++i) {
    textos[i] = std::string(200000, static_cast<char>('a' + i)) + "\r\n";
    chamadas.emplace_back([&, i] {
      std::string nome;
      resultados[i] = GravaArquivoDIRF(textos[i], nome, lidos[i]);
    });
  }
  for (std::thread& chamada : chamadas)
    chamada.join();
  for (int i = 0; i < CHAMADAS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(resultados[i], S_OK);
    EXPECT_TRUE(lidos[i] == textos[i]) << "a return mixed with another";
  }
  EXPECT_TRUE(Arquivos().empty());
}

TEST_F(GravacaoDIRFTest, SemPastaDeRelatoriosNadaEEscrito)
{
  EsquecePasta();
  PastaTemporaria atual;
  const std::filesystem::path antes = std::filesystem::current_path();
  std::filesystem::current_path(atual.Caminho());
  std::string nome = "antes";
  std::string lido = "antes";
  const HRESULT hr = GravaArquivoDIRF("texto\r\n", nome, lido);
  std::filesystem::current_path(antes);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(nome, "antes");
  for (const auto& entrada : std::filesystem::directory_iterator(atual.Caminho()))
    EXPECT_FALSE(entrada.path().filename().string().starts_with("ZR_DIRF")) << "written into the current folder";
}

// A write cut short (the file-size limit) answers an error and leaves
// nothing behind.
TEST_F(GravacaoDIRFTest, EscritaQueFalhaNaoDeixaArquivo)
{
  rlimit anterior{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pequeno = anterior;
  pequeno.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
  std::string nome;
  std::string lido;
  const HRESULT hr = GravaArquivoDIRF(std::string(5000, 'x'), nome, lido);
  setrlimit(RLIMIT_FSIZE, &anterior);
  std::signal(SIGXFSZ, sinal);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_TRUE(nome.empty());
  EXPECT_TRUE(Arquivos().empty());
}

}  // namespace
