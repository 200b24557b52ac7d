#include "reportserver/receivables/CRelCompensacoes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/AmbienteOperacoes.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureOperacoes.h"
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

// The last field (before the line's closing "|") of each data line of
// compensation `numero`, in order.
Textos UltimaColuna(const std::string& relatorio, const std::string& numero)
{
  Textos valores;
  std::istringstream linhas(relatorio);
  for (std::string linha; std::getline(linhas, linha);) {
    if (!linha.empty() && linha.back() == '\r')
      linha.pop_back();
    if (linha.rfind("D|" + numero + "|", 0) != 0 || linha.back() != '|')
      continue;
    linha.pop_back();
    valores.push_back(linha.substr(linha.rfind('|') + 1));
  }
  return valores;
}

// Field 110 is the text of the occurrence through which the compensation
// was found, on the lines of both lists.
TEST_F(CRelCompensacoesTest, OcorrenciaMostraOTextoDaOcorrenciaQueAchouACompensacao)
{
  tagREG_RECPAGPS pagar = NovoTitulo(51, 'P', D(1, 7), 40000 * 100);
  tagREG_RECPAGPS receber = NovoTitulo(52, 'R', D(2, 7), 40000 * 100);
  for (tagREG_RECPAGPS* titulo : {&pagar, &receber}) {
    titulo->clienteFornecedor = BETA;
    titulo->filial = 1;
    titulo->vencimento = static_cast<WORD>(titulo->emissao + 30);
    titulo->previsao = 'N';
    titulo->temOcorrencias = 'S';
    titulo->substituido = 'N';
    titulo->indicadorOcorrencia = 'N';
  }
  tagREG_BAIXAPS baixas[2]{};
  for (int i = 0; i < 2; ++i) {
    const tagREG_RECPAGPS& titulo = i == 0 ? pagar : receber;
    baixas[i].mesAno = ChaveDoTitulo(titulo).mesAno;
    baixas[i].numeroTitulo = titulo.numero;
    baixas[i].numeroBaixa = 151 + i;
    baixas[i].clienteFornecedor = BETA;
    baixas[i].dataBaixa = D(10, 7);
    baixas[i].valorPrincipal.int64 = 40000 * 100;
  }
  tagREG_COMPENSACAOPS registro{};
  registro.numero = 30;
  registro.data = D(10, 7);
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    fixture.Titulo(pagar);
    fixture.Titulo(receber);
    fixture.Baixa(pagar, baixas[0]);
    fixture.Baixa(receber, baixas[1]);
    // On the payable, which the report meets first, ahead of the
    // compensation's own occurrence (without a text).
    constexpr std::size_t NUMERO_COMPENSACAO = 20;
    tagREG_OCORRENCIA_1_PS ocorrencia{};
    ocorrencia.bytes[OCORRENCIA_TIPO] = OCORRENCIA_COMPENSACAO;
    std::memcpy(ocorrencia.bytes + NUMERO_COMPENSACAO, &registro.numero, sizeof registro.numero);
    fixture.Ocorrencia(pagar, OCORRENCIA_COMPENSACAO, ocorrencia, "Compensação de julho");
  }
  {
    FixtureOperacoes operacoes(Caminho(), EMPRESA_TESTE);
    operacoes.Compensacao(registro, {baixas[0]}, {baixas[1]});
  }

  Pedido pedido(28, ARQUIVO);
  Pedido::Texto(pedido.reg.bsTrans, "30,12");
  ASSERT_EQ(Executa(pedido), S_OK);
  const std::string relatorio = Relatorio(ARQUIVO);
  EXPECT_EQ(UltimaColuna(relatorio, "30"), (Textos{"Compensação de julho", "Compensação de julho"}));
  EXPECT_EQ(UltimaColuna(relatorio, "12"), (Textos{"", ""}));  // its occurrences hold no text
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
