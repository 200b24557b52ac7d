// What every master-data server shares: single reads by code, the session
// each call needs, the company each store row belongs to, and the fault
// injection and call log of the stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "servers/mestres/ArmazemMestres.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/mestres/ServidorCobranca.h"
#include "servers/mestres/ServidorDocumento.h"
#include "servers/mestres/ServidorHistoricos.h"
#include "servers/mestres/ServidorPortador.h"
#include "servers/mestres/ServidorTipoCobranca.h"
#include "servers/mestres/ServidorUsuario.h"
#include "servers/mestres/ServidorVeiculo.h"
#include "servers/mestres/ServidorVencimento.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/MestresTeste.h"

namespace {

// SetUp stores one record under this code in each table it fills. Tests that need a code with no
// record use 77 or 341.
constexpr WORD CODIGO = 5;

// The defaults describe a read that succeeds. A test names only the field it wants different, as
// Pedido{.codigo = 77} does.
struct Pedido {
  bool inicializa = true;
  std::string empresa = "EMPRESA";
  LONG codigo = CODIGO;
};

struct Resposta {
  HRESULT resultado;
  std::string bytes;  // the record as it came back

  // An empty text also gives true, so a server that could not be created is told apart by its
  // E_FAIL and not here.
  bool Zerado() const { return bytes.find_first_not_of('\0') == std::string::npos; }
};

// A record whose every byte differs from its neighbours, so that a byte
// lost, moved or zeroed shows.
template <class Registro>
Registro Padrao(BYTE semente)
{
  Registro registro;
  auto* bytes = reinterpret_cast<BYTE*>(&registro);
  // The cast wraps at 256 and the step of 7 is odd, so the pattern repeats only after 256 bytes.
  // Seed 1 gives 1, 8, 15 and seed 2 gives 2, 9, 16, so records of different seeds differ from
  // their first byte on.
  for (std::size_t i = 0; i < sizeof registro; ++i)
    bytes[i] = static_cast<BYTE>(semente + i * 7);
  return registro;
}

// The bytes a read gives back of Padrao(semente) stored under CODIGO.
template <class Registro>
std::string Esperado(BYTE semente)
{
  Registro registro = Padrao<Registro>(semente);
  // SetUp hands the fixture a plain Padrao and names the code apart, so the expected bytes need
  // the code put in here.
  TabelaMestre<Registro>::PoeCodigo(registro, CODIGO);
  return std::string(reinterpret_cast<const char*>(&registro), sizeof registro);
}

using Leitura = std::function<Resposta(const Pedido&)>;

// Makes the server, reads one code into a marked record and releases it.
template <class Interface, class Registro, class Leitor>
Leitura LeituraDe(const CLSID& clsid, const IID& iid, Leitor leitor)
{
  // The returned function keeps references to clsid and iid and a copy of leitor. It outlives this
  // call inside LEITURAS, so the identifiers passed in must live as long as the table; a temporary
  // would be left dangling.
  return [&clsid, &iid, leitor](const Pedido& pedido) {
    Interface* const servidor = CriaServidor<Interface>(clsid, iid);
    if (servidor == nullptr)
      return Resposta{E_FAIL, {}};
    // A refused session is reported but does not stop the read, since an ASSERT cannot be used in
    // a function that returns a value.
    if (pedido.inicializa) {
      EXPECT_EQ(IniciaMestre(servidor, pedido.empresa), S_OK);
    }
    // Starts from marks and not from zeros, so that a record found zeroed afterwards was zeroed by
    // the server.
    Registro registro = Marcado<Registro>();
    const HRESULT resultado = leitor(servidor, pedido.codigo, &registro);
    servidor->Release();
    return Resposta{resultado, std::string(reinterpret_cast<const char*>(&registro), sizeof registro)};
  };
}

// One read in a form that the tests can loop over whatever its interface. The fault rules and the
// call log know the read by servidor and metodo; nome only labels failures.
struct LeituraMestre {
  const char* nome;
  std::string_view servidor;
  const char* metodo;
  Leitura le;
  std::string esperado;
};

// The seeds 1 to 9 must match those SetUp gives the fixture, record type by record type. Portador
// must stay first, as RegistroDeChamadasTrazOsArgumentos reads LEITURAS[0]. The casts to WORD lose
// nothing for the codes used here: 5, 77 and 341.
const LeituraMestre LEITURAS[] = {
    {"portador", SERVIDOR_PORTADOR, "Le",
     LeituraDe<IQVPortador, REG_PORTADOR>(CLSID_QVPortador, IID_IQVPortador,
                                          [](IQVPortador* s, LONG c, REG_PORTADOR* r) { return s->Le(WORD(c), r); }),
     Esperado<REG_PORTADOR>(1)},
    {"tipo de cobrança", SERVIDOR_TIPO_COBRANCA, "Le",
     LeituraDe<IQVTipoCobranca, _REG_DOCUMENTOPS>(
         CLSID_QVTipoCobranca, IID_IQVTipoCobranca,
         [](IQVTipoCobranca* s, LONG c, _REG_DOCUMENTOPS* r) { return s->Le(WORD(c), r); }),
     Esperado<_REG_DOCUMENTOPS>(2)},
    {"documento", SERVIDOR_DOCUMENTO, "Le",
     LeituraDe<IQVDocumento, tagREG_CADDOCPS>(
         CLSID_QVDocumento, IID_IQVDocumento,
         [](IQVDocumento* s, LONG c, tagREG_CADDOCPS* r) { return s->Le(DWORD(c), r, 0); }),
     Esperado<tagREG_CADDOCPS>(3)},
    {"histórico", SERVIDOR_HISTORICOS, "Le",
     LeituraDe<IQVHistoricos, REG_HISTORICO>(CLSID_Historicos, IID_IHistoricos,
                                             [](IQVHistoricos* s, LONG c, REG_HISTORICO* r) { return s->Le(c, r); }),
     Esperado<REG_HISTORICO>(4)},
    {"vencimento", SERVIDOR_VENCIMENTO, "Le",
     LeituraDe<IQVVencimento, tagREG_VENCIMENTOPS>(
         CLSID_QVVencimento, IID_IQVVencimento,
         [](IQVVencimento* s, LONG c, tagREG_VENCIMENTOPS* r) { return s->Le(WORD(c), r); }),
     Esperado<tagREG_VENCIMENTOPS>(5)},
    {"carteira", SERVIDOR_COBRANCA, "Le",
     LeituraDe<IQVZR_Cobranca, REG_CARTEIRA_COBRANCA>(
         CLSID_QVZR_Cobranca, IID_IQVZR_Cobranca,
         [](IQVZR_Cobranca* s, LONG c, REG_CARTEIRA_COBRANCA* r) { return s->Le(WORD(c), r); }),
     Esperado<REG_CARTEIRA_COBRANCA>(6)},
    {"veículo", SERVIDOR_VEICULO, "Le",
     LeituraDe<IQVVeiculo, REG_VEICULO>(CLSID_QVVeiculo, IID_IQVVeiculo,
                                        [](IQVVeiculo* s, LONG c, REG_VEICULO* r) { return s->Le(WORD(c), r); }),
     Esperado<REG_VEICULO>(7)},
    {"usuário", SERVIDOR_USUARIO, "BuscaUsuario",
     LeituraDe<IQVPQ_Usuario, REG_USUARIO>(
         CLSID_QVPQ_Usuario, IID_IQVPQ_Usuario,
         [](IQVPQ_Usuario* s, LONG c, REG_USUARIO* r) { return s->BuscaUsuario(WORD(c), r); }),
     Esperado<REG_USUARIO>(8)},
    {"filiais do usuário", SERVIDOR_USUARIO, "BuscaFiliaisAtivas",
     LeituraDe<IQVPQ_Usuario, FILIAIS_ATIVAS>(
         CLSID_QVPQ_Usuario, IID_IQVPQ_Usuario,
         [](IQVPQ_Usuario* s, LONG c, FILIAIS_ATIVAS* r) { return s->BuscaFiliaisAtivas(WORD(c), r); }),
     Esperado<FILIAIS_ATIVAS>(9)},
};

class ServidoresMestresTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    FixtureMestres fixture(armazem_.Caminho(), "EMPRESA");
    fixture.Portador(CODIGO, Padrao<REG_PORTADOR>(1));
    fixture.TipoCobranca(CODIGO, TIPO_COBRANCA, Padrao<_REG_DOCUMENTOPS>(2));
    fixture.Documento(CODIGO, Padrao<tagREG_CADDOCPS>(3));
    fixture.Historico(CODIGO, Padrao<REG_HISTORICO>(4));
    fixture.Vencimento(CODIGO, Padrao<tagREG_VENCIMENTOPS>(5));
    fixture.Carteira(CODIGO, Padrao<REG_CARTEIRA_COBRANCA>(6));
    fixture.Veiculo(CODIGO, Padrao<REG_VEICULO>(7));
    fixture.Usuario(CODIGO, Padrao<REG_USUARIO>(8), Padrao<FILIAIS_ATIVAS>(9));
  }

  // A member, so that the store lasts through the test body and not only through SetUp.
  ArmazemTemporario armazem_;
};

