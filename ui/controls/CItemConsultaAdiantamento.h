// CItemConsultaAdiantamento: one row of the advance query and of its
// printed report: an advance (its treasury entry), a settlement made with
// an advance (the settlement and the advance's line) or a reversal of an
// advance (the reversal's entry and the line), with the row's history text
// and the advance's running balance after it. A new row is empty (status
// 8); each setter of a kind leaves the records of the other kinds as they
// were.
//
//   CItemConsultaAdiantamento linha;
//   linha.SetItemBaixa(baixa, linhaAdiantamento);   // status 2
//   linha.SetSaldo(saldo);
#pragma once

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"

class CItemConsultaAdiantamento {
public:
  enum : WORD { STATUS_ADIANTAMENTO = 1, STATUS_BAIXA = 2, STATUS_ESTORNO = 4, STATUS_VAZIO = 8 };

  CItemConsultaAdiantamento() = default;
  CItemConsultaAdiantamento(const CItemConsultaAdiantamento&) = default;
  CItemConsultaAdiantamento& operator=(const CItemConsultaAdiantamento&) = default;
  virtual ~CItemConsultaAdiantamento() = default;

  void SetItemTesouraria(const tagREG_TESOURARIAPS& lancamento);
  void SetItemBaixa(const tagREG_BAIXAPS& baixa, const tagREG_ADIANTAMENTO_TESPS& adiantamento);
  void SetItemEstorno(const tagREG_TESOURARIAPS& lancamento, const tagREG_ADIANTAMENTO_TESPS& adiantamento);
  void SetHistorico(CString historico) { m_historico = historico; }
  void SetSaldo(CY saldo) { m_saldo = saldo; }

  tagREG_TESOURARIAPS GetTesouraria() const { return m_tesouraria; }
  tagREG_BAIXAPS GetBaixa() const { return m_baixa; }
  tagREG_ADIANTAMENTO_TESPS GetAdiantamento() const { return m_adiantamento; }
  CString GetHistorico() const { return m_historico; }
  CY GetSaldo() const { return m_saldo; }
  WORD GetStatus() const { return m_status; }

private:
  CY m_saldo{};
  WORD m_status = STATUS_VAZIO;
  tagREG_BAIXAPS m_baixa{};
  CString m_historico;
  tagREG_TESOURARIAPS m_tesouraria{};
  tagREG_ADIANTAMENTO_TESPS m_adiantamento{};
};
