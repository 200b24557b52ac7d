/*
 * Drives the COM server getters of CDadosSarvo through one table, Casos(), and compares what the
 * test servers recorded with what each row predicts. A typical test sets a context with
 * Inicializa, queues answers or refuses creation, calls the getter, then looks at recorded
 * sessions, error reports, caches and live objects. The server states belong to the fixture and
 * outlive the CDadosSarvo objects made inside the loops, so lists are cleared before calls are
 * counted. Caches are filled after the context is set, because a new context empties most of them
 * itself. The last test covers the relationship data, which is loaded from a store.
 */
#include "data/CDadosSarvo.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "data/tests/AmbienteSarvo.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/tests/ArmazemTemporario.h"
#include "suite/pelmora/QVTrataErro.h"
#include "win32/Clock.h"

// The caches are the object's own; tests fill and inspect them here.
struct AcessoDadosSarvo {
  // Returns a live reference, so entries put in here are the ones the getters and Inicializa later
  // remove.
  static CachesSarvo& Caches(CDadosSarvo& dados) { return dados.m_caches; }
};

namespace {

// Caches by name, so a table can say which ones a step empties.
enum Cache : int {
  // The order is shared with the array in CachesVazios and with the expected lists of the table.
  // QUANTIDADE_CACHES has to stay last, since its value, 13, is the number of names before it.
  FILIAIS, PORTADORES, CONTAS_BANCARIAS, TIPOS_COBRANCA, VENCIMENTOS, GRADES, CONTAS_CONTABEIS, CONTAS_GERENCIAIS,
  DOCUMENTOS, RESUMOS, CFRT, HISTORICOS, VEICULOS, QUANTIDADE_CACHES
};

// Puts one blank entry under key 1 in all 13 caches, so a cache found empty afterwards must have
// been emptied by the step under test. A cache added to CachesSarvo needs a line here, a name in
// Cache and a place in CachesVazios.
void PreencheCaches(CachesSarvo& caches)
{
  caches.filiais.SetAt(1, REG_FILIAL{});
  caches.portadores.SetAt(1, REG_PORTADOR{});
  caches.contasBancarias.SetAt(1, _REG_BANCO_ps{});
  caches.tiposCobranca.SetAt(1, _REG_DOCUMENTOPS{});
  caches.vencimentos.SetAt(1, tagREG_VENCIMENTOPS{});
  caches.gradesContabeis.SetAt(1, _REG_HEADER_GRADE_ps{});
  caches.contasContabeis.SetAt(1, _RegContaPS{});
  caches.contasGerenciais.SetAt(1, _RegContaPS{});
  caches.documentos.SetAt(1, tagREG_CADDOCPS{});
  caches.resumosPessoa.SetAt(1, RESUMO_PESSOA{});
  caches.cfrt.SetAt(1, QVCFRT{});
  caches.historicos.SetAt(1, REG_HISTORICO{});
  caches.veiculos.SetAt(1, REG_VEICULO{});
}

// The caches left empty, in the order of Cache.
std::vector<Cache> CachesVazios(const CachesSarvo& caches)
{
  // Position i is read back as the Cache of value i, so the entries must keep the enum's order. An
  // entry left out at the end would become false and that cache would pass as filled.
  const bool vazios[QUANTIDADE_CACHES] = {
      caches.filiais.IsEmpty() != FALSE,         caches.portadores.IsEmpty() != FALSE,
      caches.contasBancarias.IsEmpty() != FALSE, caches.tiposCobranca.IsEmpty() != FALSE,
      caches.vencimentos.IsEmpty() != FALSE,     caches.gradesContabeis.IsEmpty() != FALSE,
      caches.contasContabeis.IsEmpty() != FALSE, caches.contasGerenciais.IsEmpty() != FALSE,
      caches.documentos.IsEmpty() != FALSE,      caches.resumosPessoa.IsEmpty() != FALSE,
      caches.cfrt.IsEmpty() != FALSE,            caches.historicos.IsEmpty() != FALSE,
      caches.veiculos.IsEmpty() != FALSE};
  std::vector<Cache> resultado;
  // Walks upwards, so the result is in enum order, and the lists it is compared with must be
  // written in that order too. Emptying bank and ledger accounts gives {CONTAS_BANCARIAS,
  // CONTAS_CONTABEIS}, that is 2 then 6.
  for (int cache = 0; cache < QUANTIDADE_CACHES; ++cache)
    if (vazios[cache])
      resultado.push_back(static_cast<Cache>(cache));
  return resultado;
}

// Declared ahead because the table row below holds a pointer to a member of the fixture, while the
// fixture's own Estado takes such a row.
class CDadosSarvoTest;

// One getter: how it is called, its server's state, the session form it
// must send, whether a further call follows, the caches it empties and the
// numbers of its reports.
struct CasoServidor {
  const char* nome;
  // Returns the common base interface, so getters with different interface types fit one
  // signature; the lambdas in the table do the conversion.
  IUnknown* (*obtem)(CDadosSarvo&);
  // A pointer to member rather than an address: the table is static, while the test framework
  // builds a new fixture for each test. Estado() binds it to the current one.
  EstadoSarvo CDadosSarvoTest::*estado;
  const CLSID* clsid;
  // Selects the checks in ConfereSessao: 'R' and 'S' also compare the raw record, 'M' compares
  // just a fixed code, and the remaining letters compare company, user and session.
  char forma;
  // Read for form 'R' alone, where it becomes the byte after the session number; the other rows
  // hold 0.
  char tipo;
  bool complemento;
  // Must be listed in the order of Cache, as the comparison is element by element.
  std::vector<Cache> esvazia;
  DWORD erroCriacao;
  DWORD erroInicializacao;
  // Zero in the rows whose complemento is false, where no further call can fail.
  DWORD erroComplemento;
  DWORD classe;
};

class CDadosSarvoTest : public TesteSemVazamentos, public AmbienteSarvo {
 protected:
  // Without this flag GetServidorMes gives a null pointer, and the table's "Mes" row would fail in
  // the tests that expect a server.
  CDadosSarvoTest() { filial.empresa.usaContabilidade = 1; }

