// The movement report asked of a real VEDROL process through its socket,
// over a small store: each pass of the subordinate lines (settlements,
// occurrences, classification), the settlement summary and the payables,
// each compared byte for byte with its kept file.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "framework/CodigoMensal.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureComercial.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/ArquivoEsperado.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

constexpr char EMPRESA[] = "EMP01";
constexpr LONG ALFA = 110;
constexpr LONG BETA = 120;
constexpr LONG ZETA = 210;
constexpr WORD MATRIZ = 1;
constexpr WORD FILIAL_SERRA = 1200;  // a branch code beyond 999
constexpr WORD VENDA = 5;            // history "Venda *"
constexpr WORD COMPRA = 6;           // history "Compra *"

constexpr LONGLONG Reais(LONGLONG centavos) { return centavos * 100; }
WORD Dia(WORD dia, WORD mes) { return DataCompacta(dia, mes, 2026); }

tagREG_BAIXAPS BaixaDe(LONG numero, WORD data, LONGLONG centavos)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.dataBaixa = data;
  baixa.disponibilidade = data;
  baixa.valorPrincipal.int64 = Reais(centavos);
  baixa.filial = MATRIZ;
  return baixa;
}

tagREG_RECPAGPS TituloDe(LONG numero, char tipo, LONG pessoa, WORD emissao, WORD vencimento, LONGLONG centavos,
                         WORD filial = MATRIZ)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, Reais(centavos));
  titulo.clienteFornecedor = pessoa;
  titulo.vencimento = vencimento;
  titulo.filial = filial;
  titulo.historico = tipo == 'R' ? VENDA : COMPRA;
  titulo.temOcorrencias = 'N';
  reinterpret_cast<BYTE*>(&titulo)[453] = 'R';  // the party is an account of the chart
  PoeTexto(titulo.numeroTitulo, (tipo == 'R' ? "NF " : "FAT ") + std::to_string(numero));
  return titulo;
}

// What each case's layout chooses.
constexpr char CAMPOS_BAIXAS[] =
    "campo=103|Título|12|E\ncampo=105|Emissão|10|C\ncampo=524|Cliente|20|E\ncampo=120|Valor|12|D|T\n"
    "campo=602|Baixa|12|E\ncampo=607|Data Baixa|10|C\ncampo=620|Valor Baixado|12|D|T\ncampo=610|Atraso|6|D\n"
    "campo=632|Saldo|12|D|T\n";
constexpr char CAMPOS_OCORRENCIAS[] =
    "campo=103|Título|12|E\ncampo=524|Cliente|20|E\ncampo=120|Valor|12|D|T\n"
    "campo=142|Data Ocorrência|10|C\ncampo=143|Tipo de Ocorrência|20|E\n";
constexpr char CAMPOS_CLASSIFICACAO[] =
    "campo=103|Título|12|E\ncampo=120|Valor|12|D|T\ncampo=401|Classificação|10|E\ncampo=405|Conta|20|E\n"
    "campo=407|Valor Contábil|12|D|T\ncampo=402|Centro de Custo|10|E\ncampo=408|Valor Gerencial|12|D|T\n";
constexpr char CAMPOS_RESUMO[] =
    "campo=103|Título|12|E\ncampo=102|Filial|6|D\ncampo=113|Nome da Filial|16|E\ncampo=109|Histórico|20|E\n"
    "campo=121|Vencimento|10|C\ncampo=120|Valor|12|D|T\ncampo=602|Baixa|12|E\ncampo=607|Data Baixa|10|C\n"
    "campo=613|Mês Baixa|7|C\ncampo=620|Valor Baixado|12|D|T\ncampo=610|Atraso|6|D\ncampo=632|Saldo|12|D|T\n"
    "campo=116|Número|10|E\ncampo=145|Parcelas|4|D\n";

class CRecPagRelBaseTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    ApontaPastaRelatorios(m_pasta);
    FixaHoje("30/06/2026");
    Cadastros();
  }

  static void FixaHoje(const std::string& dia)
  {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char real[32];
    std::strftime(real, sizeof real, "%d/%m/%Y;%H:%M:%S", &local);
    const std::string valor = "1;" + dia + ";12:00:00:0;" + real + ":0";
    HKEY chave = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                            &chave),
              ERROR_SUCCESS);
    RegSetValueExA(chave, "QV_DATETIME", 0, REG_SZ, reinterpret_cast<const BYTE*>(valor.c_str()),
                   static_cast<DWORD>(valor.size() + 1));
    RegCloseKey(chave);
  }

  // Accounts of the customers, the supplier and the classification; the
  // branches, a history and the master record (four-digit years).
  void Cadastros() const
  {
    {
      FixtureCadastro cadastro(Caminho(), EMPRESA);
      cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
      cadastro.Conta(PLANO_CONTABIL, NovaConta(ALFA, "1.1.2.01", "Alfa Comércio", CONTA_ANALITICA));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(BETA, "1.1.2.02", "Beta Ltda", CONTA_ANALITICA));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(ZETA, "2.1.1.01", "Zeta Insumos", CONTA_ANALITICA));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(301, "3.1.1", "Vendas de Produtos", CONTA_ANALITICA));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(302, "3.1.2", "Vendas de Serviços", CONTA_ANALITICA));
      cadastro.Conta(PLANO_GERENCIAL, NovaConta(901, "01.1", "Loja Centro", CONTA_ANALITICA));
      cadastro.Conta(PLANO_GERENCIAL, NovaConta(902, "01.2", "Loja Serra", CONTA_ANALITICA));
    }
    {
      FixtureMestres mestres(Caminho(), EMPRESA);
      REG_HISTORICO venda{};
      PoeTexto(venda.modelo, "Venda *");
      mestres.Historico(VENDA, venda);
      REG_HISTORICO compra{};
      PoeTexto(compra.modelo, "Compra *");
      mestres.Historico(COMPRA, compra);
    }
    FixtureRecPagMestre mestre(Caminho(), EMPRESA);
    REG_MESTRE_RECPAGPS registro = MestreComMoeda("Real");
    registro.bytes[MESTRE_FORMATO_DATA] = 4;
    mestre.Mestre(registro);
  }

  // Three receivables and a payable: one settled in three settlements (two
  // on the same day), one open with a general occurrence and an extension,
  // one partly settled with two accounting lines (the first split over two
  // management accounts), one payable settled.
  void Titulos(const std::vector<int>& ordemBaixas = {0, 1, 2}) const
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    fixture.Filial(FILIAL_SERRA, "Filial Serra");

    tagREG_RECPAGPS primeiro = TituloDe(1, 'R', ALFA, Dia(5, 3), Dia(5, 4), 100000);
    primeiro.valorBaixado.int64 = Reais(100000);
    primeiro.quantidadeBaixas = 3;
    PoeTexto(primeiro.numeroTitulo, "NF 1-1/3");
    fixture.Titulo(primeiro, "NF 1");
    const tagREG_BAIXAPS baixas[] = {BaixaDe(12, Dia(10, 4), 20000), BaixaDe(11, Dia(10, 4), 30000),
                                     BaixaDe(13, Dia(20, 4), 50000)};
    for (const int i : ordemBaixas)
      fixture.Baixa(primeiro, baixas[i]);

    tagREG_RECPAGPS segundo = TituloDe(2, 'R', BETA, Dia(10, 3), Dia(10, 4), 50000, FILIAL_SERRA);
    segundo.temOcorrencias = 'S';
    PoeTexto(segundo.numeroTitulo, "NF 2-1");
    fixture.Titulo(segundo, "NF 2");
    fixture.Ocorrencia(segundo, 1, NovaOcorrencia(1, Dia(15, 4)));
    fixture.Ocorrencia(segundo, 7, NovaOcorrencia(7, Dia(12, 4)));
    fixture.Ocorrencia(segundo, 1, NovaOcorrencia(1, Dia(30, 4)));

    tagREG_RECPAGPS terceiro = TituloDe(3, 'R', ALFA, Dia(15, 3), Dia(15, 5), 80000);
    terceiro.valorBaixado.int64 = Reais(30000);
    terceiro.quantidadeBaixas = 1;
    PoeTexto(terceiro.numeroTitulo, "NF 2-2");
    fixture.Titulo(terceiro, "NF 3");
    fixture.Baixa(terceiro, BaixaDe(14, Dia(20, 5), 30000));
    const LinhaContabilFixture linhas[] = {
        {4, Reais(50000), 301, 0, MATRIZ, {{Reais(30000), 901}, {Reais(20000), 902}}},
        {4, Reais(30000), 302, 0, MATRIZ, {}},
    };
    fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(terceiro), TextoClassificacao(linhas));

    tagREG_RECPAGPS pagar = TituloDe(4, 'P', ZETA, Dia(2, 3), Dia(2, 4), 70000);
    pagar.valorBaixado.int64 = Reais(70000);
    pagar.quantidadeBaixas = 1;
    fixture.Titulo(pagar, "FAT 4");
    fixture.Baixa(pagar, BaixaDe(15, Dia(9, 4), 70000));
  }

  // The customers' register entries, behind their accounts.
  void PessoasNoCadastro() const
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA);
    for (const LONG conta : {ALFA, BETA}) {
      _RegContaPS registro = NovaConta(conta, "1.1.2", conta == ALFA ? "Alfa Comércio" : "Beta Ltda", CONTA_ANALITICA);
      registro.codigoCadastro = conta + 1000;
      cadastro.Conta(PLANO_CONTABIL, registro);
      PessoaCadastro pessoa;
      pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
      cadastro.Pessoa(conta + 1000, pessoa);
    }
  }

  // The request of 2026 by issue date, settlements detailed ('S') or
  // summarised ('N'), with the layout model `modelo`.
  HRESULT Gera(BYTE tipoRelatorio, char detalhar, const std::string& modelo, const std::string& campos)
  {
    const std::string codigo = tipoRelatorio == 1 ? "MRE" : "MPA";
    m_pasta.CriaArquivo("leiautes/" + codigo + "@" + modelo + ".lay",
                        "titulo=Movimentação\nperiodo=1\n" + campos);
    REG_VEDROLPS pedido{};
    pedido.cCodigoRelatorio = 17;
    pedido.cTipoRelatorio = tipoRelatorio;
    pedido.cDetalharBaixas = static_cast<BYTE>(detalhar);
    pedido.cTipoData = 'E';
    pedido.iDataInicial = Dia(1, 1);
    pedido.iDataFinal = Dia(31, 12);
    pedido.iUsuario = 3;
    pedido.lNumeroSessao = 77;
    pedido.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
    pedido.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    pedido.bsArquivo.Guarda(SysAllocString(u"movimento.txt"));
    const std::u16string modelo16(modelo.begin(), modelo.end());
    pedido.bsModelo.Guarda(SysAllocString(modelo16.c_str()));
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    const HRESULT resultado = vedrol.GeraRelatorio(pedido);
    LiberaTextos(pedido);
    return resultado;
  }

  const std::string& Caminho() const { return m_armazem.Caminho(); }
  std::string Relatorio() const { return m_pasta.LeArquivo("c/Relatorios/movimento.txt"); }

  TemporaryRegistry m_registro;
  PastaTemporaria m_pasta;
  VariavelAmbiente m_leiautes{"TRAVESSOL_LEIAUTES", (m_pasta.Raiz() + "/leiautes").c_str()};
  ArmazemTemporario m_armazem;
};

