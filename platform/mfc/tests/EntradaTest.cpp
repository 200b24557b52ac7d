// Input as a user gives it: keys (down, character, up, with their time and
// the state of Shift and Ctrl), clicks at points reaching the window under
// them, and the one queue of answers for what else is shown.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CFileDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/Cursor.h"
#include "mfc/Mouse.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/Teclado.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/tests/TextoNoClipboard.h"

namespace {

// Drives a scripted user against one dialog and checks what the controls and the dialog receive. A
// test queues steps or answers on the fixture's user first; they run when DoModal, a message box,
// a menu or a file dialog asks for them, so checks in the middle of a dialog are themselves queued
// as Executa steps. What arrives is kept by the edit and dialog subclasses or by a message spy,
// and compared during the script or after DoModal returns. Tests that expect the script to fail
// catch its failures and read their messages.
constexpr UINT IDD_ENTRADA = 9101;
constexpr UINT ID_CODIGO = 1101;
constexpr UINT ID_BLOQUEADO = 1102;
constexpr UINT ID_GRUPO = 1103;
constexpr UINT ID_OPCAO = 1104;
constexpr UINT ID_LISTA = 1105;
constexpr UINT ID_DESATIVADO = 1106;
constexpr UINT ID_OCULTO = 1107;
constexpr UINT ID_ROTULO = 1108;
constexpr UINT ID_TIPO = 1109;
constexpr UINT ID_NUMERO = 1110;

// Control rectangles in pixels (dialog units × 1.5 across, × 1.625 down).
const TabelaRecursos& Recursos()
{
  // Without ES_AUTOHSCROLL a single-line edit refuses text past its visible width, so the tests of
  // the limit of 8 characters would depend on the font as well.
  constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD botao = WS_VISIBLE | WS_TABSTOP;
  // Static, so the returned reference outlives the call and the template is built once. The order
  // of the controls matters: ID_CODIGO is the first enabled tab stop and so has the focus when the
  // dialog opens, which the key tests count on. The group box comes before the check box inside it
  // and so lies above it, which makes a click on the check box depend on the group box letting it
  // through.
  static const TabelaRecursos tabela{
      "entrada.dll",
      {ModeloDialogo{IDD_ENTRADA, "Entrada", 0, 0, 270, 150, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "MS Shell Dlg", 8,
                     {
                         {ID_CODIGO, "Edit", "", 8, 8, 100, 12, edit},                      // 12,13 - 162,33
                         {ID_BLOQUEADO, "Edit", "fixo", 8, 24, 100, 12, edit | WS_DISABLED},  // 12,39 - 162,59
                         {ID_GRUPO, "Button", "Opções", 120, 4, 80, 40, WS_VISIBLE | BS_GROUPBOX},
                         {ID_OPCAO, "Button", "Com juros", 126, 16, 60, 10, botao | BS_AUTOCHECKBOX},  // 189,26 - 279,42
                         {ID_ROTULO, "Static", "Títulos:", 8, 40, 60, 8, WS_VISIBLE},
                         {ID_LISTA, "SysListView32", "", 8, 50, 150, 80, botao | WS_BORDER | LVS_REPORT | LVS_SINGLESEL},  // 12,81
                         {ID_DESATIVADO, "Button", "Excluir", 170, 60, 50, 14, botao | WS_DISABLED},  // 255,98 - 330,121
                         // 255,130 - 330,153
                         {ID_OCULTO, "Button", "Oculto", 170, 80, 50, 14, WS_TABSTOP},
                         // A combo whose dropped list would cover the edit below it: 336,65 closed 21 high.
                         {ID_TIPO, "ComboBox", "", 224, 40, 40, 60, botao | CBS_DROPDOWNLIST, 0, {"Pagar", "Receber"}},
                         {ID_NUMERO, "Edit", "", 224, 60, 40, 12, edit},  // 336,98
                         {IDOK, "Button", "OK", 160, 130, 50, 14, botao | BS_DEFPUSHBUTTON},
                         {IDCANCEL, "Button", "Cancelar", 214, 130, 50, 14, botao},
                     }}},
      {},
      {},
      {}};
  return tabela;
}

// One key or mouse message as the code edit saw it on its way in.
struct Recebida {
  UINT mensagem;
  WPARAM wParam;
  LPARAM lParam;
  DWORD hora;          // MSG::time
  DWORD horaMensagem;  // GetMessageTime
  bool shift;
  bool ctrl;
};

// Stands in for the plain edit so that a test can see the queued messages on their way to the
// control. Messages sent directly, such as WM_KILLFOCUS, do not pass through PreTranslateMessage
// and leave no entry here.
class CEditEspiao : public CEdit {
public:
  BOOL PreTranslateMessage(MSG* msg) override
  {
    // The times and the key states must be read here, while the message is being handled; after
    // DoModal they would tell only the final state. Shift is read with GetKeyState and Ctrl with
    // GetAsyncKeyState, so both functions are exercised. The high bit, 0x8000, is the one that
    // means "down".
    recebidas.push_back({msg->message, msg->wParam, msg->lParam, msg->time, GetMessageTime(),
                         (GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0});
    // FALSE lets the message go on to the dialog and then to the control; TRUE would swallow it,
    // and nothing would be typed.
    return FALSE;
  }
  std::vector<Recebida> recebidas;
};

// The dialog under test. It logs list clicks and button clicks as text, such as "NM_CLICK 1" for
// row 1 or "BN_CLICKED 1104" for the check box, so that a test can compare a whole run with one
// vector.
class CDlgEntrada : public CDialog {
public:
  CDlgEntrada() : CDialog(IDD_ENTRADA) {}

