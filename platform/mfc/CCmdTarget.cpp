/*
 * Message lookup starts at the map the virtual GetMessageMap returns and climbs through the bases,
 * so a derived class's matching entry wins over a base's. CCmdTarget's own map is empty and has no
 * base, which ends the climb.
 */
#include "mfc/CCmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
  static const AFX_MSGMAP_ENTRY entradas[] = {AFX_MSGMAP_ENTRY{}};
  static const AFX_MSGMAP mapa = {nullptr, entradas};
  return &mapa;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::ProcuraEntrada(UINT mensagem, UINT codigo, UINT id) const
{
  for (const AFX_MSGMAP* mapa = GetMessageMap(); mapa != nullptr;
       mapa = mapa->pfnGetBaseMap != nullptr ? mapa->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = mapa->lpEntries; e->pfn != nullptr; ++e) {
      if (e->nMessage != mensagem) continue;
      if (mensagem == WM_COMMAND || mensagem == WM_NOTIFY) {
        // An entry with nID 100 and nLastID 110 takes id 105, provided the notification code
        // matches too.
        if (e->nCode == codigo && id >= e->nID && id <= e->nLastID) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int codigo, void* extra)
{
  const AFX_MSGMAP_ENTRY* e = ProcuraEntrada(WM_COMMAND, static_cast<UINT>(codigo), id);
  if (e == nullptr) return FALSE;
  LRESULT resultado = 0;
  e->pfn(this, id, 0, reinterpret_cast<LPARAM>(extra), &resultado);
  return TRUE;
}
