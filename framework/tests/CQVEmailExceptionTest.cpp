/*
 * Checks that an email exception hands its text to the caller's buffer through the CException
 * interface, cut to the size given and terminated. Without a text, or without a usable buffer,
 * GetErrorMessage returns FALSE. The exceptions live on the heap, so each test ends their life
 * with Delete.
 */
#include "framework/CQVEmailException.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CQVEmailException, TextoPeloPonteiroDaBase) {
  try {
    throw new CQVEmailException("Não conseguiu carregar a dll MAPI32.dll");
  } catch (CException* excecao) {
    char texto[64];
    EXPECT_TRUE(excecao->GetErrorMessage(texto, sizeof texto));
    EXPECT_STREQ("Não conseguiu carregar a dll MAPI32.dll", texto);
    excecao->Delete();
  }
}

TEST(CQVEmailException, TextoVazioNaoDaMensagem) {
  CQVEmailException* excecao = new CQVEmailException("");
  // The earlier content proves that a failed call leaves the buffer untouched.
  char texto[8] = "antes";
  EXPECT_FALSE(excecao->GetErrorMessage(texto, sizeof texto));
  EXPECT_STREQ("antes", texto);
  excecao->Delete();

  excecao = new CQVEmailException(nullptr);
  EXPECT_FALSE(excecao->GetErrorMessage(texto, sizeof texto));
  excecao->Delete();
}

TEST(CQVEmailException, TextoLongoCortadoETerminado) {
  // A text longer than the buffer comes cut and terminated, never unterminated
  // nor written past the buffer.
  CQVEmailException* excecao = new CQVEmailException("Erro ao tentar enviar anexos.");
  char texto[12];
  std::memset(texto, '#', sizeof texto);
  EXPECT_TRUE(excecao->GetErrorMessage(texto, 8));
  // Size 8 leaves room for seven characters and the terminator; the four '#' after them must
  // survive.
  EXPECT_EQ(0, std::memcmp("Erro ao\0####", texto, sizeof texto));
  EXPECT_FALSE(excecao->GetErrorMessage(texto, 0));
  EXPECT_FALSE(excecao->GetErrorMessage(nullptr, 8));
  excecao->Delete();
}

}  // namespace
