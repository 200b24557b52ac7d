/*
 * Checks the texts FormatMessageA gives for system errors and HRESULTs, in a buffer it allocates
 * or in one of the caller. Most tests go through Aloca, which asks for an allocated text, copies
 * it into a Resultado and frees it. The failure test reads the last error after Aloca has
 * returned, so nothing in the helper may change it once FormatMessageA has failed.
 */
#include "win32/FormatMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/LastError.h"

namespace {

constexpr DWORD kNeutro = MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT);

// The text FormatMessageA allocates, or nothing (with the last error).
struct Resultado {
  DWORD tamanho;
  std::string texto;
  // Tells a failed call from one that allocated an empty text.
  bool alocou;
};

Resultado Aloca(DWORD codigo, DWORD flagsExtras = 0, DWORD idioma = kNeutro)
{
  // Starts as a non-null value that is no valid pointer, so alocou can be false only if the call
  // itself stores null on failure.
  char* texto = reinterpret_cast<char*>(1);
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is the address of a pointer that
  // receives the text, hence the cast; the size 0 is then only a minimum.
  const DWORD tamanho = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | flagsExtras, nullptr,
                                       codigo, idioma, reinterpret_cast<LPSTR>(&texto), 0, nullptr);
  Resultado resultado{tamanho, texto != nullptr ? std::string(texto) : std::string(), texto != nullptr};
  // Also reached with null after a failure, and must then keep the last error that the caller is
  // about to check.
  LocalFree(texto);
  return resultado;
}

TEST(FormatMessage, TextosDoSistemaComCrLf)
{
  // An HRESULT of the form 0x8007xxxx gives the text of the error in its low 16 bits: 0x800706BA
  // holds 0x6BA, which is 1722, and 0x80070005 holds 5.
  const struct {
    DWORD codigo;
    const char* texto;
  } casos[] = {
      {2, "The system cannot find the file specified.\r\n"},
      {3, "The system cannot find the path specified.\r\n"},
      {4, "The system cannot open the file.\r\n"},
      {5, "Access is denied.\r\n"},
      {32, "The process cannot access the file because it is being used by another process.\r\n"},
      {33, "The process cannot access the file because another process has locked a portion of the file.\r\n"},
      {112, "There is not enough space on the disk.\r\n"},
      {1722, "The RPC server is unavailable.\r\n"},
      {0x800706BA, "The RPC server is unavailable.\r\n"},
      {0x80070005, "Access is denied.\r\n"},
      {0x80070057, "The parameter is incorrect.\r\n"},
      {0x80040154, "Class not registered\r\n"},
      {0x80004005, "Unspecified error\r\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    const Resultado resultado = Aloca(caso.codigo);
    EXPECT_EQ(resultado.texto, caso.texto);
    EXPECT_EQ(resultado.tamanho, std::string(caso.texto).size());
  }
}

TEST(FormatMessage, LarguraMaximaTrocaAQuebraPorBranco)
{
  // The final CR LF becomes a single blank, which stays at the end of the text.
  EXPECT_EQ(Aloca(5, FORMAT_MESSAGE_MAX_WIDTH_MASK).texto, "Access is denied. ");
  EXPECT_EQ(Aloca(0x80040154, FORMAT_MESSAGE_MAX_WIDTH_MASK | FORMAT_MESSAGE_IGNORE_INSERTS).texto,
            "Class not registered ");
}

TEST(FormatMessage, BufferDoChamadorCabeOuFalha)
{
  const std::string esperado = "Access is denied.\r\n";
  char buffer[64];
  // The text has 19 characters with its CR LF, so 20 is the smallest size that fits and 19 fails
  // for want of the terminator.
  const DWORD cabe = static_cast<DWORD>(esperado.size() + 1);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, cabe, nullptr), esperado.size());
  EXPECT_EQ(std::string(buffer), esperado);

  SetLastError(0);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, buffer, cabe - 1, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(FormatMessage, PedidosQueFalham)
{
  // The low byte of the flags is a line width: 80 is refused, while the full mask is served in the
  // test above. 0x80070999 has the form of a wrapped system error, but there is no text for 0x999.
  const struct {
    const char* caso;
    DWORD flags;
    DWORD codigo;
    DWORD idioma;
    DWORD erro;
  } casos[] = {
      {"codigo sem texto", FORMAT_MESSAGE_FROM_SYSTEM, 777777, kNeutro, ERROR_MR_MID_NOT_FOUND},
      {"hresult sem texto", FORMAT_MESSAGE_FROM_SYSTEM, 0x80070999, kNeutro, ERROR_MR_MID_NOT_FOUND},
      {"idioma portugues", FORMAT_MESSAGE_FROM_SYSTEM, 5, 0x416, ERROR_RESOURCE_LANG_NOT_FOUND},
      {"texto do chamador", FORMAT_MESSAGE_FROM_STRING, 5, kNeutro, ERROR_INVALID_PARAMETER},
      {"largura de 80", FORMAT_MESSAGE_FROM_SYSTEM | 80, 5, kNeutro, ERROR_INVALID_PARAMETER},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    SetLastError(0);
    // Aloca adds FORMAT_MESSAGE_FROM_SYSTEM itself, so the caller's-text case arrives with both
    // source flags and a null source.
    const Resultado resultado = Aloca(caso.codigo, caso.flags & ~FORMAT_MESSAGE_FROM_SYSTEM, caso.idioma);
    EXPECT_EQ(resultado.tamanho, 0u);
    EXPECT_FALSE(resultado.alocou);
    EXPECT_EQ(GetLastError(), caso.erro);
  }
}

TEST(FormatMessage, IdiomaInglesServido)
{
  EXPECT_EQ(Aloca(2, 0, MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT)).texto, "The system cannot find the file specified.\r\n");
}

}  // namespace
