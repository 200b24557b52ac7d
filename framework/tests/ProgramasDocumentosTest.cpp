// The call orders of the document generators (tax guide, labels, payment
// authorisation, borderô, receipts) replayed through the clients against
// the stand-ins of the layout and model programs, over real pipes.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AmbienteFilhos.h"
#include "ArquivoGolden.h"
#include "framework/CCanalIpc.h"
#include "framework/CClienteLeiaute.h"
#include "framework/CClienteModelo.h"
#include "win32/Registry.h"

namespace {

namespace fs = std::filesystem;

// Each line is a field number, then the left and top position in millimetres. Field 3 has two
// places and so takes two values; field 5 has none, so its value must never reach the page.
constexpr char kLeiauteGps[] =
    "# guia GPS\n"
    "1;20;30\n"
    "2;120;30\n"
    "3;20;50\n"
    "3;20;200\n"
    "4;120;50\n";

// Same line format as the layout. Field 9 is left out, and the tests send it to see what becomes
// of a field the model does not place.
constexpr char kModeloAutorizacao[] =
    "1;20;20\n"
    "2;20;40\n"
    "3;120;40\n"
    "4;20;60\n";

class ProgramasDocumentosTest : public AmbienteFilhos {
protected:
  ProgramasDocumentosTest()
  {
    Instala(TESQUEL, "Tesquel");
    Instala(BROVANT, "Brovant");
    m_pasta.CriaArquivo("c/Apps/PQ/Leiautes/GPS Padrao.txt", kLeiauteGps);
    // Two labels side by side, 100 mm apart, with 24 fields 5 mm apart: field 3 of the second
    // label gives "3;110;25".
    std::string etiquetas;
    for (int campo = 1; campo <= 24; ++campo)
      for (int etiqueta = 0; etiqueta < 2; ++etiqueta)
        etiquetas += std::to_string(campo) + ";" + std::to_string(10 + 100 * etiqueta) + ";" +
                     std::to_string(10 + 5 * campo) + "\n";
    m_pasta.CriaArquivo("c/Apps/PQ/Leiautes/Etiquetas 2x1.txt", etiquetas);
    m_pasta.CriaArquivo("c/Apps/PQ/Modelos/APA Padrao.txt", kModeloAutorizacao);
    m_pasta.CriaArquivo("c/Apps/PQ/Modelos/BOP Padrao.txt", kModeloAutorizacao);
    // Creates the reports folder, because SaidaDe lists it before a program may have written there
    // and listing a missing folder throws.
    m_pasta.CriaArquivo("c/Relatorios/.keep", "");
    HKEY chave = nullptr;
    RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave);
    const char valor[] = "C:\\Relatorios";
    // valor is an array, not a pointer, so sizeof counts the text and its terminator, which REG_SZ
    // data must include.
    RegSetValueExA(chave, "Relatorios", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor), sizeof valor);
    RegCloseKey(chave);
  }

  // The transcript and the page a program wrote (empty when none came).
  struct Saida {
    std::string transcricao;
    std::string pagina;
  };
  // Finds the page by the program name and a hyphen, since the rest of the file name is not known
  // here, and takes the transcript of the same name with .txt. It tries 2000 times with 10 ms
  // between, about 20 seconds. The first match wins, so a test should run each program once before
  // calling this.
  Saida SaidaDe(const std::string& programa) const
  {
    const fs::path pasta = m_pasta.Raiz() + "/c/Relatorios";
    for (int tentativa = 0; tentativa < 2000; ++tentativa) {
      for (const fs::directory_entry& entrada : fs::directory_iterator(pasta)) {
        const std::string nome = entrada.path().filename().string();
        if (nome.rfind(programa + "-", 0) == 0 && entrada.path().extension() == ".html") {
          fs::path transcricao = entrada.path();
          transcricao.replace_extension(".txt");
          return {EsperaArquivo(transcricao.string()).value_or(""), EsperaArquivo(entrada.path().string()).value_or("")};
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  // Counts the printed sheets by their class attribute in the HTML.
  static int Folhas(const std::string& pagina)
  {
    int folhas = 0;
    for (std::size_t i = pagina.find("class=\"folha\""); i != std::string::npos;
         i = pagina.find("class=\"folha\"", i + 1))
      ++folhas;
    return folhas;
  }
};

// One guide: each field sent once for each place the layout gives it.
TEST_F(ProgramasDocumentosTest, GuiaGps)
{
  const char* valores[] = {"2100", "01/2026", "1.234,56", "EMPRESA & FILHOS", "nunca enviado"};
  {
    // The inner block destroys the client before the output is awaited.
    CClienteLeiaute leiaute;
    EXPECT_TRUE(leiaute.SetModo(1));
    EXPECT_TRUE(leiaute.Inicializa("EMP", 7, 12, "PQ", "GPS"));
    EXPECT_TRUE(leiaute.SetImpressao(0));
    // The name differs in case from the file GPS Padrao.txt and must still open it.
    ASSERT_EQ(leiaute.AbreLeiaute("gps padrao"), 1);
    // Asks how many places the field has and sends the value that many times: twice for field 3,
    // not at all for field 5.
    for (WORD campo = 1; campo <= 5; ++campo)
      for (int n = leiaute.GetQuantidadeCampo(campo); n > 0; --n)
        EXPECT_EQ(leiaute.SetCampo(campo, valores[campo - 1]), 1) << campo;
    // Both places of field 3 are taken by now, so one more value is refused.
    EXPECT_EQ(leiaute.SetCampo(3, "sem lugar"), 0);
    EXPECT_TRUE(leiaute.Visualiza(0));
    leiaute.FechaLeiaute();
    leiaute.Finaliza();
  }
  const Saida saida = SaidaDe("Tesquel");
  ComparaComGolden("tesquel-guia-gps.txt", saida.transcricao);
  EXPECT_EQ(Folhas(saida.pagina), 1);
  // This is the second place of field 3, which shows that the repeated value moved on from the
  // first.
  EXPECT_NE(saida.pagina.find("style=\"left:20.0mm;top:200.0mm\">1.234,56</div>"), std::string::npos);
  EXPECT_NE(saida.pagina.find("EMPRESA &amp; FILHOS"), std::string::npos);
  EXPECT_EQ(saida.pagina.find("nunca enviado"), std::string::npos);
}

TEST_F(ProgramasDocumentosTest, LeiauteQueNaoExisteEncerraAGuia)
{
  {
    CClienteLeiaute leiaute;
    leiaute.SetModo(1);
    leiaute.Inicializa("EMP", 7, 12, "PQ", "RDA");
    leiaute.SetImpressao(1);
    EXPECT_EQ(leiaute.AbreLeiaute("DARF Sumido"), 0);
    // This file does exist in the Modelos folder, so the 0 comes from refusing a name that leaves
    // the layouts folder and not from a missing file.
    EXPECT_EQ(leiaute.AbreLeiaute("..\\Modelos\\APA Padrao"), 0);
    leiaute.FechaLeiaute();
    leiaute.Finaliza();
  }
  ComparaComGolden("tesquel-darf-sem-leiaute.txt", SaidaDe("Tesquel").transcricao);
}

// Three labels on a layout of two a page: two pages.
TEST_F(ProgramasDocumentosTest, Etiquetas)
{
  {
    CClienteLeiaute leiaute;
    EXPECT_TRUE(leiaute.Inicializa("EMP", 7, 12, "ZR", "ET"));
    ASSERT_EQ(leiaute.AbreLeiaute("Etiquetas 2x1"), 1);
    int porPagina = -1;
    // The count of places serves as the number of labels a page holds, which makes sense only if
    // it is the same for each field.
    for (WORD campo = 1; campo <= 24; ++campo) {
      const int n = leiaute.GetQuantidadeCampo(campo);
      EXPECT_TRUE(porPagina == -1 || n == porPagina) << campo;
      porPagina = n;
    }
    ASSERT_EQ(porPagina, 2);
    const char* nomes[] = {"Cliente Um", "Cliente Dois", "Cliente Três"};
    for (int etiqueta = 0; etiqueta < 3; ++etiqueta) {
      // Starts a page before labels 0 and 2, the first page included.
      if (etiqueta % porPagina == 0) {
        EXPECT_TRUE(leiaute.NovaPagina());
      }
      // Fields without text are sent too, and each send must find a place. A page has two for each
      // field, so the third label depends on NovaPagina making them free again.
      for (WORD campo = 1; campo <= 24; ++campo)
        EXPECT_EQ(leiaute.SetCampo(campo, campo == 1 ? nomes[etiqueta] : campo == 2 ? "Rua A, 1" : ""), 1);
    }
    EXPECT_EQ(leiaute.Imprime(), 1);
    leiaute.FechaLeiaute();
    leiaute.Finaliza();
  }
  const Saida saida = SaidaDe("Tesquel");
  ComparaComGolden("tesquel-etiquetas.txt", saida.transcricao);
  EXPECT_EQ(Folhas(saida.pagina), 2);
  // The page is written in UTF-8, where ê is the two bytes C3 AA.
  EXPECT_NE(saida.pagina.find("Cliente Tr\xC3\xAAs"), std::string::npos);
}

// Sends the fields of one authorisation; the documents differ in payee and amount. Field 9 has no
// place in the model, yet it is accepted and later listed on the page by its number. The last
// argument of Comando24 has its top bit set, so it needs the full 32 bits.
void CamposAutorizacao(CClienteModelo& modelo, const char* favorecido, const char* valor)
{
  EXPECT_TRUE(modelo.SetCampo(1, favorecido, 0));
  EXPECT_TRUE(modelo.SetCampo(2, "15/03/2026", 0));
  EXPECT_TRUE(modelo.SetCampo(3, valor, 1));
  EXPECT_TRUE(modelo.SetCampo(9, "fora do modelo", 0));
  EXPECT_TRUE(modelo.Comando24(4, 15, 0x80000001u));
}

TEST_F(ProgramasDocumentosTest, AutorizacaoDePagamento)
{
  {
    CClienteModelo modelo;
    EXPECT_TRUE(modelo.Inicializa("EMP", 7, 12, "ZR", "APA"));
    EXPECT_TRUE(modelo.SetTitulo("Autorização de Pagamento"));
    EXPECT_EQ(modelo.AbreModelo("APA Padrao"), 1);
    CamposAutorizacao(modelo, "Fornecedor <Um>", "1.000,00");
    // Called between documents and not before the first, unlike NovaPagina for the labels; two
    // documents give two sheets.
    EXPECT_TRUE(modelo.NovoDocumento());
    CamposAutorizacao(modelo, "Fornecedor Dois", "2.500,10");
    EXPECT_TRUE(modelo.Comando18(0));
    EXPECT_TRUE(modelo.Comando13(0));
    EXPECT_TRUE(modelo.Comando15(1));
    EXPECT_TRUE(modelo.Comando11());
    modelo.FechaModelo();
    modelo.Finaliza();
  }
  const Saida saida = SaidaDe("Brovant");
  ComparaComGolden("brovant-autorizacao.txt", saida.transcricao);
  EXPECT_EQ(Folhas(saida.pagina), 2);
  EXPECT_NE(saida.pagina.find("Autoriza\xC3\xA7\xC3\xA3o de Pagamento"), std::string::npos);
  EXPECT_NE(saida.pagina.find("Fornecedor &lt;Um&gt;"), std::string::npos);
  // The amount of the second document stands where the model puts field 3, and the check above it
  // shows that angle brackets in a payee are escaped.
  EXPECT_NE(saida.pagina.find("style=\"left:120.0mm;top:40.0mm\">2.500,10</div>"), std::string::npos);
  EXPECT_NE(saida.pagina.find("<b>campo 9</b>: fora do modelo"), std::string::npos);
}

TEST_F(ProgramasDocumentosTest, BorderoDePagamento)
{
  {
    CClienteModelo modelo;
    EXPECT_TRUE(modelo.Inicializa("EMP", 7, 12, "ZR", "BOP"));
    EXPECT_TRUE(modelo.SetTitulo("Borderô de Pagamento"));
    EXPECT_EQ(modelo.AbreModelo("BOP Padrao"), 1);
    EXPECT_TRUE(modelo.SetCampo(1, "Banco 001", 0));
    EXPECT_TRUE(modelo.SetCampo(3, "3.500,10", 1));
    // Comando15 comes before Comando18 here, the reverse of the authorisation.
    EXPECT_TRUE(modelo.Comando15(1));
    EXPECT_TRUE(modelo.Comando18(0));
    EXPECT_TRUE(modelo.Comando11());
    modelo.FechaModelo();
    modelo.Finaliza();
  }
  const Saida saida = SaidaDe("Brovant");
  ComparaComGolden("brovant-bordero.txt", saida.transcricao);
  EXPECT_NE(saida.pagina.find("Border\xC3\xB4 de Pagamento"), std::string::npos);
}

// Receipts end with FechaModelo alone; the model is not there.
TEST_F(ProgramasDocumentosTest, Recibos)
{
  {
    CClienteModelo modelo;
    EXPECT_TRUE(modelo.Inicializa("EMP", 7, 12, "ZR", "REC"));
    // A missing model still answers 1, whereas a missing layout answers 0. The page then says the
    // model was not found and lists the fields by number.
    EXPECT_EQ(modelo.AbreModelo("Recibo Simples"), 1);
    const char* pagadores[] = {"Cliente A", "Cliente B"};
    for (const char* pagador : pagadores) {
      // Compares pointers, not texts: it is true for each payer after the first, so NovoDocumento
      // only separates receipts.
      if (pagador != pagadores[0]) {
        EXPECT_TRUE(modelo.NovoDocumento());
      }
      EXPECT_TRUE(modelo.SetCampo(1, pagador, 0));
      EXPECT_TRUE(modelo.SetCampo(2, "um mil reais", 0));
      EXPECT_TRUE(modelo.Comando24(1, 0, 0));
    }
    EXPECT_TRUE(modelo.Comando15(1));
    EXPECT_TRUE(modelo.Comando22(0));
    modelo.FechaModelo();
  }
  const Saida saida = SaidaDe("Brovant");
  ComparaComGolden("brovant-recibos.txt", saida.transcricao);
  EXPECT_EQ(Folhas(saida.pagina), 2);
  EXPECT_NE(saida.pagina.find("Recibo Simples (n\xC3\xA3o encontrado)"), std::string::npos);
  EXPECT_NE(saida.pagina.find("<b>campo 1</b>: Cliente B"), std::string::npos);
}

// The model program ends as the first field arrives: the calls that follow
// fail, and the program that prints goes on (no SIGPIPE).
TEST_F(ProgramasDocumentosTest, ProgramaQueMorreNoMeioDoDocumento)
{
  // Has to be set before Inicializa starts the program, which inherits the environment. With
  // SIGPIPE put back to its default action, a write to the broken pipe would end this test process
  // unless the client prevents the signal.
  const VariavelAmbiente morre("TRAVESSOL_FILHO_MORRE_NO_COMANDO", "9");
  ::signal(SIGPIPE, SIG_DFL);
  CClienteModelo modelo;
  EXPECT_TRUE(modelo.Inicializa("EMP", 7, 12, "ZR", "APA"));
  EXPECT_EQ(modelo.AbreModelo("APA Padrao"), 1);
  // The result is not checked, because a write can fit in the pipe before the program at the other
  // end is gone.
  modelo.SetCampo(1, "Fornecedor", 0);
  EXPECT_EQ(modelo.Comando21("x"), 0);
  EXPECT_FALSE(modelo.SetCampo(2, "15/03/2026", 0));
  EXPECT_FALSE(modelo.Comando15(1));
  modelo.FechaModelo();
}

// A command outside the table, or a 16-bit argument with its upper half
// set, ends the conversation: the program cannot know what follows.
TEST_F(ProgramasDocumentosTest, ProgramaRecusaOQueNaoEstaNaTabela)
{
  {
    CCanalIpc canal;
    ASSERT_TRUE(canal.IniciaFilho("C:\\Apps\\PQ\\Tesquel.exe"));
    // The lower 16 bits of 0x10001 are 1, so a program that merely cut the argument would answer
    // for field 1. The 0 and the transcript show that it refused.
    canal.EscreveArgumentos(9, 0x10001);
    EXPECT_EQ(canal.LeInteiro(), 0);
  }
  EXPECT_EQ(SaidaDe("Tesquel").transcricao, "# argumento invalido em GetQuantidadeCampo\n");
  {
    CCanalIpc canal;
    ASSERT_TRUE(canal.IniciaFilho("C:\\Apps\\PQ\\Brovant.exe"));
    // The number lies just past Comando24, the highest command these tests send through the
    // client.
    canal.EscreveArgumentos(25, 1);
    EXPECT_EQ(canal.LeInteiro(), 0);
  }
  EXPECT_EQ(SaidaDe("Brovant").transcricao, "# comando desconhecido 25\n");
}

}  // namespace
