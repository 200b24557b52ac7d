// The cash bulletin asked of a real VEDROL process over the tiny demo
// company: the grouped tables and the per-account blocks with and without
// the reconciliation block compared byte for byte with their kept files;
// and for two accounts over a month an accountant's check from the store:
// every effective entry of the account once with its sign, each running
// balance the one before plus the entry, the opening and the last balance
// those of the account on those dates, and the statement balance plus what
// is not yet reconciled giving the book balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/treasury/tests/AmbienteDemoTesouraria.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

// Number, date, history, document, entries, exits, signed value, balance,
// reconciled.
constexpr char CAMPOS[] =
    "campo=101|No|4|D\ncampo=105|Data|10|E\ncampo=103|Historico|40|E\ncampo=106|Documento|16|E\n"
    "campo=107|Entradas|16|D\ncampo=108|Saidas|16|D\ncampo=115|Valor|16|D\ncampo=116|Saldo|16|D\n"
    "campo=117|C|2|E\n";

// An amount as the report writes it ("-1.234,5678"), in CY units; 0 for
// an empty cell.
LONGLONG Valor(const std::string& texto)
{
  const bool negativo = texto.find('-') != std::string::npos;
  LONGLONG inteiro = 0;
  LONGLONG decimais = 0;
  int casas = -1;
  for (const char c : texto) {
    if (c == ',')
      casas = 0;
    else if (c >= '0' && c <= '9' && casas < 0)
      inteiro = inteiro * 10 + (c - '0');
    else if (c >= '0' && c <= '9' && casas < 4)
      decimais = decimais * 10 + (c - '0'), ++casas;
  }
  for (; casas < 4; ++casas)
    decimais *= 10;
  const LONGLONG valor = inteiro * 10000 + decimais;
  return negativo ? -valor : valor;
}

class BoletimPontaAPontaTest : public AmbienteDemoTesouraria {
 protected:
  void SetUp() override
  {
    AmbienteDemoTesouraria::SetUp();
    Leiaute("BCX", CAMPOS);
  }

  static void Novembro(PedidoSaldos& pedido)
  {
    pedido.reg.iDataInicial = D(1, 11);
    pedido.reg.iDataFinal = D(30, 11);
    pedido.reg.cTipoPeriodo = 'D';
    pedido.reg.cIncideCPMF = 1;
  }

  // The account's balance at the end of `data` as an accountant sums it
  // from the store: the bank's opening balance and the effective entries
  // available from the account's opening date on.
  LONGLONG SaldoNoDia(WORD conta, WORD data) const
  {
    const _REG_BANCO_ps& banco = m_bancos.at(conta);
    LONGLONG saldo = banco.saldo.int64;
    for (const tagREG_TESOURARIAPS& lancamento : LancamentosDaConta(conta)) {
      const WORD disponivel = lancamento.dataDisponibilidade;
      if (lancamento.previsao == 'N' && disponivel >= banco.dataInicio && disponivel <= data)
        saldo += ValorNaConta(lancamento, conta);
    }
    return saldo;
  }

  // The account's entries, read with a plain query of the store.
  std::vector<tagREG_TESOURARIAPS> LancamentosDaConta(WORD conta) const
  {
    const Armazem armazem(Caminho(), ModoArmazem::Leitura);
    Consulta consulta(armazem.Db(),
                      "SELECT imagem FROM lancamento WHERE empresa = ? AND (conta_entrada = ? OR conta_saida = ?)"
                      " ORDER BY mesano, numero",
                      std::string("DEMO"), conta, conta);
    std::vector<tagREG_TESOURARIAPS> lancamentos;
    while (consulta.Proxima())
      lancamentos.push_back(RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Vista(0)));
    return lancamentos;
  }

  static LONGLONG ValorNaConta(const tagREG_TESOURARIAPS& lancamento, WORD conta)
  {
    LONGLONG valor = 0;
    if (lancamento.contaEntrada == conta)
      valor += lancamento.valor.int64;
    if (lancamento.contaSaida == conta)
      valor -= lancamento.valor.int64;
    return valor;
  }
};