  CEditEspiao m_codigo;
  CListCtrl m_lista;
  std::vector<std::string> m_notificacoes;

protected:
  void DoDataExchange(CDataExchange* pDX) override
  {
    // Binds the member to the control made from the template; from here on the messages of the
    // edit reach CEditEspiao::PreTranslateMessage.
    DDX_Control(pDX, ID_CODIGO, m_codigo);
    DDX_Control(pDX, ID_LISTA, m_lista);
  }
  BOOL OnInitDialog() override
  {
    // Must come first: the base class runs DoDataExchange, and until then m_codigo and m_lista
    // have no window to take the limit, the column and the rows.
    CDialog::OnInitDialog();
    m_codigo.LimitText(8);
    m_lista.InsertColumn(0, "Título", LVCFMT_LEFT, 120);
    // Passing the current count as the index appends, so the titles get rows 0, 1 and 2 in the
    // order written.
    for (const char* titulo : {"0310-000123", "0310-000124", "0410-000007"}) m_lista.InsertItem(m_lista.GetItemCount(), titulo);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override
  {
    const NMLISTVIEW* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // iItem is read only after the code is known to be a click, since other notifications carry
    // other structures behind the same header. The click structure begins with the same fields as
    // NMLISTVIEW, which makes the cast good for it.
    if (nm->hdr.code == NM_CLICK || nm->hdr.code == NM_RCLICK || nm->hdr.code == NM_DBLCLK) {
      const char* nome = nm->hdr.code == NM_CLICK ? "NM_CLICK" : nm->hdr.code == NM_RCLICK ? "NM_RCLICK" : "NM_DBLCLK";
      m_notificacoes.push_back(std::string(nome) + " " + std::to_string(nm->iItem));
    }
    return CDialog::OnNotify(wParam, lParam, resultado);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // BN_CLICKED is 0 in the high word, so edit notifications such as EN_KILLFOCUS do not match.
    // OK and Cancel are left out because they end the dialog, and Esc, which ends most scripts,
    // arrives as IDCANCEL; logging them would add an entry to the expected lists.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
      m_notificacoes.push_back("BN_CLICKED " + std::to_string(LOWORD(wParam)));
    // The base class has to see the command too: it is what turns IDOK and IDCANCEL into the end
    // of the dialog.
    return CDialog::OnCommand(wParam, lParam);
  }
};

// Gives each test its own resources, clock, user and message box log. Members are built in the
// order declared and destroyed in reverse, and a dialog local to a test is gone before any of
// them. The clock starts at tick 1000, the base of the times the tests expect.
class EntradaTest : public ::testing::Test {
protected:
  RecursosDoModulo m_recursos{Recursos()};
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}, 1000};
  RoteiroUsuario m_usuario;
  RoteiroMensagens m_caixas;
};

CString Texto(CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItemText(static_cast<int>(id), texto);
  return texto;
}

// Gives 0 when no window has the focus, so a comparison with a control's id fails cleanly instead
// of going through a null pointer.
int Foco() { return CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0; }

// ---- Keys ----

TEST(TecladoTest, ParametroDaMensagemDeTecla)
{
  // The parameter packs the repeat count in the low word, the scan code in bits 16 to 23, the
  // extended flag in bit 24, and the previous state and the transition in bits 30 and 31.
  // Releasing Delete shows them together: 0xC0000000 for the release, 0x01000000 for extended,
  // 0x00530000 for the scan code and 1 for the count give 0xC1530001.
  const struct {
    UINT tecla;
    bool soltura;
    LPARAM esperado;
  } casos[] = {
      {'A', false, 0x001E0001},        // scan code 0x1E, repeat count 1
      {'A', true, 0xC01E0001},         // released: previous state and transition
      {'0', false, 0x000B0001},
      {VK_RETURN, false, 0x001C0001},
      {VK_F1, false, 0x003B0001},
      {VK_F5, false, 0x003F0001},
      {VK_F12, false, 0x00580001},
      {VK_NUMPAD7, false, 0x00470001},
      {VK_LEFT, false, 0x014B0001},    // beside the typing area: extended
      {VK_DELETE, true, 0xC1530001},
      {VK_SHIFT, false, 0x002A0001},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(ParametroDeTecla(caso.tecla, caso.soltura), caso.esperado) << std::hex << caso.tecla;
  EXPECT_EQ(ParametroDeTecla(VK_PACKET, false, 0xE7), 0x00E70001) << "the character travels as the scan code";
}

TEST(TecladoTest, CaractereDeCadaTecla)
{
  constexpr Modificadores nada{};
  constexpr Modificadores shift{true, false};
  constexpr Modificadores ctrl{false, true};
  // Zero means that the key gives no WM_CHAR. Ctrl with a letter gives the letter's place in the
  // alphabet, so Ctrl+C is 'C' (67) less 64, or 3, while Ctrl with a digit gives nothing.
  // Ctrl+Enter gives a line feed where Enter alone gives a carriage return.
  const struct {
    UINT tecla;
    Modificadores modificadores;
    char esperado;
  } casos[] = {
      {'A', nada, 'a'},           {'A', shift, 'A'},          {'C', ctrl, 0x03},
      {'5', nada, '5'},           {'1', shift, '!'},          {'6', shift, 0},  // a dead key
      {VK_NUMPAD0, nada, '0'},    {VK_NUMPAD9, nada, '9'},    {VK_ADD, nada, '+'},
      {VK_SPACE, nada, ' '},      {VK_BACK, nada, '\b'},      {VK_TAB, nada, '\t'},
      {VK_RETURN, nada, '\r'},    {VK_ESCAPE, nada, 0x1B},    {VK_F5, nada, 0},
      {VK_DELETE, nada, 0},       {VK_LEFT, nada, 0},         {VK_SHIFT, nada, 0},
      {VK_RETURN, ctrl, '\n'},    {VK_SPACE, ctrl, ' '},      {'5', ctrl, 0},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(CaractereDaTecla(caso.tecla, caso.modificadores), caso.esperado)
        << std::hex << caso.tecla << " shift " << caso.modificadores.shift << " ctrl " << caso.modificadores.ctrl;
}

// The clock starts at 1000 and the script waits 250 before the key, so both MSG::time and
// GetMessageTime must read 1250. Time moves by the script and not by the machine, which is why the
// test can ask for an exact value.
TEST_F(EntradaTest, UmaTeclaDeFuncaoLevaAHoraDoRelogioENaoDaCaractere)
{
  CDlgEntrada dlg;
  m_usuario.AoAbrir(IDD_ENTRADA).Espera(250).Tecla(VK_F5).Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  // ASSERT rather than EXPECT, because the next lines index entries 0 and 1. More entries follow,
  // since the Esc that closes the dialog goes through the same edit.
  ASSERT_GE(dlg.m_codigo.recebidas.size(), 2u);
  const Recebida& baixa = dlg.m_codigo.recebidas[0];
  EXPECT_EQ(baixa.mensagem, WM_KEYDOWN);
  EXPECT_EQ(baixa.wParam, VK_F5);
  EXPECT_EQ(baixa.lParam, 0x003F0001);
  EXPECT_EQ(baixa.hora, 1250u) << "the tick count when the key went down";
  EXPECT_EQ(baixa.horaMensagem, 1250u);
  const Recebida& alta = dlg.m_codigo.recebidas[1];
  EXPECT_EQ(alta.mensagem, WM_KEYUP) << "no character between them";
  EXPECT_EQ(alta.lParam, static_cast<LPARAM>(0xC03F0001u));
}

// A modifier goes down before the key and up after it. Its state is already set in its own down
// message and already cleared in its own up message, which is why "up 66" still follows a held
// Shift in time while the recorded flag must match the list below exactly.
TEST_F(EntradaTest, ShiftECtrlSeLemDuranteAsMensagensDaTecla)
{
  CDlgEntrada dlg;
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Tecla('B', true)
      .Tecla('C', false, true)
      .Tecla(VK_NUMPAD4)
      .Executa([](CWnd&) {
        EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "released";
        EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
      })
      .Tecla(VK_ESCAPE);
  dlg.DoModal();

  std::vector<std::string> vistas;
  for (const Recebida& r : dlg.m_codigo.recebidas) {
    const char* nome = r.mensagem == WM_KEYDOWN ? "down" : r.mensagem == WM_CHAR ? "char" : "up";
    vistas.push_back(std::string(nome) + " " + std::to_string(r.wParam) + (r.shift ? " shift" : "") + (r.ctrl ? " ctrl" : ""));
  }
  EXPECT_EQ(vistas, (std::vector<std::string>{
                        "down 16 shift", "down 66 shift", "char 66 shift", "up 66", "up 16",  // Shift+B: 'B'
                        "down 17 ctrl", "down 67 ctrl", "char 3 ctrl", "up 67", "up 17",      // Ctrl+C: 0x03
                        "down 100", "char 52", "up 100",                                      // keypad 4: '4'
                        "down 27",                                                            // Esc closes
                    }));
}

// Traced through: eight characters of the typed text fit, giving "Cód 1234"; selecting 1 to 3
// marks "ód", which "x" replaces. Home and Delete then remove the "C", and End and Backspace the
// "4", leaving "x 123".
TEST_F(EntradaTest, OTextoDigitadoRespeitaOLimiteEASelecao)
{
  CDlgEntrada dlg;
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Digita("Cód 12345678")
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_CODIGO), "Cód 1234") << "the limit of 8"; })
      .Executa([](CWnd& d) { static_cast<CEdit*>(d.GetDlgItem(ID_CODIGO))->SetSel(1, 3); })
      .Digita("x")
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_CODIGO), "Cx 1234") << "the selection replaced"; })
      .Tecla(VK_HOME)
      .Tecla(VK_DELETE)
      .Tecla(VK_END)
      .Tecla(VK_BACK)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_CODIGO), "x 123"); })
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
}

