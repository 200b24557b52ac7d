// REG_ZR_PREFERENCIAS: the user's preferences of the financial module as
// the profile keeps them (section "Preferencias", value "Usuario", 24 raw
// bytes): how the settlement and entry screens keep their fields, which
// tabs they disable, the customer/supplier tree's order and labels, and the
// treasury options. "S"/"N" fields hold the letters.
//
//   REG_ZR_PREFERENCIAS preferencias = PreferenciasPadrao();
//   if (preferencias.cMostraNome == 'S') ...
#pragma once

#include <cstddef>

#include "win32/WinTypes.h"

#pragma pack(push, 1)
struct REG_ZR_PREFERENCIAS {
  BYTE cDadosBaixa;           // 0  field keeping on the settlement screen (0-4)
  BYTE cOrdemArvore;          // 1  0 code, 1 classification, 2 name, 3 none
  BYTE cSentidoArvore;        // 2  'A' ascending, 'D' descending
  BYTE cMostraCodigo;         // 3  'S'/'N'
  BYTE cMostraClassificacao;  // 4  'S'/'N'
  BYTE cMostraNome;           // 5  'S'/'N'
  BYTE cFormato;              // 6  record format
  BYTE cOrigemNaBaixa;        // 7  0/1 invoice and charges through the "Origem" tab
  BYTE cSemPastaOrigem;       // 8  'S'/'N'
  BYTE cSemPastaComplementos; // 9  'S'/'N'
  BYTE cSemPastaComissao;     // 10 'S'/'N'
  BYTE cOcorrenciaDevolucao;  // 11 0/1
  BYTE cOcorrenciaAbatimento; // 12 0/1
  BYTE cConfirmaAlteracao;    // 13 'S'/'N'
  BYTE cBloqueiaFilial;       // 14 0/1
  BYTE cMantemRecibo;         // 15 0/1
  BYTE cLimpaCampos;          // 16 'S'/'N'
  BYTE cVerificaSaldo;        // 17 'S'/'N'
  BYTE cRetencoesAdto;        // 18 'S'/'N'
  BYTE reservado19[5];
};
#pragma pack(pop)

static_assert(sizeof(REG_ZR_PREFERENCIAS) == 24);
static_assert(offsetof(REG_ZR_PREFERENCIAS, cFormato) == 6);
static_assert(offsetof(REG_ZR_PREFERENCIAS, cConfirmaAlteracao) == 13);
static_assert(offsetof(REG_ZR_PREFERENCIAS, cRetencoesAdto) == 18);

// The format this module writes; earlier ones counted the field keeping
// options from one less.
inline constexpr BYTE FORMATO_PREFERENCIAS = 2;

// Orders of the tree.
inline constexpr BYTE ORDEM_CODIGO = 0;
inline constexpr BYTE ORDEM_CLASSIFICACAO = 1;
inline constexpr BYTE ORDEM_NOME = 2;
inline constexpr BYTE ORDEM_NENHUMA = 3;

// The record of a first use.
constexpr REG_ZR_PREFERENCIAS PreferenciasPadrao()
{
  REG_ZR_PREFERENCIAS padrao{};
  padrao.cOrdemArvore = ORDEM_NOME;
  padrao.cSentidoArvore = 'A';
  padrao.cMostraCodigo = 'N';
  padrao.cMostraClassificacao = 'N';
  padrao.cMostraNome = 'S';
  padrao.cFormato = FORMATO_PREFERENCIAS;
  padrao.cSemPastaOrigem = 'N';
  padrao.cSemPastaComplementos = 'N';
  padrao.cSemPastaComissao = 'N';
  padrao.cConfirmaAlteracao = 'S';
  return padrao;
}

inline constexpr BYTE SimNao(bool valor) { return valor ? 'S' : 'N'; }