TEST_F(BoletimPontaAPontaTest, IgualAoEsperado)
{
  const struct {
    const char* esperado;
    BYTE agrupado;
    BYTE conciliacao;
  } casos[] = {
      {"/boletim-contas.txt", 0, 0},
      {"/boletim-conciliacao.txt", 0, 1},
      {"/boletim-agrupado.txt", 1, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.esperado);
    PedidoSaldos pedido(13, u"boletim.txt");
    Novembro(pedido);
    pedido.reg.cConciliado = caso.agrupado;
    pedido.reg.cStatusEmitido = caso.conciliacao;
    pedido.Contas(u"12\n13\n");
    ASSERT_EQ(Gera(pedido), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR) + caso.esperado, Relatorio("boletim.txt")));
  }
}

TEST_F(BoletimPontaAPontaTest, SaldosCorridosBatemComORecalculoDoContador)
{
  const WORD inicio = D(1, 11);
  const WORD fim = D(30, 11);
  for (const WORD conta : {12, 13}) {
    SCOPED_TRACE(conta);
    PedidoSaldos pedido(13, u"boletim.txt");
    Novembro(pedido);
    pedido.reg.cStatusEmitido = 1;
    const std::u16string lista = std::u16string(conta == 12 ? u"12" : u"13") + u"\n";
    pedido.Contas(lista.c_str());
    ASSERT_EQ(Gera(pedido), S_OK);
    const Linhas linhas = LinhasDeDados(Relatorio("boletim.txt"));

    // What the store says the account moved in November, by entry date.
    std::multiset<std::pair<WORD, LONGLONG>> daLoja;
    for (const tagREG_TESOURARIAPS& lancamento : LancamentosDaConta(conta)) {
      const WORD disponivel = lancamento.dataDisponibilidade;
      const WORD data = lancamento.dataLancamento;  // copies: fields of a packed record
      const LONGLONG valor = lancamento.valor.int64;
      if (lancamento.previsao == 'N' && disponivel >= inicio && disponivel <= fim) {
        if (lancamento.contaEntrada == conta)
          daLoja.emplace(data, valor);
        if (lancamento.contaSaida == conta)
          daLoja.emplace(data, -valor);
      }
    }

    std::multiset<std::pair<WORD, LONGLONG>> doBoletim;
    std::map<std::string, LONGLONG> bloco;
    std::map<std::string, std::pair<LONGLONG, LONGLONG>> conciliacao;
    LONGLONG saldo = SaldoNoDia(conta, static_cast<WORD>(inicio - 1));
    for (const std::vector<std::string>& linha : linhas) {
      ASSERT_EQ(linha.size(), 9u);
      if (!linha[0].empty()) {  // an entry line
        const LONGLONG valor = Valor(linha[6]);
        doBoletim.emplace(StringParaData(linha[1].c_str()), valor);
        saldo += valor;
        EXPECT_EQ(Valor(linha[7]), saldo) << linha[1] << " " << linha[6];
      } else {
        bloco[linha[2]] = Valor(linha[4]) + Valor(linha[5]);
        conciliacao[linha[2]] = {Valor(linha[4]), Valor(linha[5])};
      }
    }
    EXPECT_GE(doBoletim.size(), 2u) << "a month without movement proves little";
    EXPECT_EQ(doBoletim, daLoja);
    EXPECT_EQ(bloco.at("SALDO ANTERIOR:"), SaldoNoDia(conta, static_cast<WORD>(inicio - 1)));
    EXPECT_EQ(bloco.at("SALDO ATUAL:"), SaldoNoDia(conta, fim));
    EXPECT_EQ(saldo, SaldoNoDia(conta, fim));
    // The bank's statement plus what it has not seen yet is the book.
    const auto [entradasAntes, saidasAntes] = conciliacao.at("LANÇAMENTOS NÃO CONCILIADOS ANTERIOR:");
    EXPECT_EQ(bloco.at("SALDO ANTERIOR EXTRATO:") + entradasAntes - saidasAntes, bloco.at("SALDO ANTERIOR:"));
    const auto [entradasFim, saidasFim] = conciliacao.at("LANÇAMENTOS NÃO CONCILIADOS ATUAL:");
    EXPECT_EQ(bloco.at("SALDO ATUAL EXTRATO:") + entradasFim - saidasFim, bloco.at("SALDO ATUAL:"));
  }
}

}  // namespace
