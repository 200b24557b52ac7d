#include "reportserver/core/CRelatorioBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "com/FabricaClasses.h"
#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/core/tests/RelatorioTeste.h"
#include "reportserver/core/tests/ServidoresRelatorioFalsos.h"

namespace {

// What reached the builder of one line: each cell's bytes and each detail.
struct Detalhe {
  WORD campo, tipo, tamanho;
  BOOL flag;
  bool operator==(const Detalhe&) const = default;
};
std::ostream& operator<<(std::ostream& saida, const Detalhe& d)
{
  return saida << "{" << d.campo << ", " << d.tipo << ", " << d.tamanho << ", " << d.flag << "}";
}

template <class Linha>
std::vector<std::string> Celulas(const Linha& linha)
{
  std::vector<std::string> celulas;
  for (const CelulaRelatorio& celula : linha.celulas) {
    // As handed, at its full size: the builder keeps a text up to its NUL.
    std::string bytes(celula.bytes);
    if (bytes.size() < celula.tamanho)
      bytes.resize(celula.tamanho, '\0');
    celulas.push_back(std::move(bytes));
  }
  return celulas;
}

template <class Linha>
std::vector<Detalhe> Detalhes(const Linha& linha)
{
  std::vector<Detalhe> detalhes;
  for (const DetalheRelatorio& detalhe : linha.detalhes)
    detalhes.push_back({detalhe.campo, detalhe.tipo, detalhe.tamanho, detalhe.flag});
  return detalhes;
}

// A text padded with zeros to `tamanho` bytes.
std::string Preenchido(const std::string& texto, std::size_t tamanho)
{
  std::string bytes = texto;
  bytes.resize(tamanho, '\0');
  return bytes;
}

template <class Valor>
std::string Bytes(const Valor& valor)
{
  return std::string(reinterpret_cast<const char*>(&valor), sizeof valor);
}

class CRelatorioBaseLinhasTest : public TesteSemVazamentos {
 protected:
  // Layout "TST" choosing `campos` in that order, and the builder made.
  void Monta(const std::vector<WORD>& campos)
  {
    std::string linhas;
    for (const WORD campo : campos)
      linhas += "campo=" + std::to_string(campo) + "|C" + std::to_string(campo) + "|10|E\n";
    m_leiautes.Cria("TST", linhas);
    ASSERT_EQ(m_relatorio.InicializaMontaRelatorio("TST"), S_OK);
  }
  const LinhaRelatorio& Linha(std::size_t indice) const { return m_relatorio.Modelo().Linhas().at(indice); }

  // Fields and the values set on them, in that order (null empties a field).
  using Valores = std::initializer_list<std::pair<WORD, const void*>>;
  enum Nivel { PRINCIPAL, SUBORDINADA };
  // One main line, or one line under the current main line, with `valores`
  // set; what building it answered.
  bool AdicionaLinha(Nivel nivel, Valores valores, bool comDetalhes)
  {
    const bool subordinada = nivel == SUBORDINADA;
    subordinada ? m_relatorio.ComecaLinhaSubordinada() : m_relatorio.ComecaLinha();
    for (const auto& [campo, valor] : valores)
      m_relatorio.SetCampo(campo, valor);
    const bool montada =
        subordinada ? m_relatorio.MontaLinhaSubordinada(comDetalhes) : m_relatorio.MontaLinha(comDetalhes);
    subordinada ? m_relatorio.TerminaLinhaSubordinada() : m_relatorio.TerminaLinha();
    return montada;
  }

  PastaLeiautes m_leiautes;
  RelatorioTeste m_relatorio;
};

TEST_F(CRelatorioBaseLinhasTest, SoCamposEscolhidosERegistradosChegamAoMontador)
{
  Monta({101, 150});  // 150 is chosen but not registered
  const REG_CAMPO_RELATORIO campos[] = {{101, 10, CAMPO_TEXTO, PASSADA_PRIMEIRA},
                                        {999, 10, CAMPO_TEXTO, PASSADA_PRIMEIRA}};  // registered, not chosen
  m_relatorio.SetTotalCamposRelatorio(2, campos);
  const CString nome("abc"), outro("x");
  // 150 is not registered: nothing stored.
  EXPECT_TRUE(AdicionaLinha(PRINCIPAL, {{101, &nome}, {999, &outro}, {150, &outro}}, true));

  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{Preenchido("abc", 10)}));
  EXPECT_EQ(Detalhes(Linha(0)), (std::vector<Detalhe>{{101, CAMPO_TEXTO, 10, TRUE}}));
  EXPECT_FALSE(m_relatorio.ProcuraCampo(150, nullptr));
}

