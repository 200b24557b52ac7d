// The invoices-with-retentions report over a small company: which invoices
// a code list keeps, the titles that share an invoice, and the withholding
// return's failures, which leave no file and set nothing in the request.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "reportserver/accounting/CNotasFiscais.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/recpag/ArmazemRecPag.h"

namespace {

constexpr LONG FORNECEDOR = 5001;
constexpr LONG OUTRO_FORNECEDOR = 5002;
constexpr WORD CONTA_SERVICOS = 301;
constexpr WORD CONTA_MATERIAIS = 302;

tagREG_VALORES_RECPAGPS Linha(BYTE tipo, LONGLONG valor, const char* codigo = "")
{
  tagREG_VALORES_RECPAGPS linha{};
  linha.tipo = tipo;
  linha.valor.int64 = valor;
  linha.base.int64 = 0;
  std::strncpy(linha.codigoImposto, codigo, sizeof linha.codigoImposto - 1);
  return linha;
}

class CNotasFiscaisTest : public AmbienteSaldos {
 protected:
  void SetUp() override
  {
    AmbienteSaldos::SetUp();
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Pessoa(FORNECEDOR, TipoPessoa::Fornecedor, "Fornecedor Um");
    fixture.Pessoa(OUTRO_FORNECEDOR, TipoPessoa::Fornecedor, "Fornecedor Dois");
  }

  // A payable of `valor` reais issued and settled on `data`, with the
  // retention flags `bits`, document kind `documento` and text `texto`.
  tagREG_RECPAGPS Pagar(LONG numero, LONG pessoa, WORD data, LONGLONG valor, BYTE bits, WORD documento = 0,
                        const char* texto = "", bool comNota = false) const
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_RECPAGPS titulo = NovoTitulo(numero, 'P', data, valor * REAIS);
    titulo.clienteFornecedor = pessoa;
    titulo.filial = 1;
    titulo.temValores = comNota ? 'S' : 'N';
    titulo.tipoRetencao = bits;
    titulo.tipoDocumento = documento;
    std::strncpy(titulo.numeroTitulo, texto, sizeof titulo.numeroTitulo - 1);
    titulo.quantidadeBaixas = 1;
    titulo.quantidadeContabeis = 2;  // classified when Contas files its lines
    titulo.valorBaixado.int64 = valor * REAIS;
    fixture.Titulo(titulo);
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = numero;
    baixa.dataBaixa = data;
    baixa.valorPrincipal.int64 = valor * REAIS;
    fixture.Baixa(titulo, baixa);
    return titulo;
  }

