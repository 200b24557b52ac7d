/*
 * Exercises server creation against a scripted class, a virtual clock and recorders for the event
 * log and for proxy security. A test registers the fake class, sets how often creation fails,
 * calls CriaInstanciaServidor and then compares the recorded calls, pauses and log entries. The
 * virtual clock lets hundreds of half-second pauses run without real waiting. The count of live
 * objects in the shared state shows whether references are balanced. Two closing tests cover the
 * CLSID text form and the security calls on their own.
 */
#include "framework/CriaInstanciaServidor.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServidoresFalsos.h"
#include "com/MemoriaTarefa.h"
#include "com/Seguranca.h"
#include "framework/RegistraErroServidor.h"
#include "framework/SegurancaServidor.h"
#include "win32/Arquivos.h"
#include "win32/Clock.h"
#include "win32/EventLog.h"
#include "win32/Modulo.h"

namespace {

// {5C1D0A01-7E2B-4C3D-8E4F-A0B1C2D3E4F5}
constexpr CLSID kClasse = MontaGuid(0x5C1D0A01, 0x7E2B, 0x4C3D, {0x8E, 0x4F, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5});
constexpr const char* kTextoClasse = "{5C1D0A01-7E2B-4C3D-8E4F-A0B1C2D3E4F5}";
// {5C1D0A02-7E2B-4C3D-8E4F-A0B1C2D3E4F5}
constexpr IID kInterface = MontaGuid(0x5C1D0A02, 0x7E2B, 0x4C3D, {0x8E, 0x4F, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5});

// The log detail names the running program, so the expected path has to be asked for at run time;
// a null module means the executable itself.
std::string Programa()
{
  char caminho[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  return caminho;
}

// Second string of a log entry, compared byte for byte. `hr` is eight uppercase hex digits without
// the prefix, and `textoSistema` keeps the trailing space of the system message.
std::string Detalhe(const char* hr, const char* textoSistema)
{
  return std::string("\nHR: 0x") + hr + " (" + textoSistema + ")\nCLSID: " + kTextoClasse + "\nPrograma: " +
         Programa() + "\n";
}

// The virtual clock, the event log, the blanket recorder and the script of
// the test class.
class CriacaoTest : public ::testing::Test {
 protected:
  // SYSTEMTIME lists the weekday before the day, so this is 5 March 2026, 10:00.
  RelogioVirtual relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorEventos eventos;
  GravadorBlanket blankets;
  EstadoSimples estado;
  // Optional so that a test decides when, or whether, the class exists. It is declared after
  // `estado` and so destroyed before it, which matters because the factory's objects count
  // themselves there.
  std::optional<ClasseRegistrada> classe;
  RoteiroCriacao roteiro{kClasse};

  void Registra() { classe.emplace(kClasse, FabricaDe<ServidorSimples<kInterface>>(estado)); }

  // Creates the test class; `saida` starts as a mark that a failure keeps.
  HRESULT Cria(int flags, void*& saida)
  {
    saida = &estado;
    return CriaInstanciaServidor(kClasse, nullptr, CONTEXTO_SERVIDOR, kInterface, &saida, flags);
  }
};

TEST_F(CriacaoTest, TentativasPausasERegistros)
{
  constexpr LONG kSempre = 1'000'000;
  // Flag 1 turns on logging and flag 2 repetition. Pauses of 500 ms fall between attempts, so 500
  // attempts take 499 * 500 = 249500 ms. The warning comes with the second failure, which is why
  // one failure leaves no entry. `chamadas` counts creation calls, not attempts: if the server
  // information is refused, an attempt calls again without it, so refusal plus one unavailable
  // answer makes 2 * 2 = 4 calls but a single pause. An unregistered class is not retried even
  // with flag 2.
  const struct {
    const char* nome;
    bool registrada;
    LONG indisponivel;
    bool recusaInfo;
    int flags;
    HRESULT esperado;
    std::size_t chamadas;
    DWORD pausasMs;
    std::vector<WORD> eventos;
  } casos[] = {
      {"responde de imediato", true, 0, false, 3, S_OK, 1, 0, {}},
      {"indisponível uma vez: sem aviso", true, 1, false, 3, S_OK, 2, 500, {}},
      {"indisponível nas duas primeiras: um aviso", true, 2, false, 3, S_OK, 3, 1000, {EVENTLOG_WARNING_TYPE}},
      {"indisponível sempre: 500 chamadas, 499 pausas", true, kSempre, false, 3, RPC_E_SERVIDOR_INDISPONIVEL, 500,
       499 * 500, {EVENTLOG_WARNING_TYPE, EVENTLOG_ERROR_TYPE}},
      {"informação do servidor recusada: segunda chamada sem ela", true, 0, true, 3, S_OK, 2, 0, {}},
      {"recusada e indisponível uma vez", true, 1, true, 3, S_OK, 4, 500, {}},
      {"flag 1 sem 2: uma chamada e o erro", true, kSempre, false, 1, RPC_E_SERVIDOR_INDISPONIVEL, 1, 0,
       {EVENTLOG_ERROR_TYPE}},
      {"flags 0: nenhum registro", true, kSempre, false, 0, RPC_E_SERVIDOR_INDISPONIVEL, 1, 0, {}},
      {"flag 2 sem 1: repete sem registrar", true, kSempre, false, 2, RPC_E_SERVIDOR_INDISPONIVEL, 500, 499 * 500,
       {}},
      {"classe não registrada: sem repetir", false, 0, false, 3, REGDB_E_CLASSNOTREG, 1, 0, {EVENTLOG_ERROR_TYPE}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // Recorders and script are built anew for each row, so the counts below belong to that row
    // alone.
    GravadorEventos eventosDoCaso;
    GravadorBlanket blanketsDoCaso;
    RoteiroCriacao roteiroDoCaso(kClasse);
    roteiroDoCaso.Indisponivel(caso.indisponivel);
    roteiroDoCaso.RecusaInfoServidor(caso.recusaInfo);
    std::optional<ClasseRegistrada> classeDoCaso;
    if (caso.registrada)
      classeDoCaso.emplace(kClasse, FabricaDe<ServidorSimples<kInterface>>(estado));
    // The virtual clock keeps running from row to row, so only the difference from this start says
    // how long the row paused.
    const DWORD inicio = GetTickCount();

    void* saida = &estado;
    EXPECT_EQ(CriaInstanciaServidor(kClasse, nullptr, CONTEXTO_SERVIDOR, kInterface, &saida, caso.flags),
              caso.esperado);

    EXPECT_EQ(roteiroDoCaso.Chamadas().size(), caso.chamadas);
    EXPECT_EQ(GetTickCount() - inicio, caso.pausasMs);
    std::vector<WORD> tipos;
    for (const EntradaEvento& entrada : eventosDoCaso.Entradas())
      tipos.push_back(entrada.tipo);
    EXPECT_EQ(tipos, caso.eventos);
    if (SUCCEEDED(caso.esperado)) {
      // Must stop the test on failure: the mark is not a COM object, and Release is called through
      // this pointer below.
      ASSERT_NE(saida, &estado);
      ASSERT_EQ(blanketsDoCaso.Pedidos().size(), 1u);
      // The security settings have to be applied to the very pointer handed to the caller, and
      // once only.
      EXPECT_EQ(blanketsDoCaso.Pedidos()[0].proxy, saida);
      EXPECT_EQ(estado.vivos, 1);
      static_cast<IUnknown*>(saida)->Release();
    } else {
      EXPECT_EQ(saida, &estado);  // not written
      EXPECT_TRUE(blanketsDoCaso.Pedidos().empty());
    }
    // Holds on both paths: after the caller's Release, and after a failure that must not leave an
    // object behind.
    EXPECT_EQ(estado.vivos, 0);
  }
}

TEST_F(CriacaoTest, CadaChamadaPedeSemAutenticacaoComRepresentacao)
{
  Registra();
  // Refusing the server information forces a second call, so a single creation shows both forms:
  // the first with the information, the second without.
  roteiro.RecusaInfoServidor();
  void* saida = nullptr;
  ASSERT_EQ(Cria(FLAGS_CRIACAO, saida), S_OK);
  // Released before the checks, so an ASSERT that ends the test early cannot leak the server.
  static_cast<IUnknown*>(saida)->Release();

  const std::vector<ChamadaCriacao> chamadas = roteiro.Chamadas();
  ASSERT_EQ(chamadas.size(), 2u);
  // 0x17 combines the COM contexts for in-process server (1), in-process handler (2), local server
  // (4) and remote server (0x10).
  EXPECT_EQ(chamadas[0].contexto, 0x17u);
  EXPECT_EQ(chamadas[0].externo, nullptr);
  ASSERT_TRUE(chamadas[0].comInfoServidor);
  ASSERT_TRUE(chamadas[0].autenticacao.has_value());
  const COAUTHINFO& autenticacao = *chamadas[0].autenticacao;
  EXPECT_EQ(autenticacao.dwAuthnSvc, RPC_C_AUTHN_NONE);
  EXPECT_EQ(autenticacao.dwAuthzSvc, RPC_C_AUTHZ_NONE);
  EXPECT_EQ(autenticacao.pwszServerPrincName, nullptr);
  EXPECT_EQ(autenticacao.dwAuthnLevel, RPC_C_AUTHN_LEVEL_NONE);
  EXPECT_EQ(autenticacao.dwImpersonationLevel, RPC_C_IMP_LEVEL_IMPERSONATE);
  EXPECT_EQ(autenticacao.pAuthIdentityData, nullptr);
  EXPECT_EQ(autenticacao.dwCapabilities, EOAC_NONE);
  EXPECT_FALSE(chamadas[1].comInfoServidor);

  const PedidoBlanket pedido = blankets.Pedidos().at(0);
  EXPECT_EQ(pedido.servicoAutenticacao, RPC_C_AUTHN_NONE);
  EXPECT_EQ(pedido.servicoAutorizacao, RPC_C_AUTHZ_NONE);
  EXPECT_EQ(pedido.nomePrincipal, nullptr);
  EXPECT_EQ(pedido.nivelAutenticacao, RPC_C_AUTHN_LEVEL_NONE);
  EXPECT_EQ(pedido.nivelRepresentacao, RPC_C_IMP_LEVEL_IMPERSONATE);
  EXPECT_EQ(pedido.identidade, nullptr);
  EXPECT_EQ(pedido.capacidades, EOAC_NONE);
}

TEST_F(CriacaoTest, RegistrosDoEventLogByteAByte)
{
  Registra();
  // Far above the 500 attempts, so the server stays unavailable to the end and both entries are
  // written.
  roteiro.Indisponivel(1'000'000);
  void* saida = nullptr;
  ASSERT_EQ(Cria(FLAGS_CRIACAO, saida), RPC_E_SERVIDOR_INDISPONIVEL);

  const std::vector<EntradaEvento> entradas = eventos.Entradas();
  ASSERT_EQ(entradas.size(), 2u);
  const struct {
    WORD tipo;
    const char* titulo;
  } esperados[] = {
      {EVENTLOG_WARNING_TYPE, "\n\nA primeira tentativa de instanciar o servidor falhou"},
      {EVENTLOG_ERROR_TYPE, "\n\nErro instanciando servidor"},
  };
  // The warning precedes the error because it is written during the retries and the error after
  // the last one. Type and title differ; the detail string is the same.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entradas[i].fonte, "Travessol");
    EXPECT_EQ(entradas[i].tipo, esperados[i].tipo);
    EXPECT_EQ(entradas[i].categoria, 0);
    // The event identifier is the complete HRESULT, not just its low 16 bits.
    EXPECT_EQ(entradas[i].idEvento, 0x800706BAu);
    EXPECT_FALSE(entradas[i].comUsuario);
    EXPECT_TRUE(entradas[i].dados.empty());
    EXPECT_EQ(entradas[i].textos,
              (std::vector<std::string>{esperados[i].titulo, Detalhe("800706BA", "The RPC server is unavailable. ")}));
  }
}

TEST_F(CriacaoTest, DetalheComOTextoDoSistemaOuVazio)
{
  const struct {
    const char* nome;
    HRESULT resultado;
    const char* hr;
    const char* texto;
  } casos[] = {
      {"classe não registrada", REGDB_E_CLASSNOTREG, "80040154", "Class not registered "},
      {"código sem texto do sistema", MakeHResult(0x8004ABCD), "8004ABCD", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    GravadorEventos eventosDoCaso;
    // Calls the logger directly, without a creation. A code with no system message must still give
    // an entry, with empty parentheses after the number.
    RegistraErroServidor(kClasse, caso.resultado, EVENTLOG_ERROR_TYPE, "\n\nErro instanciando servidor");
    ASSERT_EQ(eventosDoCaso.Entradas().size(), 1u);
    EXPECT_EQ(eventosDoCaso.Entradas()[0].textos.at(1), Detalhe(caso.hr, caso.texto));
  }
}

TEST_F(CriacaoTest, EventLogQueNaoAbreEPuladoEmSilencio)
{
  Registra();
  roteiro.Indisponivel(1'000'000);
  // A log that cannot be opened must not change the result of the creation, which still reports
  // the unavailable server.
  eventos.RecusaAbertura();
  void* saida = nullptr;
  EXPECT_EQ(Cria(FLAGS_CRIACAO, saida), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_TRUE(eventos.Entradas().empty());
}

// A null out pointer used to be written through after the server was created.
TEST_F(CriacaoTest, SaidaNulaNaoCriaNada)
{
  Registra();
  // The pointer is checked before the first creation call, so there is no server that would have
  // to be released again.
  EXPECT_EQ(CriaInstanciaServidor(kClasse, nullptr, CONTEXTO_SERVIDOR, kInterface, nullptr, FLAGS_CRIACAO), E_POINTER);
  EXPECT_TRUE(roteiro.Chamadas().empty());
  EXPECT_EQ(estado.vivos, 0);
}

TEST(CLSIDParaTexto, FormaDoRegistroSemDeixarMemoria)
{
  // The count of live task memory blocks must return to this value, which shows that the
  // conversion frees what it allocates.
  const LONG antes = BlocosTarefaVivos();
  EXPECT_EQ(CLSIDParaTexto(kClasse), kTextoClasse);
  EXPECT_EQ(BlocosTarefaVivos(), antes);
}

TEST(SegurancaServidor, ChamadasDeSegurancaRespondemS_OK)
{
  GravadorBlanket blankets;
  EstadoSimples estado;
  // The new object starts with one reference held by the test; the Release at the end gives it
  // back.
  IUnknown* const objeto = new ServidorSimples<kInterface>(estado);
  EXPECT_EQ(InicializaSegurancaCOM(), S_OK);
  EXPECT_EQ(AjustaSegurancaProxy(objeto), S_OK);
  ASSERT_EQ(blankets.Pedidos().size(), 1u);
  EXPECT_EQ(blankets.Pedidos()[0].proxy, objeto);
  objeto->Release();
}

}  // namespace
