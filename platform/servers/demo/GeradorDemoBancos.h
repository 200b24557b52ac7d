// The demo company's banks as an accountant would believe them: the credit
// limit, rate, limit due date and kind of each bank and cash account; the
// money that keeps them above a working floor (cash sales deposited, the
// transfers of receipts from customers collected by the bank), and each
// month a part of the movement account applied in the investment account;
// the entries the bank has cleared (available up to three days before
// "today") marked as reconciled; and the banks' daily statement balances:
// the opening balance and every reconciled entry up to each day.
//
// Runs after everything else of the demo: it reads the entries already
// written and adds its own after them (numbers above theirs).
//
//   resumo.lancamentos += GeraBancosDemo(caminho, EMPRESA_DEMO, 2023, calendario);
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/GeradorDemoFeriados.h"
#include "win32/WinTypes.h"

// Writes in one transaction; the number of treasury entries added. Throws
// std::runtime_error, with nothing written, when the store refuses it.
LONG GeraBancosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno,
                    const CalendarioDemo& calendario);
