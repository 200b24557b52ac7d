/*
 * Moves fields between the flat QVCFRT record and the server's separate CFRT records, driven by
 * tables instead of one assignment per field. Each table row pairs an offset and size on both
 * sides with a kind of conversion, and each table belongs to one server record type. The tables
 * leave here as spans; a caller passes one to CopiaDoServidor or CopiaParaServidor with a matching
 * record. Both copiers touch only the fields listed, so several calls can build up one QVCFRT from
 * different records.
 */
#include "data/CamposCFRT.h"

#include <cstring>

#include "framework/Conversoes.h"
#include "servers/interfaces/RegistrosCadastro.h"

namespace {

// Sizes and offsets come from the member names, so a changed struct layout is picked up on
// recompiling. The meaning of maximo depends on the kind: for Texto it caps the characters, with 0
// meaning the server field's whole width; for Bytes it is the exact count copied, so 0 would copy
// nothing; the other kinds ignore it.
#define CAMPO(Servidor, pessoa, servidor, tipo, maximo)                                                          \
  CampoCFRT { offsetof(QVCFRT, pessoa), sizeof(QVCFRT::pessoa), offsetof(Servidor, servidor), sizeof(Servidor::servidor), \
              TipoCampo::tipo, maximo }

// One short macro per server record fixes the type whose offsets are taken, which keeps rows of
// different records from being mixed in a table. Each is undefined after its last table.
#define P(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_PRINCIPAL, pessoa, servidor, tipo, maximo)
// Numero rows may name whole arrays, as valores8 with valores674, which are then copied in one
// block. Rows with an index, such as valores2258[0] and valores2258[1], gather neighbours in
// QVCFRT from separate server fields.
const CampoCFRT principal[] = {
    P(valor4, valor54, Numero, 0),
    P(valor6, valor218, Numero, 0),
    P(valores8, valores674, Numero, 0),
    P(contato, contato, Texto, 30),
    P(texto48, texto4, Texto, 20),
    P(usaPercentuais78, usaPercentuais2, Numero, 0),
    P(byte79, byte3, Numero, 0),
    P(texto246, texto682, Texto, 15),
    P(byte276, byte648, Numero, 0),
    P(byte277, byte649, Numero, 0),
    P(byte1959, byte95, Numero, 0),
    P(valor2154, valor90, Numero, 0),
    P(valor2156, valor92, Numero, 0),
    P(valor2158, valor116, Numero, 0),
    P(valor2166, valor124, Numero, 0),
    P(valor2168, valor126, Numero, 0),
    P(valor2170, valor222, Numero, 0),
    P(texto2172, texto96, Texto, 0),
    P(usaPercentuais2192, usaPercentuais, Numero, 0),
    P(byte2193, byte94, Numero, 0),
    P(texto2194, texto224, Texto, 0),
    P(percentuais[0], percentuais[0], Centesimos, 0),
    P(percentuais[1], percentuais[1], Centesimos, 0),
    P(percentuais[2], percentuais[2], Centesimos, 0),
    P(percentuais[3], percentuais[3], Centesimos, 0),
    P(valores2258[0], valor62, Numero, 0),
    P(valores2258[1], valor70, Numero, 0),
    P(valor2274, valor128, Numero, 0),
    P(valor2278, valor132, Numero, 0),
    P(codigoComplementoEx, codigoComplementoEx, Numero, 0),
    P(valor2284, valor260, Numero, 0),
    P(codigoComplemento, codigoComplemento, Numero, 0),
    P(valores2290, valores266, Numero, 0),
    P(valor2302, valor606, Numero, 0),
    P(valor2304, valor608, Numero, 0),
    P(valores2306, valores630, Numero, 0),
    P(valor2316, valor670, Numero, 0),
    P(valor2318, valor672, Numero, 0),
    P(texto2322, texto280, Texto, 0),
    P(texto2388, texto346, Texto, 0),
    P(texto2454, texto420, Texto, 0),
    P(texto2516, texto482, Texto, 0),
    P(texto2578, texto544, Texto, 0),
    P(texto2640, texto610, Texto, 0),
    P(byte2686, byte278, Numero, 0),
    P(byte2687, byte279, Numero, 0),
    P(texto2688, texto650, Texto, 0),
    P(valor2710, valor412, Numero, 0),
    P(byte2718, byte59, Numero, 0),
    P(valor2722, valor702, Numero, 0),
    P(valor2726, valor706, Alargado, 0),
    P(texto2730, texto708, Bytes, 66),
    P(byte2796, byte774, Numero, 0),
    P(valor2798, valor776, Numero, 0),
    P(valor2802, valor780, Numero, 0),
};
// Same server record as the table above, but fields it does not list. A caller wanting both passes
// both spans with the same record pointer.
const CampoCFRT principalLeCFRT[] = {
    P(byte278, byte56, Numero, 0), P(byte279, byte57, Numero, 0), P(byte280, byte58, Numero, 0),
    P(valor2320, valor700, Numero, 0), P(byte2720, byte698, Numero, 0),
};
const CampoCFRT principalProprios[] = {
    P(nome, nome, Texto, 0),
    P(chave, chave, Bytes, 10),
    P(documento, documento, Texto, 0),
    P(byte275, byte221, Numero, 0),
};
// Separate so that a caller can read these fields and leave them out when writing. The copiers do
// not know the difference: CopiaParaServidor would write them like those of any other table.
const CampoCFRT principalSoLeitura[] = {
    P(valor288, valor60, Numero, 0),
    P(valor286, valor78, Numero, 0),
};
#undef P

#define E(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_EMPRESA, pessoa, servidor, tipo, maximo)
// The Bytes rows get no terminator: numero308 receives exactly 20 bytes from numero32, embedded
// zeros included, and whatever QVCFRT holds after them stays as it was.
const CampoCFRT empresa[] = {
    E(valor296, valor82, Numero, 0),
    E(valores304[0], valor90, Numero, 0),
    E(valores304[1], valor92, Numero, 0),
    E(numero308, numero32, Bytes, 20),
    E(numero330, numero52, Bytes, 20),
    E(texto352, texto94, Texto, 0),
    E(texto372, texto0, Texto, 16),
    E(texto390, texto16, Texto, 16),
    E(texto408, texto114, Texto, 0),
    E(texto422, texto128, Texto, 0),
    E(texto436, texto190, Texto, 0),
    E(texto462, texto142, Texto, 0),
    E(texto474, texto154, Texto, 0),
    E(texto486, texto166, Texto, 0),
    E(texto498, texto178, Texto, 0),
    E(texto510, texto204, Texto, 0),
    E(byte516, byte211, Numero, 0),
    E(byte517, byte212, Numero, 0),
    E(byte1061, byte213, Numero, 0),
};
const CampoCFRT empresaSoLeitura[] = {
    E(byte74, byte214, Numero, 0),
    E(texto450, texto72, Texto, 10),
};
#undef E

#define F(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_PESSOA, pessoa, servidor, tipo, maximo)
// Offsets here count from the start of REG_CFRT_PESSOA, not from the record used for pessoa2, so
// the two spans need different record pointers even though both fill the same QVCFRT.
const CampoCFRT pessoa[] = {
    F(valores518[0], valor0, Numero, 0),
    F(valores518[1], valor8, Numero, 0),
    F(valores534[0], valor22, Numero, 0),
    F(valores534[1], valor30, Numero, 0),
    F(valor550, valor16, Numero, 0),
    F(valor552, valor20, Numero, 0),
    F(valor554, valor126, Numero, 0),
    F(valor556, valor128, Numero, 0),
    F(texto558, texto130, Texto, 0),
    F(texto660, texto232, Texto, 0),
    F(texto712, texto284, Texto, 0),
    F(texto764, texto336, Texto, 0),
    F(texto806, texto378, Texto, 0),
    F(texto848, texto420, Texto, 0),
    F(texto890, texto62, Texto, 30),
    F(texto968, texto92, Texto, 16),
    F(texto986, texto462, Texto, 0),
    F(texto1004, texto480, Texto, 0),
    F(texto1018, texto494, Texto, 0),
    F(texto1032, texto108, Bytes, 10),
    F(texto1044, texto118, Bytes, 6),
    F(texto1052, texto508, Texto, 0),
    F(texto1056, texto512, Texto, 0),
    F(byte1060, byte125, Numero, 0),
    F(byte1062, byte516, Numero, 0),
    F(byte1063, byte517, Numero, 0),
    F(texto2660, texto522, Texto, 0),
};
#undef F

#define C(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_PESSOA2, pessoa, servidor, tipo, maximo)
const CampoCFRT pessoa2[] = {
    C(valor1064, valor0, Numero, 0),
    C(valor1072, valor8, Numero, 0),
    C(valor1074, valor158, Numero, 0),
    C(valor1076, valor160, Numero, 0),
    C(valor1078, valor162, Numero, 0),
    C(texto1080, texto164, Texto, 0),
    C(texto1132, texto216, Texto, 0),
    C(texto1184, texto268, Texto, 0),
    C(texto1226, texto310, Texto, 0),
    C(texto1268, texto352, Texto, 0),
    C(texto1310, texto10, Texto, 40),
    C(texto1352, texto50, Texto, 40),
    C(texto1394, texto106, Texto, 30),
    C(texto1426, texto90, Texto, 16),
    C(texto1460, texto394, Texto, 0),
    C(texto1474, texto136, Bytes, 10),
    C(texto1486, texto146, Bytes, 6),
    C(texto1494, texto408, Texto, 0),
    C(texto1498, texto412, Texto, 0),
    C(byte1502, byte416, Numero, 0),
    C(byte1503, byte417, Numero, 0),
};
#undef C

#define A(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_ENDERECO, pessoa, servidor, tipo, maximo)
// Texto and Bytes rows differ in what happens after a zero: logradouro stops at the first zero or
// at 40 characters, while telefone1 always moves its 10 bytes.
const CampoCFRT endereco[] = {
    A(numero, numero, Numero, 0),
    A(valor1508, valor8, Numero, 0),
    A(valor1516, valor20, Numero, 0),
    A(valor1518, valor24, Numero, 0),
    A(logradouro, logradouro, Texto, 40),
    A(texto1646, texto374, Texto, 0),
    A(texto1720, texto156, Texto, 30),
    A(texto1752, texto126, Texto, 30),
    A(complemento, complemento, Texto, 20),
    A(bairro, bairro, Texto, 20),
    A(telefone1, telefone1, Bytes, 10),
    A(telefone2, telefone2, Bytes, 10),
    A(fax, fax, Bytes, 10),
    A(texto1904, texto364, Texto, 0),
    A(texto1914, texto416, Texto, 0),
    A(ddd1, ddd1, Bytes, 6),
    A(ddd2, ddd2, Bytes, 6),
    A(dddFax, dddFax, Bytes, 6),
    A(texto1948, texto352, Bytes, 4),
    A(byte1955, byte357, Numero, 0),
    A(valor1960, valor360, Numero, 0),
};
const CampoCFRT enderecoSoLeitura[] = {
    A(valor1512, valor16, Numero, 0),
    A(texto1562, texto234, Bytes, 41),
    A(texto1604, texto306, Bytes, 41),
    A(texto1688, texto276, Bytes, 30),
    A(identificadorEndereco, identificador, Numero, 0),
};
#undef A

#define R(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_23, pessoa, servidor, tipo, maximo)
// valor2042 is the one converted row: a count of hundredths in the server record, a CY in QVCFRT.
// The others are copied byte for byte.
const CampoCFRT registro23[] = {
    R(valor2034, valor0, Numero, 0),
    R(valor2042, percentual22, Centesimos, 0),
    R(valor2050, valor8, Numero, 0),
    R(valor2054, valor12, Numero, 0),
    R(valor2056, valor14, Numero, 0),
    R(valor2058, valor24, Numero, 0),
    R(valor2068, valor28, Numero, 0),
    R(byte2708, byte26, Numero, 0),
    R(byte2709, byte27, Numero, 0),
};
#undef R

#define N(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_29, pessoa, servidor, tipo, maximo)
const CampoCFRT registro29[] = {
    N(codigo2070, codigo, Numero, 0),
    N(texto2072, texto2, Texto, 16),
    N(texto2090, texto26, Texto, 10),
    N(texto2102, texto18, Texto, 4),
    N(texto2108, texto22, Texto, 4),
};
#undef N

#define T(pessoa, servidor, tipo, maximo) CAMPO(REG_CFRT_PERCENTUAIS, pessoa, servidor, tipo, maximo)
// The five rates are converted one element at a time, since a Centesimos row handles a single WORD
// and a single CY; one row for the whole array would convert just the first.
const CampoCFRT percentuais[] = {
    T(percentuaisTabela[0], percentuais[0], Centesimos, 0),
    T(percentuaisTabela[1], percentuais[1], Centesimos, 0),
    T(percentuaisTabela[2], percentuais[2], Centesimos, 0),
    T(percentuaisTabela[3], percentuais[3], Centesimos, 0),
    T(percentuaisTabela[4], percentuais[4], Centesimos, 0),
    T(nomeTabela, nome, Texto, 0),
};
#undef T
#undef CAMPO

std::size_t Menor(std::size_t a, std::size_t b) { return a < b ? a : b; }

// The characters of a text in a field that need not be terminated.
std::size_t TamanhoTexto(const BYTE* campo, std::size_t tamanho) {
  return strnlen(reinterpret_cast<const char*>(campo), tamanho);
}

}  // namespace

