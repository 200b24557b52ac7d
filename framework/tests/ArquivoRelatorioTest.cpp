/*
 * Checks report files by writing them through CArquivoRelatorio and comparing the bytes that reach
 * disk. The fixture maps the reports folder to a temporary directory through a registry value, and
 * most tests write rows, call Fecha and read the file back by the name the object reports. The
 * later tests cover what happens around the rows: generated names, a path given by the caller, a
 * failed write, links already in the folder, and a folder that is unset or absent. Reading comes
 * after Fecha or after the object is destroyed, since that is when the content must be in place.
 */
#include "framework/ArquivoRelatorio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "brastiel/tests/LimiteTamanhoArquivo.h"
#include "framework/CChaveRegistro.h"
#include "mfc/CFileException.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// The third member of SYSTEMTIME is the weekday and the fourth the day, so this is 5 March 2026 at
// 10:00:00.
const SYSTEMTIME kHoje{2026, 3, 0, 5, 10, 0, 0, 0};

// The reports folder "C:\Rel\" registered and present under the drive root.
class ArquivoRelatorioTest : public ::testing::Test {
 protected:
  // The value is stored without a closing backslash, yet the paths expected below have one between
  // folder and name, so the separator is added by the class under test. EXPECT is used because the
  // ASSERT macros return from the function, which a constructor does not allow.
  ArquivoRelatorioTest() {
    std::filesystem::create_directories(pasta_.Raiz() + "/c/Rel");
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Rel"),
              ERROR_SUCCESS);
  }

  // The bytes on disk of a file of the reports folder.
  std::string Conteudo(const CArquivoRelatorio& arquivo) const {
    return pasta_.LeArquivo("c/Rel/" + arquivo.GetNomeArquivo().Texto());
  }

  // These members are built before the constructor body, which already needs the folder, and are
  // destroyed in reverse order, so the folder goes last.
  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  RelogioVirtual relogio_{kHoje};
};

// Accented letters must come out as one byte each, such as E7 for ç and E3 for ã, and each row
// must end in CR LF.
TEST_F(ArquivoRelatorioTest, CadaTipoDeLinhaByteAByte) {
  CArquivoRelatorio arquivo("SCB");
  arquivo.EscreveFaixa("Banco Um");
  arquivo.EscreveTituloEmpresa("Empresa Ação");
  arquivo.EscreveEmpresa("Empresa Ação");
  arquivo.EscreveSubtitulo("Saldo de Contas Bancárias");
  arquivo.EscrevePeriodoDisponibilidade("01/03/26", "31/03/26");
  arquivo.EscrevePeriodo("01/03/26", "31/03/26");
  arquivo.EscreveTitulo("Variação Cambial");
  arquivo.EscreveColuna("Código", 10);
  arquivo.EscreveColuna("", 25, AlinhamentoColuna::Centro);
  arquivo.EscreveColuna("No. Título", 10, AlinhamentoColuna::Esquerda);
  arquivo.EscreveColuna("Saldo", 15, AlinhamentoColuna::Direita);
  // An empty row depends on the columns declared so far: four columns give "D|" plus four empty
  // cells, hence five bars.
  arquivo.EscreveLinhaVazia();
  arquivo.EscreveLinhaDados({"001", "Conta Ação", "", "1.234,56"});
  // This row is passed ready made; only the CR LF is added to it.
  arquivo.EscreveLinha("D|TOTAIS:|||1.234,56|");
  arquivo.Fecha();

  // The literal "C\xF3" is closed before "digo" because a hex escape takes every hex digit that
  // follows, and 'd' is one.
  EXPECT_EQ(Conteudo(arquivo),
            "*B|Banco Um\r\n"
            "*T00|Empresa A\xE7\xE3o\r\n"
            "*XN|Empresa A\xE7\xE3o\r\n"
            "*T03|Saldo de Contas Banc\xE1rias\r\n"
            "*T06|Per\xEDodo de Disponibilidade  01/03/26 \xE0 31/03/26\r\n"
            "*T06|Per\xEDodo:  01/03/26 \xE0 31/03/26\r\n"
            "*T|Varia\xE7\xE3o Cambial\r\n"
            "*C|C\xF3" "digo|10\r\n"
            "*C||25|C\r\n"
            "*C|No. T\xEDtulo|10|E\r\n"
            "*C|Saldo|15|D\r\n"
            "D|||||\r\n"
            "D|001|Conta A\xE7\xE3o||1.234,56|\r\n"
            "D|TOTAIS:|||1.234,56|\r\n");
}

