// The records of the customer/supplier register server (ICadastroCFRT): the
// main record of a person and its sub-records (company, person, person 2,
// address, texts, the 23 and 29 records), the percentage table, the block
// item of a batch read, the one-character list item, the salesman, and the
// records its pass-through slots carry.
//
// They cross the server boundary byte for byte: 2-byte packing, the sizes and
// offsets of the original. Fields named by their offset (`valor54`,
// `texto96`) are the register's own; the client copies them unchanged. Texts
// are CP1252 bytes in fixed fields, zero-padded; a field as wide as its text
// carries no terminator.
//
//   REG_CFRT_PRINCIPAL principal{};
//   principal.tipo = CFRT_TIPO_CLIENTE | CFRT_PESSOA_FISICA;
//   std::memcpy(principal.nome, "Ana", 3);
//   cadastro->GravaPrincipal(codigo, &principal);
#pragma once

#include <cstddef>

#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "win32/WinTypes.h"

// Bits of REG_CFRT_PRINCIPAL::tipo: the kind (the first set bit of 0 to 4
// names it), inactive, natural person.
enum : BYTE {
  CFRT_TIPO_CLIENTE = 0x01,
  CFRT_TIPO_FORNECEDOR = 0x02,
  CFRT_TIPO_REPRESENTANTE = 0x04,
  CFRT_TIPO_TRANSPORTADORA = 0x08,
  CFRT_TIPO_QUINTO = 0x10,
  CFRT_INATIVO = 0x40,
  CFRT_PESSOA_FISICA = 0x80,
};

// Bits of REG_CFRT_ENDERECO::situacao.
enum : BYTE {
  CFRT_ENDERECO_INATIVO = 0x01,
  CFRT_ENDERECO_NACIONAL = 0x02,
  CFRT_ENDERECO_SEM_NUMERO = 0x04,
};

#pragma pack(push, 2)

// The register's main record of a person (798 bytes).
struct REG_CFRT_PRINCIPAL {
  BYTE tipo;                   // 0 kind, status and person-type bits
  BYTE opcoes;                 // 1 bits 0 to 3
  BYTE usaPercentuais2;        // 2 'S': the percentage table is read
  BYTE byte3;                  // 3
  char texto4[20];             // 4
  char contato[30];            // 24 attention line of a representative's address
  WORD valor54;                // 54
  BYTE byte56;                 // 56
  BYTE byte57;                 // 57
  BYTE byte58;                 // 58
  BYTE byte59;                 // 59
  WORD valor60;                // 60
  CY valor62;                  // 62
  CY valor70;                  // 70
  WORD valor78;                // 78
  WORD numeroConta;            // 80 the person's account in the plan (0: none)
  BYTE reservado82[2];
  WORD quantidade29;           // 84 above 0: the 29 record is read
  BYTE opcoes86;               // 86 bits 0 to 7
  BYTE usaPercentuais;         // 87 'S': the percentage table is read
  WORD tabelaPercentuais;      // 88 code of the percentage table
  WORD valor90;                // 90
  WORD valor92;                // 92
  BYTE byte94;                 // 94
  BYTE byte95;                 // 95
  char texto96[20];            // 96
  CY valor116;                 // 116
  WORD valor124;               // 124
  WORD valor126;               // 126
  LONG valor128;               // 128
  WORD valor132;               // 132
  char chave[12];              // 134 key text, 10 characters
  char nome[52];               // 146
  char documento[20];          // 198 CNPJ or CPF as shown
  WORD valor218;               // 218
  BYTE byte220;                // 220
  BYTE byte221;                // 221
  WORD valor222;               // 222
  char texto224[32];           // 224
  BYTE reservado256[2];
  WORD codigoComplementoEx;    // 258 code of LeComplementoEx
  WORD valor260;               // 260
  WORD codigoComplemento;      // 262 code of LeComplemento
  BYTE reservado264[2];
  WORD valores266[6];          // 266 to 276
  BYTE byte278;                // 278
  BYTE byte279;                // 279
  char texto280[66];           // 280
  char texto346[66];           // 346
  CY valor412;                 // 412
  char texto420[62];           // 420
  char texto482[62];           // 482
  char texto544[62];           // 544
  WORD valor606;               // 606
  WORD valor608;               // 608
  char texto610[20];           // 610
  WORD valores630[5];          // 630 to 638
  WORD percentuais[4];         // 640 to 646, hundredths
  BYTE byte648;                // 648
  BYTE byte649;                // 649
  char texto650[20];           // 650
  WORD valor670;               // 670
  WORD valor672;               // 672
  WORD valores674[4];          // 674 to 680
  char texto682[15];           // 682
  BYTE reservado697;
  BYTE byte698;                // 698
  BYTE reservado699;
  WORD valor700;               // 700
  LONG valor702;               // 702
  WORD valor706;               // 706
  char texto708[66];           // 708
  BYTE byte774;                // 774
  BYTE reservado775;
  LONG valor776;               // 776
  WORD valor780;               // 780
  BYTE reservado782[16];
};

