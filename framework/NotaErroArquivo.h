// The note of the last record-file failure in the registry, under
// HKEY_LOCAL_MACHINE "SOFTWARE\Travessol\Erros": two texts, "Arquivo" and
// "Usuario", shared by every program of the machine.
//
//   GravaNotaErro('A', "TITULOS.DAT", 0);   // "Arquivo" = "TITULOS.DAT", "Usuario" = "0"
//   GravaNotaErro('U', "", 7);              // "Arquivo" = " ", "Usuario" = "7"
//   LimpaNotaErro("TITULOS.DAT");           // back to "0" and " " when it named that file
#pragma once

inline constexpr char CHAVE_ERROS_ARQUIVO[] = "SOFTWARE\\Travessol\\Erros";
inline constexpr char VALOR_ERRO_ARQUIVO[] = "Arquivo";
inline constexpr char VALOR_ERRO_USUARIO[] = "Usuario";

// Kind 'A' names the file that failed; kind 'U' the user that holds a mark.
// The key is created when missing. 0, ERRO_ARQ_ARGUMENTO for another kind,
// ERRO_ARQ_CHAVE_ERROS when the key cannot be created.
int GravaNotaErro(char tipo, const char* arquivo, signed char usuario);

// When the note names `arquivo`, resets it to "Usuario" = "0", "Arquivo" = " ".
void LimpaNotaErro(const char* arquivo);
