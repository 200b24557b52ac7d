#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "com/BstrPtr.h"
#include "com/OleAuto.h"

namespace {

// The 32-bit byte length stored just before the characters.
DWORD Prefixo(BSTR texto)
{
  DWORD tamanho = 0;
  std::memcpy(&tamanho, reinterpret_cast<const BYTE*>(texto) - sizeof(DWORD), sizeof tamanho);
  return tamanho;
}

TEST(Bstr, PrefixoDeTamanhoTerminadorEConteudo)
{
  const struct {
    const char* nome;
    std::function<BSTR()> aloca;
    DWORD bytes;
    std::string conteudo;  // the bytes of the text, terminator excluded
  } casos[] = {
      {"texto com acento", [] { return SysAllocString(u"Sáb"); }, 6, std::string("S\0\xE1\0b\0", 6)},
      {"texto vazio", [] { return SysAllocString(u""); }, 0, ""},
      {"só os primeiros caracteres", [] { return SysAllocStringLen(u"abcdef", 3); }, 6, std::string("a\0b\0c\0", 6)},
      {"zero no meio é mantido", [] { return SysAllocStringLen(u"a\0b", 3); }, 6, std::string("a\0\0\0b\0", 6)},
      {"sem origem vem zerado", [] { return SysAllocStringLen(nullptr, 2); }, 4, std::string(4, '\0')},
      {"bytes em número ímpar", [] { return SysAllocStringByteLen("abc", 3); }, 3, "abc"},
      {"bytes sem origem vêm zerados", [] { return SysAllocStringByteLen(nullptr, 5); }, 5, std::string(5, '\0')},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const BstrPtr texto(caso.aloca());
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(Prefixo(texto.get()), caso.bytes);
    EXPECT_EQ(SysStringByteLen(texto.get()), caso.bytes);
    EXPECT_EQ(SysStringLen(texto.get()), caso.bytes / 2);
    const char* const bytes = reinterpret_cast<const char*>(texto.get());
    EXPECT_EQ(std::string(bytes, caso.bytes), caso.conteudo);
    // Two zero bytes end the text, so it also ends as a UTF-16 string.
    EXPECT_EQ(bytes[caso.bytes], '\0');
    EXPECT_EQ(bytes[caso.bytes + 1], '\0');
  }
}

// A text of an odd byte length read as UTF-16 up to its terminator (as
// CString(const OLECHAR*) does) stays inside the block: under ASan the scan
// of "abc" read one byte past it.
TEST(Bstr, BytesEmNumeroImparTerminamNumCaractereInteiro)
{
  for (UINT tamanho : {1u, 3u, 5u}) {
    const BstrPtr texto(SysAllocStringByteLen("abcde", tamanho));
    ASSERT_NE(texto, nullptr);
    const std::u16string lido(texto.get());  // scans char16_t by char16_t
    EXPECT_EQ(lido.size(), (tamanho + 1) / 2) << tamanho;
    EXPECT_EQ(reinterpret_cast<const BYTE*>(texto.get())[tamanho], 0) << tamanho;
  }
}

TEST(Bstr, NuloEVazioSemAlocacao)
{
  const LONG vivos = BstrsVivos();
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  EXPECT_EQ(BstrsVivos(), vivos);
}

// 2^31 characters take 2^32 bytes, which the 32-bit prefix cannot hold.
TEST(Bstr, TamanhoQueNaoCabeNoPrefixoFalhaSemAlocar)
{
  const LONG vivos = BstrsVivos();
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
  EXPECT_EQ(BstrsVivos(), vivos);
}

TEST(Bstr, ContagemDeVivosAcompanhaAlocacaoELiberacao)
{
  const LONG vivos = BstrsVivos();
  BSTR primeiro = SysAllocString(u"um");
  BSTR segundo = SysAllocStringByteLen("dois", 4);
  {
    const BstrPtr terceiro(SysAllocStringLen(nullptr, 3));
    EXPECT_EQ(BstrsVivos(), vivos + 3);
  }
  EXPECT_EQ(BstrsVivos(), vivos + 2);
  SysFreeString(primeiro);
  SysFreeString(segundo);
  EXPECT_EQ(BstrsVivos(), vivos);
}

}  // namespace
