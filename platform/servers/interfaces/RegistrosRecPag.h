// The records of the receivables/payables server (IQVZR_RecPag): the title,
// the settlement, the value line, the filter and selection of titles, the
// highlight, the occurrences, and the other records its slots exchange.
//
// They cross the server boundary byte for byte: 2-byte packing, the sizes
// and offsets of the original; a BSTR or pointer inside takes the 4-byte
// handle slot of com/Handles.h. Bytes without a name belong to the server
// and are carried unchanged. Amounts are CY, dates 16-bit compact dates,
// texts CP1252 bytes ended by a zero byte.
//
//   tagREG_RECPAGPS titulo{};
//   titulo.numero = 42;
//   titulo.emissao = data;                 // compact date
//   const bool aReceber = titulo.tipo == 'R';
#pragma once

#include <cstddef>
#include <type_traits>

#include "com/Handles.h"
#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One receivable or payable title (572 bytes). Its key at the server is the
// month/year of `emissao` with `numero`.
struct tagREG_RECPAGPS {
  LONG numero;             // 0
  CY valorMoeda;           // 4 "Valor Moeda"
  CY valorTitulo;          // 12 "Valor Título"
  CY valorJuros;           // 20 "Valor Juros"
  CY valorCobranca;        // 28 "Valor Cobrança"
  // The amounts of the net value; each stands 18 bytes (the last three 26)
  // before the settlement's amount of the same role and sign.
  CY desconto;             // 36 subtracted
  BYTE reservado44[8];
  CY multa;                // 52 added
  CY juros;                // 60 added
  CY devolucoes;           // 68 subtracted
  CY abatimentos;          // 76 subtracted
  CY variacaoMonetaria;    // 84 added
  CY variacaoCambial;      // 92 added
  CY adiantamento;         // 100 subtracted
  CY comissao;             // 108 subtracted
  CY despesaCobranca;      // 116 subtracted, added for a payable
  CY inadimplencia;        // 124 subtracted
  CY retencoes;            // 132 subtracted
  BYTE reservado140[48];
  CY taxaAdministrativa;   // 188 subtracted
  CY valorOutros1;         // 196 added
  CY valorOutros2;         // 204 subtracted
  CY valorBaixado;         // 212 settled so far; base of the net value
  CY valorBaseSubstituto;  // 220 the base instead of 212 when above 0
  BYTE reservado228[26];
  LONG numeroNossoNumero;  // 254 shown under "Nosso Número"
  LONG clienteFornecedor;  // 258 "Cliente/Fornecedor"
  LONG documentoContabil;  // 262 "Documento Contábil"
  LONG referencia266;      // 266, 270, 274: not inherited by a copy
  LONG referencia270;
  LONG referencia274;
  BYTE reservado278[4];
  LONG percJuros;            // 282 "Perc. Juros", ten-thousandths of a percent
  LONG percMulta;            // 286 "Perc. Multa"; hundredths when tipoMulta is 'S'
  LONG percDescCondicional;  // 290 "Perc. Desc. Condicional"; hundredths when tipoDesconto is 'S'
  LONG chaveCobranca;        // 294 key of the title's collection data
  LONG vinculoSubstituicao;  // 298
  LONG codigoOrigem;         // 302 monthly code of the origin title or entry
  BYTE reservado306[8];
  LONG referencia314;        // 314, 318, 322: not inherited by a copy
  LONG referencia318;
  WORD referencia322;
  WORD filial;               // 324 "Filial"
  WORD portador;             // 326 "Portador"
  WORD emissao;              // 328 "Emissão"
  WORD vencimento;           // 330 "Vencimento"
  WORD inicioVigMulta;       // 332 "Início Vig. Multa"
  WORD validadeDesconto;     // 334 "Validade Desconto"
  WORD dataContabil;         // 336 "Data Contábil"
  WORD gradeContabil;        // 338 "Grade Contábil"
  WORD dataLigadaEmissao;    // 340 emptied when a copy gets a new issue date
  WORD dataEntSai;           // 342 "Data Ent/Sai"
  WORD historico;            // 344 "Histórico"
  WORD contaContabil;        // 346 "Conta Contábil"
  WORD contaGerencial;       // 348 "Conta Gerencial"
  WORD quantidadeContabeis;  // 350 accounting lines of the classification
  BYTE reservado352[2];
  WORD filialConta;          // 354 "Filial Conta"
  WORD dataPagar;            // 356
  WORD tipoDocumento;        // 358 "Tipo Documento"
  WORD dataInicioJuros;      // 360 "Data Início Juros"
  BYTE reservado362[4];
  WORD contaBancaria;        // 366 "Conta Bancária"
  WORD quantidadeBaixas;     // 368
  WORD dataVariacaoCambial;  // 370
  char numeroTitulo[22];     // 372 "Número Título"
  char nossoNumero[22];      // 394 "Nosso Número"
  BYTE codigoBarras[24];     // 416 bar code, packed digits; cleared by a duplication template
  BYTE indiceMoeda;          // 440
  char cobranca;             // 441 "Cobrança"
  char formaPagto;           // 442 "Forma Pagto"
  char tipo;                 // 443 'R' receivable, anything else payable
  BYTE reservado444;
  char temOcorrencias;       // 445 'S'
  char previsao;             // 446 "Previsão"
  BYTE reservado447[2];
  BYTE marcasNaoCopiadas[2]; // 449
  char temComissoes;         // 451 'S'
  BYTE reservado452[4];
  char periodoJuros;         // 456 'D', 'M' or 'A'
  BYTE estadoCalculo;        // 457 interest, fine, discount only while 0 or 1
  BYTE reservado458;
  char temValores;           // 459 'S'
  char tipoMulta;            // 460 'S'/'s' fixed amount
  char tipoDesconto;         // 461 'S'/'s' fixed amount
  char estadoAutorizacao;    // 462
  BYTE reservado463;
  char substituido;          // 464
  char indicadorOcorrencia;  // 465
  BYTE reservado466;
  BYTE tipoRetencao;         // 467 bits of the withheld tax (TipoRetencao)
  char retencao;             // 468 'S' on a withholding title
  BYTE reservado469[2];
  BYTE origemRetencao;       // 471
  BYTE reservado472;
  BYTE marcaNaoCopiada;      // 473
  BYTE reservado474[98];
};

