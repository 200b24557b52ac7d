// The demo company's purchase accounts over which a return or a rebate
// granted at settlement is apportioned, and the account of the returns;
// the charge apportionment takes them (flag 8 of the account set).
//
//   GeraRetencaoBaixaDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

inline constexpr WORD CONTA_COMPRAS_DEMO = 92;
inline constexpr WORD CONTA_FRETES_COMPRAS_DEMO = 93;
inline constexpr WORD CONTA_DEVOLUCOES_DEMO = 94;

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraRetencaoBaixaDemo(const std::string& caminho, std::string_view empresa);
