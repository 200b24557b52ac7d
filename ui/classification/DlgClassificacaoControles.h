// Which controls of the classification panel are enabled, and which button
// is the default, for a state of the panel.
//
//   EstadoClassificacao estado{...};
//   const HabilitacaoClassificacao h = CalculaHabilitacao(estado);
//   GetDlgItem(2012)->EnableWindow(h.adicionar);
#pragma once

#include "win32/WinTypes.h"

struct EstadoClassificacao {
  WORD tipo = 0;                    // 1 entry, 2 payable, 4 receivable, 3 and 5 the hosts' own
  bool habilitado = false;          // HabilitaDlg
  bool edicaoPermitida = false;
  bool inicializado = false;
  bool ativa = false;               // classification active for the document
  bool travado = false;             // the title's lines are locked
  bool contaComValor = false;       // an account typed and "Valor" above 0
  bool linhaSelecionada = false;
  bool previsao = false;
  bool editavel = false;            // the document may be changed
  bool soLinhas = false;            // only its lines may be changed
  BYTE transacaoLancamento = 0;     // of the entry loaded
  WORD transacao = 0;               // the panel's transaction code
  LONG modo = 0;
  bool gradeBloqueada = false;      // a payable's template rule
  bool umaFilialAtiva = false;
  bool contaComGerenciais = false;  // the selected line has management lines
  bool gradeComLinhas = false;
  bool contabilizaBaixa = false;    // HabilitaContabilizaBaixa
};

struct HabilitacaoClassificacao {
  bool grade = false;        // 2003
  bool cabecalho = false;    // 2004, 2005
  bool campos = false;       // 2010, 2011, 2117, 2118
  bool filial = false;       // 2116
  bool adicionar = false;    // 2012
  bool alterar = false;      // 2013, 2014
  bool gerencial = false;    // 2015
  bool linhas = false;       // 2017
  bool bases = false;        // 2103, 2104
  bool contabilizaBaixa = false;  // 2144
  UINT botaoPadrao = 1;      // IDOK, 2012 or 2013
};

HabilitacaoClassificacao CalculaHabilitacao(const EstadoClassificacao& estado);
