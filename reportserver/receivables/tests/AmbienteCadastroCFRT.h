// Test support of the register listing: a private registry with the reports
// folder, a clock fixed on 15/06/2026, a layouts folder, a fresh store with
// the servers registered and their fault rules, the leak check; a report
// object that shows its builder's model, and a request that owns its texts.
//
//   class MeuTeste : public AmbienteCadastroCFRT {};
//   TEST_F(MeuTeste, Algo) {
//     Leiaute("campo=102|Nome|52|E\n");
//     { FixtureCadastro f(Caminho(), EMPRESA_TESTE); f.Conta(PLANO_CONTABIL, ContaDePessoa(110, "1.1", "Alfa", CLIENTE)); }
//     PedidoCadastro pedido;
//     RelatorioCadastro relatorio;
//     ASSERT_EQ(relatorio.CadastroCFRT(&pedido.reg), S_OK);
//     ... relatorio.Modelo()->Linhas() ... Relatorio() ...
//   }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "brastiel/CMontaRelatorio.h"
#include "brastiel/ModeloRelatorio.h"
#include "brastiel/tests/PastaRelatorios.h"
#include "data/tests/TesteSemVazamentos.h"
#include "reportserver/receivables/CRelCadastroCFRT.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/Falhas.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/store/TextoCampo.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

inline constexpr char EMPRESA_TESTE[] = "EMP01";
inline constexpr char ARQUIVO_TESTE[] = "cadastro.txt";

// The flag of the plan that makes an account a customer or a supplier.
enum TipoEntrada { CLIENTE = FLAG_CONTA_CLIENTE, FORNECEDOR = FLAG_CONTA_FORNECEDOR };

// An account of the plan for a register entry: the person of the register
// is the account number plus 1000 (0 for a grouping entry).
inline _RegContaPS ContaDePessoa(LONG numero, std::string_view classificacao, std::string_view nome, TipoEntrada tipo,
                                 BYTE tipoConta = CONTA_ANALITICA)
{
  _RegContaPS conta = NovaConta(numero, classificacao, nome, tipoConta);
  conta.flags[tipo] = 'S';
  conta.codigoCadastro = tipoConta == 'T' ? 0 : numero + 1000;
  return conta;
}

// A legal-entity customer with its three categories.
inline PessoaCadastro PessoaComCategorias(WORD categoria1, WORD categoria2, WORD categoria3)
{
  PessoaCadastro pessoa;
  pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
  pessoa.principal.valores266[2] = categoria1;
  pessoa.principal.valores266[3] = categoria2;
  pessoa.principal.valores266[4] = categoria3;
  return pessoa;
}

// The request with the output file and the company name; frees them.
struct PedidoCadastro {
  PedidoCadastro()
  {
    reg.bsArquivo.Guarda(SysAllocString(u"cadastro.txt"));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
  }
  ~PedidoCadastro() { LiberaTextos(reg); }
  PedidoCadastro(const PedidoCadastro&) = delete;
  PedidoCadastro& operator=(const PedidoCadastro&) = delete;

  REG_VEDROLPS reg{};
};

// The report with the test session, showing what reached its builder.
class RelatorioCadastro : public CRelCadastroCFRT {
 public:
  explicit RelatorioCadastro(const char* empresa = EMPRESA_TESTE) { Inicializa(empresa, 3, 77); }

  // Null once the builder is gone.
  const ModeloRelatorio* Modelo() const { return m_pMontaRelatorio ? &m_pMontaRelatorio->Modelo() : nullptr; }
  WORD QtdeCamposEscolhidos() const { return m_wQtdeCamposEscolhidos; }
};

class AmbienteCadastroCFRT : public TesteSemVazamentos {
 protected:
  AmbienteCadastroCFRT() : m_leiautes("TRAVESSOL_LEIAUTES", (m_pasta.Raiz() + "/leiautes").c_str())
  {
    ApontaPastaRelatorios(m_pasta);
  }

  // The layout "PZR" with the given "campo=" lines.
  void Leiaute(const std::string& campos) const { m_pasta.CriaArquivo("leiautes/PZR.lay", "titulo=Cadastro\n" + campos); }

  const std::string& Caminho() const { return m_armazem.Caminho(); }
  std::string Relatorio() const { return m_pasta.LeArquivo(std::string("c/Relatorios/") + ARQUIVO_TESTE); }
  bool RelatorioGerado() const { return m_pasta.Existe(std::string("c/Relatorios/") + ARQUIVO_TESTE); }

  TemporaryRegistry m_registro;
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 6, 0, 15, 10, 0, 0, 0}};
  PastaTemporaria m_pasta;
  VariavelAmbiente m_leiautes;
  ArmazemTemporario m_armazem;
  EscopoFalhas m_falhas;
};

// The text of a text cell: its bytes up to the first zero.
inline std::string TextoDaCelula(const CelulaRelatorio& celula)
{
  return std::string(celula.bytes.substr(0, celula.bytes.find('\0')));
}

// The names (field 102) of the report's data lines, in order.
inline std::vector<std::string> NomesListados(const ModeloRelatorio& modelo)
{
  std::vector<std::string> nomes;
  for (std::size_t i = 0; i < modelo.Linhas().size(); ++i)
    if (const std::optional<CelulaRelatorio> celula = modelo.Celula(i, 102))
      nomes.push_back(TextoDaCelula(*celula));
  return nomes;
}