// Legal-entity data (216 bytes).
struct REG_CFRT_EMPRESA {
  char texto0[16];             // 0
  char texto16[16];            // 16
  char numero32[20];           // 32 20 digits
  char numero52[20];           // 52 20 digits
  char texto72[10];            // 72
  CY valor82;                  // 82
  WORD valor90;                // 90
  WORD valor92;                // 92
  char texto94[20];            // 94
  char texto114[14];           // 114
  char texto128[14];           // 128
  char texto142[12];           // 142
  char texto154[12];           // 154
  char texto166[12];           // 166
  char texto178[12];           // 178
  char texto190[14];           // 190
  char texto204[6];            // 204
  BYTE opcoes;                 // 210 the main record's byte 1
  BYTE byte211;                // 211
  BYTE byte212;                // 212
  BYTE byte213;                // 213
  BYTE byte214;                // 214
  BYTE reservado215;
};

// Natural-person data (540 bytes).
struct REG_CFRT_PESSOA {
  CY valor0;                   // 0
  CY valor8;                   // 8
  WORD valor16;                // 16
  WORD quantidade2;            // 18 above 0: the person 2 record is read
  WORD valor20;                // 20
  CY valor22;                  // 22
  CY valor30;                  // 30
  BYTE reservado38[24];
  char texto62[30];            // 62
  char texto92[16];            // 92
  char texto108[10];           // 108
  char texto118[6];            // 118
  BYTE estadoCivil;            // 124 'C', 'S', 'D', 'V', 'X', 'Z'
  BYTE byte125;                // 125
  WORD valor126;               // 126
  WORD valor128;               // 128
  char texto130[102];          // 130
  char texto232[52];           // 232
  char texto284[52];           // 284
  char texto336[42];           // 336
  char texto378[42];           // 378
  char texto420[42];           // 420
  char texto462[18];           // 462
  char texto480[14];           // 480
  char texto494[14];           // 494
  char texto508[4];            // 508
  char texto512[4];            // 512
  BYTE byte516;                // 516
  BYTE byte517;                // 517
  BYTE reservado518[4];
  char texto522[18];           // 522
};

// Further natural-person data (422 bytes; the client's buffer has 424).
struct REG_CFRT_PESSOA2 {
  CY valor0;                   // 0
  WORD valor8;                 // 8
  char texto10[40];            // 10
  char texto50[40];            // 50
  char texto90[16];            // 90
  char texto106[30];           // 106
  char texto136[10];           // 136
  char texto146[6];            // 146
  BYTE documento[6];           // 152 packed digits, two to a byte
  WORD valor158;               // 158
  WORD valor160;               // 160
  WORD valor162;               // 162
  char texto164[52];           // 164
  char texto216[52];           // 216
  char texto268[42];           // 268
  char texto310[42];           // 310
  char texto352[42];           // 352
  char texto394[14];           // 394
  char texto408[4];            // 408
  char texto412[4];            // 412
  BYTE byte416;                // 416
  BYTE byte417;                // 417
  BYTE reservado418[4];
};

