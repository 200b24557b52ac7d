/*
 * Binds the help control's entry point on demand and forwards calls to it. The attempt itself is
 * remembered, not just its success, until EsqueceHtmlHelp clears it.
 */
#include "framework/ui/HtmlHelp.h"

#include <mutex>

#include "framework/CChaveRegistro.h"
#include "win32/Bibliotecas.h"
#include "win32/Registry.h"

namespace {

struct Ligacao {
  std::mutex trava;
  bool tentou = false;
  HMODULE biblioteca = nullptr;
  HTMLHELPPROC entrada = nullptr;
};

Ligacao& Controle()
{
  static Ligacao ligacao;
  return ligacao;
}

HTMLHELPPROC Liga()
{
  Ligacao& l = Controle();
  // Held through loading, so two threads making the first call cannot both bind.
  const std::lock_guard trava(l.trava);
  if (l.tentou) return l.entrada;
  l.tentou = true;
  CString caminho = CChaveRegistro::LeStringDe(HKEY_CLASSES_ROOT, "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32", "");
  if (caminho.GetLength() > 260) caminho = caminho.Left(260);
  l.biblioteca = LoadLibraryA(caminho.IsEmpty() ? "hhctrl.ocx" : static_cast<const char*>(caminho));
  if (l.biblioteca == nullptr) return nullptr;
  // If the entry is missing, the library stays loaded and entrada stays null.
  l.entrada = ComoFuncao<HWND(HWND, LPCSTR, UINT, std::uintptr_t)>(GetProcAddress(l.biblioteca, "#14"));
  return l.entrada;
}

}  // namespace

HWND ChamaHtmlHelp(HWND janela, LPCSTR arquivo, UINT comando, LPCSTR topico)
{
  const HTMLHELPPROC entrada = Liga();
  return entrada != nullptr ? entrada(janela, arquivo, comando, reinterpret_cast<std::uintptr_t>(topico)) : nullptr;
}

void EsqueceHtmlHelp()
{
  Ligacao& l = Controle();
  const std::lock_guard trava(l.trava);
  // The handle, entry and flag are cleared together, so the next call reads the registry and loads
  // again.
  if (l.biblioteca != nullptr) FreeLibrary(l.biblioteca);
  l.biblioteca = nullptr;
  l.entrada = nullptr;
  l.tentou = false;
}