// The bits of tagREG_RECPAGPS::tipoRetencao.
enum TipoRetencao : BYTE {
  RETENCAO_IRRF = 1,
  RETENCAO_ISS = 2,
  RETENCAO_PIS_COFINS_CSLL = 8,
  RETENCAO_PIS = 16,
  RETENCAO_COFINS = 32,
  RETENCAO_CSLL = 64,
};

// One settlement of a title (316 bytes). Its key is the title's key
// (mesAno, numeroTitulo) with numeroBaixa.
struct tagREG_BAIXAPS {
  WORD mesAno;                 // 0
  LONG numeroTitulo;           // 2
  LONG numeroBaixa;            // 6
  BYTE reservado10[4];
  LONG clienteFornecedor;      // 14
  BYTE reservado18[12];
  LONG numeroRecibo;           // 30 0: no receipt
  BYTE reservado34[2];
  WORD dataBaixa;              // 36 "Data Baixa"
  CY valorPrincipal;           // 38 "Vlr. Líquido"; base of the net value
  CY valorBaseSubstituto;      // 46 the base instead of 38 when above 0
  CY desconto;                 // 54 "Desconto"
  CY despesasCartoriais;       // 62 "Despesas Cartoriais"
  CY multa;                    // 70 "Multa"
  CY juros;                    // 78 "Juros"
  CY devolucoes;               // 86 "Devoluções"
  CY abatimentos;              // 94 "Abatimentos"
  CY variacaoMonetaria;        // 102 "Variação Monetária"
  CY variacaoCambial;          // 110 "Variação Cambial"
  CY adiantamento;             // 118 "Adiantamento"
  CY comissao;                 // 126 "Comissão"
  CY despesaCobranca;          // 134 "Despesa Cobrança"
  CY inadimplencia;            // 142 "Inadimplência"
  CY retencoes;                // 150 "Retenções"
  BYTE reservado158[8];
  CY retencaoPisCofinsCsll;    // 166 166-213: the withholding composition
  CY retencaoPis;              // 174
  CY retencaoCofins;           // 182
  CY retencaoCsll;             // 190
  CY outrasRetencoes;          // 198
  CY retencaoIrrf;             // 206
  CY taxaAdministrativa;       // 214 "Taxa Administrativa"
  CY valorOutros1;             // 222
  CY valorOutros2;             // 230
  WORD banco;                  // 238 "Banco"
  WORD vencimentoPagto;        // 240 "Vcto. Pagto"
  WORD disponibilidade;        // 242 "Disponibilidade"
  WORD filial;                 // 244 "Filial"
  BYTE reservado246[6];
  BstrSlot texto;              // 252
  BYTE reservado256[14];
  char numero[21];             // 270 "Número"
  char marca291;               // 291
  char indicador;              // 292
  BYTE reservado293;
  char agendada;               // 294 'S': dated after today counts as future-dated
  BYTE reservado295[3];
  char marcaCompensacao;       // 298 'S'
  BYTE reservado299;
  char tipoGrupo;              // 300
  BYTE reservado301[15];
};

