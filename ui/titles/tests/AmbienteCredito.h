// Test support of the credit dialogs: the dialog tests' machine on
// 15/06/2026 with the reports folder C:\Rel\ and the report viewer
// (recording its arguments) in the modules folder, four accounts of the
// chart (three customers and a supplier), and customers' credits from
// returns with their uses, each use a settlement of a receivable of the
// customer.
//
// Andrade (C01015): a credit of 15/12/2025 (60,00, unused), one of
// 10/03/2026 (100,00, used 30,00 and 20,00), one of 05/05/2026 (250,00,
// used 100,00). Bragança (C01016): one of 20/04/2026 (80,00, unused). Casa
// Dias (C01017): one of 03/02/2026 (500,00, used up in three settlements).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/testes/AmbienteDialogo.h"
#include "win32/tests/ArgumentosRecebidos.h"

namespace credito {

constexpr LONG CLIENTE_ANDRADE = 1015;
constexpr LONG CLIENTE_BRAGANCA = 1016;
constexpr LONG CLIENTE_DIAS = 1017;
constexpr LONG FORNECEDOR_ESTEVES = 5001;

CY Centavos(LONGLONG centavos);

class AmbienteCredito : public AmbienteDialogo {
protected:
  AmbienteCredito();

  // A use of a credit: the settlement's date, the amount used (in cents)
  // and the number text of the receivable it settled.
  struct Uso {
    WORD data;
    LONGLONG centavos;
    const char* titulo;
  };
  // Files the credit `chave` of the customer, dated, with its value in
  // cents and document, and its uses with their titles and settlements.
  void Credito(LONG cliente, LONG chave, WORD data, LONGLONG centavos, const char* documento,
               std::initializer_list<Uso> usos);

  // The files left in the reports folder, and the content of the only one.
  std::vector<std::string> ArquivosRelatorios() const;
  std::string RelatorioUnico() const;

  ArgumentosRecebidos visualizador_{pasta_.Caminho()};
  // Where the report viewer is found.
  VariavelAmbiente modulos_{"TRAVESSOL_MODULOS", (pasta_.Caminho() + "/modulos").c_str()};

private:
  LONG m_proximoTitulo = 201;
  LONG m_proximaBaixa = 1;
};

}  // namespace credito
