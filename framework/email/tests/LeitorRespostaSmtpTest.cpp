// The reading of a server's replies from bytes that arrive in any pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/email/LeitorRespostaSmtp.h"

namespace {

TEST(LeitorRespostaSmtp, RespostasPelosPedacosRecebidos)
{
  struct Caso {
    const char* nome;
    std::vector<std::string> pedacos;
    std::vector<std::string> respostas;
  } casos[] = {
      {"uma linha", {"250 ok\r\n"}, {"250 ok\r\n"}},
      {"varias linhas em pedacos", {"250-a\r\n250", " b\r\n"}, {"250-a\r\n250 b\r\n"}},
      {"hifen no fim de um pedaco", {"250-", "a\n25", "0 b\n"}, {"250-a\n250 b\n"}},
      {"so o codigo, so LF", {"220\n"}, {"220\n"}},
      {"linha sem codigo nao termina", {"xyz\r\n250 ok\r\n"}, {"xyz\r\n250 ok\r\n"}},
      // Bytes after a reply are the next one's (a server closing with 421).
      {"duas num pedaco", {"250 ok\r\n421 fim\r\n"}, {"250 ok\r\n", "421 fim\r\n"}},
      {"sem fim de linha", {"250 sem fim"}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    LeitorRespostaSmtp leitor;
    std::vector<std::string> respostas;
    for (const std::string& pedaco : caso.pedacos) {
      leitor.Acrescenta(pedaco);
      while (leitor.Completa()) respostas.push_back(leitor.Retira());
    }
    EXPECT_EQ(respostas, caso.respostas);
    EXPECT_FALSE(leitor.Excessiva());
  }
}

}  // namespace
