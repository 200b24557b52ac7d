/*
 * Drives CDadosSarvo's readers against scripted fake servers and checks three things after each
 * step: the returned record or text, the sequence of codes the server was asked for, and the error
 * reports that were recorded. A table of record readers lets the same caching, zero-code and
 * failure rules run over each of them, while separate tests cover names, descriptions, account
 * lists, branch permissions and classifications. The fixture opens a context before each test and
 * closes it afterwards, comparing task-memory blocks. The two summary tests at the end work
 * instead on a temporary register store holding one salesman, and open and close their own object.
 */
#include "data/CDadosSarvo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "com/FabricaClasses.h"
#include "com/MemoriaTarefa.h"
#include "data/CDadosClassificacaoSarvo.h"
#include "data/CDadosSaldoContasSarvo.h"
#include "data/tests/AmbienteSarvo.h"
#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/tests/ArmazemTemporario.h"
#include "suite/pelmora/QVTrataErro.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

constexpr char kEmpresa[] = "EMP01";
constexpr WORD kUsuario = 7;

// Declared ahead because the table entry below holds a pointer to a member of this class.
class CDadosSarvoLeiturasTest;

// One cached record reader: how it is called (the record's name text comes
// back), the server state it reads from and the numbers of its reports.
struct CasoLeitor {
  const char* nome;
  // A plain function pointer, so the lambdas in the table must stay captureless. Codes travel as
  // LONG and each lambda narrows them to its reader's parameter type.
  HRESULT (*le)(CDadosSarvo&, LONG codigo, std::string& texto);
  // A pointer to member rather than a reference: the table is static and outlives each test, while
  // the server states are created anew with every fixture object.
  EstadoSarvo CDadosSarvoLeiturasTest::*estado;
  DWORD erro;
  DWORD classe;
};

// The server states and the error recorder come from AmbienteSarvo, a base class, so they are
// built before dados_ and destroyed after it.
class CDadosSarvoLeiturasTest : public TesteSemVazamentos, public AmbienteSarvo {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    // Counted before the object is opened, so that a block taken by Inicializa or later and not
    // given back shows as a difference in TearDown.
    blocosTarefa_ = BlocosTarefaVivos();
    dados_.Inicializa(kEmpresa, kUsuario, 3);
  }
  void TearDown() override
  {
    // Must come before the count is compared: task memory the object still held would otherwise be
    // taken for a leak.
    dados_.Finaliza();
    EXPECT_EQ(BlocosTarefaVivos(), blocosTarefa_) << "task memory leaked";
    TesteSemVazamentos::TearDown();
  }
  // Resolves the table's member pointer against the running fixture, which gives this test's own
  // server state.
  EstadoSarvo& Estado(const CasoLeitor& caso) { return this->*caso.estado; }
  std::vector<RelatoErro> Relatos() const { return gravador_.Relatos(); }

  CDadosSarvo dados_;
  LONG blocosTarefa_ = 0;
};

// Lets a lambda read the record and hand back text and result in one expression. The array
// reference carries the field's size, so fields of different lengths fit the same helper.
template <class Registro, std::size_t N>
HRESULT Texto(HRESULT resultado, const Registro&, const char (&campo)[N], std::string& texto)
{
  // Copied whatever the result is. The callers declare their records without an initialiser, so
  // the empty text expected after a failure or code 0 depends on the reader clearing the record
  // itself.
  texto = std::string(TextoDoCampo(campo));
  return resultado;
}