  EstadoSarvo& Estado(const CasoServidor& caso) { return this->*caso.estado; }
  // As a member it is destroyed before the base classes, so the servers it still holds are
  // released while the states inherited from AmbienteSarvo exist.
  CDadosSarvo dados_;
};

// Built on the first call and shared by the tests. The two plan rows use the same class and the
// same state and differ in the letter 'C' or 'G', so whatever one leaves in the state is seen by
// the other. For "Integracao" the initialisation and the further call share report number 270601,
// so the number alone does not tell which of them failed.
const std::vector<CasoServidor>& Casos()
{
  static const std::vector<CasoServidor> casos = {
      {"Banco", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorBanco(); }, &CDadosSarvoTest::banco,
       &CLSID_QVContasBancarias, 'R', 'C', false, {CONTAS_BANCARIAS}, 246310, 246328, 0, 1},
      {"Documento", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorDocumento(); },
       &CDadosSarvoTest::documento, &CLSID_QVDocumento, 'S', 0, false, {DOCUMENTOS}, 246336, 246344, 0, 44},
      {"TipoCobranca", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorTipoCobranca(); },
       &CDadosSarvoTest::tipoCobranca, &CLSID_QVTipoCobranca, 'B', 0, false, {TIPOS_COBRANCA}, 246361, 246379, 0,
       22},
      {"Filial", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorFilial(); }, &CDadosSarvoTest::filial,
       &CLSID_QVYH_Filial, 'B', 0, false, {FILIAIS}, 246387, 246395, 0, 8},
      {"Historico", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorHistorico(); },
       &CDadosSarvoTest::historico, &CLSID_Historicos, 'B', 0, false, {HISTORICOS}, 246409, 246417, 0, 2},
      {"PlanoContabil", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorPlanoContabil(); },
       &CDadosSarvoTest::plano, &CLSID_QVPQ_Plano, 'R', 'C', true, {CONTAS_BANCARIAS, CONTAS_CONTABEIS}, 246425,
       246433, 282073, 1},
      {"PlanoGerencial", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorPlanoGerencial(); },
       &CDadosSarvoTest::plano, &CLSID_QVPQ_Plano, 'R', 'G', true, {CONTAS_GERENCIAIS}, 244961, 244937, 282545, 1},
      {"Modulo", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorModulo(); }, &CDadosSarvoTest::modulo,
       &CLSID_QVModulo, 'M', 0, false, {}, 287067, 287075, 0, 30},
      {"Portador", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorPortador(); },
       &CDadosSarvoTest::portador, &CLSID_QVPortador, 'B', 0, false, {PORTADORES}, 246441, 246450, 0, 36},
      {"Usuario", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorUsuario(); }, &CDadosSarvoTest::usuario,
       &CLSID_QVPQ_Usuario, 'S', 0, false, {}, 246468, 246476, 0, 5},
      {"Vencimento", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorVencimento(); },
       &CDadosSarvoTest::vencimento, &CLSID_QVVencimento, 'B', 0, false, {VENCIMENTOS}, 246484, 246492, 0, 43},
      {"Mes", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorMes(); }, &CDadosSarvoTest::mes,
       &CLSID_QVMesContabil, 'B', 0, true, {}, 229837, 244953, 270610, 7},
      {"Integracao", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorIntegracao(); },
       &CDadosSarvoTest::integracao, &CLSID_QVIntegracao, 'B', 0, true, {GRADES}, 270598, 270601, 270601, 28},
      {"Veiculo", [](CDadosSarvo& d) -> IUnknown* { return d.GetServidorVeiculo(); }, &CDadosSarvoTest::veiculo,
       &CLSID_QVVeiculo, 'T', 0, false, {VEICULOS}, 289639, 289647, 0, 1},
  };
  return casos;
}

