// The body of the fuzz target of the report-line file reader: reads any
// bytes, renders their page and aborts when the page breaks its promises
// (a tag that is not the page's own means unescaped input).
//
//   ExercitaLeituraRelatorio(bytes);   // from libFuzzer or the bounded test
#pragma once

#include <string_view>

void ExercitaLeituraRelatorio(std::string_view bytes);
