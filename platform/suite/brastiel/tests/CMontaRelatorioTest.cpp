/*
 * Tests the report builder from its calls to the bytes of the files it leaves. Each Ambiente test
 * gets a temporary folder with a three-field layout, starts a builder, feeds it rows value by
 * value, generates, and compares the text file or pieces of it. Later tests feed one generated set
 * of rows to builders that keep them or write them as they come, and compare the resulting files
 * and HTML pages. A builder needs Inicializa before rows, and EscreveLinhasAoChegarem is called
 * between the two.
 */
#include "brastiel/CMontaRelatorio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brastiel/CRelatorioInfoExtra.h"
#include "brastiel/ModeloRelatorio.h"
#include "brastiel/PaginaHtml.h"
#include "brastiel/tests/PastaRelatorios.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "win32/ArquivosGerados.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// A reports folder in the registry, a layouts folder, and a small layout.
class Ambiente : public ::testing::Test {
 protected:
  // pasta_ is named in this initializer, so it has to be declared before leiautes_: members are
  // built in the order of their declaration. The layout file is created in the body, before a test
  // starts its builder.
  Ambiente() : leiautes_("TRAVESSOL_LEIAUTES", (pasta_.Raiz() + "/leiautes").c_str()) {
    ApontaPastaRelatorios(pasta_);
    // A field line reads number, title, width, alignment and an optional T that puts the field in
    // the totals. The tests below rely on these values: 102, 201 and 105 in this order, with only
    // 201 added up.
    pasta_.CriaArquivo("leiautes/TST.lay",
                       "# teste\r\n"
                       "titulo=Relatório de Teste\r\n"
                       "periodo=1\r\n"
                       "filtros=1\r\n"
                       "campo=102|Razão Social|20|E\r\n"
                       "campo=201|Saldo|12|D|T\r\n"
                       "campo=105|Data|8|C\r\n");
  }

  // The company, module and title stay fixed, so "Empresa & Cia" is the first title line of every
  // report started here; a test varies only the code, file name and model.
  HRESULT Inicializa(CMontaRelatorio& montador, const char* codigo = "TST", const char* arquivo = "rel.txt",
                     const char* modelo = "") {
    return montador.Inicializa("EMP", 1, 7, "Empresa & Cia", "ZR", codigo, arquivo, modelo, 0);
  }

  // Reads the bytes as they are in the reports folder, so the comparisons include the CRLF line
  // ends.
  std::string Relatorio(const std::string& nome = "rel.txt") const { return pasta_.LeArquivo("c/Relatorios/" + nome); }

  TemporaryRegistry registro_;
  PastaTemporaria pasta_;
  VariavelAmbiente leiautes_;
};

// Feeds one row of name, balance and date. With `declara` each value is followed at once by the
// declaration of its field; without it the row relies on a declaration made by an earlier one.
// Balances are in ten-thousandths: 10000 prints as 1,00.
void LinhaComDetalhes(CMontaRelatorio& montador, const char* nome, LONGLONG saldo, WORD data, bool declara) {
  char texto[20] = {};
  // Copies at most 19 bytes into the zeroed buffer, so the text stays terminated; a longer name is
  // cut.
  std::strncpy(texto, nome, sizeof texto - 1);
  montador.InicializaLinha();
  montador.Adiciona(texto, sizeof texto);
  if (declara) montador.AdicionaDetalhe(102, 1, sizeof texto, 0, "", TRUE);
  montador.Adiciona(&saldo, sizeof saldo);
  if (declara) montador.AdicionaDetalhe(201, 5, 8, 0, "", TRUE);
  montador.Adiciona(&data, sizeof data);
  if (declara) montador.AdicionaDetalhe(105, 6, 2, 0, "", TRUE);
  montador.FinalizaLinha();
}