// One value line of a title or entry (96 bytes).
struct tagREG_VALORES_RECPAGPS {
  CY valor;                  // 0 the line's amount
  CY valorLiquido;           // 8 type 2: the invoice's net value
  CY base;                   // 16 withholdings: tax base
  CY dependentes;            // 24 withholdings: dependants amount
  CY aliquota;               // 32 withholdings: rate in percent
  BYTE reservado40[4];
  LONG destaque;             // 44 type 3: highlight code
  LONG conta;                // 48 type 3: account
  WORD data;                 // 52 the invoice's date
  char codigoImposto[6];     // 54 withholdings: tax code
  char serie[6];             // 60 type 2: series
  char numero[14];           // 66 fatura or invoice number
  char natureza;             // 80 type 3: 'D' or 'C'
  BYTE tipo;                 // 81 line type
  BYTE reservado82;
  char contabilizaNaBaixa;   // 83 'S' or 'N'
  BYTE reservado84[12];
};

// The values block of BuscaValores: the invoices' descriptions, one line
// each ended by a line feed, then the lines.
struct REG_BLOCO_VALORES {
  BstrSlot descricoes;
  WORD quantidade;
  Ptr32<tagREG_VALORES_RECPAGPS> linhas;
};

// The title filter of SetFiltro (272 bytes).
struct REG_FILTRO_RECPAGPS {
  BYTE reservado0[40];
  LONG chaveCheque;          // 40
  BYTE reservado44[6];
  WORD dataInicial;          // 50
  WORD dataFinal;            // 52
  BYTE reservado54[2];
  WORD ponteiroCarteira;     // 56
  BYTE reservado58[4];
  WORD ponteiroDocumento;    // 62
  BYTE reservado64[22];
  BstrSlot contas;           // 86 account list
  BYTE reservado90[110];
  char tipoData;             // 200
  char opcoes[61];           // 201-261 option bytes; opcoes[i] is byte 201 + i
  char marcaFiltro;          // 262 'S' whenever the data object sets or resets the filter
  char opcoesFinais[9];      // 263-271; opcoesFinais[i] is byte 263 + i
};

// A title selection (290 bytes): the filter and the six values of
// BuscaQuantidade after it.
struct REG_SELECAO_TITULOS {
  REG_FILTRO_RECPAGPS filtro;
  BstrSlot tipoTitulo;       // 272 "P", "R", "T", a blank or none
  WORD data1;                // 276
  WORD data2;                // 278
  WORD quarto;               // 280 callers pass 0
  LONG pessoa;               // 282 position of the customer or supplier
  BstrSlot tipoData;         // 286 "L", "V", a blank...
};

// One highlight (charge or discount) name (42 bytes).
struct tagREG_DESTAQUEPS {
  WORD codigo;               // 0
  BYTE reservado2[10];
  char nome[30];             // 12
};

// One occurrence of a title as GetOcorrencia_1 answers it (52 bytes).
using tagREG_OCORRENCIA_1_PS = REG_OPACO<52>;

// One 40-byte occurrence of a title (due-date extensions among them).
struct tagREG_OCORRENCIA_PS {
  BYTE reservado0[4];
  LONG numero;               // 4 the title's number
  BYTE reservado8[4];
  WORD mesAno;               // 12 month/year of the title's issue date
  BYTE reservado14[4];
  WORD dataOcorrencia;       // 18
  WORD novoVencimento;       // 20
  WORD inicioMulta;          // 22 fine applies from
  WORD inicioJuros;          // 24 interest runs from
  WORD data;                 // 26 the due date before the extension
  BstrSlot descricao;        // 28
  BYTE reservado32;
  BYTE marca;                // 33 1: the entry counts
  char excluida;             // 34 'S': deleted by the user
  BYTE reservado35[5];
};

// A compensation of receivables against payables as the server keeps it
// (52 bytes): its date, its reason and the number it is found by.
struct tagREG_COMPENSACAOPS {
  BYTE reservado0[12];
  WORD data;                 // 12 compact date
  BstrSlot motivo;           // 14
  BYTE reservado18[2];
  LONG numero;               // 20
  BYTE reservado24[28];
};

// The module's master (parameter) record (1,322 bytes).
using REG_MESTRE_RECPAGPS = REG_OPACO<1322>;

// One advance of a customer/supplier as seen from a title or a settlement
// (28 bytes).
struct tagREG_ADIANTAMENTOSPS {
  CY valor;                  // 0 destined to the title read; in a choice, the amount used
  CY saldo;                  // 8 open balance of the advance
  BYTE reservado16[4];
  LONG numero;               // 20 number of the advance's treasury entry
  WORD mesAno;               // 24 month/year of the entry date
  BYTE estado;               // 26 0 free, 1 tied to the title read, 2 and 3 tied to others
  BYTE reservado27;
};

