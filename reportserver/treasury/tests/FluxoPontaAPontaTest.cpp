// The cash flow by classification asked of a real VEDROL process: each
// period kind (weeks across a month end, ten-day spans across a year end)
// and the opening balance per period compared byte for byte with its kept
// file; three lines on three days recomputed from the store's own rows as
// an accountant would, to the cent; and every column's heading total equal
// to the sum of its lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/ValoresFluxo.h"
#include "reportserver/treasury/tests/AmbienteFluxo.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char CAMPOS[] =
    "campo=101|Conta|60|E\ncampo=102|Nome|52|E\ncampo=103|P1|22|D\ncampo=104|P2|22|D\ncampo=105|P3|22|D\n"
    "campo=106|P4|22|D\ncampo=107|P5|22|D\ncampo=108|P6|22|D\ncampo=109|P7|22|D\ncampo=110|P8|22|D\n"
    "campo=117|Total|22|D\n";

class FluxoPontaAPontaTest : public AmbienteFluxo {
 protected:
  void SetUp() override
  {
    AmbienteFluxo::SetUp();
    Leiaute("FCC", CAMPOS);
  }

  HRESULT Gera(BYTE tipo, WORD inicio, WORD oQue, BYTE porPeriodo = 0)
  {
    return GeraFluxo(10, tipo, inicio, oQue, porPeriodo);
  }
};

using CasoEsperado = CasoFluxoEsperado;

class FluxoEsperadoTest : public FluxoPontaAPontaTest, public testing::WithParamInterface<CasoEsperado> {};

TEST_P(FluxoEsperadoTest, IgualAoEsperado)
{
  const CasoEsperado& caso = GetParam();
  ASSERT_EQ(Gera(caso.tipo, caso.inicio, caso.oQue, caso.porPeriodo), S_OK);
  EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.arquivo, Relatorio("fluxo.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FluxoEsperadoTest,
    testing::Values(CasoEsperado{"fluxo-diario.txt", PERIODO_DIARIO, D(2, 3), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-semanal.txt", PERIODO_SEMANAL, D(25, 2), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-decendial.txt", PERIODO_DECENDIAL, D(25, 12, 2025), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-quinzenal.txt", PERIODO_QUINZENAL, D(20, 2), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-mensal.txt", PERIODO_MENSAL, D(15, 1), FLUXO_TODOS, 0},
                    CasoEsperado{"fluxo-saldos-por-periodo.txt", PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO, 1}),
    NomeDoCasoFluxo);

// What came in and went out of an account on a day, from the store's rows:
// the classified entries by their availability date (a weekend day counts
// on the Monday after it) and the settlements of titles by their date, each
// taking the title's classification in proportion, in branch 1 only.
class Contador {
 public:
  explicit Contador(const std::string& caminho)
  {
    const Armazem armazem(caminho, ModoArmazem::Leitura);
    Consulta lancamentos(armazem.Db(),
                         "SELECT l.imagem, c.texto FROM lancamento l JOIN contas c ON c.empresa = l.empresa "
                         "AND c.origem = 1 AND c.mesano = l.mesano AND c.numero = l.numero WHERE l.empresa = ?",
                         std::string(EMPRESA_SALDOS));
    while (lancamentos.Proxima()) {
      const auto lancamento = RegistroSemTextos<tagREG_TESOURARIAPS>(lancamentos.Vista(0));
      for (const Linha& linha : Linhas(lancamentos.Blob(1)))
        if (linha.filial == 1)
          m_valores[{linha.conta, DiaUtil(lancamento.dataDisponibilidade)}] += linha.centavos;
    }
    Consulta baixas(armazem.Db(),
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

  LONGLONG Centavos(WORD conta, WORD dia) const
  {
    const auto achado = m_valores.find({conta, dia});
    return achado == m_valores.end() ? 0 : achado->second;
  }

 private:
  struct Linha {
    WORD conta;
    WORD filial;
    LONGLONG centavos;
  };

  // Nine text lines per accounting line: kind, amount, amount, 0, account,
  // history, branch, 0, 0 (management lines start with "G").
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
        i -= 1;  // a management line has eight fields
        continue;
      }
      std::string valor = campos[i + 1];
      std::erase(valor, '.');
      std::erase(valor, ',');
      linhas.push_back(Linha{static_cast<WORD>(std::stoi(campos[i + 4])), static_cast<WORD>(std::stoi(campos[i + 6])),
                             std::stoll(valor)});
    }
    return linhas;
  }

  static WORD DiaUtil(WORD data)
  {
    while (GetDiaSemana(data, FALSE) == 1 || GetDiaSemana(data, FALSE) == 7)
      ++data;
    return data;
  }

  std::map<std::pair<WORD, WORD>, LONGLONG> m_valores;
};

std::string Reais(LONGLONG centavos) { return std::string(FormataValor(CY{.int64 = centavos * 100})); }

TEST_F(FluxoPontaAPontaTest, TresLinhasEmTresDiasBatemComOContador)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_REALIZADO), S_OK);
  const auto linhas = PorTitulo();
  const Contador contador(Caminho());
  // Columns of 03/03, 06/03 and 09/03 (fields 104, 107 and 108).
  const std::map<std::size_t, WORD> dias = {{3, D(3, 3)}, {6, D(6, 3)}, {7, D(9, 3)}};
  for (const auto& [classificacao, conta] :
       std::map<std::string, WORD>{{"3.1", CONTA_VENDAS}, {"3.2", CONTA_SERVICOS}, {"4.1", CONTA_ALUGUEL}}) {
    ASSERT_TRUE(linhas.contains(classificacao));
    for (const auto& [celula, dia] : dias) {
      SCOPED_TRACE(classificacao + " " + std::to_string(dia));
      EXPECT_EQ(linhas.at(classificacao).at(celula), Reais(contador.Centavos(conta, dia)));
    }
  }
  EXPECT_NE(contador.Centavos(CONTA_VENDAS, D(6, 3)), 0) << "the settlement is counted";
}

// Each heading totals its accounts, and each day's balance is what came in
// less what went out, transfers netting to nothing.
TEST_F(FluxoPontaAPontaTest, TotaisDasColunasSaoASomaDasLinhas)
{
  ASSERT_EQ(Gera(PERIODO_DIARIO, D(2, 3), FLUXO_TODOS), S_OK);
  const auto linhas = PorTitulo();
  const auto centavos = [&](const std::string& titulo, std::size_t celula) {
    std::string texto = linhas.at(titulo).at(celula);
    std::erase(texto, '.');
    std::erase(texto, ',');
    return std::stoll(texto);
  };
  for (std::size_t celula = 2; celula <= 10; ++celula) {
    SCOPED_TRACE(celula);
    const LONGLONG entradas = centavos("3.1", celula) + centavos("3.2", celula);
    const LONGLONG saidas = centavos("4.1", celula) + centavos("4.2", celula);
    EXPECT_EQ(centavos("ENTRADA DE RECURSOS", celula), entradas);
    EXPECT_EQ(centavos("3", celula), entradas);
    EXPECT_EQ(centavos("SAÍDA DE RECURSOS", celula), saidas);
    EXPECT_EQ(centavos("4", celula), saidas);
    if (celula < 10) {
      EXPECT_EQ(centavos("SALDO NO DIA", celula), entradas - saidas);
    }
  }
}

}  // namespace
