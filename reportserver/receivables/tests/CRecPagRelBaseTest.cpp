// The movement report asked of a real VEDROL process through its socket,
// over a small store: each pass of the subordinate lines (settlements,
// occurrences, classification), the settlement summary and the payables,
// each compared byte for byte with its kept file.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "framework/CodigoMensal.h"
#include "framework/DigitosCompactados.h"
#include "reportserver/receivables/tests/VedrolLocal.h"
#include "servers/Falhas.h"
#include "servers/contasbancarias/ServidorContasBancarias.h"
#include "servers/fixtures/Fixture.h"
#include "servers/mestres/ServidorCobranca.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureComercial.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/fixtures/FixtureIntegracao.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureMovimento.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosPortador.h"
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

// A change to the test's request.
using AjustePedido = std::function<void(REG_VEDROLPS&)>;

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
  // summarised ('N'), with the layout model `modelo`; `ajuste` changes it.
  HRESULT Gera(BYTE tipoRelatorio, char detalhar, const std::string& modelo, const std::string& campos,
               const AjustePedido& ajuste = {})
  {
    REG_VEDROLPS pedido = Pedido(tipoRelatorio, detalhar, modelo, campos, ajuste);
    VedrolLocal vedrol(m_pasta.Raiz() + "/soquetes");
    EXPECT_TRUE(vedrol.Iniciado());
    const HRESULT resultado = vedrol.GeraRelatorio(pedido);
    LiberaTextos(pedido);
    return resultado;
  }

  // The same request run in this process, where the servers' faults can
  // be injected.
  HRESULT GeraAqui(BYTE tipoRelatorio, char detalhar, const std::string& modelo, const std::string& campos,
                   const AjustePedido& ajuste = {})
  {
    CRecPagRelBase relatorio;
    return GeraAqui(relatorio, tipoRelatorio, detalhar, modelo, campos, ajuste);
  }
  // The same on a report object of the test's, not used before.
  HRESULT GeraAqui(CRecPagRelBase& relatorio, BYTE tipoRelatorio, char detalhar, const std::string& modelo,
                   const std::string& campos, const AjustePedido& ajuste = {})
  {
    REG_VEDROLPS pedido = Pedido(tipoRelatorio, detalhar, modelo, campos, ajuste);
    relatorio.Inicializa(EMPRESA, pedido.iUsuario, pedido.lNumeroSessao);
    const HRESULT resultado = relatorio.Movimentacao(pedido.bsArquivo.Resolve(), pedido.bsRazaoSocial.Resolve(),
                                                     pedido.bsModelo.Resolve(), &pedido);
    relatorio.Finaliza();
    LiberaTextos(pedido);
    return resultado;
  }

  REG_VEDROLPS Pedido(BYTE tipoRelatorio, char detalhar, const std::string& modelo, const std::string& campos,
                      const AjustePedido& ajuste)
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
    if (ajuste)
      ajuste(pedido);
    return pedido;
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
// register client's servers alone and make the salesmen's server once.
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
  EXPECT_EQ(conta("CadastroCFRT Inicializa "), 2) << "the register client's and the salesmen's, once each";
  EXPECT_EQ(conta("Plano Inicializa "), 2) << "the register client's plan and the report's";
  EXPECT_EQ(conta("DocumentosComerciais BuscaDocumento "), 1);
  const std::string relatorio = Relatorio();
  std::size_t itens = 0;
  for (std::size_t pos = relatorio.find("1234.56.78"); pos != std::string::npos; pos = relatorio.find("1234.56.78", pos + 1))
    ++itens;
  EXPECT_EQ(itens, 2U) << "the invoice's item on both its titles";
}

// The register, collection, salesman, bank-account and occurrence-text
// columns of one title, with its settlements detailed and summarised.
constexpr char CAMPOS_CADASTROS[] =
    "campo=103|Título|12|E\ncampo=128|Fatura|10|E\ncampo=129|Valor Fatura|12|D\ncampo=147|Data Cobrança|10|C\n"
    "campo=301|Carteira|4|E\ncampo=305|Nome da Carteira|20|E\ncampo=316|Conta Contábil|8|E\n"
    "campo=317|Conta Bancária|20|E\ncampo=318|Valor 1|12|D\ncampo=319|Valor 2|12|D\ncampo=320|Vendedor|16|E\n"
    "campo=321|% Vend.|6|D\ncampo=137|Ocorrência|24|E\ncampo=639|Texto da Ocorrência|24|E\ncampo=144|Obs.|4|E\n"
    "campo=620|Valor Baixado|12|D\ncampo=605|Conta da Baixa|30|E\ncampo=651|Nome da Conta|10|E\n"
    "campo=122|Grade|10|E\ncampo=635|Grade da Baixa|10|E\n";

constexpr WORD BANCO_AZUL = 50;      // a bank account of the chart: its name
constexpr WORD CONTA_MOVIMENTO = 60;  // an account of the bank register: number, name, agency
constexpr WORD VENDEDOR = 7;
constexpr WORD CARTEIRA_SIMPLES = 3;
constexpr LONG CHAVE_COBRANCA = 900;
constexpr WORD GRADE_VENDA = 8;
constexpr WORD GRADE_BAIXA = 9;

