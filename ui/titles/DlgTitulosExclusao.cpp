/*
 * Shows a list of titles, one row per text line handed to the constructor, with the reason in the
 * last column, in a resizable dialog that remembers its layout. Each line is cut at its line feeds
 * when the dialog opens, after the columns exist and the saved window placement, column order and
 * widths have been read from the application's profile. Resizing passes through OnNcCalcSize,
 * which moves the list and OK to fit the new window rectangle. The layout is written back while
 * the window is being destroyed, when the list can still be queried.
 */
#include "ui/titles/DlgTitulosExclusao.h"

#include <cstring>
#include <string_view>

#include "framework/ui/Ajuda.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinThread.h"
#include "mfc/PosicaoJanela.h"

namespace {

// Value names under SECAO_PERFIL, shared by LeRegistry and GravaRegistry; changing one abandons
// the layout already saved under it.
constexpr const char* VALOR_DIALOGO = "Dialog";
constexpr const char* VALOR_CABECALHO = "Header";
constexpr const char* VALOR_COLUNAS = "Column";

struct Coluna {
  const char* titulo;
  int formato;
  int largura;
};
// In the order of the fields in each line. The column count also validates the saved layout: five
// columns need 20 bytes, so with a sixth the old 20-byte values no longer match 24 and are
// ignored.
constexpr Coluna COLUNAS[] = {
    {"Código do Título", LVCFMT_LEFT, 95},   {"Sacado/Cedente", LVCFMT_LEFT, 140},
    {"Valor", LVCFMT_RIGHT, 75},             {"Módulo de Origem", LVCFMT_CENTER, 105},
    {"Descrição", LVCFMT_LEFT, 210},
};
constexpr int CAMPOS_COM_FIM = 4;  // fields each ended by a line feed

// Margins of the list and OK from the window's right and bottom edges.
constexpr int MARGEM_DIREITA = 18;
// Leaves 4 pixels between list and OK: 65 - (38 + 23).
constexpr int MARGEM_LISTA = 65;
constexpr int MARGEM_OK = 38;
constexpr int LARGURA_OK = 75;
constexpr int ALTURA_OK = 23;

// The reason: trailing white space (line feeds included) goes, then
// trailing commas.
std::string_view Descricao(std::string_view resto)
{
  while (!resto.empty() && std::strchr(" \t\r\n\v\f", resto.back()) != nullptr) resto.remove_suffix(1);
  while (!resto.empty() && resto.back() == ',') resto.remove_suffix(1);
  return resto;
}

// Owns the buffer GetProfileBinary allocates and frees it on scope exit; copying is barred because
// two owners would delete it twice. A value that was never saved leaves the size at 0, which fails
// the size checks in LeRegistry.
class BinarioPerfil {
public:
  BinarioPerfil(const char* valor) { AfxGetApp()->GetProfileBinary(CDlgTitulosExclusao::SECAO_PERFIL, valor, &m_dados, &m_tamanho); }
  ~BinarioPerfil() { delete[] m_dados; }
  BinarioPerfil(const BinarioPerfil&) = delete;
  BinarioPerfil& operator=(const BinarioPerfil&) = delete;
  const BYTE* Dados() const { return m_dados; }
  UINT Tamanho() const { return m_tamanho; }

private:
  BYTE* m_dados = nullptr;
  UINT m_tamanho = 0;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgTitulosExclusao, CDialog)
  ON_WM_NCCALCSIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_DESTROY()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgTitulosExclusao::CDlgTitulosExclusao(CWnd* pai) : CDialog(IDD, pai) {}

// The strings are copied, so the caller's array need not outlive the call. A null array gives an
// empty list whatever the quantity.
CDlgTitulosExclusao::CDlgTitulosExclusao(WORD quantidade, const CString* linhas, CWnd* pai) : CDialog(IDD, pai)
{
  if (linhas != nullptr) m_linhas.assign(linhas, linhas + quantidade);
}

void CDlgTitulosExclusao::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTA, m_lista);
}