// The byte image of a session record as the servers must receive it.
std::vector<BYTE> ImagemEsperada(char forma, const char* empresa, WORD usuario, LONG sessao, char tipo)
{
  // Form 'R' has a 24-byte company field and ends at 24 + 2 + 4 + 2 = 32 bytes; form 'S' has 32
  // bytes there and ends at 32 + 2 + 4 = 38.
  const std::size_t tamanhoEmpresa = forma == 'R' ? 24 : 32;
  // Zero filling supplies both the terminator and the padding, since the copy below takes just the
  // characters. The company must therefore be shorter than the field; "EMP01" uses 5 bytes.
  std::vector<BYTE> imagem(tamanhoEmpresa, 0);
  std::memcpy(imagem.data(), empresa, std::strlen(empresa));
  // Low byte first: user 7 becomes 07 00.
  imagem.push_back(static_cast<BYTE>(usuario));
  imagem.push_back(static_cast<BYTE>(usuario >> 8));
  // Four bytes, lowest first, so session 77 becomes 4D 00 00 00. The cast to DWORD makes the
  // shifts work on an unsigned value even for a negative session.
  for (int deslocamento = 0; deslocamento < 32; deslocamento += 8)
    imagem.push_back(static_cast<BYTE>(static_cast<DWORD>(sessao) >> deslocamento));
  if (forma == 'R') {
    // The letter is followed by one zero byte, which brings the record to its 32 bytes.
    imagem.push_back(static_cast<BYTE>(tipo));
    imagem.push_back(0);
  }
  return imagem;
}

// Compares one recorded call with the context given to Inicializa, as far as the row's form
// carries it.
void ConfereSessao(const ChamadaSarvo& chamada, const CasoServidor& caso, const char* empresa, WORD usuario,
                   LONG sessao)
{
  EXPECT_EQ(chamada.forma, caso.forma);
  // This form is expected to carry "ZR" whatever company was set, so the function leaves before
  // comparing user and session.
  if (caso.forma == 'M') {
    EXPECT_EQ(chamada.empresa, "ZR");
    return;
  }
  EXPECT_EQ(chamada.empresa, empresa);
  EXPECT_EQ(chamada.usuario, usuario);
  EXPECT_EQ(chamada.sessao, sessao);
  // The byte comparison catches a wrong field size, a missing terminator or stray bytes in the
  // padding, which the decoded values above could hide.
  if (caso.forma == 'R' || caso.forma == 'S') {
    EXPECT_EQ(chamada.registro, ImagemEsperada(caso.forma, empresa, usuario, sessao, caso.tipo));
  }
}