// Fixes the whole text file: titles, columns, a blank data row, the filter, the rows and the
// total. A "|" inside a value becomes "/", since it separates the cells, and a date of 0 leaves
// its cell empty.
TEST_F(Ambiente, RelatorioComPoucosCamposByteAByte) {
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  ASSERT_EQ(montador.GetQtdeCampos(), 3);
  WORD campo = 0;
  // The index counts from zero, so 1 is the layout's second field.
  montador.GetCampoEscolhido(1, &campo);
  EXPECT_EQ(campo, 201);
  EXPECT_TRUE(montador.GetListarPeriodoEmissao());
  EXPECT_EQ(montador.DemonstrarFiltros(), 1);
  montador.SetCabecalhoPeriodo(DataCompacta(1, 3, 2026), DataCompacta(31, 3, 2026), 0);
  montador.AdicionaLinhaResumoDeFiltro("Filial: 1");
  // 12345650 is 1234,5650 and prints rounded as 1.234,57. The total adds the stored values,
  // 12345650 - 50000 = 12295650, and rounds that to 1.229,57.
  LinhaComDetalhes(montador, "Alfa | Beta", 12345650, DataCompacta(5, 3, 2026), true);
  // This 1,00 prints on an "S" row but stays out of the total, because SetListarDetalhesNoTotal
  // was not called.
  montador.InicializaLinhaSubordinada();
  const LONGLONG parcela = 10000;
  montador.AdicionaSubordinada(&parcela, sizeof parcela);
  montador.AdicionaDetalheSubordinada(201, 5, 8, 0, TRUE);
  montador.FinalizaLinhaSubordinada();
  LinhaComDetalhes(montador, "Gama", -50000, 0, false);
  montador.AdicionaLinhaEspecial(100);
  DiarioArquivosGerados diario;
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);

  EXPECT_EQ(Relatorio(),
            "*T|Empresa & Cia\r\n"
            "*T|Relatório de Teste\r\n"
            "*T|Período: 01/03/26 a 31/03/26\r\n"
            "*C|Razão Social|20|E\r\n"
            "*C|Saldo|12|D\r\n"
            "*C|Data|8|C\r\n"
            "D||||\r\n"
            "*F|Filial: 1\r\n"
            "D|Alfa / Beta|1.234,57|05/03/26|\r\n"
            "S||1,00||\r\n"
            "D|Gama|-5,00||\r\n"
            "*L|100\r\n"
            "D|TOTAL|1.229,57||\r\n");
  // Two files are recorded for one generation; the page is looked up by name, the report's full
  // name plus ".html".
  ASSERT_EQ(diario.Arquivos().size(), 2u);
  EXPECT_TRUE(pasta_.Existe("c/Relatorios/rel.txt.html"));
}

// A period with neither end given printed "Período:  a ", one end the line
// with that end.
TEST_F(Ambiente, PeriodoSemNenhumaDataNaoTemLinha) {
  struct Caso {
    WORD inicio, fim;
    const char* linha;  // nullptr: none
  };
  const Caso casos[] = {{0, 0, nullptr},
                        {DataCompacta(1, 3, 2026), 0, "*T|Período: 01/03/26 a \r\n"},
                        {0, DataCompacta(31, 3, 2026), "*T|Período:  a 31/03/26\r\n"}};
  // Each case starts a new builder on the same file name, so the report read is the one just
  // generated over the previous one.
  for (const Caso& caso : casos) {
    CMontaRelatorio montador;
    ASSERT_EQ(Inicializa(montador), S_OK);
    montador.SetCabecalhoPeriodo(caso.inicio, caso.fim, 0);
    ASSERT_EQ(montador.GeraRelatorio(), S_OK);
    const std::string relatorio = Relatorio();
    if (caso.linha == nullptr)
      EXPECT_EQ(relatorio.find("Período"), std::string::npos) << relatorio;
    else
      EXPECT_NE(relatorio.find(caso.linha), std::string::npos) << relatorio;
  }
}