struct CasoMovimento {
  const char* esperado;  // kept file under esperado/
  BYTE tipoRelatorio;
  char detalhar;
  const char* campos;
};

// One case per subordinate pass, the summary in the title line, and the
// payables.
constexpr CasoMovimento CASOS[] = {
    {"mre-baixas.txt", 1, 'S', CAMPOS_BAIXAS},
    {"mre-ocorrencias.txt", 1, 'N', CAMPOS_OCORRENCIAS},
    {"mre-classificacao.txt", 1, 'N', CAMPOS_CLASSIFICACAO},
    {"mre-resumo.txt", 1, 'N', CAMPOS_RESUMO},
    {"mpa-resumo.txt", 2, 'N', CAMPOS_RESUMO},
};

TEST_F(CRecPagRelBaseTest, CadaPassadaIgualAoSeuArquivoGuardado)
{
  Titulos();
  for (const CasoMovimento& caso : CASOS) {
    SCOPED_TRACE(caso.esperado);
    ASSERT_EQ(Gera(caso.tipoRelatorio, caso.detalhar, "caso", caso.campos), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + caso.esperado, Relatorio()));
  }
}

// Two settlements of one title share their date: the listing follows the
// settlement numbers whatever order the server delivers them in.
TEST_F(CRecPagRelBaseTest, BaixasEmpatadasNaDataDaoOMesmoArquivoEmQualquerOrdem)
{
  std::vector<int> ordem = {2, 0, 1};
  std::mt19937 sorteio(20260630);
  std::shuffle(ordem.begin(), ordem.end(), sorteio);
  Titulos(ordem);
  ASSERT_EQ(Gera(1, 'S', "caso", CAMPOS_BAIXAS), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/mre-baixas.txt", Relatorio()));
}

// A party name read as a salesman that is not one used to drop the register
// client, and the next title's customer columns then ended the report.
TEST_F(CRecPagRelBaseTest, NomeSemVendedorNaoEncerraOsCamposDoClienteSeguinte)
{
  Titulos();
  PessoasNoCadastro();
  {
    // Issued before the others, so it comes first; its party is no account.
    Fixture fixture(Caminho(), EMPRESA);
    tagREG_RECPAGPS avulso = TituloDe(9, 'R', ALFA, Dia(5, 2), Dia(5, 3), 10000);
    reinterpret_cast<BYTE*>(&avulso)[453] = 0;
    fixture.Titulo(avulso, "NF 9");
  }
  EXPECT_EQ(Gera(1, 'N', "cliente", "campo=103|Título|12|E\ncampo=524|Cliente|20|E\ncampo=539|Pessoa|9|C\n"), S_OK);
  EXPECT_NE(Relatorio().find("D|0326-000003|Alfa Comércio|Jurídica|"), std::string::npos);
}

// Each key is read once for the report, as the server's call log shows:
// the date list of a title serves both its date columns, the account of a
// customer with several titles is read once for its columns (and once by
// the register client), and salesman reads that find none leave the
// register client's servers alone.
TEST_F(CRecPagRelBaseTest, CadaChaveLidaUmaVezNoRelatorio)
{
  Titulos();
  PessoasNoCadastro();
  // Both come from one commercial invoice.
  constexpr BYTE MODULO_NOTA_FISCAL = 5;
  const LONG nota = static_cast<LONG>(MontaCodigoMensal(MesAnoDaData(Dia(5, 2)), 123456));
  FixtureComercial(Caminho(), EMPRESA).Documento(nota, Reais(20000), 123456, Dia(5, 2), 0, {}, {"12345678"});
  {
    Fixture fixture(Caminho(), EMPRESA);
    for (const auto& [numero, pessoa] : {std::pair<LONG, LONG>{8, BETA}, {9, ALFA}}) {
      tagREG_RECPAGPS avulso = TituloDe(numero, 'R', pessoa, Dia(5, 2), Dia(5, 3), 10000);
      reinterpret_cast<BYTE*>(&avulso)[453] = 0;  // the party is read as a salesman, and is none
      avulso.referencia266 = nota;
      avulso.marcaNaoCopiada = MODULO_NOTA_FISCAL;
      fixture.Titulo(avulso, "NF avulsa");
    }
  }
  const std::string registro = m_pasta.Caminho() + "/chamadas.txt";
  const VariavelAmbiente chamadas("TRAVESSOL_REGISTRO_CHAMADAS", registro.c_str());
  ASSERT_EQ(Gera(1, 'N', "chaves",
                 "campo=103|Título|12|E\ncampo=107|Hoje|10|C\ncampo=135|Data 1|10|C\ncampo=136|Data 2|10|C\n"
                 "campo=509|Chave|8|E\ncampo=524|Cliente|20|E\ncampo=539|Pessoa|9|C\ncampo=222|Item|10|E\n"),
            S_OK);

  std::map<std::string, int> vezes;
  std::ifstream arquivo(registro);
  for (std::string linha; std::getline(arquivo, linha);)
    ++vezes[linha];
  const auto conta = [&vezes](const std::string& prefixo) {
    int total = 0;
    for (const auto& [linha, n] : vezes)
      if (linha.rfind(prefixo, 0) == 0)
        total += n;
    return total;
  };
  EXPECT_EQ(conta("RecPag BuscaAssinaturas "), 5);  // the five titles of receivables
  for (const auto& [linha, n] : vezes) {
    if (linha.rfind("RecPag BuscaAssinaturas ", 0) == 0) {
      EXPECT_EQ(n, 1) << linha;
    }
  }
  EXPECT_EQ(vezes["Plano Le conta=" + std::to_string(ALFA)], 2) << "register client and the report, once each";
  EXPECT_EQ(conta("CadastroCFRT LeVendedor "), 2);
  EXPECT_EQ(conta("Plano Inicializa "), 2) << "the register client's plan and the report's";
  EXPECT_EQ(conta("DocumentosComerciais BuscaDocumento "), 1);
  const std::string relatorio = Relatorio();
  std::size_t itens = 0;
  for (std::size_t pos = relatorio.find("1234.56.78"); pos != std::string::npos; pos = relatorio.find("1234.56.78", pos + 1))
    ++itens;
  EXPECT_EQ(itens, 2U) << "the invoice's item on both its titles";
}

// Nothing selected: the report says so and writes nothing.
TEST_F(CRecPagRelBaseTest, SemTitulosNoPeriodoNadaEGravado)
{
  ASSERT_EQ(Gera(1, 'S', "caso", CAMPOS_BAIXAS), 0x00040078);
  EXPECT_FALSE(m_pasta.Existe("c/Relatorios/movimento.txt"));
}

}  // namespace
