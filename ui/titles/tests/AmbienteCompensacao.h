// Test support of the compensation dialog: the dialog tests' machine with
// the clock on 05/03/2026, the reports folder C:\Rel\, the viewer program
// (recording its arguments) in the folder of product PQ, two
// customers/suppliers in the register, and a receivables/payables server
// that records the pieces of the files handed to it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CGrupoBaixas.h"
#include "servers/interfaces/RecPagSemServicos.h"
#include "ui/testes/AmbienteDialogo.h"
#include "win32/tests/ArgumentosRecebidos.h"

namespace compensacao {

constexpr LONG CONTA_ANDRADE = 310;   // a customer
constexpr LONG CONTA_BRAGANCA = 320;  // a supplier

// The pieces of every file handed over, with the names they came under.
class RecPagEspiao : public RecPagSemServicos {
public:
  struct Peca {
    std::string nome;
    std::string bytes;
  };
  HRESULT QueryInterface(REFIID, void** objeto) override
  {
    *objeto = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GravaArquivo(LONG zero, BSTR nome, VARIANT bytes) override;

  std::vector<Peca> pecas;
  std::vector<LONG> zeros;
  HRESULT resposta = S_OK;
};

class AmbienteCompensacao : public AmbienteDialogo {
protected:
  AmbienteCompensacao();

  // A title of the kind with its document number, dates and value (in
  // cents), and its settlement of the person with the settled amount and
  // charges (the collection expense is added to a payable's net value and
  // taken from a receivable's).
  static void AdicionaBaixa(CGrupoBaixas& grupo, char tipo, LONG numero, const char* documento, WORD emissao,
                            WORD vencimento, LONGLONG valorTitulo, LONG pessoa, LONGLONG valorBaixado,
                            LONGLONG juros = 0, LONGLONG desconto = 0, LONGLONG despesaCobranca = 0);
  // Two receivables of Andrade and one payable of Bragança.
  static CGrupoBaixas Receber();
  static CGrupoBaixas Pagar();

  // The files left in the reports folder.
  std::vector<std::string> ArquivosRelatorios() const;

  ArgumentosRecebidos visualizador_{pasta_.Caminho()};
  RecPagEspiao recPag_;
};

}  // namespace compensacao
