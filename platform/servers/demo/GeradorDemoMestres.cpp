#include "servers/demo/GeradorDemoMestres.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "servers/fixtures/FixtureMestres.h"
#include "servers/store/TextoCampo.h"

namespace {

struct PortadorDemo {
  WORD codigo;
  const char* sigla;
  const char* nome;
};
constexpr std::array<PortadorDemo, 7> PORTADORES{{
    {1, "001", "Banco Planalto"},
    {33, "033", "Banco Litoral"},
    {104, "104", "Banco Cooperativo Serrano"},
    {237, "237", "Banco Araucária"},
    {341, "341", "Banco Ipê"},
    {PORTADOR_COBRANCA_DEMO, "COB", "Recuperadora de Créditos Paulista"},
    {999, "CX", "Carteira da empresa"},
}};

struct TipoDemo {
  WORD codigo;
  const char* tipo;
  const char* nome;
  const char* textoCurto;
};
constexpr std::array<TipoDemo, 8> TIPOS{{
    {1, TIPO_COBRANCA, "Boleto bancário", "BOL"},
    {2, TIPO_COBRANCA, "Duplicata", "DUP"},
    {3, TIPO_COBRANCA, "Cheque", "CHQ"},
    {4, TIPO_COBRANCA, "Depósito em conta", "DEP"},
    {11, TIPO_PAGAMENTO, "Dinheiro", "DIN"},
    {12, TIPO_PAGAMENTO, "Transferência bancária", "TED"},
    {13, TIPO_PAGAMENTO, "Boleto de fornecedor", "BOL"},
    {14, TIPO_PAGAMENTO, "Cheque próprio", "CHQ"},
}};

struct DocumentoDemo {
  DWORD codigo;
  const char* nome;
  const char* textoCurto;
};
constexpr std::array<DocumentoDemo, 4> DOCUMENTOS{{
    {1, "Nota fiscal", "NF"},
    {2, "Fatura", "FAT"},
    {3, "Recibo", "REC"},
    {4, "Contrato", "CTR"},
}};

// Histories 1 to 20, in order; '*' marks a value.
constexpr std::array<const char*, 20> HISTORICOS{
    "Recebimento de cliente *",      "Pagamento a fornecedor *",      "Transferência entre contas",
    "Pagamento de títulos",          "Adiantamento a fornecedor *",   "Tarifa bancária",
    "Juros recebidos",               "Juros pagos",                   "Depósito em dinheiro",
    "Saque para o caixa",            "Pagamento de salários *",       "Pagamento de aluguel *",
    "Energia elétrica *",            "Telefone e internet *",         "Impostos e taxas *",
    "Retenção de IRRF *",            "Aplicação financeira",          "Resgate de aplicação",
    "Devolução de cheque *",         "Despesas diversas *",
};

struct VencimentoDemo {
  WORD codigo;
  const char* nome;
};
constexpr std::array<VencimentoDemo, 4> VENCIMENTOS{{
    {1, "À vista"},
    {2, "30 dias"},
    {3, "30/60 dias"},
    {4, "30/60/90 dias"},
}};

struct CarteiraDemo {
  WORD codigo;
  const char* sigla;
  const char* nome;
  const char* floatDias;
  const char* leiaute;
  bool aceite;
  bool inativa;
};
constexpr std::array<CarteiraDemo, 3> CARTEIRAS{{
    {1, "SIMPLES", "Cobrança simples", "1", "CNAB 400", true, false},
    {2, "DESCONTO", "Cobrança descontada", "2", "CNAB 400", true, false},
    {3, "CAUCAO", "Cobrança caucionada", "2", "CNAB 240", false, true},
}};
constexpr WORD CONTA_DA_COBRANCA = 12;

struct VeiculoDemo {
  WORD codigo;
  const char* placa;
  const char* modelo;
  const char* descricao;
};
constexpr std::array<VeiculoDemo, 2> VEICULOS{{
    {1, "QRT1A23", "Furgão", "Entregas da matriz"},
    {2, "PXL4B56", "Caminhão", "Transferências entre filiais"},
}};

constexpr WORD ADMINISTRADOR = 1;
constexpr WORD OPERADOR = 2;
constexpr char MODULO[] = "ZR";

void Cadastros(FixtureMestres& fixture)
{
  for (const PortadorDemo& portador : PORTADORES)
    fixture.Portador(portador.codigo, NovoPortador(portador.sigla, portador.nome));
  for (const TipoDemo& tipo : TIPOS)
    fixture.TipoCobranca(tipo.codigo, tipo.tipo, NovoTipoCobranca(tipo.nome, tipo.textoCurto));
  for (const DocumentoDemo& documento : DOCUMENTOS)
    fixture.Documento(documento.codigo, NovoDocumento(documento.nome, documento.textoCurto));
  LONG codigo = 0;
  for (const char* modelo : HISTORICOS)
    fixture.Historico(++codigo, NovoHistorico(modelo, ""));
  for (const VencimentoDemo& vencimento : VENCIMENTOS)
    fixture.Vencimento(vencimento.codigo, NovoVencimento(vencimento.nome));
  for (const CarteiraDemo& dados : CARTEIRAS) {
    REG_CARTEIRA_COBRANCA carteira = NovaCarteira(dados.sigla, dados.nome, CONTA_DA_COBRANCA);
    PoeTexto(carteira.floatDias, dados.floatDias);
    PoeTexto(carteira.leiaute, dados.leiaute);
    carteira.aceite = dados.aceite ? 1 : 0;
    carteira.inativa = dados.inativa ? 1 : 0;
    fixture.Carteira(dados.codigo, carteira);
  }
  for (const VeiculoDemo& veiculo : VEICULOS)
    fixture.Veiculo(veiculo.codigo, NovoVeiculo(veiculo.placa, veiculo.modelo, veiculo.descricao));
}

void Usuarios(FixtureMestres& fixture, WORD filiais)
{
  std::vector<WORD> todas;
  for (WORD filial = 1; filial <= filiais; ++filial)
    todas.push_back(filial);
  const WORD primeira[] = {1};
  fixture.Usuario(ADMINISTRADOR, NovoUsuario("Administrador", "administrador@demo.com.br"), NovasFiliaisAtivas(todas));
  fixture.Usuario(OPERADOR, NovoUsuario("Operador Financeiro", "financeiro@demo.com.br"),
                  NovasFiliaisAtivas(primeira));
  fixture.Permissao(ADMINISTRADOR, MODULO, 0, 1);
  fixture.Permissao(OPERADOR, MODULO, 0, 0);
}

}  // namespace

void GeraMestresDemo(const std::string& caminho, std::string_view empresa, WORD filiais)
{
  FixtureMestres fixture(caminho, std::string(empresa));
  Cadastros(fixture);
  Usuarios(fixture, filiais);
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the master data");
}
