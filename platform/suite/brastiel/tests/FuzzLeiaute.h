// The body of the fuzz target of the layout file reader: reads any bytes as a
// layout and aborts when the result breaks the reader's promises (fields
// within the limit, each once and numbered, captions that fit the display
// record, a refusal that names a line of the text).
//
//   ExercitaLeiaute(bytes);   // from libFuzzer or the bounded test
#pragma once

#include <string_view>

void ExercitaLeiaute(std::string_view bytes);
