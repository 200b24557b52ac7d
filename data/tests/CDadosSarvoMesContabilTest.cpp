#include "data/CDadosSarvo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/tests/ServidoresSarvoFalsos.h"
#include "data/tests/TesteSemVazamentos.h"
#include "framework/CChaveRegistro.h"
#include "suite/pelmora/QVTrataErro.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr char kEmpresa[] = "EMP01";

// The accounting-month server: each check answers the next scripted result
// and value (then 0 and 0) and is counted.
struct EstadoMes : EstadoSarvo {
  std::vector<std::pair<HRESULT, LONG>> respostas;
  int verificacoes = 0;
};

class MesRoteirizado final : public ObjetoFalso<IQVMesContabil, IID_IQVMesContabil, EstadoMes> {
 public:
  using ObjetoFalso::ObjetoFalso;
  HRESULT VerificaMes(LONG* valor) override
  {
    const std::size_t indice = static_cast<std::size_t>(m_estado.verificacoes++);
    const auto [resultado, resposta] =
        indice < m_estado.respostas.size() ? m_estado.respostas[indice] : std::pair<HRESULT, LONG>{S_OK, 0};
    *valor = resposta;
    return resultado;
  }
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_estado.Inicializa(EstadoSarvo::Automacao(empresa, usuario, sessao));
  }
  HRESULT Prepara() override { return m_estado.Complementa({'-', {}, 0, 0, 0, {}}); }
};

// The accounting module's folder "C:\Apps\YH" registered in a private
// registry; the company record and the month server are the test's.
class CDadosSarvoMesContabilTest : public TesteSemVazamentos {
 protected:
  void SetUp() override
  {
    TesteSemVazamentos::SetUp();
    std::filesystem::create_directories(pasta_.Raiz() + "/c/Apps/YH");
    ASSERT_EQ(CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Contábil", "Path",
                                            "C:\\Apps\\YH"),
              ERROR_SUCCESS);
    filial_.empresa.usaContabilidade = 1;
    dados_.Inicializa(kEmpresa, 7, 3);
  }
  void TearDown() override
  {
    dados_.Finaliza();
    TesteSemVazamentos::TearDown();
  }
  void PoeFobrina() { pasta_.CriaArquivo("c/Apps/YH/Fobrina.exe", ""); }
  // The out value starts at -1 so that an untouched one shows.
  HRESULT Verifica(LONG& valor)
  {
    valor = -1;
    return dados_.VerificaMesContabil(&valor);
  }

  PastaTemporaria pasta_;
  TemporaryRegistry registro_;
  RelogioVirtual relogio_{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  GravadorErros gravador_;
  EstadoSarvo filial_;
  EstadoMes mes_;
  ClasseRegistrada classes_[2] = {
      {CLSID_QVYH_Filial, FabricaDe<FilialFalsa>(filial_)},
      {CLSID_QVMesContabil, FabricaDe<MesRoteirizado>(mes_)},
  };
  CDadosSarvo dados_;
};

// Without the accounting program, or for a company that does not use the
// accounting module, the month is taken as open and no server is made.
TEST_F(CDadosSarvoMesContabilTest, SemFobrinaOuSemContabilidadeResponde1SemServidor)
{
  const struct {
    const char* nome;
    bool fobrina;
    BYTE usaContabilidade;
  } casos[] = {{"sem fobrina.exe", false, 1}, {"empresa sem contabilidade", true, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    if (caso.fobrina)
      PoeFobrina();
    filial_.empresa.usaContabilidade = caso.usaContabilidade;
    CDadosSarvo dados;  // reads the company record afresh
    dados.Inicializa(kEmpresa, 7, 3);
    LONG valor = -1;
    EXPECT_EQ(dados.VerificaMesContabil(&valor), S_OK);
    EXPECT_EQ(valor, 1);
    EXPECT_EQ(mes_.verificacoes, 0);
    EXPECT_TRUE(mes_.inicializacoes.empty());
    EXPECT_EQ(mes_.vivos, 0);
    dados.Finaliza();
  }
  EXPECT_TRUE(gravador_.Relatos().empty());
}

TEST_F(CDadosSarvoMesContabilTest, OutroArquivoNaPastaDoModuloNaoBasta)
{
  pasta_.CriaArquivo("c/Apps/YH/fobrina.bak", "");
  LONG valor = 0;
  EXPECT_EQ(Verifica(valor), S_OK);
  EXPECT_EQ(valor, 1);
  EXPECT_EQ(mes_.verificacoes, 0);
}

// With the program present the server's answer is the answer: one call, no
// retry even while the server is unavailable, and a report of a failure
// only while errors are shown.
TEST_F(CDadosSarvoMesContabilTest, ComFobrinaOServidorResponde)
{
  PoeFobrina();
  constexpr HRESULT INDISPONIVEL = static_cast<HRESULT>(0x800706BA);
  const struct {
    const char* nome;
    HRESULT resultado;
    LONG resposta;
    BYTE mostraErro;
    bool relata;
  } casos[] = {
      {"mês aberto", S_OK, 0, 1, false},
      {"mês fechado", S_OK, 2, 1, false},
      {"resposta positiva volta como veio", S_FALSE, 3, 1, false},
      {"falha relatada", E_FAIL, 0, 1, true},
      {"falha calada", E_FAIL, 0, 0, false},
      {"indisponível: uma só chamada", INDISPONIVEL, 0, 1, true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    mes_.respostas = {{caso.resultado, caso.resposta}};
    mes_.verificacoes = 0;
    dados_.SetMostraErro(caso.mostraErro);
    const std::size_t relatosAntes = gravador_.Relatos().size();
    LONG valor = 0;
    EXPECT_EQ(Verifica(valor), caso.resultado);
    EXPECT_EQ(mes_.verificacoes, 1);
    if (SUCCEEDED(caso.resultado)) {
      EXPECT_EQ(valor, caso.resposta);
    }
    const std::vector<RelatoErro> relatos = gravador_.Relatos();
    ASSERT_EQ(relatos.size(), relatosAntes + (caso.relata ? 1 : 0));
    if (caso.relata) {
      EXPECT_EQ(relatos.back().resultado, caso.resultado);
      EXPECT_EQ(relatos.back().numeroErro, 286486u);
      EXPECT_EQ(relatos.back().numeroClasse, 7u);
    }
  }
  // The server was made and prepared once, for the company of the context.
  ASSERT_EQ(mes_.inicializacoes.size(), 1u);
  EXPECT_EQ(mes_.inicializacoes[0].empresa, kEmpresa);
  EXPECT_EQ(mes_.complementos.size(), 1u);
}

}  // namespace
