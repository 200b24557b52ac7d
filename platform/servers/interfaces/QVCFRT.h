// QVCFRT: the suite's record of one person of the customer/supplier register
// (customer, supplier, representative, carrier): codes, names, document,
// kind and status letters, natural-person or legal-entity data, address,
// commercial percentages and texts. It crosses the host boundary by value and
// the suite's connection library fills the same bytes, so its layout is
// fixed: 2,820 bytes, 2-byte packing, texts ended by a zero byte inside their
// fields, numbers little-endian. Fields named by their offset carry the
// register's own values, which this system only copies.
//
//   QVCFRT pessoa{};
//   pessoa.numeroConta = 15;
//   if (cfrt.LeCFRT(&pessoa) == 0 && pessoa.tipoPessoa == 'F') ...
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

struct QVCFRT {
  LONG codigoCadastro;        // 0 register code
  WORD valor4;                // 4
  WORD valor6;                // 6
  WORD valores8[4];           // 8
  char contato[32];           // 16 attention line, up to 30 characters
  char texto48[22];           // 48 up to 20 characters
  char tipo;                  // 70 'C', 'F', 'R', 'T', 'D' or ' '
  char situacao;              // 71 'A' active, 'I' inactive
  char tipoPessoa;            // 72 'F' natural person, 'J' legal entity
  char marca73;               // 73 'S'/'N'
  BYTE byte74;                // 74
  char marca75;               // 75 'S'/'N'
  char marca76;               // 76 'S'/'N'
  char marca77;               // 77 'S'/'N'
  char usaPercentuais78;      // 78 'S' reads the percentages table
  BYTE byte79;                // 79
  char marca80;               // 80 'A'/'P'
  char marca81;               // 81 'S'/'N'
  BYTE opcao82;               // 82 1/0
  BYTE opcao83;               // 83 1/0
  BYTE opcao84;               // 84 1/0
  char nome[52];              // 85
  char classificacao[32];     // 137 dotted classification of the account
  char codigoTexto[32];       // 169 code as shown beside the name
  BYTE reservado201[25];
  char documento[20];         // 226 CNPJ or CPF as shown
  char texto246[16];          // 246 up to 15 characters
  char chave[11];             // 262 key text, 10 characters
  BYTE reservado273;
  BYTE byte274;               // 274
  BYTE byte275;               // 275
  BYTE byte276;               // 276
  BYTE byte277;               // 277
  BYTE byte278;               // 278
  BYTE byte279;               // 279
  BYTE byte280;               // 280
  BYTE reservado281;
  LONG numeroConta;           // 282 account number, the key of LeCFRT
  WORD valor286;              // 286
  WORD valor288;              // 288
  BYTE reservado290[6];

  // Legal entity.
  BYTE valor296[8];           // 296
  WORD valores304[2];         // 304
  char numero308[22];         // 308 20 bytes, terminator at 328
  char numero330[22];         // 330 20 bytes, terminator at 350
  char texto352[20];          // 352
  char texto372[18];          // 372 up to 16 characters
  char texto390[18];          // 390 up to 16 characters
  char texto408[14];          // 408
  char texto422[14];          // 422
  char texto436[14];          // 436
  char texto450[12];          // 450 up to 10 characters
  char texto462[12];          // 462
  char texto474[12];          // 474
  char texto486[12];          // 486
  char texto498[12];          // 498
  char texto510[6];           // 510
  BYTE byte516;               // 516
  BYTE byte517;               // 517

  // Natural person.
  BYTE valores518[2][8];      // 518
  BYTE valores534[2][8];      // 534
  WORD valor550;              // 550
  WORD valor552;              // 552
  WORD valor554;              // 554
  WORD valor556;              // 556
  char texto558[102];         // 558
  char texto660[52];          // 660
  char texto712[52];          // 712
  char texto764[42];          // 764
  char texto806[42];          // 806
  char texto848[42];          // 848
  char texto890[58];          // 890 up to 30 characters
  char estadoCivil[20];       // 948 "Casado", "Solteiro"...
  char texto968[18];          // 968 up to 16 characters
  char texto986[18];          // 986
  char texto1004[14];         // 1004
  char texto1018[14];         // 1018
  char texto1032[12];         // 1032 10 bytes, terminator at 1043
  char texto1044[8];          // 1044 6 bytes, terminator at 1051
  char texto1052[4];          // 1052
  char texto1056[4];          // 1056
  BYTE byte1060;              // 1060
  BYTE byte1061;              // 1061 legal entity
  BYTE byte1062;              // 1062
  BYTE byte1063;              // 1063
  BYTE valor1064[8];          // 1064
  WORD valor1072;             // 1072
  WORD valor1074;             // 1074
  WORD valor1076;             // 1076
  WORD valor1078;             // 1078
  char texto1080[52];         // 1080
  char texto1132[52];         // 1132
  char texto1184[42];         // 1184
  char texto1226[42];         // 1226
  char texto1268[42];         // 1268
  char texto1310[42];         // 1310 up to 40 characters
  char texto1352[42];         // 1352 up to 40 characters
  char texto1394[32];         // 1394 up to 30 characters
  char texto1426[18];         // 1426 up to 16 characters
  char documentoConjuge[16];  // 1444 unpacked and masked
  char texto1460[14];         // 1460
  char texto1474[12];         // 1474 10 bytes, terminator at 1485
  char texto1486[8];          // 1486 6 bytes, terminator at 1493
  char texto1494[4];          // 1494
  char texto1498[4];          // 1498
  BYTE byte1502;              // 1502
  BYTE byte1503;              // 1503

