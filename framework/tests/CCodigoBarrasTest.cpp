/*
 * Exercises CCodigoBarras on bank bills, utility bills and the magnetic band of cheques. Typically
 * a test loads a text as bar code or typed line, then reads back the other form, its parts and the
 * verdict of the check digits. The tables boletos and arrecadacoes feed the round trips as well as
 * the changed-digit, packing and field tests, so editing a row affects several of them. The
 * fixture fixes the clock because a due date factor is read relative to today.
 */
#include "framework/CCodigoBarras.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/Datas.h"
#include "win32/Clock.h"
#include "win32/TemporaryRegistry.h"

namespace {

std::string Texto(const CString& texto) { return texto.Texto(); }

// The text with the digit at the 0-based position moved on by one.
std::string TrocaDigito(std::string texto, std::size_t posicao) {
  // A 9 wraps to 0, so the result is still a digit and differs from the one replaced. The
  // character at that position must already be a digit.
  texto[posicao] = static_cast<char>('0' + (texto[posicao] - '0' + 1) % 10);
  return texto;
}

// Reads of the due date need a fixed today.
class CodigoBarras : public ::testing::Test {
protected:
  TemporaryRegistry registro_;
  // Seen from 14/12/2026, factor 9999 is 21/02/2025 and factor 1000 is 22/02/2025, the day the
  // count starts again. The due dates in boletos depend on this date.
  RelogioVirtual relogio_{SYSTEMTIME{2026, 12, 0, 14, 10, 0, 0, 0}};
};

// --- Worked examples -------------------------------------------------------

TEST_F(CodigoBarras, BoletoDoExemploViraLinhaEVolta) {
  // Replaces the fixture's date for this test: seen from July 2000, factor 1000 is 03/07/2000,
  // while from 2026 it would be 22/02/2025.
  RelogioVirtual emDoisMil(SYSTEMTIME{2000, 7, 0, 10, 9, 0, 0, 0});
  CCodigoBarras codigo(TIPO_BOLETO);
  ASSERT_TRUE(codigo.SetTexto("00196100000000100003141592653589793238462643", ORIGEM_BARRAS));
  // The line reorders the bar code: 001931415 with digit 2, 9265358979 with digit 3, 3238462643
  // with digit 1, then the general digit 6, the factor 1000 and the value. The first digit comes
  // from modulo 10: the weighted digits of 001931415 add up to 28, and 30 - 28 = 2.
  EXPECT_EQ(Texto(codigo.GetTexto(true)), "00193141529265358979332384626431610000000010000");
  EXPECT_EQ(Texto(codigo.Formata(false)), "00193.14152 92653.589793 32384.626431 6 10000000010000");
  EXPECT_EQ(Texto(codigo.GetBanco()), "001");
  EXPECT_EQ(Texto(codigo.GetMoeda()), "9");
  EXPECT_EQ(Texto(codigo.GetFatorVencimento()), "1000");
  EXPECT_EQ(codigo.GetVencimento(), MontaData(3, 7, 2000));
  // The bar code holds cents and GetValor counts ten-thousandths: 0000010000 is 100.00, hence
  // 1000000.
  EXPECT_EQ(codigo.GetValor().int64, 1000000);
  EXPECT_EQ(Texto(codigo.GetCampoLivre()), "3141592653589793238462643");

  CCodigoBarras daLinha(TIPO_BOLETO);
  ASSERT_TRUE(daLinha.SetTexto("00193141529265358979332384626431610000000010000", ORIGEM_LINHA));
  EXPECT_EQ(Texto(daLinha.GetTexto(false)), "00196100000000100003141592653589793238462643");
}

// The 44 digits are cut into four blocks of 11, each followed by its own check digit, which makes
// a line of 48. In the first block, 82660000001, the modulo 10 sum is 20, so its digit is 0.
TEST_F(CodigoBarras, ArrecadacaoDoExemploTemQuatroBlocosComDigito) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  ASSERT_TRUE(codigo.SetTexto("82660000001234500001234567890123456789012345", ORIGEM_BARRAS));
  EXPECT_EQ(Texto(codigo.GetTexto(true)), "826600000010234500001230456789012345567890123456");
  EXPECT_EQ(Texto(codigo.Formata(false)), "82660000001 0 23450000123 0 45678901234 5 56789012345 6");
  EXPECT_EQ(Texto(codigo.GetMoeda()), "6");
  // The value is the 11 digits after the general digit: 00000012345 cents is 123.45. A utility
  // bill has no bank and no due date, so those read as empty and 0.
  EXPECT_EQ(codigo.GetValor().int64, 1234500);
  EXPECT_EQ(Texto(codigo.GetBanco()), "");
  EXPECT_EQ(codigo.GetVencimento(), 0);
}

