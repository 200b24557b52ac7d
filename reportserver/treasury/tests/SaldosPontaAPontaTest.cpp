// The bank-balance reports asked of a real VEDROL process through its
// socket: each file compared byte for byte with its kept file, and over the
// tiny demo company every balance of the three accounts, on three dates,
// recomputed from the store as an accountant would and found to the cent.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "framework/Formatacao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/tests/AmbienteDemoTesouraria.h"
#include "servers/saldobancario/ArmazemSaldoExtrato.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr std::array<WORD, 3> CONTAS = {11, 12, 13};
constexpr std::array<WORD, 2> BANCOS = {12, 13};

// One account's figures over a period, from the store's own rows.
struct Figuras {
  LONGLONG anterior = 0;
  LONGLONG entradas = 0;
  LONGLONG saidas = 0;
};

class SaldosPontaAPontaTest : public AmbienteDemoTesouraria {
 protected:
  void SetUp() override
  {
    AmbienteDemoTesouraria::SetUp();
    const Armazem armazem(Caminho(), ModoArmazem::Leitura);
    const ArmazemSaldoExtrato extratos(armazem.Db(), "DEMO");
    for (const WORD banco : BANCOS) {
      const LONGLONG inicial = m_bancos[banco].saldo.int64;  // a copy: a field of a packed record
      m_extratos[banco] = extratos.SaldoAte(banco, HojeDemo()).value_or(inicial);
    }
  }

  // The request of the report over the period, by the demo's user (the
  // test company's with `empresa` EMP01).
  HRESULT Gera(BYTE codigo, const char16_t* arquivo, WORD inicio, WORD fim, const char16_t* empresa = u"DEMO")
  {
    PedidoSaldos pedido(codigo, arquivo);
    if (std::u16string_view(empresa) == u"DEMO") {
      pedido.reg.iUsuario = 1;
      pedido.reg.lNumeroSessao = 1;
    }
    pedido.reg.bsEmpresa.Libera();
    pedido.reg.bsEmpresa.Guarda(SysAllocString(empresa));
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  // An accountant's reading of the entries: effective ones from the
  // account's opening date, placed by their availability date.
  Figuras Recalcula(WORD conta, WORD inicio, WORD fim) const
  {
    const _REG_BANCO_ps& banco = m_bancos.at(conta);
    Figuras figuras;
    figuras.anterior = banco.saldo.int64;
    for (const tagREG_TESOURARIAPS& lancamento : m_lancamentos) {
      const WORD data = lancamento.dataDisponibilidade;
      if (lancamento.previsao != 'N' || data < banco.dataInicio || data > fim)
        continue;
      const LONGLONG valor = lancamento.valor.int64;
      if (lancamento.contaEntrada == conta)
        (data < inicio ? figuras.anterior : figuras.entradas) += valor;
      if (lancamento.contaSaida == conta)
        (data < inicio ? figuras.anterior : figuras.saidas) += data < inicio ? -valor : valor;
    }
    return figuras;
  }

  // The entries of the period not yet reconciled, on the bank's side.
  LONGLONG Pendente(WORD conta, WORD inicio, WORD fim) const
  {
    LONGLONG pendente = 0;
    for (const tagREG_TESOURARIAPS& lancamento : m_lancamentos) {
      const bool conciliado = (lancamento.contaEntrada != 0 && lancamento.conciliacaoEntrada >= 1) ||
                              (lancamento.contaSaida != 0 && lancamento.conciliacaoSaida >= 1);
      const WORD data = lancamento.dataDisponibilidade;
      if (conciliado || data < inicio || data > fim)
        continue;
      if (lancamento.contaSaida == conta)
        pendente -= lancamento.valor.int64;
      else if (lancamento.contaEntrada == conta)
        pendente += lancamento.valor.int64;
    }
    return pendente;
  }

  static std::string Reais(LONGLONG valor) { return std::string(FormataValorDecimais(CY{.int64 = valor}, 2)); }
  static std::string ReaisRMB(LONGLONG valor) { return std::string(FormataValor(CY{.int64 = valor})); }

  std::map<WORD, LONGLONG> m_extratos;
};

TEST_F(SaldosPontaAPontaTest, SaldosConsolidadosIgualAoEsperado)
{
  ASSERT_EQ(Gera(16, u"saldos.txt", D(1, 11), D(30, 11)), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/saldos-consolidados.txt", Relatorio("saldos.txt")));
}

// Over the test company, whose March has entries still to reconcile in
// every bank.
TEST_F(SaldosPontaAPontaTest, SaldosELimitesIgualAoEsperado)
{
  ASSERT_EQ(Gera(34, u"limites.txt", D(1, 3), D(31, 3), u"EMP01"), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/saldos-limites.txt", Relatorio("limites.txt")));
}

// Each account on three dates: brought forward, in, out and available.
TEST_F(SaldosPontaAPontaTest, SaldosConsolidadosBatemComORecalculoDoContador)
{
  for (const WORD fim : {D(31, 3), D(31, 7), D(30, 11)}) {
    const WORD inicio = static_cast<WORD>(fim - 20);
    SCOPED_TRACE(fim);
    ASSERT_EQ(Gera(16, u"saldos.txt", inicio, fim), S_OK);
    const Linhas linhas = LinhasDeDados(Relatorio("saldos.txt"));
    ASSERT_EQ(linhas.size(), CONTAS.size() + 1);
    LONGLONG disponivelTotal = 0;
    for (std::size_t i = 0; i < CONTAS.size(); ++i) {
      SCOPED_TRACE(CONTAS[i]);
      const Figuras f = Recalcula(CONTAS[i], inicio, fim);
      const LONGLONG disponivel = f.anterior + f.entradas - f.saidas;
      disponivelTotal += disponivel;
      EXPECT_EQ(linhas[i].at(1), Reais(f.anterior));
      EXPECT_EQ(linhas[i].at(2), Reais(f.entradas));
      EXPECT_EQ(linhas[i].at(3), Reais(f.saidas));
      EXPECT_EQ(linhas[i].at(4), Reais(disponivel));
      EXPECT_GT(disponivel, 0) << "a bank in the red";
    }
    EXPECT_EQ(linhas.back().at(4), Reais(disponivelTotal));
  }
}

// Each bank's statement today and what the period still has to reconcile.
TEST_F(SaldosPontaAPontaTest, SaldosELimitesBatemComOExtratoEAsPendencias)
{
  for (const WORD fim : {D(31, 3), D(31, 7), D(30, 11)}) {
    const WORD inicio = static_cast<WORD>(fim - 20);
    SCOPED_TRACE(fim);
    const HRESULT hr = Gera(34, u"limites.txt", inicio, fim);
    if (hr == 0x00040078) {  // everything of the period already reconciled
      for (const WORD banco : BANCOS)
        EXPECT_EQ(Pendente(banco, inicio, fim), 0);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    const Linhas linhas = LinhasDeDados(Relatorio("limites.txt"));
    ASSERT_GE(linhas.size(), 1 + BANCOS.size());
    for (std::size_t i = 0; i < BANCOS.size(); ++i) {
      SCOPED_TRACE(BANCOS[i]);
      const LONGLONG pendente = Pendente(BANCOS[i], inicio, fim);
      const LONGLONG extrato = m_extratos.at(BANCOS[i]);
      EXPECT_EQ(linhas[1 + i].at(5), ReaisRMB(extrato));
      EXPECT_EQ(linhas[1 + i].at(6), ReaisRMB(pendente));
      EXPECT_EQ(linhas[1 + i].at(7), ReaisRMB(extrato + pendente));
    }
  }
}

}  // namespace
