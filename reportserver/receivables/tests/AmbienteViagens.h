// Test support of the travel reports: the register listing's environment
// (private registry, clock on 15/06/2026, reports and layouts folders, a
// fresh store, fault rules, leak check) with a small company that travels.
//
// The store (GravaViagens): branch 1 "Matriz"; bank 12, cash 11, travellers
// 71 "Ana Viajante" and 72 "Bruno Viajante", expense accounts 65
// "Combustível" and 66 "Hospedagem" (plan "4.5.x"); vehicles 1 and 2;
// histories 21 "Adiantamento de viagem *" and 22 "Despesas de viagem *";
// payment forms 11 "Dinheiro" and 12 "Transferência". In March 2026:
//   advance  date   traveller vehicle km         amount    paid  expenses (account)        settled
//   1        10/03  71        1       1000-1400  1.000,00  1.000 65 300,00 66 450,00       returned 250,00
//   2        20/03  72        1       1400-1500    200,00    200 65  90,00 66 160,00       paid 50,00 more
//   3        25/03  71        -       -            300,00    300 (no expenses yet)
// with refuelling 1200 km 25 l 150,00 and 1400 km 25 l 150,00 on advance 1,
// 1500 km 15 l 90,00 on advance 2.
//
//   class MeuTeste : public AmbienteViagens {};
//   TEST_F(MeuTeste, Algo) { GravaViagens(); LeiauteDe("MAV", "campo=101|Adto|8|D\n"); ... }
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureViagens.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"

inline WORD Marco(WORD dia) { return DataCompacta(dia, 3, 2026); }
inline constexpr LONGLONG REAL = 10000;  // CY units

// A travel entry of the given kind with its number, date and value (reais).
inline tagREG_TESOURARIAPS EntradaViagem(LONG numero, WORD data, BYTE tipo, LONGLONG reais, WORD historico = 0)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, tipo == 4 ? 4 : 5, reais * REAL);
  lancamento.tipoViagem = tipo;
  lancamento.historico = historico;
  lancamento.filial = 1;
  const std::string documento = "DOC" + std::to_string(numero);
  documento.copy(lancamento.numeroDocumento, sizeof lancamento.numeroDocumento - 1);
  return lancamento;
}

class AmbienteViagens : public AmbienteCadastroCFRT {
 protected:
  // A layout file of `codigo` with a title and the given "campo=" lines.
  void LeiauteDe(const std::string& codigo, const std::string& campos) const
  {
    m_pasta.CriaArquivo("leiautes/" + codigo + ".lay", "titulo=" + codigo + "\n" + campos);
  }
  std::string RelatorioDe(const std::string& arquivo) const { return m_pasta.LeArquivo("c/Relatorios/" + arquivo); }
  bool Gerado(const std::string& arquivo) const { return m_pasta.Existe("c/Relatorios/" + arquivo); }

  // An entry filed under the advance with one classification line per
  // element of `linhas` (none when empty).
  static void Entrada(FixtureViagens& f, LONG chave, tagREG_TESOURARIAPS lancamento,
                      const std::vector<LinhaViagem>& linhas = {}, std::string_view complemento = {})
  {
    lancamento.quantidadeContabeis = static_cast<WORD>(linhas.size());
    lancamento.complemento = complemento.empty() ? 0 : 1;
    f.Lancamento(chave, lancamento, complemento, TextoClassificacaoViagem(lancamento, linhas));
  }

  void GravaCadastros() const
  {
    {
      Fixture f(Caminho(), EMPRESA_TESTE);
      f.Filial(1, "Matriz");
    }
    {
      FixtureCadastro f(Caminho(), EMPRESA_TESTE);
      const struct {
        LONG numero;
        const char* classificacao;
        const char* nome;
      } contas[] = {{11, "1.1.01", "Caixa"},          {12, "1.1.02", "Banco"},
                    {71, "1.1.05.01", "Ana Viajante"}, {72, "1.1.05.02", "Bruno Viajante"},
                    {65, "4.5.01", "Combustível"},    {66, "4.5.02", "Hospedagem"}};
      for (const auto& dados : contas) {
        _RegContaPS conta = NovaConta(dados.numero, dados.classificacao, dados.nome, CONTA_ANALITICA);
        PoeTexto(conta.chave, dados.classificacao);
        PoeTexto(conta.codigo, dados.classificacao);
        f.Conta(PLANO_CONTABIL, conta);
      }
    }
    FixtureMestres f(Caminho(), EMPRESA_TESTE);
    f.Veiculo(1, NovoVeiculo("ABC1D23", "Furgão", "Entregas"));
    f.Veiculo(2, NovoVeiculo("XYZ9K87", "Caminhão", "Transferências"));
    f.Historico(21, NovoHistorico("Adiantamento de viagem *", "ADV"));
    f.Historico(22, NovoHistorico("Despesas de viagem *", "DSV"));
    f.TipoCobranca(11, TIPO_PAGAMENTO, NovoTipoCobranca("Dinheiro", "DIN"));
    f.TipoCobranca(12, TIPO_PAGAMENTO, NovoTipoCobranca("Transferência", "TED"));
  }

