/*
 * Checks Base64 encoding and decoding of strings, buffers and files, along with the size functions
 * used to allocate for them. Encoded text is broken by CR LF after each 19 full groups, that is 57
 * bytes or 76 characters. The decoder skips characters outside the alphabet, so broken text reads
 * back unchanged. Several tests put marker bytes around or in the output to show where writing
 * stops.
 */
#include "framework/Base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win32/Caminhos.h"

namespace {

// The size is passed along so that zero bytes are kept; an empty array is handled apart because
// its data pointer may be null.
std::string Texto(const CByteArray& bytes) {
  return bytes.IsEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

std::string Repetido(const char* bloco, std::size_t vezes) {
  std::string texto;
  for (std::size_t i = 0; i < vezes; ++i) texto += bloco;
  return texto;
}

// The encoding of 57 bytes "abc..." (19 groups "YWJj").
const std::string linhaAbc = Repetido("YWJj", 19);

TEST(Base64, VetoresDeTeste) {
  struct Caso {
    const char* claro;
    const char* codificado;
  } const casos[] = {{"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
                     {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Caso& caso : casos) {
    EXPECT_STREQ(caso.codificado, CodificaBase64(caso.claro)) << caso.claro;
    EXPECT_STREQ(caso.claro, DecodificaBase64(caso.codificado)) << caso.codificado;
  }
}

// The size covers the groups, two characters for each 19 groups, and the terminator: 58 bytes need
// 20 * 4 + 2 + 1 = 83. For 56 bytes the short 19th group counts too, so 79 is reserved though only
// 76 characters and the terminator are written.
TEST(Base64, TamanhoBase64) {
  struct Caso {
    std::size_t bytes;
    std::size_t tamanho;
  } const casos[] = {{0, 1}, {1, 5}, {3, 5}, {4, 9}, {56, 79}, {57, 79}, {58, 83}, {114, 157}};
  for (const Caso& caso : casos) EXPECT_EQ(caso.tamanho, TamanhoBase64(caso.bytes)) << caso.bytes;
}

// The results fit whole groups of four characters times 3, less one for each closing '=', never
// below 0: "YQ==" gives 3 - 2 = 1, and "YQ=" has no whole group.
TEST(Base64, TamanhoDecodificado) {
  struct Caso {
    const char* texto;
    std::size_t tamanho;
  } const casos[] = {{"YWJj", 3}, {"Zm8=", 2}, {"YQ==", 1}, {"", 0}, {"==", 0}, {"YQ=", 0}, {"YWJj\r\n", 3}};
  for (const Caso& caso : casos) EXPECT_EQ(caso.tamanho, TamanhoDecodificado(caso.texto)) << caso.texto;
  EXPECT_EQ(0u, TamanhoDecodificado(nullptr));
}

TEST(Base64, LinhasDe76Caracteres) {
  struct Caso {
    std::size_t bytes;
    std::string esperado;
  } const casos[] = {
      {3, "YWJj"},
      {56, Repetido("YWJj", 18) + "YWI="},  // 76 characters, but no full 19th group
      {57, linhaAbc + "\r\n"},            // a CR LF after the 19th group, though it is the last
      {58, linhaAbc + "\r\nYQ=="},
      {114, linhaAbc + "\r\n" + linhaAbc + "\r\n"},
  };
  for (const Caso& caso : casos) {
    // One block more than needed is built and then cut, so lengths that are not multiples of 3
    // work too.
    const std::string claro = Repetido("abc", caso.bytes / 3 + 1).substr(0, caso.bytes);
    // The four extra characters are included in the size passed, so they must stay '#' because the
    // text ends earlier, not because the limit stops it.
    std::vector<char> saida(TamanhoBase64(caso.bytes) + 4, '#');
    const std::size_t escritos =
        CodificaBuffer(reinterpret_cast<const BYTE*>(claro.data()), claro.size(), saida.data(), saida.size());
    EXPECT_EQ(caso.esperado, std::string(saida.data())) << caso.bytes;
    EXPECT_EQ(caso.esperado.size(), escritos);
    EXPECT_EQ(std::string(4, '#'), std::string(saida.end() - 4, saida.end())) << caso.bytes;
    EXPECT_EQ(claro, DecodificaBase64(saida.data()).Texto()) << caso.bytes;
  }
}

TEST(Base64, CodificaBufferPequenoNaoEscreveAlem) {
  // A buffer below the needed size receives an empty text and nothing more.
  char saida[8];
  std::memset(saida, '#', sizeof saida);
  // Six bytes need 8 characters and a terminator, so a buffer of 8 is one short.
  EXPECT_EQ(0u, CodificaBuffer(reinterpret_cast<const BYTE*>("abcdef"), 6, saida, 8));
  EXPECT_EQ('\0', saida[0]);
  EXPECT_EQ('#', saida[1]);
}

TEST(Base64, TodosOsBytesIdaEVolta) {
  std::vector<BYTE> bytes(256);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i);
  std::vector<char> texto(TamanhoBase64(bytes.size()));
  CodificaBuffer(bytes.data(), bytes.size(), texto.data(), texto.size());
  std::vector<BYTE> volta(TamanhoDecodificado(texto.data()));
  // The estimate counts line breaks as if they were data: the text has 344 characters plus 4
  // breaks of 2, so 352 / 4 * 3 - 2 = 262 for 256 bytes. The true length is the value
  // DecodificaBuffer returns.
  ASSERT_GE(volta.size(), bytes.size());
  EXPECT_EQ(bytes.size(), DecodificaBuffer(texto.data(), volta.data(), volta.size()));
  EXPECT_EQ(bytes, std::vector<BYTE>(volta.begin(), volta.begin() + bytes.size()));
}

TEST(Base64, DecodificaPulaOQueNaoEhDoAlfabeto) {
  struct Caso {
    const char* codificado;
    const char* claro;
  } const casos[] = {
      {"YW Jj", "abc"},
      {"YQ==", "a"},
      {"Y\r\nW-J*j", "abc"},
      {"YWJjZA", "abc"},  // an unfinished last group is dropped
      {"YWJjZ", "abc"},
      {"AGE=", ""},       // the text ends at the first zero byte
  };
  for (const Caso& caso : casos) EXPECT_STREQ(caso.claro, DecodificaBase64(caso.codificado)) << caso.codificado;
  EXPECT_STREQ("", DecodificaBase64(nullptr));
}

TEST(Base64, DecodificaNaoPassaDoBuffer) {
  BYTE saida[6];
  std::memset(saida, '#', sizeof saida);
  // The limit of 4 falls inside the second group, so its first byte is written and the other two
  // are dropped.
  EXPECT_EQ(4u, DecodificaBuffer("YWJjZGVm", saida, 4));
  EXPECT_EQ(0, std::memcmp("abcd##", saida, 6));
  // Text before the last group shrinks the estimate below what the groups
  // give: the decoded text is cut to it, never written past it.
  EXPECT_EQ(2u, TamanhoDecodificado("YWJj Y="));
  // Seven characters count as one whole group less one '=', hence 2, while "YWJj" alone decodes to
  // 3 bytes; the 'c' is lost.
  EXPECT_STREQ("ab", DecodificaBase64("YWJj Y="));
}

TEST(Base64, AlocaBufferZerado) {
  BufferBase64 buffer;
  ASSERT_EQ(79u, AlocaBufferBase64(57, buffer));
  ASSERT_NE(nullptr, buffer);
  for (std::size_t i = 0; i < 79; ++i) EXPECT_EQ('\0', buffer[i]);
}

// A temporary folder, removed with what it holds.
class PastaTemporaria {
public:
  // mkdtemp replaces the X characters in place, so it needs a writable string, and that same
  // string then holds the folder's name.
  PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "base64XXXXXX").string();
    m_caminho = mkdtemp(modelo.data());
  }
  ~PastaTemporaria() { std::filesystem::remove_all(m_caminho); }

  // The Windows form of a new file holding `conteudo`.
  std::string Arquivo(const char* nome, const std::string& conteudo) const {
    const std::filesystem::path caminho = m_caminho / nome;
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the path is returned. Opening it again under the same name replaces the earlier
    // content.
    std::ofstream(caminho, std::ios::binary) << conteudo;
    return ParaCaminhoWindows(caminho.string());
  }
  std::string Ausente() const { return ParaCaminhoWindows((m_caminho / "ausente.bin").string()); }

private:
  std::filesystem::path m_caminho;
};

// The content is built from blocks of three bytes, so the sizes in the table must be multiples of
// 3. The 'x' added beforehand must vanish, since the output is replaced and not appended to.
TEST(Base64, CodificaArquivo) {
  const PastaTemporaria pasta;
  struct Caso {
    std::size_t bytes;
    std::string esperado;
  } const casos[] = {
      {60, linhaAbc + "\r\nYWJj"},  // the last short line has no CR LF
      {57, linhaAbc + "\r\n"},
      {114, linhaAbc + "\r\n" + linhaAbc + "\r\n"},
      {0, ""},
  };
  for (const Caso& caso : casos) {
    const std::string caminho = pasta.Arquivo("dados.bin", Repetido("abc", caso.bytes / 3));
    CByteArray destino;
    destino.Add('x');
    EXPECT_EQ(0, CodificaArquivo(caminho.c_str(), destino)) << caso.bytes;
    EXPECT_EQ(caso.esperado, Texto(destino)) << caso.bytes;
  }
}

// The return value is 0 for an absent file and a null path, just as for a file that was encoded,
// so a caller cannot tell them apart by it; an empty array is also what an empty file gives.
TEST(Base64, CodificaArquivoAusenteDeixaOVetorVazio) {
  const PastaTemporaria pasta;
  CByteArray destino;
  destino.Add('x');
  EXPECT_EQ(0, CodificaArquivo(pasta.Ausente().c_str(), destino));
  EXPECT_TRUE(destino.IsEmpty());
  EXPECT_EQ(0, CodificaArquivo(nullptr, destino));
}

}  // namespace
