// ConexaoClassificacao: the connection values of the management
// apportionment (connection name, company, key and the library's two
// options) that a classification data object records when it is
// initialised. Each data object keeps its own; the values of the last object
// initialised on a thread are the thread's, which an account reads to show
// its apportionment, so report threads of different companies never mix
// connections.
//
//   ConexaoClassificacao conexao;
//   conexao.conexao = "EMPRESA01";
//   conexao.empresa = 1;
//   SetConexaoClassificacaoDaThread(conexao);
//   CRateioGerencial rateio;
//   HRESULT status = conexao.InicializaRateio(rateio);
#pragma once

#include "davrelio/CRateioGerencial.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct ConexaoClassificacao {
  // The longest connection name the block holds.
  static constexpr int TAMANHO_MAXIMO_CONEXAO = 23;

  CString conexao;
  LONG chave = 0;
  WORD empresa = 0;
  WORD opcaoA = 0;
  WORD codigoErro = 0;     // handed by the panel to the error reporter
  LONG contextoErro = 0;   // likewise
  LONG opcaoB = 0;

  // The apportionment runs only with a connection name and a company.
  bool RateioAtivo() const { return !conexao.IsEmpty() && empresa != 0; }
  // CRateioGerencial::Inicializa with these values.
  HRESULT InicializaRateio(CRateioGerencial& rateio) const;
};

const ConexaoClassificacao& ConexaoClassificacaoDaThread();
void SetConexaoClassificacaoDaThread(const ConexaoClassificacao& conexao);