// Every record reader; the text is the record's name field.
const std::vector<CasoLeitor>& Leitores()
{
  // The two numbers closing each entry are the error and class numbers expected in that reader's
  // report. LeContaContabil and LeContaGerencial share the state plano and the class number 1, so
  // only the error number tells their reports apart; tests looping over the table must also reset
  // that shared state between entries.
  static const std::vector<CasoLeitor> casos = {
      {"LeFilial",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         REG_FILIAL r;
         const HRESULT hr = d.LeFilial(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::filial, 246522, 8},
      {"LeTipoCobranca",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         _REG_DOCUMENTOPS r;
         const HRESULT hr = d.LeTipoCobranca(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::tipoCobranca, 246557, 22},
      {"LeDocumento",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         tagREG_CADDOCPS r;
         const HRESULT hr = d.LeDocumento(static_cast<DWORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::documento, 246565, 44},
      {"LePortador",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         REG_PORTADOR r;
         const HRESULT hr = d.LePortador(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::portador, 246573, 36},
      {"LeVencimento",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         tagREG_VENCIMENTOPS r;
         const HRESULT hr = d.LeVencimento(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::vencimento, 246581, 43},
      {"LeContaContabil",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         _RegContaPS r;
         const HRESULT hr = d.LeContaContabil(c, &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::plano, 246590, 1},
      {"LeContaBancaria",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         _REG_BANCO_ps r;
         const HRESULT hr = d.LeContaBancaria(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::banco, 246603, 1},
      {"LeHistorico",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         // This record's text comes from textoCurto, and the vehicle's further down from
         // identificacao; the other entries use nome.
         REG_HISTORICO r;
         const HRESULT hr = d.LeHistorico(c, &r);
         return Texto(hr, r, r.textoCurto, t);
       },
       &CDadosSarvoLeiturasTest::historico, 246611, 2},
      {"LeContaGerencial",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         _RegContaPS r;
         const HRESULT hr = d.LeContaGerencial(c, &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::plano, 259837, 1},
      {"LeVeiculo",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         REG_VEICULO r;
         const HRESULT hr = d.LeVeiculo(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.identificacao, t);
       },
       &CDadosSarvoLeiturasTest::veiculo, 289655, 1},
      {"LeGradeContabil",
       [](CDadosSarvo& d, LONG c, std::string& t) {
         _REG_HEADER_GRADE_ps r;
         const HRESULT hr = d.LeGradeContabil(static_cast<WORD>(c), &r);
         return Texto(hr, r, r.nome, t);
       },
       &CDadosSarvoLeiturasTest::integracao, 281298, 28},
  };
  return casos;
}

// Keeps order and repetitions, so comparing with {12, 13, 12} proves both which codes reached the
// server and that 12 was asked for twice. The kind of reading is dropped; tests that need it
// compare whole LeituraSarvo values.
std::vector<LONG> Codigos(const EstadoSarvo& estado)
{
  std::vector<LONG> codigos;
  for (const LeituraSarvo& leitura : estado.leituras)
    codigos.push_back(leitura.codigo);
  return codigos;
}

// Checks the cache from the outside: the server's text changes between two reads of one code, and
// the old text must still come back until the context changes.
TEST_F(CDadosSarvoLeiturasTest, CadaCodigoLidoUmaVezPorContexto)
{
  for (const CasoLeitor& caso : Leitores()) {
    SCOPED_TRACE(caso.nome);
    EstadoSarvo& estado = Estado(caso);
    // Needed because two readers in the table share plano; the readings of the first would
    // otherwise be counted for the second.
    estado.leituras.clear();
    estado.textos[12] = "Doze";
    std::string texto;
    EXPECT_EQ(caso.le(dados_, 12, texto), S_OK);
    EXPECT_EQ(texto, "Doze");
    // From here server and cache disagree: "Doze" means the cache answered, "Novo" that the server
    // was asked.
    estado.textos[12] = "Novo";
    EXPECT_EQ(caso.le(dados_, 12, texto), S_OK);
    EXPECT_EQ(texto, "Doze");
    EXPECT_EQ(caso.le(dados_, 13, texto), S_OK);
    EXPECT_EQ(Codigos(estado), (std::vector<LONG>{12, 13}));

    // The session number alone changes, 3 to 4, and that is enough to drop the stored record.
    dados_.Inicializa(kEmpresa, kUsuario, 4);
    EXPECT_EQ(caso.le(dados_, 12, texto), S_OK);
    EXPECT_EQ(texto, "Novo");
    EXPECT_EQ(Codigos(estado), (std::vector<LONG>{12, 13, 12}));
    // Returns to the fixture's session. Otherwise the next reader would start in session 4 and its
    // own step to 4 would change nothing.
    dados_.Inicializa(kEmpresa, kUsuario, 3);
  }
  EXPECT_TRUE(Relatos().empty());
}

// A new context left the due-date and grid caches in place, so their
// readers answered the previous company's records.
TEST_F(CDadosSarvoLeiturasTest, CondicaoEGradeNaoVemDeOutroContexto)
{
  // Code 2 is used on both sides of the change, so a record kept from EMP01 would show up as "30
  // dias" or "GRADE A".
  vencimento.textos[2] = "30 dias";
  integracao.textos[2] = "GRADE A";
  CString nome;
  EXPECT_EQ(dados_.GetNomeVencimento(2, nome), S_OK);
  _REG_HEADER_GRADE_ps grade{};
  EXPECT_EQ(dados_.LeGradeContabil(2, &grade), S_OK);

  // This time the company changes and the session stays 3, the counterpart of the session change
  // in the test before.
  dados_.Inicializa("EMP02", kUsuario, 3);
  vencimento.textos[2] = "60 dias";
  integracao.textos[2] = "GRADE B";
  EXPECT_EQ(dados_.GetNomeVencimento(2, nome), S_OK);
  EXPECT_EQ(std::string(nome), "60 dias");
  EXPECT_EQ(dados_.LeGradeContabil(2, &grade), S_OK);
  EXPECT_EQ(TextoDoCampo(grade.nome), "GRADE B");
  EXPECT_EQ(Codigos(vencimento), (std::vector<LONG>{2, 2}));
  EXPECT_EQ(Codigos(integracao), (std::vector<LONG>{2, 2}));
}

// Code 0 means "no record": the reader answers S_FALSE, whose value is 1, hands back a cleared
// record and leaves the server alone.
TEST_F(CDadosSarvoLeiturasTest, CodigoZeroResponde1SemPerguntarAoServidor)
{
  for (const CasoLeitor& caso : Leitores()) {
    SCOPED_TRACE(caso.nome);
    std::string texto = "antes";
    EXPECT_EQ(caso.le(dados_, 0, texto), S_FALSE);
    EXPECT_EQ(texto, "");
    EXPECT_TRUE(Estado(caso).leituras.empty());
  }
}

// Three reads of one code: a silent failure, a reported failure, then a success. The third
// reaching the server shows that neither failure was stored.
TEST_F(CDadosSarvoLeiturasTest, FalhaDevolvidaRelatadaSoComMostraErroENadaGuardado)
{
  for (const CasoLeitor& caso : Leitores()) {
    SCOPED_TRACE(caso.nome);
    EstadoSarvo& estado = Estado(caso);
    estado.leituras.clear();
    // The fake picks its answer by the number of readings already in leituras, so the list has to
    // be emptied before a new script is set.
    estado.respostasLeitura = {E_FAIL, E_FAIL, S_OK};
    // Reports pile up over the whole loop, so each reader is measured against the count before its
    // turn.
    const std::size_t relatosAntes = Relatos().size();
    std::string texto;

    dados_.SetMostraErro(0);
    EXPECT_EQ(caso.le(dados_, 5, texto), E_FAIL);
    EXPECT_EQ(texto, "");  // the record stays cleared
    EXPECT_EQ(Relatos().size(), relatosAntes);

    dados_.SetMostraErro(1);
    EXPECT_EQ(caso.le(dados_, 5, texto), E_FAIL);
    const std::vector<RelatoErro> relatos = Relatos();
    // An ASSERT, because back() below needs at least one report.
    ASSERT_EQ(relatos.size(), relatosAntes + 1);
    EXPECT_EQ(relatos.back().resultado, E_FAIL);
    EXPECT_EQ(relatos.back().numeroErro, caso.erro);
    EXPECT_EQ(relatos.back().numeroClasse, caso.classe);
    EXPECT_EQ(relatos.back().contexto, kEmpresa);
    EXPECT_EQ(relatos.back().fonte, "DadosSarvo");

    EXPECT_EQ(caso.le(dados_, 5, texto), S_OK);  // asked again
    EXPECT_EQ(Codigos(estado).size(), 3u);
    estado.respostasLeitura.clear();
  }
}

// S_FALSE from the server is a success code but not a record: it is passed on unreported, the name
// stays empty, and the next call asks again, hence {9, 9}.
TEST_F(CDadosSarvoLeiturasTest, RespostaPositivaDevolvidaSemGuardar)
{
  portador.respostasLeitura = {S_FALSE};
  REG_PORTADOR registro{};
  EXPECT_EQ(dados_.LePortador(9, &registro), S_FALSE);
  EXPECT_EQ(TextoDoCampo(registro.nome), "");
  EXPECT_EQ(dados_.LePortador(9, &registro), S_OK);
  EXPECT_EQ(Codigos(portador), (std::vector<LONG>{9, 9}));
  EXPECT_TRUE(Relatos().empty());
}

// An unavailable server is asked again after a pause. Three refusals and one success make four
// calls with three pauses between them.
TEST_F(CDadosSarvoLeiturasTest, HistoricoIndisponivelRepetidoComPausas)
{
  const DWORD inicio = GetTickCount();
  historico.respostasLeitura = {RPC_E_SERVIDOR_INDISPONIVEL, RPC_E_SERVIDOR_INDISPONIVEL,
                                RPC_E_SERVIDOR_INDISPONIVEL, S_OK};
  historico.textos[40] = "HIST";
  CString texto;
  EXPECT_EQ(dados_.GetCampoHistorico(40, texto), S_OK);
  EXPECT_EQ(std::string(texto), "HIST");
  EXPECT_EQ(historico.leituras.size(), 4u);
  // 3 pauses of 500 ms are 1500 ms. The exact comparison needs a clock that moves by the pauses
  // and nothing else.
  EXPECT_EQ(GetTickCount() - inicio, 3u * 500);
  // The record obtained after the retries is cached like any other, so the count stays at 4.
  EXPECT_EQ(dados_.GetCampoHistorico(40, texto), S_OK);
  EXPECT_EQ(historico.leituras.size(), 4u);
  EXPECT_TRUE(Relatos().empty());
}

// The retries end after 400 calls and yield one report, not one per attempt. A 401st call would
// run past the script and get the fake's default success, so a longer loop would fail here.
TEST_F(CDadosSarvoLeiturasTest, HistoricoIndisponivelApos400ChamadasRelatado)
{
  historico.respostasLeitura.assign(400, RPC_E_SERVIDOR_INDISPONIVEL);
  REG_HISTORICO registro{};
  EXPECT_EQ(dados_.LeHistorico(41, &registro), RPC_E_SERVIDOR_INDISPONIVEL);
  EXPECT_EQ(historico.leituras.size(), 400u);
  const std::vector<RelatoErro> relatos = Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, 246611u);
  EXPECT_EQ(relatos[0].numeroClasse, 2u);
}

// The server object refuses its initialisation, so the reader must fail before any record is
// requested. The exact code is left open; any failure passes.
TEST_F(CDadosSarvoLeiturasTest, LeitorSemServidorFalhaSemChamar)
{
  historico.respostasInicializa = {E_FAIL};
  REG_HISTORICO registro{};
  EXPECT_TRUE(FAILED(dados_.LeHistorico(41, &registro)));
  EXPECT_TRUE(historico.leituras.empty());
}

// Texts built on the cached records. With TRUE the portador's code text and two spaces precede the
// name, "P3  Banco Azul"; with FALSE the name stands alone.
TEST_F(CDadosSarvoLeiturasTest, TextosDosRegistros)
{
  filial.textos[2] = "Matriz";
  portador.textos[3] = "Banco Azul";
  CString texto;
  EXPECT_EQ(dados_.GetNomeFilial(2, texto), S_OK);
  EXPECT_EQ(std::string(texto), "Matriz");
  EXPECT_EQ(dados_.GetNomeReduzidoFilial(2, texto), S_OK);
  EXPECT_EQ(std::string(texto), "F2");
  EXPECT_EQ(dados_.GetDescricaoPortador(3, texto, TRUE), S_OK);
  EXPECT_EQ(std::string(texto), "P3  Banco Azul");
  EXPECT_EQ(dados_.GetDescricaoPortador(3, texto, FALSE), S_OK);
  EXPECT_EQ(std::string(texto), "Banco Azul");
  // The full and the short branch name came from a single reading.
  EXPECT_EQ(Codigos(filial), (std::vector<LONG>{2}));
  // For code 0 the previous text is emptied, not kept.
  EXPECT_EQ(dados_.GetNomeFilial(0, texto), S_FALSE);
  EXPECT_EQ(std::string(texto), "");
}

TEST_F(CDadosSarvoLeiturasTest, NomeDaEmpresaLidoUmaVez)
{
  // The fake files the company name under the negated branch number, so -1 is the company name as
  // seen by branch 1 and cannot be confused with the record of branch 1.
  filial.textos[-1] = "Comércio Andrade";
  CString nome;
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), S_OK);
  EXPECT_EQ(std::string(nome), "Comércio Andrade");
  // GetNomeEmpresa and branch 1 share one stored name, so this call adds no reading.
  EXPECT_EQ(dados_.GetNomeEmpresaFilial(nome, 1), S_OK);
  EXPECT_EQ(Codigos(filial), (std::vector<LONG>{-1}));
  dados_.Inicializa(kEmpresa, kUsuario, 9);
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), S_OK);
  EXPECT_EQ(Codigos(filial), (std::vector<LONG>{-1, -1}));
}

// Every branch was answered with the name first read, whichever branch that was.
TEST_F(CDadosSarvoLeiturasTest, NomeDaEmpresaGuardadoPorFilial)
{
  filial.textos[-1] = "Empresa Matriz";
  filial.textos[-2] = "Empresa Filial Dois";
  CString nome;
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), S_OK);
  EXPECT_EQ(dados_.GetNomeEmpresaFilial(nome, 2), S_OK);
  EXPECT_EQ(std::string(nome), "Empresa Filial Dois");
  // Going back to the first name after reading the second shows that both are held at once; a
  // single slot would need a third reading.
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), S_OK);
  EXPECT_EQ(std::string(nome), "Empresa Matriz");
  EXPECT_EQ(Codigos(filial), (std::vector<LONG>{-1, -2}));
}