// A registered column without a value, or whose value was set to null, is
// one blank declared as a one-byte text with the column detail flag.
TEST_F(CRelatorioBaseLinhasTest, CampoSemValorVaiEmBranco)
{
  Monta({101, 102, 103});
  const REG_CAMPO_RELATORIO campos[] = {{101, 10, CAMPO_TEXTO, PASSADA_PRIMEIRA},
                                        {102, 4, CAMPO_LONG, PASSADA_PRIMEIRA},
                                        {103, 8, CAMPO_MOEDA, PASSADA_PRIMEIRA}};
  m_relatorio.SetTotalCamposRelatorio(3, campos);
  m_relatorio.DetalheCampos() = 0;
  const LONG numero = 5;
  // The second value of 102 replaces the first with an empty one.
  AdicionaLinha(PRINCIPAL, {{102, &numero}, {102, nullptr}, {103, nullptr}}, true);

  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(Detalhes(Linha(0)), (std::vector<Detalhe>{{101, CAMPO_TEXTO, 1, FALSE},
                                                      {102, CAMPO_TEXTO, 1, FALSE},
                                                      {103, CAMPO_TEXTO, 1, FALSE}}));

  AdicionaLinha(SUBORDINADA, {}, true);
  const LinhaSubordinada& subordinada = Linha(0).subordinadas.at(0);
  EXPECT_EQ(Celulas(subordinada), (std::vector<std::string>{" ", " ", " "}));
  EXPECT_EQ(Detalhes(subordinada).front(), (Detalhe{101, CAMPO_TEXTO, 1, TRUE}));
}

// Pass 0 columns first, then pass 1 columns, each in the layout's order; any
// other pass value is added in both.
TEST_F(CRelatorioBaseLinhasTest, PassadasOrdenamAsColunas)
{
  Monta({101, 102, 103, 104});
  const REG_CAMPO_RELATORIO campos[] = {{101, 2, CAMPO_USHORT, PASSADA_SEGUNDA},
                                        {102, 2, CAMPO_USHORT, PASSADA_PRIMEIRA},
                                        {103, 2, CAMPO_USHORT, PASSADA_AMBAS},
                                        {104, 2, CAMPO_USHORT, PASSADA_PRIMEIRA}};
  m_relatorio.SetTotalCamposRelatorio(4, campos);
  m_relatorio.ComecaLinha();
  for (WORD campo = 101; campo <= 104; ++campo)
    m_relatorio.SetCampo(campo, &campo);
  m_relatorio.MontaLinha(true);
  m_relatorio.TerminaLinha();

  std::vector<WORD> ordem;
  for (const Detalhe& detalhe : Detalhes(Linha(0)))
    ordem.push_back(detalhe.campo);
  EXPECT_EQ(ordem, (std::vector<WORD>{102, 103, 104, 101, 103}));
  EXPECT_EQ(Celulas(Linha(0)).at(3), Bytes(WORD{101}));
}

// Each kind reaches the builder as its bytes with the registered size; a
// line built without details declares nothing.
TEST_F(CRelatorioBaseLinhasTest, ValoresPorTipo)
{
  Monta({101, 102, 103, 104, 105, 106});
  const REG_CAMPO_RELATORIO campos[] = {{101, 2, CAMPO_USHORT, 0}, {102, 2, CAMPO_DATA, 0},
                                        {103, 4, CAMPO_LONG, 0},   {104, 8, CAMPO_MOEDA, 0},
                                        {105, 8, CAMPO_MOEDA_4, 0}, {106, 12, CAMPO_DATA_TEXTO, 0}};
  m_relatorio.SetTotalCamposRelatorio(6, campos);
  const WORD quantidade = 7, data = 9000;
  const LONG numero = -12;
  CY valor{};
  valor.int64 = 123450000;
  const CString dataTexto("01/02/2026");
  AdicionaLinha(PRINCIPAL,
                {{101, &quantidade}, {102, &data}, {103, &numero}, {104, &valor}, {105, &valor}, {106, &dataTexto}},
                false);

  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{Bytes(quantidade), Bytes(data), Bytes(numero),
                                                         Bytes(valor), Bytes(valor),
                                                         Preenchido("01/02/2026", 12)}));
  EXPECT_TRUE(Linha(0).detalhes.empty());
}

TEST_F(CRelatorioBaseLinhasTest, TextoLongoChegaCortadoEm511)
{
  Monta({101});
  const REG_CAMPO_RELATORIO campo{101, 511, CAMPO_TEXTO, 0};
  m_relatorio.SetTotalCamposRelatorio(1, &campo);
  const CString texto(std::string(600, 'x'));
  AdicionaLinha(PRINCIPAL, {{101, &texto}}, true);
  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{std::string(511, 'x')}));
}

