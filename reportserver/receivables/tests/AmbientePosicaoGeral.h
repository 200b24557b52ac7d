// Test support of the general position: a private registry with the reports
// folder, a clock fixed on 30/06/2026, a fresh store with the servers'
// fault rules, the leak check; a small company of three customers and two
// suppliers with their bearers, collection kinds and a due-date rule; a
// request that owns its texts; and the report-line file read back as lines.
//
//   class MeuTeste : public AmbientePosicaoGeral {};
//   TEST_F(MeuTeste, Algo) {
//     EmpresaPequena();
//     { Fixture f(Caminho(), EMPRESA_POSICAO); f.Titulo(TituloEm('R', 1, ALFA, 10, 5, 2026, 100000)); }
//     PedidoPosicao pedido('R');
//     CRelPosicaoGeral relatorio; relatorio.Inicializa(EMPRESA_POSICAO, 3, 77);
//     ASSERT_EQ(relatorio.PosicaoGeralTitulos(&pedido.reg), S_OK);
//     ... LinhasDoRelatorio() ...
//   }
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/receivables/CRelPosicaoGeral.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

// The names of these tests' company stay apart from the other reports' ones.
namespace posicao_geral {

inline constexpr char EMPRESA_POSICAO[] = "EMP01";
inline constexpr char ARQUIVO_POSICAO[] = "posicao.txt";

// Positions of the chart of accounts of the small company.
inline constexpr LONG ALFA = 110;
inline constexpr LONG BETA = 120;
inline constexpr LONG GAMA = 130;
inline constexpr LONG ZETA = 210;
inline constexpr LONG ETA = 220;

// The position date of the tests: 15/06/2026.
inline WORD DataPosicao() { return DataCompacta(15, 6, 2026); }

// Amounts in cents as CY units.
inline constexpr LONGLONG Reais(LONGLONG centavos) { return centavos * 100; }

// A title of a customer or supplier with its due date; the other fields as
// the arguments say.
struct DadosTitulo {
  LONG numero;
  char tipo;
  LONG pessoa;
  WORD emissao;
  WORD vencimento;
  LONGLONG centavos;
  LONGLONG baixadoCentavos = 0;
  WORD portador = 0;
  BYTE cobranca = 0;
  BYTE regraVencimento = 0;
  WORD baixas = 0;  // settlements filed under the title
};

inline tagREG_RECPAGPS TituloDe(const DadosTitulo& dados)
{
  tagREG_RECPAGPS titulo = NovoTitulo(dados.numero, dados.tipo, dados.emissao, Reais(dados.centavos));
  titulo.clienteFornecedor = dados.pessoa;
  titulo.vencimento = dados.vencimento;
  titulo.valorBaixado.int64 = Reais(dados.baixadoCentavos);
  titulo.portador = dados.portador;
  titulo.cobranca = static_cast<char>(dados.cobranca);
  titulo.estadoCalculo = dados.regraVencimento;
  titulo.quantidadeBaixas = dados.baixas;
  return titulo;
}

// A settlement of `centavos` dated `data`.
inline tagREG_BAIXAPS BaixaDe(LONG numeroBaixa, WORD data, LONGLONG centavos)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numeroBaixa;
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = Reais(centavos);
  return baixa;
}

// The request with the output file and the company name; frees them.
struct PedidoPosicao {
  explicit PedidoPosicao(char receberPagar, const char16_t* arquivo = u"posicao.txt")
  {
    reg.cCodigoRelatorio = 6;
    reg.iUsuario = 3;
    reg.lNumeroSessao = 77;
    reg.cReceberPagar = static_cast<BYTE>(receberPagar);
    reg.iDataInicial = DataPosicao();
    reg.iDataOcorreInicial = DataCompacta(1, 1, 2025);
    reg.iDataOcorreFinal = DataPosicao();
    reg.bsArquivo.Guarda(SysAllocString(arquivo));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
    reg.bsEmpresa.Guarda(SysAllocString(u"EMP01"));
  }
  ~PedidoPosicao() { LiberaTextos(reg); }
  PedidoPosicao(const PedidoPosicao&) = delete;
  PedidoPosicao& operator=(const PedidoPosicao&) = delete;

  REG_VEDROLPS reg{};
};

