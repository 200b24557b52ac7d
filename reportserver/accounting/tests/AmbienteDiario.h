// Test support of the auxiliary journal: the bank-balance reports' company
// (registry, reports folder, clock on 15/04/2026, store, fault rules) with
// its receivables: customers 1 ("Alfa Comércio") and 102 ("Beta Serviços")
// of the chart of accounts, branches 3 and 203 (account 102 of branch 3 and
// account 1 of branch 203 write the same digits "10203"), the document type
// "Duplicata", the history "Venda *", and two accounting accounts, 301
// (entry side) and 401 (exit side).
//
//   class MeuTeste : public AmbienteDiario {};
//   TEST_F(MeuTeste, Algo) {
//     Titulo(NovoTituloDiario(7, CLIENTE_ALFA, 203, D(5, 3), 40));
//     const Linhas linhas = Gera(0);
//   }
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "reportserver/accounting/CDiarioAuxiliar.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/recpag/ArmazemRecPag.h"

inline constexpr LONG CLIENTE_ALFA = 1;
inline constexpr LONG CLIENTE_BETA = 102;
inline constexpr WORD CONTA_CLIENTES = 301;
inline constexpr WORD CONTA_RECEITA = 401;
inline constexpr WORD DUPLICATA = 1;
inline constexpr WORD HISTORICO_VENDA = 9;
inline constexpr char ARQUIVO_DIARIO[] = "diario.txt";

// A receivable of `reais` of the customer and branch, issued (and entered)
// on `emissao`, due 30 days later.
inline tagREG_RECPAGPS NovoTituloDiario(LONG numero, LONG cliente, WORD filial, WORD emissao, LONGLONG reais)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', emissao, reais * REAIS);
  titulo.clienteFornecedor = cliente;
  titulo.filial = filial;
  titulo.dataEntSai = emissao;
  titulo.vencimento = static_cast<WORD>(emissao + 30);
  titulo.tipoDocumento = DUPLICATA;
  PoeTexto(titulo.numeroTitulo, "DUP-" + std::to_string(numero));
  return titulo;
}

// A settlement of the title on `data`, of `reais` before its values.
inline tagREG_BAIXAPS NovaBaixaDiario(const tagREG_RECPAGPS& titulo, LONG numero, WORD data, LONGLONG reais)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.clienteFornecedor = titulo.clienteFornecedor;
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = reais * REAIS;
  return baixa;
}

class AmbienteDiario : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    for (const auto& [conta, classificacao, nome] :
         {std::tuple{CLIENTE_ALFA, "1.1.2.01", "Alfa Comércio"}, std::tuple{CLIENTE_BETA, "1.1.2.02", "Beta Serviços"}}) {
      _RegContaPS cliente = NovaConta(conta, classificacao, nome, CONTA_SINTETICA);
      cliente.codigoCadastro = 1000 + conta;
      plano.Conta(PLANO_CONTABIL, cliente);
      plano.Pessoa(1000 + conta, PessoaCadastro{});
    }
    _RegContaPS clientes = NovaConta(CONTA_CLIENTES, "1.1.3.01", "Clientes a Receber", CONTA_ANALITICA);
    clientes.flags[172 - 164] = 'S';
    plano.Conta(PLANO_CONTABIL, clientes);
    _RegContaPS receita = NovaConta(CONTA_RECEITA, "3.1.1.01", "Receita de Vendas", CONTA_ANALITICA);
    receita.flags[173 - 164] = 'S';
    plano.Conta(PLANO_CONTABIL, receita);
    plano.Conclui();
    FixtureMestres mestres(Caminho(), EMPRESA_SALDOS);
    mestres.Documento(DUPLICATA, NovoDocumento("Duplicata", "DUP"));
    mestres.Historico(HISTORICO_VENDA, NovoHistorico("Venda *", "VDA"));
    mestres.Conclui();
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Filial(3, "Filial Três");
    fixture.Filial(203, "Filial Duzentos e Três");
  }

  // Files the title with its settlements, counting them in the title.
  void Titulo(tagREG_RECPAGPS titulo, const std::vector<tagREG_BAIXAPS>& baixas = {},
              std::string_view complemento = {}) const
  {
    titulo.quantidadeBaixas = static_cast<WORD>(baixas.size());
    for (const tagREG_BAIXAPS& baixa : baixas)
      titulo.valorBaixado.int64 += baixa.valorPrincipal.int64;
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Titulo(titulo, complemento);
    for (const tagREG_BAIXAPS& baixa : baixas)
      fixture.Baixa(titulo, baixa);
  }

  // The journal of `tipo` over March 2026 (or as `ajusta` changes it).
  HRESULT Executa(BYTE tipo, const std::function<void(PedidoSaldos&)>& ajusta = {}) const
  {
    PedidoSaldos pedido(1, u"diario.txt");
    pedido.reg.cTipoRelatorio = tipo;
    if (ajusta)
      ajusta(pedido);
    CDiarioAuxiliar diario;
    diario.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return diario.DiarioAuxiliar(pedido.reg);
  }

  Linhas Gera(BYTE tipo, const std::function<void(PedidoSaldos&)>& ajusta = {}) const
  {
    EXPECT_EQ(Executa(tipo, ajusta), S_OK);
    return LinhasDeDados(Relatorio(ARQUIVO_DIARIO));
  }
};
