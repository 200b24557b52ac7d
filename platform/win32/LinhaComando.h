// Splitting a Windows command line into its arguments, by the rules of the
// Windows runtime: blanks (space, tab) separate arguments outside quotes; a
// quote opens or closes a quoted part and is dropped; 2n backslashes before a
// quote give n backslashes and the quote acts, 2n+1 give n backslashes and a
// literal quote; two quotes inside a quoted part give one literal quote;
// other backslashes stand as written. The first argument (the program) ends
// at the first blank outside quotes, and its backslashes always stand.
//
//   std::vector<std::string> argv = DivideLinhaComando("\"C:\\Meus Apps\\Mirdosa.exe\" -Earq.txt -TV");
//   // {"C:\\Meus Apps\\Mirdosa.exe", "-Earq.txt", "-TV"}
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> DivideLinhaComando(std::string_view linha);

// The arguments after the program, split as above (for a parameter text
// that holds no program name).
std::vector<std::string> DivideParametros(std::string_view parametros);