// A width above the 512-byte text buffer made the builder read past it; the
// text now stands in a zeroed buffer of the full width.
TEST_F(CRelatorioBaseLinhasTest, LarguraMaiorQueOBufferNaoLeAlemDoTexto)
{
  Monta({101, 102});
  const REG_CAMPO_RELATORIO campos[] = {{101, 700, CAMPO_TEXTO, 0}, {102, 16, CAMPO_LONG, 0}};
  m_relatorio.SetTotalCamposRelatorio(2, campos);
  const CString texto(std::string(600, 'y'));
  const LONG numero = 3;
  AdicionaLinha(PRINCIPAL, {{101, &texto}, {102, &numero}}, false);
  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{Preenchido(std::string(511, 'y'), 700),
                                                         Preenchido(Bytes(numero), 16)}));
}

// Kind 7: the whole text as a C string on a main line, with its width on a
// subordinate line; declared with size 4 in both.
TEST_F(CRelatorioBaseLinhasTest, TextoLivreTamanhoDoMontador)
{
  Monta({101});
  const REG_CAMPO_RELATORIO campo{101, 20, CAMPO_TEXTO_LIVRE, 0};
  m_relatorio.SetTotalCamposRelatorio(1, &campo);
  const CString texto(std::string(600, 'z'));
  AdicionaLinha(PRINCIPAL, {{101, &texto}}, true);
  AdicionaLinha(SUBORDINADA, {{101, &texto}}, true);

  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{std::string(600, 'z')}));
  EXPECT_EQ(Detalhes(Linha(0)), (std::vector<Detalhe>{{101, CAMPO_TEXTO_LIVRE, 4, TRUE}}));
  const LinhaSubordinada& subordinada = Linha(0).subordinadas.at(0);
  EXPECT_EQ(Celulas(subordinada), (std::vector<std::string>{std::string(20, 'z')}));
  EXPECT_EQ(Detalhes(subordinada), (std::vector<Detalhe>{{101, CAMPO_TEXTO_LIVRE, 4, TRUE}}));
}

TEST_F(CRelatorioBaseLinhasTest, DescritorRepetidoValeOUltimo)
{
  const REG_CAMPO_RELATORIO campos[] = {{101, 5, CAMPO_TEXTO, 0}, {101, 8, CAMPO_LONG, 1}};
  m_relatorio.SetTotalCamposRelatorio(2, campos);
  REG_CAMPO_RELATORIO* achado = nullptr;
  ASSERT_TRUE(m_relatorio.ProcuraCampo(101, &achado));
  EXPECT_EQ(achado->wTamanho, 8);
  EXPECT_EQ(achado->wTipo, CAMPO_LONG);

  m_relatorio.AlteraCampoRelatorio({101, 3, CAMPO_TEXTO, 0});
  ASSERT_TRUE(m_relatorio.ProcuraCampo(101, &achado));
  EXPECT_EQ(achado->wTamanho, 3);

  // A new table replaces the old one entirely.
  const REG_CAMPO_RELATORIO novo{102, 2, CAMPO_USHORT, 0};
  m_relatorio.SetTotalCamposRelatorio(1, &novo);
  EXPECT_FALSE(m_relatorio.ProcuraCampo(101, nullptr));
  EXPECT_TRUE(m_relatorio.ProcuraCampo(102, nullptr));
}