// The 30 digits carry three modulo 10 checks, each stored away from the digits it covers. The 8
// ending the first group covers 0001234565 (sum 22), the 2 opening the third covers bank and
// branch 0011234 (sum 18), and the final 4 covers the account 0000123457 (sum 26).
TEST_F(CodigoBarras, BandaDoExemploPassaNasTresConferencias) {
  CCodigoBarras codigo(TIPO_CMC7);
  ASSERT_TRUE(codigo.SetTexto("001123480001234565200001234574", ORIGEM_BARRAS));
  // Typed without delimiters, the band gets dots between its groups and zeros for the amount. The
  // closing delimiter is filled with 0 as well, so 13 zeros end the text and its length is 47.
  EXPECT_EQ(Texto(codigo.GetTexto(true)), ".00112348.0001234565.200001234574.0000000000000");
  EXPECT_EQ(Texto(codigo.GetTexto(false)), Texto(codigo.GetTexto(true)));
  EXPECT_EQ(Texto(codigo.GetBanco()), "001");
  EXPECT_EQ(Texto(codigo.GetAgencia()), "1234");
  EXPECT_EQ(Texto(codigo.GetNumeroCheque()), "123456");
  EXPECT_EQ(Texto(codigo.GetConta(false)), "012345");
  EXPECT_EQ(Texto(codigo.GetConta(true)), "0123457");
  EXPECT_EQ(Texto(codigo.GetDigitoConta()), "7");
  EXPECT_EQ(Texto(codigo.Formata(false)), "00112348 0001234565 200001234574");
  EXPECT_EQ(Texto(codigo.Formata(true)), ".00112348. 0001234565. 200001234574. 0000000000000");
  EXPECT_EQ(Texto(codigo.GetValorTexto()), "000000000000");
  EXPECT_EQ(Texto(codigo.GetCampoLivre()), "");
}

// --- Collection bills of several banks ---------------------------------------

struct Boleto {
  const char* nome;
  const char* barras;
  const char* linha;
  // Packed as MontaData does it, so dates are compared as whole numbers.
  WORD vencimento;  // with today 14/12/2026
  // Needs 64 bits: the largest value here, 9999999999 cents, becomes 999999999900.
  LONGLONG valor;   // ten-thousandths
};

// No general digit here is 1, which stands for three remainders: the
// property tests cover those bills.
const Boleto boletos[] = {
    {"BancoDoBrasilAntesDoRecomeco", "00192993600001520750000002812345678000012317",
     "00190000090281234567280000123176299360000152075", MontaData(20, 12, 2024), 15207500},
    {"SantanderUltimoFatorDoPrimeiroCiclo", "03394999900000000999123456700000012345670101",
     "03399123475670000001323456701012499990000000099", MontaData(21, 2, 2025), 9900},
    {"CaixaPrimeiroDiaDoRecomeco", "10496100000000450021234567000100040000000018",
     "10491234566700010004900000000182610000000045002", MontaData(22, 2, 2025), 4500200},
    {"BradescoDepoisDoRecomeco", "23798138100012345683381260000012345670012340",
     "23793381286000001234856700123401813810001234568", MontaData(10, 3, 2026), 123456800},
    {"ItauUltimoDiaDasDatasCompactas", "34194167799999999991090000000123456789012340",
     "34191090080000012345567890123408416779999999999", MontaData(31, 12, 2026), 999999999900},
    {"SicoobNoSegundoCiclo", "75696112800025870001430200123456700001001234",
     "75691430220012345670900010012342611280002587000", MontaData(30, 6, 2025), 258700000},
};

