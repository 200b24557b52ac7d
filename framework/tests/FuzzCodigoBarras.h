// The body of the fuzz target of the bar code, digitable line and magnetic
// band codec: loads any bytes as a typed code and as a packed code, reads
// every part, and aborts when the codec breaks its promises.
//
// The first byte picks the way in (its value, or its digit for "0"-"9"):
// kind = v % 3, line instead of bar code = (v / 3) % 2, whole band =
// (v / 6) % 2; the rest is the typed text, and also the packed bytes.
//
//   ExercitaCodigoBarras("0" "00196100000000100003141592653589793238462643");
#pragma once

#include <string_view>

void ExercitaCodigoBarras(std::string_view bytes);
