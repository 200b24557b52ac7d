/*
 * Turns a fixed table of three accounts into bank records and files them through one fixture,
 * which is concluded after the last account. The opening balances all start on 1 January of the
 * given year.
 */
#include "servers/demo/GeradorDemoContasBancarias.h"

#include <array>
#include <stdexcept>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/fixtures/FixtureContasBancarias.h"
#include "servers/store/TextoCampo.h"

namespace {

// CY units in one real. The product is taken in 64 bits because 480000 reais already make
// 4800000000 units, more than 32 bits hold.
constexpr LONGLONG REAL = 10000;

struct ContaBancariaDemo {
  WORD numero;
  const char* codigo;
  const char* nome;
  const char* agencia;
  const char* numeroConta;
  LONGLONG saldoInicial;  // reais
};

constexpr std::array<ContaBancariaDemo, 3> CONTAS_BANCARIAS_DEMO{{
    {11, "CX", "Caixa Geral", "", "", 25000},
    {12, "BCO-MOV", "Banco Conta Movimento", "0412-7", "38211-4", 480000},
    {13, "BCO-APL", "Banco Conta Aplicação", "0412-7", "90113-0", 1250000},
}};

}  // namespace

void GeraContasBancariasDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno)
{
  FixtureContasBancarias fixture(caminho, std::string(empresa));
  const WORD inicio = DataCompacta(1, 1, primeiroAno);
  for (const ContaBancariaDemo& dados : CONTAS_BANCARIAS_DEMO) {
    _REG_BANCO_ps banco = NovaContaBancaria(dados.codigo, dados.nome, dados.saldoInicial * REAL);
    PoeTexto(banco.agencia, dados.agencia);
    PoeTexto(banco.numeroConta, dados.numeroConta);
    PoeTexto(banco.descricao, dados.nome);
    banco.dataInicio = inicio;
    fixture.Conta(dados.numero, banco);
  }
  // Refusals are noticed here, after all the accounts have been handed over, and become an
  // exception.
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the bank accounts");
}
