#include "reportserver/receivables/CRelCompensacoes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteOperacoes.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char ARQUIVO[] = "compensacoes.txt";

using Textos = std::vector<std::string>;

// The first field of each data line with a value, in order.
Textos PrimeiraColuna(const std::string& relatorio)
{
  Textos valores;
  std::istringstream linhas(relatorio);
  for (std::string linha; std::getline(linhas, linha);)
    if (linha.rfind("D|", 0) == 0 && linha.size() > 2 && linha[2] != '|')
      valores.push_back(linha.substr(2, linha.find('|', 2) - 2));
  return valores;
}

const Textos UM = {"1", "1", "Total Compensado"};
const Textos DOZE = {"12", "12", "Total Compensado"};

Textos Junta(const Textos& a, const Textos& b)
{
  Textos junto = a;
  junto.insert(junto.end(), b.begin(), b.end());
  return junto;
}

class CRelCompensacoesTest : public AmbienteOperacoes {
 protected:
  void SetUp() override
  {
    AmbienteOperacoes::SetUp();
    GravaEmpresa();
  }

  static HRESULT Executa(Pedido& pedido)
  {
    CRelCompensacoes relatorio;
    relatorio.Inicializa(EMPRESA_TESTE, 1, 7);
    return relatorio.Compensacoes(&pedido.reg);
  }

  template <class Ajuste>
  Textos Impressos(Ajuste&& ajusta)
  {
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/" + ARQUIVO);
    Pedido pedido(28, ARQUIVO);
    ajusta(pedido);
    const HRESULT resultado = Executa(pedido);
    if (resultado == NADA_A_IMPRIMIR) {
      EXPECT_FALSE(Gerado(ARQUIVO));
      return {};
    }
    EXPECT_EQ(resultado, S_OK);
    return PrimeiraColuna(Relatorio(ARQUIVO));
  }
};

TEST_F(CRelCompensacoesTest, PeloServidorIgualAoEsperado)
{
  Pedido pedido(28, ARQUIVO);
  ASSERT_EQ(PeloServidor(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/compensacoes.txt", Relatorio(ARQUIVO)));
}

// The numbers asked for only narrow those found through the titles; 7 is
// on titles not to be compensated and is never found.
TEST_F(CRelCompensacoesTest, NumerosPedidosEstreitamOsAchados)
{
  const struct {
    const char* numeros;
    const char* contas;
    Textos esperados;
  } casos[] = {
      {"", "", Junta(UM, DOZE)},
      {"12,1", "", Junta(UM, DOZE)},
      {"12", "", DOZE},
      {"7", "", {}},
      {"3-5", "", {}},
      // A wide range narrows as well, without a number made for each of it.
      {"1-2000000000", "", Junta(UM, DOZE)},
      {"", "120\n", UM},  // Beta's titles only
      {"12", "120\n", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.numeros << " / " << caso.contas);
    EXPECT_EQ(Impressos([&](Pedido& pedido) {
                if (*caso.numeros != '\0')
                  Pedido::Texto(pedido.reg.bsTrans, caso.numeros);
                if (*caso.contas != '\0')
                  Pedido::Texto(pedido.reg.bsContas, caso.contas);
              }),
              caso.esperados);
  }
}

// Each compensation is on two titles of the period: the server is asked once.
TEST_F(CRelCompensacoesTest, CompensacaoDeDoisTitulosLidaUmaVez)
{
  m_falhas->LigaRegistro(true);
  Pedido pedido(28, ARQUIVO);
  ASSERT_EQ(Executa(pedido), S_OK);
  Textos pedidas;
  for (const ChamadaServidor& chamada : m_falhas->Chamadas())
    if (chamada.metodo == "BuscaCompensacao")
      pedidas.push_back(chamada.argumentos);
  EXPECT_EQ(pedidas, (Textos{"numero=12", "numero=1"}));
}

TEST_F(CRelCompensacoesTest, NadaNoPeriodoEFalhasDoServidor)
{
  {
    Pedido pedido(28, ARQUIVO);
    pedido.reg.iDataInicial = D(1, 10);  // no title in October or November
    EXPECT_EQ(Executa(pedido), NADA_A_IMPRIMIR);
  }
  for (const char* metodo : {"BuscaCompensacao", "BuscaBaixa", "BuscaTitulo"}) {
    SCOPED_TRACE(metodo);
    m_falhas->Limpa();
    m_falhas->FalhaNaChamada(SERVIDOR_RECPAG, metodo, E_FAIL);
    Pedido pedido(28, ARQUIVO);
    EXPECT_EQ(Executa(pedido), E_FAIL);
    EXPECT_FALSE(Gerado(ARQUIVO));
  }
}

}  // namespace
