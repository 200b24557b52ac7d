/*
 * Encodes bytes as Base64 lines and decodes them back, for memory buffers, strings and whole
 * files. The encoding paths size their buffer with TamanhoBase64 and pass through CodificaBuffer,
 * which turns each group of three bytes into four characters. Decoding gathers four accepted
 * characters at a time and sizes its result with TamanhoDecodificado. CodificaArquivo reads blocks
 * of exactly one output line, so the pieces it joins equal one continuous encoding.
 */
#include "framework/Base64.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "mfc/CFile.h"

namespace {

constexpr char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char preenchimento = '=';
constexpr std::size_t caracteresPorLinha = 76;
constexpr std::size_t gruposPorLinha = caracteresPorLinha / 4;
// 19 groups of 3 bytes, 57 in all, fill one line of 76 characters.
constexpr std::size_t bytesPorLinha = gruposPorLinha * 3;

// Value of an alphabet character ("=" counts as 0); -1 for any other.
int ValorBase64(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == preenchimento) return 0;
  return -1;
}

// Encodes 1 to 3 bytes as 4 characters.
char* CodificaGrupo(const BYTE* bytes, std::size_t n, char* saida) {
  // Absent bytes count as zero bits. "abc" is 0x616263, whose 6-bit pieces 24, 22, 9 and 35 are
  // the letters Y, W, J and j.
  const DWORD bloco = DWORD{bytes[0]} << 16 | (n > 1 ? DWORD{bytes[1]} << 8 : 0) | (n > 2 ? DWORD{bytes[2]} : 0);
  *saida++ = alfabeto[bloco >> 18 & 0x3F];
  *saida++ = alfabeto[bloco >> 12 & 0x3F];
  *saida++ = n > 1 ? alfabeto[bloco >> 6 & 0x3F] : preenchimento;
  *saida++ = n > 2 ? alfabeto[bloco & 0x3F] : preenchimento;
  return saida;
}

}  // namespace

std::size_t TamanhoBase64(std::size_t n) {
  // For 58 bytes: 76 + 4 characters, 2 for one line break and 1 for the terminator, 83. For 56
  // bytes the line break is counted but not written, since the last group is not full, so the size
  // is an upper bound.
  std::size_t tamanho = n / 3 * 4 + (n % 3 != 0 ? 4 : 0);
  tamanho += tamanho / caracteresPorLinha * 2;
  return tamanho + 1;
}

std::size_t TamanhoDecodificado(const char* texto) {
  if (texto == nullptr) return 0;
  const std::size_t tamanho = std::strlen(texto);
  const std::size_t bytes = tamanho / 4 * 3;
  // "YWI=" has 4 characters and one "=", giving 3 - 1 = 2 bytes. Line breaks in the text are
  // counted as well, which only makes the estimate larger.
  const std::size_t finais = tamanho >= 2 && texto[tamanho - 2] == preenchimento && texto[tamanho - 1] == preenchimento
                                 ? 2
                                 : (tamanho >= 1 && texto[tamanho - 1] == preenchimento ? 1 : 0);
  return bytes > finais ? bytes - finais : 0;
}

std::size_t CodificaBuffer(const BYTE* bytes, std::size_t n, char* saida, std::size_t tamanhoSaida) {
  if (saida == nullptr || tamanhoSaida == 0) return 0;
  const std::size_t necessario = TamanhoBase64(n);
  // A null source is accepted only with a length of zero, which encodes to an empty text.
  if (tamanhoSaida < necessario || (bytes == nullptr && n > 0)) {
    saida[0] = '\0';
    return 0;
  }
  // The zeroes also supply the terminator, as the loop below writes none.
  std::memset(saida, 0, necessario);
  char* escrito = saida;
  std::size_t grupos = 0;
  std::size_t posicao = 0;
  for (; posicao + 3 <= n; posicao += 3) {
    escrito = CodificaGrupo(bytes + posicao, 3, escrito);
    if (++grupos % gruposPorLinha == 0) {
      *escrito++ = '\r';
      *escrito++ = '\n';
    }
  }
  // The 1 or 2 bytes left over form the padded group, which gets no line break after it.
  if (posicao < n) escrito = CodificaGrupo(bytes + posicao, n - posicao, escrito);
  return static_cast<std::size_t>(escrito - saida);
}

