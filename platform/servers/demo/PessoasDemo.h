// Who the demo company's customers and suppliers are, by register code: a
// natural person (some customers) with a personal name and a CPF, else a
// company with a CNPJ; when the person came into the register and, for an
// inactive one, when it left. The titles, entries and cheques
// (GeradorDemo) and the register (GeradorCadastros) both ask here, so the
// two agree. Pure functions of the code.
//
//   if (PessoaFisicaDemo(1003)) ...                  // a CPF, a personal name
//   if (AtivaDemo(codigo, titulo.emissao)) ...       // may buy on that day
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// A person's register code is also its account in the chart of accounts,
// above the general accounts.
inline constexpr LONG PRIMEIRO_CLIENTE = 1001;
inline constexpr LONG PRIMEIRO_FORNECEDOR = 5001;
// The larger sizes go on in a second range of each kind: customers past
// the 4,000th from 10001, suppliers past the 5,000th from 40001 (every code
// fits a WORD).
inline constexpr LONG SEGUNDO_CLIENTE = 10001;
inline constexpr LONG SEGUNDO_FORNECEDOR = 40001;

// The code of the customer or supplier of that position (from 0).
LONG CodigoClienteDemo(LONG indice);
LONG CodigoFornecedorDemo(LONG indice);

// The first supplier also buys from the company: the register has it as a
// customer too, and its payables and receivables are settled against each
// other.
inline constexpr LONG FORNECEDOR_CLIENTE_DEMO = PRIMEIRO_FORNECEDOR;

// Every third customer; suppliers are companies.
bool PessoaFisicaDemo(LONG codigo);

// A natural person's credit limit in whole reais, 3 to 12 thousand.
LONGLONG LimiteCreditoPessoaFisicaDemo(LONG codigo);

// "Ana Ribeiro Andrade" for a natural person, "Comercial Andrade Ltda." for
// a company (CP1252 text).
std::string NomePessoaDemo(LONG codigo);

// The CPF (11 digits) or CNPJ (14 digits) with its check digits, no mask.
std::string DocumentoPessoaDemo(LONG codigo);

// Registered (and activated) between 2012 and 2020, before any movement of
// the largest demo.
WORD AtivacaoPessoaDemo(LONG codigo);
// Every seventh person left the register in 2026; 0 for an active one.
WORD DesativacaoPessoaDemo(LONG codigo);
// Registered by that day and not yet gone.
bool AtivaDemo(LONG codigo, WORD data);

// A CPF (9 base digits) or CNPJ (12 base characters) with its two check
// digits appended.
std::string ComDigitosCPF(std::string_view base);
std::string ComDigitosCNPJ(std::string_view base);