  // Address.
  LONG numero;                // 1504 street number
  LONG valor1508;             // 1508
  LONG valor1512;             // 1512
  WORD valor1516;             // 1516
  WORD valor1518;             // 1518
  char logradouro[42];        // 1520 street, up to 40 characters
  char texto1562[42];         // 1562 41 bytes, terminator at 1603
  char texto1604[42];         // 1604 41 bytes, terminator at 1645
  char texto1646[42];         // 1646
  char texto1688[30];         // 1688
  BYTE reservado1718[2];
  char texto1720[32];         // 1720 up to 30 characters
  char texto1752[32];         // 1752 up to 30 characters
  char complemento[44];       // 1784 up to 20 characters
  char bairro[22];            // 1828 up to 20 characters
  char cep[18];               // 1850 postal code, formatted
  char telefone1[12];         // 1868 10 bytes, terminator at 1879
  char telefone2[12];         // 1880 10 bytes, terminator at 1891
  char fax[12];               // 1892 10 bytes, terminator at 1903
  char texto1904[10];         // 1904
  char texto1914[10];         // 1914
  char ddd1[8];               // 1924 6 bytes, terminator at 1931
  char ddd2[8];               // 1932 6 bytes, terminator at 1939
  char dddFax[8];             // 1940 6 bytes, terminator at 1947
  char texto1948[5];          // 1948 4 bytes, terminator at 1952
  BYTE reservado1953;
  char situacaoEndereco;      // 1954 'I' inactive, 'A' active
  BYTE byte1955;              // 1955
  char nacional;              // 1956 'S' national address
  BYTE reservado1957;
  char semNumero;             // 1958 'S' when the address has no street number
  BYTE byte1959;              // 1959
  LONG valor1960;             // 1960
  LONG identificadorEndereco; // 1964
  char texto1968[66];         // 1968 up to 64 characters

  // Register sub-records.
  BYTE valor2034[8];          // 2034
  CY valor2042;               // 2042 hundredths
  LONG valor2050;             // 2050
  WORD valor2054;             // 2054
  WORD valor2056;             // 2056
  WORD valor2058;             // 2058
  char texto2060[6];          // 2060 4 characters, or empty
  BYTE byte2066;              // 2066
  char marca2067;             // 2067
  WORD valor2068;             // 2068
  WORD codigo2070;            // 2070
  char texto2072[18];         // 2072 up to 16 characters
  char texto2090[12];         // 2090 up to 10 characters
  char texto2102[6];          // 2102 up to 4 characters
  char texto2108[6];          // 2108 up to 4 characters
  CY percentuaisTabela[5];    // 2114 the percentages table, hundredths
  WORD valor2154;             // 2154
  WORD valor2156;             // 2156
  BYTE valor2158[8];          // 2158
  WORD valor2166;             // 2166
  WORD valor2168;             // 2168
  WORD valor2170;             // 2170
  char texto2172[20];         // 2172
  char usaPercentuais2192;    // 2192 'S' reads the percentages table
  BYTE byte2193;              // 2193
  char texto2194[32];         // 2194
  CY percentuais[4];          // 2226 hundredths
  BYTE valores2258[2][8];     // 2258
  LONG valor2274;             // 2274
  WORD valor2278;             // 2278
  BYTE reservado2280[2];
  WORD codigoComplementoEx;   // 2282 code of register method 41
  WORD valor2284;             // 2284
  WORD codigoComplemento;     // 2286 code of register method 40
  BYTE reservado2288[2];
  WORD valores2290[6];        // 2290
  WORD valor2302;             // 2302
  WORD valor2304;             // 2304
  WORD valores2306[5];        // 2306
  WORD valor2316;             // 2316
  WORD valor2318;             // 2318
  WORD valor2320;             // 2320
  char texto2322[66];         // 2322
  char texto2388[66];         // 2388
  char texto2454[62];         // 2454
  char texto2516[62];         // 2516
  char texto2578[62];         // 2578
  char texto2640[20];         // 2640
  char texto2660[18];         // 2660
  char nomeTabela[8];         // 2678 name of the percentages table
  BYTE byte2686;              // 2686
  BYTE byte2687;              // 2687
  char texto2688[20];         // 2688
  BYTE byte2708;              // 2708
  BYTE byte2709;              // 2709
  BYTE valor2710[8];          // 2710
  BYTE byte2718;              // 2718
  BYTE opcao2719;             // 2719 1/0
  BYTE byte2720;              // 2720
  BYTE opcao2721;             // 2721 1/0
  LONG valor2722;             // 2722
  LONG valor2726;             // 2726
  char texto2730[66];         // 2730 66 bytes, not terminated when full
  BYTE byte2796;              // 2796
  BYTE opcao2797;             // 2797 1/0
  LONG valor2798;             // 2798
  WORD valor2802;             // 2802
  BYTE reservado2804[16];
};