  // The same carrying the invoice `nota` of `bruto` reais with the tax
  // lines given.
  void Titulo(LONG numero, LONG pessoa, WORD data, LONGLONG valor, const char* nota, LONGLONG bruto,
              std::vector<tagREG_VALORES_RECPAGPS> impostos, BYTE bits = 0x09, const char* texto = "") const
  {
    const tagREG_RECPAGPS titulo = Pagar(numero, pessoa, data, valor, bits, 0, texto, true);
    tagREG_VALORES_RECPAGPS cabeca = Linha(2, bruto * REAIS);
    cabeca.valorLiquido.int64 = bruto * REAIS;
    cabeca.data = data;
    std::strncpy(cabeca.numero, nota, sizeof cabeca.numero - 1);
    impostos.insert(impostos.begin(), cabeca);
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), impostos, "Serviços\n");
  }

  // The supplier's register, a legal entity of the plan, and the accounts
  // its payables are classified on.
  void Registra(LONG pessoa, std::string_view nome) const
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA_SALDOS);
    cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    _RegContaPS conta = NovaConta(pessoa, "2.1.01", nome, CONTA_ANALITICA);
    conta.flags[FLAG_CONTA_FORNECEDOR] = 'S';
    conta.codigoCadastro = pessoa + 1000;
    cadastro.Conta(PLANO_CONTABIL, conta);
    PessoaCadastro registro;
    registro.principal.tipo = CFRT_TIPO_FORNECEDOR;
    std::memcpy(registro.principal.nome, nome.data(), std::min(nome.size(), sizeof registro.principal.nome - 1));
    cadastro.Pessoa(conta.codigoCadastro, registro);
    for (const auto& [numero, classificacao] : {std::pair{CONTA_SERVICOS, "4.1.01"}, std::pair{CONTA_MATERIAIS, "4.1.02"}}) {
      _RegContaPS despesa = NovaConta(numero, classificacao, classificacao, CONTA_ANALITICA);
      despesa.flags[173 - 164] = despesa.flags[174 - 164] = 'S';  // payables and treasury classify on it
      cadastro.Conta(PLANO_CONTABIL, despesa);
    }
  }

  // The detail lines of the statement: code, document and base.
  std::vector<std::array<std::string, 3>> Detalhes(PedidoSaldos& pedido, std::u16string_view tiposTitulo,
                                                   std::u16string_view contas)
  {
    Leiaute("DRE", "campo=101|Codigo|6|E\ncampo=102|Data|8|E\ncampo=103|Mes|5|E\ncampo=104|Documento|20|E\n"
                   "campo=105|Retido|12|D\ncampo=106|Base|12|D\ncampo=107|Deducoes|12|D\n");
    pedido.reg.bsTipoTitulo.Guarda(SysAllocStringLen(tiposTitulo.data(), static_cast<UINT>(tiposTitulo.size())));
    pedido.reg.bsTrans.Guarda(SysAllocStringLen(contas.data(), static_cast<UINT>(contas.size())));
    EXPECT_EQ(Gera(pedido, 2), S_OK);
    std::vector<std::array<std::string, 3>> detalhes;
    for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio("dre.txt")))
      if (linha.size() > 5 && linha[1].size() == 8)  // a date: a detail line
        detalhes.push_back({linha[0], linha[3], linha[5]});
    std::sort(detalhes.begin(), detalhes.end());
    return detalhes;
  }

  HRESULT Gera(PedidoSaldos& pedido, BYTE tipo, const char16_t* codigos = u"")
  {
    pedido.reg.cTipoRelatorio = tipo;
    pedido.reg.cSituacao = 3;
    pedido.reg.bsListaNiveis.Guarda(SysAllocString(codigos));
    CNotasFiscais relatorio;
    relatorio.Inicializa(EMPRESA_SALDOS, 3, 77);
    return relatorio.NotasFiscais(&pedido.reg);
  }

  static std::size_t Contam(const std::string& arquivo, std::string_view inicio)
  {
    std::size_t linhas = 0;
    for (std::size_t p = 0; p < arquivo.size();) {
      const std::size_t fim = arquivo.find("\r\n", p);
      linhas += std::string_view(arquivo).substr(p, fim - p).starts_with(inicio) ? 1 : 0;
      p = fim == std::string::npos ? arquivo.size() : fim + 2;
    }
    return linhas;
  }

  bool SemDeclaracaoNaPasta() const
  {
    for (const auto& entrada : std::filesystem::directory_iterator(m_pasta.Raiz() + "/c/Relatorios"))
      if (entrada.path().filename().string().starts_with("ZR_DIRF"))
        return false;
    return true;
  }
};

// Kinds 0 and 1 keep only the invoices that carry a listed code.
TEST_F(CNotasFiscaisTest, ListaDeCodigosEscolheAsNotas)
{
  Titulo(1, FORNECEDOR, D(10, 3), 1000, "101", 1000, {Linha(16, 46 * REAIS + 5000, "5952")});
  Titulo(2, FORNECEDOR, D(11, 3), 2000, "102", 2000, {Linha(4, 30 * REAIS, "1708")});
  const struct {
    const char16_t* codigos;
    std::size_t linhas;
  } casos[] = {{u"5952", 1}, {u"1708,5952", 2}, {u"", 2}, {u"0588", 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.codigos, caso.codigos + std::char_traits<char16_t>::length(caso.codigos)));
    PedidoSaldos pedido(2, u"notas.txt");
    const HRESULT hr = Gera(pedido, 1, caso.codigos);
    if (caso.linhas == 0) {
      EXPECT_EQ(hr, S_NOTAS_SEM_DADOS);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Contam(Relatorio("notas.txt"), "D|") - 1, caso.linhas);  // less the blank first line
  }
}

