// Test support of the advance settlement: the dialog tests' machine with a
// messages file of the module, user 7 with branches 1 and 2 enabled, one
// standard history, and supplier 500 with its advances:
//   11  branch 1, 800,00 of which a settlement used 200,00: 600,00 open, free
//   12  branch 2, 700,00 tied to the settled title, history 5
//   13  branch 3 (not the user's), 300,00 tied to the settled title
// and supplier 510's advance 14 (branch 1, 900,00). A small modeless host
// dialog holds the advance edit, as a settlement dialog would.
#pragma once

#include <memory>

#include "servers/interfaces/QVCFRT.h"
#include "grid/CGXGridWnd.h"
#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/controls/CAdiantamentoEdit.h"
#include "ui/testes/AmbienteDialogo.h"

namespace adiantamentos {

constexpr LONG FORNECEDOR = 500;
constexpr LONG OUTRO_FORNECEDOR = 510;
constexpr WORD USUARIO = 7;
constexpr UINT IDD_HOSPEDE = 30950;
constexpr UINT ID_ADIANTAMENTO = 1001;
constexpr UINT ID_OUTRO = 1002;
constexpr char TEXTO_2199[] = "O valor a marcar é maior que o saldo do adiantamento.";

CY Reais(LONGLONG reais);
// The month/year of the advances' entries and of the settled title.
WORD MesAnoDosAdiantamentos();
// The point of a grid row (1-based) in the grid's client area.
CPoint PontoDaLinha(ROWCOL linha);

class AmbienteAdiantamentos : public AmbienteDialogo {
protected:
  AmbienteAdiantamentos();
  ~AmbienteAdiantamentos() override;

  // The supplier of the register record the host hands the edit.
  static QVCFRT Fornecedor(LONG codigo = FORNECEDOR);
  // The settlement being entered: title 90 of the month, not yet recorded.
  static tagREG_BAIXAPS BaixaNova();
  // The edit on the host, initialised and given supplier, settlement and
  // amounts (net value 1.000,00, nothing else, 1.000,00 to pay).
  void PreparaEdicao(LONG fornecedor = FORNECEDOR);
  // F4 on the edit, as the keyboard gives it.
  void PressionaF4();
  // The focus moves on to the host's other edit.
  void SaiDoCampo();

  CAdiantamentoEdit edicao_;

private:
  RecursosDoModulo m_recursosHospede;
  CDialog m_hospede;
};

}  // namespace adiantamentos
