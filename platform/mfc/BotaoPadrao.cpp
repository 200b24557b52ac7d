/*
 * A window property holds the dialog's stored id, while the BS_DEFPUSHBUTTON style sits on the
 * button marked at the moment. DefineIdPadrao writes the property and then moves the style; a
 * focus move restyles the buttons through MarcaPadrao but never replaces an id already stored.
 */
#include "mfc/BotaoPadrao.h"

#include <strings.h>

#include "mfc/ArvoreJanelas.h"

namespace {

constexpr const char* PROPRIEDADE = "Travessol.IdPadrao";
// Marks a stored id, so that a stored 0 (no default button) differs from none stored.
constexpr std::uintptr_t GUARDADO = 0x10000;

bool EhBotaoDeComando(HWND janela)
{
  if (janela == nullptr || strcasecmp(ClasseDe(janela).c_str(), "Button") != 0) return false;
  const DWORD tipo = EstiloDe(janela) & BS_TYPEMASK;
  return tipo == BS_PUSHBUTTON || tipo == BS_DEFPUSHBUTTON;
}

HWND DialogoDoControle(HWND controle)
{
  const HWND pai = PaiDe(controle);
  return pai != nullptr && ClasseDe(pai) == "#32770" ? pai : nullptr;
}

// The stored id; the first time, the template's default button.
UINT IdGuardado(HWND dialogo)
{
  if (const HANDLE valor = GetProp(dialogo, PROPRIEDADE)) return LOWORD(reinterpret_cast<std::uintptr_t>(valor));
  UINT id = 0;
  for (HWND filho : FilhosDe(dialogo))
    if (EhBotaoDeComando(filho) && (EstiloDe(filho) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      id = IdDe(filho);
      break;
    }
  // Id 2029 (0x7ED) is stored as 0x107ED, and LOWORD gives 0x7ED back. With no default button the
  // value is 0x10000, still not null, so later calls skip the search.
  SetProp(dialogo, PROPRIEDADE, reinterpret_cast<HANDLE>(GUARDADO | id));
  return id;
}

// Null when the stored id belongs to no push button; MarcaPadrao then clears the style from every
// push button of the dialog.
HWND BotaoDoIdGuardado(HWND dialogo)
{
  const HWND botao = FilhoComId(dialogo, IdGuardado(dialogo));
  return EhBotaoDeComando(botao) ? botao : nullptr;
}

// BS_DEFPUSHBUTTON on `botao` and on no other push button of the dialog.
void MarcaPadrao(HWND dialogo, HWND botao)
{
  for (HWND filho : FilhosDe(dialogo)) {
    // Check boxes and radios share the "Button" class and the type bits, so restyling them would
    // turn them into push buttons.
    if (!EhBotaoDeComando(filho)) continue;
    const DWORD estilo = EstiloDe(filho);
    const DWORD tipo = filho == botao ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((estilo & BS_TYPEMASK) == tipo) continue;
    DefineEstilo(filho, (estilo & ~BS_TYPEMASK) | tipo);
    PedePintura(filho);
  }
}

}  // namespace

LRESULT IdPadraoDoDialogo(HWND dialogo)
{
  const UINT id = IdGuardado(dialogo);
  return id == 0 ? 0 : MAKELPARAM(static_cast<WORD>(id), static_cast<WORD>(DC_HASDEFID));
}

BOOL DefineIdPadrao(HWND dialogo, UINT id)
{
  IdGuardado(dialogo);
  SetProp(dialogo, PROPRIEDADE, reinterpret_cast<HANDLE>(GUARDADO | LOWORD(id)));
  const HWND botao = FilhoComId(dialogo, id);
  if (!EhBotaoDeComando(botao)) return FALSE;
  MarcaPadrao(dialogo, botao);
  return TRUE;
}

void AcompanhaFocoNoDialogo(HWND anterior, HWND nova)
{
  const HWND dialogoNovo = DialogoDoControle(nova);
  const HWND dialogoAnterior = DialogoDoControle(anterior);
  // Within one dialog the next line does all the restyling; only a dialog that lost the focus
  // needs its stored button marked here.
  if (dialogoAnterior != nullptr && dialogoAnterior != dialogoNovo) MarcaPadrao(dialogoAnterior, BotaoDoIdGuardado(dialogoAnterior));
  if (dialogoNovo != nullptr) MarcaPadrao(dialogoNovo, EhBotaoDeComando(nova) ? nova : BotaoDoIdGuardado(dialogoNovo));
}