TEST_F(CDadosSarvoTest, CadaServidorCriadoUmaVezEInicializadoComASessao)
{
  for (const CasoServidor& caso : Casos()) {
    SCOPED_TRACE(caso.nome);
    CDadosSarvo dados;
    dados.Inicializa("EMP01", 7, 77);
    EstadoSarvo& estado = Estado(caso);
    // The state may hold calls from an earlier row, for instance the other plan's, and the counts
    // of one below would then be wrong.
    estado.inicializacoes.clear();
    estado.complementos.clear();
    RoteiroCriacao criacoes(*caso.clsid);

    IUnknown* const primeiro = caso.obtem(dados);
    ASSERT_NE(primeiro, nullptr);
    // The second request must give the same pointer. As the counts are checked after it, they also
    // show that neither creation nor initialisation was repeated.
    EXPECT_EQ(caso.obtem(dados), primeiro);
    ASSERT_EQ(criacoes.Chamadas().size(), 1u);
    EXPECT_EQ(criacoes.Chamadas()[0].contexto, CONTEXTO_SERVIDOR);
    ASSERT_EQ(estado.inicializacoes.size(), 1u);
    ConfereSessao(estado.inicializacoes[0], caso, "EMP01", 7, 77);
    if (caso.complemento) {
      ASSERT_EQ(estado.complementos.size(), 1u);
      // The integration server's further call carries the session; the
      // others take none or (0, 0).
      if (caso.estado == &CDadosSarvoTest::integracao) {
        ConfereSessao(estado.complementos[0], caso, "EMP01", 7, 77);
      } else {
        EXPECT_EQ(estado.complementos[0].sessao, 0);
      }
    } else {
      EXPECT_TRUE(estado.complementos.empty());
    }
    EXPECT_TRUE(gravador_.Relatos().empty());
  }
}

TEST_F(CDadosSarvoTest, InicializacaoIndisponivel399VezesDepoisAceita)
{
  for (const CasoServidor& caso : Casos()) {
    SCOPED_TRACE(caso.nome);
    CDadosSarvo dados;
    dados.Inicializa("EMP01", 7, 77);
    EstadoSarvo& estado = Estado(caso);
    estado.inicializacoes.clear();
    // After these 399 answers the list is used up and the server accepts, so attempt 400 is the
    // one that succeeds.
    estado.respostasInicializa.assign(399, RPC_E_SERVIDOR_INDISPONIVEL);
    const DWORD antes = GetTickCount();

    EXPECT_NE(caso.obtem(dados), nullptr);
    EXPECT_EQ(estado.inicializacoes.size(), 400u);
    // One wait of 500 ms follows each refused attempt and none follows the accepted one: 399 * 500
    // = 199500 ms. The unsigned subtraction stays right even if the tick counter wraps.
    EXPECT_EQ(GetTickCount() - antes, 399u * 500u);
    EXPECT_TRUE(gravador_.Relatos().empty());
    estado.respostasInicializa.clear();
  }
}

// How a failing or positive answer of the initialisation (or of the further
// call) is treated: reported or not, and never marked initialised.
struct CasoResposta {
  const char* nome;
  // Given out in order; the last one is the result the error report must show.
  std::vector<HRESULT> respostas;
  bool complemento;  // the answers go to the further call
  bool relatado;
};