// The arrays are local to this source, so these spans are the way in from outside. Each takes its
// length from its array, and a row added to a table needs no count changed.
const std::span<const CampoCFRT> CAMPOS_PRINCIPAL(principal);
const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_LECFRT(principalLeCFRT);
const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_PROPRIOS(principalProprios);
const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_SO_LEITURA(principalSoLeitura);
const std::span<const CampoCFRT> CAMPOS_EMPRESA(empresa);
const std::span<const CampoCFRT> CAMPOS_EMPRESA_SO_LEITURA(empresaSoLeitura);
const std::span<const CampoCFRT> CAMPOS_PESSOA(pessoa);
const std::span<const CampoCFRT> CAMPOS_PESSOA2(pessoa2);
const std::span<const CampoCFRT> CAMPOS_ENDERECO(endereco);
const std::span<const CampoCFRT> CAMPOS_ENDERECO_SO_LEITURA(enderecoSoLeitura);
const std::span<const CampoCFRT> CAMPOS_REGISTRO23(registro23);
const std::span<const CampoCFRT> CAMPOS_REGISTRO29(registro29);
const std::span<const CampoCFRT> CAMPOS_PERCENTUAIS(percentuais);

// Dividing by 100.0f keeps the fraction that an integer division would drop: 1250 becomes 12.5,
// which a CY stores as 125000 ten-thousandths.
CY CentesimosParaMoeda(WORD centesimos) {
  CY valor{};
  ConverteParaCY(static_cast<float>(centesimos) / 100.0f, &valor);
  return valor;
}

