// The commission reports asked of a real VEDROL process through its socket,
// over a small store: the report-line files and the summary file compared
// byte for byte with their kept files.
#include <gtest/gtest.h>

#include <string>

#include "com/Criacao.h"

#include "reportserver/receivables/tests/AmbienteComissao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr HRESULT NADA_A_IMPRIMIR = 0x00040078;

class ComissoesPontaAPontaTest : public AmbienteComissao {
 protected:
  void SetUp() override
  {
    AmbienteComissao::SetUp();
    EmpresaPequena();
    Fixture(Caminho(), EMPRESA_TESTE).Filial(1, "Matriz");  // the server knows a company by its branches
  }
};

// One file per representative, numbered after the request's name; the
// number of reports made comes back in the request.
TEST_F(ComissoesPontaAPontaTest, ComissaoPorRepresentanteIgualAosArquivosGuardados)
{
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  PedidoComissao pedido(5, u"comissao.tmp", u"500\n510\n");
  pedido.reg.iTamanhoLivro = 2;
  pedido.reg.iOrdenacao = 1;  // liable to PIS/COFINS/CSLL
  EXPECT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
  EXPECT_EQ(pedido.reg.iNumeroLivro, 2);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/comissao-representante-500.txt", ArquivoRelatorio("comissao0.tmp")));
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/comissao-representante-510.txt", ArquivoRelatorio("comissao1.tmp")));
}

// The summary-only request writes the summary file, byte for byte, and
// appends to it when it is asked again.
TEST_F(ComissoesPontaAPontaTest, ResumoGeralIgualAoGuardadoEAcrescentado)
{
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  // One connection for both requests: the server stays up between them.
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&relatorio)),
            S_OK);
  PedidoComissao pedido(5, u"resumo.tmp", u"500\n");
  pedido.reg.iTamanhoLivro = 1;
  pedido.reg.iOrdenacao = 1;
  pedido.reg.cSomenteResumo = 'S';
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido.reg), S_OK);
  const std::string resumo = ArquivoRelatorio("resumo0.tmp");
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/comissao-resumo-500.txt", resumo));
  EXPECT_FALSE(ExisteRelatorio("resumo0.tmp.html"));

  PedidoComissao outra(5, u"resumo.tmp", u"500\n");
  outra.reg.iTamanhoLivro = 1;
  outra.reg.iOrdenacao = 1;
  outra.reg.cSomenteResumo = 'S';
  EXPECT_EQ(relatorio->GeraRelatorio(&outra.reg), S_OK);
  relatorio->Release();
  EXPECT_EQ(ArquivoRelatorio("resumo0.tmp"), resumo + resumo);
}

TEST_F(ComissoesPontaAPontaTest, RelacaoDeComissoesIgualAoArquivoGuardado)
{
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&relatorio)),
            S_OK);
  PedidoComissao pedido(21, u"relacao.txt");
  pedido.reg.iPonteiroHistorico = 2;  // every entry, whatever its flag
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/comissoes-nota-baixa.txt", ArquivoRelatorio("relacao.txt")));

  // A representative without commissions: nothing to print, no file.
  PedidoComissao nenhum(21, u"nenhum.txt", u"999\n");
  EXPECT_EQ(relatorio->GeraRelatorio(&nenhum.reg), NADA_A_IMPRIMIR);
  relatorio->Release();
  EXPECT_FALSE(ExisteRelatorio("nenhum.txt"));
}

}  // namespace