// The counterpart of the first test: with the option on, the subordinate 2,00 joins the main row's
// 1,00 and the total is 3,00.
TEST_F(Ambiente, SubordinadasEntramNoTotalQuandoPedido) {
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  montador.SetListarDetalhesNoTotal(1);
  LinhaComDetalhes(montador, "A", 10000, 0, true);
  montador.InicializaLinhaSubordinada();
  const LONGLONG parcela = 20000;
  montador.AdicionaSubordinada(&parcela, sizeof parcela);
  montador.AdicionaDetalheSubordinada(201, 5, 8, 0, TRUE);
  montador.FinalizaLinhaSubordinada();
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);
  EXPECT_NE(Relatorio().find("D|TOTAL|3,00||\r\n"), std::string::npos);
}

TEST_F(Ambiente, CampoNaoEscolhidoNuncaAparece) {
  // The report declares 999 (not in the layout) after the layout's fields.
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  EXPECT_FALSE(montador.EhCampoDisplay(999));
  EXPECT_TRUE(montador.EhCampoDisplay(102));
  tagREG_CAMPOS_RELATORIO2 descricao{};
  ASSERT_TRUE(montador.GetCampoDisplay(201, &descricao));
  EXPECT_EQ(descricao.bAlinhamento, 'D');
  EXPECT_EQ(descricao.bTotaliza, 1);
  EXPECT_STREQ(descricao.szTitulo, "Saldo");
  EXPECT_FALSE(montador.GetCampoDisplay(103, &descricao));
  // 103 must be absent from the enumeration as well as refused by the lookup above, since callers
  // may use either way to learn the chosen fields.
  for (WORD i = 0; i < montador.GetQtdeCampos(); ++i) {
    WORD campo = 0;
    montador.GetCampoEscolhido(i, &campo);
    EXPECT_NE(campo, 103);
  }
}

TEST_F(Ambiente, LeiauteDoModeloPrevaleceSobreOGeral) {
  pasta_.CriaArquivo("leiautes/TST@curto.lay", "titulo=Curto\ncampo=101|Um|5|E\n");
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador, "TST", "rel.txt", "curto"), S_OK);
  EXPECT_EQ(montador.GetQtdeCampos(), 1);
  EXPECT_FALSE(montador.GetListarPeriodoEmissao());
  CMontaRelatorio outro;
  ASSERT_EQ(Inicializa(outro, "TST", "rel.txt", "outro"), S_OK);  // falls back to TST.lay
  EXPECT_EQ(outro.GetQtdeCampos(), 3);
}

// Covers an unknown code, a layout with an alignment other than E, D or C, an empty code with no
// PADRAO.lay in the folder, another module, and paths in the model or code. The model "../x" must
// fail outright and not fall back to TST.lay as the unknown "outro" does.
TEST_F(Ambiente, CodigoDesconhecidoOuLeiauteInvalidoFalha) {
  pasta_.CriaArquivo("leiautes/RUI.lay", "campo=101|Um|5|X\n");
  struct Caso {
    const char* modulo;
    const char* codigo;
    const char* modelo;
  } casos[] = {{"ZR", "XYZ", ""}, {"ZR", "RUI", ""}, {"ZR", "", ""}, {"QQ", "PZR", ""},
               {"ZR", "TST", "../x"}, {"ZR", "../TST", ""}};
  for (const Caso& caso : casos) {
    CMontaRelatorio montador;
    // A failed HRESULT is negative, so any failure code passes here; the exact one is left open.
    EXPECT_LT(montador.Inicializa("EMP", 1, 7, "E", caso.modulo, caso.codigo, "r.txt", caso.modelo, 0), 0)
        << caso.codigo << " " << caso.modelo;
    EXPECT_EQ(montador.GetQtdeCampos(), 0);
    EXPECT_LT(montador.GeraRelatorio(), 0);  // calls after a failed start do no harm
  }
}

// The same empty code that fails in the test above succeeds once PADRAO.lay exists.
TEST_F(Ambiente, CodigoVazioUsaOLeiautePadraoDaPasta) {
  pasta_.CriaArquivo("leiautes/PADRAO.lay", "campo=201|Valor|12|D\n");
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador, ""), S_OK);
  EXPECT_EQ(montador.GetQtdeCampos(), 1);
}

