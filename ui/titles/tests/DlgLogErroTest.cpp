/*
 * Exercises the error log shown when title settlements fail, first through the functions that
 * build a title's code, escape text and assemble the page, then through the dialog itself. The
 * dialog tests queue the user's actions on usuario_ and DoModal plays them, so the window is
 * checked in callbacks while it is open and its leftovers after it closes. The fixture prepares
 * the registry values, the report folder and a message file that the dialog depends on. It also
 * replaces the shell by a recorder, whose global list tells which page was opened and how.
 */
#include "ui/titles/DlgLogErro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/DescricaoErro.h"
#include "win32/Bibliotecas.h"
#include "win32/Processos.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

namespace fs = std::filesystem;

// What the shell was asked to open.
struct Abertura {
  std::string arquivo;
  bool comVerbo;
  bool comParametros;
  int mostra;
};
// Global because the shell entry is a plain function pointer and has no object to carry the list.
// ShellAnotado empties it, so a test sees its own openings.
std::vector<Abertura> g_aberturas;

// Copies what it needs out of the structure, as the pointers belong to the caller, and answers
// TRUE so that the caller takes the opening as done. lpFile must not be null, since a std::string
// is built from it; the verb and the parameters may be, and just their presence is kept.
BOOL ShellQueAnota(SHELLEXECUTEINFOA* info)
{
  g_aberturas.push_back({info->lpFile, info->lpVerb != nullptr, info->lpParameters != nullptr, info->nShow});
  return TRUE;
}

// The shell's stand-in noting what it opens, while alive; then the
// built-in one again.
class ShellAnotado {
public:
  ShellAnotado()
  {
    g_aberturas.clear();
    RegistraBiblioteca("Shell32.dll", Biblioteca(&ShellQueAnota));
  }
  ~ShellAnotado() { RegistraBiblioteca("Shell32.dll", Biblioteca(&ShellExecuteExA)); }

private:
  static BibliotecaEmbutida Biblioteca(BOOL (*executa)(SHELLEXECUTEINFOA*))
  {
    return {[] { return true; },
            [executa](std::string_view entrada) { return entrada == "ShellExecuteExA" ? ComoEntrada(executa) : nullptr; }};
  }
};

class NomesDeTeste : public NomesLogErro {
public:
  // The name of account 3 holds an ampersand and angle brackets on purpose: it shows on the page
  // whether names from outside are escaped. Other numbers give an empty name.
  CString Banco(WORD conta) override { return conta == 3 ? "Banco & Cia <Centro>" : ""; }
  CString Filial(WORD filial) override { return filial == 1 ? "Matriz" : ""; }
  Conta ContaContabil(WORD conta) override
  {
    // Account 0 stands for no account and gives an empty code and name; account 5 gives the code
    // 1.1.05.
    if (conta == 0) return {};
    CString codigo;
    codigo.Format("1.1.%02d", static_cast<int>(conta));
    return {codigo, "Caixa"};
  }
};

tagREG_BAIXAPS Baixa()
{
  tagREG_BAIXAPS baixa{};
  baixa.mesAno = MesAnoDaData(DataCompacta(1, 3, 2010));
  baixa.numeroTitulo = 123;
  baixa.banco = 3;
  baixa.filial = 1;
  baixa.dataBaixa = DataCompacta(15, 3, 2010);
  baixa.vencimentoPagto = DataCompacta(10, 3, 2010);
  // Amounts are in CY units, 10,000 to one: the principal is 1,000.00, the interest 50.00, the
  // discount 20.00 and the registry expenses 1.00.
  baixa.valorPrincipal.int64 = 10000000;
  baixa.juros.int64 = 500000;
  baixa.desconto.int64 = 200000;
  baixa.despesasCartoriais.int64 = 10000;
  return baixa;
}

tagREG_RECPAGPS Titulo(BYTE retencao)
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = 77;
  titulo.emissao = DataCompacta(20, 11, 2009);
  titulo.filial = 2;
  titulo.valorTitulo.int64 = 123456789;
  titulo.tipoRetencao = retencao;
  // The quotation marks have to come out escaped on the page; the emission date and the amount
  // with four decimals (12,345.6789) test the formatting.
  std::strcpy(titulo.numeroTitulo, "NF \"7\"");
  return titulo;
}

tagRegContabilidade_ps Lancamento()
{
  tagRegContabilidade_ps lancamento{};
  lancamento.vValor.int64 = 7500000;
  lancamento.iFilial = 1;
  lancamento.iData = DataCompacta(31, 3, 2010);
  // One side has an account and the other has none, so the page must cope with an entry whose
  // first account is empty.
  lancamento.iSegundaConta = 5;
  lancamento.iPrimeiraConta = 0;
  return lancamento;
}

