// Base64 of the standard alphabet (A-Z a-z 0-9 + /, "=" filling the last
// group) with a CR LF after every 76 characters, for SMTP authentication,
// MIME bodies and attachments.
//
// Every function that writes into a caller's buffer takes its size and
// never writes past it.
//
//   CString texto = CodificaBase64("abc");          // "YWJj"
//   CString claro = DecodificaBase64("YW Jj");      // "abc"
#pragma once

#include <cstddef>
#include <memory>

#include "mfc/CByteArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The codec holds no data; the operations are the free functions below.
class CCodificadorBase64 {
public:
  virtual ~CCodificadorBase64() = default;
};

// Bytes needed to encode n bytes: 4 per started group of 3, 2 more for every
// full 76 characters, 1 for the terminator.
std::size_t TamanhoBase64(std::size_t n);

// Bytes the text decodes to at most: length / 4 × 3, less one per "=" at its
// end (never below 0).
std::size_t TamanhoDecodificado(const char* texto);

// Zeroes TamanhoBase64(n) bytes of `saida` and encodes into them; a CR LF
// follows every 19th full group of 3, the last one too, and a final group of
// 1 or 2 bytes ends in "==" or "=". When `tamanhoSaida` is below
// TamanhoBase64(n) nothing is encoded and the buffer is left empty. Answers
// the characters written.
std::size_t CodificaBuffer(const BYTE* bytes, std::size_t n, char* saida, std::size_t tamanhoSaida);

// A zeroed buffer of TamanhoBase64(n) bytes in `buffer` (null when it cannot
// be allocated); answers its size, 0 on failure.
struct LiberaBufferBase64 {
  void operator()(char* buffer) const;
};
using BufferBase64 = std::unique_ptr<char[], LiberaBufferBase64>;
std::size_t AlocaBufferBase64(std::size_t n, BufferBase64& buffer);

// The text (without its terminator) encoded; a null text gives "".
[[nodiscard]] CString CodificaBase64(const char* texto);

// Decodes groups of four alphabet characters, skipping every other character;
// a group gives 3 bytes, 2 when its fourth character is "=", 1 when its third
// is also "=". An unfinished last group is dropped. Stops when `saida` is
// full. Answers the bytes written.
std::size_t DecodificaBuffer(const char* texto, BYTE* saida, std::size_t tamanhoSaida);

// The decoded text up to its first zero byte.
[[nodiscard]] CString DecodificaBase64(const char* texto);

// The file's bytes, in blocks of 57, as 76-character lines with CR LF (a last
// short block gives a shorter line without it) replace the array's contents.
// A file that cannot be opened leaves the array empty. Answers 0, or 2 when
// the work buffer cannot be allocated.
int CodificaArquivo(const char* caminho, CByteArray& destino);
