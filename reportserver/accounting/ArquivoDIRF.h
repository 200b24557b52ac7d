// The text of the DIRF withholding return: a header, per revenue code the
// lines of its beneficiaries and a closing record with the code's monthly
// sums. Every record is 730 characters and ends in CR LF; sequence numbers
// run over all records from 1 in the header.
//
//   const std::string texto = MontaArquivoDIRF(declarante, {2009, true}, beneficiarios, totais, notas);
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "reportserver/accounting/TotaisRetencao.h"
#include "win32/WinTypes.h"

// The declarant: the company of branch 1 and the request's name.
struct DeclaranteDIRF {
  std::string cnpj;
  std::string razaoSocial;
  char tipoPessoa = 'J';
  std::string cpfResponsavel;
  std::string cpfContato;
  std::string nomeContato;
  std::string ddd;
  std::string telefone;
  std::string ramal;
  std::string fax;
  std::string email;
};

// One beneficiary of one revenue code, as its register gives it.
struct BeneficiarioDIRF {
  std::string codigo;
  LONG cfrt = 0;
  char tipoPessoa = 'J';
  std::string documento;  // CPF/CNPJ as registered
  std::string nome;
};

// The deduction parts of the invoice a settlement stored for a month and a
// beneficiary; they stand in for the beneficiary's own.
struct DeducoesNota {
  CY d1{};
  CY d2{};
  CY d3{};
  CY d4{};
};
using NotasGuardadas = std::map<std::pair<WORD, LONG>, DeducoesNota>;  // (month/year, beneficiary)

struct PeriodoDIRF {
  WORD anoBase = 0;
  bool detalhado = false;  // from 2007: the indicator and the natural persons' line kinds
};

// The order of the beneficiaries in the file: code, CPF/CNPJ digits,
// customer/supplier code.
bool AntesNoArquivo(const BeneficiarioDIRF& a, const BeneficiarioDIRF& b);

// The whole file. `beneficiarios` holds each (code, beneficiary) once, in
// AntesNoArquivo order; `totais` are month/year totals.
std::string MontaArquivoDIRF(const DeclaranteDIRF& declarante, PeriodoDIRF periodo,
                             const std::vector<BeneficiarioDIRF>& beneficiarios, const CTotaisRetencao& totais,
                             const NotasGuardadas& notas);
