/*
 * Tests a profiler that adds up the time and the calls of named sections and delivers a report
 * when it is destroyed, in a message box or appended to a log file. CTimerAuto opens a section for
 * the length of a scope, and Liga starts the overall measurement. A virtual clock moves with
 * Sleep, so the expected reports can give exact milliseconds. The static formatting helpers and
 * the choice of log name are tested on their own.
 */
#include "framework/CTimer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// The third member is the weekday, left at 0; the day of the month is the 5 after it.
constexpr SYSTEMTIME kAgora{2026, 3, 0, 5, 10, 0, 0, 0};  // 05/03/2026 10:00
// The box ends its lines with LF alone, while the log file tests expect CR LF.
constexpr char kCabecalho[] = "TIME           T/C   %     CALLED     FUNCTION\n";

// The report a timer shows in its box when destroyed.
std::string RelatorioMostrado(std::unique_ptr<CTimer> timer)
{
  // The recorder must exist before reset(), because the destructor of the timer is what shows the
  // box.
  RoteiroMensagens roteiro;
  timer.reset();
  const std::vector<MensagemMostrada> mostradas = roteiro.Mostradas();
  EXPECT_EQ(mostradas.size(), 1u);
  return mostradas.empty() ? std::string() : mostradas[0].texto;
}

