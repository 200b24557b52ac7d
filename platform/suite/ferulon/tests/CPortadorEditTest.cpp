/*
 * Checks that the bank edit shows the bank's number as its text while the register keeps banks by
 * position: bank 237 is at position 4 and bank 341 at position 9.
 */
#include "ferulon/CPortadorEdit.h"

#include "EditsMestresTeste.h"

namespace {

class CPortadorEditTest : public teste::EditsMestresTeste {};

TEST_F(CPortadorEditTest, NumeroDoBancoDigitadoMostraONome)
{
  // Leading zeros do not matter: "0237" finds the bank stored as "237".
  const struct {
    const char* digitado;
    const char* rotulo;
    const char* mensagem;
  } casos[] = {{"341", "Itaú Unibanco", ""}, {"0237", "Bradesco", ""}, {"9", "", "Banco não cadastrado."}};
  for (const auto& caso : casos) {
    CPortadorEdit banco;
    const Resultado resultado = DigitaESai(banco, caso.digitado);
    EXPECT_EQ(resultado.rotulo, caso.rotulo) << caso.digitado;
    EXPECT_EQ(resultado.mensagem, caso.mensagem) << caso.digitado;
  }
}

TEST_F(CPortadorEditTest, BancoPeloNumeroOuPelaPosicao)
{
  CPortadorEdit banco;
  teste::HospedeEdicao hospede(banco);
  banco.Inicializa("EMPRESA", 1, 5);
  WORD posicao = 0;
  EXPECT_TRUE(banco.SetBanco(237));
  EXPECT_EQ(banco.GetText(), "237");
  EXPECT_TRUE(banco.GetPosicao(posicao));
  EXPECT_EQ(posicao, 4);
  EXPECT_EQ(hospede.Rotulo(), "Bradesco");

  // A failed SetBanco does not leave the earlier bank behind: the text empties and GetPosicao
  // fails as well.
  EXPECT_FALSE(banco.SetBanco(1));
  EXPECT_EQ(banco.GetText(), "");
  EXPECT_FALSE(banco.GetPosicao(posicao));

  EXPECT_TRUE(banco.SetPosicao(9));
  EXPECT_EQ(banco.GetText(), "341");
  EXPECT_EQ(banco.GetNome(), "Itaú Unibanco");
}

}  // namespace