// The address with phones (426 bytes; the client's buffer has 428).
struct REG_CFRT_ENDERECO {
  LONG identificador;          // 0 0 when written: a new address
  LONG numero;                 // 4 street number
  LONG valor8;                 // 8
  LONG cep;                    // 12 postal code as a number
  LONG valor16;                // 16
  WORD valor20;                // 20
  WORD quantidadeTextos;       // 22 above 0: the texts record is read
  WORD valor24;                // 24
  char logradouro[40];         // 26 street
  char complemento[20];        // 66
  BYTE reservado86[20];
  char bairro[20];             // 106 neighbourhood
  char texto126[30];           // 126
  char texto156[30];           // 156
  char telefone1[10];          // 186
  char ddd1[6];                // 196
  char telefone2[10];          // 202
  char ddd2[6];                // 212
  char fax[10];                // 218
  char dddFax[6];              // 228
  char texto234[41];           // 234
  BYTE reservado275;
  char texto276[30];           // 276
  char texto306[41];           // 306
  BYTE reservado347[5];
  char texto352[4];            // 352
  BYTE situacao;               // 356 CFRT_ENDERECO_* bits
  BYTE byte357;                // 357
  BYTE reservado358[2];
  LONG valor360;               // 360
  char texto364[10];           // 364
  char texto374[42];           // 374
  char texto416[10];           // 416
};

// Two texts of 64 characters (128 bytes).
struct REG_CFRT_TEXTOS {
  char texto1[64];             // 0
  char texto2[64];             // 64
};

// The record of slots 21 and 23 (30 bytes).
struct REG_CFRT_23 {
  CY valor0;                   // 0
  LONG valor8;                 // 8
  WORD valor12;                // 12
  WORD valor14;                // 14
  char texto16[4];             // 16 empty when byte20 is not 0
  BYTE byte20;                 // 20
  BYTE byte21;                 // 21
  WORD percentual22;           // 22 hundredths
  WORD valor24;                // 24
  BYTE byte26;                 // 26
  BYTE byte27;                 // 27
  WORD valor28;                // 28
};

// The record of slots 29 and 30 (36 bytes).
struct REG_CFRT_29 {
  WORD codigo;                 // 0
  char texto2[16];             // 2
  char texto18[4];             // 18
  char texto22[4];             // 22
  char texto26[10];            // 26
};

// A percentage table (20 bytes): five values in hundredths and its name.
struct REG_CFRT_PERCENTUAIS {
  WORD percentuais[5];         // 0 to 8
  char nome[10];               // 10
};

// The head of a batch-read item (144 bytes): the person as an account.
struct REG_CFRT_CABECALHO_LOTE {
  WORD numeroConta;            // 0
  BYTE reservado2[12];
  char nome[50];               // 14
  WORD codigoCadastro;         // 64
  BYTE reservado66[2];
  char classificacao[32];      // 68
  char codigo[32];             // 100 code text
  BYTE byte132;                // 132
  BYTE reservado133;
  BYTE documento[6];           // 134 base digits, packed two to a byte
  char digitos[2];             // 140 check digits; zero when absent
  BYTE byte142;                // 142
  BYTE reservado143;
};

// One person of a batch read (2,740 bytes); the item of a 0 code has its
// first four bytes zero.
struct REG_CFRT_LOTE {
  REG_CFRT_CABECALHO_LOTE cabecalho;  // 0
  REG_CFRT_PRINCIPAL principal;       // 144
  REG_CFRT_EMPRESA empresa;           // 942
  REG_CFRT_PESSOA pessoa;             // 1158
  REG_CFRT_PESSOA2 pessoa2;           // 1698
  REG_CFRT_ENDERECO endereco;         // 2120
  REG_CFRT_TEXTOS textos;             // 2546
  REG_CFRT_23 registro23;             // 2674
  REG_CFRT_29 registro29;             // 2704
};

// An item of a one-character list (32 bytes).
struct REG_CFRT_ITEM_LISTA {
  char texto[30];              // 0
  BYTE byte30;                 // 30
  BYTE byte31;                 // 31
};

// A salesman as the server keeps it (152 bytes).
struct REG_CFRT_VENDEDOR {
  WORD codigo;                 // 0
  WORD grupo;                  // 2
  LONG valor4;                 // 4
  LONG valor8;                 // 8
  WORD valor12;                // 12
  WORD valor14;                // 14
  char nome[66];               // 16
  char texto82[50];            // 82
  char texto132[12];           // 132
  char texto144[4];            // 144
  BYTE byte148;                // 148
  BYTE byte149;                // 149
  BYTE situacao;               // 150 bit 0: inactive
  BYTE reservado151;
};

// The 6-byte key of slots 52 and 56 (8 bytes on the call).
struct REG_CFRT_CHAVE {
  LONG valor;
  WORD valor2;
};