TEST_F(CDadosSarvoTest, InicializacaoRecusadaDeixaServidorParaNovaTentativa)
{
  // One answer more than the 399 refusals that can still end in success, so all attempts are used
  // up and the getter has to give in.
  const std::vector<HRESULT> indisponivel400(400, RPC_E_SERVIDOR_INDISPONIVEL);
  // A single E_FAIL also shows that other failures are not retried: a second attempt would find
  // the list empty, be accepted and return a server. S_FALSE is a success code, so it is not
  // reported, yet it does not count as initialised either.
  const CasoResposta respostas[] = {
      {"falha", {E_FAIL}, false, true},
      {"indisponivel ate o fim", indisponivel400, false, true},
      {"positiva", {S_FALSE}, false, false},
      {"falha da chamada seguinte", {E_FAIL}, true, true},
      {"chamada seguinte positiva", {S_FALSE}, true, false},
  };
  for (const CasoResposta& resposta : respostas) {
    for (const CasoServidor& caso : Casos()) {
      // Rows without a further call have nothing to refuse; four rows remain for these answers.
      if (resposta.complemento && !caso.complemento)
        continue;
      SCOPED_TRACE(std::string(resposta.nome) + " " + caso.nome);
      // A recorder for this turn alone, so that exactly one report can be expected.
      GravadorErros gravador;
      CDadosSarvo dados;
      dados.Inicializa("EMP01", 7, 77);
      // Showing errors is switched off, and the reports below are expected all the same.
      dados.SetMostraErro(0);
      EstadoSarvo& estado = Estado(caso);
      estado.inicializacoes.clear();
      estado.complementos.clear();
      (resposta.complemento ? estado.respostasComplemento : estado.respostasInicializa) = resposta.respostas;
      // Stays in place over both calls of the getter, so the single creation checked at the end
      // covers the refusal and the retry.
      RoteiroCriacao criacoes(*caso.clsid);

      EXPECT_EQ(caso.obtem(dados), nullptr);
      const std::vector<RelatoErro> relatos = gravador.Relatos();
      if (resposta.relatado) {
        ASSERT_EQ(relatos.size(), 1u);
        EXPECT_EQ(relatos[0].resultado, resposta.respostas.back());
        EXPECT_EQ(relatos[0].numeroErro, resposta.complemento ? caso.erroComplemento : caso.erroInicializacao);
        EXPECT_EQ(relatos[0].numeroClasse, caso.classe);
        EXPECT_EQ(relatos[0].contexto, "EMP01");
        EXPECT_EQ(relatos[0].fonte, "DadosSarvo");
      } else {
        EXPECT_TRUE(relatos.empty());
      }

      // The next call keeps the server and initialises it again.
      const std::size_t inicializacoes = estado.inicializacoes.size();
      // With both lists empty the server accepts again; clearing the recorded calls makes the
      // count of one belong to the retry.
      estado.respostasInicializa.clear();
      estado.respostasComplemento.clear();
      estado.inicializacoes.clear();
      estado.complementos.clear();
      EXPECT_NE(caso.obtem(dados), nullptr);
      EXPECT_EQ(estado.inicializacoes.size(), 1u) << "after " << inicializacoes;
      EXPECT_EQ(criacoes.Chamadas().size(), 1u);
    }
  }
}

TEST_F(CDadosSarvoTest, CriacaoRecusadaRelatadaMesmoSemMostrarErros)
{
  for (const CasoServidor& caso : Casos()) {
    SCOPED_TRACE(caso.nome);
    GravadorErros gravador;
    CDadosSarvo dados;
    dados.Inicializa("EMP01", 7, 77);
    dados.SetMostraErro(0);
    {
      // Replaces the class's registration until the block closes, which is why the last call of
      // the turn can succeed. The out pointer is set to null before failing, as COM requires.
      ClasseRegistrada naoRegistrada(*caso.clsid, [](IUnknown*, REFIID, void** objeto) -> HRESULT {
        *objeto = nullptr;
        return REGDB_E_CLASSNOTREG;
      });
      EXPECT_EQ(caso.obtem(dados), nullptr);
    }
    const std::vector<RelatoErro> relatos = gravador.Relatos();
    ASSERT_EQ(relatos.size(), 1u);
    // Failing HRESULT values are negative; the test asks for a failure without pinning the exact
    // code.
    EXPECT_LT(relatos[0].resultado, 0);
    EXPECT_EQ(relatos[0].numeroErro, caso.erroCriacao);
    EXPECT_EQ(relatos[0].numeroClasse, caso.classe);
    // Registered again: the next call creates it.
    EXPECT_NE(caso.obtem(dados), nullptr);
  }
}