// A failed name is reported and not stored, so the second call reaches the server again.
TEST_F(CDadosSarvoLeiturasTest, NomeDaEmpresaComFalhaNaoGuardado)
{
  filial.respostasLeitura = {E_FAIL};
  CString nome;
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), E_FAIL);
  ASSERT_EQ(Relatos().size(), 1u);
  EXPECT_EQ(Relatos()[0].numeroErro, 246506u);
  EXPECT_EQ(dados_.GetNomeEmpresa(nome), S_OK);
  EXPECT_EQ(Codigos(filial), (std::vector<LONG>{-1, -1}));
}

TEST_F(CDadosSarvoLeiturasTest, FiliaisAtivasDoUsuario)
{
  usuario.filiaisAtivas.ativa[1] = 1;
  usuario.filiaisAtivas.ativa[4] = 1;
  FILIAIS_ATIVAS filiais{};
  EXPECT_EQ(dados_.LeFiliaisAtivas(&filiais), S_OK);
  EXPECT_EQ(filiais.ativa[1], 1);
  EXPECT_EQ(filiais.ativa[4], 1);
  // Counting the zeros proves that no branch besides 1 and 4 was switched on.
  EXPECT_EQ(std::count(std::begin(filiais.ativa), std::end(filiais.ativa), 0), QUANTIDADE_FILIAIS_ATIVAS - 2);
  ASSERT_EQ(usuario.leituras.size(), 1u);
  // The request is made for the context's user, not for a branch.
  EXPECT_EQ(usuario.leituras[0], (LeituraSarvo{'F', kUsuario}));
}

