// The print of a grid: the report-line file in the reports folder, with the
// header fields, the shown columns in screen order and the chosen rows, and
// the viewer started on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "ferulon/CQVGridWnd.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/CWinThread.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/ArgumentosRecebidos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// Credits of a customer; the key column is hidden.
class CGradeCreditos : public CQVGridWnd {
public:
  // The column count precedes the base's initial update and the three rows, matching the table in
  // TextoCelula, are set after it.
  void OnInitialUpdate() override
  {
    SetGridID("GradeCreditos");
    SetNumeroColunas(4);
    CQVGridWnd::OnInitialUpdate();
    SetRowCount(3);
  }
  void GetInformacaoColuna(int coluna, CQVInformacaoColuna& info) override
  {
    // Alignments 0, 1 and 2 come out in the printed column lines as E, C and D. "Chave" has
    // mostrada 0 and must not be printed.
    static const struct {
      const char* titulo;
      int alinhamento, largura;
      BYTE mostrada;
    } colunas[] = {{"Data", 1, 60, 1}, {"Documento", 0, 100, 1}, {"Chave", 0, 40, 0}, {"Crédito", 2, 80, 1}};
    info.m_nValor4 = 10;
    if (coluna < 0 || coluna >= 4) return;
    info.m_strTitulo = colunas[coluna].titulo;
    info.m_nAlinhamento = colunas[coluna].alinhamento;
    info.m_nLargura = colunas[coluna].largura;
    info.m_bMostrada = colunas[coluna].mostrada;
  }

protected:
  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override
  {
    // The data holds two edge cases: "NF 12|A" contains the report's own field separator and must
    // be printed as "NF 12/A", and the empty document of row 3 must still take up its field.
    static const char* const textos[3][4] = {{"05/03/26", "NF 12|A", "K1", "100,00"},
                                             {"06/03/26", "Devolução", "K2", "30,00"},
                                             {"07/03/26", "", "K3", "1.250,00"}};
    // Rows count from 1 because row 0 is the header, while logical columns count from 0: row 3,
    // column 3 gives "1.250,00".
    return CString(textos[linha - 1][logica]);
  }
};

class ImpressaoGradeTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    InicializaFerulon();
    ApontaPastaRelatorios(m_pasta);
    // The program is copied into the folder that TRAVESSOL_MODULOS names, so a print starts this
    // copy and the tests can read the arguments it got.
    ArgumentosRecebidos::CopiaPrograma(m_pasta.Caminho() + "/modulos/Mirdosa");
    ASSERT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 1));
    ASSERT_NE(CriaJanela("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 390, 190), m_janela.m_hWnd, 20), nullptr);
    ASSERT_TRUE(m_grade.SubclassDlgItem(20, &m_janela));
    m_grade.Initialize();
    // These two entries become the first two *T lines of the file; a test that wants the third
    // adds "período" itself.
    m_cabecalhos.SetAt("razão social", "Empresa Exemplo Ltda");
    m_cabecalhos.SetAt("cabeçalho", "Consulta de Créditos - Cliente - Ana");
  }
  // The files of the reports folder but the marker.
  std::vector<std::string> Impressos() const
  {
    std::vector<std::string> nomes;
    for (const auto& arquivo : std::filesystem::directory_iterator(m_pasta.Raiz() + "/c/Relatorios"))
      if (arquivo.path().filename() != ".keep") nomes.push_back(arquivo.path().filename().string());
    return nomes;
  }

  TemporaryRegistry m_registro;
  // Must stay ahead of m_modulos and m_argumentos, whose initialisers use its path.
  PastaTemporaria m_pasta;
  VariavelAmbiente m_modulos{"TRAVESSOL_MODULOS", (m_pasta.Caminho() + "/modulos").c_str()};
  ArgumentosRecebidos m_argumentos{m_pasta.Caminho()};
  CWinApp m_aplicacao{"Teste"};
  CWnd m_janela;
  CGradeCreditos m_grade;
  CMapStringToString m_cabecalhos;
};