BOOL CDlgTitulosExclusao::OnInitDialog()
{
  CDialog::OnInitDialog();
  m_lista.SetExtendedStyle(m_lista.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  for (int i = 0; const Coluna& coluna : COLUNAS) m_lista.InsertColumn(i++, coluna.titulo, coluna.formato, coluna.largura);
  // Needs the columns in place, since it compares the saved sizes with their count.
  LeRegistry();
  // Without a saved placement nothing has resized the window yet, so the controls are laid out
  // here.
  CalculaPosicaoDlgItens();

  for (const CString& linha : m_linhas) {
    std::string_view resto(static_cast<const char*>(linha));
    const int item = m_lista.GetItemCount();
    for (int campo = 0; campo < CAMPOS_COM_FIM; ++campo) {
      const std::size_t fim = resto.find('\n');
      const std::string texto(resto.substr(0, fim));
      // The first field creates the row; the others can only be set on a row that exists.
      if (campo == 0) m_lista.InsertItem(item, texto.c_str());
      else m_lista.SetItemText(item, campo, texto.c_str());
      // With no line feed left, the whole remainder went into this field and the later ones stay
      // blank. "A\nB" fills two columns and leaves three empty.
      resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
    }
    // The index after the four delimited fields is the description column. It takes everything
    // left, inner line feeds included: "falta saldo,\r\n" shows as "falta saldo".
    m_lista.SetItemText(item, CAMPOS_COM_FIM, std::string(Descricao(resto)).c_str());
  }
  return TRUE;
}

void CDlgTitulosExclusao::LeRegistry()
{
  const BinarioPerfil dialogo(VALOR_DIALOGO);
  if (dialogo.Tamanho() == sizeof(WINDOWPLACEMENT)) {
    WINDOWPLACEMENT lugar;
    std::memcpy(&lugar, dialogo.Dados(), sizeof lugar);
    SetWindowPlacement(&lugar);
  }
  const int colunas = m_lista.GetColumnCount();
  const UINT tamanhoColunas = static_cast<UINT>(colunas) * sizeof(LONG);
  const BinarioPerfil ordem(VALOR_CABECALHO);
  if (ordem.Tamanho() == tamanhoColunas) {
    std::vector<int> indices(static_cast<std::size_t>(colunas));
    for (int i = 0; i < colunas; ++i) {
      LONG indice = 0;
      // Copied out because the profile buffer is plain bytes.
      std::memcpy(&indice, ordem.Dados() + i * sizeof(LONG), sizeof indice);
      indices[static_cast<std::size_t>(i)] = indice;
    }
    m_lista.SetColumnOrderArray(colunas, indices.data());
  }
  const BinarioPerfil larguras(VALOR_COLUNAS);
  if (larguras.Tamanho() == tamanhoColunas)
    for (int i = 0; i < colunas; ++i) {
      DWORD largura = 0;
      std::memcpy(&largura, larguras.Dados() + i * sizeof(DWORD), sizeof largura);
      m_lista.SetColumnWidth(i, LOWORD(largura));
    }
}

void CDlgTitulosExclusao::GravaRegistry()
{
  // Without both windows there is no layout to read, and the saved one is kept.
  if (m_hWnd == nullptr || m_lista.m_hWnd == nullptr) return;
  CWinApp& perfil = *AfxGetApp();
  WINDOWPLACEMENT lugar;
  if (GetWindowPlacement(&lugar))
    perfil.WriteProfileBinary(SECAO_PERFIL, VALOR_DIALOGO, reinterpret_cast<const BYTE*>(&lugar), sizeof lugar);
  const int colunas = m_lista.GetColumnCount();
  std::vector<int> indices(static_cast<std::size_t>(colunas));
  m_lista.GetColumnOrderArray(indices.data(), colunas);
  // Stored as LONG, the element size LeRegistry checks and reads.
  std::vector<LONG> ordem(indices.begin(), indices.end());
  std::vector<DWORD> larguras;
  for (int i = 0; i < colunas; ++i) larguras.push_back(static_cast<DWORD>(m_lista.GetColumnWidth(i)));
  perfil.WriteProfileBinary(SECAO_PERFIL, VALOR_CABECALHO, reinterpret_cast<const BYTE*>(ordem.data()),
                            static_cast<UINT>(ordem.size() * sizeof(LONG)));
  perfil.WriteProfileBinary(SECAO_PERFIL, VALOR_COLUNAS, reinterpret_cast<const BYTE*>(larguras.data()),
                            static_cast<UINT>(larguras.size() * sizeof(DWORD)));
}

void CDlgTitulosExclusao::CalculaPosicaoDlgItens()
{
  WINDOWPLACEMENT lugar;
  if (!GetWindowPlacement(&lugar)) return;
  // The restored rectangle, even if the window is maximized or minimized at the moment.
  const CRect normal(lugar.rcNormalPosition);
  CalculaPosicaoDlgItens(normal.Width(), normal.Height());
}

// Takes the outer window size but places the controls in client coordinates, so the margins also
// absorb the frame and caption. With a 600 x 400 window and the list at (7, 7), the list becomes
// 575 x 328 and OK goes to (507, 339).
void CDlgTitulosExclusao::CalculaPosicaoDlgItens(int largura, int altura)
{
  // OnNcCalcSize can arrive before DoDataExchange has attached the list.
  if (m_lista.m_hWnd == nullptr) return;
  CRect lista;
  m_lista.GetWindowRect(&lista);
  ScreenToClient(&lista);
  m_lista.MoveWindow(lista.left, lista.top, largura - MARGEM_DIREITA - lista.left, altura - MARGEM_LISTA - lista.top);
  if (CWnd* ok = GetDlgItem(IDOK))
    ok->MoveWindow(largura - MARGEM_DIREITA - LARGURA_OK, altura - MARGEM_OK - ALTURA_OK, LARGURA_OK, ALTURA_OK);
}

void CDlgTitulosExclusao::OnNcCalcSize(BOOL calculaValidas, NCCALCSIZE_PARAMS* parametros)
{
  // The window's new rectangle: the placement still holds the old one.
  if (calculaValidas && parametros != nullptr) {
    // Read before the base call, which replaces this rectangle with the client area.
    const CRect nova(parametros->rgrc[0]);
    CalculaPosicaoDlgItens(nova.Width(), nova.Height());
  }
  CDialog::OnNcCalcSize(calculaValidas, parametros);
}

void CDlgTitulosExclusao::OnGetMinMaxInfo(MINMAXINFO* limites)
{
  limites->ptMinTrackSize = {LARGURA_MINIMA, ALTURA_MINIMA};
}

void CDlgTitulosExclusao::OnDestroy()
{
  // Comes first, as the child controls still exist while the parent handles WM_DESTROY.
  GravaRegistry();
  CDialog::OnDestroy();
}

BOOL CDlgTitulosExclusao::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
