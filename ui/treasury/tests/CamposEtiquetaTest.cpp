// The texts of one address label: the address lines with and without
// number and district, the empty masks, the telephone, and where an address
// record or a branch puts its fields.
#include "ui/treasury/CamposEtiqueta.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Clearing the field first and copying at most N - 1 characters keeps it terminated, even when the
// text is too long.
template <std::size_t N>
void Texto(char (&campo)[N], const char* texto)
{
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

// Copies the terminator too and leaves the bytes around it alone, so several texts can sit in one
// image; the caller must choose a position where text and terminator fit.
template <std::size_t N>
void TextoEm(BYTE (&bytes)[N], std::size_t posicao, const char* texto)
{
  std::memcpy(bytes + posicao, texto, std::strlen(texto) + 1);
}

// Input parts of one address followed by the three composed lines expected from them.
struct Endereco {
  const char* logradouro;
  LONG numero;
  const char* complemento;
  const char* bairro;
  const char* campo9;
  const char* campo16;
  const char* campo21;
};

class CamposEtiquetaTest : public ::testing::TestWithParam<Endereco> {};

TEST_P(CamposEtiquetaTest, LinhasDoEndereco)
{
  const Endereco& caso = GetParam();
  DadosEtiqueta dados{};
  Texto(dados.trabalho.logradouro, caso.logradouro);
  dados.trabalho.numero = caso.numero;
  Texto(dados.trabalho.complemento, caso.complemento);
  Texto(dados.trabalho.bairro, caso.bairro);
  const CamposEtiqueta campos = MontaCamposEtiqueta(dados);
  // Label fields are numbered from 1 and the array from 0, hence the "- 1" that keeps the layout's
  // numbers readable.
  EXPECT_EQ(campos[9 - 1], caso.campo9);
  EXPECT_EQ(campos[16 - 1], caso.campo16);
  EXPECT_EQ(campos[21 - 1], caso.campo21);
  EXPECT_EQ(campos[10 - 1], caso.logradouro);
}

// Field 9 drops the " - " together with an empty district, while field 21 keeps both separators,
// so an address with neither complement nor district ends in " -  - ". Number 0 prints as "S/N" in
// all three lines. The "Rodovia 0 - Km 10" case makes sure that a 0 inside the street name is left
// alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposEtiquetaTest,
    ::testing::Values(
        Endereco{"Rua das Flores", 120, "apto 3", "Centro", "Rua das Flores, 120 - Centro", "120",
                 "Rua das Flores, 120 - apto 3 - Centro"},
        Endereco{"Rua das Flores", 0, "apto 3", "Centro", "Rua das Flores, S/N - Centro", "S/N",
                 "Rua das Flores, S/N - apto 3 - Centro"},
        Endereco{"Rua das Flores", 0, "", "", "Rua das Flores, S/N", "S/N", "Rua das Flores, S/N -  - "},
        Endereco{"Rua das Flores", 0, "apto 3", "", "Rua das Flores, S/N", "S/N", "Rua das Flores, S/N - apto 3 - "},
        Endereco{"Rua das Flores", 45, "", "", "Rua das Flores, 45", "45", "Rua das Flores, 45 -  - "},
        Endereco{"Rodovia 0 - Km 10", 0, "", "Zona Rural", "Rodovia 0 - Km 10, S/N - Zona Rural", "S/N",
                 "Rodovia 0 - Km 10, S/N -  - Zona Rural"}));

TEST(CamposEtiquetaFixosTest, MascarasVaziasTelefoneECaracteresDeControle)
{
  struct Caso {
    const char* documento;
    const char* cep;
    const char* ddd;
    const char* telefone;
    const char* campo4;
    const char* campo3;
    const char* campo13;
  };
  // A document mask made only of zeros becomes empty in both the CNPJ and the CPF form. For the
  // postal code just the single "0" is blanked: "00" stays. The area code gets its brackets even
  // without a telephone, and a telephone without an area code gets none.
  const Caso casos[] = {
      {"00.000.000/0000-00", "0", "", "", "", "", ""},
      {"000.000.000-00", "01310-100", "011", "32223344", "", "01310-100", "(011)32223344"},
      {"11.222.333/0001-81", "00", "", "32223344", "11.222.333/0001-81", "00", "32223344"},
      {"123.456.789-09", "", "011", "", "123.456.789-09", "", "(011)"},
  };
  for (const Caso& caso : casos) {
    DadosEtiqueta dados{};
    Texto(dados.trabalho.documento, caso.documento);
    Texto(dados.trabalho.cep, caso.cep);
    Texto(dados.trabalho.ddd1, caso.ddd);
    Texto(dados.trabalho.telefone1, caso.telefone);
    const CamposEtiqueta campos = MontaCamposEtiqueta(dados);
    EXPECT_EQ(campos[4 - 1], caso.campo4) << caso.documento;
    EXPECT_EQ(campos[3 - 1], caso.campo3) << caso.cep;
    EXPECT_EQ(campos[13 - 1], caso.campo13) << caso.ddd << "|" << caso.telefone;
    // valor1508 is zero in these cases, and zero gives an empty text rather than "0".
    EXPECT_EQ(campos[7 - 1], "");
    // Fields 23 and 24 carry fixed control characters that do not depend on the data.
    EXPECT_EQ(campos[23 - 1], "\x0F");
    EXPECT_EQ(campos[24 - 1], "\x12");
  }
}