TEST_F(CodigoBarras, BoletosDeVariosBancosNosDoisSentidos) {
  // Both directions are compared with literals, so an error made in the same way in both
  // conversions can't cancel itself out.
  for (const Boleto& caso : boletos) {
    SCOPED_TRACE(caso.nome);
    CCodigoBarras pelasBarras(TIPO_BOLETO);
    EXPECT_TRUE(pelasBarras.SetTexto(caso.barras, ORIGEM_BARRAS));
    EXPECT_EQ(Texto(pelasBarras.GetTexto(true)), caso.linha);
    EXPECT_EQ(pelasBarras.GetVencimento(), caso.vencimento);
    EXPECT_EQ(pelasBarras.GetValor().int64, caso.valor);
    EXPECT_EQ(Texto(pelasBarras.GetBanco()), std::string(caso.barras, 3));

    CCodigoBarras pelaLinha(TIPO_BOLETO);
    EXPECT_TRUE(pelaLinha.SetTexto(caso.linha, ORIGEM_LINHA));
    EXPECT_EQ(Texto(pelaLinha.GetTexto(false)), caso.barras);
    EXPECT_EQ(Texto(pelaLinha.Converte(caso.barras, 0)), caso.linha);
  }
}

TEST_F(CodigoBarras, BoletoComUmDigitoTrocadoNoCodigoDeBarrasERecusado) {
  for (const Boleto& caso : boletos) {
    // Works for bills whose general digit isn't 1. Adding one to a digit, or turning 9 into 0,
    // moves the weighted sum by w or -9w, which for weights 2 to 9 is not a multiple of 11. The
    // remainder therefore changes, and with it the expected digit.
    for (std::size_t posicao = 0; posicao < 44; ++posicao) {
      const std::string trocado = TrocaDigito(caso.barras, posicao);
      SCOPED_TRACE(std::string(caso.nome) + " " + trocado);
      CCodigoBarras codigo(TIPO_BOLETO);
      EXPECT_FALSE(codigo.SetTexto(trocado.c_str(), ORIGEM_BARRAS));
      EXPECT_FALSE(codigo.Valida());
      // Still stored and split.
      EXPECT_EQ(Texto(codigo.GetTexto(false)), trocado);
    }
  }
}

TEST_F(CodigoBarras, BoletoComDigitoGeralTrocadoNaLinhaERecusado) {
  for (const Boleto& caso : boletos) {
    SCOPED_TRACE(caso.nome);
    CCodigoBarras codigo(TIPO_BOLETO);
    // Index 32 is the general digit itself; index 40 lies in the value, inside the last group.
    // Both reach the rebuilt bar code, so the check sees the change.
    EXPECT_FALSE(codigo.SetTexto(TrocaDigito(caso.linha, 32).c_str(), ORIGEM_LINHA));
    EXPECT_FALSE(codigo.SetTexto(TrocaDigito(caso.linha, 40).c_str(), ORIGEM_LINHA));
  }
}

// The group check digits of a typed line are dropped: the rebuilt bar code
// decides.
TEST_F(CodigoBarras, LinhaComDigitoDeCampoErradoMasGeralCertoEAceita) {
  // These are the last characters of the three fields of the line, which end at indexes 9, 20 and
  // 31.
  for (const std::size_t posicao : {9u, 20u, 31u}) {
    const std::string linha = TrocaDigito(boletos[0].linha, posicao);
    CCodigoBarras codigo(TIPO_BOLETO);
    EXPECT_TRUE(codigo.SetTexto(linha.c_str(), ORIGEM_LINHA)) << linha;
    EXPECT_EQ(Texto(codigo.GetTexto(false)), boletos[0].barras);
  }
}

TEST_F(CodigoBarras, LinhaDigitadaSemFatorRecebeZerosNoUltimoCampo) {
  // Group 8 typed with the value only ("15207500" cents), no factor.
  CCodigoBarras codigo(TIPO_BOLETO);
  // The first 33 characters run up to the general digit. The 8 typed digits are padded on the left
  // to 14, so the factor becomes 0000 and the value 0015207500.
  const std::string semFator = std::string(boletos[0].linha, 33) + "15207500";
  codigo.SetTexto(semFator.c_str(), ORIGEM_LINHA);
  EXPECT_EQ(Texto(codigo.GetTexto(true)), std::string(boletos[0].linha, 33) + "00000015207500");
  EXPECT_EQ(Texto(codigo.GetFatorVencimento()), "0000");
  EXPECT_EQ(codigo.GetVencimento(), 0);
  EXPECT_EQ(codigo.GetValor().int64, 1520750000);
  EXPECT_EQ(Texto(codigo.GetTexto(false)).substr(5, 4), "0000");

  // A bill issued without a due date carries factor 0000 in its own digit:
  // typed without the factor, it is whole again.
  CCodigoBarras semVencimento(TIPO_BOLETO);
  // Here 6 digits follow the general digit 9 and become 00000000152075. That 9 was computed with
  // factor 0000, so the rebuilt bar code passes.
  EXPECT_TRUE(semVencimento.SetTexto("001900000902812345672800001231769152075", ORIGEM_LINHA));
  EXPECT_EQ(Texto(semVencimento.GetTexto(true)), "00190000090281234567280000123176900000000152075");
  EXPECT_EQ(Texto(semVencimento.GetTexto(false)), "00199000000001520750000002812345678000012317");
}