TEST_F(CDadosSarvoTest, NovoContextoReinicializaSemRecriar)
{
  for (const CasoServidor& caso : Casos()) {
    SCOPED_TRACE(caso.nome);
    CDadosSarvo dados;
    EstadoSarvo& estado = Estado(caso);
    estado.inicializacoes.clear();
    // Watches both contexts, so the count of one at the end shows that the change of session did
    // not create a second server.
    RoteiroCriacao criacoes(*caso.clsid);
    dados.Inicializa("EMP01", 7, 77);
    IUnknown* const servidor = caso.obtem(dados);
    dados.Inicializa("EMP01", 7, 77);  // the same context keeps everything
    EXPECT_EQ(caso.obtem(dados), servidor);
    EXPECT_EQ(estado.inicializacoes.size(), 1u);

    // A different session number is enough to make a new context. The server object stays, but it
    // must be initialised a second time with 78.
    dados.Inicializa("EMP01", 7, 78);
    EXPECT_EQ(caso.obtem(dados), servidor);
    ASSERT_EQ(estado.inicializacoes.size(), 2u);
    ConfereSessao(estado.inicializacoes[1], caso, "EMP01", 7, 78);
    EXPECT_EQ(criacoes.Chamadas().size(), 1u);
  }
}

TEST_F(CDadosSarvoTest, CadaServidorEsvaziaOsSeusCaches)
{
  for (const CasoServidor& caso : Casos()) {
    SCOPED_TRACE(caso.nome);
    CDadosSarvo dados;
    dados.Inicializa("EMP01", 7, 77);
    if (caso.estado == &CDadosSarvoTest::mes)
      dados.GetServidorFilial();  // the company record is read before, and it empties the branches
    CachesSarvo& caches = AcessoDadosSarvo::Caches(dados);
    // Filled after Inicializa, and for "Mes" after the branch server too, so that the getter is
    // the one step that can empty anything.
    PreencheCaches(caches);
    ASSERT_NE(caso.obtem(dados), nullptr);
    EXPECT_EQ(CachesVazios(caches), caso.esvazia);
  }
}

TEST_F(CDadosSarvoTest, NovoContextoEsvaziaOnzeCachesEVoltaAMostrarErros)
{
  dados_.Inicializa("EMP01", 7, 77);
  PreencheCaches(AcessoDadosSarvo::Caches(dados_));
  dados_.SetMostraErro(0);
  dados_.Inicializa("EMP01", 7, 77);
  EXPECT_TRUE(CachesVazios(AcessoDadosSarvo::Caches(dados_)).empty()) << "the same context keeps the caches";

  dados_.Inicializa("EMP02", 7, 77);
  // All 13 except VENCIMENTOS and GRADES, which a change of company leaves filled.
  const std::vector<Cache> todosMenosDois = {FILIAIS,           PORTADORES, CONTAS_BANCARIAS, TIPOS_COBRANCA,
                                             CONTAS_CONTABEIS,  CONTAS_GERENCIAIS, DOCUMENTOS, RESUMOS,
                                             CFRT,              HISTORICOS, VEICULOS};
  EXPECT_EQ(CachesVazios(AcessoDadosSarvo::Caches(dados_)), todosMenosDois);
  // SetMostraErro returns the previous setting. It was 0 before the change of company, so a 1 here
  // shows that the new context switched it back on.
  EXPECT_EQ(dados_.SetMostraErro(0), 1);
}

TEST_F(CDadosSarvoTest, FinalizaLiberaTodosOsServidoresEORecriaComOContexto)
{
  dados_.Inicializa("EMP01", 7, 77);
  for (const CasoServidor& caso : Casos())
    ASSERT_NE(caso.obtem(dados_), nullptr) << caso.nome;
  // Releases the servers but keeps the context: the getter below works without another Inicializa
  // and sends session 77 again.
  EXPECT_EQ(dados_.Finaliza(), S_OK);
  EXPECT_EQ(Vivos(), 0);

  portador.inicializacoes.clear();
  EXPECT_NE(dados_.GetServidorPortador(), nullptr);
  EXPECT_EQ(portador.vivos, 1);
  ASSERT_EQ(portador.inicializacoes.size(), 1u);
  EXPECT_EQ(portador.inicializacoes[0].sessao, 77);
}

TEST_F(CDadosSarvoTest, DestrutorLiberaTodosOsServidores)
{
  {
    // Lives in an inner block so that its destructor has run before the final count.
    CDadosSarvo dados;
    dados.Inicializa("EMP01", 7, 77);
    for (const CasoServidor& caso : Casos())
      ASSERT_NE(caso.obtem(dados), nullptr) << caso.nome;
    EXPECT_EQ(Vivos(), 14);  // two plans
  }
  EXPECT_EQ(Vivos(), 0);
}

