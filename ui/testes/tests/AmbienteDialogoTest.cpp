/*
 * Checks the dialog test fixture itself. The first test builds it as a local object inside a
 * block, looks at what it sets up while it lives, and after the block checks that variables,
 * folders, main window and clock are no longer the fixture's. The second runs in a derived fixture
 * with its own date and company: it puts a title in the store, reads it back through the COM
 * server, then makes a named call fail.
 */
#include "ui/testes/AmbienteDialogo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "framework/CChaveRegistro.h"
#include "mfc/CDialog.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_RecPag.h"

namespace {

// Unset and empty stay apart: a variable that does not exist gives nullopt, so the restore check
// also notices one left behind empty. The value is copied, since a later change to the environment
// may invalidate getenv's pointer.
std::optional<std::string> Variavel(const char* nome)
{
  const char* valor = std::getenv(nome);
  return valor != nullptr ? std::optional<std::string>(valor) : std::nullopt;
}

// The fixture as a test has it, to make and end it inside one test.
class Ambiente : public AmbienteDialogo {
public:
  using AmbienteDialogo::armazem_;
  using AmbienteDialogo::Hospedeiro;
  using AmbienteDialogo::pasta_;
  // gtest leaves TestBody pure virtual, so an empty one is needed to create the fixture as a plain
  // object. gtest does not call SetUp or TearDown on such an object; only its constructor and
  // destructor are at work.
  void TestBody() override {}
};

// Everything the fixture points the process at is its own while it lives,
// and comes back as it was when it ends.
TEST(AmbienteDialogoTest, MaquinaPropriaDesfeitaAoFim)
{
  // The order matters: antes runs parallel to this array, and antes[2] below is
  // TRAVESSOL_REGISTRO.
  const char* const variaveis[] = {"TRAVESSOL_DADOS", "TRAVESSOL_RAIZ", "TRAVESSOL_REGISTRO", "TRAVESSOL_TEMP",
                                   "TRAVESSOL_LOG"};
  std::vector<std::optional<std::string>> antes;
  for (const char* nome : variaveis) antes.push_back(Variavel(nome));
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  std::string armazem, pasta;
  {
    Ambiente ambiente;
    armazem = ambiente.armazem_.Caminho();
    pasta = ambiente.pasta_.Caminho();
    EXPECT_EQ(Variavel("TRAVESSOL_DADOS"), armazem);
    EXPECT_TRUE(std::filesystem::exists(armazem));
    for (const char* nome : {"TRAVESSOL_RAIZ", "TRAVESSOL_TEMP", "TRAVESSOL_LOG"}) {
      ASSERT_TRUE(Variavel(nome).has_value()) << nome;
      // rfind from position 0 can match only at the start, so 0 means that the path begins with
      // pasta.
      EXPECT_EQ(Variavel(nome)->rfind(pasta, 0), 0u) << nome;
      EXPECT_TRUE(std::filesystem::is_directory(*Variavel(nome))) << nome;
    }
    EXPECT_NE(Variavel("TRAVESSOL_REGISTRO"), antes[2]);
    SYSTEMTIME hoje{};
    GetLocalTime(&hoje);
    EXPECT_EQ(DataCompacta(hoje.wDay, hoje.wMonth, hoje.wYear), HojeDemo());
    EXPECT_EQ(hoje.wHour, 12);
    ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios", "C:\\Rel"),
              ERROR_SUCCESS);
    EXPECT_EQ(AfxGetMainWnd(), &ambiente.Hospedeiro());
  }
  for (std::size_t i = 0; i < std::size(variaveis); ++i) EXPECT_EQ(Variavel(variaveis[i]), antes[i]) << variaveis[i];
  EXPECT_FALSE(std::filesystem::exists(armazem));
  EXPECT_FALSE(std::filesystem::exists(pasta));
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  SYSTEMTIME depois{};
  GetLocalTime(&depois);
  // All six parts must match for the check to fail, so a run on that day at another time still
  // passes.
  EXPECT_FALSE(depois.wYear == 2026 && depois.wMonth == 11 && depois.wDay == 30 && depois.wHour == 12 &&
               depois.wMinute == 0 && depois.wSecond == 0)
      << "the clock is the machine's again";
}

class AmbienteDialogoTeste : public AmbienteDialogo {
protected:
  // SYSTEMTIME has the weekday before the day: 2026, 3, 0, 5, 10 is 5 March 2026 at 10:00, with
  // the weekday left at 0.
  AmbienteDialogoTeste() : AmbienteDialogo(OpcoesAmbiente().Hoje(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}).Empresa("OUTRA")) {}

  // A COM object ends through its reference count, so the unique_ptr must call Release instead of
  // delete.
  struct LiberaServidor {
    void operator()(IUnknown* servidor) const { servidor->Release(); }
  };
  // The receivables/payables server of the store, and how its start went.
  std::unique_ptr<IQVZR_RecPag, LiberaServidor> RecPag(HRESULT& inicio)
  {
    IQVZR_RecPag* servidor = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                               reinterpret_cast<void**>(&servidor)),
              S_OK);
    const BstrPtr empresa(SysAllocString(u"OUTRA"));
    // The server is returned even when its start failed, so that the caller's unique_ptr releases
    // it either way.
    inicio = servidor != nullptr ? servidor->Inicializa(empresa.get(), 1, 1) : E_FAIL;
    return std::unique_ptr<IQVZR_RecPag, LiberaServidor>(servidor);
  }
};

// The store is filled through the typed fixtures for the fixture's company;
// the registered servers read it, their calls are logged and a named call
// fails when the test says.
TEST_F(AmbienteDialogoTeste, ServidoresLeemOArmazemComChamadasNoRegistro)
{
  SYSTEMTIME hoje{};
  GetLocalTime(&hoje);
  EXPECT_EQ(DataCompacta(hoje.wDay, hoje.wMonth, hoje.wYear), DataCompacta(5, 3, 2026));
  armazem_.NovaFixture<Fixture>().Titulo(NovoTitulo(42, 'R', DataCompacta(15, 1, 2026), 1000000));

  HRESULT inicio = E_FAIL;
  const auto servidor = RecPag(inicio);
  ASSERT_EQ(inicio, S_OK);
  tagREG_RECPAGPS titulo{};
  BSTR complemento = nullptr;
  EXPECT_EQ(servidor->BuscaTitulo(42, MesAnoDaData(DataCompacta(15, 1, 2026)), &titulo, &complemento), S_OK);
  SysFreeString(complemento);
  EXPECT_EQ(LONG{titulo.numero}, 42);
  EXPECT_EQ(falhas_->ContaChamadas(SERVIDOR_RECPAG, "BuscaTitulo"), 1);

  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "Inicializa", E_FAIL, 1);
  // Starts as S_OK so that the E_FAIL expected below can only have been set by RecPag; the
  // returned server is released at once.
  HRESULT falhou = S_OK;
  RecPag(falhou);
  EXPECT_EQ(falhou, E_FAIL);
}

}  // namespace
