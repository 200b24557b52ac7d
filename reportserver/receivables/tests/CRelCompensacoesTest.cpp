#include "reportserver/receivables/CRelCompensacoes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "reportserver/receivables/tests/RelatorioDeOperacoes.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

constexpr char ARQUIVO[] = "compensacoes.txt";

const Textos UM = {"1", "1", "Total Compensado"};
const Textos DOZE = {"12", "12", "Total Compensado"};

Textos Junta(const Textos& a, const Textos& b)
{
  Textos junto = a;
  junto.insert(junto.end(), b.begin(), b.end());
  return junto;
}

class CRelCompensacoesTest : public RelatorioDeOperacoes<CRelCompensacoes, &CRelCompensacoes::Compensacoes, 28> {
 protected:
  CRelCompensacoesTest() : RelatorioDeOperacoes(ARQUIVO) {}
};

TEST_F(CRelCompensacoesTest, PeloServidorIgualAoEsperado)
{
  Pedido pedido(28, ARQUIVO);
  ASSERT_EQ(PeloServidor(pedido.reg), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/compensacoes.txt", Relatorio(ARQUIVO)));
}

// The numbers asked for only narrow those found through the titles; 7 is
// on titles not to be compensated and is never found.
// The period's titles are read a block at a time: compensations found past
// the first block print as when they were in it.
TEST_F(CRelCompensacoesTest, TitulosAlemDoPrimeiroBlocoDaLeitura)
{
  const std::string umBloco = Impresso();
  GravaTitulosSemOcorrencias(Caminho(), TITULOS_POR_BLOCO + 100);
  EXPECT_EQ(Impresso(), umBloco);
  EXPECT_EQ(PrimeiraColuna(umBloco), Junta(UM, DOZE));
}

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

// The fields of each data line of compensation `numero`, in order.
std::vector<Textos> LinhasDaCompensacao(const std::string& relatorio, const std::string& numero)
{
  std::vector<Textos> linhasDaCompensacao;
  std::istringstream linhas(relatorio);
  for (std::string linha; std::getline(linhas, linha);) {
    if (!linha.empty() && linha.back() == '\r')
      linha.pop_back();
    if (linha.rfind("D|" + numero + "|", 0) != 0 || linha.back() != '|')
      continue;
    Textos campos;  // each ended by its "|", the last one too
    for (std::size_t inicio = 2, fim = linha.find('|', inicio); fim != std::string::npos;
         inicio = fim + 1, fim = linha.find('|', inicio))
      campos.push_back(linha.substr(inicio, fim - inicio));
    linhasDaCompensacao.push_back(campos);
  }
  return linhasDaCompensacao;
}

// One field (0 = 101) of each data line of compensation `numero`.
Textos ColunaDaCompensacao(const std::string& relatorio, const std::string& numero, std::size_t campo)
{
  Textos valores;
  for (const Textos& campos : LinhasDaCompensacao(relatorio, numero))
    valores.push_back(campo < campos.size() ? campos[campo] : std::string());
  return valores;
}

// The last field of each data line of compensation `numero`.
Textos UltimaColuna(const std::string& relatorio, const std::string& numero)
{
  Textos valores;
  for (const Textos& campos : LinhasDaCompensacao(relatorio, numero))
    valores.push_back(campos.empty() ? std::string() : campos.back());
  return valores;
}

// A title of the compensations written by the tests below: open, with
// occurrences, not replaced.
tagREG_RECPAGPS TituloCompensado(LONG numero, char tipo, LONG pessoa, WORD emissao, LONGLONG centavos)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, centavos * 100);
  titulo.clienteFornecedor = pessoa;
  titulo.filial = 1;
  titulo.vencimento = static_cast<WORD>(emissao + 30);
  titulo.previsao = 'N';
  titulo.temOcorrencias = 'S';
  titulo.substituido = 'N';
  titulo.indicadorOcorrencia = 'N';
  std::snprintf(titulo.numeroTitulo, sizeof titulo.numeroTitulo, "DOC%d", static_cast<int>(numero));
  return titulo;
}

// The settlement of the whole title on `data`, with its number text.
tagREG_BAIXAPS BaixaCompensada(const tagREG_RECPAGPS& titulo, WORD data, const char* texto)
{
  tagREG_BAIXAPS baixa{};
  baixa.mesAno = ChaveDoTitulo(titulo).mesAno;
  baixa.numeroTitulo = titulo.numero;
  baixa.numeroBaixa = 100 + titulo.numero;
  baixa.clienteFornecedor = titulo.clienteFornecedor;
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = titulo.valorTitulo.int64;
  std::strncpy(baixa.numero, texto, sizeof baixa.numero - 1);
  return baixa;
}

