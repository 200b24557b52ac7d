#include "servers/demo/PessoasDemo.h"

#include <array>

#include "servers/interfaces/CalendarioCompacto.h"

namespace {

constexpr std::array<const char*, 10> RAMOS = {"Comercial", "Distribuidora", "Indústria", "Mercado", "Transportes",
                                               "Construtora", "Farmácia", "Padaria", "Oficina", "Papelaria"};
constexpr std::array<const char*, 12> SOBRENOMES = {"Andrade", "Barbosa", "Cardoso", "Duarte", "Esteves", "Ferraz",
                                                    "Gonçalves", "Holanda", "Izidoro", "Jardim", "Lacerda", "Moraes"};
constexpr std::array<const char*, 4> SUFIXOS = {"Ltda.", "S.A.", "ME", "EIRELI"};
constexpr std::array<const char*, 16> PRENOMES = {"Ana",     "Bruno",    "Carla",   "Daniel",  "Eduarda", "Felipe",
                                                  "Gabriela", "Henrique", "Isabela", "João",    "Larissa", "Marcos",
                                                  "Natália", "Otávio",   "Patrícia", "Rafael"};
constexpr std::array<const char*, 8> NOMES_DO_MEIO = {"Ribeiro", "Souza",   "Oliveira", "Pereira",
                                                      "Costa",   "Almeida", "Carvalho", "Rocha"};

// Suppliers are named after customers far enough ahead not to share a name
// with the customers of the demo size.
constexpr LONG DESLOCAMENTO_FORNECEDORES = 61;

constexpr LONG CLIENTES_DO_PRIMEIRO = PRIMEIRO_FORNECEDOR - PRIMEIRO_CLIENTE;
constexpr LONG FORNECEDORES_DO_PRIMEIRO = SEGUNDO_CLIENTE - PRIMEIRO_FORNECEDOR;

bool Cliente(LONG codigo)
{
  return (codigo >= PRIMEIRO_CLIENTE && codigo < PRIMEIRO_FORNECEDOR) ||
         (codigo >= SEGUNDO_CLIENTE && codigo < SEGUNDO_FORNECEDOR);
}

// The position among the customers, or among the suppliers.
LONG PosicaoNoTipo(LONG codigo)
{
  if (Cliente(codigo))
    return codigo < PRIMEIRO_FORNECEDOR ? codigo - PRIMEIRO_CLIENTE : codigo - SEGUNDO_CLIENTE + CLIENTES_DO_PRIMEIRO;
  return codigo < SEGUNDO_FORNECEDOR ? codigo - PRIMEIRO_FORNECEDOR
                                     : codigo - SEGUNDO_FORNECEDOR + FORNECEDORES_DO_PRIMEIRO;
}

LONG Indice(LONG codigo)
{
  return Cliente(codigo) ? PosicaoNoTipo(codigo) : PosicaoNoTipo(codigo) + DESLOCAMENTO_FORNECEDORES;
}

template <std::size_t N>
const char* UmDe(const std::array<const char*, N>& lista, LONG indice)
{
  return lista[static_cast<std::size_t>(indice) % N];
}

std::string NomeDeEmpresa(LONG indice)
{
  const LONG ramos = static_cast<LONG>(RAMOS.size());
  const LONG sobrenomes = static_cast<LONG>(SOBRENOMES.size());
  return std::string(UmDe(RAMOS, indice)) + " " + UmDe(SOBRENOMES, indice / ramos) + " " +
         UmDe(SUFIXOS, indice / (ramos * sobrenomes));
}

std::string NomeDePessoa(LONG indice)
{
  return std::string(UmDe(PRENOMES, indice)) + " " + UmDe(NOMES_DO_MEIO, indice * 7 / 3) + " " +
         UmDe(SOBRENOMES, indice + indice / 3);
}

// A number in decimal, left-padded with zeros to `largura` digits.
std::string ComZeros(LONGLONG numero, std::size_t largura)
{
  std::string texto = std::to_string(numero);
  return std::string(largura > texto.size() ? largura - texto.size() : 0, '0') + texto;
}

// Weights 2, 3, ... pesoMaximo from the right, starting again at 2; a letter
// weighs its character code minus 48, as the CNPJ's base allows.
char DigitoVerificador(std::string_view base, int pesoMaximo)
{
  int soma = 0;
  int peso = 2;
  for (auto it = base.rbegin(); it != base.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == pesoMaximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

std::string ComDoisDigitos(std::string_view base, int pesoMaximo)
{
  std::string documento(base);
  documento += DigitoVerificador(documento, pesoMaximo);
  documento += DigitoVerificador(documento, pesoMaximo);
  return documento;
}

}  // namespace

LONG CodigoClienteDemo(LONG indice)
{
  return indice < CLIENTES_DO_PRIMEIRO ? PRIMEIRO_CLIENTE + indice : SEGUNDO_CLIENTE + indice - CLIENTES_DO_PRIMEIRO;
}

LONG CodigoFornecedorDemo(LONG indice)
{
  return indice < FORNECEDORES_DO_PRIMEIRO ? PRIMEIRO_FORNECEDOR + indice
                                           : SEGUNDO_FORNECEDOR + indice - FORNECEDORES_DO_PRIMEIRO;
}

bool PessoaFisicaDemo(LONG codigo) { return Cliente(codigo) && PosicaoNoTipo(codigo) % 3 == 2; }

LONGLONG LimiteCreditoPessoaFisicaDemo(LONG codigo) { return 3000 + codigo * 37 % 10 * 1000; }

std::string NomePessoaDemo(LONG codigo)
{
  return PessoaFisicaDemo(codigo) ? NomeDePessoa(Indice(codigo)) : NomeDeEmpresa(Indice(codigo));
}

std::string DocumentoPessoaDemo(LONG codigo)
{
  const LONGLONG semente = 104729LL * (codigo + 17);
  return PessoaFisicaDemo(codigo) ? ComDigitosCPF(ComZeros(semente % 1000000000, 9))
                                  : ComDigitosCNPJ(ComZeros(semente % 100000000, 8) + "0001");
}

WORD AtivacaoPessoaDemo(LONG codigo)
{
  return DataCompacta(static_cast<WORD>(1 + codigo % 28), static_cast<WORD>(1 + codigo % 12),
                      static_cast<WORD>(2012 + codigo % 9));
}

WORD DesativacaoPessoaDemo(LONG codigo)
{
  if (codigo % 7 != 5)
    return 0;
  return DataCompacta(static_cast<WORD>(1 + codigo % 28), static_cast<WORD>(1 + codigo % 10), 2026);
}

bool AtivaDemo(LONG codigo, WORD data)
{
  const WORD desativacao = DesativacaoPessoaDemo(codigo);
  return data >= AtivacaoPessoaDemo(codigo) && (desativacao == 0 || data < desativacao);
}

std::string ComDigitosCPF(std::string_view base) { return ComDoisDigitos(base, 11); }

std::string ComDigitosCNPJ(std::string_view base) { return ComDoisDigitos(base, 9); }
