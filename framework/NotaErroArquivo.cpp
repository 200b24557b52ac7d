/*
 * Writes and clears the machine-wide note of the last record-file failure. Both values pass
 * through one helper, so a new note replaces the file and the user of the old one.
 */
#include "framework/NotaErroArquivo.h"

#include "framework/CChaveRegistro.h"
#include "framework/ErrosArquivo.h"
#include "win32/Crt.h"

namespace {

constexpr char kSemArquivo[] = " ";
constexpr char kSemUsuario[] = "0";

void Grava(CChaveRegistro& chave, const char* arquivo, const char* usuario) {
  chave.GravaString(VALOR_ERRO_USUARIO, usuario);
  chave.GravaString(VALOR_ERRO_ARQUIVO, arquivo);
}

}  // namespace

int GravaNotaErro(char tipo, const char* arquivo, signed char usuario) {
  if (tipo != 'A' && tipo != 'U') return ERRO_ARQ_ARGUMENTO;
  CChaveRegistro chave;
  if (chave.Cria(HKEY_LOCAL_MACHINE, CHAVE_ERROS_ARQUIVO) != ERROR_SUCCESS) return ERRO_ARQ_CHAVE_ERROS;
  if (tipo == 'A') {
    Grava(chave, arquivo, kSemUsuario);
  } else {
    // The longest text is "-128", five bytes with its terminator.
    char numero[8];
    Grava(chave, kSemArquivo, _itoa(usuario, numero, 10));
  }
  return 0;
}

void LimpaNotaErro(const char* arquivo) {
  CChaveRegistro chave;
  if (chave.Abre(HKEY_LOCAL_MACHINE, CHAVE_ERROS_ARQUIVO, TRUE) != ERROR_SUCCESS) return;
  // A note that by now names another file is left alone.
  if (chave.LeString(VALOR_ERRO_ARQUIVO) == CString(arquivo)) Grava(chave, kSemArquivo, kSemUsuario);
}