// The buffer comes from calloc, so it must go back through free and not delete[].
void LiberaBufferBase64::operator()(char* buffer) const { std::free(buffer); }

std::size_t AlocaBufferBase64(std::size_t n, BufferBase64& buffer) {
  const std::size_t tamanho = TamanhoBase64(n);
  buffer.reset(static_cast<char*>(std::calloc(tamanho, 1)));
  return buffer ? tamanho : 0;
}

CString CodificaBase64(const char* texto) {
  const std::size_t n = texto == nullptr ? 0 : std::strlen(texto);
  std::vector<char> codificado(TamanhoBase64(n));
  const std::size_t escritos =
      CodificaBuffer(reinterpret_cast<const BYTE*>(texto), n, codificado.data(), codificado.size());
  return CString(codificado.data(), static_cast<int>(escritos));
}

std::size_t DecodificaBuffer(const char* texto, BYTE* saida, std::size_t tamanhoSaida) {
  if (texto == nullptr || saida == nullptr) return 0;
  std::size_t escritos = 0;
  char grupo[4];
  std::size_t noGrupo = 0;
  for (const char* c = texto; *c != '\0' && escritos < tamanhoSaida; ++c) {
    // Skipped characters do not disturb the group being gathered, so line breaks may fall
    // anywhere. "=" passes this test and takes its place in the group.
    if (ValorBase64(*c) < 0) continue;
    grupo[noGrupo++] = *c;
    if (noGrupo < 4) continue;
    noGrupo = 0;
    const DWORD bloco = static_cast<DWORD>(ValorBase64(grupo[0])) << 18 | static_cast<DWORD>(ValorBase64(grupo[1])) << 12 |
                        static_cast<DWORD>(ValorBase64(grupo[2])) << 6 | static_cast<DWORD>(ValorBase64(grupo[3]));
    // The padding is read from the characters themselves, because "=" and "A" both have the value
    // 0.
    const std::size_t bytes = grupo[3] != preenchimento ? 3 : grupo[2] != preenchimento ? 2 : 1;
    for (std::size_t i = 0; i < bytes && escritos < tamanhoSaida; ++i)
      saida[escritos++] = static_cast<BYTE>(bloco >> (16 - 8 * i) & 0xFF);
  }
  return escritos;
}

CString DecodificaBase64(const char* texto) {
  // The extra byte is kept out of the size given to the decoder, so it stays zero and ends the
  // string even when the rest is full.
  std::vector<BYTE> decodificado(TamanhoDecodificado(texto) + 1, 0);
  DecodificaBuffer(texto, decodificado.data(), decodificado.size() - 1);
  return CString(reinterpret_cast<const char*>(decodificado.data()));
}

int CodificaArquivo(const char* caminho, CByteArray& destino) {
  destino.RemoveAll();
  CFile arquivo;
  if (caminho == nullptr || !arquivo.Open(caminho, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
    return 0;
  BufferBase64 linha;
  const std::size_t tamanhoLinha = AlocaBufferBase64(bytesPorLinha, linha);
  if (tamanhoLinha == 0) return 2;

  BYTE bloco[bytesPorLinha];
  for (;;) {
    // A short read before the end of the file is completed before encoding.
    std::size_t lidos = 0;
    // 57 is a multiple of 3, so full blocks need no padding. Encoding a short block before the end
    // would put "=" in the middle of the output.
    while (lidos < sizeof bloco) {
      const UINT parte = arquivo.Read(bloco + lidos, static_cast<UINT>(sizeof bloco - lidos));
      if (parte == 0) break;
      lidos += parte;
    }
    // Reached with nothing read when the file is empty or its length is a multiple of 57.
    if (lidos == 0) break;
    const std::size_t caracteres = CodificaBuffer(bloco, lidos, linha.get(), tamanhoLinha);
    for (std::size_t i = 0; i < caracteres; ++i) destino.Add(static_cast<BYTE>(linha[i]));
    if (lidos < sizeof bloco) break;
  }
  return 0;
}