// Ctrl+V pastes the clipboard's first line over the selection, cut to the
// limit; a read-only edit keeps its text.
TEST_F(EntradaTest, CtrlVColaAPrimeiraLinhaNaSelecaoAteOLimite)
{
  // The clipboard text has to be in place before the script runs, so it is a local that lives to
  // the end of the test. It holds two lines, to show that the paste stops at the line break.
  const TextoNoClipboard copiado("12345\r\nsegunda linha");
  CDlgEntrada dlg;
  // The first paste replaces "bc" and gives "a12345d", 7 characters with the caret before the "d".
  // The second finds room for one more, so just the "1" goes in and the result is "a123451d".
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Digita("abcd")
      .Executa([](CWnd& d) { static_cast<CEdit*>(d.GetDlgItem(ID_CODIGO))->SetSel(1, 3); })
      .Tecla('V', false, true)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_CODIGO), "a12345d"); })
      .Tecla('V', false, true)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_CODIGO), "a123451d") << "at the caret, to the limit of 8"; })
      .Executa([](CWnd& d) {
        static_cast<CEdit*>(d.GetDlgItem(ID_CODIGO))->SetReadOnly();
        // WM_PASTE is sent straight to the control, without the Ctrl+V keys, so the read-only
        // check has to hold in the edit's own handling of the message.
        d.GetDlgItem(ID_CODIGO)->SendMessage(WM_PASTE);
        EXPECT_EQ(Texto(d, ID_CODIGO), "a123451d");
      })
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
}