// Each direct append: the bytes, the kind and the size it declares.
TEST_F(CRelatorioBaseLinhasTest, AdicoesDiretasDeclaramSoComAFlag)
{
  Monta({101});
  m_relatorio.CampoAtual() = 101;
  CY valor{};
  valor.int64 = 50000;
  const auto adicionaTodos = [&](bool subordinada) {
    m_relatorio.AdicionaValor(valor, subordinada);
    m_relatorio.AdicionaString("abc", 6, subordinada, "Título");
    m_relatorio.AdicionaDataString("01/01/26", 10, subordinada);
    m_relatorio.AdicionaData(9000, subordinada);
    m_relatorio.AdicionaUSHORT(7, subordinada);
    m_relatorio.AdicionaLONG(-1, subordinada);
  };
  const std::vector<std::string> celulas = {Bytes(valor), Preenchido("abc", 6), Preenchido("01/01/26", 10),
                                            Bytes(WORD{9000}), Bytes(WORD{7}), Bytes(LONG{-1})};
  const std::vector<Detalhe> detalhes = {{101, CAMPO_MOEDA, 8, TRUE},      {101, CAMPO_TEXTO, 6, TRUE},
                                         {101, CAMPO_DATA_TEXTO, 10, TRUE}, {101, CAMPO_DATA, 2, TRUE},
                                         {101, CAMPO_USHORT, 2, TRUE},     {101, CAMPO_LONG, 4, TRUE}};

  ASSERT_EQ(m_relatorio.PrimeiraLinha(), 1);  // set by InicializaMontaRelatorio
  m_relatorio.Montador()->InicializaLinha();
  adicionaTodos(false);
  m_relatorio.Montador()->InicializaLinhaSubordinada();
  adicionaTodos(true);
  m_relatorio.Montador()->FinalizaLinhaSubordinada();
  m_relatorio.Montador()->FinalizaLinha();
  m_relatorio.PrimeiraLinha() = 0;
  m_relatorio.PrimeiraLinhaSubordinada() = 0;
  m_relatorio.Montador()->InicializaLinha();
  adicionaTodos(false);
  m_relatorio.Montador()->InicializaLinhaSubordinada();
  adicionaTodos(true);
  m_relatorio.Montador()->FinalizaLinhaSubordinada();
  m_relatorio.Montador()->FinalizaLinha();

  EXPECT_EQ(Celulas(Linha(0)), celulas);
  EXPECT_EQ(Detalhes(Linha(0)), detalhes);
  EXPECT_EQ(Linha(0).detalhes.at(1).texto, "Título");
  EXPECT_EQ(Celulas(Linha(0).subordinadas.at(0)), celulas);
  EXPECT_EQ(Detalhes(Linha(0).subordinadas.at(0)), detalhes);
  EXPECT_EQ(Celulas(Linha(1)), celulas);
  EXPECT_TRUE(Linha(1).detalhes.empty());
  EXPECT_TRUE(Linha(1).subordinadas.at(0).detalhes.empty());
}

// The direct text appends share one buffer: a text after a longer one keeps
// nothing of it, whatever its kind and width.
TEST_F(CRelatorioBaseLinhasTest, TextoDepoisDeUmMaisLongoNadaHerdaDele)
{
  Monta({101});
  m_relatorio.CampoAtual() = 101;
  m_relatorio.Montador()->InicializaLinha();
  m_relatorio.AdicionaString("um texto bem comprido", 30, false, "");
  m_relatorio.AdicionaString("ab", 30, false, "");
  m_relatorio.AdicionaDataString("1", 12, false);
  m_relatorio.AdicionaString("cortado aqui", 7, false, "");
  m_relatorio.AdicionaString("", 30, false, "");
  m_relatorio.Montador()->FinalizaLinha();
  EXPECT_EQ(Celulas(Linha(0)), (std::vector<std::string>{Preenchido("um texto bem comprido", 30), Preenchido("ab", 30),
                                                         Preenchido("1", 12), "cortado", Preenchido("", 30)}));
}

// A lookup whose server fails runs Finaliza, which deletes the builder; a
// report that still adds lines after it dereferenced the null builder.
TEST_F(CRelatorioBaseLinhasTest, LinhasSemMontadorNaoQuebram)
{
  Monta({101});
  const REG_CAMPO_RELATORIO campo{101, 10, CAMPO_TEXTO, 0};
  m_relatorio.SetTotalCamposRelatorio(1, &campo);
  m_relatorio.Finaliza();
  ASSERT_EQ(m_relatorio.Montador(), nullptr);
  const CString texto("abc");
  EXPECT_TRUE(AdicionaLinha(PRINCIPAL, {{101, &texto}}, true));
  EXPECT_TRUE(AdicionaLinha(SUBORDINADA, {}, true));
  m_relatorio.AdicionaValor(CyDe(1), false);
  m_relatorio.AdicionaString("abc", 3, true, "");
  m_relatorio.Finaliza();  // a second Finaliza is harmless
}

class InicializaMontaRelatorioTest : public TesteSemVazamentos {
 protected:
  PastaLeiautes m_leiautes;
  EstadoRelatorio m_filial;
  ClasseRegistrada m_classe{CLSID_QVYH_Filial, FabricaDe<FilialRelatorioFalsa>(m_filial)};
};

