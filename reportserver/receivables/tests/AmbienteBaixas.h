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
#include <vector>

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

// The origin of a title: a fatura of 1,500.00 and two installments. The
// first (NF-101, series A, 1,000.00 gross, 900.00 net) has charges of 12.50
// and 7.50 and every withholding, each of its own amount: IRRF 15.00, INSS
// 11.00, ISS 5.00, PIS 6.50, COFINS 30.00, IRPJ 4.00, CSLL 10.00, FUNRURAL
// 2.30, ICMS 18.00, IPI 9.00, PIS/COFINS/CSLL 46.50, Caução 25.00, Outros 1
// 3.00, Outros 2 1.00. The second (NF-102, series B, 500.00 gross, 480.00
// net) has a charge of 4.00, INSS 5.50, IRRF 7.50 and Caução 2.00.
inline std::vector<tagREG_VALORES_RECPAGPS> ValoresDeDuasParcelas()
{
  constexpr LONGLONG CENTAVOS = 100;  // CY units of one cent
  const auto linha = [](BYTE tipo, LONGLONG centavos, const char* numero) {
    tagREG_VALORES_RECPAGPS valor{};
    valor.tipo = tipo;
    valor.valor.int64 = centavos * CENTAVOS;
    valor.contabilizaNaBaixa = 'S';
    std::strncpy(valor.numero, numero, sizeof valor.numero - 1);
    return valor;
  };
  const auto nota = [&linha](LONGLONG bruto, LONGLONG liquido, const char* serie, const char* numero) {
    tagREG_VALORES_RECPAGPS valor = linha(2, bruto, numero);
    valor.valorLiquido.int64 = liquido * CENTAVOS;
    valor.data = DataCompacta(4, 5, 2026);
    std::strncpy(valor.serie, serie, sizeof valor.serie - 1);
    return valor;
  };
  const auto encargo = [&linha](LONG destaque, LONGLONG centavos, const char* numero) {
    tagREG_VALORES_RECPAGPS valor = linha(3, centavos, numero);
    valor.destaque = destaque;
    valor.natureza = 'D';
    return valor;
  };
  std::vector<tagREG_VALORES_RECPAGPS> linhas = {linha(1, 150000, "FAT-88"), nota(100000, 90000, "A", "NF-101"),
                                                 encargo(7, 1250, "NF-101"), encargo(8, 750, "NF-101")};
  const struct {
    BYTE tipo;
    LONGLONG centavos;
  } retencoes[] = {{4, 1500},  {5, 1100},  {6, 500}, {7, 650},  {8, 3000},  {9, 400}, {10, 1000},
                   {11, 230},  {12, 1800}, {13, 900}, {16, 4650}, {17, 2500}, {18, 300}, {19, 100}};
  for (const auto& retencao : retencoes)
    linhas.push_back(linha(retencao.tipo, retencao.centavos, "NF-101"));
  for (const tagREG_VALORES_RECPAGPS& segunda :
       {nota(50000, 48000, "B", "NF-102"), encargo(7, 400, "NF-102"), linha(5, 550, "NF-102"), linha(4, 750, "NF-102"),
        linha(17, 200, "NF-102")})
    linhas.push_back(segunda);
  return linhas;
}

// Files the two installments as the value list of `titulo`.
inline void GravaValoresDeDuasParcelas(Fixture& fixture, const tagREG_RECPAGPS& titulo)
{
  const std::vector<tagREG_VALORES_RECPAGPS> linhas = ValoresDeDuasParcelas();
  fixture.Valores(DonoValores::Titulo, ChaveDoTitulo(titulo), linhas, "Primeira parcela\nSegunda parcela\n");
}

inline void GravaValoresDeDuasParcelas(const std::string& caminho, const tagREG_RECPAGPS& titulo)
{
  Fixture fixture(caminho, EMPRESA_TESTE);
  GravaValoresDeDuasParcelas(fixture, titulo);
}

// The origin columns 301 to 319 with their captions, for a layout.
inline constexpr char LEIAUTE_ORIGEM[] =
    "campo=301|Nota|10|E\ncampo=302|Série|5|E\ncampo=303|Bruto|12|D\ncampo=304|Líquido|12|D\n"
    "campo=305|IRRF|10|D\ncampo=306|INSS|10|D\ncampo=307|ISS|10|D\ncampo=308|PIS|10|D\n"
    "campo=309|COFINS|10|D\ncampo=310|IRPJ|10|D\ncampo=311|CSLL|10|D\ncampo=312|FUNRURAL|10|D\n"
    "campo=313|ICMS|10|D\ncampo=314|IPI|10|D\ncampo=315|Encargos|10|D\ncampo=316|PCC|10|D\n"
    "campo=317|Caução|10|D\ncampo=318|Outros 1|10|D\ncampo=319|Outros 2|10|D\n";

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