// An item of LeComplementoEx (56 bytes): a value, then a text.
struct REG_CFRT_ITEM_COMPLEMENTO {
  WORD valor;                  // 0
  char texto[54];              // 2
};

// The captions of ContaComplementos: four of 22 characters.
struct REG_CFRT_ROTULOS {
  char rotulos[4][22];         // 0, 22, 44, 66
};

using REG_CFRT_COMPLEMENTO = REG_OPACO<252>;         // slot 40
using REG_CFRT_COMPLEMENTO_ENDERECO = REG_OPACO<1706>;  // slots 35, 36
using REG_CFRT_46 = REG_OPACO<458>;
using REG_CFRT_54 = REG_OPACO<32>;
using REG_CFRT_58 = REG_OPACO<384>;

#pragma pack(pop)

static_assert(sizeof(REG_CFRT_PRINCIPAL) == 798);
static_assert(offsetof(REG_CFRT_PRINCIPAL, contato) == 24);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor54) == 54);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor62) == 62);
static_assert(offsetof(REG_CFRT_PRINCIPAL, numeroConta) == 80);
static_assert(offsetof(REG_CFRT_PRINCIPAL, quantidade29) == 84);
static_assert(offsetof(REG_CFRT_PRINCIPAL, tabelaPercentuais) == 88);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto96) == 96);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor116) == 116);
static_assert(offsetof(REG_CFRT_PRINCIPAL, chave) == 134);
static_assert(offsetof(REG_CFRT_PRINCIPAL, nome) == 146);
static_assert(offsetof(REG_CFRT_PRINCIPAL, documento) == 198);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto224) == 224);
static_assert(offsetof(REG_CFRT_PRINCIPAL, codigoComplementoEx) == 258);
static_assert(offsetof(REG_CFRT_PRINCIPAL, codigoComplemento) == 262);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valores266) == 266);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto280) == 280);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor412) == 412);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto544) == 544);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto610) == 610);
static_assert(offsetof(REG_CFRT_PRINCIPAL, percentuais) == 640);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto650) == 650);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto682) == 682);
static_assert(offsetof(REG_CFRT_PRINCIPAL, byte698) == 698);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor702) == 702);
static_assert(offsetof(REG_CFRT_PRINCIPAL, texto708) == 708);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor776) == 776);
static_assert(offsetof(REG_CFRT_PRINCIPAL, valor780) == 780);

static_assert(sizeof(REG_CFRT_EMPRESA) == 216);
static_assert(offsetof(REG_CFRT_EMPRESA, texto72) == 72);
static_assert(offsetof(REG_CFRT_EMPRESA, valor82) == 82);
static_assert(offsetof(REG_CFRT_EMPRESA, texto94) == 94);
static_assert(offsetof(REG_CFRT_EMPRESA, texto190) == 190);
static_assert(offsetof(REG_CFRT_EMPRESA, opcoes) == 210);
static_assert(offsetof(REG_CFRT_EMPRESA, byte214) == 214);

static_assert(sizeof(REG_CFRT_PESSOA) == 540);
static_assert(offsetof(REG_CFRT_PESSOA, quantidade2) == 18);
static_assert(offsetof(REG_CFRT_PESSOA, valor22) == 22);
static_assert(offsetof(REG_CFRT_PESSOA, texto62) == 62);
static_assert(offsetof(REG_CFRT_PESSOA, estadoCivil) == 124);
static_assert(offsetof(REG_CFRT_PESSOA, texto130) == 130);
static_assert(offsetof(REG_CFRT_PESSOA, texto420) == 420);
static_assert(offsetof(REG_CFRT_PESSOA, texto508) == 508);
static_assert(offsetof(REG_CFRT_PESSOA, texto522) == 522);

static_assert(sizeof(REG_CFRT_PESSOA2) == 422);
static_assert(offsetof(REG_CFRT_PESSOA2, texto10) == 10);
static_assert(offsetof(REG_CFRT_PESSOA2, texto106) == 106);
static_assert(offsetof(REG_CFRT_PESSOA2, documento) == 152);
static_assert(offsetof(REG_CFRT_PESSOA2, texto164) == 164);
static_assert(offsetof(REG_CFRT_PESSOA2, texto394) == 394);
static_assert(offsetof(REG_CFRT_PESSOA2, byte416) == 416);

