// Handing files to the mail program through a stand-in MAPI32.dll that
// records the calls and answers the codes each case asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CQVEmailException.h"
#include "framework/email/CMapiEmail.h"
#include "win32/MessageBox.h"

namespace {

// Replaces the three MAPI entry points with fakes and checks the calls CMapiEmail makes through
// them. The fixture registers the fake library, whose lookup hands out Logon, Envia and Logoff;
// these append a line to the shared g_mapi and return the code set there. A case sets the answers,
// runs FalhaDe, then compares the returned text and the recorded order of calls. Since g_mapi is
// global, it has to be reset before each scenario.
struct Chamadas {
  ULONG respostaLogon = 0;
  ULONG respostaEnvio = 0;
  ULONG respostaLogoff = 0;
  bool semLogon = false;
  std::vector<std::string> registro;
};
Chamadas g_mapi;

// Stores session 77 whatever code it returns, so a later "logoff 77" proves that the handle from
// the logon was passed on.
ULONG Logon(std::uintptr_t, char* perfil, char* senha, ULONG opcoes, ULONG, LHANDLE* sessao)
{
  g_mapi.registro.push_back("logon " + std::to_string(opcoes) + (perfil == nullptr && senha == nullptr ? " sem perfil" : " com perfil"));
  *sessao = 77;
  return g_mapi.respostaLogon;
}

ULONG Envia(std::uintptr_t, char* delimitador, char* caminhos, char* nomes, ULONG)
{
  g_mapi.registro.push_back(std::string("envia ") + delimitador + " " + caminhos + (nomes == nullptr ? "" : " com nomes"));
  return g_mapi.respostaEnvio;
}

ULONG Logoff(LHANDLE sessao, std::uintptr_t, ULONG, ULONG)
{
  g_mapi.registro.push_back("logoff " + std::to_string(sessao));
  return g_mapi.respostaLogoff;
}

class CMapiEmailTest : public ::testing::Test {
protected:
  CMapiEmailTest()
  {
    // Clears what an earlier test in the same process left in the global.
    g_mapi = {};
    RegistraBiblioteca("MAPI32.dll", {[] { return true; }, [](std::string_view entrada) -> FARPROC {
                                        // The flag is read at lookup time, so a test can still set
                                        // it after the fixture has been built.
                                        if (entrada == "MAPILogon") return g_mapi.semLogon ? nullptr : ComoEntrada(&Logon);
                                        if (entrada == "MAPISendDocuments") return ComoEntrada(&Envia);
                                        if (entrada == "MAPILogoff") return ComoEntrada(&Logoff);
                                        return nullptr;
                                      }});
  }
  ~CMapiEmailTest() override { RemoveBiblioteca("MAPI32.dll"); }

  // Returns the error text, or "<nada>" when nothing was thrown, so success and failure compare as
  // plain strings. The text is copied out before Delete because the exception is an object caught
  // by pointer.
  static std::string FalhaDe(const CStringArray& caminhos)
  {
    CMapiEmail mapi;
    try {
      mapi.EnviaDocumentos(caminhos, nullptr);
    } catch (CQVEmailException* e) {
      char texto[256];
      e->GetErrorMessage(texto, sizeof texto);
      e->Delete();
      return texto;
    }
    return "<nada>";
  }

  static CStringArray Caminhos(std::initializer_list<const char*> lista)
  {
    CStringArray caminhos;
    for (const char* caminho : lista) caminhos.Add(caminho);
    return caminhos;
  }

  RoteiroMensagens m_caixas;
};

TEST_F(CMapiEmailTest, DoisArquivosVaoJuntosPorPontoEVirgulaEntreLogonELogoff)
{
  EXPECT_EQ(FalhaDe(Caminhos({"c:\\a.txt", "c:\\b.txt"})), "<nada>");
  EXPECT_EQ(g_mapi.registro, (std::vector<std::string>{"logon 3 sem perfil", "envia ; c:\\a.txt;c:\\b.txt", "logoff 77"}));
  EXPECT_TRUE(m_caixas.Mostradas().empty());
}

TEST_F(CMapiEmailTest, CadaFalhaLancaOTextoDoCodigo)
{
  const struct {
    const char* caso;
    ULONG logon, envio, logoff;
    const char* texto;
    std::vector<std::string> registro;
    size_t caixas;
  } casos[] = {
      {"usuário cancela", 0, 1, 0, "Error: User Abort", {"logon 3 sem perfil", "envia ; c:\\a.txt"}, 0},
      {"logon recusado", 3, 0, 0, "Error: Login failure", {"logon 3 sem perfil"}, 1},
      {"logoff falha", 0, 0, 19, "Error: Invalid session", {"logon 3 sem perfil", "envia ; c:\\a.txt", "logoff 77"}, 0},
      {"código desconhecido", 0, 99, 0, "Error: Unknown Error\nMessageID: 99", {"logon 3 sem perfil", "envia ; c:\\a.txt"}, 0},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Filled by position: the order must follow the fields of Chamadas, ending with semLogon and
    // an empty record.
    g_mapi = {caso.logon, caso.envio, caso.logoff, false, {}};
    // A fresh script for each case, so the boxes counted below are that case's own.
    RoteiroMensagens caixas;
    EXPECT_EQ(FalhaDe(Caminhos({"c:\\a.txt"})), caso.texto);
    EXPECT_EQ(g_mapi.registro, caso.registro);
    ASSERT_EQ(caixas.Mostradas().size(), caso.caixas);
    if (caso.caixas == 1) {
      EXPECT_EQ(caixas.Mostradas()[0].texto, "Erro no Logon");
    }
  }
}

TEST_F(CMapiEmailTest, SemAEntradaDeLogonOuSemABibliotecaNadaEChamado)
{
  g_mapi.semLogon = true;
  // A missing logon entry gives the same text as a logon answered with code 3, but a missing
  // library has its own.
  EXPECT_EQ(FalhaDe(Caminhos({"c:\\a.txt"})), "Error: Login failure");
  RemoveBiblioteca("MAPI32.dll");
  EXPECT_EQ(FalhaDe(Caminhos({"c:\\a.txt"})), "Não conseguiu carregar a dll MAPI32.dll");
  EXPECT_TRUE(g_mapi.registro.empty());
}

TEST_F(CMapiEmailTest, CaminhosQueNaoCabemNoBufferSaoRecusadosEmVezDeCortados)
{
  // 3 + 2100 + 4 = 2107 characters in a single path. The empty record below shows that the refusal
  // comes before the logon.
  const std::string longo = "c:\\" + std::string(2100, 'x') + ".txt";
  EXPECT_EQ(FalhaDe(Caminhos({longo.c_str()})), "Error: Too many files");
  EXPECT_TRUE(g_mapi.registro.empty());
}

}  // namespace