// Credits from returns.
struct REG_FILTRO_CREDITOS {
  LONG zero;
  WORD dataInicial;
  WORD dataFinal;
  LONG pessoa;
  LONG zeroFinal;
};
struct REG_QUANTIDADE_CREDITOS {
  LONG quantidade;
  Ptr32<REG_PONTEIRO_PS> ponteiros;  // the caller frees it after BuscaCreditos
};
struct REG_USO_CREDITO {
  CY valorUsado;             // 0
  BYTE reservado8[8];
  LONG numeroBaixa;          // 16
  BYTE reservado20[4];
  WORD mesAno;               // 24
  BYTE reservado26[2];
};
// A credit of a customer from a return, or one use of it (52 bytes).
struct REG_CREDITO_PS {
  LONG chave;                // 0
  LONG flags;                // 4 CREDITO_USO: a use of a credit
  LONG codigoMensal;         // 8 of the title (a use: the settled title)
  BYTE reservado12[8];
  char documento[14];        // 20 document number
  WORD data;                 // 34
  CY valor;                  // 36
  CY saldo;                  // 44 what is left of the credit (rows read for a settlement)
};
inline constexpr LONG CREDITO_USO = 2;
// Modes of BuscaCreditos: rows for a query or report, rows for a settlement
// (each with what is left of the credit).
inline constexpr LONG MODO_CREDITOS_CONSULTA = 0;
inline constexpr LONG MODO_CREDITOS_EDICAO = 1;

// Collection data of a title (32 bytes).
struct REG_DADOS_COBRANCA {
  BYTE reservado0[8];
  WORD carteira;             // 8
  BYTE reservado10[6];
  WORD data;                 // 16
  BYTE reservado18[14];
};

// The filter of a register entry's financial position (24 bytes, by
// value): 16-bit words.
struct REG_FILTRO_FINANCEIRO {
  WORD dataInicial;          // 0 start of the period (0: none)
  WORD dataFinal;            // 2 end of the period and the day the position is taken (0: none)
  WORD codigo;               // 4 the customer/supplier as its titles, cheques and entries name it
  WORD zero6;                // 6
  WORD opcoes;               // 8 32 from the register listing
  WORD considerarJuros;      // 10 1: the interest of overdue titles counts
  WORD categoria1;           // 12 the caller's category filters (0: any); the position
  WORD categoria2;           // 14   does not depend on them
  WORD categoria3;           // 16
  BYTE reservado18[6];
};

// A register entry's financial position (152 bytes). "Open" is the title's
// value less what was settled up to the day the position is taken; "in the
// period" bounds the issue date of a title, the date of a settlement. A
// title is overdue, and a settlement late, only after the day it may be
// paid without delay: its due date, or the next working day of its
// branch's calendar when that falls on a weekend or a holiday. What is
// open, with the cheques held, is the credit the entry uses:
// limit - (0 + 16 + 80) + 96 is what is left of it.
struct REG_POSICAO_FINANCEIRA {
  CY aVencer;                // 0 open, due on or after the day of the position
  CY juros;                  // 8 interest (title +20) of the open overdue titles, when asked
  CY vencido;                // 16 open, due before the day of the position
  CY baixado;                // 24 settled in the period
  CY emitido;                // 32 issued in the period
  CY maiorTitulo;            // 40 the largest title issued in the period
  CY ultimoTitulo;           // 48 the last title issued in the period
  BYTE reservado56[8];
  CY mediaTitulos;           // 64 the mean title issued in the period, truncated to the CY unit
  CY baixadoComAtraso;       // 72 settled in the period after the title's due date
  CY chequesEmMaos;          // 80 cheques received from the entry up to the day of the position and still held
  CY limiteCredito;          // 88 the entry's credit limit in the register
  CY saldoAdiantamentos;     // 96 what is left of the entry's advances up to the day of the position
  BYTE reservado104[16];
  WORD vencimentoMaisAntigo; // 120 due date of the oldest open overdue title (0: none)
  WORD titulosVencidos;      // 122 open overdue titles
  WORD titulosAVencer;       // 124 open titles not yet due
  WORD dataMaiorTitulo;      // 126 issue date of the largest title
  WORD dataUltimoTitulo;     // 128 issue date of the last title
  WORD titulosEmitidos;      // 130 titles issued in the period
  BYTE reservado132[2];
  WORD titulosPagosComAtraso; // 134 titles with a settlement of the period made late
  WORD dataUltimaBaixa;      // 136 the last settlement up to the day of the position
  BYTE reservado138[14];
};
using tagREG_ASSINATURAPS = REG_OPACO<10>;
using tagREG_AUTORIZADORPS = REG_OPACO<56>;
using tagREG_TABELA_PROGRESSIVAPS = REG_OPACO<48>;
using tagREG_LANCAMENTO_AUTOMATICOPS = REG_OPACO<60>;
// Issued document (46 bytes); its handle slots at 14, 18 and 22 are the
// server's.
using tagREG_LISTAPS = REG_OPACO<46>;
// The 12-byte zero record of BuscaDocumentosEmitidos.
using REG_FILTRO_DOCUMENTOS = REG_OPACO<12>;

