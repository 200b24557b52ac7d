/*
 * Fills in the register of a demo company whose branches, persons and titles are already in the
 * store. GeraCadastros writes the two plans and their parameters, then reads the persons back in
 * code order and gives each a register record and an account. All of it happens in one write
 * transaction, with the result of each write passed to ExigeDemo. Values come from a person's code
 * or from its position in that order, so adding a person in the middle changes the positional
 * values of those after it.
 */
#include "servers/demo/GeradorCadastros.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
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
#include "servers/demo/EnderecosDemo.h"
#include "servers/demo/GeradorDemoCategorias.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/TextoCampo.h"

namespace {

// Positions in the main record's words at 266 (QVCFRT 2290 on).
constexpr std::size_t CFRT_DATA_ATIVACAO = 0;
constexpr std::size_t CFRT_DATA_DESATIVACAO = 1;
// The first of three consecutive slots: category levels 1 to 3 go to positions 2 to 4.
constexpr std::size_t CFRT_CATEGORIA_1 = 2;
// The bit of the main record's options at 86 that blocks the credit
// (QVCFRT 82).
constexpr BYTE CFRT_CREDITO_BLOQUEADO = 0x04;
// These two must match the "Clientes" and "Fornecedores" rows of PLANO_CONTABIL_DEMO: the persons'
// accounts are classified beneath them, and the plan's parameters name them too.
constexpr char CLASSIFICACAO_CLIENTES[] = "1.1.04";
constexpr char CLASSIFICACAO_FORNECEDORES[] = "2.1.01";

// One row of a plan. The flags text needs at least QUANTIDADE_FLAGS_CONTA letters, because
// GravaPlano copies that many without looking for its end.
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

// The numbers repeat those of the accounting plan. Each plan is written through its own
// ArmazemPlano, opened for its kind of plan.
constexpr std::array<ContaDemo, 4> PLANO_GERENCIAL_DEMO{{
    {1, "1", "RESULTADO", CONTA_TOTALIZADORA, "NNNNNNNNNNN"},
    {2, "1.1", "Comercial", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {3, "1.2", "Administrativo", CONTA_ANALITICA, "NNNNNNNNNNN"},
    {4, "1.3", "Financeiro", CONTA_ANALITICA, "NNNNNNNNNNN"},
}};

// The accounts whose amounts are apportioned once over the management plan.
constexpr std::array<const char*, 3> CONTAS_RATEADAS = {"3.1", "4.1", "4.2"};

constexpr std::array<char, 4> ESTADOS_CIVIS = {'C', 'S', 'D', 'V'};
constexpr std::array<const char*, 8> CONTATOS = {"Marta Vieira", "Paulo Mendes", "Renata Lopes", "Sérgio Nunes",
                                                 "Tânia Campos", "Vítor Prado", "Luciana Reis", "Jorge Teixeira"};
// A customer with a title this many days overdue and not settled has its
// credit blocked.
constexpr WORD DIAS_ATRASO_BLOQUEIO = 60;

struct PessoaDemo {
  LONG codigo;
  char tipo;  // 'C' customer, 'F' supplier
  std::string nome;
};

// The position wraps round the list: with eight entries, 10 takes the one at 2.
template <std::size_t N>
const char* UmDe(const std::array<const char*, N>& lista, LONG indice)
{
  return lista[static_cast<std::size_t>(indice) % N];
}

// A number in decimal, left-padded with zeros to `largura` digits.
std::string ComZeros(LONGLONG numero, std::size_t largura)
{
  std::string texto = std::to_string(numero);
  return std::string(largura > texto.size() ? largura - texto.size() : 0, '0') + texto;
}

// Eleven digits are punctuated as a person's document, so 12345678901 becomes 123.456.789-01. Any
// other length is treated as a company's fourteen, so 12345678000190 becomes 12.345.678/0001-90.
// Fewer than twelve digits on that path would make substr throw.
std::string Mascara(std::string_view digitos)
{
  if (digitos.size() == 11)
    return std::string(digitos.substr(0, 3)) + "." + std::string(digitos.substr(3, 3)) + "." +
           std::string(digitos.substr(6, 3)) + "-" + std::string(digitos.substr(9));
  return std::string(digitos.substr(0, 2)) + "." + std::string(digitos.substr(2, 3)) + "." +
         std::string(digitos.substr(5, 3)) + "/" + std::string(digitos.substr(8, 4)) + "-" +
         std::string(digitos.substr(12));
}

// The order by code matters: a person's place in this vector is the position from which its
// category, address and link to the previous person are derived.
std::vector<PessoaDemo> LePessoas(const SqliteDb& db, std::string_view empresa)
{
  Consulta consulta(db, "SELECT codigo, tipo, nome FROM pessoa WHERE empresa = ? ORDER BY codigo", empresa);
  std::vector<PessoaDemo> pessoas;
  while (consulta.Proxima())
    pessoas.push_back(PessoaDemo{static_cast<LONG>(consulta.Inteiro(0)), static_cast<char>(consulta.Inteiro(1)),
                                 consulta.Blob(2)});
  return pessoas;
}

// Without branches the list is empty, and GeraCadastros then writes no apportionment
// relationships.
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
    // The classification also serves as key and code for the accounts of the fixed plans;
    // ContaDaPessoa uses a key made from the person's code instead.
    PoeTexto(conta.classificacao, dados.classificacao);
    PoeTexto(conta.chave, dados.classificacao);
    PoeTexto(conta.codigo, dados.classificacao);
    PoeTexto(conta.nome, dados.nome);
    conta.tipo = dados.tipo;
    std::copy_n(dados.flags, QUANTIDADE_FLAGS_CONTA, conta.flags);
    ExigeDemo(plano.GravaConta(conta), "an account");
  }
}

