/*
 * Checks the text lines that describe a report's filters, built from the fields of the request. A
 * test fills the request, calls InicializaMontaRelatorio with a layout that turns the summary on
 * or off, then ResumoDeFiltros, and reads the lines from the report's model. Account and bearer
 * names come from fake servers, the index name from the master record. The number of lines depends
 * on the report type plus the account list, so most tests check the count before they index into
 * the lines.
 */
#include "reportserver/core/CResumoDeFiltros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "framework/Datas.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "reportserver/core/tests/ServidoresRelatorioFalsos.h"

namespace {

// Opens the protected members of the class under test and starts from a request that gives the
// full summary. The strings made with SysAllocString belong to the request from then on and are
// given back by LiberaTextos in the destructor.
class ResumoTeste : public CResumoDeFiltros {
 public:
  ResumoTeste()
  {
    m_strEmpresa = "EMP01";
    m_regVEDROLPS.bsArquivo.Guarda(SysAllocString(u"relatorio.txt"));
    m_regVEDROLPS.cCodigoRelatorio = 17;
    m_regVEDROLPS.cTipoData = 'V';
    m_regVEDROLPS.cTipoTitulo = 'R';
    m_regVEDROLPS.cTitulos = 'A';
  }
  ~ResumoTeste() override { LiberaTextos(m_regVEDROLPS); }
  REG_VEDROLPS& Pedido() { return m_regVEDROLPS; }
  // Goes through m_pMontaRelatorio, so call it after InicializaMontaRelatorio. The reference
  // points into the model and is valid only while the report lives.
  const std::vector<std::string>& Linhas() const { return m_pMontaRelatorio->Modelo().ResumoDeFiltro(); }
  REG_MESTRE_RECPAGPS& Mestre() { return m_regMestre; }
};

class CResumoDeFiltrosTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    // The two layouts differ only in the filtros switch, so a different result can come from
    // nothing else.
    m_leiautes.Cria("RES", "filtros=1\ncampo=101|Nome|10|E\n");
    m_leiautes.Cria("SEM", "filtros=0\ncampo=101|Nome|10|E\n");
    m_plano.nomes = {{12, "Comercial Andrade"}, {15, "Distribuidora Lacerda"}};
    m_portador.portadores = {Portador(3, "Banco Três"), Portador(7, "Caixa")};
    // The summary prints this short code and not the full name: bearers 3 and 7 appear as "BT,
    // CX".
    std::strcpy(m_portador.portadores[0].sigla, "BT");
    std::strcpy(m_portador.portadores[1].sigla, "CX");
  }

  PastaLeiautes m_leiautes;
  // Declared before the registrations below, which hold references to them.
  EstadoRelatorio m_plano, m_portador;
  EstadoSarvo m_banco;
  ClasseRegistrada m_classePlano{CLSID_QVPQ_Plano, FabricaDe<PlanoRelatorioFalso>(m_plano)};
  ClasseRegistrada m_classeBanco{CLSID_QVContasBancarias, FabricaDe<BancoFalso>(m_banco)};
  ClasseRegistrada m_classePortador{CLSID_QVPortador, FabricaDe<PortadorRelatorioFalso>(m_portador)};
};

TEST_F(CResumoDeFiltrosTest, LinhasPorTipoDeRelatorio)
{
  struct Caso {
    BYTE tipoRelatorio;
    std::size_t linhas;
  };
  // The first number is the fixed part for each report type, and the 2 is one line for each
  // account of the list "12\n15\n". Type 1, for example, gives 16 + 2 = 18.
  for (const Caso caso : {Caso{0, 13 + 2}, Caso{1, 16 + 2}, Caso{2, 14 + 2}}) {
    SCOPED_TRACE(static_cast<int>(caso.tipoRelatorio));
    ResumoTeste relatorio;
    relatorio.Pedido().cTipoRelatorio = caso.tipoRelatorio;
    relatorio.Pedido().bsContas.Guarda(SysAllocString(u"12\n15\n"));
    relatorio.Pedido().bsTrans.Guarda(SysAllocString(u"x3\n7\n"));
    ASSERT_EQ(relatorio.InicializaMontaRelatorio("RES"), S_OK);
    relatorio.ResumoDeFiltros();
    EXPECT_EQ(relatorio.Linhas().size(), caso.linhas);
  }
}

