// The auxiliary journal asked of a real VEDROL process over the demo
// company: each of its six variants compared byte for byte with its kept
// file, and the October summary of the receivables recomputed from the
// store's own rows as an accountant would.
#include <gtest/gtest.h>

#include <string>

#include "framework/Formatacao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char TITULO_A_RECEBER = 'R';
// Zero-based position in a split data line; the line must hold more than this many columns before
// it is read.
constexpr std::size_t SALDO = 11;  // field 106 in the built-in layout

class DiarioPontaAPontaTest : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    // Runs before each test, so both tests start from a newly generated demo company.
    GeraDemoNoSeuDia(TamanhoDemo::Demo);
  }

  // The journal of the demo's user over the period.
  HRESULT Gera(BYTE tipo, const char16_t* arquivo, WORD inicio, WORD fim, BYTE separaFilial = 0)
  {
    PedidoSaldos pedido(1, arquivo);
    pedido.reg.iUsuario = 1;
    pedido.reg.lNumeroSessao = 1;
    // The company string held is released before the demo's code is stored. The code must be the
    // same "DEMO" that the store queries below filter on.
    pedido.reg.bsEmpresa.Libera();
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    pedido.reg.cTipoRelatorio = tipo;
    pedido.reg.cSepararFilial = separaFilial;
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    // The book number, size and first page are fixed because the variants are compared byte for
    // byte: a change here that reaches the output calls for new expected files.
    pedido.reg.iNumeroLivro = 3;
    pedido.reg.iTamanhoLivro = 200;
    pedido.reg.iPaginaInicial = 17;
    // Each call starts its own process, with its sockets under the test's folder, and the object
    // lives until the report has been answered.
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this method
    // returns an HRESULT.
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }
};

TEST_F(DiarioPontaAPontaTest, SeisVariantesIguaisAoEsperado)
{
  // Types 0 to 2 are compared with receivables files and 3 to 5 with payables files; branch
  // separation is on once in each group.
  const struct {
    BYTE tipo;
    BYTE separaFilial;
    const char16_t* arquivo;
    const char* esperado;
  } variantes[] = {
      {0, 0, u"das-receber.txt", "diario-das-receber.txt"},
      {1, 1, u"dad-receber.txt", "diario-dad-receber-filiais.txt"},
      {2, 0, u"dac-receber.txt", "diario-dac-receber.txt"},
      {3, 0, u"das-pagar.txt", "diario-das-pagar.txt"},
      {4, 0, u"dad-pagar.txt", "diario-dad-pagar.txt"},
      {5, 1, u"dac-pagar.txt", "diario-dac-pagar-filiais.txt"},
  };
  for (const auto& variante : variantes) {
    SCOPED_TRACE(variante.esperado);
    // A report that fails ends the test here, as there would be no output worth comparing; a mere
    // difference below lets the other variants run.
    ASSERT_EQ(Gera(variante.tipo, variante.arquivo, D(2, 11), D(6, 11), variante.separaFilial), S_OK);
    const std::string arquivo = CString(variante.arquivo).Texto();
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + variante.esperado, Relatorio(arquivo)));
  }
}