std::string LeArquivo(const std::filesystem::path& caminho)
{
  std::ifstream arquivo(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << arquivo.rdbuf();
  return conteudo.str();
}

class CTimerTest : public ::testing::Test {
protected:
  // Declared before the timer, so the clock is already virtual when the timer is built and still
  // is when it is destroyed.
  RelogioVirtual relogio_{kAgora, 1000};
  std::unique_ptr<CTimer> timer_ = std::make_unique<CTimer>();
};

TEST_F(CTimerTest, SecoesExclusivasOrdenadasComMediaEParte)
{
  timer_->Liga();
  {
    CTimerAuto a(timer_.get(), "CRecPagTes::BuscaTitulos");
    // An inner section suspends the outer one: BuscaTitulos gets 100 + 50 = 150 ms, and the 250 ms
    // between them belong to BuscaBaixas alone.
    Sleep(100);
    {
      CTimerAuto b(timer_.get(), "CRecPagTes::BuscaBaixas");
      Sleep(250);
    }
    Sleep(50);
  }
  // Two calls that last 1 ms together have a mean of 0.50 ms, which the T/C column shows as 50.
  for (DWORD espera : {1, 0}) {
    CTimerAuto c(timer_.get(), "CRecPagTes::SetTimer");
    Sleep(espera);
  }
  // 401 ms in all; each share is (10000000 / 401 * tempo) / 100000.
  EXPECT_EQ(RelatorioMostrado(std::move(timer_)),
            std::string(kCabecalho) +
                "00:00:401 - 00 - 100 - 00000004 - Total\n"
                "00:00:250 - 00 - 062 - 00000001 - CRecPagTes::BuscaBaixas\n"
                "00:00:150 - 00 - 037 - 00000001 - CRecPagTes::BuscaTitulos\n"
                "00:00:001 - 50 - 000 - 00000002 - CRecPagTes::SetTimer\n");
}

TEST_F(CTimerTest, RecursaoContaChamadasEUmIntervalo)
{
  timer_->Liga();
  {
    CTimerAuto externa(timer_.get(), "A");
    Sleep(10);
    {
      // Entering A while A is open adds a call but no second interval: 10 + 20 + 5 = 35 ms,
      // counted once.
      CTimerAuto interna(timer_.get(), "A");
      Sleep(20);
    }
    Sleep(5);
  }
  // This wait goes into the Total, which is the time since Liga and not the sum of the sections:
  // 1035 ms against 35.
  Sleep(1000);  // after the outermost stop A no longer runs
  EXPECT_EQ(RelatorioMostrado(std::move(timer_)),
            std::string(kCabecalho) +
                "00:01:035 - 00 - 100 - 00000002 - Total\n"
                "00:00:035 - 00 - 003 - 00000002 - A\n");
}

TEST_F(CTimerTest, TotalZeroContaComoUm)
{
  // With FALSE as the last argument the section is recorded even before Liga.
  timer_->Marca(TRUE, "Antes", FALSE);
  Sleep(3);
  timer_->Marca(FALSE, "Antes", FALSE);
  timer_->Liga();  // entries collected before are kept; calls restart at 0
  // No time passes after Liga, so the total is 0 and the divisor becomes 1: 10000000 / 1 * 3 /
  // 100000 = 300.
  EXPECT_EQ(RelatorioMostrado(std::move(timer_)),
            std::string(kCabecalho) +
                "00:00:000 - 00 - 100 - 00000000 - Total\n"
                "00:00:003 - 00 - 300 - 00000001 - Antes\n");
}

TEST_F(CTimerTest, EmpatesPorChamadasDepoisPorNome)
{
  timer_->Liga();
  // The guard lives for one pass of the loop, so each name is opened and closed in 0 ms and the
  // time cannot decide the order.
  for (const char* nome : {"Zeta", "\xC1lvaro", "Beta", "Beta"})
    CTimerAuto guarda(timer_.get(), nome);
  EXPECT_EQ(RelatorioMostrado(std::move(timer_)),
            std::string(kCabecalho) +
                "00:00:000 - 00 - 100 - 00000004 - Total\n"
                "00:00:000 - 00 - 000 - 00000002 - Beta\n"
                "00:00:000 - 00 - 000 - 00000001 - Zeta\n"
                "00:00:000 - 00 - 000 - 00000001 - \xC1lvaro\n");  // byte order: 0xC1 after 'Z'
}

TEST_F(CTimerTest, DesligadoNaoMedeNemMostra)
{
  {
    CTimerAuto guarda(timer_.get(), "A");
    // A guard without a timer must do nothing, both on entry and on exit.
    CTimerAuto semTimer(nullptr, "B");
  }
  RoteiroMensagens roteiro;
  timer_.reset();
  EXPECT_TRUE(roteiro.Mostradas().empty());
}

TEST(CTimerFormatos, TempoEMedia)
{
  // Minutes, seconds and milliseconds; there is no hour field, so 6000000 ms gives 100 minutes and
  // the first field grows to three digits.
  const struct {
    DWORD ms;
    const char* texto;
  } tempos[] = {{0, "00:00:000"}, {61001, "01:01:001"}, {3599999, "59:59:999"}, {6000000, "100:00:000"}};
  for (const auto& caso : tempos)
    EXPECT_EQ(CTimer::FormataTempo(caso.ms), caso.texto) << caso.ms;

  // Just the hundredths of the mean are shown: 250 ms in one call gives 00, because the whole part
  // is dropped. Zero calls also give 00 instead of a division by zero.
  const struct {
    DWORD ms;
    DWORD chamadas;
    const char* texto;
  } medias[] = {{250, 1, "00"}, {1, 2, "50"}, {0, 0, "00"}, {5, 0, "00"}, {99, 100, "99"}, {1, 100, "01"}};
  for (const auto& caso : medias)
    EXPECT_EQ(CTimer::FormataMedia(caso.ms, caso.chamadas), caso.texto) << caso.ms << "/" << caso.chamadas;
}

TEST(CTimerFormatos, NomeDoArquivoDeLog)
{
  // The path is put in lower case, a final ".exe" is removed and "t.log" is added. An ".exe" in a
  // folder name stays.
  const struct {
    const char* programa;
    const char* log;
  } casos[] = {
      {"C:\\App\\Prog.EXE", "c:\\app\\progt.log"},
      {"C:\\App\\prog.exe", "c:\\app\\progt.log"},
      // A Linux program has no ".exe": replacing it would name the program itself.
      {"\\opt\\Travessol\\Vedrol", "\\opt\\travessol\\vedrolt.log"},
      {"\\opt\\a.exe\\prog", "\\opt\\a.exe\\progt.log"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(CTimer::MontaNomeArquivo(caso.programa), caso.log) << caso.programa;
}

TEST_F(CTimerTest, CadaTimerAcrescentaSeuRelatorioAoArquivo)
{
  TemporaryRegistry registro;
  PastaTemporaria pasta;
  // Creating this file brings the Logs folder into being; the timer does not create a missing
  // folder, as the next test shows.
  pasta.CriaArquivo("c/Logs/.mantem", "");
  for (DWORD espera : {7, 12}) {
    CTimer timer;
    timer.SetGravaArquivo(TRUE);
    timer.SetArquivo("C:\\Logs\\progt.log");
    timer.Liga();
    // Declared after the timer and so destroyed first: the section closes before the timer writes
    // its report.
    CTimerAuto guarda(&timer, "A");
    Sleep(espera);
  }
  EXPECT_EQ(pasta.LeArquivo("c/Logs/progt.log"),
            "5/3/2026 10:0\r\n"
            "TIME           T/C   %     CALLED     FUNCTION\r\n"
            "00:00:007 - 00 - 100 - 00000001 - Total\r\n"
            "00:00:007 - 00 - 099 - 00000001 - A\r\n"  // 10000000 / 7 * 7 / 100000 truncates
            "\r\n"
            "5/3/2026 10:0\r\n"
            "TIME           T/C   %     CALLED     FUNCTION\r\n"
            "00:00:012 - 00 - 100 - 00000001 - Total\r\n"
            "00:00:012 - 00 - 099 - 00000001 - A\r\n"
            "\r\n");
}

TEST_F(CTimerTest, ArquivoQueNaoAbrePerdeORelatorioSemFalhar)
{
  TemporaryRegistry registro;
  PastaTemporaria pasta;
  // Set up before the timer is destroyed, to prove that a failed write does not fall back to a
  // box.
  RoteiroMensagens roteiro;
  timer_->SetGravaArquivo(TRUE);
  timer_->SetArquivo("C:\\Nao\\Existe\\progt.log");
  timer_->Liga();
  timer_.reset();
  EXPECT_FALSE(pasta.Existe("c/Nao"));
  EXPECT_TRUE(roteiro.Mostradas().empty());
}

// Replacing ".exe" in a Linux program's path replaced nothing, so the report
// was appended to the program file itself.
TEST_F(CTimerTest, LogPadraoNoLinuxNaoEscreveNoPrograma)
{
  TemporaryRegistry registro;
  char caminho[4096] = {};
  // readlink writes no terminator, so one byte of the zeroed buffer is held back for it.
  ASSERT_GT(readlink("/proc/self/exe", caminho, sizeof caminho - 1), 0);
  const std::filesystem::path programa(caminho);
  std::string nomeLog = programa.filename().string() + "t.log";
  for (char& c : nomeLog)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::filesystem::path log = programa.parent_path() / nomeLog;
  // Reports are appended, so a log left by an earlier run would break the exact comparison below.
  std::filesystem::remove(log);
  const auto tamanhoPrograma = std::filesystem::file_size(programa);

  // No SetArquivo call follows, so the timer must work out the log name from the path of the
  // running program.
  timer_->SetGravaArquivo(TRUE);
  timer_->Liga();
  {
    CTimerAuto guarda(timer_.get(), "A");
    Sleep(2);
  }
  timer_.reset();

  EXPECT_EQ(std::filesystem::file_size(programa), tamanhoPrograma);
  EXPECT_EQ(LeArquivo(log),
            "5/3/2026 10:0\r\n"
            "TIME           T/C   %     CALLED     FUNCTION\r\n"
            "00:00:002 - 00 - 100 - 00000001 - Total\r\n"
            "00:00:002 - 00 - 100 - 00000001 - A\r\n"
            "\r\n");
  std::filesystem::remove(log);
}

}  // namespace