// Who to call about payments: a company's contact, a natural person itself.
std::string Contato(const PessoaDemo& dados, bool fisica)
{
  return fisica ? dados.nome : std::string(UmDe(CONTATOS, dados.codigo)) + " - Financeiro";
}

// Builds the address from words of the name. A natural person gets the first and last words,
// skipping those between. A company gets three letters of the first word followed by the whole
// second, so "Padaria Central Ltda" contributes "pad" and "central".
std::string Email(const PessoaDemo& dados, bool fisica)
{
  const std::string& nome = dados.nome;
  // In a name of one word find returns npos; clipping it to the length makes the first word the
  // whole name and leaves the second empty.
  const std::size_t fimPrimeira = std::min(nome.find(' '), nome.size());
  const std::size_t inicioSegunda = std::min(fimPrimeira + 1, nome.size());
  const std::string primeira = SemAcentos(nome.substr(0, fimPrimeira));
  // When no space follows the second word, the count becomes huge and substr cuts it at the end of
  // the name.
  const std::string segunda = SemAcentos(nome.substr(inicioSegunda, nome.find(' ', inicioSegunda) - inicioSegunda));
  if (fisica)
    return primeira + "." + SemAcentos(nome.substr(nome.rfind(' ') + 1)) + "@mail.com";
  return "contato@" + primeira.substr(0, 3) + segunda + ".com.br";
}

// The state registration of a company: as many digits as its state uses.
std::string InscricaoEstadual(LONG codigo, std::string_view uf)
{
  const std::size_t digitos = uf == "RJ" ? 8 : uf == "MG" ? 13 : uf == "PR" || uf == "RS" ? 10 : 12;
  // Padded to 13 digits, the longest length used, so the cut below always has enough. Code 1 gives
  // 7340033 * 102 = 748683366, padded to 0000748683366, and RJ keeps the last eight, 48683366. The
  // LL constant keeps the product in 64 bits.
  const std::string numero = ComZeros(7340033LL * (codigo + 101) % 10000000000000LL, 13);
  return numero.substr(numero.size() - digitos);
}

// The persons with a receivable due by `limite` and not fully settled, as
// the store holds its titles: one pass over them.
std::set<LONG> ComTituloVencidoDesde(const SqliteDb& db, std::string_view empresa, WORD limite)
{
  // The due date is filtered by the query, while the amounts are read from each record's image.
  Consulta consulta(db, "SELECT pessoa, imagem FROM titulo WHERE empresa = ? AND tipo = ? AND vencimento <= ?",
                    empresa, static_cast<BYTE>('R'), limite);
  std::set<LONG> pessoas;
  while (consulta.Proxima()) {
    const auto titulo = RegistroSemTextos<tagREG_RECPAGPS>(consulta.Blob(1));
    // A partly settled title still counts as open. The set keeps a person once, however many such
    // titles it has.
    if (titulo.valorBaixado.int64 < titulo.valorTitulo.int64)
      pessoas.insert(static_cast<LONG>(consulta.Inteiro(0)));
  }
  return pessoas;
}