// A failing permission server enabled every branch for the user.
TEST_F(CDadosSarvoLeiturasTest, FiliaisAtivasFalhaNaoHabilitaNenhuma)
{
  // The fake would grant every branch, so any part of its table that got through despite the
  // failure would be visible.
  std::fill(std::begin(usuario.filiaisAtivas.ativa), std::end(usuario.filiaisAtivas.ativa), BYTE{1});
  usuario.respostasLeitura = {E_ACCESSDENIED};
  FILIAIS_ATIVAS filiais{};
  EXPECT_EQ(dados_.LeFiliaisAtivas(&filiais), E_ACCESSDENIED);
  EXPECT_EQ(std::count(std::begin(filiais.ativa), std::end(filiais.ativa), 0), QUANTIDADE_FILIAIS_ATIVAS);
  ASSERT_EQ(Relatos().size(), 1u);
  EXPECT_EQ(Relatos()[0].numeroErro, 258598u);
  EXPECT_EQ(Relatos()[0].numeroClasse, 5u);
}

// The bank-balance object's own core data object: same closed failure, reports left to the owner.
TEST_F(CDadosSarvoLeiturasTest, FiliaisAtivasDoSaldoDeContasFalhaNaoHabilitaNenhuma)
{
  const DadosSarvoPtr proprio = CriaDadosSarvo(kEmpresa, kUsuario, 3);
  usuario.filiaisAtivas.ativa[3] = 1;
  FILIAIS_ATIVAS filiais{};
  EXPECT_EQ(proprio->LeFiliaisAtivas(&filiais), S_OK);
  EXPECT_EQ(filiais.ativa[3], 1);

  // A second object in another session, so nothing the first one stored can answer for it.
  const DadosSarvoPtr outro = CriaDadosSarvo(kEmpresa, kUsuario, 4);
  std::fill(std::begin(usuario.filiaisAtivas.ativa), std::end(usuario.filiaisAtivas.ativa), BYTE{1});
  // Answers are chosen by reading number. One reading has already been made through usuario, so
  // the coming one is the second and gets E_FAIL.
  usuario.respostasLeitura = {S_OK, E_FAIL};
  // filiais still has branch 3 set from the earlier success; finding only zeros shows that the
  // failing call cleared it.
  EXPECT_EQ(outro->LeFiliaisAtivas(&filiais), E_FAIL);
  EXPECT_EQ(std::count(std::begin(filiais.ativa), std::end(filiais.ativa), 0), QUANTIDADE_FILIAIS_ATIVAS);
  EXPECT_TRUE(Relatos().empty());  // its reports are the owner's
}