// Every byte of a stored record comes back, the code field holding its code.
TEST_F(ServidoresMestresTest, CodigoConhecidoLeORegistroEDesconhecidoRespondePositivoZerado)
{
  for (const LeituraMestre& leitura : LEITURAS) {
    const Resposta conhecido = leitura.le(Pedido{});
    EXPECT_EQ(conhecido.resultado, S_OK) << leitura.nome;
    EXPECT_EQ(conhecido.bytes, leitura.esperado) << leitura.nome;
    // S_FALSE is a success code, which SUCCEEDED would not tell from S_OK, so the exact value is
    // compared.
    const Resposta desconhecido = leitura.le(Pedido{.codigo = 77});
    EXPECT_EQ(desconhecido.resultado, S_FALSE) << leitura.nome;
    EXPECT_TRUE(desconhecido.Zerado()) << leitura.nome;
  }
}

TEST_F(ServidoresMestresTest, CadaChamadaExigeInicializa)
{
  // Code 5 is stored for this company, so a read that fails here fails for want of a session and
  // not of a record.
  for (const LeituraMestre& leitura : LEITURAS)
    EXPECT_EQ(leitura.le(Pedido{.inicializa = false}).resultado, E_UNEXPECTED) << leitura.nome;
}

TEST_F(ServidoresMestresTest, CadaEmpresaLeSoOsSeusRegistros)
{
  for (const LeituraMestre& leitura : LEITURAS) {
    // The code is still 5, which EMPRESA has. Another company gets the answer of an unknown code,
    // neither an error nor the row of EMPRESA.
    const Resposta outra = leitura.le(Pedido{.empresa = "OUTRA"});
    EXPECT_EQ(outra.resultado, S_FALSE) << leitura.nome;
    EXPECT_TRUE(outra.Zerado()) << leitura.nome;
  }
}