TEST(PaginaLogErroTest, CodigoDoTituloComBrancoFinal)
{
  // Month and year take two digits each and the number is padded to six: March 2010 and 123 give
  // 0310-000123. A longer number such as 1234567 is kept whole, not cut, and the blank at the end
  // is part of the code.
  EXPECT_EQ(CodigoTituloLog(MesAnoDaData(DataCompacta(1, 3, 2010)), 123).Texto(), "0310-000123 ");
  EXPECT_EQ(CodigoTituloLog(MesAnoDaData(DataCompacta(1, 12, 1999)), 1234567).Texto(), "1299-1234567 ");
}

TEST(PaginaLogErroTest, TextosDeForaSaemEscapados)
{
  // The ampersand may be replaced just once: a "<" must end as &lt; and not as &amp;lt;. Accented
  // letters pass through unchanged.
  const struct {
    const char* texto;
    const char* escapado;
  } casos[] = {
      {"a & b", "a &amp; b"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"\"citado\"", "&quot;citado&quot;"},
      {"Título sem nada", "Título sem nada"},
  };
  for (const auto& caso : casos) EXPECT_EQ(EscapaHtml(caso.texto), caso.escapado);
}

// Situation 5: the titles' first column is the kind of withheld tax.
TEST(PaginaLogErroTest, RetencoesMostramOTipoDoImposto)
{
  ErrosColetados erros;
  // The order of these kinds is the order of the names expected below: 8 is the combined tax, 16
  // PIS, down to 0 for INSS.
  for (const BYTE tipo : {BYTE{8}, BYTE{16}, BYTE{32}, BYTE{64}, BYTE{1}, BYTE{2}, BYTE{0}})
    erros.titulos.push_back({Titulo(tipo), ""});
  NomesDeTeste nomes;
  const std::string pagina = MontaPaginaLogErro("Retenções", SITUACAO_RETENCOES, erros, nomes);
  EXPECT_NE(pagina.find("<th>Retenção</th><th>Filial</th>"), std::string::npos);
  // The collected errors hold titles alone, so the headings of the settlements and of the
  // accounting entries must not appear.
  EXPECT_EQ(pagina.find("Baixas: <br>"), std::string::npos);
  EXPECT_EQ(pagina.find("Lançamentos Contábeis"), std::string::npos);
  std::vector<std::string> tipos;
  // Takes the first cell of each row: "<tr><td>" has 8 characters, so the text starts at i + 8 and
  // runs to the next "</td>". Searching on from i + 1 finds the following row.
  for (std::size_t i = pagina.find("<tr><td>"); i != std::string::npos; i = pagina.find("<tr><td>", i + 1)) {
    const std::size_t inicio = i + 8;
    tipos.push_back(pagina.substr(inicio, pagina.find("</td>", inicio) - inicio));
  }
  EXPECT_EQ(tipos, (std::vector<std::string>{"PIS/COFINS/CSLL", "PIS", "COFINS", "CSLL", "IRRF", "ISS", "INSS"}));
}

class DlgLogErroTest : public AmbienteDialogo {
protected:
  DlgLogErroTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    // The dialog sees C:\Rel and C:\Mensagens, which are the folders c/Rel and c/Mensagens under
    // the test's root; the registry values below must name the same places.
    fs::create_directories(pasta_.Raiz() + "/c/Rel");
    fs::create_directories(pasta_.Raiz() + "/c/Mensagens");
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Rel"),
              ERROR_SUCCESS);
    EXPECT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Mensagens", "C:\\Mensagens"),
              ERROR_SUCCESS);
    // The line of 120 comes first and holds the digits of 12 too.
    std::ofstream(pasta_.Raiz() + "/c/Mensagens/qvzrmens.txt", std::ios::binary)
        << "     120Conta 120 & <bloqueada>\r\n      12Saldo insuficiente\r\n00000007Sem permissão\r\n";
  }

  std::vector<std::string> Relatorios() const
  {
    std::vector<std::string> nomes;
    for (const auto& entrada : fs::directory_iterator(pasta_.Raiz() + "/c/Rel"))
      nomes.push_back(entrada.path().filename().string());
    return nomes;
  }

  // Read in binary, so the line ends and accented bytes reach the comparison as they were written.
  static std::string Conteudo(const fs::path& caminho)
  {
    std::ifstream arquivo(caminho, std::ios::binary);
    std::ostringstream bytes;
    bytes << arquivo.rdbuf();
    return bytes.str();
  }

  // Lives as long as the fixture, so the recorder is in place before a test body starts and the
  // built-in shell returns after it.
  ShellAnotado shell_;
};

TEST_F(DlgLogErroTest, DescricaoPeloCodigoExato)
{
  // The code is compared as a number and in full: 7 finds the line written 00000007. The module
  // name is part of the file name, zr leading to qvzrmens.txt, and a code without a line gives an
  // empty text.
  const struct {
    LONG codigo;
    const char* modulo;
    const char* texto;
  } casos[] = {
      {12, "zr", "Saldo insuficiente"},  // not the earlier line of 120
      {120, "zr", "Conta 120 & <bloqueada>"},
      {7, "zr", "Sem permissão"},
      {0, "zr", ""},
      {99, "zr", ""},
      {12, "xx", ""},                    // no such file
      {12, "..\\Mensagens\\qvzr", ""},   // not a module's name
  };
  for (const auto& caso : casos)
    EXPECT_EQ(DescricaoErroModulo(caso.codigo, caso.modulo).Texto(), caso.texto) << caso.codigo << " " << caso.modulo;
}

