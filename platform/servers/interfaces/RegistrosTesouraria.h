// The records of the treasury server (IQVZR_Tesouraria): the entry, the
// entry filter and selection, receipts, cheques received, advance lines and
// the other records its slots exchange.
//
// As the receivables/payables records: 2-byte packing, the original sizes and
// offsets, BSTRs and pointers in 4-byte handle slots, unnamed bytes carried
// unchanged.
//
//   tagREG_TESOURARIAPS lancamento{};
//   lancamento.numero = 7;
//   lancamento.dataLancamento = data;      // compact date
//   const bool pagaTitulos = lancamento.transacao == 2 || lancamento.transacao == 3;
#pragma once

#include <cstddef>
#include <type_traits>

#include "com/Handles.h"
#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)

// One treasury entry (174 bytes; advances are entries). Its key is the
// month/year of `dataLancamento` with `numero`.
struct tagREG_TESOURARIAPS {
  char numeroDocumento[16];  // 0 "Nro. Documento"
  CY valor;                  // 16 "Valor"
  CY valorMoeda;             // 24 "Valor Moeda"
  LONG numero;               // 32
  BYTE reservado36[4];
  LONG complemento;          // 40 above 0: the entry has a history complement
  BYTE reservado44[4];
  LONG referenciaCheque;     // 48
  LONG clienteFornecedor;    // 52 "Cliente/Fornecedor"
  LONG codigoMensalTitulo;   // 56 monthly code of the paid title
  BYTE reservado60[4];
  LONG conciliacaoEntrada;   // 64 reconciliation of the entry side; 1 or more: reconciled
  LONG conciliacaoSaida;     // 68 reconciliation of the exit side
  LONG numeroRecibo;         // 72
  BYTE reservado76[8];
  WORD contaEntrada;         // 84 "Conta Entrada"
  WORD contaSaida;           // 86 "Conta Saída"
  WORD dataLancamento;       // 88 "Data Lançamento"
  WORD dataVencimento;       // 90 "Data Vencimento"
  WORD dataDisponibilidade;  // 92 "Data Disponibilidade"
  BYTE reservado94[6];
  WORD filial;               // 100 "Filial"
  WORD filialSaida;          // 102 "Filial Saída"
  WORD dataRegistro;         // 104
  WORD horaRegistro;         // 106 minutes since midnight
  WORD historico;            // 108 "Histórico"
  WORD gradeContabil;        // 110 "Grade Contábil"
  BYTE reservado112[2];
  WORD contaContabil;        // 114 "Conta Contábil"
  WORD contaGerencial;       // 116 "Conta Gerencial"
  WORD quantidadeContabeis;  // 118 accounting lines of the classification
  BYTE reservado120[2];
  WORD filialConta;          // 122 "Filial Conta"
  BYTE transacao;            // 124 "Transação"
  BYTE tipoDocumento;        // 125 "Tipo Documento"
  BYTE formaPagto;           // 126 "Forma Pagto"
  BYTE indiceMoeda;          // 127
  BYTE reservado128[4];
  char previsao;             // 132 "Previsão"
  BYTE reservado133[8];
  BYTE tipoViagem;           // 141 entry of a travel advance: 1 advance paid, 2 further payment, 3 expenses, 4 return
  BYTE tipoRetencao;         // 142 bits as tagREG_RECPAGPS::tipoRetencao
  char retencao;             // 143 'S' on a withholding entry
  BYTE reservado144[30];
};

// The entry filter of BuscaQuantidade (132 bytes). Zero fields select
// everything.
struct REG_FILTRO_TESOURARIA {
  BYTE reservado0[28];
  LONG numeroInicial;        // 28 first entry number
  LONG numeroFinal;          // 32 last entry number
  LONG pessoa;               // 36 the entry's customer/supplier
  LONG pessoaAdiantamento;   // 40 the customer/supplier of an advance query
  BYTE reservado44[20];
  LONG dataInicial;          // 64 compact date held in 32 bits
  LONG dataFinal;            // 68 compact date; 0 or less: no end
  BYTE reservado72[34];
  char tipoData;             // 106 'D' availability, 'V' due, else the entry date
  BYTE reservado107;
  BYTE formaPagamento;       // 108 the payment form, the server's meaning
  char conciliacao;          // 109 'N' entries not reconciled, 'S' reconciled only, else all
  BYTE reservado110[2];
  char previsao;             // 112 'N' forecasts left out, 'S' forecasts only
  BYTE reservado113[19];
};

