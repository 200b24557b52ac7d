/*
 * Finds the system text of a code, adapts its line breaks and stores it in the caller's buffer or
 * in a new one. The checks run in a fixed order: flags and destination, language, code, then
 * space. The first that fails sets the thread's last error and ends the call with 0. The texts are
 * constant tables searched from the top, so no state is shared between calls but that error.
 */
#include "win32/FormatMessage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "win32/LastError.h"

namespace {

struct TextoSistema {
  DWORD codigo;
  const char* texto;
};

// Win32 error codes.
constexpr TextoSistema kErrosWin32[] = {
    {0, "The operation completed successfully.\r\n"},
    {1, "Incorrect function.\r\n"},
    {2, "The system cannot find the file specified.\r\n"},
    {3, "The system cannot find the path specified.\r\n"},
    {4, "The system cannot open the file.\r\n"},
    {5, "Access is denied.\r\n"},
    {6, "The handle is invalid.\r\n"},
    {8, "Not enough memory resources are available to process this command.\r\n"},
    {32, "The process cannot access the file because it is being used by another process.\r\n"},
    {33, "The process cannot access the file because another process has locked a portion of the file.\r\n"},
    {80, "The file exists.\r\n"},
    {87, "The parameter is incorrect.\r\n"},
    {112, "There is not enough space on the disk.\r\n"},
    {183, "Cannot create a file when that file already exists.\r\n"},
    {1722, "The RPC server is unavailable.\r\n"},
};

// HRESULTs outside the Win32 facility.
constexpr TextoSistema kResultadosCom[] = {
    {0x80004001, "Not implemented\r\n"},
    {0x80004002, "No such interface supported\r\n"},
    {0x80004005, "Unspecified error\r\n"},
    {0x8000FFFF, "Catastrophic failure\r\n"},
    {0x80040154, "Class not registered\r\n"},
};

// The table's size is deduced from the array, so a new row needs no other change. Null means no
// row has the code.
template <std::size_t N>
const char* Procura(const TextoSistema (&tabela)[N], DWORD codigo)
{
  for (const TextoSistema& linha : tabela)
    if (linha.codigo == codigo)
      return linha.texto;
  return nullptr;
}

const char* TextoDoCodigo(DWORD codigo)
{
  constexpr DWORD kFacilidadeWin32 = 0x80070000;
  // 0x80070005 is looked up as 5, "Access is denied."; if the low half has no text, the COM table
  // is not tried.
  if ((codigo & 0xFFFF0000) == kFacilidadeWin32)
    return Procura(kErrosWin32, codigo & 0xFFFF);
  if (const char* texto = Procura(kResultadosCom, codigo))
    return texto;
  // The order of the two tables does not matter: the COM codes have the top bit set and the Win32
  // ones do not.
  return Procura(kErrosWin32, codigo);
}

bool IdiomaServido(DWORD idIdioma)
{
  // The low ten bits are the primary language; the sublanguage above them is ignored, so 0x0409 is
  // read as 0x09.
  const WORD primaria = static_cast<WORD>(idIdioma & 0x3FF);
  return primaria == LANG_NEUTRAL || primaria == LANG_ENGLISH;
}

// The text as the line width asks for it.
std::string AjustaLinhas(std::string_view texto, DWORD largura)
{
  if (largura == 0)
    return std::string(texto);
  std::string resultado;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Only a complete CR LF pair becomes a blank; a lone CR or LF is copied. "Access is
    // denied.\r\n" shrinks from 19 characters to 18.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      resultado += ' ';
      ++i;
    } else {
      resultado += texto[i];
    }
  }
  return resultado;
}

// Answers 0 so that FormatMessageA can set the error and leave in one statement.
DWORD Falha(DWORD erro)
{
  SetLastError(erro);
  return 0;
}

}  // namespace

DWORD FormatMessageA(DWORD flags, [[maybe_unused]] LPCVOID origem, DWORD idMensagem, DWORD idIdioma, LPSTR destino,
                     DWORD tamanho, [[maybe_unused]] va_list* argumentos)
{
  const bool aloca = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
  // Cleared before the checks, so that a failed call leaves the caller a null pointer, which
  // LocalFree accepts.
  if (aloca && destino != nullptr)
    *reinterpret_cast<char**>(destino) = nullptr;
  const DWORD largura = flags & FORMAT_MESSAGE_MAX_WIDTH_MASK;
  const DWORD origens = FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM;
  // Comparing all three source bits refuses the system source when it is combined with a string or
  // a module.
  if ((flags & origens) != FORMAT_MESSAGE_FROM_SYSTEM || destino == nullptr ||
      (largura != 0 && largura != FORMAT_MESSAGE_MAX_WIDTH_MASK))
    return Falha(ERROR_INVALID_PARAMETER);
  if (!IdiomaServido(idIdioma))
    return Falha(ERROR_RESOURCE_LANG_NOT_FOUND);
  const char* modelo = TextoDoCodigo(idMensagem);
  if (modelo == nullptr)
    return Falha(ERROR_MR_MID_NOT_FOUND);

  const std::string texto = AjustaLinhas(modelo, largura);
  const DWORD comprimento = static_cast<DWORD>(texto.size());
  if (aloca) {
    // Here `tamanho` is a minimum; the text and its terminator get their room even when it is 0.
    const std::size_t bytes = std::max<std::size_t>(texto.size() + 1, tamanho);
    char* buffer = static_cast<char*>(std::calloc(bytes, 1));
    if (buffer == nullptr)
      return Falha(ERROR_NOT_ENOUGH_MEMORY);
    std::memcpy(buffer, texto.c_str(), texto.size() + 1);
    *reinterpret_cast<char**>(destino) = buffer;
    return comprimento;
  }
  // The length leaves out the terminator, so equality is already too long: 19 characters need a
  // buffer of 20. Nothing is written to `destino` in that case.
  if (comprimento >= tamanho)
    return Falha(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(destino, texto.c_str(), texto.size() + 1);
  return comprimento;
}

HLOCAL LocalFree(HLOCAL memoria)
{
  // Must stay paired with the calloc in FormatMessageA.
  std::free(memoria);
  return nullptr;
}
