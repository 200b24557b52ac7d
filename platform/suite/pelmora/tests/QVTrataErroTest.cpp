/*
 * Checks QVTrataErro2 along its two routes, to a live GravadorErros and to the log file, plus the
 * failing write. The recorder test compares the stored RelatoErro fields with the arguments. The
 * log tests create no recorder, since one would take the reports before they reached the file;
 * they point TRAVESSOL_LOG at a folder owned by PastaLog, and the text test also fixes the clock
 * so that whole lines can be compared.
 */
#include "pelmora/QVTrataErro.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "win32/Clock.h"
#include "win32/HResult.h"

namespace {

// A temporary folder named by TRAVESSOL_LOG for the test's life.
class PastaLog {
 public:
  PastaLog()
  {
    char modelo[] = "/tmp/qvtrataerro-XXXXXX";
    m_pasta = mkdtemp(modelo);
    setenv("TRAVESSOL_LOG", m_pasta.c_str(), 1);
  }
  // The variable is unset, not put back to an earlier value, so two of these objects should not
  // overlap in one test.
  ~PastaLog()
  {
    unsetenv("TRAVESSOL_LOG");
    std::filesystem::remove_all(m_pasta);
  }
  PastaLog(const PastaLog&) = delete;
  PastaLog& operator=(const PastaLog&) = delete;

  // Reads the whole log as raw bytes, so line ends and UTF-8 sequences are compared exactly. A log
  // that was never created reads as an empty text.
  std::string Log() const
  {
    std::ifstream arquivo(m_pasta + "/QVErros.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
  }
  const std::string& Pasta() const { return m_pasta; }

 private:
  std::string m_pasta;
};

TEST(QVTrataErro2, GravadorRecebeOsSeteArgumentos)
{
  GravadorErros gravador;
  EXPECT_TRUE(QVTrataErro2(static_cast<HRESULT>(0x800706BA), 261947, 200, "EMPRESA", "RecPagTes", 115,
                           "Mar  5 2026 09:00:00"));
  EXPECT_TRUE(QVTrataErro2(E_FAIL, 0, 201, nullptr, nullptr, 0, nullptr));  // null texts: empty

  const std::vector<RelatoErro> relatos = gravador.Relatos();
  ASSERT_EQ(relatos.size(), 2u);
  EXPECT_EQ(relatos[0].resultado, static_cast<HRESULT>(0x800706BA));
  EXPECT_EQ(relatos[0].numeroErro, 261947u);
  EXPECT_EQ(relatos[0].numeroClasse, 200u);
  EXPECT_EQ(relatos[0].contexto, "EMPRESA");
  EXPECT_EQ(relatos[0].fonte, "RecPagTes");
  EXPECT_EQ(relatos[0].linha, 115);
  EXPECT_EQ(relatos[0].dataCompilacao, "Mar  5 2026 09:00:00");
  EXPECT_EQ(relatos[1].numeroClasse, 201u);
  EXPECT_EQ(relatos[1].contexto, "");
}

TEST(QVTrataErro2, SemGravadorAcrescentaUmaLinhaUtf8AoLog)
{
  PastaLog pasta;
  // The third field of SYSTEMTIME is the day of the week, so 2026, 3, 0, 5 is 5 March 2026, which
  // the log shows as 2026-03-05.
  RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 4, 10, 0});
  EXPECT_TRUE(QVTrataErro2(static_cast<HRESULT>(0x80040154), 234745, 30, "Filial São", "LeiauteBordero", 42,
                           "Mar  5 2026 09:00:00"));
  // S_FALSE is a success code, yet it is reported like the others, padded to eight hex digits. The
  // second report must follow the first without replacing it.
  EXPECT_TRUE(QVTrataErro2(S_FALSE, 1, 2, "B", "C", 3, "D"));
  EXPECT_EQ(pasta.Log(),
            "2026-03-05 10:04:10 HR 0x80040154 erro 234745 classe 30 contexto [Filial S\xC3\xA3o] fonte "
            "[LeiauteBordero] linha 42 compilado [Mar  5 2026 09:00:00]\n"
            "2026-03-05 10:04:10 HR 0x00000001 erro 1 classe 2 contexto [B] fonte [C] linha 3 compilado [D]\n");
}

TEST(QVTrataErro2, LogQueNaoPodeSerEscritoDaFalso)
{
  PastaLog pasta;
  // The folder named here is never created, so the log cannot be opened in it and the report must
  // answer false.
  setenv("TRAVESSOL_LOG", (pasta.Pasta() + "/nao-existe").c_str(), 1);
  EXPECT_FALSE(QVTrataErro2(E_FAIL, 1, 2, "A", "B", 3, "C"));
}

}  // namespace
