// The fields of the customer/supplier record and of the title that the
// withholding rules read or write, by their byte positions in the records
// the servers exchange.
//
//   if (EhPessoaFisica(fornecedor)) base = CY{};
//   CY outras = GetCampoCY(fornecedor, CFRT_SALARIO_OUTRAS_EMPRESAS);
#pragma once

#include <cstddef>
#include <cstring>

#include "com/OleAuto.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosRecPag.h"

constexpr std::size_t CFRT_CODIGO = 85;                    // code text
constexpr std::size_t CFRT_NOME = 226;                     // name
constexpr std::size_t CFRT_SALARIO_OUTRAS_EMPRESAS = 526;  // contribution salary paid by other companies
constexpr std::size_t CFRT_PENSAO = 534;                   // alimony
constexpr std::size_t CFRT_OUTRAS_DEDUCOES = 542;
constexpr std::size_t CFRT_PERCENTUAL_IR = 2226;
constexpr std::size_t CFRT_PERCENTUAL_INSS = 2234;

template <class Registro>
CY GetCampoCY(const Registro& registro, std::size_t posicao)
{
  CY valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&registro) + posicao, sizeof valor);
  return valor;
}

template <class Registro>
void SetCampoCY(Registro& registro, std::size_t posicao, CY valor)
{
  std::memcpy(reinterpret_cast<BYTE*>(&registro) + posicao, &valor, sizeof valor);
}

template <class Registro>
const char* GetCampoTexto(const Registro& registro, std::size_t posicao)
{
  return reinterpret_cast<const char*>(&registro) + posicao;
}

inline bool EhPessoaFisica(const QVCFRT& pessoa) { return pessoa.tipoPessoa == 'F'; }
inline bool EhPessoaJuridica(const QVCFRT& pessoa) { return pessoa.tipoPessoa == 'J'; }
inline bool EhSimplesFederal(const QVCFRT& pessoa) { return pessoa.byte1959 == 'S'; }
// 'S', another letter, or 0 when never set.
inline char FlagRetencao(const QVCFRT& pessoa) { return pessoa.usaPercentuais2192; }
inline int NumeroDependentes(const QVCFRT& pessoa) { return static_cast<signed char>(pessoa.byte2686); }

// True when the three deduction amounts of the two records differ.
bool DeducoesDiferem(const QVCFRT& a, const QVCFRT& b);

// The date that governs a withholding triggered by `evento`: the title's
// entry/exit date (2), due date (4), else its issue date.
WORD DataDoEvento(const tagREG_RECPAGPS& titulo, BYTE evento);