// One invoice on three titles: the invoice's line takes the first title,
// the others come on subordinate lines only when a title field is chosen.
TEST_F(CNotasFiscaisTest, NotaDeTresTitulosLinhasSubordinadas)
{
  for (LONG numero = 1; numero <= 3; ++numero)
    Titulo(numero, FORNECEDOR, D(10, 3), 100 * numero, "555", 600, {Linha(16, 27 * REAIS + 9000, "5952")});
  Titulo(4, OUTRO_FORNECEDOR, D(10, 3), 600, "555", 600, {Linha(16, 27 * REAIS + 9000, "5952")});
  const struct {
    const char* campos;
    std::size_t principais;
    std::size_t subordinadas;
  } casos[] = {{"campo=101|COFINS|12|D\ncampo=309|Valor|12|D\n", 2, 2},
               {"campo=101|COFINS|12|D\ncampo=204|Tipo|9|E\n", 2, 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.campos);
    Leiaute("NFP", caso.campos);
    PedidoSaldos pedido(2, u"notas.txt");
    ASSERT_EQ(Gera(pedido, 1), S_OK);
    const std::string arquivo = Relatorio("notas.txt");
    EXPECT_EQ(Contam(arquivo, "D|") - 1, caso.principais) << "the same invoice of another supplier is its own";
    EXPECT_EQ(Contam(arquivo, "S|"), caso.subordinadas);
  }
}

// A register or the branch that cannot be read ends the return with its
// failure, before any file is made.
TEST_F(CNotasFiscaisTest, DeclaracaoQueFalhaNaoDeixaArquivo)
{
  Titulo(1, FORNECEDOR, D(10, 3), 1000, "101", 1000, {Linha(4, 15 * REAIS, "1708")});
  const struct {
    std::string_view servidor;
    const char* metodo;
  } casos[] = {{"Filial", "Le"}, {"Plano", "Le"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.metodo);
    EscopoFalhas falhas;
    falhas->FalhaNaChamada(caso.servidor, caso.metodo, E_FAIL);
    PedidoSaldos pedido(2, u"dirf.txt");
    EXPECT_TRUE(FAILED(Gera(pedido, 3)));
    EXPECT_EQ(pedido.reg.bsTrans.Resolve(), nullptr);
    EXPECT_TRUE(SemDeclaracaoNaPasta());
  }
  PedidoSaldos pedido(2, u"dirf.txt");
  ASSERT_EQ(Gera(pedido, 3), S_OK);
  EXPECT_NE(pedido.reg.bsTrans.Resolve(), nullptr);
  EXPECT_TRUE(SemDeclaracaoNaPasta());
}

