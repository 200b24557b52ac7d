// Icons, kept as their resource id (the handle is the id). The system's
// predefined icons are drawn by their own shapes; another id is the
// bitmap of the resources with that id.
//
//   estatico->SetIcon(LoadIcon(nullptr, IDI_EXCLAMATION));
//   DesenhaIcone(tela, IDI_EXCLAMATION, CRect(7, 7, 39, 39));
#pragma once

#include "mfc/Tela.h"
#include "win32/Modulo.h"

using HICON = void*;

constexpr UINT IDI_APPLICATION = 32512;
constexpr UINT IDI_HAND = 32513;
constexpr UINT IDI_QUESTION = 32514;
constexpr UINT IDI_EXCLAMATION = 32515;
constexpr UINT IDI_ASTERISK = 32516;

// The icon of a module's resources, or with no module a predefined one;
// null when there is no such icon.
HICON LoadIcon(HINSTANCE modulo, UINT id);
inline UINT IdDoIcone(HICON icone) { return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(icone)); }

// Draws the icon stretched into the area; false when it is not known.
bool DesenhaIcone(Tela& tela, UINT id, const CRect& area);