// One receivable with all of these: a fatura in its value list, collection
// data, a bank account, two amounts (one a percentage), a salesman, a
// general occurrence and an extension with texts, and two settlements into
// each kind of account.
void TituloDosCadastros(const std::string& caminho)
{
  {
    FixtureCadastro cadastro(caminho, EMPRESA);
    _RegContaPS azul = NovaConta(BANCO_AZUL, "1.1.1.05", "Banco Azul", CONTA_ANALITICA);
    azul.flags[0] = 'S';  // byte 164
    PoeTexto(azul.codigo, "1105");
    cadastro.Conta(PLANO_CONTABIL, azul);
    _RegContaPS movimento = NovaConta(CONTA_MOVIMENTO, "1.1.1.06", "Conta Movimento", CONTA_ANALITICA);
    PoeTexto(movimento.codigo, "1106");
    cadastro.Conta(PLANO_CONTABIL, movimento);
    REG_CFRT_VENDEDOR vendedor{};
    vendedor.codigo = VENDEDOR;
    vendedor.valor14 = 250;  // 2.50 percent
    PoeTexto(vendedor.nome, "Carlos");
    PoeTexto(vendedor.texto82, "Carlos Vendas");
    cadastro.Vendedor(VENDEDOR, vendedor);
  }
  {
    FixtureContasBancarias bancos(caminho, EMPRESA);
    _REG_BANCO_ps azul = NovaContaBancaria("1105", "Azul", 0);
    PoeTexto(azul.descricao, "Banco Azul S.A.");
    bancos.Conta(BANCO_AZUL, azul);
    _REG_BANCO_ps movimento = NovaContaBancaria("1106", "Conta Movimento", 0);
    PoeTexto(movimento.numeroConta, "12345-6");
    PoeTexto(movimento.agencia, "0001");
    bancos.Conta(CONTA_MOVIMENTO, movimento);
  }
  FixtureMestres(caminho, EMPRESA).Carteira(CARTEIRA_SIMPLES, NovaCarteira("CS", "Cobrança Simples", 0));
  {
    FixtureIntegracao grades(caminho, EMPRESA);
    grades.Grade(GRADE_VENDA, "GRD-VENDA", {LinhaDeGrade(7)});
    grades.Grade(GRADE_BAIXA, "GRD-BAIXA");
  }
  FixtureRecPagMestre(caminho, EMPRESA).DadosCobranca(CHAVE_COBRANCA, CARTEIRA_SIMPLES, Dia(5, 3));

  Fixture fixture(caminho, EMPRESA);
  fixture.Filial(MATRIZ, "Matriz");
  tagREG_RECPAGPS titulo = TituloDe(5, 'R', ALFA, Dia(1, 3), Dia(31, 3), 100000);
  titulo.temOcorrencias = 'S';
  titulo.temValores = 'S';
  titulo.contaBancaria = BANCO_AZUL;
  titulo.chaveCobranca = CHAVE_COBRANCA;
  titulo.gradeContabil = GRADE_VENDA;
  titulo.valorBaixado.int64 = Reais(100000);
  titulo.quantidadeBaixas = 2;
  const LONGLONG percentual = -250000;  // 25 percent of the title value
  const LONGLONG fixo = 1234500;        // 123.45
  std::memcpy(reinterpret_cast<BYTE*>(&titulo) + 236, &percentual, sizeof percentual);
  std::memcpy(reinterpret_cast<BYTE*>(&titulo) + 244, &fixo, sizeof fixo);
  const LONG vendedor = VENDEDOR;
  std::memcpy(reinterpret_cast<BYTE*>(&titulo) + 568, &vendedor, sizeof vendedor);
  fixture.Titulo(titulo, "NF 5");

  tagREG_VALORES_RECPAGPS fatura{};
  fatura.tipo = 1;
  fatura.valor.int64 = Reais(100000);
  PoeTexto(fatura.numero, "FAT-778");
  fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), std::span(&fatura, 1), "");

  fixture.Ocorrencia(titulo, 7, NovaOcorrencia(7, Dia(2, 3)), "Cliente pediu\r\nnova data");
  fixture.Ocorrencia(titulo, 1, NovaOcorrencia(1, Dia(3, 3)), "Prorrogado para 15/04");

  tagREG_BAIXAPS primeira = BaixaDe(21, Dia(10, 3), 40000);
  primeira.banco = BANCO_AZUL;
  std::memcpy(reinterpret_cast<BYTE*>(&primeira) + 246, &GRADE_VENDA, sizeof GRADE_VENDA);
  fixture.Baixa(titulo, primeira);
  tagREG_BAIXAPS segunda = BaixaDe(22, Dia(20, 3), 60000);
  segunda.banco = CONTA_MOVIMENTO;
  std::memcpy(reinterpret_cast<BYTE*>(&segunda) + 246, &GRADE_BAIXA, sizeof GRADE_BAIXA);
  fixture.Baixa(titulo, segunda);
}

TEST_F(CRecPagRelBaseTest, CamposDeCadastrosCobrancaEOcorrenciasIguaisAosGuardados)
{
  TituloDosCadastros(Caminho());
  for (const auto& [esperado, detalhar] : {std::pair<const char*, char>{"mre-cadastros-baixas.txt", 'S'},
                                           {"mre-cadastros-resumo.txt", 'N'}}) {
    SCOPED_TRACE(esperado);
    ASSERT_EQ(Gera(1, detalhar, "cadastros", CAMPOS_CADASTROS), S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + esperado, Relatorio()));
  }
}

// A failed read of the collection date or of the title's bank account ends
// the report with the failure; one of the portfolio or of a settlement's
// account leaves its text empty.
TEST_F(CRecPagRelBaseTest, FalhaDeLeituraEncerraOuDeixaOCampoVazio)
{
  constexpr HRESULT FALHA = static_cast<HRESULT>(0x80041234);
  TituloDosCadastros(Caminho());
  const struct {
    std::string_view servidor;
    const char* metodo;
    const char* campo;
    char detalhar;
    HRESULT resultado;
    const char* linhas;  // lines of the report when it is written
  } casos[] = {
      {SERVIDOR_RECPAG, "BuscaDadosCobranca", "campo=147|Data Cobrança|10|C\n", 'N', FALHA, nullptr},
      {SERVIDOR_CONTAS_BANCARIAS, "Le", "campo=317|Conta Bancária|20|E\n", 'N', FALHA, nullptr},
      {SERVIDOR_RECPAG, "BuscaDadosCobranca", "campo=305|Nome da Carteira|20|E\n", 'N', S_OK, "D|0326-000005||"},
      {SERVIDOR_COBRANCA, "Le", "campo=305|Nome da Carteira|20|E\n", 'N', S_OK, "D|0326-000005||"},
      // The first settlement's account is a bank account of the chart, read
      // without the bank register.
      {SERVIDOR_CONTAS_BANCARIAS, "Le", "campo=605|Conta da Baixa|30|E\n", 'S', S_OK,
       "D|0326-000005|Banco Azul|\r\nS|||"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.metodo) + " " + caso.campo);
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/movimento.txt");
    EscopoFalhas falhas;
    falhas->FalhaNaChamada(caso.servidor, caso.metodo, FALHA);
    EXPECT_EQ(GeraAqui(1, caso.detalhar, "falha", std::string("campo=103|Título|12|E\n") + caso.campo),
              caso.resultado);
    if (caso.linhas == nullptr) {
      EXPECT_FALSE(m_pasta.Existe("c/Relatorios/movimento.txt"));
      continue;
    }
    EXPECT_NE(Relatorio().find(caso.linhas), std::string::npos) << Relatorio();
  }
}

// A title of a commercial invoice whose number has fewer than six digits:
// its items and titles are listed all the same (they used to be skipped).
TEST_F(CRecPagRelBaseTest, NotaDeNumeroCurtoMostraItensETitulos)
{
  constexpr BYTE MODULO_NOTA_FISCAL = 5;
  const WORD mesAno = MesAnoDaData(Dia(5, 2));
  const LONG nota = static_cast<LONG>(MontaCodigoMensal(mesAno, 123));
  const std::vector<LONG> titulosDaNota = {static_cast<LONG>(MontaCodigoMensal(mesAno, 10)),
                                           static_cast<LONG>(MontaCodigoMensal(mesAno, 11))};
  FixtureComercial(Caminho(), EMPRESA).Documento(nota, Reais(20000), 123, Dia(5, 2), 0, titulosDaNota,
                                                 {"12345678", "87654321"});
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(10, 'R', ALFA, Dia(5, 2), Dia(5, 3), 10000);
    titulo.referencia266 = nota;
    titulo.marcaNaoCopiada = MODULO_NOTA_FISCAL;
    fixture.Titulo(titulo, "NF 123");
  }
  ASSERT_EQ(Gera(1, 'N', "nota", "campo=103|Título|12|E\ncampo=221|Títulos da Nota|30|E\ncampo=222|Item|10|E\n"),
            S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/mre-nota.txt", Relatorio()));
}