TEST_F(ImpressaoGradeTest, ArquivoComCabecalhoColunasMostradasNaOrdemDaTelaETodasAsLinhas)
{
  // Moves column 4 to position 1, so the screen order becomes "Crédito", "Data", "Documento", with
  // "Chave" still hidden.
  ASSERT_TRUE(m_grade.MoveCols(4, 4, 1));  // "Crédito" first
  m_cabecalhos.SetAt("período", "Março de 2026");
  ASSERT_TRUE(m_grade.Imprimir(m_cabecalhos));
  const std::vector<std::string> nomes = Impressos();
  ASSERT_EQ(nomes.size(), 1u);
  // The *C lines carry title, width and alignment; widths 60, 80 and 100 give 10, 14 and 17, a
  // sixth rounded up. Each value ends with a bar, so the blank line before the data, "D||||", is
  // three empty fields.
  EXPECT_EQ(m_pasta.LeArquivo("c/Relatorios/" + nomes[0]),
            "*T|Empresa Exemplo Ltda\r\n"
            "*T|Consulta de Créditos - Cliente - Ana\r\n"
            "*T|Março de 2026\r\n"
            "*C|Crédito|14|D\r\n"
            "*C|Data|10|C\r\n"
            "*C|Documento|17|E\r\n"
            "D||||\r\n"
            "D|100,00|05/03/26|NF 12/A|\r\n"
            "D|30,00|06/03/26|Devolução|\r\n"
            "D|1.250,00|07/03/26||\r\n");
  const std::optional<std::vector<std::string>> argumentos = m_argumentos.Espera();
  ASSERT_TRUE(argumentos.has_value());
  // The viewer gets the file by its Windows path under C:\Relatorios, although the test reads the
  // same file through the temporary folder.
  EXPECT_EQ(*argumentos, (std::vector<std::string>{"-EC:\\Relatorios\\" + nomes[0], "-TV"}));
}

TEST_F(ImpressaoGradeTest, SoAsLinhasEscolhidasNaOrdemDadaEAsForaDaGradeDeixadas)
{
  CDWordArray linhas;
  // Row 0 is the header and row 9 lies past the three rows, so both are dropped without failing
  // the print. Rows 3 and 1 remain and must be printed in that order, not sorted.
  for (const DWORD linha : {3u, 0u, 1u, 9u}) linhas.Add(linha);
  ASSERT_TRUE(m_grade.Imprimir(m_cabecalhos, &linhas));
  const std::vector<std::string> nomes = Impressos();
  ASSERT_EQ(nomes.size(), 1u);
  const std::string texto = m_pasta.LeArquivo("c/Relatorios/" + nomes[0]);
  EXPECT_NE(texto.find("D||||\r\nD|07/03/26||1.250,00|\r\nD|05/03/26|NF 12/A|100,00|\r\n"), std::string::npos) << texto;
  // Row 2 was not in the list, so its date must be nowhere in the file.
  EXPECT_EQ(texto.find("06/03/26"), std::string::npos);
}

TEST_F(ImpressaoGradeTest, SemPastaDeRelatoriosNadaEImpressoNemOVisualizadorAberto)
{
  // Only the registry value that names the reports folder is removed. The folder itself stays, so
  // Impressos can still list it and show that nothing was written.
  HKEY chave = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", 0, KEY_SET_VALUE, &chave), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(chave, "Relatorios"), ERROR_SUCCESS);
  RegCloseKey(chave);
  EXPECT_FALSE(m_grade.Imprimir(m_cabecalhos));
  EXPECT_TRUE(Impressos().empty());
  // The arguments file is absent when the viewer was not started, so a failed print must stop
  // before that step.
  EXPECT_FALSE(std::filesystem::exists(m_pasta.Caminho() + "/argumentos.txt"));
}

}  // namespace
