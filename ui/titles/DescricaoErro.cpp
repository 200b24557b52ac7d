/*
 * Looks an error number up in a module's message file and hands back the text after the code
 * field. The module code is checked before it enters the path, then the file is read line by line
 * until the first line with an equal number. Whatever fails on the way ends in an empty text, so
 * callers need no error handling of their own.
 */
#include "ui/titles/DescricaoErro.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "framework/Registro.h"
#include "mfc/CException.h"
#include "mfc/CStdioFile.h"
#include "win32/Arquivos.h"

namespace {

constexpr std::size_t COLUNAS_CODIGO = 8;

// Only a plain name may become part of the file's name.
bool ModuloValido(const char* modulo)
{
  if (modulo == nullptr || *modulo == '\0') return false;
  return std::strpbrk(modulo, "\\/:") == nullptr && std::strstr(modulo, "..") == nullptr;
}

// The code field of a line: blanks around a decimal number and nothing else.
bool CodigoDaLinha(std::string_view linha, LONG& codigo)
{
  // A line shorter than the field is taken whole; the trimming then also drops its line end.
  std::string_view campo = linha.substr(0, COLUNAS_CODIGO);
  while (!campo.empty() && (campo.front() == ' ' || campo.front() == '\t')) campo.remove_prefix(1);
  while (!campo.empty() && (campo.back() == ' ' || campo.back() == '\t' || campo.back() == '\n')) campo.remove_suffix(1);
  if (campo.empty()) return false;
  const auto [fim, erro] = std::from_chars(campo.data(), campo.data() + campo.size(), codigo);
  // The number must use up the whole field: "     128" gives 128, while "128a" stops at the "a"
  // and is refused.
  return erro == std::errc() && fim == campo.data() + campo.size();
}

}  // namespace

CString DescricaoErroModulo(LONG codigo, const char* modulo)
{
  if (codigo == 0 || !ModuloValido(modulo)) return CString();
  char pasta[MAX_PATH] = {};
  if (GetDiretorioMensagens(pasta) != 0 || pasta[0] == '\0') return CString();
  CStdioFile arquivo;
  if (!arquivo.Open(CString(pasta) + "qv" + modulo + "mens.txt", CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
    return CString();
  try {
    CString linha;
    while (arquivo.ReadString(linha)) {
      LONG daLinha = 0;
      const std::string_view texto = linha.Texto();
      if (CodigoDaLinha(texto, daLinha) && daLinha == codigo)
        return CString(texto.size() > COLUNAS_CODIGO ? texto.substr(COLUNAS_CODIGO) : std::string_view());
    }
  } catch (CException* erro) {
    // MFC exceptions are caught by pointer and must be deleted; a read that fails midway then ends
    // as "not found".
    erro->Delete();
  }
  return CString();
}