// The installments of a title's origin, one per pass: the first invoice
// (with a charge, INSS and IRRF) on the title line, the second (with ISS)
// on a subordinate line.
TEST_F(CRecPagRelBaseTest, ParcelasDaOrigemUmaPorPassada)
{
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(6, 'R', BETA, Dia(2, 3), Dia(2, 4), 100000);
    titulo.temValores = 'S';
    fixture.Titulo(titulo, "NF 6");
    const auto linha = [](BYTE tipo, LONGLONG centavos, const char* numero) {
      tagREG_VALORES_RECPAGPS valor{};
      valor.tipo = tipo;
      valor.valor.int64 = Reais(centavos);
      valor.data = Dia(2, 3);
      PoeTexto(valor.numero, numero);
      return valor;
    };
    tagREG_VALORES_RECPAGPS primeira = linha(2, 60000, "NF-100");
    primeira.valorLiquido.int64 = Reais(54000);
    PoeTexto(primeira.serie, "A");
    tagREG_VALORES_RECPAGPS encargo = linha(3, 1500, "NF-100");
    encargo.destaque = 1;
    tagREG_VALORES_RECPAGPS segunda = linha(2, 40000, "NF-101");
    segunda.valorLiquido.int64 = Reais(40000);
    PoeTexto(segunda.serie, "B");
    const tagREG_VALORES_RECPAGPS linhas[] = {primeira,       encargo, linha(5, 3000, "NF-100"), linha(4, 900, "NF-100"),
                                              segunda,        linha(6, 800, "NF-101")};
    fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), linhas, "Serviços de março\nPeças\n");
  }
  ASSERT_EQ(Gera(1, 'N', "origem",
                 "campo=103|Título|12|E\ncampo=210|Nota|8|E\ncampo=213|Série|4|E\ncampo=214|Bruto|12|D\n"
                 "campo=215|Líquido|12|D\ncampo=211|Encargos|10|D\ncampo=205|INSS|8|D\ncampo=209|ISS|8|D\n"
                 "campo=208|IRRF|8|D\ncampo=220|Descrição|20|E\n"),
            S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/mre-origem.txt", Relatorio()));
}

// The bar-code column: a collection bill and a utility bill stored packed
// show their digitable lines; a code whose check digits fail as both is
// still shown; a title without one shows nothing.
TEST_F(CRecPagRelBaseTest, CodigoDeBarrasMostraALinhaDigitavelFormatada)
{
  const struct {
    LONG numero;
    const char* barras;  // stored packed at byte 416; empty: none
  } titulos[] = {
      {31, "00196100000000100003141592653589793238462643"},  // collection bill
      {32, "82660000001234500001234567890123456789012345"},  // utility bill
      {33, "00190100000000100003141592653589793238462643"},  // general digit wrong
      {34, ""},
  };
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    for (const auto& [numero, barras] : titulos) {
      tagREG_RECPAGPS titulo = TituloDe(numero, 'R', ALFA, Dia(numero - 30, 3), Dia(numero - 30, 4), 10000);
      if (*barras != '\0')
        CompactaBCD(barras, titulo.codigoBarras, static_cast<int>(sizeof titulo.codigoBarras));
      fixture.Titulo(titulo, "NF");
    }
  }
  ASSERT_EQ(Gera(1, 'N', "barras", "campo=103|Título|12|E\ncampo=130|Código de Barras|56|E\n"), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/mre-codigo-barras.txt", Relatorio()));
}

// The cells of the data lines ("D|"), each line split at its bars (the
// bar that ends a line closes its last cell).
std::vector<std::vector<std::string>> LinhasDeDados(const std::string& relatorio)
{
  std::vector<std::vector<std::string>> linhas;
  std::size_t inicio = 0;
  while (inicio < relatorio.size()) {
    std::size_t fim = relatorio.find("\r\n", inicio);
    if (fim == std::string::npos)
      fim = relatorio.size();
    std::string linha = relatorio.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '|')
      linha.pop_back();
    if (linha.rfind("D|", 0) == 0) {
      std::vector<std::string> celulas;
      std::size_t de = 2;
      for (std::size_t barra = linha.find('|', de); barra != std::string::npos; barra = linha.find('|', de)) {
        celulas.push_back(linha.substr(de, barra - de));
        de = barra + 1;
      }
      celulas.push_back(linha.substr(de));
      linhas.push_back(celulas);
    }
    inicio = fim + 2;
  }
  return linhas;
}

// The titles a report lists: the numbers of the identifiers of its data
// lines, in order, separated by blanks.
std::string TitulosListados(const std::string& relatorio)
{
  std::string numeros;
  for (const std::vector<std::string>& linha : LinhasDeDados(relatorio)) {
    const std::size_t hifen = linha.at(0).find('-');
    if (hifen == std::string::npos)
      continue;
    numeros += (numeros.empty() ? "" : " ") + std::to_string(std::stol(linha[0].substr(hifen + 1)));
  }
  return numeros;
}

constexpr LONG REPRESENTANTE = 150;

// Three receivables of February that the request's filters tell apart: 21
// open (bearer 12, document kind 1), 22 settled in February (bearer 512, a
// forecast), 23 partly settled in March (bearer 7, document kind 2, another
// history, a commission of the representative).
void TitulosDosFiltros(const std::string& caminho)
{
  Fixture fixture(caminho, EMPRESA);
  fixture.Filial(MATRIZ, "Matriz");
  tagREG_RECPAGPS aberto = TituloDe(21, 'R', ALFA, Dia(5, 2), Dia(5, 3), 10000);
  aberto.portador = 12;
  aberto.tipoDocumento = 1;
  aberto.temComissoes = 'N';
  fixture.Titulo(aberto, "NF 21");

  tagREG_RECPAGPS pago = TituloDe(22, 'R', BETA, Dia(6, 2), Dia(6, 5), 20000);
  pago.portador = 512;
  pago.tipoDocumento = 1;
  pago.temComissoes = 'N';
  pago.previsao = 'S';
  pago.valorBaixado.int64 = Reais(20000);
  pago.quantidadeBaixas = 1;
  fixture.Titulo(pago, "NF 22");
  fixture.Baixa(pago, BaixaDe(31, Dia(10, 2), 20000));

  tagREG_RECPAGPS parcial = TituloDe(23, 'R', ALFA, Dia(7, 2), Dia(7, 3), 30000);
  parcial.portador = 7;
  parcial.tipoDocumento = 2;
  parcial.historico = COMPRA;
  parcial.temComissoes = 'S';
  parcial.valorBaixado.int64 = Reais(10000);
  parcial.quantidadeBaixas = 1;
  fixture.Titulo(parcial, "NF 23");
  fixture.Baixa(parcial, BaixaDe(32, Dia(20, 3), 10000));
  tagREG_RECPAGPS comissao{};
  comissao.clienteFornecedor = REPRESENTANTE;
  fixture.Comissao(parcial, comissao);
}

