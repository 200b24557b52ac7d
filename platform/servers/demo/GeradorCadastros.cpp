#include "servers/demo/GeradorCadastros.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "servers/store/Armazem.h"
#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExigeGravacao.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoCategorias.h"
#include "servers/store/TextoCampo.h"

namespace {

// Positions in the main record's words at 266 (QVCFRT 2290 on).
constexpr std::size_t CFRT_DATA_ATIVACAO = 0;
constexpr std::size_t CFRT_DATA_DESATIVACAO = 1;
constexpr std::size_t CFRT_CATEGORIA_1 = 2;
// The bit of the main record's options at 86 that blocks the credit
// (QVCFRT 82).
constexpr BYTE CFRT_CREDITO_BLOQUEADO = 0x04;
constexpr char CLASSIFICACAO_CLIENTES[] = "1.1.04";
constexpr char CLASSIFICACAO_FORNECEDORES[] = "2.1.01";

struct ContaDemo {
  LONG numero;
  const char* classificacao;
  const char* nome;
  BYTE tipo;
  const char* flags;
};

// Accounts 11 to 13 are the demo's cash and bank accounts (flags 0 and 1).
constexpr std::array<ContaDemo, 15> PLANO_CONTABIL_DEMO{{
    {1, "1", "ATIVO", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {2, "1.1", "ATIVO CIRCULANTE", CONTA_SINTETICA, "NNNNNNNNNNN"},
    {11, "1.1.01", "Caixa Geral", CONTA_ANALITICA, "SNNNNNNNNNN"},
    {12, "1.1.02", "Banco Conta Movimento", CONTA_ANALITICA, "NSNNNNNNNNN"},
    {13, "1.1.03", "Banco Conta Aplicação", CONTA_ANALITICA, "NSNNNNNNNNN"},
    {20, "1.1.04", "Clientes", CONTA_SINTETICA, "NNNNNNNNNNN"},
    {30, "2", "PASSIVO", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {31, "2.1", "PASSIVO CIRCULANTE", CONTA_SINTETICA, "NNNNNNNNNNN"},
    {40, "2.1.01", "Fornecedores", CONTA_SINTETICA, "NNNNNNNNNNN"},
    {50, "3", "RECEITAS", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {51, "3.1", "Receita de Vendas", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {60, "4", "DESPESAS", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {61, "4.1", "Despesas Administrativas", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {62, "4.2", "Despesas Financeiras", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {63, "4.3", "Impostos Retidos", CONTA_ANALITICA, "NNNNNNNNNNN"},
}};

constexpr std::array<ContaDemo, 4> PLANO_GERENCIAL_DEMO{{
    {1, "1", "RESULTADO", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {2, "1.1", "Comercial", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {3, "1.2", "Administrativo", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {4, "1.3", "Financeiro", CONTA_ANALITICA, "NNNNNNNNNNN"},
}};

// The accounts whose amounts are apportioned once over the management plan.
constexpr std::array<const char*, 3> CONTAS_RATEADAS = {"3.1", "4.1", "4.2"};

constexpr std::array<const char*, 8> RUAS = {"Rua das Flores", "Avenida Brasil", "Rua XV de Novembro",
                                             "Rua São Bento", "Avenida Paulista", "Rua da Consolação",
                                             "Rua Barão de Jaguara", "Avenida Independência"};
constexpr std::array<const char*, 6> BAIRROS = {"Centro", "Jardim América", "Vila Nova", "Cambuí", "Boqueirão",
                                                "Vila Mariana"};
constexpr std::array<const char*, 6> DDDS = {"11", "19", "13", "16", "15", "11"};
constexpr std::array<char, 4> ESTADOS_CIVIS = {'C', 'S', 'D', 'V'};

struct PessoaDemo {
  LONG codigo;
  char tipo;  // 'C' customer, 'F' supplier
  std::string nome;
};

template <std::size_t N>
const char* UmDe(const std::array<const char*, N>& lista, LONG indice)
{
  return lista[static_cast<std::size_t>(indice) % N];
}

char DigitoVerificador(std::string_view digitos, int pesoInicial, int pesoMaximo)
{
  int soma = 0;
  int peso = pesoInicial;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

// A number in decimal, left-padded with zeros to `largura` digits.
std::string ComZeros(LONGLONG numero, std::size_t largura)
{
  std::string texto = std::to_string(numero);
  return std::string(largura > texto.size() ? largura - texto.size() : 0, '0') + texto;
}

std::string Mascara(std::string_view digitos)
{
  if (digitos.size() == 11)
    return std::string(digitos.substr(0, 3)) + "." + std::string(digitos.substr(3, 3)) + "." +
           std::string(digitos.substr(6, 3)) + "-" + std::string(digitos.substr(9));
  return std::string(digitos.substr(0, 2)) + "." + std::string(digitos.substr(2, 3)) + "." +
         std::string(digitos.substr(5, 3)) + "/" + std::string(digitos.substr(8, 4)) + "-" +
         std::string(digitos.substr(12));
}

std::vector<PessoaDemo> LePessoas(const SqliteDb& db, std::string_view empresa)
{
  Consulta consulta(db, "SELECT codigo, tipo, nome FROM pessoa WHERE empresa = ? ORDER BY codigo", empresa);
  std::vector<PessoaDemo> pessoas;
  while (consulta.Proxima())
    pessoas.push_back(PessoaDemo{static_cast<LONG>(consulta.Inteiro(0)), static_cast<char>(consulta.Inteiro(1)),
                                 consulta.Blob(2)});
  return pessoas;
}

std::vector<WORD> LeFiliais(const SqliteDb& db, std::string_view empresa)
{
  Consulta consulta(db, "SELECT codigo FROM filial WHERE empresa = ? ORDER BY codigo", empresa);
  std::vector<WORD> filiais;
  while (consulta.Proxima())
    filiais.push_back(static_cast<WORD>(consulta.Inteiro(0)));
  return filiais;
}

template <std::size_t N>
void GravaPlano(const ArmazemPlano& plano, const std::array<ContaDemo, N>& contas)
{
  for (const ContaDemo& dados : contas) {
    _RegContaPS conta{};
    conta.numero = dados.numero;
    conta.numeroReferencia = dados.numero;
    PoeTexto(conta.classificacao, dados.classificacao);
    PoeTexto(conta.chave, dados.classificacao);
    PoeTexto(conta.codigo, dados.classificacao);
    PoeTexto(conta.nome, dados.nome);
    conta.tipo = dados.tipo;
    std::copy_n(dados.flags, QUANTIDADE_FLAGS_CONTA, conta.flags);
    ExigeDemo(plano.GravaConta(conta), "an account");
  }
}

// The register's dates of a person: registered (and activated) between
// 2015 and 2022; an inactive one deactivated in 2026.
WORD DataAtivacao(LONG indice)
{
  return DataCompacta(static_cast<WORD>(1 + indice % 28), static_cast<WORD>(1 + indice % 12),
                      static_cast<WORD>(2015 + indice % 8));
}
WORD DataDesativacao(LONG indice)
{
  return DataCompacta(static_cast<WORD>(1 + indice % 28), static_cast<WORD>(1 + indice % 10), 2026);
}

// Every third customer is a natural person; suppliers are companies. Every
// seventeenth person is inactive, every eleventh has its credit blocked,
// every ninth lives at a house without a number, and every sixth (from the
// fourth) is linked to the person before it.
PessoaCadastro Cadastro(const PessoaDemo& dados, LONG indice, LONG anterior, const std::string& documento)
{
  const bool fisica = dados.tipo == 'C' && indice % 3 == 2;
  const bool inativo = indice % 17 == 16;
  PessoaCadastro pessoa;
  REG_CFRT_PRINCIPAL& principal = pessoa.principal;
  principal.tipo = static_cast<BYTE>((dados.tipo == 'C' ? CFRT_TIPO_CLIENTE : CFRT_TIPO_FORNECEDOR) |
                                     (fisica ? CFRT_PESSOA_FISICA : 0) | (inativo ? CFRT_INATIVO : 0));
  principal.numeroConta = static_cast<WORD>(dados.codigo);
  principal.opcoes86 = indice % 11 == 5 ? CFRT_CREDITO_BLOQUEADO : 0;
  principal.valor126 = DataAtivacao(indice);
  principal.valores266[CFRT_DATA_ATIVACAO] = DataAtivacao(indice);
  principal.valores266[CFRT_DATA_DESATIVACAO] = inativo ? DataDesativacao(indice) : 0;
  for (int nivel = 1; nivel <= 3; ++nivel)
    principal.valores266[CFRT_CATEGORIA_1 + nivel - 1] = CategoriaDemo(nivel, indice);
  if (indice % 6 == 3)
    pessoa.registro23.valor24 = static_cast<WORD>(anterior);
  principal.byte220 = static_cast<BYTE>(dados.tipo);
  PoeTexto(principal.nome, dados.nome);
  PoeTexto(principal.chave, dados.tipo + ComZeros(dados.codigo, 5));
  PoeTexto(principal.documento, Mascara(documento));
  if (!fisica)
    PoeTexto(principal.contato, "Depto. Financeiro");

  REG_CFRT_ENDERECO& endereco = pessoa.endereco;
  endereco.identificador = dados.codigo;
  endereco.situacao = CFRT_ENDERECO_NACIONAL;
  endereco.numero = indice % 9 == 4 ? 0 : 10 + indice * 37 % 1900;
  if (endereco.numero == 0)
    endereco.situacao |= CFRT_ENDERECO_SEM_NUMERO;
  endereco.cep = 13010000 + indice * 1011 % 900000;
  PoeTexto(endereco.logradouro, UmDe(RUAS, indice));
  PoeTexto(endereco.bairro, UmDe(BAIRROS, indice / 2));
  PoeTexto(endereco.ddd1, UmDe(DDDS, indice));
  PoeTexto(endereco.telefone1, std::to_string(32000000 + indice * 7919 % 999999));
  if (indice % 4 == 0)
    PoeTexto(endereco.complemento, "Sala " + std::to_string(indice % 40 + 1));

  if (fisica) {
    pessoa.pessoa.estadoCivil = static_cast<BYTE>(ESTADOS_CIVIS[static_cast<std::size_t>(indice) % ESTADOS_CIVIS.size()]);
  } else {
    PoeTexto(pessoa.empresa.texto0, "Isento");
  }
  return pessoa;
}

_RegContaPS ContaDaPessoa(const PessoaDemo& dados, LONG numeroConta, LONG sequencia, const std::string& documento)
{
  const bool cliente = dados.tipo == 'C';
  _RegContaPS conta{};
  conta.numero = numeroConta;
  conta.numeroReferencia = numeroConta;
  conta.codigoCadastro = dados.codigo;
  PoeTexto(conta.classificacao, std::string(cliente ? CLASSIFICACAO_CLIENTES : CLASSIFICACAO_FORNECEDORES) + "." +
                                    ComZeros(sequencia, 4));
  const std::string chave = dados.tipo + ComZeros(dados.codigo, 5);
  PoeTexto(conta.chave, chave);
  PoeTexto(conta.codigo, chave);
  PoeTexto(conta.nome, dados.nome);
  PoeTexto(conta.documento, Mascara(documento));
  conta.tipo = CONTA_ANALITICA;
  std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
  conta.flags[cliente ? FLAG_CONTA_CLIENTE : FLAG_CONTA_FORNECEDOR] = 'S';
  conta.flags[cliente ? FLAG_CONTA_CLIENTE_PAR : FLAG_CONTA_FORNECEDOR_PAR] = 'S';
  return conta;
}

}  // namespace

std::string ComDigitosCPF(std::string_view base)
{
  std::string digitos(base);
  digitos += DigitoVerificador(digitos, 2, 11);
  digitos += DigitoVerificador(digitos, 2, 11);
  return digitos;
}

std::string ComDigitosCNPJ(std::string_view base)
{
  std::string digitos(base);
  digitos += DigitoVerificador(digitos, 2, 9);
  digitos += DigitoVerificador(digitos, 2, 9);
  return digitos;
}

LONG GeraCadastros(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho);
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  ExigeDemo(armazem.Aberto() && transacao.Started(), "to open");
  const std::string codigoEmpresa(empresa);
  const ArmazemPlano contabil(armazem.Db(), codigoEmpresa, PLANO_CONTABIL);
  const ArmazemPlano gerencial(armazem.Db(), codigoEmpresa, PLANO_GERENCIAL);
  const ArmazemCadastroCFRT cadastro(armazem.Db(), codigoEmpresa);

  GravaPlano(contabil, PLANO_CONTABIL_DEMO);
  GravaPlano(gerencial, PLANO_GERENCIAL_DEMO);
  REG_PARAMETROS_PLANO parametros{};
  parametros.codigosProprios = 'N';
  PoeTexto(parametros.classificacaoClientes, CLASSIFICACAO_CLIENTES);
  PoeTexto(parametros.classificacaoOutros, CLASSIFICACAO_FORNECEDORES);
  ExigeDemo(contabil.GravaParametros(parametros), "the plan's parameters");
  const WORD hoje = HojeDemo();
  ExigeDemo(ArmazemFilial(armazem.Db(), codigoEmpresa)
            .GravaPeriodo(DataCompacta(1, 11, 2026), hoje, static_cast<WORD>(MesAnoDaData(hoje) - 1)),
        "the default period");
  for (const WORD filial : LeFiliais(armazem.Db(), empresa))
    for (const char* const classificacao : CONTAS_RATEADAS)
      ExigeDemo(contabil.GravaRelacionamento(classificacao, filial, 1), "a relationship");

  const std::vector<PessoaDemo> pessoas = LePessoas(armazem.Db(), empresa);
  LONG clientes = 0;
  LONG fornecedores = 0;
  for (std::size_t i = 0; i < pessoas.size(); ++i) {
    const PessoaDemo& dados = pessoas[i];
    const LONG indice = static_cast<LONG>(i);
    const LONG sequencia = dados.tipo == 'C' ? ++clientes : ++fornecedores;
    const bool fisica = dados.tipo == 'C' && indice % 3 == 2;
    const LONGLONG semente = 104729LL * (dados.codigo + 17);
    const std::string documento = fisica ? ComDigitosCPF(ComZeros(semente % 1000000000, 9))
                                         : ComDigitosCNPJ(ComZeros(semente % 100000000, 8) + "0001");
    const LONG anterior = i > 0 ? pessoas[i - 1].codigo : 0;
    ExigeDemo(cadastro.GravaPessoa(dados.codigo, Cadastro(dados, indice, anterior, documento)), "a person");
    ExigeDemo(contabil.GravaConta(ContaDaPessoa(dados, dados.codigo, sequencia, documento)), "a person's account");
  }
  ExigeDemo(transacao.Commit(), "the register");
  return static_cast<LONG>(pessoas.size());
}