TEST_F(Ambiente, NomeDeArquivoQueNaoESimplesERecusado) {
  // Besides separators and absolute paths, the list holds a leading dot and a ".." in the middle
  // of a name; all of them get the same E_INVALIDARG.
  const char* nomes[] = {"", "../fora.txt", "a/b.txt", "a\\b.txt", ".oculto", "x..y", "/tmp/abs.txt"};
  for (const char* nome : nomes) {
    CMontaRelatorio montador;
    EXPECT_EQ(Inicializa(montador, "TST", nome), E_INVALIDARG) << nome;
    EXPECT_LT(montador.GeraRelatorio(), 0);
  }
  // "../fora.txt" would land one level above the reports folder, and "a/b.txt" would need a folder
  // "a" in it; neither may have appeared.
  EXPECT_FALSE(pasta_.Existe("c/fora.txt"));
  EXPECT_FALSE(pasta_.Existe("c/Relatorios/a"));
}

// A link planted under the report's name must not be followed.
TEST_F(Ambiente, NaoSegueLinkNoNomeDoRelatorio) {
  // The target holds known text, so a write through the link would show. Generation must also
  // report failure, not just leave the target alone.
  pasta_.CriaArquivo("alvo.txt", "intacto");
  std::filesystem::create_symlink(pasta_.Raiz() + "/alvo.txt", pasta_.Raiz() + "/c/Relatorios/rel.txt");
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  EXPECT_LT(montador.GeraRelatorio(), 0);
  EXPECT_EQ(pasta_.LeArquivo("alvo.txt"), "intacto");
}

// A layout field that no row declares gets no column: 105 is missing from the heading. A title
// given in the declaration, "Saldo Atual", replaces the layout's.
TEST_F(Ambiente, LinhasSemDeclaracaoSeguemAsColunasDeclaradas) {
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  // The first line declares only 201 and 102, in that order; the columns
  // stand in the layout's order all the same.
  const LONGLONG saldo = 20000;
  montador.InicializaLinha();
  montador.Adiciona(&saldo, sizeof saldo);
  montador.AdicionaDetalhe(201, 5, 8, 0, "Saldo Atual", TRUE);
  // Size 0 goes with a text given directly; the expected rows hold it whole.
  montador.Adiciona("Um", 0);
  montador.AdicionaDetalhe(102, 7, 4, 0, "", TRUE);
  montador.FinalizaLinha();
  // Undeclared values are matched by position to the first row's declarations, balance then name,
  // and so reach the right columns.
  montador.InicializaLinha();
  montador.Adiciona(&saldo, sizeof saldo);
  montador.Adiciona("Dois", 0);
  // Set while the row is still open, the text comes out as an "*X" line right after that row.
  montador.SetTextoComplementarDaLinha("obs");
  montador.FinalizaLinha();
  // The leading 0xF2 byte does not reach the file; the line comes out as an "*A" line without it.
  montador.AdicionaLinha("\xF2Texto livre");
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);
  const std::string relatorio = Relatorio();
  EXPECT_NE(relatorio.find("*C|Razão Social|20|E\r\n*C|Saldo Atual|12|D\r\nD|||\r\n"), std::string::npos);
  EXPECT_NE(relatorio.find("D|Um|2,00|\r\nD|Dois|2,00|\r\n*X|obs\r\n*A|Texto livre\r\n"), std::string::npos);
  EXPECT_NE(relatorio.find("D|TOTAL|4,00|\r\n"), std::string::npos);
  // Two data rows and the free line: neither the complementary text nor the total is a line of its
  // own in the model.
  EXPECT_EQ(montador.Modelo().Linhas().size(), 3u);
}