// The way back from CentesimosParaMoeda: 12.5 times 100 gives 1250. The result is a whole number
// of hundredths, so finer digits of the CY do not survive a round trip.
WORD MoedaParaCentesimos(CY valor) {
  float real = 0;
  ConverteParaFloat(valor, &real);
  SHORT centesimos = 0;
  ConverteParaShort(real * 100.0f, &centesimos);
  return static_cast<WORD>(centesimos);
}

// The record arrives as an untyped pointer, so the compiler cannot check that it is the type the
// table was built for; a mismatch would read at wrong offsets.
void CopiaDoServidor(std::span<const CampoCFRT> campos, const void* servidor, QVCFRT* pessoa) {
  const BYTE* const origem = static_cast<const BYTE*>(servidor);
  BYTE* const destino = reinterpret_cast<BYTE*>(pessoa);
  for (const CampoCFRT& campo : campos) {
    const BYTE* const de = origem + campo.servidor;
    BYTE* const para = destino + campo.pessoa;
    switch (campo.tipo) {
      case TipoCampo::Numero:
        // The smaller size protects both sides. If the QVCFRT field is the wider one, its
        // remaining bytes keep their earlier content, so it should be cleared beforehand.
        std::memcpy(para, de, Menor(campo.tamanhoPessoa, campo.tamanhoServidor));
        break;
      case TipoCampo::Alargado: {
        WORD valor = 0;
        std::memcpy(&valor, de, sizeof valor);
        // WORD is unsigned, so widening adds zeros and no sign: 40000 stays 40000 in the LONG.
        const LONG alargado = valor;
        std::memcpy(para, &alargado, sizeof alargado);
        break;
      }
      case TipoCampo::Texto: {
        const std::size_t maximo = campo.maximo != 0 ? Menor(campo.maximo, campo.tamanhoServidor) : campo.tamanhoServidor;
        // Two limits apply: the scan stops within the server field, which may be full and have no
        // zero, and one byte of the QVCFRT field is held back for the terminator. A 30-character
        // text going into a 21-byte field would be cut to 20.
        const std::size_t n = Menor(TamanhoTexto(de, maximo), campo.tamanhoPessoa - 1);
        std::memcpy(para, de, n);
        para[n] = 0;
        break;
      }
      case TipoCampo::Bytes:
        // No size is compared here, so a row's maximo must fit both fields.
        std::memcpy(para, de, campo.maximo);
        break;
      case TipoCampo::Centesimos: {
        WORD centesimos = 0;
        std::memcpy(&centesimos, de, sizeof centesimos);
        const CY valor = CentesimosParaMoeda(centesimos);
        std::memcpy(para, &valor, sizeof valor);
        break;
      }
    }
  }
}