// A customer's credit limit in whole reais: a natural person's between 3
// and 12 thousand, a company's by its size category (small, medium, large,
// or none).
LONGLONG LimiteCreditoReais(LONG codigo, bool fisica, WORD porte)
{
  if (fisica)
    return LimiteCreditoPessoaFisicaDemo(codigo);
  // A step from 0 to 9 taken from the code. Code 9 gives 333 % 10 = 3, so a company of category 32
  // gets 50000 + 15000 = 65000. The ranges are 20000 to 47000 for 31, 50000 to 95000 for 32,
  // 100000 to 190000 for 33 and 30000 to 48000 for the rest.
  const LONGLONG passo = codigo * 37 % 10;
  switch (porte) {
    case 31:
      return 20000 + passo * 3000;
    case 32:
      return 50000 + passo * 5000;
    case 33:
      return 100000 + passo * 10000;
    default:
      return 30000 + passo * 2000;
  }
}

// Every third customer is a natural person; suppliers are companies
// (PessoasDemo.h, which also gives the register's dates). A customer long
// overdue has its credit blocked, and every customer has a credit limit;
// every ninth person lives at a house
// without a number, and every sixth (from the fourth) is linked to the
// person before it.
PessoaCadastro Cadastro(const PessoaDemo& dados, LONG indice, LONG anterior, bool creditoBloqueado)
{
  const bool fisica = PessoaFisicaDemo(dados.codigo);
  const WORD desativacao = DesativacaoPessoaDemo(dados.codigo);
  PessoaCadastro pessoa;
  REG_CFRT_PRINCIPAL& principal = pessoa.principal;
  // The person with code FORNECEDOR_CLIENTE_DEMO counts as a customer whatever its type letter, so
  // as a supplier it gets both type bits and a credit limit.
  const bool cliente = dados.tipo == 'C' || dados.codigo == FORNECEDOR_CLIENTE_DEMO;
  // A deactivation date of zero means the person is still active; any other value sets the
  // inactive bit.
  principal.tipo = static_cast<BYTE>((cliente ? CFRT_TIPO_CLIENTE : 0) | (dados.tipo == 'C' ? 0 : CFRT_TIPO_FORNECEDOR) |
                                     (fisica ? CFRT_PESSOA_FISICA : 0) | (desativacao != 0 ? CFRT_INATIVO : 0));
  principal.numeroConta = static_cast<WORD>(dados.codigo);
  principal.opcoes86 = creditoBloqueado ? CFRT_CREDITO_BLOQUEADO : 0;
  if (cliente) {
    CY limite{};
    // CY counts ten-thousandths, so a limit of 65000 reais is held as 650000000.
    limite.int64 = LimiteCreditoReais(dados.codigo, fisica, CategoriaDemo(3, indice)) * 10000;
    DefineLimiteCredito(principal, limite);
  }
  principal.valor126 = AtivacaoPessoaDemo(dados.codigo);
  principal.valores266[CFRT_DATA_ATIVACAO] = AtivacaoPessoaDemo(dados.codigo);
  principal.valores266[CFRT_DATA_DESATIVACAO] = desativacao;
  for (int nivel = 1; nivel <= 3; ++nivel)
    principal.valores266[CFRT_CATEGORIA_1 + nivel - 1] = CategoriaDemo(nivel, indice);
  // The first such position is 3, so a previous person always exists here.
  if (indice % 6 == 3)
    pessoa.registro23.valor24 = static_cast<WORD>(anterior);
  principal.byte220 = static_cast<BYTE>(dados.tipo);
  PoeTexto(principal.nome, dados.nome);
  // The type letter and the code padded to five digits: customer 42 becomes C00042. ContaDaPessoa
  // builds the same key for the account, so change both together.
  PoeTexto(principal.chave, dados.tipo + ComZeros(dados.codigo, 5));
  PoeTexto(principal.documento, Mascara(DocumentoPessoaDemo(dados.codigo)));
  if (!fisica)
    PoeTexto(principal.contato, "Depto. Financeiro");

  const WORD regiao = CategoriaDemo(1, indice);
  pessoa.endereco = EnderecoDemo(dados.codigo, indice, regiao, Contato(dados, fisica));
  // EnderecoDemo leaves this count at zero; the one text is the e-mail address stored next.
  pessoa.endereco.quantidadeTextos = 1;
  PoeTexto(pessoa.textos.texto1, Email(dados, fisica));

  // Only the part that fits the kind of person is filled; the other keeps its initial contents.
  if (fisica) {
    pessoa.pessoa.estadoCivil = static_cast<BYTE>(ESTADOS_CIVIS[static_cast<std::size_t>(indice) % ESTADOS_CIVIS.size()]);
  } else {
    PoeTexto(pessoa.empresa.texto0, "Isento");
    // The state comes from the same position and region as the address above, so the number of
    // digits agrees with the state shown there.
    PoeTexto(pessoa.empresa.numero32, InscricaoEstadual(dados.codigo, CidadeDaPessoaDemo(indice, regiao).uf));
  }
  return pessoa;
}