// Lines of different shapes one after another (own declarations in another
// order, none, a field given twice): each line's cells go under the columns
// of its own shape, and a field given twice prints its last cell but adds both.
TEST_F(Ambiente, LinhasDeFormasDiferentesAlternadas) {
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  // Gives the balance before the name and omits the date, the reverse of LinhaComDetalhes, and
  // declares this shape on every call.
  const auto invertida = [&montador](const char* nome, LONGLONG saldo) {
    montador.InicializaLinha();
    montador.Adiciona(&saldo, sizeof saldo);
    montador.AdicionaDetalhe(201, 5, 8, 0, "", TRUE);
    montador.Adiciona(nome, 0);
    montador.AdicionaDetalhe(102, 7, 4, 0, "", TRUE);
    montador.FinalizaLinha();
  };
  LinhaComDetalhes(montador, "A", 10000, 0, true);
  invertida("B", 20000);
  // Undeclared and placed after an inverted row, it must follow the first row's shape (name,
  // balance, date), not that of the row just before.
  LinhaComDetalhes(montador, "C", 30000, DataCompacta(5, 3, 2026), false);
  montador.InicializaLinha();
  // Both values go to field 201: the cell shows the last, 5,00, while the total takes 4,00 + 5,00,
  // giving 1 + 2 + 3 + 9 + 6 + 7 = 28,00.
  const LONGLONG primeiro = 40000, segundo = 50000;
  montador.Adiciona(&primeiro, sizeof primeiro);
  montador.AdicionaDetalhe(201, 5, 8, 0, "", TRUE);
  montador.Adiciona(&segundo, sizeof segundo);
  montador.AdicionaDetalhe(201, 5, 8, 0, "", TRUE);
  montador.Adiciona("D", 0);
  montador.AdicionaDetalhe(102, 7, 4, 0, "", TRUE);
  montador.FinalizaLinha();
  invertida("E", 60000);
  LinhaComDetalhes(montador, "F", 70000, 0, false);
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);
  EXPECT_NE(Relatorio().find("D|A|1,00||\r\nD|B|2,00||\r\nD|C|3,00|05/03/26|\r\nD|D|5,00||\r\n"
                             "D|E|6,00||\r\nD|F|7,00||\r\nD|TOTAL|28,00||\r\n"),
            std::string::npos)
      << Relatorio();
}

// A builder derived from CMontaRelatorio reads and rewrites a kept value.
class MontadorDerivado : public CMontaRelatorio {
 public:
  // Returns -1 when the value can't be read, so a stored -1 would look the same; the test uses
  // other amounts.
  LONGLONG Le(int linha, WORD campo) const {
    LONGLONG valor = -1;
    return GetValorLinha(linha, campo, &valor, sizeof valor) ? valor : -1;
  }
  bool Troca(int linha, WORD campo, LONGLONG valor) { return SetValorLinha(linha, campo, &valor, sizeof valor); }
};

TEST_F(Ambiente, DerivadoLeETrocaValorDaLinha) {
  MontadorDerivado montador;
  ASSERT_EQ(Inicializa(montador), S_OK);
  LinhaComDetalhes(montador, "A", 10000, 0, true);
  EXPECT_EQ(montador.Le(0, 201), 10000);
  // Changed after the row was finished but before generation, so the file must print 7,00 and not
  // the 1,00 first given.
  EXPECT_TRUE(montador.Troca(0, 201, 70000));
  EXPECT_FALSE(montador.Troca(5, 201, 1));
  EXPECT_EQ(montador.Le(0, 999), -1);
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);
  EXPECT_NE(Relatorio().find("D|A|7,00||\r\n"), std::string::npos);
}

