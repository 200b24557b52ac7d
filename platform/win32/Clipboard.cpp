/*
 * Keeps one clipboard for the whole process in a single object built on first use, with its mutex
 * taken by each call. Opening records which window holds it; emptying, storing and fetching fail
 * until that is done, while the two queries for format and owner work at any time. The map owns
 * the blocks stored in it, and a fetched block is only lent.
 */
#include "win32/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct AreaTransferencia {
  std::mutex trava;
  bool aberta = false;
  HWND abertaPor = nullptr;
  HWND dono = nullptr;
  std::map<UINT, HGLOBAL> dados;

  void Libera()
  {
    for (const auto& [formato, bloco] : dados) GlobalFree(bloco);
    dados.clear();
  }

  ~AreaTransferencia() { Libera(); }
};

AreaTransferencia& Area()
{
  static AreaTransferencia area;
  return area;
}

}  // namespace

BOOL OpenClipboard(HWND janela)
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  // The window that holds it may open it again, but opens are not counted: one close ends them
  // all.
  if (area.aberta && area.abertaPor != janela) return FALSE;
  area.aberta = true;
  area.abertaPor = janela;
  return TRUE;
}

BOOL CloseClipboard()
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  if (!area.aberta) return FALSE;
  area.aberta = false;
  area.abertaPor = nullptr;
  return TRUE;
}

BOOL EmptyClipboard()
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  if (!area.aberta) return FALSE;
  area.Libera();
  // The owner stays after the close and changes only at the next emptying.
  area.dono = area.abertaPor;
  return TRUE;
}

HANDLE SetClipboardData(UINT formato, HANDLE dados)
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  if (!area.aberta || dados == nullptr) return nullptr;
  HGLOBAL& guardado = area.dados[formato];
  // Storing the same handle again must not free the block the map is about to keep.
  if (guardado != dados) GlobalFree(guardado);
  guardado = dados;
  return dados;
}

HANDLE GetClipboardData(UINT formato)
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  if (!area.aberta) return nullptr;
  const auto achado = area.dados.find(formato);
  return achado == area.dados.end() ? nullptr : achado->second;
}

BOOL IsClipboardFormatAvailable(UINT formato)
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  return area.dados.count(formato) != 0 ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
  AreaTransferencia& area = Area();
  const std::lock_guard trava(area.trava);
  return area.dono;
}

std::string TextoDoClipboard(HWND janela)
{
  // The calls below lock the mutex themselves, so it must not be held here: std::mutex is not
  // recursive.
  if (!OpenClipboard(janela)) return {};
  std::string texto;
  if (const HGLOBAL bloco = GetClipboardData(CF_TEXT); bloco != nullptr) {
    const auto* bytes = static_cast<const char*>(GlobalLock(bloco));
    texto.assign(bytes, strnlen(bytes, GlobalSize(bloco)));
    GlobalUnlock(bloco);
  }
  CloseClipboard();
  return texto;
}
