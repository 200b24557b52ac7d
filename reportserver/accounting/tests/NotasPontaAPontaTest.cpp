// The invoices-with-retentions report asked of a real VEDROL process over
// the tiny demo company: the invoice list and the statement compared byte
// for byte with their kept files, one month's taxes withheld recomputed
// from the store's own invoice rows, and the withholding return handed
// back whole with no file left behind.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "reportserver/receivables/tests/VedrolLocal.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "win32/CodePage.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

// The withheld taxes of the invoice lines, by line type.
constexpr BYTE LINHA_IRRF = 4;
constexpr BYTE LINHA_PIS = 7;
constexpr BYTE LINHA_COFINS = 8;
constexpr BYTE LINHA_CSLL = 10;
constexpr BYTE LINHA_PIS_COFINS_CSLL = 16;
constexpr BYTE DONO_TITULO = 2;

// Cents of an amount as the report prints it ("1.234,56"); empty is zero.
LONGLONG Centavos(const std::string& texto)
{
  LONGLONG valor = 0;
  bool negativo = false;
  for (const char c : texto) {
    if (c == '-')
      negativo = true;
    else if (c >= '0' && c <= '9')
      valor = valor * 10 + (c - '0');
  }
  return negativo ? -valor : valor;
}

class NotasPontaAPontaTest : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    GeraDemoNoSeuDia(TamanhoDemo::Tiny);
  }

  // Code 2 of kind `tipo` over the period, every title whatever its state.
  HRESULT Gera(PedidoSaldos& pedido, BYTE tipo, WORD inicio, WORD fim)
  {
    pedido.reg.iUsuario = 1;
    pedido.reg.lNumeroSessao = 1;
    pedido.reg.bsEmpresa.Libera();
    pedido.reg.bsEmpresa.Guarda(SysAllocString(u"DEMO"));
    pedido.reg.cTipoRelatorio = tipo;
    pedido.reg.cSituacao = 3;
    pedido.reg.iDataInicial = inicio;
    pedido.reg.iDataFinal = fim;
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    return vedrol.GeraRelatorio(pedido.reg);
  }

  // An accountant's sums of the taxes withheld on the invoices of the
  // payables issued in the period, read from the store's rows: IRRF, PIS,
  // COFINS, CSLL and the joint retention. Under the joint code "5952" the
  // three taxes filled beside it are withheld once, jointly.
  std::map<BYTE, LONGLONG> RetidoNasNotas(WORD inicio, WORD fim) const
  {
    const Armazem armazem(Caminho(), ModoArmazem::Leitura);
    Consulta consulta(armazem.Db(),
                      "SELECT v.mesano, v.numero, v.imagem FROM titulo t JOIN valor v ON v.empresa = t.empresa"
                      " AND v.dono = ? AND v.mesano = t.mesano AND v.numero = t.numero"
                      " WHERE t.empresa = ? AND t.tipo = ? AND t.emissao BETWEEN ? AND ?",
                      DONO_TITULO, std::string("DEMO"), static_cast<int>('P'), inicio, fim);
    std::map<std::pair<std::int64_t, std::int64_t>, std::map<BYTE, LONGLONG>> porNota;
    std::set<std::pair<std::int64_t, std::int64_t>> conjuntas;
    while (consulta.Proxima()) {
      const auto linha = RegistroSemTextos<tagREG_VALORES_RECPAGPS>(consulta.Vista(2));
      const std::pair chave{consulta.Inteiro(0), consulta.Inteiro(1)};
      porNota[chave][linha.tipo] += linha.valor.int64 / 100;
      if (linha.tipo == LINHA_PIS_COFINS_CSLL && std::string_view(linha.codigoImposto) == "5952")
        conjuntas.insert(chave);
    }
    std::map<BYTE, LONGLONG> retido;
    for (auto& [chave, impostos] : porNota) {
      if (conjuntas.contains(chave) && impostos[LINHA_PIS] > 0) {
        for (const BYTE tipo : {LINHA_PIS, LINHA_COFINS, LINHA_CSLL}) {
          impostos[LINHA_PIS_COFINS_CSLL] += impostos[tipo];
          impostos[tipo] = 0;
        }
      }
      for (const auto& [tipo, valor] : impostos)
        retido[tipo] += valor;
    }
    return retido;
  }
};