// One call gathers the user record's two parameters and the answer of a permission query.
TEST_F(CDadosSarvoLeiturasTest, ParametrosEPermissaoDoUsuario)
{
  usuario.usuario.parametro1 = 200;
  usuario.usuario.parametro2 = 3;
  usuario.permissao = 55;
  LONG a = 0, b = 0, resposta = 0;
  EXPECT_EQ(dados_.LeParametrosUsuario(0, &a, &b, &resposta), S_OK);
  EXPECT_EQ(a, 200);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(resposta, 55);
  ASSERT_EQ(usuario.permissoes.size(), 1u);
  const REG_PERMISSAO_USUARIO chave = usuario.permissoes[0].first;
  // The call passed 0 as its first argument, yet the query carries the user given to Inicializa.
  EXPECT_EQ(chave.usuario, kUsuario);
  // Compared over the full field, padding included. Both strings are built with a length because a
  // plain C string would stop at the first zero byte.
  EXPECT_EQ(std::string(chave.modulo, sizeof chave.modulo), std::string("ZR\0\0\0\0", 6));
}

// The options choose the layout, not the data: three descriptions come out of one bank record,
// read once. Code 0 empties the text and adds no reading.
TEST_F(CDadosSarvoLeiturasTest, DescricaoDaContaBancariaPelasOpcoes)
{
  banco.textos[8] = "Banco Movimento";
  CString texto;
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(8, texto, CDadosSarvo::DESCRICAO_BANCO_CONTA_AGENCIA), S_OK);
  EXPECT_EQ(std::string(texto), "C/C:12345-6 - Banco Movimento - Ag.:0001");
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(8, texto, CDadosSarvo::DESCRICAO_BANCO_NOME), S_OK);
  EXPECT_EQ(std::string(texto), "Banco Movimento");
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(8, texto, 3), S_OK);
  EXPECT_EQ(std::string(texto), "BC8  Banco Movimento");
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(0, texto, 1), S_FALSE);
  EXPECT_EQ(std::string(texto), "");
  EXPECT_EQ(Codigos(banco), (std::vector<LONG>{8}));
}