void PoeTextoNoPedido(BstrSlot& slot, std::u16string_view texto)
{
  slot.Guarda(SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size())));
}

// Each filter of the request, alone, lists the titles it selects.
TEST_F(CRecPagRelBaseTest, CadaFiltroDoPedidoListaOsSeusTitulos)
{
  TitulosDosFiltros(Caminho());
  const struct {
    const char* nome;
    AjustePedido ajuste;
    const char* titulos;
  } casos[] = {
      {"sem filtro", {}, "21 22 23"},
      // The first character of the bearer list is not a bearer.
      {"portador", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTrans, u"512\n"); }, "21"},
      {"portadores", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTrans, u"X12\n7\n"); }, "21 23"},
      {"portador sem a última quebra", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTrans, u"X12\n7"); }, "21"},
      {"lista de portadores vazia", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTrans, u"X"); }, "21 22 23"},
      {"abertos", [](REG_VEDROLPS& p) { p.cTitulos = 'A'; }, "21 23"},
      {"recebidos", [](REG_VEDROLPS& p) { p.cTitulos = 'B'; }, "22"},
      {"recebidos parcialmente", [](REG_VEDROLPS& p) { p.cTitulos = 'P'; }, "23"},
      {"efetivos", [](REG_VEDROLPS& p) { p.cTipoTitulo = 'R'; }, "21 23"},
      {"previsões", [](REG_VEDROLPS& p) { p.cTipoTitulo = 'P'; }, "22"},
      {"sem comissão", [](REG_VEDROLPS& p) { p.cComissao = 'O'; }, "21 22"},
      {"só comissão", [](REG_VEDROLPS& p) { p.cComissao = 'S'; }, "23"},
      {"representante", [](REG_VEDROLPS& p) { p.iPonteiroRepresentante = REPRESENTANTE; }, "23"},
      {"vencimento em março",
       [](REG_VEDROLPS& p) {
         p.cTipoData = 'V';
         p.iDataInicial = Dia(1, 3);
         p.iDataFinal = Dia(31, 3);
       },
       "21 23"},
      {"recebimento em fevereiro",
       [](REG_VEDROLPS& p) {
         p.cTipoData = 'B';
         p.iDataInicial = Dia(1, 2);
         p.iDataFinal = Dia(28, 2);
       },
       "22"},
      {"baixas de março",
       [](REG_VEDROLPS& p) {
         p.cRelacionarContasFilial = 1;
         p.iDataOcorreInicial = Dia(1, 3);
         p.iDataOcorreFinal = Dia(31, 3);
       },
       "23"},
      {"só o histórico",
       [](REG_VEDROLPS& p) {
         p.iPonteiroHistorico = COMPRA;
         p.cIncluirHistorico = 1;
       },
       "23"},
      {"sem o histórico", [](REG_VEDROLPS& p) { p.iPonteiroHistorico = COMPRA; }, "21 22"},
      {"documento", [](REG_VEDROLPS& p) { p.iPonteiroDocumento = 2; }, "23"},
      {"tipos de documento fora", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTipoTitulo, u"2\n"); }, "21 22"},
      {"só os tipos de documento",
       [](REG_VEDROLPS& p) {
         PoeTextoNoPedido(p.bsTipoTitulo, u"2\n");
         p.cIncluirHistorico = 1;
       },
       "23"},
      {"cliente", [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsContas, u"110\n"); }, "21 23"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/movimento.txt");
    ASSERT_EQ(GeraAqui(1, 'N', "filtros", "campo=103|Título|12|E\n", caso.ajuste), S_OK);
    EXPECT_EQ(TitulosListados(Relatorio()), caso.titulos);
  }
}

// The management-account filter of the payables: a payable is listed when
// one of its management accounts' classification begins with the filter
// account's; one that only holds it further on, and one without
// classification, are not.
TEST_F(CRecPagRelBaseTest, FiltroGerencialPeloInicioDaClassificacao)
{
  {
    FixtureCadastro cadastro(Caminho(), EMPRESA);
    cadastro.Conta(PLANO_GERENCIAL, NovaConta(903, "02.01.1", "Loja Norte", CONTA_ANALITICA));
    cadastro.Conta(PLANO_GERENCIAL, NovaConta(904, "01.1.3", "Loja Centro Anexo", CONTA_ANALITICA));
  }
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    const struct {
      LONG numero;
      WORD gerencial;  // 0: no classification
    } pagar[] = {{41, 901}, {42, 903}, {43, 0}, {44, 904}};
    for (const auto& [numero, gerencial] : pagar) {
      tagREG_RECPAGPS titulo = TituloDe(numero, 'P', ZETA, Dia(2, 3), Dia(2, 4), 10000);
      titulo.quantidadeContabeis = gerencial == 0 ? 0 : 1;
      fixture.Titulo(titulo, "FAT");
      if (gerencial == 0)
        continue;
      const LinhaContabilFixture linhas[] = {{2, Reais(10000), 301, 0, MATRIZ, {{Reais(10000), gerencial}}}};
      fixture.Contas(ORIGEM_PAGAR, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
    }
  }
  ASSERT_EQ(GeraAqui(2, 'N', "gerencial", "campo=103|Título|12|E\n",
                     [](REG_VEDROLPS& p) {
                       p.cSepararFilial = 1;
                       p.lRepresentante = 901;  // "01.1"
                     }),
            S_OK);
  EXPECT_EQ(TitulosListados(Relatorio()), "41 44");
}

// An amount as the report writes it ("1.234,50") in CY units.
LONGLONG Unidades(std::string texto)
{
  std::erase(texto, '.');
  std::replace(texto.begin(), texto.end(), ',', '.');
  return std::llround(std::stod(texto) * 10000);
}

