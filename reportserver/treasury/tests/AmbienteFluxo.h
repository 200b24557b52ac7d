// Test support of the cash flows: the bank-balance test company with a plan
// of entry and exit accounts, and in the first fortnight of March 2026
// classified treasury entries, a transfer between two banks, an open
// receivable partly settled and an open payable.
//
//   Plan: 3 RECEITAS (T) > 3.1 Vendas, 3.2 Serviços (A, entry accounts);
//         4 DESPESAS (T) > 4.1 Aluguel, 4.2 Tarifas (A, exit accounts).
//   02/03 is a Monday; the user (3) may use branch 1 only.
// Also what the tests of both cash flows share: the report run in process
// or by a VEDROL process, its kept files, its cells, and the accountant's
// recomputation of the amounts from the store's own rows (ContadorFluxo).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/ValoresFluxo.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/tests/ArquivoEsperado.h"

inline constexpr WORD CONTA_RECEITAS = 100;
inline constexpr WORD CONTA_VENDAS = 101;
inline constexpr WORD CONTA_SERVICOS = 102;
inline constexpr WORD CONTA_DESPESAS = 200;
inline constexpr WORD CONTA_ALUGUEL = 201;
inline constexpr WORD CONTA_TARIFAS = 202;

// A kept file of the cash flow and the request that gives it.
struct CasoFluxoEsperado {
  const char* arquivo;
  BYTE tipo;
  WORD inicio;
  WORD oQue;
  BYTE porPeriodo;
};

// A server call made to fail and how many times (the first calls).
struct CasoFalhaFluxo {
  const char* nome;
  std::string_view servidor;
  const char* metodo;
  int vezes = Falhas::SEMPRE;
};

// A line's cells from the first period column on.
using Valores = std::vector<std::string>;
inline Valores Periodos(const std::vector<std::string>& linha) { return Valores(linha.begin() + 2, linha.end()); }

// An amount in the report's form, from cents.
inline std::string Reais(LONGLONG centavos) { return std::string(FormataValor(CY{.int64 = centavos * 100})); }

// The cents of an amount cell ("-1.234,56").
inline LONGLONG CentavosDaCelula(std::string texto)
{
  std::erase(texto, '.');
  std::erase(texto, ',');
  return std::stoll(texto);
}

