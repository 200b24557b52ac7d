// The demo company's customer/supplier categories: the captions of the
// three levels (codes 1 to 3: region, line of business, size) and the
// categories of each level, and which categories the demo's register gives
// each person (GeradorCadastros asks CategoriaDemo). Deterministic.
//
//   GeraDemo(caminho, TamanhoDemo::Tiny);                   // calls it
//   GeraCategoriasDemo(caminho, EMPRESA_DEMO);              // or on its own
//   const WORD regiao = CategoriaDemo(1, indicePessoa);     // 0: none
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

// Writes in one transaction; throws std::runtime_error, with nothing
// written, when the store refuses it.
void GeraCategoriasDemo(const std::string& caminho, std::string_view empresa);

// The category code of level 1, 2 or 3 of the demo's person of that index
// (its position in the register, from 0); 0 for no category, and for a
// level outside 1 to 3.
WORD CategoriaDemo(int nivel, LONG indicePessoa);
