// CamposExtratoTesouraria: the field catalogue of the treasury statements
// (report codes "FSD", "TFP" and "TRA"). The declared fields, registered in
// the report base for the heading and total lines, and for each field of an
// entry line the width it is added with and the detail kind it is declared
// with to the builder.
//
//   relatorio.SetTotalCamposRelatorio(campos.size(), CamposDeclaradosExtrato().data());
//   if (const auto campo = CampoDaLinhaExtrato(110)) ... campo->largura, campo->detalhe ...
#pragma once

#include <optional>
#include <vector>

#include "reportserver/core/RegistrosRelatorioBase.h"
#include "win32/WinTypes.h"

// Detail kinds of the entry lines' cells, as the builder reads them.
enum : WORD {
  DETALHE_TEXTO = 1,
  DETALHE_DATA = 8,
  DETALHE_NUMERO = 30,
  DETALHE_VALOR = 32,
};

struct CampoLinhaExtrato {
  WORD largura = 0;
  WORD detalhe = DETALHE_TEXTO;
};

// The 101 declared fields: every one of kind text, pass 1 for the fields
// the subordinate lines fill (143, 149, 201-222, 301-312), else 0.
const std::vector<REG_CAMPO_RELATORIO>& CamposDeclaradosExtrato();

// The cell of a field in an entry line; nothing for the fields that add no
// cell there (143, 148, 149, the subordinate fields and undeclared numbers).
std::optional<CampoLinhaExtrato> CampoDaLinhaExtrato(WORD campo);

// Whether the field is one of the subordinate lines' first kind (143, 149,
// 201-222), of their second kind (301-312), or a cheque field (401-407).
bool CampoSubordinadoTitulos(WORD campo);
bool CampoSubordinadoContas(WORD campo);
bool CampoDeCheque(WORD campo);
