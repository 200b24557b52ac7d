// The document numbers of a title's copies. A number carries an
// installment part after '-' (a count or a letter) and a total after '/':
// the copies continue it ("NF10-1/3" gives "NF10-2/3", "NF10-3/3"; "55-A"
// gives "55-B"). A number without either gets a plain suffix counting the
// title as the first of N + 1 ("1234" gives "1234-2/4"). The companies of
// EMPRESAS_NUMERO_SEIS_DIGITOS write long numbers whose last six digits
// are the installment and the total, three digits each.
//
//   CopiaDocumento copia{.documento = "NF10-1/3", .repeticao = 1, .vezes = 2, .vencimentoMuda = true};
//   std::string numero = NumeroDocumentoCopia(copia);   // "NF10-2/3"
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// Companies whose names begin with one of these use six-digit numbers.
inline constexpr std::array<std::string_view, 3> EMPRESAS_NUMERO_SEIS_DIGITOS = {
    "GRANVELA CONSTRUCOES E OBRAS.",
    "BRISTANOVA INCORPORACOES S/A",
    "R & T TERRENOS S/A",
};

bool EmpresaNumeroSeisDigitos(std::string_view nomeEmpresa);

// One copy: the title's number, the repetition j (1..N) for the customer or
// supplier at position p of the list, N copies per code.
struct CopiaDocumento {
  std::string_view documento;
  DWORD repeticao = 1;
  DWORD posicao = 0;
  DWORD vezes = 1;
  bool vencimentoMuda = false;   // the copies' due dates move
  bool proprioCodigo = true;     // the copy is for the title's own customer/supplier
  bool variosCodigos = false;    // more than one code receives copies
  bool seisDigitos = false;      // the company uses six-digit numbers
};

std::string NumeroDocumentoCopia(const CopiaDocumento& copia);

// Whether the number's text before its first '-' or '/' and the longest
// suffix N copies can get fit in 12 characters.
bool CabeSufixoDuplicacao(std::string_view documento, DWORD vezes);