// Builds the person's own account beneath the customers' or suppliers' group. The sequence is the
// last level of the classification: the seventh customer gets 1.1.04.0007, the seventh supplier
// 2.1.01.0007.
_RegContaPS ContaDaPessoa(const PessoaDemo& dados, LONG numeroConta, LONG sequencia)
{
  // Only the type letter decides here, unlike in Cadastro, so a supplier that is also a customer
  // has its single account among the suppliers.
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
  PoeTexto(conta.documento, Mascara(DocumentoPessoaDemo(dados.codigo)));
  conta.tipo = CONTA_ANALITICA;
  // All flags start at 'N'; the two that belong to the person's side are then set to 'S'.
  std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
  conta.flags[cliente ? FLAG_CONTA_CLIENTE : FLAG_CONTA_FORNECEDOR] = 'S';
  conta.flags[cliente ? FLAG_CONTA_CLIENTE_PAR : FLAG_CONTA_FORNECEDOR_PAR] = 'S';
  return conta;
}

}  // namespace

// Returns the number of persons registered. Branches, persons and titles must be in the store
// before the call: they are only read here, and without titles no credit is blocked.
LONG GeraCadastros(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  // Checked before the first write, since everything below needs both the open store and the
  // running transaction.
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
  // Writes one relationship for each pair of branch and apportioned account, so two branches give
  // six.
  for (const WORD filial : LeFiliais(armazem.Db(), empresa))
    for (const char* const classificacao : CONTAS_RATEADAS)
      ExigeDemo(contabil.GravaRelacionamento(classificacao, filial, 1), "a relationship");

  const std::vector<PessoaDemo> pessoas = LePessoas(armazem.Db(), empresa);
  // Read once before the loop, so each person costs only a lookup. The limit is 61 days back: with
  // today at 1000 it is 939, so an open title due on day 939 blocks the credit and one due on day
  // 940 does not.
  const std::set<LONG> atrasados =
      ComTituloVencidoDesde(armazem.Db(), empresa, static_cast<WORD>(hoje - DIAS_ATRASO_BLOQUEIO - 1));
  LONG clientes = 0;
  LONG fornecedores = 0;
  for (std::size_t i = 0; i < pessoas.size(); ++i) {
    const PessoaDemo& dados = pessoas[i];
    const LONG indice = static_cast<LONG>(i);
    const bool cliente = dados.tipo == 'C';
    // Customers and suppliers are counted separately, so each group's classifications run from
    // 0001 without gaps even though the persons come mixed in code order.
    const LONG sequencia = cliente ? ++clientes : ++fornecedores;
    const LONG anterior = i > 0 ? pessoas[i - 1].codigo : 0;
    // Only customers by type letter can be blocked; a supplier with an overdue receivable keeps
    // its credit open.
    const bool bloqueado = cliente && atrasados.contains(dados.codigo);
    ExigeDemo(cadastro.GravaPessoa(dados.codigo, Cadastro(dados, indice, anterior, bloqueado)), "a person");
    // The person's code is also the account's number, so person codes have to differ from the
    // numbers already used in PLANO_CONTABIL_DEMO, which go up to 63.
    ExigeDemo(contabil.GravaConta(ContaDaPessoa(dados, dados.codigo, sequencia)), "a person's account");
  }
  // The plans, the persons and their accounts become permanent together here; a failure before
  // this point must not reach the commit.
  ExigeDemo(transacao.Commit(), "the register");
  return static_cast<LONG>(pessoas.size());
}