TEST_F(NotasPontaAPontaTest, NotasDePagarIgualAoEsperado)
{
  PedidoSaldos pedido(2, u"notas-pagar.txt");
  ASSERT_EQ(Gera(pedido, 1, D(1, 1), D(30, 11)), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/notas-pagar.txt", Relatorio("notas-pagar.txt")));
}

TEST_F(NotasPontaAPontaTest, DemonstrativoDeRetencoesIgualAoEsperado)
{
  PedidoSaldos pedido(2, u"retencoes.txt");
  ASSERT_EQ(Gera(pedido, 2, D(1, 1), D(30, 11)), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/retencoes.txt", Relatorio("retencoes.txt")));
}

// The demo withholds every kind of tax over the year, each title's flags
// naming the taxes its invoice withheld.
TEST_F(NotasPontaAPontaTest, DemoRetemCadaImpostoNoAno)
{
  const std::map<BYTE, LONGLONG> retido = RetidoNasNotas(D(1, 1), D(31, 12));
  for (const BYTE tipo : {LINHA_IRRF, LINHA_PIS, LINHA_COFINS, LINHA_CSLL, LINHA_PIS_COFINS_CSLL}) {
    SCOPED_TRACE(static_cast<int>(tipo));
    EXPECT_GT(retido.contains(tipo) ? retido.at(tipo) : 0, 0);
  }
}

// Each month's invoice lines carry, column by column, what the store's
// invoice rows withheld.
TEST_F(NotasPontaAPontaTest, RetencoesDoMesBatemComORecalculoDoContador)
{
  int mesesComNotas = 0;
  for (WORD mes = 1; mes <= 11; ++mes) {
    SCOPED_TRACE(mes);
    const WORD inicio = D(1, mes);
    const WORD fim = static_cast<WORD>(D(1, static_cast<WORD>(mes + 1)) - 1);
    const std::map<BYTE, LONGLONG> retido = RetidoNasNotas(inicio, fim);
    PedidoSaldos pedido(2, u"notas-pagar.txt");
    const HRESULT hr = Gera(pedido, 1, inicio, fim);
    if (retido.empty()) {
      EXPECT_EQ(hr, 0x00040078);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    ++mesesComNotas;
    // Layout columns: 101 COFINS, 102 CSLL, ..., 110 IRRF, 114 PIS, 118 joint.
    std::map<BYTE, LONGLONG> impresso;
    for (const auto& linha : LinhasDeDados(Relatorio("notas-pagar.txt"))) {
      ASSERT_GE(linha.size(), 18u);
      impresso[LINHA_COFINS] += Centavos(linha[0]);
      impresso[LINHA_CSLL] += Centavos(linha[1]);
      impresso[LINHA_IRRF] += Centavos(linha[9]);
      impresso[LINHA_PIS] += Centavos(linha[13]);
      impresso[LINHA_PIS_COFINS_CSLL] += Centavos(linha[17]);
    }
    for (const BYTE tipo : {LINHA_IRRF, LINHA_PIS, LINHA_COFINS, LINHA_CSLL, LINHA_PIS_COFINS_CSLL}) {
      SCOPED_TRACE(static_cast<int>(tipo));
      EXPECT_EQ(impresso[tipo], retido.contains(tipo) ? retido.at(tipo) : 0);
    }
  }
  EXPECT_GT(mesesComNotas, 3);
}

// The return comes back in the request; the reports folder keeps nothing.
TEST_F(NotasPontaAPontaTest, DeclaracaoDevolvidaNoPedidoSemArquivoNaPasta)
{
  PedidoSaldos pedido(2, u"dirf.txt");
  ASSERT_EQ(Gera(pedido, 3, D(1, 1), D(30, 11)), S_OK);
  const BSTR nome = pedido.reg.bsArquivo.Resolve();
  const BSTR texto = pedido.reg.bsTrans.Resolve();
  ASSERT_NE(nome, nullptr);
  ASSERT_NE(texto, nullptr);
  const std::string arquivo = Utf16ParaCp1252(std::u16string_view(nome, SysStringLen(nome)));
  const std::string declaracao = Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  EXPECT_TRUE(arquivo.starts_with("ZR_DIRF_") && arquivo.ends_with(".txt") && arquivo.size() == 25) << arquivo;
  ASSERT_FALSE(declaracao.empty());
  ASSERT_EQ(declaracao.size() % 732, 0u);
  for (std::size_t inicio = 0; inicio < declaracao.size(); inicio += 732) {
    EXPECT_EQ(declaracao.substr(inicio + 729, 3), "9\r\n");
    EXPECT_EQ(declaracao.substr(inicio, 8), std::string(8 - std::to_string(inicio / 732 + 1).size(), '0') +
                                                std::to_string(inicio / 732 + 1));
  }
  EXPECT_EQ(declaracao.substr(8, 1), "1");
  EXPECT_EQ(declaracao.substr(23, 8), "DIRF2026");
  for (const auto& entrada : std::filesystem::directory_iterator(m_pasta.Raiz() + "/c/Relatorios"))
    EXPECT_FALSE(entrada.path().filename().string().starts_with("ZR_DIRF")) << entrada.path();
}

// A period without titles is answered 0x00040078: no report, no return.
TEST_F(NotasPontaAPontaTest, SemNadaSelecionadoNenhumArquivo)
{
  for (const BYTE tipo : {0, 1, 2, 3}) {
    SCOPED_TRACE(static_cast<int>(tipo));
    PedidoSaldos pedido(2, u"vazio.txt");
    EXPECT_EQ(Gera(pedido, tipo, D(1, 1, 2020), D(31, 12, 2020)), 0x00040078);
    EXPECT_FALSE(Gerado("vazio.txt"));
    EXPECT_EQ(pedido.reg.bsTrans.Resolve(), nullptr);
  }
  for (const auto& entrada : std::filesystem::directory_iterator(m_pasta.Raiz() + "/c/Relatorios"))
    EXPECT_FALSE(entrada.path().filename().string().starts_with("ZR_DIRF")) << entrada.path();
}

}  // namespace