TEST_F(CDadosSarvoLeiturasTest, ContaBancariaSemNomeTomaADescricaoContabilUmaVez)
{
  // Set to empty on purpose: with no entry the fake would supply a name of its own such as "Nome
  // 8", and the fallback would not be taken.
  banco.textos[8] = "";
  plano.textos[8] = "Caixa Geral da Empresa";
  CString texto;
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(8, texto, CDadosSarvo::DESCRICAO_BANCO_NOME), S_OK);
  EXPECT_EQ(std::string(texto), "Caixa Geral da Empresa");
  EXPECT_EQ(dados_.GetDescricaoContaBancaria(8, texto, CDadosSarvo::DESCRICAO_BANCO_CONTABIL), S_OK);
  EXPECT_EQ(std::string(texto), "Caixa Geral da Empresa");
  // The bank account's code, 8, also serves as the code in the chart of accounts. Its description
  // is fetched once and used for both options.
  EXPECT_EQ(Codigos(plano), (std::vector<LONG>{8}));
  EXPECT_EQ(Codigos(banco), (std::vector<LONG>{8}));
}

// A letter that matches no account type is answered without the server. The count starts at 9 so
// that its reset to 0 can be seen.
TEST_F(CDadosSarvoLeiturasTest, ListaDeContasPorTipoComLetraDesconhecida)
{
  std::unique_ptr<_RegContaPS[]> contas;
  WORD quantidade = 9;
  EXPECT_EQ(dados_.ListaContasPorTipo('x', &contas, &quantidade), S_FALSE);
  EXPECT_EQ(quantidade, 0);
  EXPECT_EQ(contas, nullptr);
  EXPECT_TRUE(plano.leituras.empty());
}