TEST_F(CDadosSarvoTest, MesContabilSoParaEmpresaComContabilidade)
{
  // Overrides the fixture's setting before the getter reads the company record. The null result is
  // a normal answer here: no server is created and nothing is reported.
  filial.empresa.usaContabilidade = 0;
  dados_.Inicializa("EMP01", 7, 77);
  EXPECT_EQ(dados_.GetServidorMes(), nullptr);
  EXPECT_EQ(mes.vivos, 0);
  EXPECT_TRUE(gravador_.Relatos().empty());
}

// A company code longer than the session records' field: the stored code
// stops at 31 characters and the 24-byte field at 23, always terminated.
TEST_F(CDadosSarvoTest, EmpresaLongaNaoTransbordaOsRegistrosDeSessao)
{
  // Forty characters exceed both limits, so the two cuts, at 31 and at 23, can be seen in one
  // test.
  const std::string longa(40, 'E');
  dados_.Inicializa(longa.c_str(), 7, 77);
  ASSERT_NE(dados_.GetServidorBanco(), nullptr);
  ASSERT_NE(dados_.GetServidorUsuario(), nullptr);
  // Byte 23 is the last of the 24-byte field. Were it not zero, the string built from the raw
  // bytes on the next line would run on into the user number.
  EXPECT_EQ(banco.inicializacoes[0].registro[23], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(banco.inicializacoes[0].registro.data())), longa.substr(0, 23));
  EXPECT_EQ(usuario.inicializacoes[0].empresa, longa.substr(0, 31));
}

TEST_F(CDadosSarvoTest, ClienteCadastroRecusadoRelatadoSemMarcarInicializado)
{
  dados_.Inicializa("EMP01", 7, 77);
  dados_.SetMostraErro(0);
  // Filled after the context is set, so the final check can tell whether the refused start touched
  // the caches.
  PreencheCaches(AcessoDadosSarvo::Caches(dados_));
  ClasseRegistrada naoRegistrada(CLSID_CadastroCFRT, [](IUnknown*, REFIID, void** objeto) -> HRESULT {
    *objeto = nullptr;
    return REGDB_E_CLASSNOTREG;
  });

  EXPECT_EQ(dados_.GetDadosCFRT(), nullptr);
  const std::vector<RelatoErro> relatos = gravador_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, 246352u);
  EXPECT_EQ(relatos[0].numeroClasse, 16u);
  EXPECT_TRUE(CachesVazios(AcessoDadosSarvo::Caches(dados_)).empty()) << "a failed start empties nothing";
}

TEST(CDadosSarvoRelacionamentoTest, RelatadoQuandoFalhaEDisponivelDepoisDeCarregar)
{
  GravadorErros gravador;
  CDadosSarvo dados;
  dados.Inicializa("EMP01", 7, 77);
  ::unsetenv("TRAVESSOL_DADOS");
  // With the variable unset there is no data to load, so the call gives null and one report. It
  // has to come before the store is created, or it would succeed.
  EXPECT_EQ(dados.InicializaRelacionamento(), nullptr);
  ASSERT_EQ(gravador.Relatos().size(), 1u);
  EXPECT_EQ(gravador.Relatos()[0].numeroErro, 280682u);
  EXPECT_EQ(gravador.Relatos()[0].numeroClasse, 28u);

  ArmazemTemporario armazem;
  {
    // The inner block ends the fixture's life, so its data is complete before the relationship is
    // loaded.
    FixtureCadastro fixture(armazem.Caminho(), "EMP01");
    fixture.Relacionamento("3.1.11", 1, 2);
  }
  CRelacionamento* const relacionamento = dados.InicializaRelacionamento();
  ASSERT_NE(relacionamento, nullptr);
  // The lookup finds the 2 written above for account "3.1.11" and first number 1.
  EXPECT_EQ(relacionamento->VerificaRelacionamento("3.1.11", 1, 0), 2);
  EXPECT_EQ(dados.InicializaRelacionamento(), relacionamento);
  // Still just the report of the first, failing call: loading and the repeated request added none.
  EXPECT_EQ(gravador.Relatos().size(), 1u);
}

}  // namespace
