/*
 * Keeps one list of registered windows for the whole process, with the handles that hold the
 * foreground, activation and focus, under a single mutex. Plain queries go through LeJanela and
 * LeEstado, and TrocaEstado moves a state only to a registered window. Removing a window also
 * clears the states that name it. Handles are only compared, never dereferenced. The mutex is not
 * recursive, so code that holds it must not call another of the window functions.
 */
#include "win32/Janelas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int ESCONDE = 0;  // SW_HIDE

struct Registrada {
  HWND handle;
  JanelaTopo janela;
};

// The desktop: its windows in registration order and the windows that hold
// the foreground, activation and focus.
struct AreaDeTrabalho {
  std::mutex trava;
  // Starts above zero and only grows, so a handle is neither null nor that of a removed window.
  std::uintptr_t proximo = 0x10000;
  std::vector<Registrada> janelas;
  HWND frente = nullptr;
  HWND ativa = nullptr;
  HWND foco = nullptr;

  // The caller must hold `trava` and drop the pointer before releasing it: registering or removing
  // a window can move the elements of the vector.
  JanelaTopo* Procura(HWND handle) {
    const auto it = std::find_if(janelas.begin(), janelas.end(),
                                 [handle](const Registrada& r) { return r.handle == handle; });
    return it == janelas.end() ? nullptr : &it->janela;
  }
};

AreaDeTrabalho& Area() {
  // Built at the first call, which the language makes safe between threads.
  static AreaDeTrabalho area;
  return area;
}

// The window's state read under the lock; `padrao` when it is not a window.
template <class Leitura, class Valor>
Valor LeJanela(HWND handle, Valor padrao, Leitura leitura) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  const JanelaTopo* janela = area.Procura(handle);
  // `leitura` runs under the lock, so it must not call the window functions. The result leaves by
  // value, so a title read here outlives the removal of its window.
  return janela ? leitura(*janela) : padrao;
}

// Makes `handle` the window of `estado` when it is a window; the former one.
HWND TrocaEstado(HWND handle, HWND AreaDeTrabalho::*estado) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  // Null is never registered, so passing it leaves the state as it was instead of clearing it.
  if (!area.Procura(handle)) return nullptr;
  // The member pointer selects the state, so one body serves foreground, activation and focus.
  const HWND anterior = area.*estado;
  area.*estado = handle;
  return anterior;
}

HWND LeEstado(HWND AreaDeTrabalho::*estado) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  return area.*estado;
}

}  // namespace

HWND RegistraJanelaTopo(const JanelaTopo& janela) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  const HWND handle = reinterpret_cast<HWND>(area.proximo);
  area.proximo += 4;
  area.janelas.push_back({handle, janela});
  return handle;
}

BOOL RemoveJanelaTopo(HWND handle) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  const auto it = std::find_if(area.janelas.begin(), area.janelas.end(),
                               [handle](const Registrada& r) { return r.handle == handle; });
  if (it == area.janelas.end()) return FALSE;
  area.janelas.erase(it);
  // Without this the state queries would go on answering a handle that IsWindow denies.
  for (HWND AreaDeTrabalho::*estado : {&AreaDeTrabalho::frente, &AreaDeTrabalho::ativa, &AreaDeTrabalho::foco})
    if (area.*estado == handle) area.*estado = nullptr;
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC funcao, LPARAM dados) {
  if (!funcao) return FALSE;
  std::vector<HWND> handles;
  {
    AreaDeTrabalho& area = Area();
    const std::lock_guard trava(area.trava);
    // Copying the handles fixes the round: a window registered by `funcao` is not visited in it,
    // and the list may change without upsetting the loop.
    for (const Registrada& r : area.janelas) handles.push_back(r.handle);
  }
  // Called without the lock: the function may use the window calls.
  for (HWND handle : handles)
    if (!funcao(handle, dados)) break;
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND handle, DWORD* processo) {
  const DWORD dono = LeJanela(handle, DWORD{0}, [](const JanelaTopo& j) { return j.processo; });
  // Written for an unknown handle too, as 0, so the caller never reads an old value.
  if (processo) *processo = dono;
  // Threads are not recorded; 1 stands for the thread of any window with an owner process.
  return dono == 0 ? 0 : 1;
}

int GetWindowTextA(HWND handle, char* destino, int maximo) {
  if (!destino || maximo <= 0) return 0;
  const std::string titulo = LeJanela(handle, std::string{}, [](const JanelaTopo& j) { return j.titulo; });
  // One place is kept for the zero: with `maximo` 4, "Mirdosa" is stored as "Mir" and the answer
  // is 3.
  const std::size_t copiados = std::min(titulo.size(), static_cast<std::size_t>(maximo - 1));
  std::memcpy(destino, titulo.data(), copiados);
  destino[copiados] = '\0';
  return static_cast<int>(copiados);
}

HWND GetParent(HWND handle) {
  return LeJanela(handle, HWND{nullptr}, [](const JanelaTopo& j) { return j.dono; });
}

BOOL IsWindow(HWND handle) {
  // Being found is enough; the window's data is not looked at.
  return LeJanela(handle, BOOL{FALSE}, [](const JanelaTopo&) { return BOOL{TRUE}; });
}

BOOL IsWindowVisible(HWND handle) {
  return LeJanela(handle, BOOL{FALSE}, [](const JanelaTopo& j) { return BOOL{j.visivel}; });
}

BOOL IsIconic(HWND handle) {
  return LeJanela(handle, BOOL{FALSE}, [](const JanelaTopo& j) { return BOOL{j.minimizada}; });
}

BOOL ShowWindow(HWND handle, int comando) {
  AreaDeTrabalho& area = Area();
  const std::lock_guard trava(area.trava);
  JanelaTopo* janela = area.Procura(handle);
  if (!janela) return FALSE;
  // Read before the switch, because the answer is the visibility before the command.
  const BOOL eraVisivel = janela->visivel;
  switch (comando) {
    case ESCONDE: janela->visivel = false; break;
    case SW_SHOW: janela->visivel = true; break;
    // Minimised and visible are separate flags: a minimised window still counts as visible, and
    // SW_RESTORE clears the flag while SW_SHOW leaves it.
    case SW_MINIMIZE: janela->visivel = true; janela->minimizada = true; break;
    case SW_RESTORE: janela->visivel = true; janela->minimizada = false; break;
    default: break;
  }
  return eraVisivel;
}

BOOL SetForegroundWindow(HWND handle) {
  // Asked separately because a null from TrocaEstado can also mean that no window had the
  // foreground before.
  if (!IsWindow(handle)) return FALSE;
  TrocaEstado(handle, &AreaDeTrabalho::frente);
  return TRUE;
}

// Null also answers an unknown handle, in which case the state is unchanged.
HWND SetActiveWindow(HWND handle) { return TrocaEstado(handle, &AreaDeTrabalho::ativa); }
HWND SetFocus(HWND handle) { return TrocaEstado(handle, &AreaDeTrabalho::foco); }
HWND GetForegroundWindow() { return LeEstado(&AreaDeTrabalho::frente); }
HWND GetActiveWindow() { return LeEstado(&AreaDeTrabalho::ativa); }
HWND GetFocus() { return LeEstado(&AreaDeTrabalho::foco); }
