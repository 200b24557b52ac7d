/*
 * Builds in code the dialog template that the control tests run on and offers it to the resource
 * chain. Modelo() lays the controls out, Tabela() wraps the result in a resource table, and a
 * ModeloDialogoControles passes that table to its RecursosDoModulo member, so a test must hold one
 * before it runs the dialog. OnInitDialog then lets the test's callback attach its own controls to
 * the windows.
 */
#include "DialogoControles.h"

#include "mfc/Mensagens.h"

namespace {

ModeloDialogo Modelo()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  ModeloDialogo modelo{DialogoControles::IDD, "Controles", 0, 0, 320, 160, MODAL, 0, "MS Shell Dlg", 8, {}};
  modelo.controles.push_back({DialogoControles::ID_ANTES, "Edit", "", 7, 7, 30, 12, EDIT});
  // The ids run on from ID_PARTE1, which lets tests reach a part by adding its index. At a pitch
  // of 32 units, part 7 starts at 40 + 32 * 7 = 264.
  for (int i = 0; i < DialogoControles::PARTES; ++i)
    modelo.controles.push_back({DialogoControles::ID_PARTE1 + i, "Edit", "", static_cast<short>(40 + 32 * i), 7, 30, 12,
                                EDIT | ES_NUMBER});
  modelo.controles.push_back({DialogoControles::ID_DEPOIS, "Button", "Depois", 7, 24, 40, 14, WS_VISIBLE | WS_TABSTOP});
  modelo.controles.push_back({DialogoControles::ID_SALDO, "Edit", "", 7, 44, 60, 12, EDIT});
  modelo.controles.push_back({DialogoControles::ID_CARTEIRA, "Edit", "", 7, 62, 50, 12, EDIT});
  modelo.controles.push_back({DialogoControles::ID_NOME_CARTEIRA, "Static", "", 62, 64, 120, 8, WS_VISIBLE});
  modelo.controles.push_back({DialogoControles::ID_DESTAQUE, "ComboBox", "", 7, 80, 120, 60,
                              WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL});
  modelo.controles.push_back({DialogoControles::ID_INDICE, "ComboBox", "", 7, 98, 120, 60, LISTA});
  modelo.controles.push_back({DialogoControles::ID_LEIAUTE, "ComboBox", "", 7, 116, 120, 60, LISTA});
  modelo.controles.push_back({IDOK, "Button", "OK", 210, 140, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
  modelo.controles.push_back({IDCANCEL, "Button", "Cancelar", 264, 140, 50, 14, WS_VISIBLE | WS_TABSTOP});
  return modelo;
}

const TabelaRecursos& Tabela()
{
  // Built at the first call and kept until the program ends, so the reference stays valid for each
  // object that registers it.
  static const TabelaRecursos tabela{"ControlesTeste.dll", {Modelo()}, {}, {}, {}};
  return tabela;
}

}  // namespace

BOOL DialogoControles::OnInitDialog()
{
  CDialog::OnInitDialog();
  // The template's controls already exist as windows here, so the callback can subclass them; an
  // empty callback is skipped.
  if (m_aoIniciar) m_aoIniciar(*this);
  return TRUE;
}

ModeloDialogoControles::ModeloDialogoControles() : m_registro(Tabela()) {}
