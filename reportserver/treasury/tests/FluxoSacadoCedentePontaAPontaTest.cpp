// The cash flow by customer/supplier asked of a real VEDROL process: each
// period kind (weeks across a month end, ten-day spans across a year end)
// and the opening balance per period compared byte for byte with its kept
// file; three lines on three days recomputed from the store's own rows as
// an accountant would, to the cent; and every column's side totals equal
// to the sum of their lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/ValoresFluxo.h"
#include "reportserver/treasury/tests/AmbienteSacadoCedente.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char CAMPOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=136|Anterior|22|D\ncampo=103|P1|22|D\ncampo=104|P2|22|D\n"
    "campo=105|P3|22|D\ncampo=106|P4|22|D\ncampo=107|P5|22|D\ncampo=108|P6|22|D\ncampo=109|P7|22|D\n"
    "campo=110|P8|22|D\ncampo=117|Total|22|D\ncampo=137|Geral|22|D\ncampo=135|Código|60|E\n";

class FluxoSacadoCedentePontaAPontaTest : public AmbienteSacadoCedente {
 protected:
  void SetUp() override
  {
    AmbienteSacadoCedente::SetUp();
    Leiaute("FSC", CAMPOS);
  }

  HRESULT Gera(BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    return GeraFluxo(11, tipo, inicio, oQue, porPeriodo);
  }
};

using CasoEsperado = CasoFluxoEsperado;

class FluxoSacadoCedenteEsperadoTest : public FluxoSacadoCedentePontaAPontaTest,
                                       public testing::WithParamInterface<CasoEsperado> {};

TEST_P(FluxoSacadoCedenteEsperadoTest, IgualAoEsperado)
{
  const CasoEsperado& caso = GetParam();
  ASSERT_EQ(Gera(caso.tipo, caso.inicio, caso.oQue, caso.porPeriodo), S_OK);
  EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.arquivo, Relatorio("fluxo.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FluxoSacadoCedenteEsperadoTest,
    testing::Values(CasoEsperado{"fluxo-pessoas-diario.txt", PERIODO_DIARIO, D(2, 3), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-pessoas-semanal.txt", PERIODO_SEMANAL, D(25, 2), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-pessoas-decendial.txt", PERIODO_DECENDIAL, D(25, 12, 2025), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-pessoas-quinzenal.txt", PERIODO_QUINZENAL, D(20, 2), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-pessoas-mensal.txt", PERIODO_MENSAL, D(15, 1), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-pessoas-saldos-por-periodo.txt", PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO,
                                 1}),
    NomeDoCasoFluxo);

// What was received from or paid to a customer, supplier or account on a
// day, from the store's rows: the settlements by their customer/supplier
// and date, the classified entries by their account and availability date
// (a weekend day counts on the Monday after it), in branch 1 only.
class Contador {
 public:
  explicit Contador(const std::string& caminho)
  {
    const Armazem armazem(caminho, ModoArmazem::Leitura);
    Consulta baixas(armazem.Db(), "SELECT imagem FROM baixa WHERE empresa = ?", std::string(EMPRESA_SALDOS));
    while (baixas.Proxima()) {
      const auto baixa = RegistroSemTextos<tagREG_BAIXAPS>(baixas.Vista(0));
      const LONG pessoa = baixa.clienteFornecedor;
      const CY valor = baixa.valorPrincipal;
      m_valores[{pessoa, DiaUtil(baixa.dataBaixa)}] += valor.int64 / 100;
    }
    Consulta lancamentos(armazem.Db(),
                         "SELECT l.imagem, c.texto FROM lancamento l JOIN contas c ON c.empresa = l.empresa "
                         "AND c.origem = 1 AND c.mesano = l.mesano AND c.numero = l.numero WHERE l.empresa = ?",
                         std::string(EMPRESA_SALDOS));
    while (lancamentos.Proxima()) {
      const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(lancamentos.Vista(0));
      const std::vector<std::string> campos = Campos(lancamentos.Blob(1));
      // Nine text lines per accounting line: kind, amount, amount, 0,
      // account, history, branch, 0, 0.
      for (std::size_t i = 0; i + 8 < campos.size(); i += 9) {
        std::string valor = campos[i + 1];
        std::erase(valor, '.');
        std::erase(valor, ',');
        if (std::stoi(campos[i + 6]) == 1)
          m_valores[{std::stol(campos[i + 4]), DiaUtil(lancamento.dataDisponibilidade)}] += std::stoll(valor);
      }
    }
  }

  LONGLONG Centavos(LONG codigo, WORD dia) const
  {
    const auto achado = m_valores.find({codigo, dia});
    return achado == m_valores.end() ? 0 : achado->second;
  }

 private:
  static std::vector<std::string> Campos(const std::string& texto)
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
    return campos;
  }

  static WORD DiaUtil(WORD data)
  {
    while (GetDiaSemana(data, FALSE) == 1 || GetDiaSemana(data, FALSE) == 7)
      ++data;
    return data;
  }

  std::map<std::pair<LONG, WORD>, LONGLONG> m_valores;
};

std::string Reais(LONGLONG centavos) { return std::string(FormataValor(CY{.int64 = centavos * 100})); }

TEST_F(FluxoSacadoCedentePontaAPontaTest, TresLinhasEmTresDiasBatemComOContador)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO), S_OK);
  const auto linhas = PorTitulo();
  const Contador contador(Caminho());
  // Columns of 03/03, 04/03 and 05/03 (fields 104, 105 and 106).
  const std::map<std::size_t, WORD> dias = {{4, D(3, 3)}, {5, D(4, 3)}, {6, D(5, 3)}};
  for (const auto& [classificacao, codigo] : std::map<std::string, LONG>{
           {"1.1.01", CLIENTE_ALFA}, {"3.9", CONTA_RECEITAS_DIVERSAS}, {"4.9", CONTA_DESPESAS_DIVERSAS}}) {
    ASSERT_TRUE(linhas.contains(classificacao));
    for (const auto& [celula, dia] : dias) {
      SCOPED_TRACE(classificacao + " " + std::to_string(dia));
      EXPECT_EQ(linhas.at(classificacao).at(celula), Reais(contador.Centavos(codigo, dia)));
    }
  }
  EXPECT_NE(contador.Centavos(CLIENTE_ALFA, D(5, 3)), 0) << "the settlement is counted";
}

// Each side's total is the sum of its lines in every amount column, and
// each day's result is what came in less what went out.
TEST_F(FluxoSacadoCedentePontaAPontaTest, TotaisDasColunasSaoASomaDasLinhas)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_TODOS), S_OK);
  const auto linhas = PorTitulo();
  const auto centavos = [&](const std::string& titulo, std::size_t celula) {
    std::string texto = linhas.at(titulo).at(celula);
    std::erase(texto, '.');
    std::erase(texto, ',');
    return std::stoll(texto);
  };
  // Cells 2 (before the first day) to 12 (everything).
  for (std::size_t celula = 2; celula <= 12; ++celula) {
    SCOPED_TRACE(celula);
    const LONGLONG entradas = centavos("1.1.01", celula) + centavos("1.1.02", celula) + centavos("3.9", celula);
    const LONGLONG saidas = centavos("2.1.01", celula) + centavos("4.9", celula);
    EXPECT_EQ(centavos("TOTAL ENTRADAS", celula), entradas);
    EXPECT_EQ(centavos("TOTAL SAÍDAS", celula), saidas);
    if (celula >= 3 && celula <= 10) {
      EXPECT_EQ(centavos("RESULTADO", celula), entradas - saidas);
    }
  }
}

}  // namespace