// An entry selection (140 bytes): the filter and the two texts that
// BuscaQuantidade takes after it.
struct REG_SELECAO_LANCAMENTOS {
  REG_FILTRO_TESOURARIA filtro;
  BstrSlot contas;           // 132 account list
  BstrSlot transacoes;       // 136 transaction codes, each followed by a line feed
};

// One receipt (48 bytes).
struct tagREG_RECIBOPS {
  BYTE reservado0[20];
  BstrSlot textos[3];        // 20, 24, 28
  BYTE reservado32[16];
};

// The receipt selection of BuscaRecibo (56 bytes).
struct REG_SELECAO_RECIBO {
  BYTE reservado0[16];
  LONG numeroRecibo;         // 16
  BYTE reservado20[36];
};

// One item of a stored receipt (8 bytes).
struct REG_ITEM_RECIBO {
  LONG chave;
  WORD mesAno;
  BYTE tipo;
  BYTE reservado7;
};

// One line of an advance: a settlement made with it, a reversal, a title
// linked to the entry or a use of the advance (28 bytes).
struct tagREG_ADIANTAMENTO_TESPS {
  CY valor;                  // 0
  BYTE reservado8[12];
  LONG numero;               // 20
  WORD mesAno;               // 24
  BYTE reservado26[2];
};

// One cheque received from others (152 bytes). Texts are zero-ended when
// shorter than their field.
struct tagREG_CHEQUE_3PS {
  CY valor;                  // 0
  DWORD sequencia;           // 8 within the month of issue
  LONG fornecedor;           // 12 the supplier it was passed to
  LONG codigoMensalLancamento;  // 16 monthly code of its treasury entry
  WORD banco;                // 20
  BYTE reservado22[2];
  WORD emissao;              // 24 compact date
  WORD vencimento;           // 26 compact date
  char correntista[52];      // 28 account holder
  char cpfCnpj[16];          // 80 digits
  char numeroCheque[12];     // 96
  char conta[12];            // 108
  char digitoConta[4];       // 120
  char agencia[8];           // 124
  BYTE situacao;             // 132
  BYTE tipoPessoa;           // 133 0 individual, 1 company
  BstrSlot observacoes;      // 134
  BYTE reservado138[10];
  LONG cliente;              // 148 the customer who gave it
};

// The cheque filter of BuscaChequeTerceiro (104 bytes). Zero fields select
// everything.
struct REG_FILTRO_CHEQUES {
  CY valorInicial;           // 0
  CY valorFinal;             // 8
  BYTE reservado16[4];
  LONG fornecedor;           // 20
  WORD emissaoInicial;       // 24
  WORD emissaoFinal;         // 26
  WORD vencimentoInicial;    // 28
  WORD vencimentoFinal;      // 30
  BYTE reservado32[2];
  WORD banco;                // 34
  char cpfCnpj[16];          // 36 digits
  char numeroCheque[12];     // 52
  BYTE situacoes[10];        // 64 the situations accepted, ended by a zero byte
  char filial[26];           // 74 branch text
  LONG cliente;              // 100
};

// The balance of one account (24 bytes).
struct REG_SALDO_CONTA {
  CY saldo;                  // 0
  BYTE reservado8[8];
  WORD conta;                // 16
  BYTE reservado18[6];
};

// One event of a received cheque (8 bytes).
struct REG_MOVIMENTO_CHEQUE {
  LONG sequencia;
  WORD mesAno;
  BYTE tipo;
  BYTE reservado7;
};

// The travel-advance filter (50 bytes), with a pointer at 46 whose
// pointee is the server's. Zero fields select everything.
struct REG_FILTRO_ADIANTAMENTOS {
  BYTE reservado0[6];
  WORD dataInicial;          // 6 date of the advance, from
  WORD dataFinal;            // 8 to
  BYTE reservado10[12];
  LONG numeroInicial;        // 22 key of the advance, from
  LONG numeroFinal;          // 26 to
  BYTE reservado30[12];
  char tipo;                 // 42 'C' from the reports
  BYTE reservado43;
  BYTE opcao;                // 44
  BYTE reservado45;
  Ptr32<BYTE> dados;         // 46
};

