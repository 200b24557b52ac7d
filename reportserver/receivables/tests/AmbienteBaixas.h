// Test support of the settlements report: the register listing's
// environment (registry, clock on 15/06/2026, layouts folder, fresh store,
// fault rules, leak check) with a small company: the branch "Matriz", a
// customer and a supplier, the master record and the branch period
// 01/06/2026 to 10/06/2026; a report object that shows its builder's model
// and a request that owns its texts.
//
//   class MeuTeste : public AmbienteBaixas {};
//   TEST_F(MeuTeste, Algo) {
//     LeiauteBaixas("BRE", "campo=112|Valor|12|D\n");
//     { Fixture f(Caminho(), EMPRESA_TESTE); f.Titulo(titulo); f.Baixa(titulo, baixa); }
//     PedidoBaixas pedido(1);
//     RelatorioBaixas relatorio;
//     ASSERT_EQ(relatorio.Executa(pedido), S_OK);
//   }
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "reportserver/receivables/CRelatorioBaixas.h"
#include "reportserver/receivables/tests/AmbienteCadastroCFRT.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureRecPagMestre.h"

inline constexpr char ARQUIVO_BAIXAS[] = "baixas.txt";
inline constexpr LONG CLIENTE_ALFA = 11;
inline constexpr LONG FORNECEDOR_BETA = 21;

// The request of a settlements report of kind 1 (receivables) or 2
// (payables), with the output file and the company name; frees them.
struct PedidoBaixas {
  explicit PedidoBaixas(BYTE tipoRelatorio)
  {
    reg.cCodigoRelatorio = 8;
    reg.cTipoRelatorio = tipoRelatorio;
    reg.cTipoData = 'B';
    reg.bsArquivo.Guarda(SysAllocString(u"baixas.txt"));
    reg.bsRazaoSocial.Guarda(SysAllocString(u"Empresa Ltda"));
  }
  ~PedidoBaixas() { LiberaTextos(reg); }
  PedidoBaixas(const PedidoBaixas&) = delete;
  PedidoBaixas& operator=(const PedidoBaixas&) = delete;

  REG_VEDROLPS reg{};
};

class RelatorioBaixas : public CRelatorioBaixas {
 public:
  explicit RelatorioBaixas(const char* empresa = EMPRESA_TESTE) { Inicializa(empresa, 3, 77); }
  HRESULT Executa(PedidoBaixas& pedido)
  {
    return Baixas(pedido.reg.bsArquivo.Resolve(), pedido.reg.bsRazaoSocial.Resolve(), pedido.reg.bsModelo.Resolve(),
                  &pedido.reg);
  }
  const ModeloRelatorio* Modelo() const { return m_pMontaRelatorio ? &m_pMontaRelatorio->Modelo() : nullptr; }
};

// A settlement of `valor` CY units on `data`, with its own number.
inline tagREG_BAIXAPS NovaBaixa(LONG numero, WORD data, LONGLONG valor)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = valor;
  baixa.filial = 1;
  return baixa;
}

class AmbienteBaixas : public AmbienteCadastroCFRT {
 protected:
  void SetUp() override
  {
    AmbienteCadastroCFRT::SetUp();
    {
      Fixture fixture(Caminho(), EMPRESA_TESTE);
      fixture.Filial(1, "Matriz");
      fixture.Pessoa(CLIENTE_ALFA, TipoPessoa::Cliente, "Alfa Comércio");
      fixture.Pessoa(FORNECEDOR_BETA, TipoPessoa::Fornecedor, "Beta Insumos");
    }
    {
      // The person of a title is its account in the plan.
      FixtureCadastro cadastro(Caminho(), EMPRESA_TESTE);
      cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
      const _RegContaPS alfa = ContaDePessoa(CLIENTE_ALFA, "1.1.01", "Alfa Comércio", CLIENTE);
      const _RegContaPS beta = ContaDePessoa(FORNECEDOR_BETA, "2.1.01", "Beta Insumos", FORNECEDOR);
      cadastro.Conta(PLANO_CONTABIL, alfa);
      cadastro.Conta(PLANO_CONTABIL, beta);
      cadastro.Pessoa(alfa.codigoCadastro, Cadastrada(CFRT_TIPO_CLIENTE, "Alfa Comércio"));
      cadastro.Pessoa(beta.codigoCadastro, Cadastrada(CFRT_TIPO_FORNECEDOR, "Beta Insumos"));
    }
    {
      FixtureRecPagMestre mestre(Caminho(), EMPRESA_TESTE);
      REG_MESTRE_RECPAGPS registro = MestreComMoeda("Real", {"Dolar"});
      registro.bytes[MESTRE_FORMATO_DATA] = 2;
      mestre.Mestre(registro);
    }
    Armazem armazem(Caminho(), ModoArmazem::Gravacao);
    ASSERT_TRUE(ArmazemFilial(armazem.Db(), EMPRESA_TESTE)
                    .GravaPeriodo(DataCompacta(1, 6, 2026), DataCompacta(10, 6, 2026), 0));
  }

  static PessoaCadastro Cadastrada(BYTE tipo, std::string_view nome)
  {
    PessoaCadastro pessoa;
    pessoa.principal.tipo = tipo;
    std::memcpy(pessoa.principal.nome, nome.data(), std::min(nome.size(), sizeof pessoa.principal.nome - 1));
    return pessoa;
  }

  // The layout of "BRE" or "BPA" with the given lines after its title.
  void LeiauteBaixas(const char* codigo, const std::string& linhas) const
  {
    m_pasta.CriaArquivo(std::string("leiautes/") + codigo + ".lay", "titulo=Baixas\n" + linhas);
  }

  std::string RelatorioBaixasGerado() const { return m_pasta.LeArquivo(std::string("c/Relatorios/") + ARQUIVO_BAIXAS); }
  bool ExisteRelatorioBaixas() const { return m_pasta.Existe(std::string("c/Relatorios/") + ARQUIVO_BAIXAS); }
};