// A column of width 0 still takes its place in the rows: three columns give "D||||" for an empty
// row, and the second cell of "D|123||10,00|" belongs to the hidden one. Null cells are written
// like empty strings.
TEST_F(ArquivoRelatorioTest, LinhasVaziasEColunaOcultaTemSuasCelulas) {
  CArquivoRelatorio arquivo("ZRPR");
  arquivo.EscreveTitulo("RELAÇÃO DE REGISTROS DE RETORNO COBRANÇA");
  arquivo.EscreveColuna("NOSSO NÚMERO", 12);
  arquivo.EscreveColuna("CLIENTE", 0);
  arquivo.EscreveColuna("VALOR", 10, AlinhamentoColuna::Direita);
  arquivo.EscreveLinhaVazia();
  arquivo.EscreveLinhaDados({"123", "", "10,00"});
  arquivo.EscreveLinhaDados({"", "", ""});
  arquivo.EscreveLinhaDados({"Pagamentos no Mês", nullptr, nullptr});
  arquivo.Fecha();

  EXPECT_EQ(Conteudo(arquivo),
            "*T|RELA\xC7\xC3O DE REGISTROS DE RETORNO COBRAN\xC7" "A\r\n"
            "*C|NOSSO N\xDAMERO|12\r\n"
            "*C|CLIENTE|0\r\n"
            "*C|VALOR|10|D\r\n"
            "D||||\r\n"
            "D|123||10,00|\r\n"
            "D||||\r\n"
            "D|Pagamentos no M\xEAs|||\r\n");
}

// The clock stays within one second, so the two names can differ only by their counter. Reading
// both contents at the end shows that the second report did not replace the first.
TEST_F(ArquivoRelatorioTest, DuasImpressoesNoMesmoSegundoGeramArquivosDistintos) {
  CArquivoRelatorio primeiro("SCB");
  primeiro.EscreveTitulo("um");
  primeiro.Fecha();
  CArquivoRelatorio segundo("SCB");
  segundo.EscreveTitulo("dois");
  segundo.Fecha();

  // Four backslashes in the source are two in the pattern, which match a single one in the path.
  const std::regex formato("C:\\\\Rel\\\\SCB[0-9A-Z]{3}[0-9]+\\.tmp");
  EXPECT_TRUE(std::regex_match(primeiro.GetCaminho().Texto(), formato)) << primeiro.GetCaminho().Texto();
  EXPECT_TRUE(std::regex_match(segundo.GetCaminho().Texto(), formato)) << segundo.GetCaminho().Texto();
  EXPECT_NE(primeiro.GetNomeArquivo(), segundo.GetNomeArquivo());
  EXPECT_EQ(Conteudo(primeiro), "*T|um\r\n");
  EXPECT_EQ(Conteudo(segundo), "*T|dois\r\n");
}

// The old content is longer than the new row on purpose: if it were overwritten without being cut,
// its tail would remain after "*B|Banco".
TEST_F(ArquivoRelatorioTest, CaminhoDoChamadorEhTruncado) {
  pasta_.CriaArquivo("c/Rel/RETORNO.TXT", "conteúdo antigo e bem mais longo\r\n");
  CArquivoRelatorio arquivo = CArquivoRelatorio::NoCaminho("C:\\Rel\\RETORNO.TXT");
  arquivo.EscreveFaixa("Banco");
  arquivo.Fecha();
  EXPECT_EQ(arquivo.GetNomeArquivo(), "RETORNO.TXT");
  EXPECT_EQ(pasta_.LeArquivo("c/Rel/RETORNO.TXT"), "*B|Banco\r\n");
}

// The file was written line by line over the old one: a failed write left a
// cut report and the previous one was gone.
TEST_F(ArquivoRelatorioTest, FalhaNaGravacaoMantemOArquivoAnterior) {
  pasta_.CriaArquivo("c/Rel/RETORNO.TXT", "anterior\r\n");
  // Each row takes 205 bytes ("D|", 200 characters, "|" and CR LF), so 1000 rows make 205000
  // bytes, well past the limit of 65536.
  const std::string linha(200, 'x');
  bool lancou = false;
  {
    // Declared before the report, the limit is destroyed after it, so it still holds while the
    // report's destructor runs. The row calls stand outside the try block, so the error is
    // expected from Fecha and not from them.
    const LimiteTamanhoArquivo limite(64 * 1024);
    CArquivoRelatorio arquivo = CArquivoRelatorio::NoCaminho("C:\\Rel\\RETORNO.TXT");
    for (int i = 0; i < 1000; ++i) arquivo.EscreveLinhaDados({linha.c_str()});
    try {
      arquivo.Fecha();
    } catch (CFileException* erro) {
      lancou = true;
      EXPECT_EQ(erro->m_cause, CFileException::diskFull);
      // MFC exceptions caught by pointer are released with Delete, not with the delete operator.
      erro->Delete();
    }
  }
  EXPECT_TRUE(lancou);
  EXPECT_EQ(pasta_.LeArquivo("c/Rel/RETORNO.TXT"), "anterior\r\n");
  std::vector<std::string> nomes;
  for (const auto& entrada : std::filesystem::directory_iterator(pasta_.Raiz() + "/c/Rel"))
    nomes.push_back(entrada.path().filename().string());
  EXPECT_EQ(nomes, std::vector<std::string>{"RETORNO.TXT"}) << "no temporary file stays";
}

