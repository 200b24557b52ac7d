// The report server's command line: the whole line, program path included,
// is scanned for '-' and '/'; after each, the entire rest of the line is
// compared, without regard to case, with "UnregServer", "RegServer" and
// "Service". The first match decides, so a keyword counts only as the last
// thing on the line.
//
//   AcaoServidor acao = ProcuraPalavraChave("/usr/bin/VEDROL /regserver");   // Registrar
//   int codigo = ExecutaServidor(LinhaComandoDoProcesso(argc, argv));
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

enum class AcaoServidor { Iniciar, RemoverRegistro, Registrar, RegistrarServico };

AcaoServidor ProcuraPalavraChave(std::string_view linha);

// The process's command line as Windows would report it: the arguments
// joined by blanks, those holding a blank in quotes.
std::string LinhaComandoDoProcesso(int argc, const char* const* argv);

// The program: the action of the command line and its result (the
// registration's, 0 for removal, else the start-up's exit code).
int ExecutaServidor(std::string_view linha);

// The process status of a result: a failure whose low byte is 0 would read
// as success once cut to 8 bits, so it becomes 1.
int StatusDeSaida(DWORD resultado);