// One travel advance (72 bytes): money handed to a traveller (an account of
// the chart of accounts) for a trip, with the vehicle and its odometer.
struct REG_ADIANTAMENTO_VIAGEM {
  char documento[12];        // 0
  CY valor;                  // 12
  WORD filial;               // 20
  WORD dataSaida;            // 22
  BYTE reservado24[2];
  WORD data;                 // 26 date of the advance
  BYTE reservado28[2];
  WORD veiculo;              // 30 0: none
  LONG odometroSaida;        // 32
  LONG odometroChegada;      // 36
  LONG viajante;             // 40 account of the traveller; 0: none
  BYTE reservado44[8];
  LONG chave;                // 52 key of the advance
  BYTE reservado56[16];
};

// One refuelling of a travel (104 bytes).
struct REG_ABASTECIMENTO {
  char notaFiscal[12];       // 0 invoice number
  char posto[54];            // 12 where
  LONG conta;                // 66 expense account of the classification
  LONG odometro;             // 70
  CY litros;                 // 74
  CY valor;                  // 82
  WORD data;                 // 90
  BYTE reservado92[12];
};

using REG_PARAMETROS_TESOURARIA = REG_OPACO<752>;
using REG_FILTRO_CHEQUES_EMPRESA = REG_OPACO<56>;
using REG_CHEQUE_EMPRESA = REG_OPACO<66>;

#pragma pack(pop)

static_assert(sizeof(tagREG_TESOURARIAPS) == 174);
static_assert(offsetof(tagREG_TESOURARIAPS, valor) == 16);
static_assert(offsetof(tagREG_TESOURARIAPS, valorMoeda) == 24);
static_assert(offsetof(tagREG_TESOURARIAPS, numero) == 32);
static_assert(offsetof(tagREG_TESOURARIAPS, complemento) == 40);
static_assert(offsetof(tagREG_TESOURARIAPS, referenciaCheque) == 48);
static_assert(offsetof(tagREG_TESOURARIAPS, clienteFornecedor) == 52);
static_assert(offsetof(tagREG_TESOURARIAPS, codigoMensalTitulo) == 56);
static_assert(offsetof(tagREG_TESOURARIAPS, conciliacaoEntrada) == 64);
static_assert(offsetof(tagREG_TESOURARIAPS, conciliacaoSaida) == 68);
static_assert(offsetof(tagREG_TESOURARIAPS, numeroRecibo) == 72);
static_assert(offsetof(tagREG_TESOURARIAPS, contaEntrada) == 84);
static_assert(offsetof(tagREG_TESOURARIAPS, contaSaida) == 86);
static_assert(offsetof(tagREG_TESOURARIAPS, dataLancamento) == 88);
static_assert(offsetof(tagREG_TESOURARIAPS, dataVencimento) == 90);
static_assert(offsetof(tagREG_TESOURARIAPS, dataDisponibilidade) == 92);
static_assert(offsetof(tagREG_TESOURARIAPS, filial) == 100);
static_assert(offsetof(tagREG_TESOURARIAPS, filialSaida) == 102);
static_assert(offsetof(tagREG_TESOURARIAPS, dataRegistro) == 104);
static_assert(offsetof(tagREG_TESOURARIAPS, horaRegistro) == 106);
static_assert(offsetof(tagREG_TESOURARIAPS, historico) == 108);
static_assert(offsetof(tagREG_TESOURARIAPS, gradeContabil) == 110);
static_assert(offsetof(tagREG_TESOURARIAPS, contaContabil) == 114);
static_assert(offsetof(tagREG_TESOURARIAPS, contaGerencial) == 116);
static_assert(offsetof(tagREG_TESOURARIAPS, quantidadeContabeis) == 118);
static_assert(offsetof(tagREG_TESOURARIAPS, filialConta) == 122);
static_assert(offsetof(tagREG_TESOURARIAPS, transacao) == 124);
static_assert(offsetof(tagREG_TESOURARIAPS, tipoDocumento) == 125);
static_assert(offsetof(tagREG_TESOURARIAPS, formaPagto) == 126);
static_assert(offsetof(tagREG_TESOURARIAPS, indiceMoeda) == 127);
static_assert(offsetof(tagREG_TESOURARIAPS, previsao) == 132);
static_assert(offsetof(tagREG_TESOURARIAPS, tipoRetencao) == 142);
static_assert(offsetof(tagREG_TESOURARIAPS, retencao) == 143);