  void GravaViagens() const
  {
    GravaCadastros();
    FixtureViagens f(Caminho(), EMPRESA_TESTE);
    REG_ADIANTAMENTO_VIAGEM primeiro = NovoAdiantamentoViagem(1, Marco(10), 71, 1, 1000 * REAL);
    primeiro.dataSaida = Marco(8);
    primeiro.filial = 1;
    primeiro.odometroSaida = 1000;
    primeiro.odometroChegada = 1400;
    std::string("AV 1").copy(primeiro.documento, 4);
    f.Adiantamento(primeiro);
    tagREG_TESOURARIAPS pago = EntradaViagem(101, Marco(8), 1, 1000, 21);
    pago.contaSaida = 12;
    pago.formaPagto = 12;
    Entrada(f, 1, pago, {{71, 1000 * REAL, 21, ""}}, "AV 1");
    Entrada(f, 1, EntradaViagem(102, Marco(10), 3, 750, 22),
            {{65, 300 * REAL, 22, "combustível"}, {66, 450 * REAL, 0, "Hotel Central"}}, "prestação de contas");
    tagREG_TESOURARIAPS devolvido = EntradaViagem(103, Marco(10), 4, 250);
    devolvido.contaEntrada = 11;
    devolvido.formaPagto = 11;
    Entrada(f, 1, devolvido, {{11, 250 * REAL, 0, ""}}, "sobra da viagem");
    f.Abastecimento(1, NovoAbastecimento("111", "Posto Sol", 65, 1200, 25 * REAL, 150 * REAL));
    f.Abastecimento(1, NovoAbastecimento("222", "Posto Lua", 65, 1400, 25 * REAL, 150 * REAL));

    REG_ADIANTAMENTO_VIAGEM segundo = NovoAdiantamentoViagem(2, Marco(20), 72, 1, 200 * REAL);
    segundo.filial = 1;
    segundo.odometroSaida = 1400;
    segundo.odometroChegada = 1500;
    f.Adiantamento(segundo);
    tagREG_TESOURARIAPS pagoSegundo = EntradaViagem(104, Marco(20), 1, 200, 21);
    pagoSegundo.contaSaida = 11;
    pagoSegundo.formaPagto = 11;
    Entrada(f, 2, pagoSegundo, {{72, 200 * REAL, 21, ""}});
    Entrada(f, 2, EntradaViagem(105, Marco(20), 3, 250, 22),
            {{65, 90 * REAL, 22, "combustível"}, {66, 160 * REAL, 0, "Pousada do Vale"}});
    Entrada(f, 2, EntradaViagem(106, Marco(20), 2, 50), {{72, 50 * REAL, 0, "reembolso"}});
    f.Abastecimento(2, NovoAbastecimento("333", "Posto Sol", 65, 1500, 15 * REAL, 90 * REAL));

    f.Adiantamento(NovoAdiantamentoViagem(3, Marco(25), 71, 0, 300 * REAL));
    Entrada(f, 3, EntradaViagem(107, Marco(25), 1, 300, 21), {{71, 300 * REAL, 21, ""}});
  }
};

// The request with the output file and the company name; frees them.
struct PedidoViagens {
  explicit PedidoViagens(const char16_t* arquivo)
  {
    reg.bsArquivo.Guarda(SysAllocString(arquivo));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    reg.iDataInicial = Marco(1);
    reg.iDataFinal = Marco(31);
  }
  ~PedidoViagens() { LiberaTextos(reg); }
  PedidoViagens(const PedidoViagens&) = delete;
  PedidoViagens& operator=(const PedidoViagens&) = delete;

  void Texto(BstrSlot REG_VEDROLPS::*campo, const char16_t* texto) { (reg.*campo).Guarda(SysAllocString(texto)); }

  REG_VEDROLPS reg{};
};

// The main and subordinate data lines ("D|...|", "S|...|") of a
// report-line file that show something, each split into its fields.
inline std::vector<std::vector<std::string>> LinhasDeDados(const std::string& arquivo)
{
  std::vector<std::vector<std::string>> linhas;
  std::size_t inicio = 0;
  while (inicio < arquivo.size()) {
    std::size_t fim = arquivo.find("\r\n", inicio);
    if (fim == std::string::npos)
      fim = arquivo.size();
    const std::string linha = arquivo.substr(inicio, fim - inicio);
    inicio = fim + 2;
    if (linha.rfind("D|", 0) != 0 && linha.rfind("S|", 0) != 0)
      continue;
    std::vector<std::string> campos;
    std::size_t parte = 2;
    for (std::size_t barra; (barra = linha.find('|', parte)) != std::string::npos; parte = barra + 1)
      campos.push_back(linha.substr(parte, barra - parte));
    if (std::any_of(campos.begin(), campos.end(), [](const std::string& campo) { return !campo.empty(); }))
      linhas.push_back(std::move(campos));
  }
  return linhas;
}