TEST_F(CodigoBarras, DigitoGeralDoBoletoDezOuOnzeViraUm) {
  CCodigoBarras codigo(TIPO_BOLETO);
  // With r as the modulo 11 remainder, r = 1 and r = 0 would give 10 and 11, which don't fit one
  // digit; both are written as 1. A 0 in that place is refused.
  EXPECT_TRUE(codigo.SetTexto("06811241586834497869073662585178128657070499", ORIGEM_BARRAS));  // 11 - r = 10
  EXPECT_TRUE(codigo.SetTexto("77561190208794395556479588202439212690184134", ORIGEM_BARRAS));  // 11 - r = 11
  EXPECT_FALSE(codigo.SetTexto("06810241586834497869073662585178128657070499", ORIGEM_BARRAS));
}

// --- Utility bills ------------------------------------------------------------

struct Arrecadacao {
  // One utility bill in both forms; barras has 44 digits and linha has 48.
  const char* nome;
  const char* barras;
  const char* linha;
};

// The third digit selects the rule: 6 and 7 mean modulo 10, 8 and 9 modulo 11. Unlike on bank
// bills, remainders 0 and 1 give digit 0 here, and remainder 10 gives 1. The last three rows cover
// those edges.
const Arrecadacao arrecadacoes[] = {
    {"Identificador6Modulo10", "82660000001234500001234567890123456789012345",
     "826600000010234500001230456789012345567890123456"},
    {"Identificador7Modulo10", "81760000009876502220000000000000000000000001",
     "817600000092876502220000000000000000000000000018"},
    {"Identificador8Modulo11", "83800000000499000010987654321098765432100001",
     "838000000009499000010981765432109870654321000010"},
    {"Identificador9Modulo11", "84930000015000055512345678901234567890123456",
     "849300000158000055512348567890123457678901234561"},
    {"Identificador8Resto10DaDigito1", "82816057034081485898486886994742879282406905",
     "828160570345081485898485688699474282792824069052"},
    {"Identificador8Resto0DaDigito0", "82807221923755422676192449080268170696456697",
     "828072219239755422676197244908026816706964566978"},
    {"Identificador8Resto1DaDigito0", "82806308389813671906181708300474629285878682",
     "828063083893813671906189170830047465292858786820"},
};

TEST_F(CodigoBarras, ArrecadacaoNosDoisSentidosSegueOIdentificador) {
  for (const Arrecadacao& caso : arrecadacoes) {
    SCOPED_TRACE(caso.nome);
    CCodigoBarras pelasBarras(TIPO_ARRECADACAO);
    EXPECT_TRUE(pelasBarras.SetTexto(caso.barras, ORIGEM_BARRAS));
    EXPECT_EQ(Texto(pelasBarras.GetTexto(true)), caso.linha);
    // For a utility bill GetMoeda returns the identifier at index 2, the digit that selects the
    // check rule.
    EXPECT_EQ(Texto(pelasBarras.GetMoeda()), std::string(1, caso.barras[2]));

    CCodigoBarras pelaLinha(TIPO_ARRECADACAO);
    EXPECT_TRUE(pelaLinha.SetTexto(caso.linha, ORIGEM_LINHA));
    EXPECT_EQ(Texto(pelaLinha.GetTexto(false)), caso.barras);
    EXPECT_EQ(Texto(pelaLinha.GetTexto(true)), caso.linha);
  }
}