TEST_F(CResumoDeFiltrosTest, TextosDasLinhas)
{
  ResumoTeste relatorio;
  relatorio.Pedido().cTipoRelatorio = 1;
  relatorio.Pedido().cTipoData = 'Q';
  // Without a line feed at the end, 15 is not a finished item. One account line remains, and the
  // count is 16 + 1 = 17.
  relatorio.Pedido().bsContas.Guarda(SysAllocString(u"12\n15"));
  // The letter in front of 3 does not keep that bearer from being found, and 7 is found without
  // one.
  relatorio.Pedido().bsTrans.Guarda(SysAllocString(u"x3\n7\n"));
  relatorio.Pedido().cPonteiroIndice = 2;
  relatorio.Pedido().cDetalharBaixas = 'S';
  // Index 2 lies at byte 40, so a name takes 20 bytes. Five bytes are copied without a terminator;
  // the summary shows the name in upper case.
  std::memcpy(relatorio.Mestre().bytes + 40, "Dolar", 5);
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("RES"), S_OK);
  relatorio.ResumoDeFiltros();
  const std::vector<std::string>& linhas = relatorio.Linhas();
  ASSERT_EQ(linhas.size(), 17U);
  EXPECT_EQ(linhas[0], "");
  EXPECT_EQ(linhas[1], "Principal");
  EXPECT_EQ(linhas[2].substr(0, 20), "Títulos - Data -  - ");  // unknown kind: empty
  // This line and the next come from the letters 'R' and 'A' that the constructor put in the
  // request.
  EXPECT_EQ(linhas[3], "Natureza - Efetivos");
  EXPECT_EQ(linhas[4], "Situação - Abertos");
  EXPECT_EQ(linhas[6], "Listar somente os títulos com baixa - Inativo");
  // "Branco" stands for a list or text that the request leaves empty.
  EXPECT_EQ(linhas[7], "Carteira: Branco");
  EXPECT_EQ(linhas[8], "Portador: BT, CX");
  EXPECT_EQ(linhas[9], "Representante: Branco");
  EXPECT_EQ(linhas[10], "Documento: Branco");
  EXPECT_EQ(linhas[11], "Índice: DOLAR");
  EXPECT_EQ(linhas[13], "Detalhar baixas parciais - Ativo");
  EXPECT_EQ(linhas[15], "Sacado/Cedente");
  EXPECT_EQ(linhas[16], " - Comercial Andrade");  // the text after the last line feed is left out
}

// What the request leaves unset restricts nothing: the selection letters
// read "Todos" (as 'T') and the unset dates no date, where the period set
// shows its dates.
TEST_F(CResumoDeFiltrosTest, FiltrosNaoInformadosNaoParecemDatasOuVazios)
{
  ResumoTeste relatorio;
  relatorio.Pedido().cTipoRelatorio = 2;
  relatorio.Pedido().cTipoData = 'E';
  // Zero replaces the constructor's letters, which would otherwise restrict the selection.
  relatorio.Pedido().cTipoTitulo = 0;
  relatorio.Pedido().cTitulos = 0;
  // Only the start of one period and the end of the other are set, so both halves are seen empty
  // and filled.
  relatorio.Pedido().iDataInicial = MontaData(1, 1, 2026);
  relatorio.Pedido().iDataOcorreFinal = MontaData(30, 6, 2026);
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("RES"), S_OK);
  relatorio.ResumoDeFiltros();
  const std::vector<std::string>& linhas = relatorio.Linhas();
  // 14 fixed lines for type 2 and one "Branco" line, since no accounts were given.
  ASSERT_EQ(linhas.size(), 15U);
  EXPECT_EQ(linhas[2], "Títulos - Data - Emissão - Inicial: 01/01/26 - Final: ");
  EXPECT_EQ(linhas[3], "Natureza - Todos");
  EXPECT_EQ(linhas[4], "Situação - Todos");
  EXPECT_EQ(linhas[5], "Comissão - Todos");
  EXPECT_EQ(linhas[6], "Baixas (Recebimento/Pagamento) - Inicial:  - Final: 30/06/26");
}

TEST_F(CResumoDeFiltrosTest, ListasVaziasEOutrosRelatorios)
{
  ResumoTeste relatorio;
  // These three calls return text and add no line, so they work before InicializaMontaRelatorio. A
  // list item without a number contributes nothing.
  EXPECT_EQ(relatorio.FormataListaPortadores("x\n"), CString(""));
  EXPECT_EQ(relatorio.FormataListaPortadores(""), CString(""));
  EXPECT_EQ(relatorio.FormataIndice(200), CString(""));  // beyond the master record's table
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("RES"), S_OK);
  // Unlike the calls above, this one writes to the model, which must exist by now.
  relatorio.ProcessaListaContas("");
  EXPECT_EQ(relatorio.Linhas(), std::vector<std::string>{"Branco"});

  ResumoTeste outro;
  // For this report code the summary is just the empty opening line.
  outro.Pedido().cCodigoRelatorio = 6;
  ASSERT_EQ(outro.InicializaMontaRelatorio("RES"), S_OK);
  outro.ResumoDeFiltros();
  EXPECT_EQ(outro.Linhas(), std::vector<std::string>{""});

  ResumoTeste semFiltros;
  // The report code is again 17, but the layout's filtros=0 wins and not even the empty opening
  // line is written.
  ASSERT_EQ(semFiltros.InicializaMontaRelatorio("SEM"), S_OK);
  semFiltros.ResumoDeFiltros();
  EXPECT_TRUE(semFiltros.Linhas().empty());
}

}  // namespace