class AmbienteFluxo : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    Plano();
    Movimento();
  }

  // An account of the plan marked as an entry (byte 172) or exit (173)
  // account.
  static _RegContaPS ContaFluxo(LONG numero, std::string_view classificacao, std::string_view nome, BYTE tipo,
                                bool entrada, LONG superior = 0)
  {
    _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
    conta.numeroReferencia = superior;
    conta.flags[entrada ? 8 : 9] = 'S';
    return conta;
  }

  // The classification text of one accounting line of `tipo` (1 entry,
  // 2 payable, 4 receivable).
  static std::string Classificacao(BYTE tipo, LONGLONG reais, WORD conta, WORD filial = 1)
  {
    const LinhaContabilFixture linhas[] = {{tipo, reais * REAIS, conta, 0, filial, {}}};
    return TextoClassificacao(linhas);
  }

  void Plano() const
  {
    FixtureCadastro plano(Caminho(), EMPRESA_SALDOS);
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_RECEITAS, "3", "RECEITAS", CONTA_TOTALIZADORA, true));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_VENDAS, "3.1", "Vendas", CONTA_ANALITICA, true, CONTA_RECEITAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_SERVICOS, "3.2", "Serviços", CONTA_ANALITICA, true, CONTA_RECEITAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_DESPESAS, "4", "DESPESAS", CONTA_TOTALIZADORA, false));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_ALUGUEL, "4.1", "Aluguel", CONTA_ANALITICA, false, CONTA_DESPESAS));
    plano.Conta(PLANO_CONTABIL, ContaFluxo(CONTA_TARIFAS, "4.2", "Tarifas", CONTA_ANALITICA, false, CONTA_DESPESAS));
  }

  void Movimento() const
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Lancamento(Lancamento(10, 5, 0, D(3, 3), 1000), "", Classificacao(1, 1000, CONTA_VENDAS));
    fixture.Lancamento(Lancamento(11, 0, 5, D(4, 3), 300), "", Classificacao(1, 300, CONTA_ALUGUEL));
    tagREG_TESOURARIAPS transferencia = Lancamento(12, 15, 5, D(5, 3), 200);
    transferencia.transacao = 6;
    fixture.Lancamento(transferencia);
    // Saturday: counted on Monday 09/03.
    fixture.Lancamento(Lancamento(13, 5, 0, D(7, 3), 50), "", Classificacao(1, 50, CONTA_SERVICOS));
    // A branch the user may not use: counted nowhere.
    tagREG_TESOURARIAPS outraFilial = Lancamento(14, 5, 0, D(3, 3), 70);
    outraFilial.filial = 2;
    fixture.Lancamento(outraFilial, "", Classificacao(1, 70, CONTA_VENDAS, 2));

    tagREG_RECPAGPS receber = NovoTitulo(20, 'R', D(20, 2), 500 * REAIS);
    receber.vencimento = D(10, 3);
    receber.filial = 1;
    receber.valorBaixado.int64 = 200 * REAIS;
    receber.quantidadeBaixas = 1;
    fixture.Titulo(receber);
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(receber), Classificacao(4, 500, CONTA_VENDAS));
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 1;
    baixa.dataBaixa = D(6, 3);
    baixa.valorPrincipal.int64 = 200 * REAIS;
    baixa.banco = 5;
    fixture.Baixa(receber, baixa);

    tagREG_RECPAGPS pagar = NovoTitulo(21, 'P', D(25, 2), 120 * REAIS);
    pagar.vencimento = D(9, 3);
    pagar.filial = 1;
    fixture.Titulo(pagar);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(pagar), Classificacao(2, 120, CONTA_TARIFAS));
  }

  // The report `Relatorio` (code `codigo`) in this process into
  // "fluxo.txt": a request from 02/03/2026 by day, with everything, as
  // `ajusta` leaves it.
  template <class Relatorio>
  HRESULT ExecutaFluxo(BYTE codigo, const std::function<void(REG_VEDROLPS&)>& ajusta)
  {
    PedidoSaldos pedido(codigo, u"fluxo.txt");
    pedido.reg.iDataInicial = D(2, 3);
    pedido.reg.iDataFinal = 0;
    pedido.reg.cTipoPeriodo = PERIODO_DIARIO;
    pedido.reg.iPonteiroHistorico = FLUXO_TODOS;
    if (ajusta)
      ajusta(pedido.reg);
    Relatorio relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, pedido.reg.iUsuario, pedido.reg.lNumeroSessao);
    return relatorio.FluxoCaixa(pedido.reg.bsArquivo.Resolve(), pedido.reg.bsRazaoSocial.Resolve(), pedido.reg,
                                pedido.reg.bsContas.Resolve(), pedido.reg.bsModelo.Resolve());
  }

  // The cash flow of report `codigo` of a kept case, asked of a real VEDROL
  // process, byte for byte against its kept file.
  void ConfereComEsperado(BYTE codigo, const CasoFluxoEsperado& caso)
  {
    ASSERT_EQ(GeraFluxo(codigo, caso.tipo, caso.inicio, caso.oQue, caso.porPeriodo), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.arquivo, Relatorio("fluxo.txt")));
  }

  // The cash flow of report `codigo` into "fluxo.txt", asked of a real
  // VEDROL process.
  HRESULT GeraFluxo(BYTE codigo, BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    PedidoSaldos pedido(codigo, u"fluxo.txt");
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = 0;
    pedido.reg.cTipoPeriodo = tipo;
    pedido.reg.iPonteiroHistorico = oQue;
    pedido.reg.cComissao = porPeriodo;
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  // The data lines of "fluxo.txt" by their first field.
  std::map<std::string, std::vector<std::string>> PorTitulo() const
  {
    std::map<std::string, std::vector<std::string>> linhas;
    for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio("fluxo.txt")))
      if (!linha.empty())
        linhas[linha[0]] = linha;
    return linhas;
  }
};


// A case's test name: its file name without dashes and extension.
inline std::string NomeDoCasoFluxo(const testing::TestParamInfo<CasoFluxoEsperado>& info)
{
  std::string nome = info.param.arquivo;
  std::erase(nome, '-');
  return nome.substr(0, nome.find('.'));
}

