// The seven fields of a row of the advance query, as its grid shows them
// and its report prints them: the code (month/year and number), the date,
// the advance's value, the amount settled, the amount reversed, the running
// balance (2 decimals, only while above zero) and the history text. A row
// fills only the fields of its kind; an empty row fills none.
//
//   const CamposConsultaAdiantamento campos = MontaCamposConsultaAdiantamento(linha);
//   arquivo.EscreveLinhaDados(std::vector<CString>(campos.begin(), campos.end()));
#pragma once

#include <array>

#include "mfc/CString.h"
#include "ui/controls/CItemConsultaAdiantamento.h"

enum CampoConsultaAdiantamento {
  CAMPO_ADTO_CODIGO = 0,
  CAMPO_ADTO_DATA,
  CAMPO_ADTO_VALOR,
  CAMPO_ADTO_BAIXADO,
  CAMPO_ADTO_ESTORNADO,
  CAMPO_ADTO_SALDO,
  CAMPO_ADTO_HISTORICO,
  QUANTIDADE_CAMPOS_CONSULTA_ADIANTAMENTO
};

using CamposConsultaAdiantamento = std::array<CString, QUANTIDADE_CAMPOS_CONSULTA_ADIANTAMENTO>;

CamposConsultaAdiantamento MontaCamposConsultaAdiantamento(const CItemConsultaAdiantamento& linha);