// An open title with interest, fine and a conditional discount: the
// charges are taken at the end of the occurrence period, never after
// today, and the open balance subtracts the discount.
TEST_F(CRecPagRelBaseTest, SaldoComEncargosAteHojeNoMaximo)
{
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(51, 'R', ALFA, Dia(4, 5), Dia(1, 6), 100000);
    titulo.percJuros = 10000;  // 1 percent
    titulo.periodoJuros = 'D';
    titulo.percMulta = 200;  // 2.00
    titulo.tipoMulta = 'S';
    titulo.inicioVigMulta = Dia(1, 6);
    titulo.percDescCondicional = 1250;  // 12.50
    titulo.tipoDesconto = 'S';
    titulo.validadeDesconto = Dia(31, 12);
    titulo.valorBaixado.int64 = Reais(30000);
    fixture.Titulo(titulo, "NF 51");
  }
  constexpr char CAMPOS[] =
      "campo=103|Título|12|E\ncampo=120|Valor|12|D\ncampo=620|Baixado|12|D\ncampo=625|Juros|12|D\n"
      "campo=627|Multa|12|D\ncampo=622|Desconto|12|D\ncampo=632|Saldo|12|D\ncampo=610|Atraso|6|D\n";
  const auto gera = [&](WORD inicio, WORD fim) {
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/movimento.txt");
    EXPECT_EQ(GeraAqui(1, 'N', "encargos", CAMPOS,
                       [&](REG_VEDROLPS& p) {
                         p.iDataOcorreInicial = inicio;
                         p.iDataOcorreFinal = fim;
                       }),
              S_OK);
    for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio()))
      if (linha.at(0) == "0526-000051")
        return linha;
    return std::vector<std::string>{};
  };
  const std::vector<std::string> hoje = gera(0, 0);
  ASSERT_EQ(hoje.size(), 8U);
  const LONGLONG juros = Unidades(hoje[3]);
  const LONGLONG multa = Unidades(hoje[4]);
  const LONGLONG desconto = Unidades(hoje[5]);
  EXPECT_GT(juros, 0);
  EXPECT_EQ(multa, 20000);
  EXPECT_EQ(desconto, 125000);
  EXPECT_EQ(Unidades(hoje[6]), Unidades(hoje[1]) - Unidades(hoje[2]) + juros + multa - desconto);
  EXPECT_EQ(hoje[7], "29");  // 1 June to 30 June, today
  // Dates after today stop at today; an earlier end takes fewer days.
  EXPECT_EQ(gera(Dia(1, 1), Dia(31, 12)), hoje);
  EXPECT_EQ(gera(0, Dia(15, 6)), hoje) << "without a start the end is not used";
  const std::vector<std::string> meio = gera(Dia(1, 1), Dia(15, 6));
  ASSERT_EQ(meio.size(), 8U);
  EXPECT_LT(Unidades(meio[3]), juros);
  EXPECT_EQ(meio[7], "14");
}

// Detailed settlements start at the occurrence start (a settlement on that
// day is listed, earlier ones are not); the title line's balance still
// counts every settlement.
TEST_F(CRecPagRelBaseTest, BaixasAPartirDoInicioDasOcorrencias)
{
  Titulos();
  ASSERT_EQ(Gera(1, 'S', "janela", "campo=103|Título|12|E\ncampo=602|Baixa|12|E\ncampo=632|Saldo|12|D\n",
                 [](REG_VEDROLPS& p) { p.iDataOcorreInicial = Dia(20, 4); }),
            S_OK);
  const std::string relatorio = Relatorio();
  EXPECT_NE(relatorio.find("D|0326-000001|0326-000013|0,00|"), std::string::npos) << relatorio;
  EXPECT_EQ(relatorio.find("0326-000011"), std::string::npos);
  EXPECT_EQ(relatorio.find("0326-000012"), std::string::npos);
}

// A title whose record does not carry its settlements yet: the server's
// count and settled total are taken into it, so the summary shows it
// settled.
TEST_F(CRecPagRelBaseTest, TotalBaixadoDoServidorEntraNoTitulo)
{
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(61, 'R', ALFA, Dia(4, 5), Dia(4, 8), 100000);
    fixture.Titulo(titulo, "NF 61");
    fixture.Baixa(titulo, BaixaDe(71, Dia(10, 5), 40000));
  }
  ASSERT_EQ(GeraAqui(1, 'N', "total",
                     "campo=103|Título|12|E\ncampo=620|Baixado|12|D\ncampo=607|Data Baixa|10|C\ncampo=632|Saldo|12|D\n"),
            S_OK);
  EXPECT_NE(Relatorio().find("D|0526-000061|400,00|10/05/2026|600,00|"), std::string::npos) << Relatorio();
}

// Field 646: the number at byte 12 of each settlement's receipt; 0 for a
// settlement without one or whose receipt is not stored.
TEST_F(CRecPagRelBaseTest, NumeroDoReciboDeCadaBaixa)
{
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(62, 'R', ALFA, Dia(4, 5), Dia(4, 8), 100000);
    titulo.valorBaixado.int64 = Reais(60000);
    titulo.quantidadeBaixas = 3;
    fixture.Titulo(titulo, "NF 62");
    tagREG_RECIBOPS recibo{};
    const LONG impresso = 9876;
    std::memcpy(recibo.reservado0 + 12, &impresso, sizeof impresso);
    fixture.Recibo(501, recibo);
    const std::pair<LONG, LONG> baixas[] = {{72, 501}, {73, 0}, {74, 502}};
    for (const auto& [numero, numeroRecibo] : baixas) {
      tagREG_BAIXAPS baixa = BaixaDe(numero, Dia(10, 5), 20000);
      baixa.numeroRecibo = numeroRecibo;
      fixture.Baixa(titulo, baixa);
    }
  }
  ASSERT_EQ(GeraAqui(1, 'S', "recibos", "campo=103|Título|12|E\ncampo=602|Baixa|8|E\ncampo=646|Recibo|8|D\n"),
            S_OK);
  const std::string relatorio = Relatorio();
  EXPECT_NE(relatorio.find("D|0526-000062|0526-000072|9876|"), std::string::npos) << relatorio;
  EXPECT_NE(relatorio.find("S||0526-000073|0|"), std::string::npos) << relatorio;
  EXPECT_NE(relatorio.find("S||0526-000074|0|"), std::string::npos) << relatorio;
}

// The settlement flags on each pass: a settlement's own, and on a pass
// without a settlement those of an all-zero record.
TEST_F(CRecPagRelBaseTest, MarcasDaBaixaEmCadaPassada)
{
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    tagREG_RECPAGPS titulo = TituloDe(81, 'R', ALFA, Dia(4, 5), Dia(4, 6), 100000);
    titulo.valorBaixado.int64 = Reais(100000);
    titulo.quantidadeBaixas = 2;
    titulo.temOcorrencias = 'S';
    fixture.Titulo(titulo, "NF 81");
    tagREG_BAIXAPS marcada = BaixaDe(91, Dia(10, 5), 60000);
    marcada.marca291 = 'S';
    fixture.Baixa(titulo, marcada);
    fixture.Baixa(titulo, BaixaDe(92, Dia(11, 5), 40000));
    for (const WORD dia : {5, 6, 7})
      fixture.Ocorrencia(titulo, 1, NovaOcorrencia(1, Dia(dia, 6)));
  }
  ASSERT_EQ(GeraAqui(1, 'S', "marcas",
                     "campo=103|Título|12|E\ncampo=142|Ocorrência|10|C\ncampo=602|Baixa|12|E\ncampo=601|Marca|4|C\n"
                     "campo=617|Inversa|4|C\ncampo=603|Filial|6|D\n"),
            S_OK);
  const std::string relatorio = Relatorio();
  EXPECT_NE(relatorio.find("D|0526-000081|05/06/2026|0526-000091|S|N|1|\r\n"), std::string::npos) << relatorio;
  EXPECT_NE(relatorio.find("S||06/06/2026|0526-000092|N|S|1|\r\n"), std::string::npos) << relatorio;
  EXPECT_NE(relatorio.find("S||07/06/2026||N|S|0|\r\n"), std::string::npos) << relatorio;
}

