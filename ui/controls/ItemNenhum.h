// The "(Nenhum)" item some combos offer at the top of their list: switching
// it on or off on a filled list, and whether the list starts with it.
#pragma once

#include "mfc/CComboBox.h"

inline constexpr const char* TEXTO_NENHUM = "(Nenhum)";

// Whether the combo's first item is "(Nenhum)".
bool PrimeiroEhNenhum(const CComboBox& combo);
// On a combo with items: with `usa`, puts "(Nenhum)" at the top unless it is
// there; without, takes it away when it is the first item.
void AjustaNenhum(CComboBox& combo, bool usa);