TEST(CamposEtiquetaFixosTest, RelacionadosEComplemento)
{
  DadosEtiqueta dados{};
  Texto(dados.trabalho.nome, "Comercial Andrade Ltda.");
  Texto(dados.trabalho.texto48, "Filial Sul");
  // A nonzero number is printed in decimal in field 7, the counterpart of the empty text for zero.
  dados.trabalho.valor1508 = 77;
  Texto(dados.relacionado1.texto48, "Representante");
  Texto(dados.relacionado2.texto48, "Transportadora");
  // The complement holds three texts 62 bytes apart, at 0, 62 and 124, and a fourth that runs from
  // 186 to the end.
  TextoEm(dados.complemento.bytes, 0, "linha 1");
  TextoEm(dados.complemento.bytes, 62, "linha 2");
  TextoEm(dados.complemento.bytes, 124, "linha 3");
  // With no terminator in the tail, field 28 must stop at the end of the record; reading on to the
  // next zero byte would run past it.
  std::memset(dados.complemento.bytes + 186, 'x', sizeof dados.complemento.bytes - 186);  // no terminator
  const CamposEtiqueta campos = MontaCamposEtiqueta(dados);
  EXPECT_EQ(campos[18 - 1], "Comercial Andrade Ltda.");
  EXPECT_EQ(campos[15 - 1], "Filial Sul");
  EXPECT_EQ(campos[7 - 1], "77");
  EXPECT_EQ(campos[8 - 1], "Representante");
  EXPECT_EQ(campos[19 - 1], "Transportadora");
  EXPECT_EQ(campos[25 - 1], "linha 1");
  EXPECT_EQ(campos[26 - 1], "linha 2");
  EXPECT_EQ(campos[27 - 1], "linha 3");
  EXPECT_EQ(campos[28 - 1], std::string(sizeof dados.complemento.bytes - 186, 'x'));
}

// The address record replaces the register's address fields, numbers
// included; the branch fills name, address, document and the branch text.
TEST(CamposEtiquetaFixosTest, EnderecoEFilial)
{
  REG_CFRT_COMPLEMENTO_ENDERECO endereco{};
  // An all-zero record has no street, and the empty text lets a caller tell that from a filled
  // one.
  EXPECT_EQ(LogradouroDoEndereco(endereco), "");
  TextoEm(endereco.bytes, 1174, "Avenida Brasil");
  const LONG numero = 2500;
  // The number is stored in binary among the texts, so it is copied as a LONG and not written as
  // characters.
  std::memcpy(endereco.bytes + 1142, &numero, sizeof numero);
  TextoEm(endereco.bytes, 1255, "Jardim América");
  TextoEm(endereco.bytes, 1150, "01430-001");
  TextoEm(endereco.bytes, 1345, "011");
  TextoEm(endereco.bytes, 1335, "30001000");
  EXPECT_EQ(LogradouroDoEndereco(endereco), "Avenida Brasil");
  QVCFRT registro{};
  // Old values placed beforehand, so that fields left untouched by AplicaEndereco would show up in
  // the label.
  Texto(registro.logradouro, "Rua Antiga");
  Texto(registro.complemento, "fundos");
  AplicaEndereco(endereco, registro);
  DadosEtiqueta dados{};
  dados.trabalho = registro;
  CamposEtiqueta campos = MontaCamposEtiqueta(dados);
  EXPECT_EQ(campos[9 - 1], "Avenida Brasil, 2500 - Jardim América");
  // An empty field of the address record also overwrites: "fundos" must not survive next to the
  // new street.
  EXPECT_EQ(campos[5 - 1], "");  // the record's complement, empty
  EXPECT_EQ(campos[3 - 1], "01430-001");
  EXPECT_EQ(campos[13 - 1], "(011)30001000");

  REG_FILIAL filial{};
  Texto(filial.nome, "Travessol Matriz");
  Texto(filial.endereco, "Rua do Comércio");
  // The branch keeps its number as text, while the register holds a LONG; "88" has to come through
  // that conversion.
  Texto(filial.numero, "88");
  Texto(filial.bairro, "Centro");
  Texto(filial.cnpj, "11.222.333/0001-81");
  REG_TEXTO_FILIAL texto{};
  Texto(texto.texto, "Depto. Financeiro");
  QVCFRT daFilial{};
  PreencheDaFilial(filial, texto, daFilial);
  dados.trabalho = daFilial;
  campos = MontaCamposEtiqueta(dados);
  EXPECT_EQ(campos[18 - 1], "Travessol Matriz");
  EXPECT_EQ(campos[9 - 1], "Rua do Comércio, 88 - Centro");
  EXPECT_EQ(campos[4 - 1], "11.222.333/0001-81");
  EXPECT_EQ(campos[15 - 1], "Depto. Financeiro");

  // A branch text that fills its record is cut at the register's field.
  std::memset(texto.texto, 'x', sizeof texto.texto);
  // The source is now full to its last byte without a terminator, and daFilial still holds the
  // previous text, so both the cut and the new terminator are tested.
  PreencheDaFilial(filial, texto, daFilial);
  // One byte less than the field, the last being kept for the terminator.
  EXPECT_EQ(std::string(daFilial.texto48), std::string(sizeof daFilial.texto48 - 1, 'x'));
}

}  // namespace