// A layout choosing every field from `primeiro` to `ultimo`, after the
// title's identifier.
std::string CamposDeAte(WORD primeiro, WORD ultimo)
{
  std::string campos = "campo=103|Título|12|E\n";
  for (WORD campo = primeiro; campo <= ultimo; ++campo)
    campos += "campo=" + std::to_string(campo) + "|C" + std::to_string(campo) + "|10|E\n";
  return campos;
}

constexpr WORD BANCO_VERDE = 33;

// One customer per way of holding bank data: the register's bearer, its
// agency and account, each with a check digit or not.
struct DadosBancarios {
  LONG conta;
  WORD portador;
  const char* agencia;
  const char* digitoAgencia;
  const char* contaCorrente;
  const char* digitoConta;
  const char* esperado;  // field 505
};

constexpr DadosBancarios BANCARIOS[] = {
    {401, 0, "", "", "", "", ""},
    {402, 0, "1234", "", "", "", "1234"},
    {403, 0, "", "", "56789", "", "56789"},
    {404, 0, "1234", "5", "56789", "0", "1234-5/56789-0"},
    {405, BANCO_VERDE, "", "", "", "", "Verde"},
    {406, BANCO_VERDE, "1234", "", "", "", "Verde/1234"},
    {407, BANCO_VERDE, "", "", "56789", "", "Verde/56789"},
    {408, BANCO_VERDE, "1234", "", "56789", "", "Verde/1234/56789"},
};

// Each customer of BANCARIOS in the register (a street and a town for
// every other one) with one receivable numbered as its account.
void ClientesComBancos(const std::string& caminho)
{
  REG_PORTADOR verde{};
  PoeTexto(verde.sigla, "033");
  PoeTexto(verde.nome, "Verde");
  verde.codigo = BANCO_VERDE;
  FixtureMestres(caminho, EMPRESA).Portador(BANCO_VERDE, verde);
  {
    FixtureCadastro cadastro(caminho, EMPRESA);
    for (const DadosBancarios& caso : BANCARIOS) {
      _RegContaPS conta = NovaConta(caso.conta, "1.1.2", ("Cliente " + std::to_string(caso.conta)).c_str(),
                                    CONTA_ANALITICA);
      conta.flags[FLAG_CONTA_CLIENTE] = 'S';
      conta.codigoCadastro = caso.conta + 1000;
      PoeTexto(conta.codigo, ("C" + std::to_string(caso.conta)).c_str());
      cadastro.Conta(PLANO_CONTABIL, conta);
      PessoaCadastro pessoa;
      pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
      pessoa.principal.quantidade29 = 1;
      pessoa.registro29.codigo = caso.portador;
      PoeTexto(pessoa.registro29.texto26, caso.agencia);
      PoeTexto(pessoa.registro29.texto22, caso.digitoAgencia);
      PoeTexto(pessoa.registro29.texto2, caso.contaCorrente);
      PoeTexto(pessoa.registro29.texto18, caso.digitoConta);
      if (caso.conta % 2 == 0) {
        pessoa.endereco.situacao = CFRT_ENDERECO_NACIONAL;
        PoeTexto(pessoa.endereco.texto234, "Curitiba");
        PoeTexto(pessoa.endereco.texto352, "PR");
      }
      cadastro.Pessoa(conta.codigoCadastro, pessoa);
    }
  }
  Fixture fixture(caminho, EMPRESA);
  fixture.Filial(MATRIZ, "Matriz");
  for (const DadosBancarios& caso : BANCARIOS)
    fixture.Titulo(TituloDe(caso.conta, 'R', caso.conta, Dia(1, 4), Dia(1, 5), 10000), "NF");
}

// Bank data shows the parts the register holds, "/" only between two of
// them: an agency alone reads as the agency.
TEST_F(CRecPagRelBaseTest, DadosBancariosSoComAsPartesQueHa)
{
  ClientesComBancos(Caminho());
  ASSERT_EQ(GeraAqui(1, 'N', "banco", "campo=103|Título|12|E\ncampo=505|Banco|40|E\n"), S_OK);
  std::map<std::string, std::string> porTitulo;
  for (const std::vector<std::string>& linha : LinhasDeDados(Relatorio()))
    porTitulo[linha.at(0)] = linha.size() > 1 ? linha[1] : "";
  for (const DadosBancarios& caso : BANCARIOS) {
    char identificador[16];
    std::snprintf(identificador, sizeof identificador, "0426-%06d", static_cast<int>(caso.conta));
    EXPECT_EQ(porTitulo[identificador], caso.esperado) << identificador;
  }
}

// Every customer column (501 to 545) of those customers, as kept.
TEST_F(CRecPagRelBaseTest, ColunasDoClienteIguaisAoGuardado)
{
  ClientesComBancos(Caminho());
  ASSERT_EQ(GeraAqui(1, 'N', "cliente", CamposDeAte(501, 545)), S_OK);
  EXPECT_TRUE(IgualAoEsperado(ESPERADO_DIR "/mre-colunas-cliente.txt", Relatorio()));
}

// A customer's register columns are made once and handed again for its
// next titles: each title of a customer, with other customers' titles
// between them and the first one on the report's first line, shows the
// same columns as its first title.
TEST_F(CRecPagRelBaseTest, ColunasDoClienteIguaisEmCadaTituloDele)
{
  ClientesComBancos(Caminho());
  {
    Fixture fixture(Caminho(), EMPRESA);
    for (const WORD dia : {2, 3})
      for (const DadosBancarios& caso : BANCARIOS)
        fixture.Titulo(TituloDe(caso.conta + 100 * dia, 'R', caso.conta, Dia(dia, 4), Dia(1, 5), 10000), "NF");
  }
  ASSERT_EQ(GeraAqui(1, 'N', "cliente", CamposDeAte(501, 545)), S_OK);
  std::map<LONG, std::vector<std::vector<std::string>>> porCliente;
  std::string ordem;
  for (std::vector<std::string>& linha : LinhasDeDados(Relatorio())) {
    const std::size_t hifen = linha.at(0).find('-');
    if (hifen == std::string::npos)
      continue;  // not a title's line
    const LONG numero = std::stol(linha[0].substr(hifen + 1));
    ordem += std::to_string(numero) + " ";
    linha.erase(linha.begin());
    porCliente[numero % 100 + 400].push_back(std::move(linha));
  }
  EXPECT_EQ(ordem.substr(0, 8), "401 402 ") << "customers alternate: " << ordem;
  ASSERT_EQ(porCliente.size(), std::size(BANCARIOS));
  std::set<std::vector<std::string>> distintas;
  for (const auto& [cliente, linhas] : porCliente) {
    ASSERT_EQ(linhas.size(), 3U) << cliente;
    EXPECT_EQ(linhas[1], linhas[0]) << cliente;
    EXPECT_EQ(linhas[2], linhas[0]) << cliente;
    distintas.insert(linhas[0]);
  }
  EXPECT_EQ(distintas.size(), std::size(BANCARIOS)) << "each customer's columns are its own";
}

