// Properties of the codec over many generated codes (fixed seeds).
#include "framework/CCodigoBarras.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

// The published check digits, written here apart from the codec.
int SomaPesos2a9(const std::string& digitos) {
  // Weights run from the rightmost digit, 2 up to 9 and then 2 again from the ninth digit on.
  // "123" gives 3*2 + 2*3 + 1*4 = 16.
  int soma = 0;
  int peso = 2;
  for (auto c = digitos.rbegin(); c != digitos.rend(); ++c) {
    soma += (*c - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  return soma;
}

// Doubles the rightmost digit and every second one to its left, and adds the digits of each
// product, not the product. "17" gives 14, counted as 1 + 4, plus 1, so 6 and check digit 4. The
// outer % 10 turns the 10 of an exact multiple into 0.
char Modulo10(const std::string& digitos) {
  int soma = 0;
  bool dobra = true;
  for (auto c = digitos.rbegin(); c != digitos.rend(); ++c, dobra = !dobra) {
    const int produto = (*c - '0') * (dobra ? 2 : 1);
    soma += produto / 10 + produto % 10;
  }
  return static_cast<char>('0' + (10 - soma % 10) % 10);
}

// Takes the 43 digits without the check digit. A subtraction that yields 10 or 11 has no single
// digit and becomes '1', which a remainder of 10 also gives by 11 - 10.
char DigitoGeralBoleto(const std::string& corpo) {
  const int digito = 11 - SomaPesos2a9(corpo) % 11;
  return digito >= 10 ? '1' : static_cast<char>('0' + digito);
}

// The identifier picks the rule: '8' and '9' use modulo 11, the others modulo 10. Under modulo 11
// a remainder of 2 gives '9' and one of 10 gives '1'.
char DigitoArrecadacao(char identificador, const std::string& digitos) {
  if (identificador != '8' && identificador != '9') return Modulo10(digitos);
  const int resto = SomaPesos2a9(digitos) % 11;
  return resto < 2 ? '0' : static_cast<char>('0' + 11 - resto);
}

// The check digit is cut out before it is computed again: index 4 in a collection bill, index 3 in
// a utility bill. The identifier at index 2 lies before the cut, so its position is the same in
// both strings.
bool ValidoPelaRegra(int tipo, const std::string& barras) {
  const std::string corpo = tipo == TIPO_BOLETO ? barras.substr(0, 4) + barras.substr(5) : barras.substr(0, 3) + barras.substr(4);
  return tipo == TIPO_BOLETO ? DigitoGeralBoleto(corpo) == barras[4] : DigitoArrecadacao(barras[2], corpo) == barras[3];
}

std::string Digitos(std::mt19937& gerador, int quantos) {
  std::uniform_int_distribution<int> digito(0, 9);
  std::string texto;
  for (int i = 0; i < quantos; ++i) texto += static_cast<char>('0' + digito(gerador));
  return texto;
}

// 43 random digits plus the check digit put in at index 4 make the 44 of a bar code.
std::string BoletoValido(std::mt19937& gerador) {
  const std::string corpo = Digitos(gerador, 43);
  return corpo.substr(0, 4) + DigitoGeralBoleto(corpo) + corpo.substr(4);
}

// The fixed '8', one digit, the identifier and 40 more digits make 43, and the check digit at
// index 3 completes 44. The identifiers are drawn evenly from 6 to 9, so both check rules get
// exercised.
std::string ArrecadacaoValida(std::mt19937& gerador) {
  static const char identificadores[] = "6789";
  std::uniform_int_distribution<int> qual(0, 3);
  const std::string corpo = "8" + Digitos(gerador, 1) + identificadores[qual(gerador)] + Digitos(gerador, 40);
  return corpo.substr(0, 3) + DigitoArrecadacao(corpo[2], corpo) + corpo.substr(3);
}

// Works on its own copy and wraps within the digits: '7' with step 5 becomes '2'. Steps 1 to 9
// always change the digit; a step of 10 would not.
std::string Troca(std::string texto, std::size_t posicao, int passo) {
  texto[posicao] = static_cast<char>('0' + (texto[posicao] - '0' + passo) % 10);
  return texto;
}

// The parameter is the bill type, and each property below runs once for each type.
class PropriedadesCodigoBarras : public ::testing::TestWithParam<int> {
protected:
  std::string Gera(std::mt19937& gerador) const {
    return GetParam() == TIPO_BOLETO ? BoletoValido(gerador) : ArrecadacaoValida(gerador);
  }

  TemporaryRegistry registro_;
  RelogioVirtual relogio_{SYSTEMTIME{2026, 12, 0, 14, 10, 0, 0, 0}};
};

// Bar code to line and back must lose nothing, both through a second object and through the
// compact code. Converte has to rebuild the same line from the bar form.
TEST_P(PropriedadesCodigoBarras, LinhaParaCodigoParaLinhaEIdentidade) {
  std::mt19937 gerador(20261214);
  for (int i = 0; i < 2000; ++i) {
    const std::string barras = Gera(gerador);
    CCodigoBarras codigo(GetParam());
    ASSERT_TRUE(codigo.SetTexto(barras.c_str(), ORIGEM_BARRAS)) << barras;
    const std::string linha = codigo.GetTexto(true).Texto();

    CCodigoBarras pelaLinha(GetParam());
    ASSERT_TRUE(pelaLinha.SetTexto(linha.c_str(), ORIGEM_LINHA)) << linha;
    EXPECT_EQ(pelaLinha.GetTexto(false).Texto(), barras);
    EXPECT_EQ(pelaLinha.Converte(pelaLinha.GetTexto(false), 0).Texto(), linha);

    CCodigoBarras compactado(GetParam());
    compactado.SetCodigo(codigo.GetCodigoCompactado());
    EXPECT_EQ(compactado.GetTipo(), GetParam());
    EXPECT_EQ(compactado.GetTexto(true).Texto(), linha);
  }
}

// Every single changed digit of a bar code is refused, except where the
// published rule itself cannot see it: a collection bill's digit 1 stands for
// the remainders 0, 1 and 10, a modulo 11 utility bill's digit 0 for 0 and 1.
// Modulo 10 sees every single change.
TEST_P(PropriedadesCodigoBarras, DigitoTrocadoERecusado) {
  std::mt19937 gerador(1997100);
  int recusados = 0;
  int cegosDaRegra = 0;
  for (int i = 0; i < 100; ++i) {
    const std::string barras = Gera(gerador);
    // 44 positions by 9 steps give 396 variants of each code.
    for (std::size_t posicao = 0; posicao < barras.size(); ++posicao) {
      for (int passo = 1; passo <= 9; ++passo) {
        const std::string trocado = Troca(barras, posicao, passo);
        CCodigoBarras codigo(GetParam());
        const bool aceito = codigo.SetTexto(trocado.c_str(), ORIGEM_BARRAS);
        // Acceptance must match the local rule in both directions. ASSERT stops at the first
        // mismatch, where EXPECT could print thousands.
        ASSERT_EQ(aceito, ValidoPelaRegra(GetParam(), trocado)) << trocado;
        if (!aceito) {
          ++recusados;
          continue;
        }
        ++cegosDaRegra;
        // A changed identifier changes the rule: the assertion above holds.
        if (GetParam() == TIPO_ARRECADACAO && posicao == 2) continue;
        // Reading the identifier from the unchanged code is enough, since changes to it were
        // skipped just above.
        const bool modulo11 = GetParam() == TIPO_BOLETO || barras[2] == '8' || barras[2] == '9';
        EXPECT_TRUE(modulo11) << "modulo 10 let a change through: " << trocado;
        // A change to the check digit itself is refused, so an accepted code still has its old
        // one. A changed digit always shifts the modulo 11 remainder, as neither its weight nor
        // the difference is a multiple of 11. The old digit must therefore be one that several
        // remainders share.
        EXPECT_TRUE(GetParam() == TIPO_BOLETO ? barras[4] == '1' : barras[3] == '0') << trocado;
      }
    }
  }
  // Guards against a codec and a rule that both accept too much: refusals must outnumber accepted
  // changes more than ten to one. Changed identifiers that pass count among the accepted.
  EXPECT_GT(recusados, 10 * cegosDaRegra);
}

// A changed digit of a typed line is refused unless it is one of the
// line's own check digits, which the conversion drops, or a blind spot of
// the rule as above.
TEST_P(PropriedadesCodigoBarras, DigitoTrocadoNaLinhaERecusado) {
  std::mt19937 gerador(2025022);
  for (int i = 0; i < 300; ++i) {
    const std::string barras = Gera(gerador);
    CCodigoBarras original(GetParam());
    original.SetTexto(barras.c_str(), ORIGEM_BARRAS);
    const std::string linha = original.GetTexto(true).Texto();
    for (std::size_t posicao = 0; posicao < linha.size(); ++posicao) {
      // One step for each position, varied from 1 to 9 by the position, so the digit does change.
      const std::string trocada = Troca(linha, posicao, 1 + static_cast<int>(posicao % 9));
      CCodigoBarras codigo(GetParam());
      if (!codigo.SetTexto(trocada.c_str(), ORIGEM_LINHA)) continue;
      const std::string refeito = codigo.GetTexto(false).Texto();
      // The same bar code from a changed line means that the digit was dropped on the way.
      const bool digitoDaLinha = refeito == barras;
      const bool cegoDaRegra = refeito != barras && ValidoPelaRegra(GetParam(), refeito);
      EXPECT_TRUE(digitoDaLinha || cegoDaRegra) << trocada;
      if (digitoDaLinha) {
        const bool boleto = GetParam() == TIPO_BOLETO;
        // The first three fields of a collection bill's line have 10, 11 and 11 digits and end at
        // 9, 20 and 31. A utility bill's line has blocks of 12, ending at 11, 23, 35 and 47.
        EXPECT_TRUE(boleto ? (posicao == 9 || posicao == 20 || posicao == 31) : posicao % 12 == 11) << trocada;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tipos, PropriedadesCodigoBarras, ::testing::Values(TIPO_BOLETO, TIPO_ARRECADACAO),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == TIPO_BOLETO ? std::string("Boleto") : std::string("Arrecadacao");
                         });

}  // namespace