// Runs without the Ambiente fixture and writes no layout file, so every code listed has to start
// with a layout of at least one field. A code added to the builder belongs in this list too.
TEST(LeiautesPadrao, TodoCodigoTemLeiauteEmbutido) {
  TemporaryRegistry registro;
  VariavelAmbiente semPasta("TRAVESSOL_LEIAUTES", nullptr);
  const char* codigos[] = {"MRE", "MPA", "PRE", "PPA", "PRG", "PHR", "PHP", "SBT", "CPS", "CCD", "MAV", "COM",
                           "RCO", "RCL", "DDQ", "PCV", "PZR", "ADD", "ADS", "BRE", "BPA", "DAS", "DAD", "DAC",
                           "NFR", "NFP", "DRE", "CGR", "CGT", "CGX", "CGE", "CHQ", "FCC", "FSC", "MTD", "BCX",
                           "FSD", "TFP", "TRA", "PCH", "SCB", "MTE", "CHT", "CH3", "AIN", "DRF", "AIF", "FCG",
                           "ACO", "DPD", "RMB"};
  for (const char* codigo : codigos) {
    CMontaRelatorio montador;
    EXPECT_EQ(montador.Inicializa("EMP", 1, 7, "E", "ZR", codigo, "r.txt", "", 0), S_OK) << codigo;
    EXPECT_GT(montador.GetQtdeCampos(), 0) << codigo;
  }
  CMontaRelatorio cadastro;
  ASSERT_EQ(cadastro.Inicializa("EMP", 1, 7, "E", "ZR", "PZR", "r.txt", "", 0), S_OK);
  tagREG_CAMPOS_RELATORIO2 descricao{};
  ASSERT_TRUE(cadastro.GetCampoDisplay(102, &descricao));
  EXPECT_STREQ(descricao.szTitulo, "Razão Social");
}

// The builder is never started here, yet it must hand out an object, which the next lines
// dereference. No field is ever reported as extra, even after SetProcesso.
TEST(CRelatorioInfoExtra, NenhumCampoEExtra) {
  CMontaRelatorio montador;
  CRelatorioInfoExtra* extra = montador.GetRelatorioInfoExtras();
  ASSERT_NE(extra, nullptr);
  extra->SetProcesso(1);
  EXPECT_FALSE(extra->IsCampoInformacaoExtra(101));
  EXPECT_NE(extra->AdicionaPorInformacaoExtra(101, 5), 0);
}

}  // namespace