#pragma pack(pop)

static_assert(sizeof(tagREG_RECPAGPS) == 572);
static_assert(offsetof(tagREG_RECPAGPS, valorMoeda) == 4);
static_assert(offsetof(tagREG_RECPAGPS, valorTitulo) == 12);
static_assert(offsetof(tagREG_RECPAGPS, valorJuros) == 20);
static_assert(offsetof(tagREG_RECPAGPS, valorCobranca) == 28);
static_assert(offsetof(tagREG_RECPAGPS, desconto) == 36);
static_assert(offsetof(tagREG_RECPAGPS, multa) == 52);
static_assert(offsetof(tagREG_RECPAGPS, juros) == 60);
static_assert(offsetof(tagREG_RECPAGPS, devolucoes) == 68);
static_assert(offsetof(tagREG_RECPAGPS, abatimentos) == 76);
static_assert(offsetof(tagREG_RECPAGPS, variacaoMonetaria) == 84);
static_assert(offsetof(tagREG_RECPAGPS, variacaoCambial) == 92);
static_assert(offsetof(tagREG_RECPAGPS, adiantamento) == 100);
static_assert(offsetof(tagREG_RECPAGPS, comissao) == 108);
static_assert(offsetof(tagREG_RECPAGPS, despesaCobranca) == 116);
static_assert(offsetof(tagREG_RECPAGPS, inadimplencia) == 124);
static_assert(offsetof(tagREG_RECPAGPS, retencoes) == 132);
static_assert(offsetof(tagREG_RECPAGPS, taxaAdministrativa) == 188);
static_assert(offsetof(tagREG_RECPAGPS, valorOutros1) == 196);
static_assert(offsetof(tagREG_RECPAGPS, valorOutros2) == 204);
static_assert(offsetof(tagREG_RECPAGPS, valorBaixado) == 212);
static_assert(offsetof(tagREG_RECPAGPS, valorBaseSubstituto) == 220);
static_assert(offsetof(tagREG_RECPAGPS, numeroNossoNumero) == 254);
static_assert(offsetof(tagREG_RECPAGPS, clienteFornecedor) == 258);
static_assert(offsetof(tagREG_RECPAGPS, documentoContabil) == 262);
static_assert(offsetof(tagREG_RECPAGPS, referencia266) == 266);
static_assert(offsetof(tagREG_RECPAGPS, referencia274) == 274);
static_assert(offsetof(tagREG_RECPAGPS, percJuros) == 282);
static_assert(offsetof(tagREG_RECPAGPS, percMulta) == 286);
static_assert(offsetof(tagREG_RECPAGPS, percDescCondicional) == 290);
static_assert(offsetof(tagREG_RECPAGPS, chaveCobranca) == 294);
static_assert(offsetof(tagREG_RECPAGPS, vinculoSubstituicao) == 298);
static_assert(offsetof(tagREG_RECPAGPS, codigoOrigem) == 302);
static_assert(offsetof(tagREG_RECPAGPS, referencia314) == 314);
static_assert(offsetof(tagREG_RECPAGPS, referencia318) == 318);
static_assert(offsetof(tagREG_RECPAGPS, referencia322) == 322);
static_assert(offsetof(tagREG_RECPAGPS, filial) == 324);
static_assert(offsetof(tagREG_RECPAGPS, portador) == 326);
static_assert(offsetof(tagREG_RECPAGPS, emissao) == 328);
static_assert(offsetof(tagREG_RECPAGPS, vencimento) == 330);
static_assert(offsetof(tagREG_RECPAGPS, inicioVigMulta) == 332);
static_assert(offsetof(tagREG_RECPAGPS, validadeDesconto) == 334);
static_assert(offsetof(tagREG_RECPAGPS, dataContabil) == 336);
static_assert(offsetof(tagREG_RECPAGPS, gradeContabil) == 338);
static_assert(offsetof(tagREG_RECPAGPS, dataLigadaEmissao) == 340);
static_assert(offsetof(tagREG_RECPAGPS, dataEntSai) == 342);
static_assert(offsetof(tagREG_RECPAGPS, historico) == 344);
static_assert(offsetof(tagREG_RECPAGPS, contaContabil) == 346);
static_assert(offsetof(tagREG_RECPAGPS, contaGerencial) == 348);
static_assert(offsetof(tagREG_RECPAGPS, quantidadeContabeis) == 350);
static_assert(offsetof(tagREG_RECPAGPS, filialConta) == 354);
static_assert(offsetof(tagREG_RECPAGPS, dataPagar) == 356);
static_assert(offsetof(tagREG_RECPAGPS, tipoDocumento) == 358);
static_assert(offsetof(tagREG_RECPAGPS, dataInicioJuros) == 360);
static_assert(offsetof(tagREG_RECPAGPS, contaBancaria) == 366);
static_assert(offsetof(tagREG_RECPAGPS, quantidadeBaixas) == 368);
static_assert(offsetof(tagREG_RECPAGPS, dataVariacaoCambial) == 370);
static_assert(offsetof(tagREG_RECPAGPS, numeroTitulo) == 372);
static_assert(offsetof(tagREG_RECPAGPS, nossoNumero) == 394);
static_assert(offsetof(tagREG_RECPAGPS, codigoBarras) == 416);
static_assert(offsetof(tagREG_RECPAGPS, indiceMoeda) == 440);
static_assert(offsetof(tagREG_RECPAGPS, cobranca) == 441);
static_assert(offsetof(tagREG_RECPAGPS, formaPagto) == 442);
static_assert(offsetof(tagREG_RECPAGPS, tipo) == 443);
static_assert(offsetof(tagREG_RECPAGPS, temOcorrencias) == 445);
static_assert(offsetof(tagREG_RECPAGPS, previsao) == 446);
static_assert(offsetof(tagREG_RECPAGPS, marcasNaoCopiadas) == 449);
static_assert(offsetof(tagREG_RECPAGPS, temComissoes) == 451);
static_assert(offsetof(tagREG_RECPAGPS, periodoJuros) == 456);
static_assert(offsetof(tagREG_RECPAGPS, estadoCalculo) == 457);
static_assert(offsetof(tagREG_RECPAGPS, temValores) == 459);
static_assert(offsetof(tagREG_RECPAGPS, tipoMulta) == 460);
static_assert(offsetof(tagREG_RECPAGPS, tipoDesconto) == 461);
static_assert(offsetof(tagREG_RECPAGPS, estadoAutorizacao) == 462);
static_assert(offsetof(tagREG_RECPAGPS, substituido) == 464);
static_assert(offsetof(tagREG_RECPAGPS, indicadorOcorrencia) == 465);
static_assert(offsetof(tagREG_RECPAGPS, tipoRetencao) == 467);
static_assert(offsetof(tagREG_RECPAGPS, retencao) == 468);
static_assert(offsetof(tagREG_RECPAGPS, origemRetencao) == 471);
static_assert(offsetof(tagREG_RECPAGPS, marcaNaoCopiada) == 473);

