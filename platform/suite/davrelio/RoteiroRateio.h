// RoteiroRateio: what the management-apportionment library answers for one
// connection (connection name and company), written by tests and the demo
// in place of the suite's management plan. While a RoteiroRateio lives, a
// CRateioGerencial initialised with its connection reads its answers and
// records the calls it received; a connection without a script answers no
// lines and no relationships.
//
//   RoteiroRateio roteiro("EMPRESA01", 1);
//   RoteiroConta conta;
//   conta.parcelas = {ParcelaRateio::Percentual(12, CyDe(600000)),   // 60 %
//                     ParcelaRateio::Percentual(13, CyDe(400000))};  // 40 %
//   conta.relacionamentos = 1;
//   conta.prefixos = {"1"};
//   roteiro.DefineConta(310, conta);
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "com/OleAuto.h"
#include "davrelio/RegistrosRateio.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// One management account's part of an account's apportionment: a fixed
// amount, or a percentage of the base amount taken to the cent (halves away
// from zero).
struct ParcelaRateio {
  WORD contaGerencial = 0;
  CY valor{};
  CY percentual{};
  bool porPercentual = false;

  static ParcelaRateio Valor(WORD contaGerencial, CY valor);
  static ParcelaRateio Percentual(WORD contaGerencial, CY percentual);
  // The apportionment line of this part for an accounting account and a base.
  tagRegGerencial_ps Linha(WORD conta, CY base) const;
};

// What the library answers for one accounting account.
struct RoteiroConta {
  std::vector<ParcelaRateio> parcelas;           // SetConta's lines
  WORD relacionamentos = 0;                      // ContaPossuiRelacionamento's n
  std::vector<CString> prefixos;
  BOOL percentualPadrao = FALSE;
  std::vector<ParcelaRateio> percentuaisPadrao;  // GetPercentualRateio's lines
  HRESULT statusSetConta = S_OK;
  HRESULT statusRelacionamento = S_OK;
  HRESULT statusPercentual = S_OK;
};

struct ChamadaInicializa {
  CString conexao;
  WORD empresa = 0;
  LONG chave = 0;
  WORD opcaoA = 0;
  LONG opcaoB = 0;
};

struct ChamadaSetConta {
  WORD conta = 0;
  WORD filial = 0;
  WORD data = 0;
  CY valorBase{};
  std::vector<tagRegGerencial_ps> linhas;
};

struct ChamadaConsulta {
  LONG conta = 0;
  WORD filial = 0;
  CY valor{};
  std::vector<tagRegGerencial_ps> linhas;
};

// The script and call log of one connection, shared by its RoteiroRateio and
// the library objects connected to it; safe across threads.
class EstadoRoteiro {
 public:
  void DefineConta(WORD conta, const RoteiroConta& roteiro);
  // The script of the account; an empty one when none was defined.
  RoteiroConta Conta(WORD conta) const;
  void SetStatusInicializa(HRESULT status);
  HRESULT GetStatusInicializa() const;
  void SetStatusConsulta(HRESULT status);
  HRESULT GetStatusConsulta() const;

  void Registra(const ChamadaInicializa& chamada);
  void Registra(const ChamadaSetConta& chamada);
  void Registra(const ChamadaConsulta& chamada);
  std::vector<ChamadaInicializa> Inicializacoes() const;
  std::vector<ChamadaSetConta> ChamadasSetConta() const;
  std::vector<ChamadaConsulta> Consultas() const;

 private:
  mutable std::mutex mutex_;
  std::map<WORD, RoteiroConta> contas_;
  HRESULT statusInicializa_ = S_OK;
  HRESULT statusConsulta_ = S_OK;
  std::vector<ChamadaInicializa> inicializacoes_;
  std::vector<ChamadaSetConta> chamadasSetConta_;
  std::vector<ChamadaConsulta> consultas_;
};

class RoteiroRateio {
 public:
  // Registers the script for the connection (replacing one registered
  // before it, until this one ends).
  RoteiroRateio(const CString& conexao, WORD empresa);
  ~RoteiroRateio();
  RoteiroRateio(const RoteiroRateio&) = delete;
  RoteiroRateio& operator=(const RoteiroRateio&) = delete;

  EstadoRoteiro& Estado() { return *estado_; }
  const EstadoRoteiro& Estado() const { return *estado_; }
  void DefineConta(WORD conta, const RoteiroConta& roteiro) { estado_->DefineConta(conta, roteiro); }

  // The script registered for the connection; null when there is none.
  static std::shared_ptr<EstadoRoteiro> Procura(const CString& conexao, WORD empresa);

 private:
  CString conexao_;
  WORD empresa_;
  std::shared_ptr<EstadoRoteiro> estado_;
};