static_assert(sizeof(REG_FILTRO_TESOURARIA) == 132);
static_assert(offsetof(REG_FILTRO_TESOURARIA, numeroInicial) == 28);
static_assert(offsetof(REG_FILTRO_TESOURARIA, numeroFinal) == 32);
static_assert(offsetof(REG_FILTRO_TESOURARIA, pessoa) == 36);
static_assert(offsetof(REG_FILTRO_TESOURARIA, pessoaAdiantamento) == 40);
static_assert(offsetof(REG_FILTRO_TESOURARIA, dataInicial) == 64);
static_assert(offsetof(REG_FILTRO_TESOURARIA, dataFinal) == 68);
static_assert(offsetof(REG_FILTRO_TESOURARIA, tipoData) == 106);
static_assert(offsetof(REG_FILTRO_TESOURARIA, formaPagamento) == 108);
static_assert(offsetof(REG_FILTRO_TESOURARIA, conciliacao) == 109);
static_assert(offsetof(REG_FILTRO_TESOURARIA, previsao) == 112);
static_assert(sizeof(REG_SELECAO_LANCAMENTOS) == 140);
static_assert(offsetof(REG_SELECAO_LANCAMENTOS, contas) == 132);
static_assert(offsetof(REG_SELECAO_LANCAMENTOS, transacoes) == 136);
static_assert(sizeof(tagREG_RECIBOPS) == 48);
static_assert(offsetof(tagREG_RECIBOPS, textos) == 20);
static_assert(sizeof(REG_SELECAO_RECIBO) == 56);
static_assert(offsetof(REG_SELECAO_RECIBO, numeroRecibo) == 16);
static_assert(sizeof(REG_ITEM_RECIBO) == 8);
static_assert(sizeof(tagREG_ADIANTAMENTO_TESPS) == 28);
static_assert(offsetof(tagREG_ADIANTAMENTO_TESPS, numero) == 20);
static_assert(offsetof(tagREG_ADIANTAMENTO_TESPS, mesAno) == 24);
static_assert(sizeof(tagREG_CHEQUE_3PS) == 152);
static_assert(offsetof(tagREG_CHEQUE_3PS, sequencia) == 8);
static_assert(offsetof(tagREG_CHEQUE_3PS, fornecedor) == 12);
static_assert(offsetof(tagREG_CHEQUE_3PS, codigoMensalLancamento) == 16);
static_assert(offsetof(tagREG_CHEQUE_3PS, banco) == 20);
static_assert(offsetof(tagREG_CHEQUE_3PS, emissao) == 24);
static_assert(offsetof(tagREG_CHEQUE_3PS, vencimento) == 26);
static_assert(offsetof(tagREG_CHEQUE_3PS, correntista) == 28);
static_assert(offsetof(tagREG_CHEQUE_3PS, cpfCnpj) == 80);
static_assert(offsetof(tagREG_CHEQUE_3PS, numeroCheque) == 96);
static_assert(offsetof(tagREG_CHEQUE_3PS, conta) == 108);
static_assert(offsetof(tagREG_CHEQUE_3PS, digitoConta) == 120);
static_assert(offsetof(tagREG_CHEQUE_3PS, agencia) == 124);
static_assert(offsetof(tagREG_CHEQUE_3PS, situacao) == 132);
static_assert(offsetof(tagREG_CHEQUE_3PS, tipoPessoa) == 133);
static_assert(offsetof(tagREG_CHEQUE_3PS, observacoes) == 134);
static_assert(offsetof(tagREG_CHEQUE_3PS, cliente) == 148);
static_assert(sizeof(REG_FILTRO_CHEQUES) == 104);
static_assert(offsetof(REG_FILTRO_CHEQUES, valorFinal) == 8);
static_assert(offsetof(REG_FILTRO_CHEQUES, fornecedor) == 20);
static_assert(offsetof(REG_FILTRO_CHEQUES, emissaoInicial) == 24);
static_assert(offsetof(REG_FILTRO_CHEQUES, emissaoFinal) == 26);
static_assert(offsetof(REG_FILTRO_CHEQUES, vencimentoInicial) == 28);
static_assert(offsetof(REG_FILTRO_CHEQUES, vencimentoFinal) == 30);
static_assert(offsetof(REG_FILTRO_CHEQUES, banco) == 34);
static_assert(offsetof(REG_FILTRO_CHEQUES, cpfCnpj) == 36);
static_assert(offsetof(REG_FILTRO_CHEQUES, numeroCheque) == 52);
static_assert(offsetof(REG_FILTRO_CHEQUES, situacoes) == 64);
static_assert(offsetof(REG_FILTRO_CHEQUES, filial) == 74);
static_assert(offsetof(REG_FILTRO_CHEQUES, cliente) == 100);
static_assert(sizeof(REG_SALDO_CONTA) == 24);
static_assert(offsetof(REG_SALDO_CONTA, conta) == 16);
static_assert(sizeof(REG_MOVIMENTO_CHEQUE) == 8);
static_assert(sizeof(REG_FILTRO_ADIANTAMENTOS) == 50);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, dataInicial) == 6);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, numeroInicial) == 22);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, numeroFinal) == 26);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, tipo) == 42);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, opcao) == 44);
static_assert(offsetof(REG_FILTRO_ADIANTAMENTOS, dados) == 46);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, valor) == 12);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, filial) == 20);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, dataSaida) == 22);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, data) == 26);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, veiculo) == 30);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, odometroSaida) == 32);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, odometroChegada) == 36);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, viajante) == 40);
static_assert(offsetof(REG_ADIANTAMENTO_VIAGEM, chave) == 52);
static_assert(offsetof(REG_ABASTECIMENTO, posto) == 12);
static_assert(offsetof(REG_ABASTECIMENTO, conta) == 66);
static_assert(offsetof(REG_ABASTECIMENTO, odometro) == 70);
static_assert(offsetof(REG_ABASTECIMENTO, litros) == 74);
static_assert(offsetof(REG_ABASTECIMENTO, valor) == 82);
static_assert(offsetof(REG_ABASTECIMENTO, data) == 90);
static_assert(offsetof(tagREG_TESOURARIAPS, tipoViagem) == 141);
static_assert(sizeof(REG_PARAMETROS_TESOURARIA) == 752);
static_assert(sizeof(REG_CHEQUE_EMPRESA) == 66);
static_assert(sizeof(REG_ADIANTAMENTO_VIAGEM) == 72);
static_assert(sizeof(REG_ABASTECIMENTO) == 104);