TEST_F(ServidoresMestresTest, FalhasInjetadasRespondemESaoRegistradas)
{
  for (const LeituraMestre& leitura : LEITURAS) {
    // A new scope for each row keeps the counts apart. The two rows of SERVIDOR_USUARIO share a
    // server name; counted together, the second would find 4 calls of Inicializa where 2 are
    // expected.
    EscopoFalhas falhas;
    // The final 1 limits the fault to one call: the first read gets the error and the second the
    // record. The failed call is counted too, hence the 2 below.
    falhas->FalhaNaChamada(leitura.servidor, leitura.metodo, RPC_E_SERVIDOR_INDISPONIVEL, 1);
    EXPECT_EQ(leitura.le(Pedido{}).resultado, RPC_E_SERVIDOR_INDISPONIVEL) << leitura.nome;
    EXPECT_EQ(leitura.le(Pedido{}).resultado, S_OK) << leitura.nome;
    EXPECT_EQ(falhas->ContaChamadas(leitura.servidor, leitura.metodo), 2) << leitura.nome;
    EXPECT_EQ(falhas->ContaChamadas(leitura.servidor, "Inicializa"), 2) << leitura.nome;
  }
}

TEST_F(ServidoresMestresTest, RegistroDeChamadasTrazOsArgumentos)
{
  EscopoFalhas falhas;
  // Nothing is stored under 341 and the answer is not looked at: the log must hold the arguments
  // of a read that finds nothing as well.
  LEITURAS[0].le(Pedido{.codigo = 341});
  const std::vector<ChamadaServidor> chamadas = falhas->Chamadas();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[0], (ChamadaServidor{"Portador", "Inicializa", "usuario=1 sessao=0"}));
  EXPECT_EQ(chamadas[1], (ChamadaServidor{"Portador", "Le", "codigo=341"}));
}

// A failing Inicializa leaves the server answering E_UNEXPECTED.
TEST_F(ServidoresMestresTest, InicializaRecusadaDeixaOServidorSemSessao)
{
  EscopoFalhas falhas;
  // The fault lasts for one call, so the same object is first refused and then accepted below. A
  // refusal must not spoil the server for a later Inicializa.
  falhas->FalhaNaChamada(SERVIDOR_HISTORICOS, "Inicializa", E_ACCESSDENIED, 1);
  IQVHistoricos* const historicos = CriaServidor<IQVHistoricos>(CLSID_Historicos, IID_IHistoricos);
  ASSERT_NE(historicos, nullptr);
  EXPECT_EQ(IniciaMestre(historicos, "EMPRESA"), E_ACCESSDENIED);
  REG_HISTORICO historico{};
  EXPECT_EQ(historicos->Le(CODIGO, &historico), E_UNEXPECTED);
  EXPECT_EQ(IniciaMestre(historicos, "EMPRESA"), S_OK);
  EXPECT_EQ(historicos->Le(CODIGO, &historico), S_OK);
  historicos->Release();
}

// A null company text is the empty company.
TEST_F(ServidoresMestresTest, VeiculoComEmpresaNulaLeAEmpresaVazia)
{
  {
    FixtureMestres fixture(armazem_.Caminho(), "");
    // Code 3 exists only under the empty company, as SetUp gives EMPRESA vehicle 5 alone. Finding
    // it shows which company was read.
    fixture.Veiculo(3, NovoVeiculo("ABC1D23", "Furgão", "Entregas"));
  }
  IQVVeiculo* const veiculos = CriaServidor<IQVVeiculo>(CLSID_QVVeiculo, IID_IQVVeiculo);
  ASSERT_NE(veiculos, nullptr);
  // Called directly and not through IniciaMestre, because the null pointer itself must reach the
  // server.
  ASSERT_EQ(veiculos->Inicializa(nullptr, 1, 0), S_OK);
  REG_VEICULO veiculo{};
  EXPECT_EQ(veiculos->Le(3, &veiculo), S_OK);
  EXPECT_EQ(TextoDoCampo(veiculo.identificacao), "ABC1D23");
  EXPECT_EQ(TextoDoCampo(veiculo.texto13), "Furgão");
  veiculos->Release();
}

}  // namespace
