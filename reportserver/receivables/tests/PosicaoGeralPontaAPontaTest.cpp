// The general position asked of a real VEDROL process through its socket,
// over a small store: each report code's file compared byte for byte with
// its kept file.
#include <gtest/gtest.h>

#include <string>

#include "reportserver/receivables/tests/AmbientePosicaoGeral.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

using namespace posicao_geral;

class PosicaoGeralPontaAPontaTest : public AmbientePosicaoGeral {
 protected:
  void SetUp() override
  {
    AmbientePosicaoGeral::SetUp();
    EmpresaPequena();
    TitulosDoExemplo();
    Fixture(Caminho(), EMPRESA_POSICAO).Filial(1, "Matriz");  // the server knows a company by its branches
  }
};

struct CasoCodigo {
  const char* nome;      // the builder's code, and the kept file's name
  char receberPagar;
  WORD ponteiroCarteira; // 0 vertical, else horizontal
  WORD ordenacao;        // ranking size
  BYTE faixasLongas;     // cStatusCFRT
  BYTE percentualNoTotal;  // cTipoRecursos
  WORD ordemHorizontal;  // iTamanhoLivro
  BYTE totais;           // cTotalizar and cCorrigirValores
};

// Every code with the options its kept file shows: PRE with a ranking of
// two and the totals by bearer and by due month, PPA plain, PRG with the
// long bands and every share on the whole, PHR by amount, PHP by name.
constexpr CasoCodigo CASOS[] = {
    {"PRE", 'R', 0, 2, 0, 0, 0, 1},
    {"PPA", 'P', 0, 0, 0, 0, 0, 0},
    {"PRG", 'T', 0, 0, 1, 1, 0, 0},
    {"PHR", 'R', 1, 0, 0, 0, 0, 0},
    {"PHP", 'P', 1, 0, 1, 0, 1, 0},
};

TEST_F(PosicaoGeralPontaAPontaTest, CadaCodigoIgualAoSeuArquivoGuardado)
{
  const VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  // One connection for every request: the server stays up between them.
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&relatorio)),
            S_OK);
  for (const CasoCodigo& caso : CASOS) {
    SCOPED_TRACE(caso.nome);
    PedidoPosicao pedido(caso.receberPagar);
    pedido.reg.iPonteiroCarteira = caso.ponteiroCarteira;
    pedido.reg.iOrdenacao = caso.ordenacao;
    pedido.reg.cStatusCFRT = caso.faixasLongas;
    pedido.reg.cTipoRecursos = caso.percentualNoTotal;
    pedido.reg.iTamanhoLivro = caso.ordemHorizontal;
    pedido.reg.cTotalizar = caso.totais;
    pedido.reg.cCorrigirValores = caso.totais;
    EXPECT_EQ(relatorio->GeraRelatorio(&pedido.reg), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/posicao-geral-") + caso.nome + ".txt", Relatorio()));
  }
  relatorio->Release();
}

// Nothing selected: the informational code, and no file.
TEST_F(PosicaoGeralPontaAPontaTest, SemTitulosDoTipoNadaAImprimir)
{
  const VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  PedidoPosicao pedido('R');
  pedido.reg.iPortador = 9;  // no title of this bearer
  EXPECT_EQ(vedrol.GeraRelatorio(pedido.reg), POSICAO_SEM_TITULOS);
  EXPECT_FALSE(RelatorioGerado());
}

}  // namespace