// Covers two cases: a click on an edit disabled from the start must leave the focus where it was,
// and keys sent after the focused edit is disabled must not change its text.
TEST_F(EntradaTest, DigitarNumEditDesabilitadoNaoMudaNada)
{
  CDlgEntrada dlg;
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Clica(ID_BLOQUEADO)
      .Executa([](CWnd&) { EXPECT_EQ(Foco(), static_cast<int>(ID_CODIGO)) << "a disabled edit takes no click"; })
      .Executa([](CWnd& d) { d.GetDlgItem(ID_CODIGO)->EnableWindow(FALSE); })
      .Digita("abc")
      .Executa([](CWnd& d) {
        EXPECT_EQ(Texto(d, ID_CODIGO), "");
        EXPECT_EQ(Texto(d, ID_BLOQUEADO), "fixo");
      })
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// ---- Mouse ----

TEST_F(EntradaTest, OCliqueChegaAJanelaSobOPontoNasSuasCoordenadas)
{
  CDlgEntrada dlg;
  struct Caso {
    CPoint ponto;  // in the dialog's client area
    UINT janela;   // the window reached (the dialog's id for the dialog)
    CPoint noAlvo;
  };
  // The last column is the point less the origin of the window reached: the code edit starts at
  // 12,13, so 20,20 becomes 8,7, and the check box at 189,26 turns 200,30 into 11,4. When the
  // dialog itself is reached the point stays unchanged.
  const Caso casos[] = {
      {{20, 20}, ID_CODIGO, {8, 7}},
      {{200, 30}, ID_OPCAO, {11, 4}},          // the group box lets it through
      {{185, 10}, IDD_ENTRADA, {185, 10}},     // on the group box only
      {{20, 66}, IDD_ENTRADA, {20, 66}},       // a label
      {{20, 40}, IDD_ENTRADA, {20, 40}},       // a disabled edit: its parent
      {{260, 100}, IDD_ENTRADA, {260, 100}},   // a disabled button
      {{260, 135}, IDD_ENTRADA, {260, 135}},   // a hidden button
      {{20, 120}, ID_LISTA, {8, 39}},
      {{340, 70}, ID_TIPO, {4, 5}},
      {{340, 100}, ID_NUMERO, {4, 2}},         // under the combo's list, not dropped
  };
  Roteiro& r = m_usuario.AoAbrir(IDD_ENTRADA);
  for (const Caso& caso : casos) {
    // The case is captured by value because the step runs later, inside DoModal, when the loop is
    // over and its variable is gone.
    r.Executa([caso](CWnd& d) {
      const AlvoDoMouse alvo = JanelaNoPonto(d.m_hWnd, caso.ponto);
      EXPECT_EQ(IdDe(alvo.janela), caso.janela) << caso.ponto.x << "," << caso.ponto.y;
      EXPECT_EQ(alvo.ponto, caso.noAlvo) << caso.ponto.x << "," << caso.ponto.y;
    });
  }
  r.Tecla(VK_ESCAPE);
  dlg.DoModal();
}

TEST_F(EntradaTest, OMouseParadoChegaAJanelaSobOPontoComOCursorLa)
{
  CDlgEntrada dlg;
  // Filled in by the script while the dialog is open; the cursor is in screen coordinates, so it
  // is compared with the edit's window rectangle and not with the client point 7,4.
  CPoint naTela;
  m_usuario.AoAbrir(IDD_ENTRADA)
      .PassaOMouse(ID_CODIGO, CPoint(7, 4))
      .Executa([&](CWnd& d) {
        ASSERT_FALSE(dlg.m_codigo.recebidas.empty());
        EXPECT_EQ(dlg.m_codigo.recebidas.back().mensagem, static_cast<UINT>(WM_MOUSEMOVE));
        EXPECT_EQ(PontoDoParametro(dlg.m_codigo.recebidas.back().lParam), CPoint(7, 4));
        GetCursorPos(&naTela);
        CRect edit;
        d.GetDlgItem(ID_CODIGO)->GetWindowRect(&edit);
        EXPECT_EQ(naTela, CPoint(edit.left + 7, edit.top + 4));
        // Empties the log so that the next check speaks only of the move over the label; otherwise
        // the first WM_MOUSEMOVE would still be there.
        dlg.m_codigo.recebidas.clear();
      })
      .PassaOMouse(ID_ROTULO)
      .Executa([&](CWnd&) { EXPECT_TRUE(dlg.m_codigo.recebidas.empty()) << "the label lets it through to the dialog"; })
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
}

TEST_F(EntradaTest, ArrastarOCabecalhoDeUmaColunaMudaAOrdemNaLista)
{
  CDlgEntrada dlg;
  // Asks for exactly three columns, so it may be called only from steps after the two extra
  // columns have been inserted.
  const auto ordem = [&] {
    std::vector<int> colunas(3);
    dlg.m_lista.GetColumnOrderArray(colunas.data(), 3);
    return colunas;
  };
  // The two numbers of ArrastaColuna act as places on screen, not column indexes. From 0,1,2,
  // moving place 0 to place 2 gives 1,2,0. Moving place 2, which now holds column 0, to place 1
  // then gives 1,0,2.
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Executa([&](CWnd&) {
        dlg.m_lista.InsertColumn(1, "Vencimento", LVCFMT_CENTER, 70);
        dlg.m_lista.InsertColumn(2, "Valor", LVCFMT_RIGHT, 80);
        dlg.m_lista.SetExtendedStyle(dlg.m_lista.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
      })
      .ArrastaColuna(ID_LISTA, 0, 2)
      .Executa([&](CWnd&) {
        EXPECT_EQ(ordem(), (std::vector<int>{1, 2, 0}));
        EXPECT_EQ(Foco(), static_cast<int>(ID_LISTA)) << "the button went down on the header";
        EXPECT_EQ(dlg.m_lista.GetSelectedCount(), 0) << "a header is no row";
      })
      .ArrastaColuna(ID_LISTA, 2, 1)
      .Executa([&](CWnd&) { EXPECT_EQ(ordem(), (std::vector<int>{1, 0, 2})); })
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  EXPECT_EQ(dlg.m_notificacoes, std::vector<std::string>{}) << "no row was clicked";
}

TEST_F(EntradaTest, UmCliqueNumControleDesabilitadoNaoFazNada)
{
  CDlgEntrada dlg;
  // The spy is emptied in the first step, so the traffic of opening the dialog, focus changes
  // included, does not count. The later click on the check box shows that the script still works
  // after the ignored one, and its single entry that the disabled button sent nothing.
  EspiaoMensagens espiao;
  m_usuario.AoAbrir(IDD_ENTRADA)
      .Executa([&espiao](CWnd&) { espiao.Limpa(); })
      .Clica(ID_DESATIVADO)
      .Executa([&espiao](CWnd&) {
        for (const EventoMensagem& e : espiao.Eventos()) {
          EXPECT_NE(e.janela, ID_DESATIVADO) << DescreveEvento(e);
          EXPECT_NE(e.mensagem, WM_KILLFOCUS) << DescreveEvento(e);
        }
        EXPECT_EQ(Foco(), static_cast<int>(ID_CODIGO));
      })
      .Clica(ID_OPCAO)
      .Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(dlg.m_notificacoes, std::vector<std::string>{"BN_CLICKED 1104"});
}

struct Esperado {
  Evento tipo;
  UINT janela;
  UINT mensagem;
  UINT codigo = 0;  // a notification's code, for WM_NOTIFY
};

// The events of one action, idle passes and the dialog manager's questions left out.
void ConfereSequencia(const std::vector<EventoMensagem>& eventos, const std::vector<Esperado>& esperados,
                      const std::vector<UINT>& codigos)
{
  // Messages dropped here depend on how often the loop idles or asks a control about its keys, not
  // on the user's action, and would make the expected lists fragile.
  std::vector<EventoMensagem> relevantes;
  for (const EventoMensagem& e : eventos)
    if (e.mensagem != WM_GETDLGCODE && e.mensagem != WM_KICKIDLE && e.tipo != Evento::Atualizacao) relevantes.push_back(e);
  std::string todos;
  for (const EventoMensagem& e : relevantes) todos += DescreveEvento(e) + "\n";
  // A failed ASSERT leaves only this helper; the calling test goes on to its own checks. The full
  // list of events goes into the message, since a difference in count alone does not tell which
  // one is missing or extra.
  ASSERT_EQ(relevantes.size(), esperados.size()) << todos;
  // Events do not carry the notification code, so the nth WM_NOTIFY among them is paired with the
  // nth code the dialog recorded. This holds only if both logs were emptied at the same moment.
  // Codes left over at the end are ignored, because the dialog goes on recording until it is
  // closed.
  std::size_t notificacao = 0;
  for (std::size_t i = 0; i < relevantes.size(); ++i) {
    const EventoMensagem& e = relevantes[i];
    const Esperado& x = esperados[i];
    // Stops at the first row that differs, since one missing event shifts all the rows after it.
    ASSERT_TRUE(e.tipo == x.tipo && e.janela == x.janela && e.mensagem == x.mensagem)
        << "first difference at row " << i << ": " << DescreveEvento(e) << "\n" << todos;
    if (e.mensagem == WM_NOTIFY) {
      ASSERT_LT(notificacao, codigos.size());
      EXPECT_EQ(codigos[notificacao++], x.codigo) << "row " << i;
    }
  }
}

// Records the codes of the list's notifications as they reach the dialog.
class CDlgEntradaNotificada : public CDlgEntrada {
public:
  std::vector<UINT> m_codigos;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override
  {
    // Recorded before the base class handles it, so the codes stay in order of arrival even if
    // handling one leads to another.
    m_codigos.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
    return CDlgEntrada::OnNotify(wParam, lParam, resultado);
  }
};

// Runs one action in an open dialog and gives back just the events it caused. The steps are queued
// in the order empty the logs, act, copy the events, press Esc, so neither opening nor closing is
// in the result. The steps hold references to locals of this function, which is why DoModal has to
// run before it returns.
std::vector<EventoMensagem> EventosDe(RoteiroUsuario& usuario, CDlgEntradaNotificada& dlg, const std::function<void(Roteiro&)>& acao)
{
  EspiaoMensagens espiao;
  std::vector<EventoMensagem> eventos;
  Roteiro& r = usuario.AoAbrir(IDD_ENTRADA);
  r.Executa([&](CWnd&) {
    espiao.Limpa();
    dlg.m_codigos.clear();
  });
  acao(r);
  r.Executa([&](CWnd&) { eventos = espiao.Eventos(); }).Tecla(VK_ESCAPE);
  dlg.DoModal();
  return eventos;
}

TEST_F(EntradaTest, SequenciaDoDuploCliqueNumaLinhaDaLista)
{
  CDlgEntradaNotificada dlg;
  // Three pixels into row 1: the header comes first, then the whole of row 0.
  const CPoint linha1(10, ALTURA_CABECALHO_LISTA + ALTURA_ITEM_LISTA + 3);
  const auto eventos = EventosDe(m_usuario, dlg, [&](Roteiro& r) { r.DuploClique(ID_LISTA, linha1); });
  // A posted mouse message is seen three times: offered to the list's PreTranslateMessage, then to
  // the dialog's, then dispatched to the list.
  const auto pre = [](UINT m) {
    return std::vector<Esperado>{{Evento::PreTraducao, ID_LISTA, m}, {Evento::PreTraducao, IDD_ENTRADA, m}, {Evento::Postada, ID_LISTA, m}};
  };
  std::vector<Esperado> esperados = pre(WM_LBUTTONDOWN);
  // The button going down moves the focus first, so the edit's loss of focus and its WM_COMMAND to
  // the dialog come before the selection changes and the click. NM_CLICK is expected before the
  // button goes up.
  esperados.insert(esperados.end(), {{Evento::Enviada, ID_CODIGO, WM_KILLFOCUS},
                                     {Evento::Enviada, IDD_ENTRADA, WM_COMMAND},
                                     {Evento::Enviada, ID_LISTA, WM_SETFOCUS},
                                     {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, NM_SETFOCUS},
                                     {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, LVN_ITEMCHANGING},
                                     {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, LVN_ITEMCHANGED},
                                     {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, NM_CLICK}});
  // The second press comes as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN. The list has
  // the focus and row 1 is selected by then, so no focus or item notifications are expected, just
  // NM_DBLCLK. In all that makes 3 + 7 + 6 + 1 + 3 = 20 rows.
  for (UINT m : {WM_LBUTTONUP, WM_LBUTTONDBLCLK}) {
    const auto passo = pre(m);
    esperados.insert(esperados.end(), passo.begin(), passo.end());
  }
  esperados.push_back({Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, NM_DBLCLK});
  const auto ultimo = pre(WM_LBUTTONUP);
  esperados.insert(esperados.end(), ultimo.begin(), ultimo.end());
  ConfereSequencia(eventos, esperados, dlg.m_codigos);
  EXPECT_EQ(dlg.m_notificacoes, (std::vector<std::string>{"NM_CLICK 1", "NM_DBLCLK 1"}));
}

// The right button takes the focus and selects the row just as the left one does, and NM_RCLICK,
// like NM_CLICK, comes before the button goes up.
TEST_F(EntradaTest, SequenciaDoCliqueDireitoNumaLinhaDaLista)
{
  CDlgEntradaNotificada dlg;
  const CPoint linha2(10, ALTURA_CABECALHO_LISTA + 2 * ALTURA_ITEM_LISTA + 3);
  const auto eventos = EventosDe(m_usuario, dlg, [&](Roteiro& r) { r.CliqueDireito(ID_LISTA, linha2); });
  ConfereSequencia(eventos,
                   {
                       {Evento::PreTraducao, ID_LISTA, WM_RBUTTONDOWN},
                       {Evento::PreTraducao, IDD_ENTRADA, WM_RBUTTONDOWN},
                       {Evento::Postada, ID_LISTA, WM_RBUTTONDOWN},
                       {Evento::Enviada, ID_CODIGO, WM_KILLFOCUS},
                       {Evento::Enviada, IDD_ENTRADA, WM_COMMAND},
                       {Evento::Enviada, ID_LISTA, WM_SETFOCUS},
                       {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, NM_SETFOCUS},
                       {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, LVN_ITEMCHANGING},
                       {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, LVN_ITEMCHANGED},
                       {Evento::Enviada, IDD_ENTRADA, WM_NOTIFY, NM_RCLICK},
                       {Evento::PreTraducao, ID_LISTA, WM_RBUTTONUP},
                       {Evento::PreTraducao, IDD_ENTRADA, WM_RBUTTONUP},
                       {Evento::Postada, ID_LISTA, WM_RBUTTONUP},
                   },
                   dlg.m_codigos);
  EXPECT_EQ(dlg.m_notificacoes, std::vector<std::string>{"NM_RCLICK 2"});
}

TEST_F(EntradaTest, CliqueComCtrlLevaAMarcaEOEstadoDaTecla)
{
  CDlgEntrada dlg;
  // The point 20,20 lies in the code edit, which also has the focus, so the Ctrl key and the mouse
  // messages end up in the same log and their order can be checked: Ctrl down, button down, button
  // up.
  m_usuario.AoAbrir(IDD_ENTRADA).ClicaEm(CPoint(20, 20), true).Tecla(VK_ESCAPE);
  dlg.DoModal();
  ASSERT_GE(dlg.m_codigo.recebidas.size(), 3u);
  const Recebida& ctrl = dlg.m_codigo.recebidas[0];
  EXPECT_EQ(ctrl.mensagem, WM_KEYDOWN);
  EXPECT_EQ(ctrl.wParam, VK_CONTROL);
  const Recebida& baixa = dlg.m_codigo.recebidas[1];
  EXPECT_EQ(baixa.mensagem, WM_LBUTTONDOWN);
  EXPECT_EQ(baixa.wParam, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(baixa.lParam, MAKELPARAM(8, 7));
  EXPECT_TRUE(baixa.ctrl);
  EXPECT_EQ(dlg.m_codigo.recebidas[2].mensagem, WM_LBUTTONUP);
}

// ---- Answers ----

// Runs the code with the test's failures caught; answers their messages.
template <class F>
std::vector<std::string> FalhasDe(F&& codigo)
{
  ::testing::TestPartResultArray falhas;
  {
    // While this object lives, failures raised on this thread go to the array and do not fail the
    // test. The inner block ends it before the results are read. An EXPECT that fails inside the
    // code is caught as well, so callers must check what is returned.
    const ::testing::ScopedFakeTestPartResultReporter relator(&falhas);
    codigo();
  }
  std::vector<std::string> mensagens;
  for (int i = 0; i < falhas.size(); ++i) mensagens.push_back(falhas.GetTestPartResult(i).message());
  return mensagens;
}

bool Contem(const std::vector<std::string>& textos, const std::string& parte)
{
  for (const std::string& t : textos)
    if (t.find(parte) != std::string::npos) return true;
  return false;
}

TEST_F(EntradaTest, UmPassoNumControleQueNaoExisteOuNumaLinhaForaDeVistaFalhaOTeste)
{
  CDlgEntrada dlg;
  // A step that cannot be done reports a failure and the script goes on, so both failures are
  // collected and Esc still closes the dialog. The list has only rows 0 to 2, so row 9 cannot be
  // clicked.
  m_usuario.AoAbrir(IDD_ENTRADA).Clica(4321).Escolhe(ID_LISTA, 9).Tecla(VK_ESCAPE);
  const auto falhas = FalhasDe([&dlg] { dlg.DoModal(); });
  ASSERT_EQ(falhas.size(), 2u);
  EXPECT_NE(falhas[0].find("no control 4321 to click in the dialog"), std::string::npos) << falhas[0];
  EXPECT_NE(falhas[1].find("the item 9 of the list is out of view"), std::string::npos) << falhas[1];
  EXPECT_TRUE(dlg.m_notificacoes.empty());
}

TEST_F(EntradaTest, UmaCaixaSemRespostaFalhaOTesteComOQueMostrou)
{
  // Starts at 0, which is no button's id, so finding IDOK later shows that the box did return an
  // answer.
  int resposta = 0;
  const auto falhas = FalhasDe([&resposta] {
    resposta = MessageBoxA(nullptr, "Deseja excluir a prorrogação selecionada?", "Prorrogação de vencimento",
                           MB_OKCANCEL | MB_ICONQUESTION);
  });
  ASSERT_EQ(falhas.size(), 1u);
  EXPECT_TRUE(Contem(falhas, "message box \"Deseja excluir a prorrogação selecionada?\" captioned \"Prorrogação de "
                             "vencimento\" (MB_OKCANCEL|MB_ICONQUESTION) shown with no answer queued"))
      << falhas[0];
  EXPECT_EQ(resposta, IDOK) << "the default button, after the failure";
  ASSERT_EQ(m_caixas.Mostradas().size(), 1u) << "still recorded for the test to read";
  EXPECT_EQ(m_caixas.Mostradas()[0].titulo, "Prorrogação de vencimento");
}

TEST_F(EntradaTest, AsRespostasSeguemAOrdemDoQueEhMostrado)
{
  static const TabelaRecursos menus{"menus.dll", {}, {{1544, {{0, "GRID", {{34774, "Em carteira", {}}, {34775, "Depositado", {}}}}}}}, {}, {}};
  // Adds a second module's resources for the length of this test; the menu 1544 is found there and
  // not in the fixture's table.
  RecursosDoModulo recursos(menus);
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(1544));

  // Box, menu and sheet answers share one queue and are taken in the order given, so the three
  // questions below must come in this same order.
  m_usuario.RespondeCaixa(IDNO);
  m_usuario.EscolheMenu(34775);
  m_usuario.RespondeFolhas(IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Confirma?", "t", MB_YESNO), IDNO);
  EXPECT_EQ(static_cast<UINT>(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr)), 34775u);
  const std::optional<Resposta> folhas = RespostaDoRoteiro({TipoPergunta::Folhas, "", "Preferências", ""});
  ASSERT_TRUE(folhas.has_value());
  EXPECT_EQ(folhas->codigo, IDOK);

  // Puts a menu answer at the head and then shows a box. The box must fail and leave the answer
  // where it is, so the menu shown next still gets 34774.
  m_usuario.EscolheMenu(34774);
  const auto falhas = FalhasDe([] { MessageBoxA(nullptr, "Gravar?", "t", MB_YESNO); });
  EXPECT_TRUE(Contem(falhas, "message box \"Gravar?\" captioned \"t\" (MB_YESNO) shown while the next answer queued is for a popup menu"))
      << (falhas.empty() ? "" : falhas[0]);
  EXPECT_EQ(static_cast<UINT>(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr)), 34774u)
      << "the menu's answer was kept for the menu";

  // The queue is empty by now. The failure names the menu by its items joined with "|", as a popup
  // has no caption to show.
  const auto semMenu = FalhasDe([&menu] { menu.GetSubMenu(0)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr); });
  EXPECT_TRUE(Contem(semMenu, "popup menu \"Em carteira|Depositado\" shown with no answer queued"));
}