// Every settlement column (601 to 652), summarised in the title line and
// detailed on the settlements' lines, as kept.
TEST_F(CRecPagRelBaseTest, ColunasDasBaixasIguaisAsGuardadas)
{
  Titulos();
  for (const auto& [esperado, detalhar] : {std::pair<const char*, char>{"mre-colunas-baixas-resumo.txt", 'N'},
                                           {"mre-colunas-baixas-detalhe.txt", 'S'}}) {
    SCOPED_TRACE(esperado);
    std::filesystem::remove(m_pasta.Raiz() + "/c/Relatorios/movimento.txt");
    ASSERT_EQ(GeraAqui(1, detalhar, "baixas", CamposDeAte(601, 652),
                       [](REG_VEDROLPS& p) {
                         p.iDataOcorreInicial = Dia(1, 1);
                         p.iDataOcorreFinal = Dia(15, 6);
                       }),
              S_OK);
    EXPECT_TRUE(IgualAoEsperado(std::string(ESPERADO_DIR "/") + esperado, Relatorio()));
  }
}

// The data lines of a report file (title and subordinate lines, without
// the empty first line and the total).
std::vector<std::string> LinhasDosTitulos(const std::string& relatorio)
{
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  for (std::size_t fim = relatorio.find("\r\n"); fim != std::string::npos;
       inicio = fim + 2, fim = relatorio.find("\r\n", inicio)) {
    const std::string linha = relatorio.substr(inicio, fim - inicio);
    const bool dados = linha.rfind("D|", 0) == 0 || linha.rfind("S|", 0) == 0;
    if (dados && linha.rfind("D|TOTAL|", 0) != 0 && linha.find_first_not_of("DS|") != std::string::npos)
      linhas.push_back(linha);
  }
  return linhas;
}

// Titles of a year, more than one block of the helpers: customers,
// settlements, occurrences and classification; every `vendedorACada`-th
// title's code read as a salesman's (none when 0).
struct TitulosDeTeste {
  int quantos = 0;
  std::function<WORD(int)> emissao;
  WORD vencimento = 0;
  WORD mesDasBaixas = 0;
  int vendedorACada = 0;
};

void GravaTitulos(const std::string& caminho, const TitulosDeTeste& titulos)
{
  Fixture fixture(caminho, EMPRESA);
  fixture.Filial(MATRIZ, "Matriz");
  for (int i = 0; i < titulos.quantos; ++i) {
    const LONG numero = 1000 + i;
    tagREG_RECPAGPS titulo =
        TituloDe(numero, 'R', i % 5 == 0 ? BETA : ALFA, titulos.emissao(i), titulos.vencimento, 1000 + i);
    if (titulos.vendedorACada > 0 && i % titulos.vendedorACada == 0)
      reinterpret_cast<BYTE*>(&titulo)[453] = 0;  // the code read as a salesman's
    if (i % 3 == 0) {
      titulo.valorBaixado.int64 = Reais(400);
      titulo.quantidadeBaixas = 2;
    }
    titulo.temOcorrencias = i % 4 == 0 ? 'S' : 'N';
    fixture.Titulo(titulo, "NF " + std::to_string(numero));
    if (i % 3 == 0)
      for (const LONG baixa : {LONG{1}, LONG{2}})
        fixture.Baixa(titulo,
                      BaixaDe(numero * 10 + baixa, Dia(static_cast<WORD>(1 + i % 28), titulos.mesDasBaixas), 200));
    if (i % 4 == 0)
      fixture.Ocorrencia(titulo, 1, NovaOcorrencia(1, Dia(15, 4)));
    if (i % 7 == 0) {
      const LinhaContabilFixture linhas[] = {{4, Reais(1000 + i), 301, 0, MATRIZ, {}}};
      fixture.Contas(ORIGEM_RECEBER, ChaveDoTitulo(titulo), TextoClassificacao(linhas));
    }
  }
}

// Fields of every kind the helpers make; none counts days up to the
// request's end.
constexpr char CAMPOS_MUITOS_TITULOS[] =
    "campo=103|Título|12|E\ncampo=105|Emissão|10|C\ncampo=524|Cliente|20|E\ncampo=539|Pessoa|9|C\n"
    "campo=120|Valor|12|D|T\ncampo=602|Baixa|12|E\ncampo=607|Data Baixa|10|C\ncampo=620|Valor Baixado|12|D|T\n"
    "campo=142|Data Ocorrência|10|C\ncampo=143|Tipo de Ocorrência|20|E\ncampo=401|Classificação|10|E\n"
    "campo=407|Valor Contábil|12|D|T\n";

// A year with more titles than one block, made into lines by several
// helpers at once, lists the lines its months list one month at a time, in
// the same order: customers' columns, settlements, occurrences and
// classification under each title.
TEST_F(CRecPagRelBaseTest, AnoComMuitosTitulosListaAsLinhasDosSeusMeses)
{
  PessoasNoCadastro();
  constexpr int TITULOS = 690;
  constexpr WORD MESES = 3;
  const auto emissao = [](int i) { return Dia(static_cast<WORD>(1 + i % 28), static_cast<WORD>(1 + i % MESES)); };
  GravaTitulos(Caminho(), {TITULOS, emissao, Dia(28, 6), 4});
  ASSERT_EQ(Gera(1, 'S', "muitos", CAMPOS_MUITOS_TITULOS), S_OK);
  const std::vector<std::string> doAno = LinhasDosTitulos(Relatorio());

  std::vector<std::string> dosMeses;
  for (WORD mes = 1; mes <= MESES; ++mes) {
    ASSERT_EQ(Gera(1, 'S', "muitos", CAMPOS_MUITOS_TITULOS,
                   [mes](REG_VEDROLPS& pedido) {
                     pedido.iDataInicial = Dia(1, mes);
                     pedido.iDataFinal = Dia(28, mes);
                   }),
              S_OK);
    const std::vector<std::string> doMes = LinhasDosTitulos(Relatorio());
    EXPECT_LT(std::count_if(doMes.begin(), doMes.end(), [](const std::string& l) { return l[0] == 'D'; }), 256);
    dosMeses.insert(dosMeses.end(), doMes.begin(), doMes.end());
  }
  EXPECT_EQ(std::count_if(doAno.begin(), doAno.end(), [](const std::string& l) { return l[0] == 'D'; }), TITULOS);
  EXPECT_EQ(doAno, dosMeses);
}

// The report on a chosen number of helpers, counting the reports whose
// title loop they took, and running `antes` before they read.
class RelatorioComAjudantes : public CRecPagRelBase {
 public:
  explicit RelatorioComAjudantes(std::size_t ajudantes, std::function<void()> antes = {}) : antes_(std::move(antes))
  {
    UsaAjudantes(ajudantes);
  }
  int comAjudantes = 0;