static_assert(sizeof(tagREG_BAIXAPS) == 316);
static_assert(offsetof(tagREG_BAIXAPS, numeroTitulo) == 2);
static_assert(offsetof(tagREG_BAIXAPS, numeroBaixa) == 6);
static_assert(offsetof(tagREG_BAIXAPS, clienteFornecedor) == 14);
static_assert(offsetof(tagREG_BAIXAPS, numeroRecibo) == 30);
static_assert(offsetof(tagREG_BAIXAPS, dataBaixa) == 36);
static_assert(offsetof(tagREG_BAIXAPS, valorPrincipal) == 38);
static_assert(offsetof(tagREG_BAIXAPS, valorBaseSubstituto) == 46);
static_assert(offsetof(tagREG_BAIXAPS, desconto) == 54);
static_assert(offsetof(tagREG_BAIXAPS, despesasCartoriais) == 62);
static_assert(offsetof(tagREG_BAIXAPS, multa) == 70);
static_assert(offsetof(tagREG_BAIXAPS, juros) == 78);
static_assert(offsetof(tagREG_BAIXAPS, devolucoes) == 86);
static_assert(offsetof(tagREG_BAIXAPS, abatimentos) == 94);
static_assert(offsetof(tagREG_BAIXAPS, variacaoMonetaria) == 102);
static_assert(offsetof(tagREG_BAIXAPS, variacaoCambial) == 110);
static_assert(offsetof(tagREG_BAIXAPS, adiantamento) == 118);
static_assert(offsetof(tagREG_BAIXAPS, comissao) == 126);
static_assert(offsetof(tagREG_BAIXAPS, despesaCobranca) == 134);
static_assert(offsetof(tagREG_BAIXAPS, inadimplencia) == 142);
static_assert(offsetof(tagREG_BAIXAPS, retencoes) == 150);
static_assert(offsetof(tagREG_BAIXAPS, retencaoPisCofinsCsll) == 166);
static_assert(offsetof(tagREG_BAIXAPS, retencaoPis) == 174);
static_assert(offsetof(tagREG_BAIXAPS, retencaoCofins) == 182);
static_assert(offsetof(tagREG_BAIXAPS, retencaoCsll) == 190);
static_assert(offsetof(tagREG_BAIXAPS, outrasRetencoes) == 198);
static_assert(offsetof(tagREG_BAIXAPS, retencaoIrrf) == 206);
static_assert(offsetof(tagREG_BAIXAPS, taxaAdministrativa) == 214);
static_assert(offsetof(tagREG_BAIXAPS, valorOutros1) == 222);
static_assert(offsetof(tagREG_BAIXAPS, valorOutros2) == 230);
static_assert(offsetof(tagREG_BAIXAPS, banco) == 238);
static_assert(offsetof(tagREG_BAIXAPS, vencimentoPagto) == 240);
static_assert(offsetof(tagREG_BAIXAPS, disponibilidade) == 242);
static_assert(offsetof(tagREG_BAIXAPS, filial) == 244);
static_assert(offsetof(tagREG_BAIXAPS, texto) == 252);
static_assert(offsetof(tagREG_BAIXAPS, numero) == 270);
static_assert(offsetof(tagREG_BAIXAPS, marca291) == 291);
static_assert(offsetof(tagREG_BAIXAPS, indicador) == 292);
static_assert(offsetof(tagREG_BAIXAPS, agendada) == 294);
static_assert(offsetof(tagREG_BAIXAPS, marcaCompensacao) == 298);
static_assert(offsetof(tagREG_BAIXAPS, tipoGrupo) == 300);

