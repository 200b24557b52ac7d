// The invoices-with-retentions report over a small company: which invoices
// a code list keeps, the titles that share an invoice, and the withholding
// return's failures, which leave no file and set nothing in the request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reportserver/accounting/CNotasFiscais.h"
#include "reportserver/treasury/tests/AmbienteSaldos.h"
#include "servers/recpag/ArmazemRecPag.h"

namespace {

constexpr LONG FORNECEDOR = 5001;
constexpr LONG OUTRO_FORNECEDOR = 5002;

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

  // A payable of `valor` reais issued and settled on `data`, carrying the
  // invoice `nota` of `bruto` reais with the tax lines given.
  void Titulo(LONG numero, LONG pessoa, WORD data, LONGLONG valor, const char* nota, LONGLONG bruto,
              std::vector<tagREG_VALORES_RECPAGPS> impostos) const
  {
    Fixture fixture(Caminho(), EMPRESA_SALDOS);
    tagREG_RECPAGPS titulo = NovoTitulo(numero, 'P', data, valor * REAIS);
    titulo.clienteFornecedor = pessoa;
    titulo.filial = 1;
    titulo.temValores = 'S';
    titulo.tipoRetencao = 0x09;
    titulo.quantidadeBaixas = 1;
    titulo.valorBaixado.int64 = valor * REAIS;
    fixture.Titulo(titulo);
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = numero;
    baixa.dataBaixa = data;
    baixa.valorPrincipal.int64 = valor * REAIS;
    fixture.Baixa(titulo, baixa);
    tagREG_VALORES_RECPAGPS cabeca = Linha(2, bruto * REAIS);
    cabeca.valorLiquido.int64 = bruto * REAIS;
    cabeca.data = data;
    std::strncpy(cabeca.numero, nota, sizeof cabeca.numero - 1);
    impostos.insert(impostos.begin(), cabeca);
    fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), impostos, "Serviços\n");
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

}  // namespace