// Identifiers 8 and 9 were verified and converted modulo 10: bills with a
// right modulo 11 digit were refused, and their lines got wrong block digits.
TEST_F(CodigoBarras, ArrecadacaoIdentificador8e9ConfereModulo11) {
  // The same bill three ways: with its modulo 11 general digit, with the modulo 10 digit in its
  // place, and as a line with modulo 10 block digits. For the block 84930000015 the modulo 11 sum
  // is 102, remainder 3, so its digit is 8; modulo 10 would give 5.
  struct Caso {
    const char* barrasModulo11;
    const char* barrasModulo10;
    const char* linhaBlocosModulo10;
  };
  const Caso casos[] = {
      {"84930000015000055512345678901234567890123456", "84980000015000055512345678901234567890123456",
       "849300000155000055512347567890123456678901234560"},
      {"82807221923755422676192449080268170696456697", "82837221923755422676192449080268170696456697",
       "828072219235755422676196244908026812706964566972"},
      {"82806308389813671906181708300474629285878682", "82836308389813671906181708300474629285878682",
       "828063083897813671906184170830047461292858786828"},
  };
  for (const Caso& caso : casos) {
    CCodigoBarras codigo(TIPO_ARRECADACAO);
    EXPECT_TRUE(codigo.SetTexto(caso.barrasModulo11, ORIGEM_BARRAS)) << caso.barrasModulo11;
    EXPECT_NE(Texto(codigo.GetTexto(true)), caso.linhaBlocosModulo10);
    EXPECT_FALSE(codigo.SetTexto(caso.barrasModulo10, ORIGEM_BARRAS)) << caso.barrasModulo10;
  }
}

// Identifiers 6 and 7 keep modulo 10: the modulo 11 digit is refused.
TEST_F(CodigoBarras, ArrecadacaoIdentificador6e7ContinuaModulo10) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  // The example bill with identifier 6: modulo 11 would give 1 as general digit.
  EXPECT_TRUE(codigo.SetTexto("82660000001234500001234567890123456789012345", ORIGEM_BARRAS));
  EXPECT_FALSE(codigo.SetTexto("82610000001234500001234567890123456789012345", ORIGEM_BARRAS));
}

TEST_F(CodigoBarras, ArrecadacaoComUmDigitoTrocadoERecusada) {
  for (const Arrecadacao& caso : arrecadacoes) {
    // A new row with identifier 8 or 9 and general digit 0 may not pass this loop. A 9 turned into
    // 0 under weight 6 moves the sum by -54, taking remainder 0 to 1, and both are written as 0.
    // The rows in the table have no such digit.
    for (std::size_t posicao = 0; posicao < 44; ++posicao) {
      const std::string trocado = TrocaDigito(caso.barras, posicao);
      CCodigoBarras codigo(TIPO_ARRECADACAO);
      // Moving the identifier itself between 7 and 8 or 8 and 9 changes the rule.
      if (posicao == 2) continue;
      EXPECT_FALSE(codigo.SetTexto(trocado.c_str(), ORIGEM_BARRAS)) << caso.nome << " " << trocado;
    }
  }
}

// --- Magnetic bands ------------------------------------------------------------

TEST_F(CodigoBarras, BandasValidasEQuebradasEmCadaConferencia) {
  struct Caso {
    const char* nome;
    const char* banda;
    bool valida;
  };
  // The first three broken bands alter one check digit each, the others alter covered digits and
  // leave the check digits alone. That way each of the three checks has to fail by itself.
  const Caso casos[] = {
      {"Exemplo", "001123480001234565200001234574", true},
      {"Bradesco", "237045660180007895200012345674", true},
      {"Itau", "341999967006543216298765432103", true},
      {"DigitoDoSegundoGrupoErrado", "001123470001234565200001234574", false},
      {"DigitoDeBancoEAgenciaErrado", "001123480001234565300001234574", false},
      {"DigitoDaContaErrado", "001123480001234565200001234575", false},
      {"ChequeTrocadoSemMudarDigito", "001123480001234575200001234574", false},
      {"AgenciaTrocadaSemMudarDigitos", "001123580001234565200001234574", false},
      {"ContaTrocadaSemMudarDigito", "001123480001234565200001234674", false},
  };
  for (const Caso& caso : casos) {
    CCodigoBarras codigo(TIPO_CMC7);
    EXPECT_EQ(codigo.SetTexto(caso.banda, ORIGEM_BARRAS), caso.valida) << caso.nome;
    EXPECT_EQ(codigo.Valida(), caso.valida) << caso.nome;
  }
}

TEST_F(CodigoBarras, BandaInteiraDigitadaGuardaOsDelimitadores) {
  CCodigoBarras codigo(TIPO_CMC7);
  const char* const banda = "<00112348<0001234565>200001234574:000000000000?";
  // The third argument says that the text already holds its delimiters, so they are kept as typed
  // instead of being filled with dots. They count as groups: 1, 3, 5, 7 and 9 are delimiters, with
  // digits between them.
  EXPECT_TRUE(codigo.SetTexto(banda, ORIGEM_BARRAS, true));
  EXPECT_EQ(Texto(codigo.GetTexto(true)), banda);
  EXPECT_EQ(Texto(codigo.GetCampo(1)), "<");
  EXPECT_EQ(Texto(codigo.GetCampo(5)), ">");
  EXPECT_EQ(Texto(codigo.GetNumeroCheque()), "123456");
  EXPECT_EQ(Texto(codigo.Formata(false)), "00112348 0001234565 200001234574");
}