// The lines of a report-line file, without their line ends.
inline std::vector<std::string> LinhasDoTexto(const std::string& texto)
{
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  for (std::size_t fim = texto.find("\r\n"); fim != std::string::npos; fim = texto.find("\r\n", inicio)) {
    linhas.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return linhas;
}

// The cells of a "D|" line.
inline std::vector<std::string> Celulas(const std::string& linha)
{
  std::vector<std::string> celulas;
  std::size_t inicio = linha.find('|') + 1;
  for (std::size_t fim = linha.find('|', inicio); fim != std::string::npos; fim = linha.find('|', inicio)) {
    celulas.push_back(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return celulas;
}

// "1.234,56" (or "-1.234,56", "12,35%") in cents.
inline LONGLONG Centavos(std::string texto)
{
  std::string digitos;
  for (const char c : texto)
    if ((c >= '0' && c <= '9') || c == '-')
      digitos += c;
  return digitos.empty() || digitos == "-" ? 0 : std::stoll(digitos);
}

class AmbientePosicaoGeral : public TesteSemVazamentos {
 protected:
  AmbientePosicaoGeral() { ApontaPastaRelatorios(m_pasta); }

  const std::string& Caminho() const { return m_armazem.Caminho(); }
  std::string Relatorio() const { return m_pasta.LeArquivo(std::string("c/Relatorios/") + ARQUIVO_POSICAO); }
  bool RelatorioGerado() const { return m_pasta.Existe(std::string("c/Relatorios/") + ARQUIVO_POSICAO); }
  std::vector<std::string> LinhasDoRelatorio() const { return LinhasDoTexto(Relatorio()); }

  // The data lines after the column heads (the first "D|" line is the
  // empty one under them).
  std::vector<std::vector<std::string>> LinhasDeDados() const
  {
    std::vector<std::vector<std::string>> dados;
    bool cabecalho = true;
    for (const std::string& linha : LinhasDoRelatorio()) {
      if (linha.rfind("D|", 0) != 0)
        continue;
      if (!cabecalho)
        dados.push_back(Celulas(linha));
      cabecalho = false;
    }
    return dados;
  }

  // Three customers and two suppliers with their keys, two bearers, two
  // collection kinds and a due-date rule.
  void EmpresaPequena() const
  {
    {
      FixtureCadastro cadastro(Caminho(), EMPRESA_POSICAO);
      const struct {
        LONG posicao;
        const char* chave;
        const char* nome;
      } pessoas[] = {{ALFA, "C001", "Alfa Comércio"},
                     {BETA, "C002", "Beta Ltda"},
                     {GAMA, "C003", "Gama SA"},
                     {ZETA, "F001", "Zeta Insumos"},
                     {ETA, "F002", "Eta Transportes"}};
      for (const auto& pessoa : pessoas) {
        _RegContaPS conta = NovaConta(pessoa.posicao, "1.1", pessoa.nome, CONTA_ANALITICA);
        std::strncpy(conta.chave, pessoa.chave, sizeof conta.chave - 1);
        cadastro.Conta(PLANO_CONTABIL, conta);
      }
    }
    FixtureMestres mestres(Caminho(), EMPRESA_POSICAO);
    mestres.Portador(1, NovoPortador("001", "Banco Aurora"));
    mestres.Portador(2, NovoPortador("002", "Banco Serra"));
    mestres.TipoCobranca(1, TIPO_COBRANCA, NovoTipoCobranca("Boleto", "BOL"));
    mestres.TipoCobranca(2, TIPO_COBRANCA, NovoTipoCobranca("Carteira", "CAR"));
    mestres.Vencimento(3, NovoVencimento("Contra apresentação"));
  }

  void Titulos(const std::vector<DadosTitulo>& titulos) const
  {
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    for (const DadosTitulo& dados : titulos)
      fixture.Titulo(TituloDe(dados));
  }

  // The titles of the reports' kept files: receivables and payables
  // overdue and to fall due in several bands, with bearers and collection
  // kinds, one settled in part, one settled whole inside the window (left
  // out), one due by a rule.
  void TitulosDoExemplo() const
  {
    const WORD d = DataPosicao();
    Titulos({
        {1, 'R', ALFA, DataCompacta(2, 1, 2026), static_cast<WORD>(d - 36), 100000, 0, 1, 1},
        {2, 'R', ALFA, DataCompacta(5, 1, 2026), static_cast<WORD>(d - 14), 50000, 20000, 1, 1, 0, 1},
        {3, 'R', BETA, DataCompacta(10, 1, 2026), static_cast<WORD>(d - 10), 80000, 0, 2, 1},
        {4, 'R', GAMA, DataCompacta(15, 2, 2026), static_cast<WORD>(d - 92), 120000, 0, 0, 2},
        {5, 'R', BETA, DataCompacta(1, 3, 2026), d, 200000, 0, 1, 1},
        {6, 'R', GAMA, DataCompacta(1, 4, 2026), static_cast<WORD>(d + 35), 150000, 0, 2, 2},
        {7, 'R', ALFA, DataCompacta(2, 5, 2026), 0, 70000, 0, 1, 1, 3},
        {8, 'R', BETA, DataCompacta(10, 1, 2026), DataCompacta(10, 2, 2026), 40000, 40000, 1, 1, 0, 1},
        {9, 'R', GAMA, DataCompacta(1, 11, 2025), static_cast<WORD>(d - 200), 30000, 0, 1, 1},
        {10, 'P', ZETA, DataCompacta(5, 1, 2026), static_cast<WORD>(d - 26), 90000, 0, 1, 1},
        {11, 'P', ETA, DataCompacta(1, 6, 2026), static_cast<WORD>(d + 15), 65000, 0, 2, 1},
        {12, 'P', ZETA, DataCompacta(1, 6, 2026), static_cast<WORD>(d + 87), 300000, 0, 1, 2},
        {13, 'P', ETA, DataCompacta(1, 4, 2025), static_cast<WORD>(d - 400), 25000, 5000, 0, 2, 0, 1},
    });
    Fixture fixture(Caminho(), EMPRESA_POSICAO);
    fixture.Baixa(TituloDe({2, 'R', ALFA, DataCompacta(5, 1, 2026), 0, 50000, 20000}),
                  BaixaDe(1, DataCompacta(1, 6, 2026), 20000));
    fixture.Baixa(TituloDe({8, 'R', BETA, DataCompacta(10, 1, 2026), 0, 40000, 40000}),
                  BaixaDe(2, DataCompacta(10, 2, 2026), 40000));
    fixture.Baixa(TituloDe({13, 'P', ETA, DataCompacta(1, 4, 2025), 0, 25000, 5000}),
                  BaixaDe(3, DataCompacta(1, 5, 2025), 5000));
  }

  TemporaryRegistry m_registro;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 6, 0, 30, 10, 0, 0, 0}};
  PastaTemporaria m_pasta;
  VariavelAmbiente m_semLeiautes{"TRAVESSOL_LEIAUTES", nullptr};
  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};

}  // namespace posicao_geral