static_assert(sizeof(tagREG_VALORES_RECPAGPS) == 96);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, valorLiquido) == 8);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, base) == 16);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, dependentes) == 24);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, aliquota) == 32);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, destaque) == 44);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, conta) == 48);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, data) == 52);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, codigoImposto) == 54);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, serie) == 60);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, numero) == 66);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, natureza) == 80);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, tipo) == 81);
static_assert(offsetof(tagREG_VALORES_RECPAGPS, contabilizaNaBaixa) == 83);

static_assert(sizeof(REG_BLOCO_VALORES) == 10);
static_assert(offsetof(REG_BLOCO_VALORES, quantidade) == 4);
static_assert(offsetof(REG_BLOCO_VALORES, linhas) == 6);

static_assert(sizeof(REG_FILTRO_RECPAGPS) == 272);
static_assert(offsetof(REG_FILTRO_RECPAGPS, chaveCheque) == 40);
static_assert(offsetof(REG_FILTRO_RECPAGPS, dataInicial) == 50);
static_assert(offsetof(REG_FILTRO_RECPAGPS, dataFinal) == 52);
static_assert(offsetof(REG_FILTRO_RECPAGPS, ponteiroCarteira) == 56);
static_assert(offsetof(REG_FILTRO_RECPAGPS, ponteiroDocumento) == 62);
static_assert(offsetof(REG_FILTRO_RECPAGPS, contas) == 86);
static_assert(offsetof(REG_FILTRO_RECPAGPS, tipoData) == 200);
static_assert(offsetof(REG_FILTRO_RECPAGPS, opcoes) == 201);
static_assert(offsetof(REG_FILTRO_RECPAGPS, marcaFiltro) == 262);
static_assert(offsetof(REG_FILTRO_RECPAGPS, opcoesFinais) == 263);

static_assert(sizeof(REG_SELECAO_TITULOS) == 290);
static_assert(offsetof(REG_SELECAO_TITULOS, tipoTitulo) == 272);
static_assert(offsetof(REG_SELECAO_TITULOS, data1) == 276);
static_assert(offsetof(REG_SELECAO_TITULOS, data2) == 278);
static_assert(offsetof(REG_SELECAO_TITULOS, quarto) == 280);
static_assert(offsetof(REG_SELECAO_TITULOS, pessoa) == 282);
static_assert(offsetof(REG_SELECAO_TITULOS, tipoData) == 286);

