// CCmdTarget: what receives commands through a message map (MapaMensagens.h).
// OnCmdMsg finds the handler of a command, a control notification or an
// update of command state by walking the class's map and its bases'.
//
//   if (alvo->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &cmdUI)) ...  // has an update handler
#pragma once

#include "mfc/MapaMensagens.h"

class CCmdTarget {
public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // The entry of the map chain that handles (message, code, id); null when none.
  const AFX_MSGMAP_ENTRY* ProcuraEntrada(UINT mensagem, UINT codigo, UINT id) const;

  // Runs the handler of the command or notification `codigo` of control
  // `id` (CN_UPDATE_COMMAND_UI: `extra` is the CCmdUI); FALSE when there is none.
  virtual BOOL OnCmdMsg(UINT id, int codigo, void* extra);
};