// The first field is what the user picks in the file dialog; the others are what the dialog must
// then report about it.
struct CasoArquivo {
  const char* escolhido;
  const char* caminho;
  const char* nome;
  const char* extensao;
  const char* titulo;
};

TEST_F(EntradaTest, ODialogoDeArquivoDaOCaminhoEscolhido)
{
  const CasoArquivo casos[] = {
      {"relatorio", "C:\\Rel\\relatorio.eml", "relatorio.eml", "eml", "relatorio"},  // bare: the folder and extension
      {"D:\\Saida\\maio.eml", "D:\\Saida\\maio.eml", "maio.eml", "eml", "maio"},
      {"D:\\Saida\\maio.txt", "D:\\Saida\\maio.txt", "maio.txt", "txt", "maio"},    // its own extension stays
  };
  for (const CasoArquivo& caso : casos) {
    SCOPED_TRACE(caso.escolhido);
    CFileDialog dlg(FALSE, "eml", "relatorio", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "Correio (*.eml)|*.eml||");
    // The folder and the default extension "eml" are used for a bare name only: "relatorio"
    // becomes C:\Rel\relatorio.eml, while D:\Saida\maio.txt keeps both its folder and its "txt".
    dlg.m_ofn.lpstrInitialDir = "C:\\Rel\\";
    dlg.m_ofn.lpstrTitle = "Salvar";
    m_usuario.EscolheArquivo(caso.escolhido);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), caso.caminho);
    EXPECT_EQ(dlg.GetFileName(), caso.nome);
    EXPECT_EQ(dlg.GetFileExt(), caso.extensao);
    EXPECT_EQ(dlg.GetFileTitle(), caso.titulo);
  }
  // The question recorded shows the dialog as it was offered: the text is the suggested name, not
  // the path picked, and the filter has lost its closing "||".
  const Pergunta& mostrada = m_usuario.Perguntas().back();
  EXPECT_EQ(mostrada.texto, "relatorio");
  EXPECT_EQ(mostrada.titulo, "Salvar");
  EXPECT_EQ(mostrada.detalhe, "Correio (*.eml)|*.eml in C:\\Rel\\");
}