// The list call yields codes, and each account is then read singly, in list order. The release
// named in the test's title has no assertion here; it rests on the fixture's leak checks.
TEST_F(CDadosSarvoLeiturasTest, ListasDeContasLeemCadaContaELiberamALista)
{
  // Bank accounts are read by a 16-bit code: 0x10005 keeps its low word and becomes 5, while 6
  // passes unchanged.
  plano.listaContas = {0x10005, 6};
  std::unique_ptr<_REG_BANCO_ps[]> bancos;
  WORD quantidade = 0;
  EXPECT_EQ(dados_.ListaContasBancarias(&quantidade, &bancos), S_OK);
  ASSERT_EQ(quantidade, 2);
  EXPECT_EQ(TextoDoCampo(bancos[0].nome), "Nome 5");
  EXPECT_EQ(bancos[0].data238, 5);
  EXPECT_EQ(bancos[1].data238, 6);
  EXPECT_EQ(Codigos(banco), (std::vector<LONG>{5, 6}));

  std::unique_ptr<_RegContaPS[]> contas;
  plano.listaContas = {21};
  EXPECT_EQ(dados_.ListaContasPorTipo('f', &contas, &quantidade), S_OK);
  ASSERT_EQ(quantidade, 1);
  EXPECT_EQ(TextoDoCampo(contas[0].nome), "Nome 21");
  // The first reading on plano is the bank list's and the second is the list for letter 'f'; they
  // differ in the value sent with the request.
  EXPECT_EQ(plano.leituras.front(), (LeituraSarvo{'L', 3}));
  EXPECT_EQ(plano.leituras[1], (LeituraSarvo{'L', 0x88}));
}

// Unlike the record readers, this list reports its failure even after SetMostraErro(0), and the
// count stays 0.
TEST_F(CDadosSarvoLeiturasTest, ListaDeContasBancariasComFalhaRelatadaMesmoSemMostraErro)
{
  dados_.SetMostraErro(0);
  plano.respostasLeitura = {E_FAIL};
  std::unique_ptr<_REG_BANCO_ps[]> bancos;
  WORD quantidade = 0;
  EXPECT_EQ(dados_.ListaContasBancarias(&quantidade, &bancos), E_FAIL);
  EXPECT_EQ(quantidade, 0);
  ASSERT_EQ(Relatos().size(), 1u);
  EXPECT_EQ(Relatos()[0].numeroErro, 246620u);
}

TEST_F(CDadosSarvoLeiturasTest, ConsultaDoServidorDeFiliais)
{
  filial.consulta = 77;
  WORD resposta = 0;
  EXPECT_EQ(dados_.ConsultaServidorFilial(12, &resposta), S_OK);
  EXPECT_EQ(resposta, 77);
}

TEST_F(CDadosSarvoLeiturasTest, MesContabilSemOModuloContabilResponde1)
{
  const TemporaryRegistry registro;  // no accounting-module folder
  // The company does use accounting, so the missing module alone leads to the answer 1, and no
  // month server is created.
  filial.empresa.usaContabilidade = 1;
  LONG valor = 0;
  EXPECT_EQ(dados_.VerificaMesContabil(&valor), S_OK);
  EXPECT_EQ(valor, 1);
  EXPECT_EQ(mes.vivos, 0);
  EXPECT_TRUE(mes.inicializacoes.empty());
}

// Classifications are read through dados_ and kept: asking for 31 twice gives one reading.
TEST_F(CDadosSarvoLeiturasTest, ClassificacaoGerencialPeloDadosSarvo)
{
  // The fake keeps classification texts under the negated code; the recorded request still carries
  // 31.
  plano.textos[-31] = "2.01.003";
  const LeitorContaGerencialSarvo leitor(dados_);
  CString classificacao;
  EXPECT_EQ(leitor.LeClassificacao(31, classificacao), S_OK);
  EXPECT_EQ(std::string(classificacao), "2.01.003");
  EXPECT_EQ(leitor.LeClassificacao(31, classificacao), S_OK);
  ASSERT_EQ(plano.leituras.size(), 1u);
  EXPECT_EQ(plano.leituras[0], (LeituraSarvo{PLANO_GERENCIAL, 31}));

  // The first answer belongs to the reading already made, so account 32 meets E_FAIL. The earlier
  // "2.01.003" must then be emptied.
  plano.respostasLeitura = {S_OK, E_FAIL};
  EXPECT_EQ(leitor.LeClassificacao(32, classificacao), E_FAIL);
  EXPECT_EQ(std::string(classificacao), "");
}

}  // namespace