// October's receivables from the store: titles by issue date, settlements
// by their date, each settlement's net amount from its own values.
TEST_F(DiarioPontaAPontaTest, ResumoDeOutubroBateComORecalculoDoContador)
{
  const WORD inicio = D(1, 10);
  const WORD fim = D(31, 10);
  // The accountant's identity ties the three sums: closing balance = anterior + lancado - baixado.
  LONGLONG anterior = 0;
  LONGLONG lancado = 0;
  LONGLONG baixado = 0;
  {
    const Armazem armazem(Caminho(), ModoArmazem::Leitura);
    // There is no lower bound on the issue date, because titles issued before October make up the
    // opening balance.
    Consulta titulos(armazem.Db(), "SELECT imagem FROM titulo WHERE empresa = ? AND tipo = ? AND emissao <= ?",
                     std::string("DEMO"), static_cast<int>(TITULO_A_RECEBER), static_cast<int>(fim));
    while (titulos.Proxima()) {
      const tagREG_RECPAGPS titulo = RegistroSemTextos<tagREG_RECPAGPS>(titulos.Vista(0));
      if (titulo.previsao == 'S')  // a forecast is not posted
        continue;
      (titulo.emissao < inicio ? anterior : lancado) += titulo.valorTitulo.int64;
    }
    // The join brings each settlement's title along, since the forecast flag is on the title.
    // Settlement dates are not filtered here but sorted out in the loop.
    Consulta baixas(armazem.Db(),
                    "SELECT b.imagem, t.imagem FROM baixa b JOIN titulo t ON t.empresa = b.empresa "
                    "AND t.mesano = b.mesano AND t.numero = b.numero WHERE t.empresa = ? AND t.tipo = ? "
                    "AND t.emissao <= ?",
                    std::string("DEMO"), static_cast<int>(TITULO_A_RECEBER), static_cast<int>(fim));
    while (baixas.Proxima()) {
      // The title itself was left out above, so deducting its settlement would lower the balance
      // by an amount never added.
      if (RegistroSemTextos<tagREG_RECPAGPS>(baixas.Vista(1)).previsao == 'S')
        continue;
      const tagREG_BAIXAPS b = RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(0));
      // A positive substitute base takes the place of the principal; zero or less falls back to
      // the principal.
      const LONGLONG base = b.valorBaseSubstituto.int64 > 0 ? b.valorBaseSubstituto.int64 : b.valorPrincipal.int64;
      const LONGLONG acrescimos = b.juros.int64 + b.multa.int64 + b.variacaoMonetaria.int64 +
                                  b.variacaoCambial.int64 + b.valorOutros1.int64;
      const LONGLONG deducoes = b.desconto.int64 + b.devolucoes.int64 + b.abatimentos.int64 + b.adiantamento.int64 +
                                b.comissao.int64 + b.despesaCobranca.int64 + b.inadimplencia.int64 +
                                b.retencoes.int64 + b.taxaAdministrativa.int64 + b.valorOutros2.int64;
      // For example, a principal of 1000 with interest of 20 and a discount of 50 settles 970.
      const LONGLONG liquido = base + acrescimos - deducoes;
      // A settlement before the period lowers the opening balance, one inside it counts as
      // settled, and one after its end is ignored. A title of 500 issued in September and settled
      // in October thus adds 500 to both anterior and baixado, closing at zero.
      if (b.dataBaixa < inicio)
        anterior -= liquido;
      else if (b.dataBaixa <= fim)
        baixado += liquido;
    }
  }
  // Without these two checks, a store with no October rows could let zeros match zeros and prove
  // nothing.
  ASSERT_GT(lancado, 0);
  ASSERT_GT(baixado, 0);

  ASSERT_EQ(Gera(0, u"outubro.txt", inicio, fim), S_OK);
  const Linhas linhas = LinhasDeDados(Relatorio("outubro.txt"));
  // Labels are matched by their ending, so text before them in the first column does no harm, and
  // the first line that fits wins. A missing label yields a text no amount can equal, so the
  // comparison fails.
  const auto resumo = [&](const std::string& rotulo) {
    for (const std::vector<std::string>& linha : linhas)
      if (linha.size() > SALDO && linha[0].ends_with(rotulo))
        return linha[SALDO];
    return std::string("(no line)");
  };
  // Sums stay integers until this point, so no rounding of single rows enters the totals.
  const auto reais = [](LONGLONG valor) { return std::string(FormataValor(CY{.int64 = valor})); };
  EXPECT_EQ(resumo("SALDO ANTERIOR A RECEBER:"), reais(anterior));
  EXPECT_EQ(resumo("TOTAL LANÇADO:"), reais(lancado));
  EXPECT_EQ(resumo("TOTAL BAIXADO:"), reais(baixado));
  EXPECT_EQ(resumo("SALDO ATUAL A RECEBER:"), reais(anterior + lancado - baixado));
}

}  // namespace