TEST_F(EntradaTest, OFiltroDoDialogoDeArquivoEmPares)
{
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Correio (*.eml)|*.eml|Todos (*.*)|*.*||");
  EXPECT_EQ(dlg.Filtros(), (std::vector<std::pair<std::string, std::string>>{{"Correio (*.eml)", "*.eml"}, {"Todos (*.*)", "*.*"}}));
  constexpr char esperado[] = "Correio (*.eml)\0*.eml\0Todos (*.*)\0*.*\0";
  // Both sides are built with an explicit length, because a plain string comparison would stop at
  // the first NUL. The length is sizeof less the literal's own terminator, 38 bytes here, and so
  // includes the NUL after the last pattern.
  EXPECT_EQ(std::string(dlg.m_ofn.lpstrFilter, sizeof esperado - 1), std::string(esperado, sizeof esperado - 1));
  EXPECT_EQ(dlg.m_ofn.Flags, OFN_FILEMUSTEXIST);
}

TEST_F(EntradaTest, ODialogoDeArquivoCanceladoOuSemRespostaNaoDaCaminho)
{
  CFileDialog cancelado(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "Correio (*.eml)|*.eml||");
  m_usuario.CancelaArquivo();
  EXPECT_EQ(cancelado.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelado.GetPathName(), "");

  // With nothing queued the dialog reports a failure and then behaves as cancelled. No title was
  // set, so the message shows the caption "Abrir" of an open dialog.
  CFileDialog semResposta(TRUE, nullptr, "entrada.eml", OFN_FILEMUSTEXIST, "Correio (*.eml)|*.eml||");
  INT_PTR resultado = 0;
  const auto falhas = FalhasDe([&] { resultado = semResposta.DoModal(); });
  EXPECT_EQ(resultado, IDCANCEL);
  EXPECT_TRUE(Contem(falhas, "file dialog \"entrada.eml\" captioned \"Abrir\" (Correio (*.eml)|*.eml) shown with no answer queued"))
      << (falhas.empty() ? "" : falhas[0]);
}

// Uses no fixture, so there is no scripted user at all. The file dialog then cancels without
// reporting a failure, unlike the case of a user whose queue is empty, and a direct question gets
// no answer.
TEST(EntradaSemUsuarioTest, SemUsuarioRoteirizadoNinguemEscolheArquivo)
{
  CFileDialog dlg(FALSE, "txt", "saida", OFN_HIDEREADONLY, "Remessa de Pagamento (*.*)|*.*||");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(RespostaDoRoteiro({TipoPergunta::Folhas, "", "Preferências", ""}).has_value());
}

}  // namespace
