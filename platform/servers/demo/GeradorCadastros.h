// The demo company's register and plans of accounts: a full register entry
// (main record, legal-entity or natural-person data, address with city,
// state, postal code, area code, phone and e-mail, a contact, a valid CPF
// for a natural person or CNPJ and state registration for a company) and an
// account of the accounting plan for every person of the `pessoa` table; a
// small accounting plan (cash and bank accounts, customers, suppliers,
// revenue and expenses, with 'T' totalling accounts), a small management
// plan, the plan's parameters and a relationship of factor 1 for the
// revenue and expense accounts in every branch, and the company's default
// period (this month up to the demo's today). The persons carry their
// categories (GeradorDemoCategorias.h), activation dates and, some, a
// deactivation date (PessoasDemo.h), a house without a number or a linked
// person; a customer with a receivable more than 60 days overdue and still
// open (as the store's titles say) has its credit blocked, and every
// customer has a credit limit by its kind and size. Deterministic:
// the same persons and titles give the same records.
//
//   GeraDemo(caminho, TamanhoDemo::Tiny);                 // calls it
//   const LONG pessoas = GeraCadastros(caminho, "DEMO");  // or on its own
#pragma once

#include <string>
#include <string_view>

#include "servers/demo/PessoasDemo.h"
#include "win32/WinTypes.h"

// Writes in one transaction and answers the number of persons written.
// Throws std::runtime_error, with nothing written, when the store cannot be
// opened or refuses a write.
LONG GeraCadastros(const std::string& caminho, std::string_view empresa);
