// CCreditoEdit: the value field of a settlement that holds the total of the
// customer's credits from returns used to settle it. F4 (or the query
// button) reads the customer's credits that still have a balance, runs the
// credit settlement dialog and, on OK, keeps the credits marked and shows
// their total; the field is then read-only while credits are chosen (never
// for client 2956, whose hosts edit it freely). The first Inicializa creates
// the receivables/payables server; failures are reported (QVTrataErro2,
// source "CreditoEdit") and the field goes on with what it has.
//
//   m_credito.SubclassDlgItem(2210, this);
//   m_credito.Inicializa(empresa, usuario, sessao);
//   m_credito.SetCFRT(cliente);
//   m_credito.SetBaixa(baixa);
//   m_credito.SetDados(liquido, aReceber);
//   ... F4 ...
//   LONG quantidade; tagREG_ADIANTAMENTOSPS* usos;
//   m_credito.GetDados(quantidade, usos);   // the array stays the edit's
#pragma once

#include <vector>

#include "framework/CInterfacePtr.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/QVCFRT.h"
#include "ui/controls/CValorConsultaEdit.h"

class CCreditoEdit : public CValorConsultaEdit {
public:
  static constexpr char FONTE[] = "CreditoEdit";
  static constexpr int MAXIMO_CARACTERES = 11;
  // The client whose hosts keep the field editable after a choice.
  static constexpr int CLIENTE_SEM_BLOQUEIO = 2956;
  static constexpr DWORD ERRO_CRIACAO = 0;
  static constexpr DWORD ERRO_CREDITOS = 261912;
  static constexpr DWORD ERRO_SALDO = 261921;

  CCreditoEdit() = default;
  ~CCreditoEdit() override = default;

  // Only while the edit has no server: limits the text, forgets the choice
  // and creates and opens the server. Then the base's.
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao) override;

  void SetCFRT(const QVCFRT& cfrt) { m_cfrt = cfrt; }
  BOOL EhCFRT() const;
  // The settlement being entered; the choice and the value stay.
  void SetBaixa(const tagREG_BAIXAPS& baixa) { m_baixa = baixa; }
  // Value 0, settlement zeroed, nothing chosen.
  void LimpaDados();
  // The settlement's net value and the amount to receive, for the dialog.
  void SetDados(CY valorLiquido, CY aReceber);
  void SetCodigoCliente(int codigo) { m_codigoCliente = codigo; }
  // The chosen credits; the array stays the edit's. 0.
  LONG GetDados(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& creditos);
  // `temCredito` 1 when the customer's credit balance is not zero.
  void GetInformacoesAdiantamento(int& temCredito);

  // Shows the amount without selecting the text.
  void SetValor(CY valor) override { MostraValor(valor, false); }
  using CValorConsultaEdit::SetValor;

  void MandaMensagem() override {}
  void OnConsulta(CConsulta* consulta) override;
  static void F4(LONG, unsigned short, LONG, unsigned short, CString*) {}

private:
  // The customer's credits with a balance left.
  std::vector<REG_CREDITO_PS> LeCreditosAbertos();
  CY LeSaldo();
  void Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const;

  std::vector<tagREG_ADIANTAMENTOSPS> m_escolhidos;
  int m_codigoCliente = 0;
  CY m_valorLiquido{};
  QVCFRT m_cfrt{};
  tagREG_BAIXAPS m_baixa{};
  CY m_aReceber{};
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_recPag;
};