 protected:
  void AntesDosAjudantes() override
  {
    ++comAjudantes;
    if (antes_)
      antes_();
  }

 private:
  std::function<void()> antes_;
};

// Titles of a year over the blocks of the helpers, one in eleven also a
// salesman's code.
void TitulosSobreBlocos(const std::string& caminho, int quantos)
{
  GravaTitulos(caminho, {quantos,
                         [](int i) {
                           return Dia(static_cast<WORD>(1 + i % 28), static_cast<WORD>(1 + (i / 28) % 12));
                         },
                         Dia(28, 12), 12, 11});
}

// A salesman with the code of a customer, and another name.
void VendedorComCodigoDe(const std::string& caminho, LONG codigo, const char* nome)
{
  FixtureCadastro cadastro(caminho, EMPRESA);
  REG_CFRT_VENDEDOR vendedor{};
  vendedor.codigo = static_cast<WORD>(codigo);
  PoeTexto(vendedor.nome, nome);
  PoeTexto(vendedor.texto82, nome);
  cadastro.Vendedor(static_cast<WORD>(codigo), vendedor);
}

// The same bytes whatever the number of helpers, for each layout: the
// report on the request's thread alone against one, two and three helpers.
TEST_F(CRecPagRelBaseTest, MesmosBytesComQualquerNumeroDeAjudantes)
{
  PessoasNoCadastro();
  VendedorComCodigoDe(Caminho(), ALFA, "Vendedor Alfa");
  TitulosSobreBlocos(Caminho(), 900);
  const std::pair<const char*, const char*> leiautes[] = {
      {"ajudantes", CAMPOS_MUITOS_TITULOS}, {"baixas", CAMPOS_BAIXAS},     {"ocorrencias", CAMPOS_OCORRENCIAS},
      {"classificacao", CAMPOS_CLASSIFICACAO}, {"resumo", CAMPOS_RESUMO}};
  for (const auto& [modelo, campos] : leiautes) {
    for (const char detalhar : {'S', 'N'}) {
      RelatorioComAjudantes sozinho(0);
      ASSERT_EQ(GeraAqui(sozinho, 1, detalhar, modelo, campos), S_OK) << modelo;
      const std::string esperado = Relatorio();
      for (const std::size_t ajudantes : {1, 2, 3}) {
        RelatorioComAjudantes relatorio(ajudantes);
        ASSERT_EQ(GeraAqui(relatorio, 1, detalhar, modelo, campos), S_OK) << modelo;
        EXPECT_EQ(relatorio.comAjudantes, 1) << modelo;
        EXPECT_TRUE(Relatorio() == esperado) << modelo << " " << detalhar << " on " << ajudantes << " helpers";
      }
    }
  }
}

// A block that starts with a salesman's title of a customer's code, the
// title before it not listed and the one before that the customer's: the
// name of the customer stays, as on one thread.
TEST_F(CRecPagRelBaseTest, NomeDoCodigoAnteriorPassaDeUmBlocoAoSeguinte)
{
  PessoasNoCadastro();
  VendedorComCodigoDe(Caminho(), ALFA, "Vendedor Alfa");
  constexpr int TITULOS = 257;  // the last one alone in the second block
  {
    Fixture fixture(Caminho(), EMPRESA);
    fixture.Filial(MATRIZ, "Matriz");
    for (int i = 0; i < TITULOS; ++i) {
      const WORD emissao = Dia(static_cast<WORD>(1 + i % 28), static_cast<WORD>(1 + i / 28));
      tagREG_RECPAGPS titulo = TituloDe(1000 + i, 'R', i == TITULOS - 2 ? BETA : ALFA, emissao, Dia(28, 12), 100);
      titulo.portador = i == TITULOS - 2 ? 7 : 512;
      if (i == TITULOS - 1)
        reinterpret_cast<BYTE*>(&titulo)[453] = 0;  // the salesman's
      fixture.Titulo(titulo, "NF");
    }
  }
  const AjustePedido soPortador512 = [](REG_VEDROLPS& p) { PoeTextoNoPedido(p.bsTrans, u"X512\n"); };
  constexpr char CAMPOS[] = "campo=116|Número|10|E\ncampo=524|Cliente|20|E\n";
  for (const std::size_t ajudantes : {0, 3}) {
    RelatorioComAjudantes relatorio(ajudantes);
    ASSERT_EQ(GeraAqui(relatorio, 1, 'N', "fronteira", CAMPOS, soPortador512), S_OK);
    EXPECT_EQ(relatorio.comAjudantes, ajudantes > 0 ? 1 : 0);
    const std::vector<std::string> linhas = LinhasDosTitulos(Relatorio());
    ASSERT_EQ(linhas.size(), static_cast<std::size_t>(TITULOS - 1));
    EXPECT_NE(linhas.back().find("|Alfa Comércio"), std::string::npos) << linhas.back();
    EXPECT_EQ(linhas.back().find("Vendedor"), std::string::npos) << linhas.back();
  }
}

// A commit while the helpers read: the report is made again, all of it in
// the store's new state (here a customer renamed and a title added),
// never the titles of one state with the names of the other.
TEST_F(CRecPagRelBaseTest, CommitDuranteORelatorioNaoMisturaDoisEstados)
{
  PessoasNoCadastro();
  TitulosSobreBlocos(Caminho(), 600);
  const auto commit = [this] {
    FixtureCadastro(Caminho(), EMPRESA).Conta(PLANO_CONTABIL, NovaConta(ALFA, "1.1.2.01", "Alfa Renomeada", CONTA_ANALITICA));
    Fixture(Caminho(), EMPRESA).Titulo(TituloDe(5000, 'R', BETA, Dia(3, 3), Dia(28, 12), 777), "NF nova");
  };
  RelatorioComAjudantes relatorio(3, commit);
  ASSERT_EQ(GeraAqui(relatorio, 1, 'S', "estado", CAMPOS_MUITOS_TITULOS), S_OK);
  EXPECT_EQ(relatorio.comAjudantes, 1);
  const std::string durante = Relatorio();
  EXPECT_EQ(durante.find("Alfa Comércio"), std::string::npos);
  EXPECT_NE(durante.find("Alfa Renomeada"), std::string::npos);

  RelatorioComAjudantes depois(3);
  ASSERT_EQ(GeraAqui(depois, 1, 'S', "estado", CAMPOS_MUITOS_TITULOS), S_OK);
  EXPECT_TRUE(Relatorio() == durante);
}

// Nothing selected: the report says so and writes nothing.
TEST_F(CRecPagRelBaseTest, SemTitulosNoPeriodoNadaEGravado)
{
  Fixture(Caminho(), EMPRESA).Filial(MATRIZ, "Matriz");  // a company the store has
  ASSERT_EQ(Gera(1, 'S', "caso", CAMPOS_BAIXAS), 0x00040078);
  EXPECT_FALSE(m_pasta.Existe("c/Relatorios/movimento.txt"));
}

}  // namespace
