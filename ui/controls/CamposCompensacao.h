// The eight fields of a settlement as the compensation grids show them and
// the compensation print writes them: the customer's or supplier's name and
// CPF/CNPJ, the title's document number, issue and due dates (dd/mm/yy),
// the title amount, the settled amount and the settlement's net value for
// the side's kind ('R' receivables, 'P' payables).
//
//   const CamposCompensacao campos = MontaCamposCompensacao(titulo, baixa, pessoa, 'R');
//   grade.SetValueRange(CGXRange(1, 1), campos[CAMPO_NOME]);
#pragma once

#include <array>

#include "servers/interfaces/QVCFRT.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"

enum CampoCompensacao {
  CAMPO_NOME = 0,
  CAMPO_CPF_CNPJ,
  CAMPO_NUMERO_TITULO,
  CAMPO_EMISSAO,
  CAMPO_VENCIMENTO,
  CAMPO_VALOR_TITULO,
  CAMPO_VALOR_BAIXADO,
  CAMPO_TOTAL_COMPENSADO,
  QUANTIDADE_CAMPOS_COMPENSACAO
};

using CamposCompensacao = std::array<CString, QUANTIDADE_CAMPOS_COMPENSACAO>;

CamposCompensacao MontaCamposCompensacao(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa,
                                         const QVCFRT& pessoa, char tipo);

// A date as day/month/two-digit year (DataParaString: "00/00/00" for the
// empty date).
CString DataCurta(WORD data);
