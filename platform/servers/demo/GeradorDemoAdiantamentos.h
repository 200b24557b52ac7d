// The demo company's advances to settle: three suppliers with an open
// payable get advances in the branches 1 and 2 (and 3 when the company has
// it): one tied to the open title, free ones, and one of them partly used
// by a payment entry of its own. So the advance settlement dialog has
// advances of more than one branch, tied, free and partly used to show. Its
// own fixed-seed stream, written after everything else; only the demo size.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);   // calls it
//   GeraAdiantamentosDemo(caminho, "DEMO", TamanhoDemo::Demo, 3);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/demo/GeradorDemo.h"
#include "win32/WinTypes.h"

// The first numbers of its entries, apart from the rest of the demo's.
inline constexpr LONG PRIMEIRO_LANCAMENTO_ADIANTAMENTOS_DEMO = 900001;

// Throws std::runtime_error when the store refuses a write.
void GeraAdiantamentosDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD filiais);
