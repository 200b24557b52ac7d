// A user's walk through "Amostra de controles", shared by the gallery and
// the tests: every step is keys and clicks at points, as a person gives
// them, and after each one `depois` runs with the dialog shown (the sample,
// or the query list it opens) and the step in the user's words.
#pragma once

#include <functional>
#include <string>

#include "mfc/RoteiroUsuario.h"

using DepoisDoPasso = std::function<void(CWnd& dialogo, const std::string& palavras)>;

// Queues the scripts of the sample and of its query list; the sample ends
// with OK.
void RoteiroAmostra(RoteiroUsuario& usuario, const DepoisDoPasso& depois);