TEST_F(CodigoBarras, BandaComLetraNaoPassa) {
  CCodigoBarras codigo(TIPO_CMC7);
  EXPECT_FALSE(codigo.SetTexto("00112348000123456520000123457A", ORIGEM_BARRAS));
  // Nine characters can't fill the groups of a whole band, so the text is refused.
  EXPECT_FALSE(codigo.SetTexto(".00112348", ORIGEM_BARRAS, true));
}

// --- Groups, packing and edges -------------------------------------------------------

TEST_F(CodigoBarras, CamposForaDaFaixaECodigoVazioLemVazio) {
  CCodigoBarras codigo(TIPO_BOLETO);
  codigo.SetTexto(boletos[0].barras, ORIGEM_BARRAS);
  // Groups count from 1, and a bank bill has 8. Numbers outside that range read as empty rather
  // than failing.
  EXPECT_EQ(Texto(codigo.GetCampo(0)), "");
  EXPECT_EQ(Texto(codigo.GetCampo(9)), "");
  EXPECT_EQ(Texto(codigo.GetCampo(10)), "");
  EXPECT_EQ(Texto(codigo.GetCampo(8)), "99360000152075");

  CCodigoBarras banda(TIPO_CMC7);
  banda.SetTexto("001123480001234565200001234574", ORIGEM_BARRAS);
  // A band has 9 groups; the last is the closing delimiter, filled with 0 when the band was typed
  // without it.
  EXPECT_EQ(Texto(banda.GetCampo(9)), "0");
  EXPECT_EQ(Texto(banda.GetCampo(10)), "");

  // An empty text is accepted as "no code", and it clears what the previous SetTexto stored.
  EXPECT_TRUE(codigo.SetTexto("", ORIGEM_BARRAS));
  for (int grupo = 0; grupo <= 10; ++grupo) EXPECT_EQ(Texto(codigo.GetCampo(grupo)), "") << grupo;
  EXPECT_EQ(Texto(codigo.Formata(false)), "");
  EXPECT_EQ(codigo.GetValor().int64, 0);
  EXPECT_EQ(codigo.GetVencimento(), 0);
}

TEST_F(CodigoBarras, NovoCodigoTemOsModelosDeZeros) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  EXPECT_EQ(Texto(codigo.GetTexto(false)), std::string(44, '0'));
  // A new object starts with 47 zeros as its line even for a utility bill, whose line has 48.
  // Group 8, the 48th character, is therefore empty, while group 7 has its 11 zeros.
  EXPECT_EQ(Texto(codigo.GetTexto(true)), std::string(47, '0'));
  EXPECT_EQ(Texto(codigo.GetCampo(8)), "");
  EXPECT_EQ(Texto(codigo.GetCampo(7)), std::string(11, '0'));
}

TEST_F(CodigoBarras, CodigoCompactadoDeBoleto) {
  CCodigoBarras codigo(TIPO_BOLETO);
  codigo.SetTexto("00196100000000100003141592653589793238462643", ORIGEM_BARRAS);
  // Two digits go into each byte, so 44 digits fill bytes 0 to 21: "19" becomes 0x19 and the final
  // "43" becomes 0x43. The 2 bytes left of the 24 are filled with 0xAA.
  const BYTE* compactado = codigo.GetCodigoCompactado();
  EXPECT_EQ(compactado[0], 0x00);
  EXPECT_EQ(compactado[1], 0x19);
  EXPECT_EQ(compactado[21], 0x43);
  EXPECT_EQ(compactado[22], 0xAA);
  EXPECT_EQ(compactado[23], 0xAA);

  CCodigoBarras relido(TIPO_BOLETO);
  relido.SetCodigo(compactado);
  EXPECT_EQ(relido.GetTipo(), TIPO_BOLETO);
  EXPECT_EQ(Texto(relido.GetTexto(true)), "00193141529265358979332384626431610000000010000");
}