// Walks the same rows in the opposite direction. Server fields without a row keep what the
// caller's record already held.
void CopiaParaServidor(std::span<const CampoCFRT> campos, const QVCFRT& pessoa, void* servidor) {
  const BYTE* const origem = reinterpret_cast<const BYTE*>(&pessoa);
  BYTE* const destino = static_cast<BYTE*>(servidor);
  for (const CampoCFRT& campo : campos) {
    const BYTE* const de = origem + campo.pessoa;
    BYTE* const para = destino + campo.servidor;
    switch (campo.tipo) {
      case TipoCampo::Numero:
        std::memcpy(para, de, Menor(campo.tamanhoPessoa, campo.tamanhoServidor));
        break;
      case TipoCampo::Alargado: {
        LONG valor = 0;
        std::memcpy(&valor, de, sizeof valor);
        // Only the low 16 bits are kept: 70000 would go out as 4464, while values from 0 to 65535
        // come back unchanged through CopiaDoServidor.
        const WORD estreito = static_cast<WORD>(valor);
        std::memcpy(para, &estreito, sizeof estreito);
        break;
      }
      case TipoCampo::Texto: {
        // Zero-padded to the server field's width.
        const std::size_t largura = campo.maximo != 0 ? Menor(campo.maximo, campo.tamanhoServidor) : campo.tamanhoServidor;
        // The scan is bounded by the QVCFRT field and the copy by the server's. A text as long as
        // the server field fills it with no terminator, which the reading side allows for.
        const std::size_t n = Menor(TamanhoTexto(de, campo.tamanhoPessoa), largura);
        std::memcpy(para, de, n);
        // The padding runs to the end of the field even when maximo is smaller, so no characters
        // of a longer earlier text remain. As n never exceeds tamanhoServidor, the subtraction
        // cannot wrap.
        std::memset(para + n, 0, campo.tamanhoServidor - n);
        break;
      }
      case TipoCampo::Bytes:
        std::memcpy(para, de, campo.maximo);
        break;
      case TipoCampo::Centesimos: {
        CY valor{};
        std::memcpy(&valor, de, sizeof valor);
        // The CY is copied out to a local first because the row gives just a byte offset; the
        // server field then receives the two bytes of the WORD.
        const WORD centesimos = MoedaParaCentesimos(valor);
        std::memcpy(para, &centesimos, sizeof centesimos);
        break;
      }
    }
  }
}