namespace {

// Salesman 12, "Ana Vendas" with the code text "V-12", in a plan of no own
// codes.
void GravaVendedorDoze(const ArmazemTemporario& armazem)
{
  // The fixture lives only inside this function, so it is gone before a test opens its data object
  // on the store.
  FixtureCadastro fixture(armazem.Caminho(), "EMPRESA");
  REG_PARAMETROS_PLANO parametros{};
  parametros.codigosProprios = 'N';
  fixture.Parametros(PLANO_CONTABIL, parametros);
  REG_CFRT_VENDEDOR vendedor{};
  vendedor.codigo = 12;
  // texto82 comes back as the summary's name and texto132 as the code text placed before it,
  // giving "V-12  Ana Vendas".
  PoeTexto(vendedor.texto82, "Ana Vendas");
  PoeTexto(vendedor.texto132, "V-12");
  fixture.Vendedor(12, vendedor);
}

// The person summaries over the register stand-in: a salesman and a
// customer of the same number are kept under different keys.
TEST(CDadosSarvoResumos, VendedorEClienteDoMesmoNumeroGuardadosAParte)
{
  // Declared before dados and so destroyed after it; the store must outlast the object reading
  // from it.
  ArmazemTemporario armazem;
  GravaVendedorDoze(armazem);
  GravadorErros gravador;
  CDadosSarvo dados;
  // The company has to be the one the helper wrote under, or salesman 12 would not be found.
  dados.Inicializa("EMPRESA", 7, 99);
  RESUMO_PESSOA resumo{};
  ASSERT_EQ(dados.LeCFRTResumo('V', 12, &resumo), S_OK);
  EXPECT_EQ(TextoDoCampo(resumo.nome), "Ana Vendas");
  EXPECT_EQ(resumo.tipo, 'V');
  EXPECT_EQ(resumo.flag85, 'N');
  CString nome;
  EXPECT_EQ(dados.GetNomeVendedor(12, nome, TRUE), S_OK);
  EXPECT_EQ(std::string(nome), "V-12  Ana Vendas");

  EXPECT_NE(dados.LeCFRTResumo('C', 12, &resumo), S_OK);  // no customer 12: not the salesman's summary
  // resumo still held the salesman; a failed read must clear it, not leave the old name behind.
  EXPECT_EQ(TextoDoCampo(resumo.nome), "");
  EXPECT_EQ(dados.LeCFRTResumo('V', 0, &resumo), S_FALSE);
  // No fixture closes this object, so the test does so itself.
  dados.Finaliza();
}

// The name of a summary, short or with the text before it; a code whose
// low 16 bits are 0 answers 1 and changes nothing.
TEST(CDadosSarvoResumoTest, NomeDoResumo)
{
  ArmazemTemporario armazem;
  GravaVendedorDoze(armazem);
  GravadorErros gravador;
  CDadosSarvo dados;
  dados.Inicializa("EMPRESA", 7, 99);
  CString nome("antes");
  // 65536 is 0x10000, whose low word is 0. The text keeps "antes", whereas GetNomeFilial empties
  // its text for code 0.
  EXPECT_EQ(dados.GetNomeCFRTResumo('V', 65536, nome, TRUE), S_FALSE);
  EXPECT_EQ(std::string(nome), "antes");
  // 65548 is 0x1000C; its low word is 12, so salesman 12 answers.
  EXPECT_EQ(dados.GetNomeCFRTResumo('V', 65536 + 12, nome, TRUE), S_OK);
  EXPECT_EQ(std::string(nome), "V-12  Ana Vendas");
  EXPECT_EQ(dados.GetNomeCFRTResumo('V', 12, nome, FALSE), S_OK);
  EXPECT_EQ(std::string(nome), "Ana Vendas");
  // A code that is not 0 but has no customer behind it does empty the name, unlike the zero code
  // above.
  EXPECT_NE(dados.GetNomeCFRTResumo('C', 12, nome, FALSE), S_OK);
  EXPECT_EQ(std::string(nome), "");
  dados.Finaliza();
}

}  // namespace