TEST_F(DlgLogErroTest, DetalhesEscreveAPaginaAbreNoShellEApagaAoFechar)
{
  CDlgLogErro log("EMPRESA", "zr", 4);
  // The three kinds of error go in through both forms: 12 and 120 are looked up in the message
  // file, while the title brings its own text, with markup that must be escaped.
  log.AdicionaErro(Baixa(), 12);
  log.AdicionaErro(Titulo(0), CString("<b>Bloqueado</b> & sem limite"));
  log.AdicionaErro(Lancamento(), 120);
  EXPECT_EQ(log.GetQtdeErros(), 3);
  std::string pagina;
  usuario_.AoAbrir(CDlgLogErro::IDD)
      .Executa([&](CWnd& janela) {
        CString manchete;
        janela.GetDlgItemText(CDlgLogErro::IDC_MANCHETE, manchete);
        EXPECT_EQ(manchete.Texto().substr(0, 46), "Não foi possível realizar a baixa dos títulos.");
        EXPECT_TRUE(janela.GetDlgItem(CDlgLogErro::IDC_DETALHES)->IsWindowEnabled());
        Retrato("log_erro_baixas", janela);
      })
      .Clica(CDlgLogErro::IDC_DETALHES)
      .Executa([&](CWnd&) {
        const std::vector<std::string> arquivos = Relatorios();
        // A failed ASSERT leaves just this callback; pagina then stays empty and the comparison
        // with the expected page fails too.
        ASSERT_EQ(arquivos.size(), 1u);
        EXPECT_EQ(arquivos[0].rfind("ZRLOG", 0), 0u);
        EXPECT_EQ(fs::path(arquivos[0]).extension(), ".htm");
        // The page has to be read here, while the dialog is open, because closing the window
        // deletes it.
        pagina = Conteudo(pasta_.Raiz() + "/c/Rel/" + arquivos[0]);
      })
      .Clica(CDlgLogErro::IDC_DETALHES)
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(log.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());

  EXPECT_TRUE(IgualAoEsperado(std::string(PASTA_GOLDEN) + "/pagina_log_erro.htm", pagina));
  ASSERT_EQ(g_aberturas.size(), 2u) << "each click opens the page, the second without writing it again";
  EXPECT_EQ(g_aberturas[0].arquivo, g_aberturas[1].arquivo);
  EXPECT_EQ(g_aberturas[0].arquivo.rfind("C:\\Rel\\ZRLOG", 0), 0u) << g_aberturas[0].arquivo;
  EXPECT_FALSE(g_aberturas[0].comVerbo);
  EXPECT_FALSE(g_aberturas[0].comParametros) << "the path alone, no command line";
  EXPECT_EQ(g_aberturas[0].mostra, SW_RESTORE);
  EXPECT_TRUE(Relatorios().empty()) << "the page goes with the window, also after Esc";
  EXPECT_TRUE(log.GetCaminhoPagina().IsEmpty());
}

TEST_F(DlgLogErroTest, SemErrosDetalhesFicaDesabilitado)
{
  CDlgLogErro log("EMPRESA", "zr", 9);
  EXPECT_EQ(log.GetQtdeErros(), 0);
  usuario_.AoAbrir(CDlgLogErro::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_FALSE(janela.GetDlgItem(CDlgLogErro::IDC_DETALHES)->IsWindowEnabled());
        CString manchete;
        janela.GetDlgItemText(CDlgLogErro::IDC_MANCHETE, manchete);
        EXPECT_TRUE(manchete.IsEmpty());
      })
      .Clica(IDOK);
  EXPECT_EQ(log.DoModal(), IDOK);
}

// Shown again, the dialog writes a new page; each goes with its window.
TEST_F(DlgLogErroTest, CadaExibicaoTemSuaPagina)
{
  CDlgLogErro log("EMPRESA", "zr", 7);
  log.AdicionaErro(Titulo(0), CString("Vencimento inválido"));
  // The same object is shown twice and the recorder isn't cleared in between, so both paths can be
  // compared at the end. The script is queued again for each showing.
  for (int vez = 0; vez < 2; ++vez) {
    usuario_.AoAbrir(CDlgLogErro::IDD).Clica(CDlgLogErro::IDC_DETALHES).Clica(IDOK);
    EXPECT_EQ(log.DoModal(), IDOK);
    EXPECT_TRUE(Relatorios().empty());
  }
  ASSERT_EQ(g_aberturas.size(), 2u);
  EXPECT_NE(g_aberturas[0].arquivo, g_aberturas[1].arquivo);
}

}  // namespace