TEST_F(CodigoBarras, CompactadoDeArrecadacaoLidoComoBoletoPassaAArrecadacao) {
  CCodigoBarras arrecadacao(TIPO_ARRECADACAO);
  arrecadacao.SetTexto(arrecadacoes[2].barras, ORIGEM_BARRAS);
  std::array<BYTE, TAMANHO_CODIGO_COMPACTADO> guardado{};
  std::copy_n(arrecadacao.GetCodigoCompactado(), guardado.size(), guardado.begin());

  CCodigoBarras codigo(TIPO_BOLETO);
  // The packed bytes win over the type set before: the object turns into a utility bill and then
  // checks and converts by those rules. Packing it again must give the same 24 bytes.
  codigo.SetCodigo(guardado.data());
  EXPECT_EQ(codigo.GetTipo(), TIPO_ARRECADACAO);
  EXPECT_TRUE(codigo.Valida());
  EXPECT_EQ(Texto(codigo.GetTexto(false)), arrecadacoes[2].barras);
  EXPECT_EQ(Texto(codigo.GetTexto(true)), arrecadacoes[2].linha);
  EXPECT_TRUE(std::equal(guardado.begin(), guardado.end(), codigo.GetCodigoCompactado()));
}

TEST_F(CodigoBarras, CompactadoDeBandaGuardaOsPontos) {
  CCodigoBarras banda(TIPO_CMC7);
  banda.SetTexto("001123480001234565200001234574", ORIGEM_BARRAS);
  CCodigoBarras relida(TIPO_CMC7);
  // The 47 characters of the band fit into 24 bytes at two per byte, and the dots come back as
  // dots rather than digits.
  relida.SetCodigo(banda.GetCodigoCompactado());
  EXPECT_EQ(Texto(relida.GetTexto(true)), ".00112348.0001234565.200001234574.0000000000000");
  EXPECT_TRUE(relida.Valida());
}

TEST_F(CodigoBarras, VinteEQuatroZerosEsvaziamOCodigo) {
  const BYTE zeros[TAMANHO_CODIGO_COMPACTADO] = {};
  CCodigoBarras codigo(TIPO_BOLETO);
  codigo.SetTexto(boletos[1].barras, ORIGEM_BARRAS);
  // Zero bytes mean "no code" here, not 44 digits of zero. The previous bill is cleared, the type
  // stays, and the empty code counts as valid.
  codigo.SetCodigo(zeros);
  EXPECT_EQ(Texto(codigo.GetTexto(false)), "");
  EXPECT_EQ(Texto(codigo.GetTexto(true)), "");
  EXPECT_TRUE(codigo.Valida());
  EXPECT_EQ(codigo.GetTipo(), TIPO_BOLETO);
}

TEST_F(CodigoBarras, UltimoCampoDoBoletoRefazOCodigoDeBarras) {
  CCodigoBarras codigo(TIPO_BOLETO);
  codigo.SetTexto("", ORIGEM_BARRAS);
  const std::string linha = boletos[3].linha;
  // Widths of the groups of a bank bill line, 47 in all: three fields split in two, the general
  // digit, and the factor with the value.
  const int larguras[] = {5, 5, 5, 6, 5, 6, 1, 14};
  std::size_t inicio = 0;
  for (int grupo = 1; grupo <= 7; ++grupo) {
    // Groups 1 to 7 are accepted while the line is still incomplete; the verdict on the bill comes
    // with group 8.
    EXPECT_TRUE(codigo.SetCampo(grupo, linha.substr(inicio, larguras[grupo - 1]).c_str()));
    inicio += larguras[grupo - 1];
  }
  // The value typed without the factor.
  EXPECT_FALSE(codigo.SetCampo(8, "1234567"));
  EXPECT_EQ(Texto(codigo.GetCampo(8)), "00000001234567");
  EXPECT_TRUE(codigo.SetCampo(8, linha.substr(inicio).c_str()));
  EXPECT_EQ(Texto(codigo.GetTexto(false)), boletos[3].barras);
  // A group out of range changes nothing.
  EXPECT_TRUE(codigo.SetCampo(9, "1"));
  EXPECT_EQ(Texto(codigo.GetTexto(true)), linha);
}

TEST_F(CodigoBarras, CampoCurtoCompletaComZerosELongoECortado) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  // In a utility bill a short group is padded on the right: "123" becomes 12300000000. The last
  // group of a bank bill is padded on the left instead.
  codigo.SetCampo(1, "123");
  // Group 8 is one character wide, so "98" keeps its 9. Writing it also extends the initial line
  // from 47 to 48 characters.
  codigo.SetCampo(8, "98");
  EXPECT_EQ(Texto(codigo.GetCampo(1)), "12300000000");
  EXPECT_EQ(Texto(codigo.GetCampo(8)), "9");
  EXPECT_EQ(codigo.GetTexto(true).GetLength(), 48);
}