static_assert(sizeof(REG_CFRT_ENDERECO) == 426);
static_assert(offsetof(REG_CFRT_ENDERECO, cep) == 12);
static_assert(offsetof(REG_CFRT_ENDERECO, quantidadeTextos) == 22);
static_assert(offsetof(REG_CFRT_ENDERECO, logradouro) == 26);
static_assert(offsetof(REG_CFRT_ENDERECO, complemento) == 66);
static_assert(offsetof(REG_CFRT_ENDERECO, bairro) == 106);
static_assert(offsetof(REG_CFRT_ENDERECO, telefone1) == 186);
static_assert(offsetof(REG_CFRT_ENDERECO, dddFax) == 228);
static_assert(offsetof(REG_CFRT_ENDERECO, texto234) == 234);
static_assert(offsetof(REG_CFRT_ENDERECO, texto306) == 306);
static_assert(offsetof(REG_CFRT_ENDERECO, texto352) == 352);
static_assert(offsetof(REG_CFRT_ENDERECO, situacao) == 356);
static_assert(offsetof(REG_CFRT_ENDERECO, valor360) == 360);
static_assert(offsetof(REG_CFRT_ENDERECO, texto374) == 374);
static_assert(offsetof(REG_CFRT_ENDERECO, texto416) == 416);

static_assert(sizeof(REG_CFRT_TEXTOS) == 128);
static_assert(sizeof(REG_CFRT_23) == 30);
static_assert(offsetof(REG_CFRT_23, texto16) == 16);
static_assert(offsetof(REG_CFRT_23, percentual22) == 22);
static_assert(offsetof(REG_CFRT_23, valor28) == 28);
static_assert(sizeof(REG_CFRT_29) == 36);
static_assert(offsetof(REG_CFRT_29, texto26) == 26);
static_assert(sizeof(REG_CFRT_PERCENTUAIS) == 20);
static_assert(offsetof(REG_CFRT_PERCENTUAIS, nome) == 10);

static_assert(sizeof(REG_CFRT_CABECALHO_LOTE) == 144);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, nome) == 14);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, codigoCadastro) == 64);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, classificacao) == 68);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, codigo) == 100);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, documento) == 134);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, digitos) == 140);
static_assert(offsetof(REG_CFRT_CABECALHO_LOTE, byte142) == 142);
static_assert(sizeof(REG_CFRT_LOTE) == 2740);
static_assert(offsetof(REG_CFRT_LOTE, principal) == 144);
static_assert(offsetof(REG_CFRT_LOTE, empresa) == 942);
static_assert(offsetof(REG_CFRT_LOTE, pessoa) == 1158);
static_assert(offsetof(REG_CFRT_LOTE, pessoa2) == 1698);
static_assert(offsetof(REG_CFRT_LOTE, endereco) == 2120);
static_assert(offsetof(REG_CFRT_LOTE, textos) == 2546);
static_assert(offsetof(REG_CFRT_LOTE, registro23) == 2674);
static_assert(offsetof(REG_CFRT_LOTE, registro29) == 2704);

static_assert(sizeof(REG_CFRT_ITEM_LISTA) == 32);
static_assert(sizeof(REG_CFRT_VENDEDOR) == 152);
static_assert(offsetof(REG_CFRT_VENDEDOR, nome) == 16);
static_assert(offsetof(REG_CFRT_VENDEDOR, texto132) == 132);
static_assert(offsetof(REG_CFRT_VENDEDOR, byte148) == 148);
static_assert(offsetof(REG_CFRT_VENDEDOR, situacao) == 150);
static_assert(sizeof(REG_CFRT_CHAVE) == 6);
static_assert(sizeof(REG_CFRT_ITEM_COMPLEMENTO) == 56);
static_assert(sizeof(REG_CFRT_ROTULOS) == 88);
static_assert(sizeof(REG_CFRT_COMPLEMENTO) == 252);
static_assert(sizeof(REG_CFRT_COMPLEMENTO_ENDERECO) == 1706);
static_assert(sizeof(REG_CFRT_46) == 458);
static_assert(sizeof(REG_CFRT_54) == 32);
static_assert(sizeof(REG_CFRT_58) == 384);