static_assert(sizeof(tagREG_DESTAQUEPS) == 42);
static_assert(offsetof(tagREG_DESTAQUEPS, nome) == 12);
static_assert(sizeof(tagREG_OCORRENCIA_1_PS) == 52);
static_assert(sizeof(tagREG_OCORRENCIA_PS) == 40);
static_assert(offsetof(tagREG_OCORRENCIA_PS, numero) == 4);
static_assert(offsetof(tagREG_OCORRENCIA_PS, mesAno) == 12);
static_assert(offsetof(tagREG_OCORRENCIA_PS, dataOcorrencia) == 18);
static_assert(offsetof(tagREG_OCORRENCIA_PS, inicioJuros) == 24);
static_assert(offsetof(tagREG_OCORRENCIA_PS, data) == 26);
static_assert(offsetof(tagREG_OCORRENCIA_PS, descricao) == 28);
static_assert(offsetof(tagREG_OCORRENCIA_PS, marca) == 33);
static_assert(offsetof(tagREG_OCORRENCIA_PS, excluida) == 34);
static_assert(sizeof(tagREG_COMPENSACAOPS) == 52);
static_assert(offsetof(tagREG_COMPENSACAOPS, data) == 12);
static_assert(offsetof(tagREG_COMPENSACAOPS, motivo) == 14);
static_assert(offsetof(tagREG_COMPENSACAOPS, numero) == 20);
static_assert(sizeof(REG_MESTRE_RECPAGPS) == 1322);
static_assert(sizeof(tagREG_ADIANTAMENTOSPS) == 28);
static_assert(sizeof(REG_FILTRO_CREDITOS) == 16);
static_assert(offsetof(REG_FILTRO_CREDITOS, pessoa) == 8);
static_assert(sizeof(REG_QUANTIDADE_CREDITOS) == 8);
static_assert(sizeof(REG_USO_CREDITO) == 28);
static_assert(offsetof(REG_USO_CREDITO, numeroBaixa) == 16);
static_assert(offsetof(REG_USO_CREDITO, mesAno) == 24);
static_assert(sizeof(REG_CREDITO_PS) == 52);
static_assert(offsetof(REG_CREDITO_PS, codigoMensal) == 8);
static_assert(offsetof(REG_CREDITO_PS, documento) == 20);
static_assert(offsetof(REG_CREDITO_PS, data) == 34);
static_assert(offsetof(REG_CREDITO_PS, valor) == 36);
static_assert(offsetof(REG_CREDITO_PS, saldo) == 44);
static_assert(sizeof(REG_DADOS_COBRANCA) == 32);
static_assert(sizeof(REG_FILTRO_FINANCEIRO) == 24);
static_assert(offsetof(REG_FILTRO_FINANCEIRO, codigo) == 4);
static_assert(offsetof(REG_FILTRO_FINANCEIRO, opcoes) == 8);
static_assert(offsetof(REG_FILTRO_FINANCEIRO, considerarJuros) == 10);
static_assert(offsetof(REG_FILTRO_FINANCEIRO, categoria3) == 16);
static_assert(sizeof(REG_POSICAO_FINANCEIRA) == 152);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, vencido) == 16);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, mediaTitulos) == 64);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, limiteCredito) == 88);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, saldoAdiantamentos) == 96);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, vencimentoMaisAntigo) == 120);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, titulosEmitidos) == 130);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, titulosPagosComAtraso) == 134);
static_assert(offsetof(REG_POSICAO_FINANCEIRA, dataUltimaBaixa) == 136);
static_assert(offsetof(REG_DADOS_COBRANCA, carteira) == 8);
static_assert(offsetof(REG_DADOS_COBRANCA, data) == 16);
static_assert(sizeof(tagREG_LISTAPS) == 46);

// Plain bytes without padding: a copy carries every byte, the server's included.
static_assert(std::is_trivially_copyable_v<tagREG_RECPAGPS> && std::has_unique_object_representations_v<tagREG_RECPAGPS>);
static_assert(std::is_trivially_copyable_v<tagREG_BAIXAPS> && std::has_unique_object_representations_v<tagREG_BAIXAPS>);
static_assert(std::is_trivially_copyable_v<tagREG_VALORES_RECPAGPS> && std::has_unique_object_representations_v<tagREG_VALORES_RECPAGPS>);
static_assert(std::is_trivially_copyable_v<REG_FILTRO_RECPAGPS> && std::has_unique_object_representations_v<REG_FILTRO_RECPAGPS>);
static_assert(std::is_trivially_copyable_v<REG_SELECAO_TITULOS> && std::has_unique_object_representations_v<REG_SELECAO_TITULOS>);
static_assert(sizeof(tagREG_ADIANTAMENTOSPS) == 28);
static_assert(offsetof(tagREG_ADIANTAMENTOSPS, saldo) == 8);
static_assert(offsetof(tagREG_ADIANTAMENTOSPS, numero) == 20);
static_assert(offsetof(tagREG_ADIANTAMENTOSPS, mesAno) == 24);
static_assert(offsetof(tagREG_ADIANTAMENTOSPS, estado) == 26);
