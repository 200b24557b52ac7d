// The demo company's invoices with taxes withheld, from a random stream of
// its own: the settled payables of the
// last whole year with movements (the current one for the tiny size) get
// their invoice (those with a withholding title of their own excepted),
// with income tax on some, and the PIS/COFINS/CSLL withheld jointly ("5952") or one by one ("5979", "5960",
// "5987"); some invoices leave a code or a base for the report to supply,
// and some fill the three taxes beside the joint code. A title that gets an
// invoice is marked as having values, with the bits of its taxes; no other
// row changes.
//
//   GeraNotasRetencoesDemo(caminho, EMPRESA_DEMO);
#pragma once

#include <string>
#include <string_view>

// Throws std::runtime_error when the store refuses a write.
void GeraNotasRetencoesDemo(const std::string& caminho, std::string_view empresa);