// The occurrence through which the report finds compensation `numero`.
void OcorrenciaDaCompensacao(Fixture& fixture, const tagREG_RECPAGPS& titulo, LONG numero, std::string_view texto)
{
  constexpr std::size_t NUMERO_COMPENSACAO = 20;
  tagREG_OCORRENCIA_1_PS ocorrencia{};
  ocorrencia.bytes[OCORRENCIA_TIPO] = OCORRENCIA_COMPENSACAO;
  std::memcpy(ocorrencia.bytes + NUMERO_COMPENSACAO, &numero, sizeof numero);
  fixture.Ocorrencia(titulo, OCORRENCIA_COMPENSACAO, ocorrencia, texto);
}

// Each side of a compensation is listed by the name of the customer or
// supplier ignoring case ("aurora" between "Alfa" and "Beta"), then the
// settlement date, then the settlement's number text ignoring case ("a-9"
// before "B-1"), whatever order the server gives them in.
TEST_F(CRelCompensacoesTest, CadaLadoOrdenadoPorNomeDataENumeroSemDiferirMaiusculas)
{
  constexpr LONG AURORA = 130;
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_TESTE);
    _RegContaPS aurora = ContaDePessoa(AURORA, "1.1.03", "aurora Serviços", CLIENTE);
    std::strcpy(aurora.codigo, "C01003");
    cadastro.Conta(PLANO_CONTABIL, aurora);
  }
  const WORD emissao = D(1, 7);
  const tagREG_RECPAGPS pagar[] = {
      TituloCompensado(41, 'P', BETA, emissao, 10000),  TituloCompensado(42, 'P', ALFA, emissao, 20000),
      TituloCompensado(43, 'P', AURORA, emissao, 30000), TituloCompensado(44, 'P', ALFA, emissao, 40000),
      TituloCompensado(45, 'P', ALFA, emissao, 50000),
  };
  const tagREG_BAIXAPS primeira[] = {
      BaixaCompensada(pagar[0], D(1, 7), "y"),   BaixaCompensada(pagar[1], D(6, 7), "A-0"),
      BaixaCompensada(pagar[2], D(1, 7), "x"),   BaixaCompensada(pagar[3], D(5, 7), "B-1"),
      BaixaCompensada(pagar[4], D(5, 7), "a-9"),
  };
  const tagREG_RECPAGPS receber[] = {TituloCompensado(46, 'R', ZETA, emissao, 70000),
                                     TituloCompensado(47, 'R', ZETA, emissao, 80000)};
  const tagREG_BAIXAPS segunda[] = {BaixaCompensada(receber[0], D(3, 7), "r"),
                                    BaixaCompensada(receber[1], D(2, 7), "s")};
  tagREG_COMPENSACAOPS registro{};
  registro.numero = 40;
  registro.data = D(6, 7);
  {
    Fixture fixture(Caminho(), EMPRESA_TESTE);
    for (const tagREG_RECPAGPS& titulo : pagar)
      fixture.Titulo(titulo);
    for (const tagREG_RECPAGPS& titulo : receber)
      fixture.Titulo(titulo);
    for (std::size_t i = 0; i < std::size(pagar); ++i)
      fixture.Baixa(pagar[i], primeira[i]);
    for (std::size_t i = 0; i < std::size(receber); ++i)
      fixture.Baixa(receber[i], segunda[i]);
    OcorrenciaDaCompensacao(fixture, pagar[0], registro.numero, "Encontro de contas");
  }
  FixtureOperacoes(Caminho(), EMPRESA_TESTE).Compensacao(registro, primeira, segunda);

  Pedido pedido(28, ARQUIVO);
  Pedido::Texto(pedido.reg.bsTrans, "40");
  ASSERT_EQ(Executa(pedido), S_OK);
  const std::string relatorio = Relatorio(ARQUIVO);
  EXPECT_EQ(ColunaDaCompensacao(relatorio, "40", 2),
            (Textos{"DOC45", "DOC44", "DOC42", "DOC43", "DOC41", "DOC47", "DOC46"}));
  // The second side's sum closes the compensation.
  const Textos total = Junta({"40", "40", "40", "40", "40", "40", "40"}, {"Total Compensado"});
  EXPECT_EQ(PrimeiraColuna(relatorio), total);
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
