// REG_VEDROLPS: the request of a report to the report server, in and out.
// 136 bytes in natural alignment; the eight texts are BSTR slots of the
// caller (4-byte handles, com/Handles.h), dates are compact dates and the
// "Ponteiro" fields 16-bit register codes.
//
//   REG_VEDROLPS pedido{};
//   pedido.cCodigoRelatorio = 22;
//   pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
//   relatorio->GeraRelatorio(&pedido);
//   LiberaTextos(pedido);
#pragma once

#include <cstddef>

#include "com/Handles.h"
#include "com/OleAuto.h"
#include "win32/WinTypes.h"

// Carries the filters and options of one report request in a layout both sides read by offset.
// Members run from widest to narrowest, so each falls on its natural boundary with no gap between
// them: 16 bytes of CY, 20 of ULONG, 32 of text slots, 34 of WORD and 33 of BYTE make 135, and one
// tail byte rounds the size up to a multiple of 8. Start from `{}`, since a plain local leaves the
// numbers indeterminate. The caller fills the slots, makes the call and then runs LiberaTextos.
struct REG_VEDROLPS {
  // CY is a 64-bit integer scaled by 10,000, so 12.34 is held as 123400. Its 8-byte alignment sets
  // that of the whole record.
  CY vValorInicial;                       // 0
  CY vValorFinal;                         // 8
  ULONG lPosicaoPlano;                    // 16
  ULONG lNumeroIni;                       // 20
  ULONG lNumeroFim;                       // 24
  ULONG lRepresentante;                   // 28
  ULONG lNumeroSessao;                    // 32
  BstrSlot bsListaNiveis;                 // 36
  BstrSlot bsArquivo;                     // 40
  BstrSlot bsContas;                      // 44
  BstrSlot bsModelo;                      // 48
  BstrSlot bsRazaoSocial;                 // 52
  BstrSlot bsTipoTitulo;                  // 56
  BstrSlot bsTrans;                       // 60
  BstrSlot bsEmpresa;                     // 64
  // PeriodoInvertido compares this pair, and the next one, as plain numbers: 300 to 200 is
  // reversed, while 300 to 0 passes because 0 leaves the end open.
  WORD iDataInicial;                      // 68
  WORD iDataFinal;                        // 70
  WORD iDataOcorreInicial;                // 72
  WORD iDataOcorreFinal;                  // 74
  WORD iPonteiroCarteira;                 // 76
  WORD iPonteiroDocumento;                // 78
  WORD iPonteiroCFRT;                     // 80
  WORD iPonteiroRepresentante;            // 82
  WORD iPortador;                         // 84
  // Not the same field as the BYTE cTipoCobranca at 129; the prefix is the only difference in the
  // names.
  WORD iTipoCobranca;                     // 86
  WORD iOrdenacao;                        // 88
  WORD iPonteiroHistorico;                // 90
  WORD iNumeroLivro;                      // 92
  WORD iPaginaInicial;                    // 94
  WORD iTamanhoLivro;                     // 96
  WORD iCarteiraCobranca;                 // 98
  WORD iUsuario;                          // 100
  BYTE cTipoData;                         // 102
  BYTE cTipoTitulo;                       // 103
  BYTE cTitulos;                          // 104
  BYTE cComissao;                         // 105
  BYTE cDetalharBaixas;                   // 106
  BYTE cConsiderarJuros;                  // 107
  BYTE cReceberPagar;                     // 108
  BYTE cSomenteResumo;                    // 109
  BYTE cStatusCFRT;                       // 110
  BYTE cTipoRecursos;                     // 111
  BYTE cPonteiroIndice;                   // 112
  BYTE cTipoPeriodo;                      // 113
  BYTE cPonteiroFormaPagamento;           // 114
  BYTE cConciliado;                       // 115
  BYTE cIncideCPMF;                       // 116
  BYTE cPrevisao;                         // 117
  BYTE cStatusSomounoSaldo;               // 118
  BYTE cListarApenasClassificacao;        // 119
  BYTE cStatusEmitido;                    // 120
  BYTE cStatusCancelado;                  // 121
  BYTE cIncluirVerso;                     // 122
  BYTE cIncluirHistorico;                 // 123
  BYTE cSaltarPagina;                     // 124
  BYTE cSepararFilial;                    // 125
  BYTE cTipoRelatorio;                    // 126
  BYTE cRelatorio;                        // 127
  BYTE cSituacao;                         // 128
  BYTE cTipoCobranca;                     // 129
  BYTE cCodigoRelatorio;                  // 130
  BYTE cTotalizar;                        // 131
  BYTE cCorrigirValores;                  // 132
  BYTE cIncluirRecebimentosPagamentos;    // 133
  // Last named byte. Offset 135 after it is padding, so a BYTE added here would pass all the
  // checks below and still change the record.
  BYTE cRelacionarContasFilial;           // 134
};

// The checks stop the build when a type's width or a member's place shifts. Swapping two
// neighbours of equal width that are not listed, such as iDataFinal and iDataOcorreInicial, would
// go unnoticed.
static_assert(sizeof(REG_VEDROLPS) == 136);
static_assert(alignof(REG_VEDROLPS) == 8);
static_assert(offsetof(REG_VEDROLPS, lPosicaoPlano) == 16);
static_assert(offsetof(REG_VEDROLPS, bsListaNiveis) == 36);
// With the check above it proves that slots are 4 bytes wide: 36 + 7 × 4 = 64.
static_assert(offsetof(REG_VEDROLPS, bsEmpresa) == 64);
static_assert(offsetof(REG_VEDROLPS, iDataInicial) == 68);
static_assert(offsetof(REG_VEDROLPS, iUsuario) == 100);
static_assert(offsetof(REG_VEDROLPS, cTipoData) == 102);
static_assert(offsetof(REG_VEDROLPS, cCodigoRelatorio) == 130);
static_assert(offsetof(REG_VEDROLPS, cRelacionarContasFilial) == 134);

// The eight text slots in record order, for code that walks them all.
inline constexpr BstrSlot REG_VEDROLPS::* TEXTOS_VEDROLPS[] = {
    &REG_VEDROLPS::bsListaNiveis, &REG_VEDROLPS::bsArquivo,     &REG_VEDROLPS::bsContas,
    &REG_VEDROLPS::bsModelo,      &REG_VEDROLPS::bsRazaoSocial, &REG_VEDROLPS::bsTipoTitulo,
    &REG_VEDROLPS::bsTrans,       &REG_VEDROLPS::bsEmpresa,
};

// Frees the texts a caller stored in the record and empties their slots.
inline void LiberaTextos(REG_VEDROLPS& pedido)
{
  // Visits the slots through the member-pointer table, so a text slot added to the record but not
  // to the table would never be freed here. Libera runs on all eight, filled or not. The
  // parentheses are needed because a call binds tighter than `.*`.
  for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS)
    (pedido.*texto).Libera();
}