// What an accountant recomputes from the store's rows: cents by account
// or customer/supplier code and by day, a day off counting on the next
// business day (weekends only: the test company has no holidays). Each
// Soma adds one kind of row.
class ContadorFluxo {
 public:
  explicit ContadorFluxo(const std::string& caminho) : m_armazem(caminho, ModoArmazem::Leitura) {}

  // The classified treasury entries by account and availability date, in
  // branch 1 only.
  void SomaLancamentos()
  {
    Consulta lancamentos(m_armazem.Db(),
                         "SELECT l.imagem, c.texto FROM lancamento l JOIN contas c ON c.empresa = l.empresa "
                         "AND c.origem = 1 AND c.mesano = l.mesano AND c.numero = l.numero WHERE l.empresa = ?",
                         std::string(EMPRESA_SALDOS));
    while (lancamentos.Proxima()) {
      const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(lancamentos.Vista(0));
      for (const Linha& linha : Linhas(lancamentos.Blob(1)))
        if (linha.filial == 1)
          m_valores[{linha.conta, DiaUtil(lancamento.dataDisponibilidade)}] += linha.centavos;
    }
  }

  // The settlements of titles by their date, each taking the title's
  // classification in proportion, in branch 1 only.
  void SomaBaixasPelaClassificacao()
  {
    Consulta baixas(m_armazem.Db(),
                    "SELECT b.imagem, t.imagem, c.texto FROM baixa b JOIN titulo t ON t.empresa = b.empresa AND "
                    "t.mesano = b.mesano AND t.numero = b.numero JOIN contas c ON c.empresa = b.empresa AND "
                    "c.origem IN (2, 4) AND c.mesano = b.mesano AND c.numero = b.numero WHERE b.empresa = ?",
                    std::string(EMPRESA_SALDOS));
    while (baixas.Proxima()) {
      const auto baixa = RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(0));
      const auto titulo = RegistroSemTextos<tagREG_RECPAGPS>(baixas.Vista(1));
      for (const Linha& linha : Linhas(baixas.Blob(2)))
        if (linha.filial == 1)
          m_valores[{linha.conta, DiaUtil(baixa.dataBaixa)}] +=
              baixa.valorPrincipal.int64 / 100 * linha.centavos / (titulo.valorTitulo.int64 / 100);
    }
  }

  // The settlements by their customer/supplier and date.
  void SomaBaixasPorPessoa()
  {
    Consulta baixas(m_armazem.Db(), "SELECT imagem FROM baixa WHERE empresa = ?", std::string(EMPRESA_SALDOS));
    while (baixas.Proxima()) {
      const auto baixa = RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(0));
      const LONG pessoa = baixa.clienteFornecedor;
      const CY valor = baixa.valorPrincipal;
      m_valores[{pessoa, DiaUtil(baixa.dataBaixa)}] += valor.int64 / 100;
    }
  }

  LONGLONG Centavos(LONG codigo, WORD dia) const
  {
    const auto achado = m_valores.find({codigo, dia});
    return achado == m_valores.end() ? 0 : achado->second;
  }

 private:
  struct Linha {
    LONG conta;
    WORD filial;
    LONGLONG centavos;
  };

  // Nine text lines per accounting line: kind, amount, amount, 0, account,
  // history, branch, 0, 0 (management lines start with "G" and have eight).
  static std::vector<Linha> Linhas(const std::string& texto)
  {
    std::vector<std::string> campos;
    std::string campo;
    for (const char c : texto) {
      if (c == '\n' || c == '\r') {
        campos.push_back(campo);
        campo.clear();
      } else {
        campo.push_back(c);
      }
    }
    std::vector<Linha> linhas;
    for (std::size_t i = 0; i + 8 < campos.size(); i += 9) {
      if (campos[i] == "G") {
        i -= 1;
        continue;
      }
      linhas.push_back(Linha{static_cast<LONG>(std::stol(campos[i + 4])),
                             static_cast<WORD>(std::stoi(campos[i + 6])), CentavosDaCelula(campos[i + 1])});
    }
    return linhas;
  }

  static WORD DiaUtil(WORD data)
  {
    while (GetDiaSemana(data, FALSE) == 1 || GetDiaSemana(data, FALSE) == 7)
      ++data;
    return data;
  }

  const Armazem m_armazem;
  std::map<std::pair<LONG, WORD>, LONGLONG> m_valores;
};
