/*
 * Hosts the received-cheque grid and acts as its owner: the grid asks this dialog for the mode and
 * the cheques, and reports back changes in the marked total and the selected cheque. Opening binds
 * the grid, applies the initial marks and computes their total. OK copies the marked cheques out
 * while the grid still exists, so callers can read them and the total after the dialog has closed.
 */
#include "DialogoCheques.h"

#include <cstdio>
#include <cstring>

#include "framework/CurrencyOperadores.h"
#include "ferulon/InicializaFerulon.h"
#include "framework/Formatacao.h"
#include "mfc/Mensagens.h"
#include "ui/controls/AtualizaGrid.h"

namespace {

constexpr char MODO_CONSULTA = 6;
constexpr char MODO_INCLUSAO = 7;

// Any mode other than query and inclusion gets the selection title.
const char* Titulo(char modo)
{
  if (modo == MODO_CONSULTA) return "Consulta de Cheques de Terceiro";
  if (modo == MODO_INCLUSAO) return "Inclusão de Cheques de Terceiros";
  return "Seleção de Cheques de Terceiro";
}

ModeloDialogo Modelo()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  return {CDlgHospedeiroCheques::IDD, "Cheques de Terceiros", 0, 0, 470, 200, MODAL, 0, "MS Shell Dlg", 8,
          {
              {CDlgHospedeiroCheques::IDC_GRID, "GXWND", "", 7, 7, 456, 140, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {0xFFFF, "Static", "Banda magnética:", 7, 155, 60, 8, WS_VISIBLE},
              {CDlgHospedeiroCheques::IDC_BANDA, "Edit", "", 70, 153, 120, 12, EDIT},
              {0xFFFF, "Static", "Total marcado:", 200, 155, 52, 8, WS_VISIBLE},
              {CDlgHospedeiroCheques::IDC_TOTAL, "Edit", "0,00", 255, 153, 60, 12, EDIT | ES_RIGHT | ES_READONLY},
              {CDlgHospedeiroCheques::IDC_CHEQUE, "Static", "", 7, 172, 300, 8, WS_VISIBLE},
              {IDOK, "Button", "OK", 359, 179, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
              {IDCANCEL, "Button", "Cancelar", 413, 179, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
          }};
}

}  // namespace

const TabelaRecursos& TabelaHospedeiroCheques()
{
  static const TabelaRecursos tabela{"hospedeiro-dialogos", {Modelo()}, {}, {}, {}};
  return tabela;
}

CDlgHospedeiroCheques::CDlgHospedeiroCheques(CWnd* pai, CString empresa, char modo,
                                             std::vector<tagREG_CHEQUE_3PS> cheques,
                                             std::vector<tagREG_CHEQUE_3PS> marcados)
    : CDialog(IDD, pai),
      m_empresa(std::move(empresa)),
      m_modo(modo),
      m_cheques(std::move(cheques)),
      m_iniciais(std::move(marcados))
{
  InicializaFerulon();
}

CDlgHospedeiroCheques::~CDlgHospedeiroCheques() { LiberaMarcados(); }

// Frees the notes of each cheque read back before dropping the records, since this dialog owns
// those copies. The notes of the cheques given to the constructor are left alone, as they belong
// to the caller.
void CDlgHospedeiroCheques::LiberaMarcados()
{
  for (tagREG_CHEQUE_3PS& cheque : m_marcados) cheque.observacoes.Libera();
  m_marcados.clear();
}

BOOL CDlgHospedeiroCheques::OnInitDialog()
{
  CDialog::OnInitDialog();
  SetWindowText(Titulo(m_modo));
  // The owner's order of binding the grid.
  m_grid = std::make_unique<CGridChequeTerceiro>();
  m_grid->Inicializa(m_empresa, 1, 1);
  m_grid->SubclassDlgItem(IDC_GRID, this);
  m_grid->SetDono(this);
  m_grid->Initialize();
  // The marks go in before the rows are requested below.
  m_grid->SetChequesMarcados(static_cast<WORD>(m_iniciais.size()), m_iniciais.data());
  // Clears the grid first, then asks for one row for each cheque in the list.
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
  m_grid->SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_cheques.size()));
  // The total takes its amounts from the listed cheques, matched by code, not from the marks.
  // Marks on listed cheques of 100,00 and 50,00 give 150,00; a mark whose code is not in the list
  // adds nothing.
  for (const tagREG_CHEQUE_3PS& marcado : m_iniciais)
    for (const tagREG_CHEQUE_3PS& cheque : m_cheques)
      if (CodigoCheque(cheque) == CodigoCheque(marcado)) m_total.int64 += cheque.valor.int64;
  // Adding zero leaves the sum as it is and only writes it to the field.
  SetTotalMarcado(CY{});
  return TRUE;
}

// The argument is a change to the total, not the new total: with 150,00 marked, a call with -50,00
// shows 100,00.
void CDlgHospedeiroCheques::SetTotalMarcado(CY valor)
{
  m_total = m_total + valor;
  if (CWnd* total = GetDlgItem(IDC_TOTAL)) total->SetWindowText(FormataValorDecimais(m_total, 2));
}

void CDlgHospedeiroCheques::SetDados(tagREG_CHEQUE_3PS cheque)
{
  char texto[96];
  // The precisions cap what is read from each field and keep the text at 75 characters at most,
  // within the 96 of the buffer.
  std::snprintf(texto, sizeof texto, "Cheque %.12s de %.52s", cheque.numeroCheque, cheque.correntista);
  if (CWnd* campo = GetDlgItem(IDC_CHEQUE)) campo->SetWindowText(texto);
}

void CDlgHospedeiroCheques::OnOK()
{
  // Drops the result of an earlier reading, with its notes, before a new one is stored.
  LiberaMarcados();
  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* marcados = nullptr;
  m_grid->GetChequesMarcados(quantidade, marcados);
  // The array returned by the grid is ours to delete, and this pointer does so on leaving. The
  // records are copied to m_marcados first, and their notes are released later by LiberaMarcados.
  const std::unique_ptr<tagREG_CHEQUE_3PS[]> posse(marcados);
  m_marcados.assign(marcados, marcados + quantidade);
  // Called last because it ends the dialog, and the marks have to be read before that.
  CDialog::OnOK();
}

void CDlgHospedeiroCheques::PostNcDestroy()
{
  // The window is gone by this point, so the grid object can be destroyed; GetGrid returns null
  // from here on.
  m_grid.reset();
  CDialog::PostNcDestroy();
}