TEST_F(CodigoBarras, TextoAlemDe48CaracteresERecusado) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  const std::string longo = std::string(arrecadacoes[0].linha) + "0";
  // Unlike a text with a wrong check digit, which stays readable after being refused, a text of 49
  // characters leaves both forms empty.
  EXPECT_FALSE(codigo.SetTexto(longo.c_str(), ORIGEM_LINHA));
  EXPECT_EQ(Texto(codigo.GetTexto(false)), "");
  EXPECT_EQ(Texto(codigo.GetTexto(true)), "");
}

TEST_F(CodigoBarras, CodigoDeBarrasCurtoOuComLetrasNaoPassa) {
  CCodigoBarras codigo(TIPO_BOLETO);
  EXPECT_FALSE(codigo.SetTexto("0019610000000010000314159265358979323846264", ORIGEM_BARRAS));
  EXPECT_FALSE(codigo.SetTexto("0019610000000010000314159265358979323846264X", ORIGEM_BARRAS));
  CCodigoBarras arrecadacao(TIPO_ARRECADACAO);
  EXPECT_FALSE(arrecadacao.SetTexto("8266000000123450000123456789012345678901234", ORIGEM_BARRAS));
}

TEST_F(CodigoBarras, GetCodigoCopiaNumRegistroDe50) {
  CCodigoBarras codigo(TIPO_ARRECADACAO);
  codigo.SetTexto(arrecadacoes[0].barras, ORIGEM_BARRAS);
  // The record has room for 50 characters, so even the longest line, 48, leaves two zero bytes at
  // the end. The unused tail must be zero, not leftovers.
  const REG_TEXTO_CODIGO_BARRAS linha = codigo.GetCodigo(true);
  EXPECT_EQ(std::string(linha.szCodigo), arrecadacoes[0].linha);
  EXPECT_EQ(linha.szCodigo[48], '\0');
  EXPECT_EQ(linha.szCodigo[49], '\0');
  const REG_TEXTO_CODIGO_BARRAS barras = codigo.GetCodigo(false);
  EXPECT_EQ(std::string(barras.szCodigo), arrecadacoes[0].barras);
  for (std::size_t i = 44; i < sizeof barras.szCodigo; ++i) EXPECT_EQ(barras.szCodigo[i], '\0');
}

TEST_F(CodigoBarras, TipoForaDaFaixaNaoMudaOTipoNemLeOTexto) {
  // Type 7 doesn't exist, so the object stays a bank bill and the text is ignored, leaving the
  // initial 44 zeros.
  CCodigoBarras codigo("00196100000000100003141592653589793238462643", ORIGEM_BARRAS, 7);
  EXPECT_EQ(codigo.GetTipo(), TIPO_BOLETO);
  EXPECT_EQ(Texto(codigo.GetTexto(false)), std::string(44, '0'));
  CCodigoBarras banda(TIPO_CMC7);
  banda.SetTipo(3);
  EXPECT_EQ(banda.GetTipo(), TIPO_CMC7);
}

TEST_F(CodigoBarras, ConstrucaoComTextoCarregaPeloTipo) {
  CCodigoBarras codigo("826600000010234500001230456789012345567890123456", ORIGEM_LINHA, TIPO_ARRECADACAO);
  EXPECT_EQ(Texto(codigo.GetTexto(false)), "82660000001234500001234567890123456789012345");
  EXPECT_TRUE(codigo.Valida());
  // The origin makes no difference to a band: loaded as a typed line, it gives the same branch as
  // when loaded as a bar code.
  CCodigoBarras banda("001123480001234565200001234574", ORIGEM_LINHA, TIPO_CMC7);
  EXPECT_EQ(Texto(banda.GetAgencia()), "1234");
}

TEST_F(CodigoBarras, ConverteBandaDevolveOTextoSemGuardar) {
  CCodigoBarras banda(TIPO_CMC7);
  // A band has a single form, so Converte hands the text back unchanged, even when it isn't a
  // valid band, and leaves the stored zeros alone.
  EXPECT_EQ(Texto(banda.Converte("abc", 0)), "abc");
  EXPECT_EQ(Texto(banda.GetTexto(true)), std::string(47, '0'));
}

}  // namespace
