// The settlements report asked of a real VEDROL process through its socket,
// over a small store with the built-in layouts: each file compared byte for
// byte with its kept file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteBaixas.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/fixtures/Fixture.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr LONGLONG REAIS = 10000;

class BaixasPontaAPontaTest : public AmbienteBaixas {
 protected:
  void SetUp() override
  {
    AmbienteBaixas::SetUp();
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    // A receivable paid in two parts, the second late with interest and a
    // fine; one paid early with a discount; a payable paid in part with an
    // advance and the rest in cash.
    tagREG_RECPAGPS parcelada = Titulo(1, 'R', DataCompacta(4, 5, 2026), DataCompacta(20, 5, 2026), 1500 * REAIS);
    parcelada.temValores = 'S';  // its origin: two installments
    tagREG_BAIXAPS primeira = Baixa(101, DataCompacta(20, 5, 2026), 500 * REAIS);
    tagREG_BAIXAPS segunda = Baixa(102, DataCompacta(3, 6, 2026), 1000 * REAIS);
    segunda.juros.int64 = 1333 * 100;
    segunda.multa.int64 = 20 * REAIS;
    Grava(fixture, parcelada, {primeira, segunda});
    GravaValoresDeDuasParcelas(fixture, parcelada);

    tagREG_RECPAGPS adiantada = Titulo(2, 'R', DataCompacta(12, 5, 2026), DataCompacta(11, 6, 2026), 800 * REAIS);
    tagREG_BAIXAPS comDesconto = Baixa(103, DataCompacta(1, 6, 2026), 800 * REAIS);
    comDesconto.desconto.int64 = 16 * REAIS;
    Grava(fixture, adiantada, {comDesconto});

    tagREG_RECPAGPS aPagar = Titulo(3, 'P', DataCompacta(2, 5, 2026), DataCompacta(2, 6, 2026), 2000 * REAIS);
    tagREG_BAIXAPS porAdiantamento = Baixa(104, DataCompacta(25, 5, 2026), 700 * REAIS);
    porAdiantamento.adiantamento.int64 = 700 * REAIS;
    tagREG_BAIXAPS emDinheiro = Baixa(105, DataCompacta(2, 6, 2026), 1300 * REAIS);
    Grava(fixture, aPagar, {porAdiantamento, emDinheiro});
  }

  static tagREG_RECPAGPS Titulo(LONG numero, char tipo, WORD emissao, WORD vencimento, LONGLONG valor)
  {
    tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, valor);
    titulo.vencimento = vencimento;
    titulo.clienteFornecedor = tipo == 'R' ? CLIENTE_ALFA : FORNECEDOR_BETA;
    titulo.filial = 1;
    titulo.estadoCalculo = 1;
    std::strcpy(titulo.numeroTitulo, (std::string(tipo == 'R' ? "NF " : "FAT ") + std::to_string(numero)).c_str());
    return titulo;
  }

  static tagREG_BAIXAPS Baixa(LONG numero, WORD data, LONGLONG valor)
  {
    tagREG_BAIXAPS baixa = NovaBaixa(numero, data, valor);
    baixa.disponibilidade = data;
    return baixa;
  }

  static void Grava(Fixture& fixture, tagREG_RECPAGPS titulo, const std::vector<tagREG_BAIXAPS>& baixas)
  {
    titulo.quantidadeBaixas = static_cast<WORD>(baixas.size());
    for (const tagREG_BAIXAPS& baixa : baixas)
      titulo.valorBaixado.int64 += baixa.valorPrincipal.int64;
    fixture.Titulo(titulo);
    for (const tagREG_BAIXAPS& baixa : baixas)
      fixture.Baixa(titulo, baixa);
  }
};

TEST_F(BaixasPontaAPontaTest, ReceberEPagarIguaisAosArquivosGuardados)
{
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  // A connection held through the test keeps the server up between the
  // requests' own connections.
  IQVZR_Relatorio* aberta = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                             reinterpret_cast<void**>(&aberta)),
            S_OK);
  const struct {
    BYTE tipoRelatorio;
    const char* esperado;
  } casos[] = {{1, "baixas-receber.txt"}, {2, "baixas-pagar.txt"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PedidoBaixas pedido(caso.tipoRelatorio);
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
    pedido.reg.iUsuario = 1;
    pedido.reg.lNumeroSessao = 1;
    pedido.reg.iDataInicial = DataCompacta(1, 5, 2026);
    pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
    ASSERT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.esperado, RelatorioBaixasGerado()));
  }

  // A period without settlements: nothing to print, and no file.
  PedidoBaixas vazio(1);
  vazio.reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
  vazio.reg.iDataInicial = DataCompacta(1, 1, 2026);
  vazio.reg.iDataFinal = DataCompacta(31, 1, 2026);
  vazio.reg.bsArquivo.Guarda(SysAllocString(u"vazio.txt"));
  EXPECT_EQ(vedrol.GeraRelatorio(vazio.reg), S_SEM_BAIXAS);
  EXPECT_FALSE(m_pasta.Existe("c/Relatorios/vazio.txt"));
  aberta->Release();
}

// A layout with the origin columns: each settlement of the title with two
// installments takes a subordinate line for the second; the other title's
// origin is blank.
TEST_F(BaixasPontaAPontaTest, OrigemDasParcelasIgualAoArquivoGuardado)
{
  LeiauteBaixas("BRE", std::string("campo=101|Baixa|12|E\ncampo=201|Título|12|E\ncampo=112|Valor Baixa|14|D\n") +
                           LEIAUTE_ORIGEM);
  VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
  ASSERT_TRUE(vedrol.Iniciado());
  PedidoBaixas pedido(1);
  pedido.reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
  pedido.reg.iUsuario = 1;
  pedido.reg.lNumeroSessao = 1;
  pedido.reg.iDataInicial = DataCompacta(1, 5, 2026);
  pedido.reg.iDataFinal = DataCompacta(30, 6, 2026);
  ASSERT_EQ(vedrol.GeraRelatorio(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/baixas-receber-origem.txt", RelatorioBaixasGerado()));
}

}  // namespace
