// The fields the commission reports read of the receivables/payables
// records by their offsets: a commission entry comes in the title's layout,
// with the kind, percentage and flag among its unnamed bytes; the company
// master record's period and date rule.
//
//   const char tipo = TipoComissao(comissao);            // 'F' or 'R'
//   const CY percentual = PercentualComissao(comissao);  // 0 when none is stored
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "servers/interfaces/CamposComissao.h"
#include "servers/interfaces/CamposRegistro.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

// Title.
inline constexpr std::size_t TITULO_DATA_252 = 252;      // compared with the due date for the delay
// Master record.
inline constexpr std::size_t MESTRE_PRIMEIRO_MES = 392;  // month/year number
inline constexpr std::size_t MESTRE_ULTIMO_MES = 394;
inline constexpr std::size_t MESTRE_DATAS_QUATRO_DIGITOS = 595;  // 4: four-digit years
inline constexpr std::size_t MESTRE_REGRA_RECEBIMENTO = 607;     // 'B': the settlement date counts

// The sum of two amounts taken by value: the records' amounts stand at
// offsets a reference may not bind to.
inline CY SomaCy(CY a, CY b)
{
  CY soma{};
  soma.int64 = a.int64 + b.int64;
  return soma;
}

inline char TipoComissao(const tagREG_RECPAGPS& comissao) { return LeCampo<char>(&comissao, COMISSAO_TIPO); }
inline char MarcaComissao(const tagREG_RECPAGPS& comissao) { return LeCampo<char>(&comissao, COMISSAO_MARCA); }
// The stored percentage as a CY (ten-thousandths are CY units).
inline CY PercentualComissao(const tagREG_RECPAGPS& comissao)
{
  CY percentual{};
  percentual.int64 = LeCampo<LONG>(&comissao, COMISSAO_PERCENTUAL);
  return percentual;
}
inline char RegraRecebimento(const REG_MESTRE_RECPAGPS& mestre)
{
  return static_cast<char>(mestre.bytes[MESTRE_REGRA_RECEBIMENTO]);
}
// The date of a settlement that counts for the period: the settlement date
// under rule 'B', else its second date; a second date of 0 is the settlement date.
inline WORD DataQueConta(const tagREG_BAIXAPS& baixa, char regra)
{
  const WORD segunda = baixa.disponibilidade != 0 ? baixa.disponibilidade : baixa.dataBaixa;
  return regra == 'B' ? baixa.dataBaixa : segunda;
}
