// CSaldoEdit: an amount field that shows today's balance of one bank
// account. SetConta shows 0 and the placeholder "#,##" at once and, once
// the account has settled for 300 ms, asks the treasury server on a worker
// thread of its own; the balance comes back to the field's thread by the
// private message WM_ATUALIZA_SALDO and is shown rounded to 2 decimals. A
// new SetConta cancels the lookup under way: its result is dropped.
//
// Each run carries its own copy of what it needs (window, session, the
// account it looks up), so the field never waits for a worker; destroying
// the field cancels every run, closes its window (a worker still sending to
// it is answered at once) and waits for the workers to end.
//
//   m_saldo.SubclassDlgItem(2520, this);
//   m_saldo.Inicializa(empresa, usuario, sessao);
//   m_saldo.SetConta(conta);   // the balance appears a little later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ferulon/CQVEditValor.h"
#include "mfc/CWinThread.h"

class CSaldoEdit : public CQVEditValor {
public:
  // Sent by the worker: WPARAM the account it looked up, LPARAM the
  // address of its CY.
  static constexpr UINT WM_ATUALIZA_SALDO = WM_USER + 151;
  static constexpr UINT_PTR ID_TIMER_CONTA = 1;
  static constexpr UINT ESPERA_CONTA_MS = 300;
  static constexpr const char* TEXTO_AGUARDANDO = "#,##";

  CSaldoEdit();
  ~CSaldoEdit() override;
  CSaldoEdit(const CSaldoEdit&) = delete;
  CSaldoEdit& operator=(const CSaldoEdit&) = delete;

  // Keeps the session (the company cut to 32 characters); true.
  BOOL Inicializa(const char* empresa, WORD usuario, LONG sessao);
  // Cancels the lookup under way and, for an account other than 0 with a
  // session, schedules one; true.
  BOOL SetConta(WORD conta);

  void _SetThreadAtiva(CWinThread* thread);
  CWinThread* _GetThreadAtiva() const;
  LONG GetNumeroSessao() const { return m_sessao; }
  const char* GetEmpresa() const { return m_empresa.c_str(); }
  WORD GetUsuario() const { return m_usuario; }
  // The account of the last scheduled lookup; 0 before the first.
  DWORD GetPosContaAtual() const { return m_contaAtual; }

protected:
  void OnTimer(UINT_PTR id);
  LRESULT OnAtualizaSaldo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  struct Registro;
  struct Execucao;
  struct Trabalhador {
    std::unique_ptr<CWinThread> thread;
    std::shared_ptr<Execucao> execucao;
  };

  static UINT ThreadSaldo(LPVOID parametro);
  void IniciaExecucao();
  // Clears the registration and cancels the registered run.
  void CancelaAtiva();
  // Waits for the workers that have ended (all of them when `todos`).
  void RecolheTrabalhadores(bool todos);

  LONG m_sessao = 0;
  WORD m_usuario = 0;
  std::string m_empresa;
  DWORD m_contaAtual = 0;
  const std::shared_ptr<Registro> m_registro;
  std::vector<Trabalhador> m_trabalhadores;
};
