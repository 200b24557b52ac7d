// CamposMovimentoTesouraria: the cells of an entry line of the treasury
// movement list (report code "MTE"): for each field the line fills, the
// width it is added with and the detail kind it is declared with.
//
//   if (const auto campo = CampoDaLinhaMovimento(121)) ... campo->largura ...
#pragma once

#include <optional>

#include "reportserver/treasury/CamposExtratoTesouraria.h"
#include "win32/WinTypes.h"

// Nothing for the fields that add no cell (143, 149 and the subordinate
// fields).
std::optional<CampoLinhaExtrato> CampoDaLinhaMovimento(WORD campo);

// The balance columns the builder fills once the lines are ordered.
bool CampoDeSaldo(WORD campo);

// The fields the base's title lines fill in this list: 143, 149 and 201 to
// 299, which takes in the title's borderô and authorisation numbers (227,
// 228).
bool CampoSubordinadoTitulosMovimento(WORD campo);
