/*
 * Simulates a keyboard through posted messages. PressionaTecla marks keys down and posts
 * WM_KEYDOWN, TranslateMessage turns that into WM_CHAR using the modifiers held at that moment,
 * and SoltaTeclas later posts WM_KEYUP. Keys in between sit in a thread-local list, so press and
 * release must happen on the same thread. The lParam carries the scan code or, for VK_PACKET, the
 * character itself.
 */
#include "mfc/Teclado.h"

#include <cstring>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWnd.h"
#include "mfc/FilaJanelas.h"

namespace {

// The extended flag separates keys that share a code: 0x47 is numpad 7 without it and Home with
// it.
struct CodigoVarredura {
  BYTE codigo;
  bool estendida;
};

// Set-1 scan codes of the keys a script presses.
CodigoVarredura VarreduraDe(UINT tecla)
{
  // Codes run consecutively along each letter row, so a row start plus the position is enough: D
  // is third in its row, 0x1E + 2 = 0x20.
  static const char* const fileiras[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const BYTE inicioFileira[] = {0x10, 0x1E, 0x2C};
  if (tecla >= 'A' && tecla <= 'Z') {
    for (int f = 0; f < 3; ++f)
      if (const char* p = std::strchr(fileiras[f], static_cast<int>(tecla)))
        return {static_cast<BYTE>(inicioFileira[f] + (p - fileiras[f])), false};
  }
  if (tecla >= '1' && tecla <= '9') return {static_cast<BYTE>(0x02 + tecla - '1'), false};
  if (tecla >= VK_F1 && tecla <= VK_F10) return {static_cast<BYTE>(0x3B + tecla - VK_F1), false};
  // Indexed by the numpad digit, since these codes do not follow digit order.
  static const BYTE teclado[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (tecla >= VK_NUMPAD0 && tecla <= VK_NUMPAD9) return {teclado[tecla - VK_NUMPAD0], false};
  switch (tecla) {
    case '0': return {0x0B, false};
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_SPACE: return {0x39, false};
    case VK_MULTIPLY: return {0x37, false};
    case VK_SUBTRACT: return {0x4A, false};
    case VK_ADD: return {0x4E, false};
    case VK_DIVIDE: return {0x35, true};
    case VK_F11: return {0x57, false};
    case VK_F12: return {0x58, false};
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_PRIOR: return {0x49, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_NEXT: return {0x51, true};
    case VK_INSERT: return {0x52, true};
    case VK_DELETE: return {0x53, true};
    // An unlisted key is still posted, with scan code 0.
    default: return {0, false};
  }
}

// The release parameter is built at the press, while the character of a VK_PACKET is still known.
struct TeclaPressionada {
  UINT tecla;
  LPARAM soltura;
};

// The keys of the calling thread that a script pressed and has not released.
thread_local std::vector<TeclaPressionada> t_pressionadas;

void Pressiona(HWND janela, UINT tecla, BYTE caractere)
{
  // The state changes at once, before the message is read, and holds until the release; that is
  // how TranslateMessage still finds Shift down.
  DefineTeclaPressionada(static_cast<int>(tecla), true);
  PostMessage(janela, WM_KEYDOWN, tecla, ParametroDeTecla(tecla, false, caractere));
  t_pressionadas.push_back({tecla, ParametroDeTecla(tecla, true, caractere)});
}

}  // namespace

// Bits 0-15 hold a repeat count of 1, bits 16-23 the scan code and bit 24 the extended flag. Home
// gives 0x01470001 when pressed and 0xC1470001 when released.
LPARAM ParametroDeTecla(UINT tecla, bool soltura, BYTE caractere)
{
  const CodigoVarredura varredura = tecla == VK_PACKET ? CodigoVarredura{caractere, false} : VarreduraDe(tecla);
  std::uint32_t parametro = 1u | (static_cast<std::uint32_t>(varredura.codigo) << 16);
  if (varredura.estendida) parametro |= 1u << 24;
  // Bits 30 and 31 say that the key was down before and is now going up.
  if (soltura) parametro |= 0xC0000000u;
  return static_cast<LPARAM>(parametro);
}

// Returns 0 when the key makes no character. Ctrl wins over Shift for letters and gives control
// codes: Ctrl+C is 3.
char CaractereDaTecla(UINT tecla, Modificadores modificadores)
{
  if (tecla >= 'A' && tecla <= 'Z') {
    if (modificadores.ctrl) return static_cast<char>(tecla - 'A' + 1);
    return static_cast<char>(modificadores.shift ? tecla : tecla - 'A' + 'a');
  }
  // With Ctrl held, keys other than letters and these three type nothing, digits included.
  if (modificadores.ctrl) {
    switch (tecla) {
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_SPACE: return ' ';
      default: return 0;
    }
  }
  if (tecla >= '0' && tecla <= '9') {
    // Shift+6 is a dead key: it gives nothing on its own.
    static const char simbolos[] = {')', '!', '@', '#', '$', '%', 0, '&', '*', '('};
    return modificadores.shift ? simbolos[tecla - '0'] : static_cast<char>(tecla);
  }
  if (tecla >= VK_NUMPAD0 && tecla <= VK_NUMPAD9) return static_cast<char>('0' + (tecla - VK_NUMPAD0));
  switch (tecla) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DIVIDE: return '/';
    case VK_SPACE: return ' ';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

// Overwrites whatever the caller had in `modificadores`. Only capitals ask for Shift; a character
// such as '!' goes as VK_PACKET instead of Shift+1. A '\n' becomes Return, which then types '\r'.
UINT TeclaDoCaractere(char caractere, Modificadores& modificadores)
{
  modificadores = {};
  if (caractere >= 'a' && caractere <= 'z') return static_cast<UINT>(caractere - 'a' + 'A');
  if (caractere >= 'A' && caractere <= 'Z') {
    modificadores.shift = true;
    return static_cast<UINT>(caractere);
  }
  if (caractere >= '0' && caractere <= '9') return static_cast<UINT>(caractere);
  switch (caractere) {
    case ' ': return VK_SPACE;
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case '\r':
    case '\n': return VK_RETURN;
    case 0x1B: return VK_ESCAPE;
    default: return VK_PACKET;
  }
}

BOOL TranslateMessage(const MSG* msg)
{
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const UINT tecla = static_cast<UINT>(msg->wParam);
  const Modificadores modificadores{(GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0};
  // VK_PACKET has its character in the scan code bits, where ParametroDeTecla put it.
  const char caractere = tecla == VK_PACKET ? static_cast<char>((msg->lParam >> 16) & 0xFF) : CaractereDaTecla(tecla, modificadores);
  if (caractere == 0) return FALSE;
  // The unsigned cast keeps characters from 0x80 up from being sign-extended: 0xE7 arrives as
  // 0xE7.
  return PostMessage(msg->hwnd, WM_CHAR, static_cast<unsigned char>(caractere), msg->lParam);
}

SHORT GetAsyncKeyState(int tecla) { return GetKeyState(tecla); }

void PressionaTecla(HWND semFoco, UINT tecla, Modificadores modificadores, BYTE caractere)
{
  // A disabled window loses the focus: its keys go where they would with none.
  const HWND foco = FocoAtual();
  const HWND janela = foco != nullptr && EstaHabilitada(foco) ? foco : semFoco;
  // Modifiers go down before the key, all to the window chosen above, so Shift+A posts two
  // WM_KEYDOWN messages, Shift first.
  if (modificadores.ctrl) Pressiona(janela, VK_CONTROL, 0);
  if (modificadores.shift) Pressiona(janela, VK_SHIFT, 0);
  Pressiona(janela, tecla, caractere);
}

// Returns true when there were keys to release, which tells ExecutaPassoDoRoteiro to let the loop
// handle them first.
bool SoltaTeclas()
{
  if (t_pressionadas.empty()) return false;
  // Focus is read afresh: after a Tab that moved it, WM_KEYUP goes to the new control, not the one
  // that got WM_KEYDOWN.
  const HWND foco = FocoAtual();
  while (!t_pressionadas.empty()) {
    // Taken from the back, so the key comes up before the modifiers pressed ahead of it.
    const TeclaPressionada solta = t_pressionadas.back();
    t_pressionadas.pop_back();
    DefineTeclaPressionada(static_cast<int>(solta.tecla), false);
    if (foco != nullptr) PostMessage(foco, WM_KEYUP, solta.tecla, solta.soltura);
  }
  return true;
}

// Clears the key state without posting WM_KEYUP, for use when no dialog is left to receive it.
void EsqueceTeclas()
{
  for (const TeclaPressionada& tecla : t_pressionadas) DefineTeclaPressionada(static_cast<int>(tecla.tecla), false);
  t_pressionadas.clear();
}
