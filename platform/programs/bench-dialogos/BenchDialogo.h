// One dialog of the bench over the store: the realistic choice (the person
// or title with the most rows), and openings of the dialog with that choice
// or with one that shows no rows (what opening costs apart from the rows).
//
//   std::unique_ptr<BenchDialogo> bench = BenchConsultaCredito(contexto);
//   Abertura cheia = bench->Abre(true);
//   Abertura vazia = bench->Abre(false);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AberturaDialogo.h"
#include "mfc/CWnd.h"

struct ContextoBench {
  std::string dados;  // the store's path
  std::string empresa;
  CWnd& principal;  // the dialogs' owner
};

// A name and value of the choice, for the floor's queries.
struct ParametroEscolha {
  std::string nome;
  LONG valor = 0;
};

class BenchDialogo {
public:
  virtual ~BenchDialogo() = default;
  virtual std::vector<ParametroEscolha> Escolha() const = 0;
  virtual Abertura Abre(bool cheia) = 0;
};

// The credit query of the customer with the most credits and uses.
std::unique_ptr<BenchDialogo> BenchConsultaCredito(const ContextoBench& contexto);
// The advance list (F4 of the advance field) of the person with the most advances.
std::unique_ptr<BenchDialogo> BenchAdiantamentos(const ContextoBench& contexto);
// The advance query of the supplier with the most advances.
std::unique_ptr<BenchDialogo> BenchConsultaAdiantamento(const ContextoBench& contexto);
// The settlements of the title with the most settlements.
std::unique_ptr<BenchDialogo> BenchConsultaBaixas(const ContextoBench& contexto);
// The cheques received still open (F4 of the cheque value field).
std::unique_ptr<BenchDialogo> BenchChequeTerceiro(const ContextoBench& contexto);