#pragma pack(pop)

static_assert(sizeof(QVCFRT) == 2820);
static_assert(offsetof(QVCFRT, contato) == 16);
static_assert(offsetof(QVCFRT, tipo) == 70);
static_assert(offsetof(QVCFRT, opcao84) == 84);
static_assert(offsetof(QVCFRT, nome) == 85);
static_assert(offsetof(QVCFRT, classificacao) == 137);
static_assert(offsetof(QVCFRT, codigoTexto) == 169);
static_assert(offsetof(QVCFRT, documento) == 226);
static_assert(offsetof(QVCFRT, chave) == 262);
static_assert(offsetof(QVCFRT, byte274) == 274);
static_assert(offsetof(QVCFRT, numeroConta) == 282);
static_assert(offsetof(QVCFRT, valor296) == 296);
static_assert(offsetof(QVCFRT, numero308) == 308);
static_assert(offsetof(QVCFRT, texto352) == 352);
static_assert(offsetof(QVCFRT, texto450) == 450);
static_assert(offsetof(QVCFRT, texto510) == 510);
static_assert(offsetof(QVCFRT, valores518) == 518);
static_assert(offsetof(QVCFRT, texto558) == 558);
static_assert(offsetof(QVCFRT, texto890) == 890);
static_assert(offsetof(QVCFRT, estadoCivil) == 948);
static_assert(offsetof(QVCFRT, texto1032) == 1032);
static_assert(offsetof(QVCFRT, texto1052) == 1052);
static_assert(offsetof(QVCFRT, byte1060) == 1060);
static_assert(offsetof(QVCFRT, valor1064) == 1064);
static_assert(offsetof(QVCFRT, texto1080) == 1080);
static_assert(offsetof(QVCFRT, texto1310) == 1310);
static_assert(offsetof(QVCFRT, documentoConjuge) == 1444);
static_assert(offsetof(QVCFRT, texto1474) == 1474);
static_assert(offsetof(QVCFRT, byte1502) == 1502);
static_assert(offsetof(QVCFRT, numero) == 1504);
static_assert(offsetof(QVCFRT, logradouro) == 1520);
static_assert(offsetof(QVCFRT, texto1562) == 1562);
static_assert(offsetof(QVCFRT, texto1688) == 1688);
static_assert(offsetof(QVCFRT, texto1720) == 1720);
static_assert(offsetof(QVCFRT, complemento) == 1784);
static_assert(offsetof(QVCFRT, bairro) == 1828);
static_assert(offsetof(QVCFRT, cep) == 1850);
static_assert(offsetof(QVCFRT, telefone1) == 1868);
static_assert(offsetof(QVCFRT, texto1904) == 1904);
static_assert(offsetof(QVCFRT, ddd1) == 1924);
static_assert(offsetof(QVCFRT, texto1948) == 1948);
static_assert(offsetof(QVCFRT, situacaoEndereco) == 1954);
static_assert(offsetof(QVCFRT, nacional) == 1956);
static_assert(offsetof(QVCFRT, semNumero) == 1958);
static_assert(offsetof(QVCFRT, identificadorEndereco) == 1964);
static_assert(offsetof(QVCFRT, texto1968) == 1968);
static_assert(offsetof(QVCFRT, valor2042) == 2042);
static_assert(offsetof(QVCFRT, texto2060) == 2060);
static_assert(offsetof(QVCFRT, byte2066) == 2066);
static_assert(offsetof(QVCFRT, codigo2070) == 2070);
static_assert(offsetof(QVCFRT, percentuaisTabela) == 2114);
static_assert(offsetof(QVCFRT, valor2154) == 2154);
static_assert(offsetof(QVCFRT, usaPercentuais2192) == 2192);
static_assert(offsetof(QVCFRT, percentuais) == 2226);
static_assert(offsetof(QVCFRT, valores2258) == 2258);
static_assert(offsetof(QVCFRT, codigoComplementoEx) == 2282);
static_assert(offsetof(QVCFRT, codigoComplemento) == 2286);
static_assert(offsetof(QVCFRT, valores2290) == 2290);
static_assert(offsetof(QVCFRT, valor2320) == 2320);
static_assert(offsetof(QVCFRT, texto2322) == 2322);
static_assert(offsetof(QVCFRT, texto2454) == 2454);
static_assert(offsetof(QVCFRT, nomeTabela) == 2678);
static_assert(offsetof(QVCFRT, texto2688) == 2688);
static_assert(offsetof(QVCFRT, byte2708) == 2708);
static_assert(offsetof(QVCFRT, valor2710) == 2710);
static_assert(offsetof(QVCFRT, valor2722) == 2722);
static_assert(offsetof(QVCFRT, texto2730) == 2730);
static_assert(offsetof(QVCFRT, valor2798) == 2798);
static_assert(offsetof(QVCFRT, valor2802) == 2802);