TEST_F(InicializaMontaRelatorioTest, PassaASessaoEOPedidoAoMontador)
{
  m_leiautes.Cria("TST", "campo=101|Nome|10|E\ncampo=102|Valor|10|D\n");
  RelatorioTeste relatorio;
  relatorio.Pedido().bsModelo.Guarda(SysAllocString(u""));
  ASSERT_EQ(relatorio.InicializaMontaRelatorio("TST"), S_OK);
  const ConfiguracaoRelatorio& configuracao = relatorio.Modelo().Configuracao();
  EXPECT_EQ(configuracao.empresa, "EMP01");
  EXPECT_EQ(configuracao.usuario, 3);
  EXPECT_EQ(configuracao.sessao, 77);
  EXPECT_EQ(configuracao.razaoSocial, "Empresa Ltda");
  EXPECT_EQ(configuracao.modulo, "ZR");
  EXPECT_EQ(configuracao.codigoRelatorio, "TST");
  EXPECT_EQ(configuracao.arquivo, "relatorio.txt");
  EXPECT_FALSE(configuracao.periodo.has_value());
  EXPECT_EQ(relatorio.QtdeCamposEscolhidos(), 2);
  EXPECT_EQ(m_filial.criados, 0);
}

// A NUL inside the name used to cut it ("nul.txt\0/../../x" wrote "nul.txt"
// and answered 0); a character outside CP1252 became '?' and could collide.
TEST_F(InicializaMontaRelatorioTest, NomeDeArquivoQueAConversaoMudariaERecusado)
{
  m_leiautes.Cria("TST", "campo=101|Nome|10|E\n");
  struct Caso {
    const char* descricao;
    std::u16string nome;
  } casos[] = {
      {"NUL inside", std::u16string(u"nul.txt\0/../../x", 16)},
      {"outside CP1252", u"rel\u0101.txt"},
      {"outside CP1252, CJK", u"\u6587.txt"},
  };
  for (const Caso& caso : casos) {
    RelatorioTeste relatorio;
    relatorio.Pedido().bsArquivo.Guarda(SysAllocStringLen(caso.nome.data(), static_cast<UINT>(caso.nome.size())));
    EXPECT_EQ(relatorio.InicializaMontaRelatorio("TST"), E_INVALIDARG) << caso.descricao;
  }
  RelatorioTeste acentuado;
  acentuado.Pedido().bsArquivo.Guarda(SysAllocString(u"relat\u00F3rio \u20AC 1.txt"));
  ASSERT_EQ(acentuado.InicializaMontaRelatorio("TST"), S_OK);
  EXPECT_EQ(acentuado.Modelo().Configuracao().arquivo, "relat\xF3rio \x80 1.txt");
}

TEST_F(InicializaMontaRelatorioTest, PeriodoCompletadoPelaFilial)
{
  m_leiautes.Cria("TST", "periodo=1\ncampo=101|Nome|10|E\n");
  m_filial.periodo.primeiraData = 100;
  m_filial.periodo.ultimaData = 200;
  struct Caso {
    WORD inicial, final;
    WORD esperadoInicial, esperadoFinal;
    LONG leiturasFilial;
  };
  for (const Caso caso : {Caso{0, 150, 100, 150, 1}, Caso{120, 0, 120, 200, 1}, Caso{0, 0, 100, 200, 1},
                          Caso{110, 150, 110, 150, 0}}) {
    m_filial.leituras.clear();
    RelatorioTeste relatorio;
    relatorio.Pedido().iDataInicial = caso.inicial;
    relatorio.Pedido().iDataFinal = caso.final;
    ASSERT_EQ(relatorio.InicializaMontaRelatorio("TST"), S_OK);
    const auto periodo = relatorio.Modelo().Configuracao().periodo;
    ASSERT_TRUE(periodo.has_value());
    EXPECT_EQ(periodo->inicio, caso.esperadoInicial);
    EXPECT_EQ(periodo->fim, caso.esperadoFinal);
    EXPECT_EQ(m_filial.leituras["BuscaPeriodo"], caso.leiturasFilial);
  }
}

TEST_F(InicializaMontaRelatorioTest, FalhaDaFilialOuDoMontadorVolta)
{
  m_leiautes.Cria("TST", "periodo=1\ncampo=101|Nome|10|E\n");
  m_filial.respostasInicializa = {E_FAIL};
  RelatorioTeste relatorio;
  EXPECT_EQ(relatorio.InicializaMontaRelatorio("TST"), E_FAIL);
  EXPECT_EQ(relatorio.Montador(), nullptr);  // Finaliza ran
  EXPECT_EQ(m_filial.vivos, 0);

  RelatorioTeste semLeiaute;
  EXPECT_LT(semLeiaute.InicializaMontaRelatorio("QQQ"), 0);
  EXPECT_NE(semLeiaute.Montador(), nullptr);  // kept for Finaliza or the destructor
}

}  // namespace
