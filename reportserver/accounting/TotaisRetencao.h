// The withheld taxes of the invoices-with-retentions report, one entry per
// tax withheld (or base without withholding), and their totals per
// beneficiary, revenue code and month, with a yearly total beside them.
// The statement counts months 1 to 12 with the year as month 13; the
// withholding return counts month/year numbers with the year as 65535.
//
//   CTotaisRetencao totais(PeriodoTotais::MesAno);
//   totais.Adiciona(item, 'J');
//   const TotalRetencao* ano = totais.Procura(item.codigo, item.cfrt, totais.PeriodoAno());
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// One withheld tax of a beneficiary.
struct ItemRetencao {
  LONG cfrt = 0;          // customer/supplier code
  std::string codigo;     // revenue code
  WORD data = 0;          // compact date
  std::string documento;  // the invoice number or the entry's text
  CY base{};
  CY imposto{};           // tax withheld
  CY deducoes{};          // D1 + D2 + D3 (+ D4)
  CY d1{};
  CY d2{};
  CY d3{};
  CY d4{};                // corrected-value part
};

// The totals of one beneficiary and code over one period.
struct TotalRetencao {
  LONG cfrt = 0;
  std::string codigo;
  WORD periodo = 0;
  CY base{};              // V1
  CY deducoes{};          // V2
  CY imposto{};           // V3
  CY d1{};
  CY d2{};
  CY d3{};
  CY d4{};
};

enum class PeriodoTotais {
  Mes,     // months 1..12, the year 13 (the statement)
  MesAno,  // month/year numbers, the year 65535 (the withholding return)
};

class CTotaisRetencao {
 public:
  explicit CTotaisRetencao(PeriodoTotais periodo) : m_periodo(periodo) {}

  // Adds the entry into its month and its year; `tipoPessoa` is the
  // beneficiary's ('F' natural person, 'J' legal entity).
  void Adiciona(const ItemRetencao& item, char tipoPessoa);
  // Null when there is no such total.
  const TotalRetencao* Procura(const std::string& codigo, LONG cfrt, WORD periodo) const;
  // The period of an entry's date, and that of the year.
  WORD PeriodoDe(WORD data) const;
  WORD PeriodoAno() const;
  // Every total, in (code, beneficiary, period) order.
  std::vector<TotalRetencao> Todos() const;

 private:
  // Keyed by its parts: no two beneficiaries or codes can share a key.
  struct Chave {
    std::string codigo;
    LONG cfrt;
    WORD periodo;
    auto operator<=>(const Chave&) const = default;
  };
  TotalRetencao& Total(const ItemRetencao& item, WORD periodo);

  PeriodoTotais m_periodo;
  std::map<Chave, TotalRetencao> m_totais;
};

// Whether a beneficiary's code is declared, from its year total: any tax
// withheld in the year, or, for one that is not a legal entity, a base
// above 6.000,00.
bool Declaravel(const TotalRetencao& ano, char tipoPessoa);

// "JAN" .. "DEZ" for months 1 to 12, "TOTAL" for 13, empty otherwise.
const char* NomeMes(WORD mes);
