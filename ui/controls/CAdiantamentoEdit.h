// CAdiantamentoEdit: the value field of a settlement that holds the total
// of the customer's or supplier's advances chosen for it. F4 (or the query
// button) reads the person's open advances of the branches active for the
// user (or, for a settlement already recorded, the advances it used, read
// only), runs the advance settlement dialog and, on OK, keeps the marked
// advances and shows their total. CalculoAdiantamento chooses, without a
// dialog, every advance destined to the settlement's title. Server failures
// are reported (QVTrataErro2, source "AdiantamentoEdit") and the field goes
// on with what was read. A typed text that is no amount is refused with
// the base's message.
//
//   m_adiantamento.SubclassDlgItem(2201, this);
//   m_adiantamento.Inicializa(empresa, usuario, sessao, recPag, tesouraria);   // null: created
//   m_adiantamento.SetCFRT(fornecedor);
//   m_adiantamento.SetBaixa(baixa);
//   m_adiantamento.SetDados(liquido, demais, aPagar);
//   ... F4 ...
//   LONG quantidade; tagREG_ADIANTAMENTOSPS* escolhidos;
//   m_adiantamento.GetDados(quantidade, escolhidos);   // the array stays the edit's
//   CY total = m_adiantamento.GetValor();
#pragma once

#include <unordered_map>
#include <vector>

#include "data/CDadosSarvo.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "ui/controls/CValorConsultaEdit.h"
#include "ui/titles/CAdiantamentoDataHolder.h"

class CAdiantamentoEdit : public CValorConsultaEdit {
public:
  static constexpr char FONTE[] = "AdiantamentoEdit";
  static constexpr int MAXIMO_CARACTERES = 11;
  // Error numbers and severities of the reports.
  static constexpr DWORD ERRO_ADIANTAMENTOS_BAIXA = 261947;
  static constexpr DWORD ERRO_SALDO_ADIANTAMENTOS = 261921;
  static constexpr DWORD ERRO_ADIANTAMENTOS_CONSULTA = 261912;
  static constexpr DWORD ERRO_ADIANTAMENTOS_INFORMACOES = 262005;
  static constexpr DWORD ERRO_ADIANTAMENTOS_CALCULO = 0;
  static constexpr DWORD ERRO_HISTORICO = 255017;

  CAdiantamentoEdit() = default;
  ~CAdiantamentoEdit() override = default;

  virtual bool Inicializa(const char* empresa, WORD usuario, LONG sessao, IQVZR_RecPag* recPag,
                          IQVZR_Tesouraria* tesouraria);
  using CBaseEditExPQ::Inicializa;

  void SetCFRT(const QVCFRT& cfrt) { m_cfrt = cfrt; }
  BOOL EhCFRT() const;
  // Starts a new settlement: nothing chosen, value 0.
  void SetBaixa(const tagREG_BAIXAPS& baixa);
  void LimpaDados();
  // Net value, other additions and deductions, amount to pay.
  void SetDados(CY valorLiquido, CY demais, CY aPagar);
  // The chosen advances; the array stays the edit's. 0.
  LONG GetDados(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& adiantamentos);
  // `vinculados` 1 when a loaded advance is tied to the title or to others,
  // `livres` 1 when one is free.
  void GetInformacoesAdiantamento(int& vinculados, int& livres);
  void CalculoAdiantamento();

  void OnConsulta(CConsulta* consulta) override;
  static void F4(LONG, unsigned short, LONG, unsigned short, CString*) {}

protected:
  // The standard history of the code, read once; false for code 0.
  bool GetDadosHistorico(LONG codigo, REG_HISTORICO& historico);

private:
  // The open advances for the settlement's title; the failure is reported
  // under `erro`.
  HRESULT LeAbertos(std::vector<tagREG_TESOURARIAPS>& lancamentos, std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos,
                    DWORD erro, int linha);
  // Keeps only the advances whose entry's branch is active for the user.
  void FiltraFiliais(std::vector<tagREG_TESOURARIAPS>& lancamentos, std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos);
  CString HistoricoDoLancamento(const tagREG_TESOURARIAPS& lancamento);
  LONG CodigoMensalTitulo() const;
  void Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const;

  std::vector<tagREG_ADIANTAMENTOSPS> m_carregados;
  std::vector<tagREG_ADIANTAMENTOSPS> m_escolhidos;
  std::unordered_map<LONG, REG_HISTORICO> m_cacheHistoricos;
  CDadosSarvo m_dados;  // histories and the user's branches
  CY m_demais{};
  CY m_valorLiquido{};
  QVCFRT m_cfrt{};
  tagREG_BAIXAPS m_baixa{};
  CAdiantamentoDataHolder m_holder;
  CY m_aPagar{};
};
