// The demo company's travel advances: four travellers (accounts of the
// accounting plan under "1.1.05") take advances for trips, most of them in
// one of the demo's vehicles; back on the day of the advance they account
// for fuel (with each refuelling: station, invoice, odometer, litres),
// lodging, meals and tolls (plan "4.5"), and the balance is settled: what
// was not spent comes back to the cash account, what was spent beyond the
// advance is paid to the traveller. So an advance, its expenses and its
// settlement always balance. Its own fixed-seed stream: the rest of the demo
// stays as it was, row for row.
//
//   GeraDemo(caminho, TamanhoDemo::Demo);                              // calls it
//   const LONG lancamentos = GeraViagensDemo(caminho, "DEMO", TamanhoDemo::Demo, 2023);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemo.h"
#include "win32/WinTypes.h"

// Writes in three transactions (histories, accounts, travels) and answers
// the number of treasury entries written; throws std::runtime_error when
// the store refuses a write.
LONG GeraViagensDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho, WORD primeiroAno);
