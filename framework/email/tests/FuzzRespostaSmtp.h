// The body of the fuzz target of the SMTP reply reader: reads any bytes as
// a server's replies, whole and in pieces of varied sizes, and aborts when
// the reader breaks its promises (a reply that does not end at a last line,
// replies that depend on how the bytes arrived, bytes lost or invented).
//
//   ExercitaRespostaSmtp("250-a\r\n250 b\r\n");   // from libFuzzer or the bounded test
#pragma once

#include <string_view>

void ExercitaRespostaSmtp(std::string_view bytes);