// Plain bytes without padding: a copy carries every byte, the server's included.
static_assert(std::is_trivially_copyable_v<tagREG_TESOURARIAPS> && std::has_unique_object_representations_v<tagREG_TESOURARIAPS>);
static_assert(std::is_trivially_copyable_v<REG_SELECAO_LANCAMENTOS> && std::has_unique_object_representations_v<REG_SELECAO_LANCAMENTOS>);
static_assert(std::is_trivially_copyable_v<tagREG_RECIBOPS> && std::has_unique_object_representations_v<tagREG_RECIBOPS>);
static_assert(std::is_trivially_copyable_v<tagREG_CHEQUE_3PS> && std::has_unique_object_representations_v<tagREG_CHEQUE_3PS>);
static_assert(std::is_trivially_copyable_v<REG_FILTRO_TESOURARIA> && std::has_unique_object_representations_v<REG_FILTRO_TESOURARIA>);
static_assert(std::is_trivially_copyable_v<REG_FILTRO_CHEQUES> && std::has_unique_object_representations_v<REG_FILTRO_CHEQUES>);
static_assert(std::is_trivially_copyable_v<REG_ADIANTAMENTO_VIAGEM> && std::has_unique_object_representations_v<REG_ADIANTAMENTO_VIAGEM>);
static_assert(std::is_trivially_copyable_v<REG_ABASTECIMENTO> && std::has_unique_object_representations_v<REG_ABASTECIMENTO>);