// A hard link under the caller's name used to have its target overwritten.
TEST_F(ArquivoRelatorioTest, LinkFisicoNoCaminhoNaoEhEscritoAtraves) {
  pasta_.CriaArquivo("c/alvo.txt", "intacto");
  // Both names now lead to the same data, so writing into RETORNO.TXT in place would change
  // alvo.txt too. The test passes only if the name ends up on a different file.
  ASSERT_EQ(link((pasta_.Raiz() + "/c/alvo.txt").c_str(), (pasta_.Raiz() + "/c/Rel/RETORNO.TXT").c_str()), 0);
  CArquivoRelatorio arquivo = CArquivoRelatorio::NoCaminho("C:\\Rel\\RETORNO.TXT");
  arquivo.EscreveFaixa("Banco");
  arquivo.Fecha();
  EXPECT_EQ(pasta_.LeArquivo("c/alvo.txt"), "intacto");
  EXPECT_EQ(pasta_.LeArquivo("c/Rel/RETORNO.TXT"), "*B|Banco\r\n");
}

TEST_F(ArquivoRelatorioTest, SemFechaOArquivoEGravadoAoSair) {
  CString caminho;
  {
    CArquivoRelatorio arquivo("SCB");
    arquivo.EscreveTitulo("sem Fecha");
    // The name is copied out because the object is gone by the time the file is read; its
    // destructor has to do the writing here.
    caminho = arquivo.GetNomeArquivo();
  }
  EXPECT_EQ(pasta_.LeArquivo("c/Rel/" + caminho.Texto()), "*T|sem Fecha\r\n");
}

TEST_F(ArquivoRelatorioTest, SemPastaConfiguradaVaiParaAPastaCorrente) {
  ASSERT_EQ(CChaveRegistro::ApagaValorDe(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios"), ERROR_SUCCESS);
  const std::filesystem::path anterior = std::filesystem::current_path();
  // The process folder is changed only for the block below and put back before the checks, so the
  // relative name returned must be joined to the temporary folder by hand.
  std::filesystem::current_path(pasta_.Caminho());
  CString caminho;
  {
    CArquivoRelatorio arquivo("CAD");
    arquivo.EscreveTitulo("Adiantamentos");
    arquivo.Fecha();
    caminho = arquivo.GetCaminho();
  }
  std::filesystem::current_path(anterior);
  EXPECT_EQ(caminho.Find('\\'), -1) << caminho.Texto();
  EXPECT_TRUE(std::filesystem::exists(pasta_.Caminho() + "/" + caminho.Texto()));
}

// The failure must come from the constructor, before any row is written; reaching the next
// statement is itself a test failure.
TEST_F(ArquivoRelatorioTest, PastaInexistenteLancaAExcecaoDeArquivo) {
  ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Falta"),
            ERROR_SUCCESS);
  try {
    CArquivoRelatorio arquivo("SCB");
    ADD_FAILURE() << "criou " << arquivo.GetCaminho().Texto();
  } catch (CFileException* erro) {
    EXPECT_NE(erro->m_cause, CFileException::none);
    erro->Delete();
  }
}

TEST_F(ArquivoRelatorioTest, NomeJaTomadoNaoEhTruncadoNemSeguido) {
  // A predictable name in a shared folder: a file or link someone put there
  // under the next name used to be truncated (or written through the link).
  const std::string alheio = pasta_.Caminho() + "/alheio.txt";
  // The path is relative to the drive root, so ".." places this file outside it, where only the
  // symbolic link can lead.
  pasta_.CriaArquivo("../alheio.txt", "de outro usuário");
  for (int i = 0; i < 3; ++i) {
    CArquivoRelatorio arquivo("ZRAU");
    arquivo.Fecha();
  }
  // The same second draws the same characters; the counter runs on.
  CArquivoRelatorio referencia("ZRAU");
  referencia.Fecha();
  const std::string nome = referencia.GetNomeArquivo().Texto();
  // The match keeps iterators into nome, so nome must be a variable that outlives it. A successful
  // match has three entries, the whole name and two groups; a failed one has none.
  const std::smatch partes = [&] {
    std::smatch m;
    std::regex_match(nome, m, std::regex("ZRAU([0-9A-Z]{3})([0-9]+)\\.tmp"));
    return m;
  }();
  ASSERT_EQ(partes.size(), 3u) << nome;
  // If the reference name ended in "7.tmp", this one ends in "8.tmp" with the same three
  // characters. No other name may be drawn between the two, or the link would not be in the way.
  const std::string proximo = "ZRAU" + partes[1].str() + std::to_string(std::stoi(partes[2]) + 1) + ".tmp";
  std::filesystem::create_symlink(alheio, pasta_.Raiz() + "/c/Rel/" + proximo);

  CArquivoRelatorio arquivo("ZRAU");
  arquivo.EscreveTitulo("relatório");
  arquivo.Fecha();
  EXPECT_NE(arquivo.GetNomeArquivo(), proximo.c_str());
  EXPECT_EQ(pasta_.LeArquivo("../alheio.txt"), "de outro usuário");
  EXPECT_EQ(Conteudo(arquivo), "*T|relat\xF3rio\r\n");
}

}  // namespace