namespace {

// Covers what the layout doesn't hold: a column added at run time, a command on a field, another
// date format, an extra title and a closing line. TOTAL goes under the second column because the
// first holds the sum, 2 - 5 = -3.
TEST_F(Ambiente, ColunaDinamicaComandoEPaginaFinal) {
  pasta_.CriaArquivo("leiautes/DIN.lay", "titulo=Dinâmico\ncampo=101|Qtde|5|D|T\n");
  CMontaRelatorio montador;
  ASSERT_EQ(Inicializa(montador, "DIN"), S_OK);
  EXPECT_FALSE(montador.GetListarPeriodoEmissao());
  EXPECT_EQ(montador.DemonstrarFiltros(), 0);
  const BYTE display[2] = {1, 0};
  // 901 is not in the layout; its title and width come from this call, and it stands after the
  // layout's columns.
  montador.AdicionaColunaDinamica(901, "Mar/26", 10, display);
  montador.SetCmdCallbackCampoEx(101, "Prog.exe -E\"%1\" -U%2", 3);
  // Format 1 prints the year with four digits, against two in the tests that leave it unset.
  montador.SetFormatoData(1);
  // The literal is split because "F" is a hexadecimal digit and would otherwise be read as part of
  // the escape. The 0xF3 byte doesn't reach the title line.
  montador.SetCabecalhoAdicional("\xF3" "Filial 1");
  for (LONG quantidade : {2, -5}) {
    const WORD data = DataCompacta(29, 2, 2024);
    montador.InicializaLinha();
    montador.Adiciona(&quantidade, sizeof quantidade);
    montador.AdicionaDetalhe(101, 3, 4, 0, "", TRUE);
    montador.Adiciona(&data, sizeof data);
    montador.AdicionaDetalhe(901, 6, 2, 0, "", TRUE);
    montador.FinalizaLinha();
  }
  montador.AdicionaLinhaPaginaFinal("Fim");
  ASSERT_EQ(montador.GeraRelatorio(), S_OK);
  EXPECT_EQ(Relatorio(),
            "*T|Empresa & Cia\r\n"
            "*T|Dinâmico\r\n"
            "*T|Filial 1\r\n"
            "*C|Qtde|5|D\r\n"
            "*C|Mar/26|10|E\r\n"
            "*K|101|3|Prog.exe -E\"%1\" -U%2\r\n"
            "D|||\r\n"
            "D|2|29/02/2024|\r\n"
            "D|-5|29/02/2024|\r\n"
            "*P|Fim\r\n"
            "D|-3|TOTAL|\r\n");
  ASSERT_EQ(montador.Modelo().Configuracao().comandos.size(), 1u);
}

// Enough lines for several batches to leave memory, with every kind of line,
// subordinate lines in the totals and complementary texts set on the open
// line and after it.
void MuitasLinhas(CMontaRelatorio& montador, int quantas) {
  // Puts the subordinate rows in the totals, so both ways of writing have to add them.
  montador.SetListarDetalhesNoTotal(1);
  montador.SetCabecalhoPeriodo(DataCompacta(1, 3, 2026), DataCompacta(31, 3, 2026), 0);
  for (int i = 0; i < quantas; ++i) {
    const std::string nome = "Cliente " + std::to_string(i);
    // Only the first row declares its fields; the others depend on it even after it has left
    // memory. The day runs from 1 to 28, so the date stays within March.
    LinhaComDetalhes(montador, nome.c_str(), 10000LL * i, DataCompacta(static_cast<WORD>(1 + i % 28), 3, 2026),
                     i == 0);
    if (i % 3 == 0) montador.SetTextoComplementarDaLinha(("Nota " + std::to_string(i)).c_str());
    // Gives 0, 1, 2 or 3 subordinate rows by turns; the first of them all, at i = 1, makes the
    // only declaration.
    for (int s = 0; s < i % 4; ++s) {
      montador.InicializaLinhaSubordinada();
      // Gives 1, 101 and 201 ten-thousandths, which are not whole cents, so a total made from
      // rounded cells would differ from one made from the values.
      const LONGLONG parcela = 100 * s + 1;
      montador.AdicionaSubordinada(&parcela, sizeof parcela);
      if (s == 0 && i == 1) montador.AdicionaDetalheSubordinada(201, 5, 8, 0, TRUE);
      montador.FinalizaLinhaSubordinada();
    }
    if (i % 500 == 7) montador.AdicionaLinha("Quebra | de grupo");
    if (i % 700 == 9) montador.AdicionaLinhaEspecial(1);
  }
  // The filter and the command come after all the rows but stand before them in the file, so a
  // builder that has already written rows must still get them in front.
  montador.AdicionaLinhaResumoDeFiltro("Filial: 1");
  montador.SetCmdCallbackCampoEx(102, "Prog.exe -E\"%1\"", 0);
}

// The builder that keeps its rows makes the reference file; the other must match it byte for byte.
// The counts cover an empty report, a small one, one just over 1024 rows and one well beyond.
TEST_F(Ambiente, LinhasEscritasAoChegaremDaoOMesmoArquivo) {
  for (const int quantas : {0, 5, 1030, 3500}) {
    CMontaRelatorio guardando;
    ASSERT_EQ(Inicializa(guardando, "TST", "guardadas.txt"), S_OK);
    MuitasLinhas(guardando, quantas);
    ASSERT_EQ(guardando.GeraRelatorio(), S_OK);

    CMontaRelatorio escrevendo;
    ASSERT_EQ(Inicializa(escrevendo, "TST", "escritas.txt"), S_OK);
    // Called before the first row, so that every row of the report goes the same way.
    escrevendo.EscreveLinhasAoChegarem();
    MuitasLinhas(escrevendo, quantas);
    // The count includes the rows already written out, unlike Linhas(), which holds only those
    // still in memory.
    EXPECT_EQ(escrevendo.Modelo().QuantidadeLinhas(), guardando.Modelo().QuantidadeLinhas()) << quantas;
    ASSERT_EQ(escrevendo.GeraRelatorio(), S_OK);
    // Written twice, the same file: lines still held count once in the totals.
    ASSERT_EQ(escrevendo.GeraRelatorio(), S_OK);

    const std::string esperado = Relatorio("guardadas.txt");
    EXPECT_EQ(Relatorio("escritas.txt"), esperado) << quantas;
    // Above 1024 main rows some must have left memory; without this check the test would pass even
    // if nothing was written early.
    if (quantas > 1024) {
      EXPECT_LT(escrevendo.Modelo().Linhas().size(), static_cast<std::size_t>(quantas));
    }
  }
}

// The pages are made from the rows noted as they were written: they are
// those made by reading the file, in one part or in several, the lines kept
// in memory or written as they came, with heading and total rows among them
// and special lines that show or not.
TEST_F(Ambiente, PaginasDasLinhasEscritasSaoAsDoArquivoLido) {
  // Both rounds use the same names in one folder, so the second writes over the first's files.
  for (const bool aoChegarem : {false, true}) {
    for (const int quantas : {0, 5, 2500}) {
      const std::string nome = "pag" + std::to_string(quantas) + ".txt";
      CMontaRelatorio montador;
      ASSERT_EQ(Inicializa(montador, "TST", nome.c_str()), S_OK);
      if (aoChegarem) montador.EscreveLinhasAoChegarem();
      MuitasLinhas(montador, quantas);
      // Split after 0xFE for the same reason as above: "F" would extend the escape.
      LinhaComDetalhes(montador, "\xF3\xFE" "Filial 1", 5, 0, false);
      LinhaComDetalhes(montador, "  TOTAL:", 7, 0, false);
      montador.AdicionaLinhaEspecial(100);
      montador.AdicionaLinhaEspecial(250);
      montador.AdicionaLinhaResumoDeFiltro("Carteira: 3");
      ASSERT_EQ(montador.GeraRelatorio(), S_OK);

      // Has to stay a named variable: the producers below read their rows from its bytes when
      // produz is called.
      const std::string arquivo = Relatorio(nome);
      const std::vector<ArquivoProduzido> paginas = PaginasHtml(arquivo, nome);
      // Compares `quantas`, not the rows on the page, with the limit of 2000, which works for
      // these three values only because subordinate rows are few or many enough: 2500 brings 3750
      // more, but 1500 would already bring 2250 and need several parts.
      EXPECT_EQ(paginas.size() > 1, quantas > 2000) << quantas;
      for (const ArquivoProduzido& pagina : paginas) {
        std::string esperada;
        SaidaString saida(esperada);
        pagina.produz(saida);
        EXPECT_EQ(Relatorio(pagina.nome), esperada) << pagina.nome << (aoChegarem ? " written as they came" : "");
      }
    }
  }
}

// The date format changed once lines were written in the other: the file
// would mix both, so nothing is written.
TEST_F(Ambiente, LinhasEscritasRecusamFormatoMudadoDepois) {
  struct Caso {
    int linhas;
    HRESULT resultado;
  };
  // Five rows are still in memory when the format changes and can all print in the new one; with
  // 3000, some were already written in the old.
  for (const Caso caso : {Caso{5, S_OK}, Caso{3000, E_UNEXPECTED}}) {
    // A name for each case, so the file of the first can't be taken for one left by the second.
    const std::string nome = "rel" + std::to_string(caso.linhas) + ".txt";
    CMontaRelatorio montador;
    ASSERT_EQ(Inicializa(montador, "TST", nome.c_str()), S_OK);
    montador.EscreveLinhasAoChegarem();
    MuitasLinhas(montador, caso.linhas);
    montador.SetFormatoData(1);
    EXPECT_EQ(montador.GeraRelatorio(), caso.resultado) << caso.linhas;
    // A refused report leaves no file under its name, even though rows had been written out before
    // the refusal.
    EXPECT_EQ(pasta_.Existe("c/Relatorios/" + nome), caso.resultado == S_OK) << caso.linhas;
    if (caso.resultado == S_OK) {
      // This is the date of the row with i = 4, printed with the four-digit year chosen after it
      // was added.
      EXPECT_NE(Relatorio(nome).find("05/03/2026"), std::string::npos);
    }
  }
}

}  // namespace
