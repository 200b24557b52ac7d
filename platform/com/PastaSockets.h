// The private folder of the local servers' sockets and the socket of a
// class in it.
//
// The folder is $TRAVESSOL_SOCKETS when set, else $XDG_RUNTIME_DIR/travessol,
// else /tmp/travessol-<uid>. It is created with mode 0700 when missing; an
// existing one is used only when it is a real folder (not a link) of this
// user that no one else may enter (no group or other bits).
//
//   std::string caminho;
//   if (SUCCEEDED(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, caminho)))
//     ...  // ".../{0A2EAB83-D323-11D2-8089-00A0C9EC1117}.sock"
#pragma once

#include <string>

#include "com/Guid.h"
#include "win32/HResult.h"

// The folder's path as the environment names it (not created).
std::string PastaDosSockets();

// Creates the folder if missing and checks it. E_ACCESSDENIED when it
// belongs to another user, is wider than 0700 or is not a folder; E_FAIL
// when it cannot be made.
HRESULT PreparaPastaSockets(std::string& pasta);

// The prepared folder followed by "/<CLSID text>.sock".
HRESULT CaminhoSocketDaClasse(REFCLSID clsid, std::string& caminho);