// With a title-kind or an account list, the titles and entries whose taxes
// were not withheld still declare their bases: the income tax and, for a
// legal entity, the four PIS/COFINS/CSLL codes; only the codes the
// beneficiary had withheld in the year reach the statement.
TEST_F(CNotasFiscaisTest, BasesSemRetencao)
{
  Registra(FORNECEDOR, "Fornecedor Um");
  Titulo(1, FORNECEDOR, D(10, 3), 1000, "101", 1000,
         {Linha(4, 15 * REAIS, "1708"), Linha(16, 46 * REAIS + 5000, "5952")});
  Pagar(2, FORNECEDOR, D(12, 3), 2000, 0, 7, "T2");
  Pagar(3, FORNECEDOR, D(14, 3), 400, 0, 8, "T3");
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    const LinhaContabilFixture linhas[] = {{2, 500 * REAIS, CONTA_SERVICOS, 0, 1, {}},
                                           {2, 1500 * REAIS, CONTA_MATERIAIS, 0, 1, {}}};
    tagREG_RECPAGPS titulo = NovoTitulo(2, 'P', D(12, 3), 2000 * REAIS);
    fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
    tagREG_TESOURARIAPS lancamento = NovoLancamento(90, D(20, 3), 5, 300 * REAIS);
    lancamento.clienteFornecedor = FORNECEDOR;
    lancamento.quantidadeContabeis = 1;
    std::strncpy(lancamento.numeroDocumento, "L9", sizeof lancamento.numeroDocumento - 1);
    const LinhaContabilFixture doLancamento[] = {{2, 100 * REAIS, CONTA_SERVICOS, 0, 1, {}}};
    fixture.Lancamento(lancamento, "", TextoClassificacao(doLancamento));
  }
  using Detalhe = std::array<std::string, 3>;
  const Detalhe retidos[] = {{"1708", "101", "1.000,00"}, {"5952", "101", "1.000,00"}};
  const struct {
    const char* nome;
    std::u16string_view tiposTitulo;
    std::u16string_view contas;
    std::vector<Detalhe> bases;
  } casos[] = {
      {"no list, no bases", u"", u"", {}},
      {"kind 7",
       u"7\n",
       u"",
       {{"1708", "T2", "2.000,00"}, {"1708", "Tesouraria L9", "300,00"},
        {"5952", "T2", "2.000,00"}, {"5952", "Tesouraria L9", "300,00"}}},
      {"kinds 7 and 8",
       u"7\n8\n",
       u"",
       {{"1708", "T2", "2.000,00"}, {"1708", "T3", "400,00"}, {"1708", "Tesouraria L9", "300,00"},
        {"5952", "T2", "2.000,00"}, {"5952", "T3", "400,00"}, {"5952", "Tesouraria L9", "300,00"}}},
      {"the listed account's share",
       u"",
       u"301\n",
       {{"1708", "T2", "500,00"}, {"1708", "Tesouraria L9", "100,00"},
        {"5952", "T2", "500,00"}, {"5952", "Tesouraria L9", "100,00"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    PedidoSaldos pedido(2, u"dre.txt");
    std::vector<Detalhe> esperados(std::begin(retidos), std::end(retidos));
    esperados.insert(esperados.end(), caso.bases.begin(), caso.bases.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(Detalhes(pedido, caso.tiposTitulo, caso.contas), esperados);
  }
}

// The PIS/COFINS/CSLL bases count from February 2004, when the joint
// withholding began; a legal entity's later instalment of a title whose
// invoice kept its income tax is not counted again.
TEST_F(CNotasFiscaisTest, BasesSemRetencaoDesdeFevereiroDe2004ESemParcelasContadas)
{
  EXPECT_EQ(D(31, 1, 2004), 57010);
  Registra(FORNECEDOR, "Fornecedor Um");
  Titulo(1, FORNECEDOR, D(10, 2, 2004), 1000, "101", 1000, {Linha(16, 46 * REAIS + 5000, "5952")}, 0x08);
  Titulo(2, FORNECEDOR, D(11, 2, 2004), 1000, "102", 1000, {Linha(4, 15 * REAIS, "1708")}, 0x01, "NF102");
  Pagar(3, FORNECEDOR, D(31, 1, 2004), 700, 0, 7, "T31");
  Pagar(4, FORNECEDOR, D(1, 2, 2004), 800, 0, 7, "T01");
  Pagar(5, FORNECEDOR, D(12, 2, 2004), 900, 0, 7, "NF102-2");
  PedidoSaldos pedido(2, u"dre.txt");
  pedido.reg.iDataInicial = D(1, 1, 2004);
  pedido.reg.iDataFinal = D(29, 2, 2004);
  using Detalhe = std::array<std::string, 3>;
  const std::vector<Detalhe> esperados = {{"1708", "102", "1.000,00"}, {"1708", "T01", "800,00"},
                                          {"1708", "T31", "700,00"},   {"5952", "101", "1.000,00"},
                                          {"5952", "T01", "800,00"}};
  EXPECT_EQ(Detalhes(pedido, u"7\n", u""), esperados);
}

// The entry-date count answers every entry up to the period's end: an entry
// of an earlier year withholding income tax was once added to this period's
// statement, in the month row of its own month.
TEST_F(CNotasFiscaisTest, LancamentosDeAntesDoPeriodoFicamFora)
{
  Registra(FORNECEDOR, "Fornecedor Um");
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    for (const auto& [numero, data, documento] :
         {std::tuple{91, D(20, 3, 2025), "ANTES"}, std::tuple{92, D(20, 3), "NOPERIODO"},
          std::tuple{93, D(20, 4), "DEPOIS"}}) {
      tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, data, 5, 1000 * REAIS);
      lancamento.clienteFornecedor = FORNECEDOR;
      lancamento.tipoRetencao = 0x01;
      std::strncpy(lancamento.numeroDocumento, documento, sizeof lancamento.numeroDocumento - 1);
      tagREG_VALORES_RECPAGPS irrf = Linha(4, 15 * REAIS, "1708");
      irrf.base.int64 = 1000 * REAIS;
      const tagREG_VALORES_RECPAGPS valores[] = {irrf};
      fixture.Lancamento(lancamento, "", "", valores);
    }
  }
  PedidoSaldos pedido(2, u"dre.txt");
  using Detalhe = std::array<std::string, 3>;
  const std::vector<Detalhe> esperados = {{"1708", "Tesouraria NOPERIODO", "1.000,00"}};
  EXPECT_EQ(Detalhes(pedido, u"", u""), esperados);
}

}  // namespace
