/*
 * Puts the portfolio, balance, barcode, highlight, index and layout controls together in one
 * dialog. The template is assembled in code, registered through RecursosControlesCobranca, and the
 * control objects are attached to its windows in OnInitDialog. The registration object has to
 * exist before the dialog is opened, since the template is found through it.
 */
#include "DlgControlesCobranca.h"

#include "framework/CCodigoBarras.h"
#include "mfc/Mensagens.h"

namespace {

constexpr int PARTES_BOLETO = 8;
// Digits for each barcode field; together they make 47, the length of a boleto's typed line. The
// array must keep PARTES_BOLETO entries.
constexpr int LARGURAS_BOLETO[PARTES_BOLETO] = {5, 5, 5, 6, 5, 6, 1, 14};

ModeloDialogo Modelo()
{
  constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD LISTA = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  ModeloDialogo modelo{CDlgControlesCobranca::IDD, "Controles de cobrança, saldo e código de barras", 0, 0, 350, 150, MODAL, 0, "MS Shell Dlg", 8, {}};
  auto& c = modelo.controles;
  c.push_back({0xFFFF, "Static", "Carteira:", 7, 9, 78, 8, WS_VISIBLE});
  c.push_back({CDlgControlesCobranca::IDC_CARTEIRA, "Edit", "", 88, 7, 64, 12, EDIT});
  c.push_back({CDlgControlesCobranca::IDC_NOME_CARTEIRA, "Static", "", 158, 9, 185, 8, WS_VISIBLE});
  c.push_back({0xFFFF, "Static", "Saldo da conta:", 7, 27, 78, 8, WS_VISIBLE});
  c.push_back({CDlgControlesCobranca::IDC_SALDO, "Edit", "", 88, 25, 70, 12, EDIT | ES_RIGHT});
  c.push_back({0xFFFF, "Static", "Código de barras:", 7, 45, 78, 8, WS_VISIBLE});
  // The fields get consecutive IDs from IDC_CODIGO_BARRAS, because the barcode object is given
  // just the first ID and the count. They sit 30 units apart and are 28 wide, so the last runs
  // from 298 to 326, inside the dialog's 350.
  for (int i = 0; i < PARTES_BOLETO; ++i)
    c.push_back({CDlgControlesCobranca::IDC_CODIGO_BARRAS + i, "Edit", "", static_cast<short>(88 + 30 * i), 43, 28, 12,
                 EDIT | ES_NUMBER});
  c.push_back({0xFFFF, "Static", "Destaque:", 7, 63, 78, 8, WS_VISIBLE});
  // CBS_DROPDOWN gives this combo an edit part that accepts typing, unlike the two lists below.
  c.push_back({CDlgControlesCobranca::IDC_DESTAQUE, "ComboBox", "", 88, 61, 120, 60,
               WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL});
  c.push_back({0xFFFF, "Static", "Índice:", 7, 81, 78, 8, WS_VISIBLE});
  c.push_back({CDlgControlesCobranca::IDC_INDICE, "ComboBox", "", 88, 79, 120, 60, LISTA});
  c.push_back({0xFFFF, "Static", "Leiaute do borderô:", 7, 99, 78, 8, WS_VISIBLE});
  c.push_back({CDlgControlesCobranca::IDC_LEIAUTE, "ComboBox", "", 88, 97, 120, 60, LISTA});
  c.push_back({IDOK, "Button", "OK", 240, 129, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
  c.push_back({IDCANCEL, "Button", "Cancelar", 294, 129, 50, 14, WS_VISIBLE | WS_TABSTOP});
  return modelo;
}

}  // namespace

// Only stores the parameters; the controls have no windows to attach to until OnInitDialog.
CDlgControlesCobranca::CDlgControlesCobranca(CWnd* pai, std::string empresa, WORD usuario, LONG sessao,
                                           const REG_NOMES_INDICES& indices, std::string banco)
    : CDialog(IDD, pai),
      m_empresa(std::move(empresa)),
      m_usuario(usuario),
      m_sessao(sessao),
      m_indices(indices),
      m_banco(std::move(banco))
{
}

BOOL CDlgControlesCobranca::OnInitDialog()
{
  // The base class goes first, then each control is attached to its window before it is
  // initialised with the company, user and session.
  CDialog::OnInitDialog();
  const char* const empresa = m_empresa.c_str();
  m_carteira.SubclassDlgItem(IDC_CARTEIRA, this);
  m_carteira.Inicializa(empresa, m_usuario, m_sessao);
  m_carteira.SetStatic(IDC_NOME_CARTEIRA);
  m_saldo.SubclassDlgItem(IDC_SALDO, this);
  m_saldo.Inicializa(empresa, m_usuario, m_sessao);
  // Takes over all eight edits at once, so there is no SubclassDlgItem call for them. The widths
  // split the typed line among the fields.
  m_codigoBarras.SetEditInicial(this, IDC_CODIGO_BARRAS, PARTES_BOLETO, LARGURAS_BOLETO);
  m_codigoBarras.SetLeiauteBarras(TIPO_BOLETO, TRUE);
  m_destaque.SubclassDlgItem(IDC_DESTAQUE, this);
  // Set before Inicializa, so that the option is already in place when the control is initialised.
  m_destaque.SetUtilizaNenhum(TRUE);
  m_destaque.Inicializa(empresa, m_usuario, m_sessao);
  m_indice.SubclassDlgItem(IDC_INDICE, this);
  // This combo gets its names from the record passed to the constructor and needs no company or
  // session.
  m_indice.SetIndices(&m_indices);
  m_leiaute.SubclassDlgItem(IDC_LEIAUTE, this);
  m_leiaute.Inicializa(empresa, m_usuario, m_sessao, m_banco.c_str());
  return TRUE;
}

// The table is a static inside the lambda, built on the first call and kept until the program
// ends, so it outlives the registration that refers to it. Later instances reuse the same table.
RecursosControlesCobranca::RecursosControlesCobranca()
    : m_registro([]() -> const TabelaRecursos& {
        static const TabelaRecursos tabela{"HospedeiroDialogos.exe", {Modelo()}, {}, {}, {}};
        return tabela;
      }())
{
}
