// CDlgCompensacao: the dialog "Baixa por Compensação" (template 1547). It
// shows the receivables and the payables of one customer or supplier that
// are settled against each other, the total compensated (the receivables'
// net values), the date (today, not editable) and the reason, and prints
// the whole as a report handed to the receivables/payables server and
// shown by the report viewer. On OK the compensation record holds the date
// and the reason and nothing else. Given a stored compensation (a record
// with a date), it shows that date and reason, the reason not editable.
//
//   CDlgCompensacao dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, FALSE);
//   dlg.SetPonteiroRecPag(recPag);
//   dlg.SetDados(receber, pagar);
//   if (dlg.DoModal() == IDOK) {
//     tagREG_COMPENSACAOPS registro{};
//     dlg.GetRegistroCompensacao(registro);   // the reason is the caller's to free
//   }
#pragma once

#include <memory>
#include <unordered_map>

#include "data/CGrupoBaixas.h"
#include "servers/interfaces/QVCFRT.h"
#include "ferulon/CQVEditData.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "davrelio/CConexaoCFRTGrupo.h"

class CArquivoRelatorio;
class CGridCompensacaoCpa;
class CGridCompensacaoCre;

class CDlgCompensacao : public CDialog {
public:
  enum {
    IDD = 1547,
    IDC_DATA = 2339,
    IDC_MOTIVO = 2340,
    IDC_GRID_PAGAR = 2341,
    IDC_GRID_RECEBER = 2342,
    IDC_TOTAL = 2343,
    IDC_IMPRIMIR = 2344,
  };
  // Where print failures are reported.
  static constexpr char FONTE[] = "DlgCompensacao";
  static constexpr DWORD ERRO_MEMORIA_IMPRESSAO = 256129;
  static constexpr DWORD ERRO_ENVIO_IMPRESSAO = 256137;
  static constexpr DWORD SEVERIDADE_IMPRESSAO = 200;

  explicit CDlgCompensacao(CWnd* pai = nullptr);
  ~CDlgCompensacao() override;

  void Inicializa(CString empresa, unsigned short usuario, LONG sessao, int enterComoTab);
  void SetDados(CGrupoBaixas receber, CGrupoBaixas pagar);
  // Not owned: the host keeps and releases it.
  void SetPonteiroRecPag(IQVZR_RecPag* recPag) { m_recPag = recPag; }
  // The caller keeps the reason string of the record it hands in.
  void SetRegistroCompensacao(tagREG_COMPENSACAOPS registro) { m_registro = registro; }
  // The reason string passes to the caller, who frees it.
  void GetRegistroCompensacao(tagREG_COMPENSACAOPS& registro);

  // Of the receivables for kind 'R', of the payables for any other kind; a
  // zeroed record for an index beyond the group's titles (settlements).
  tagREG_RECPAGPS GetTitulo(unsigned short indice, char tipo) const;
  tagREG_BAIXAPS GetBaixa(unsigned short indice, char tipo) const;
  // The customer or supplier of the code, cleared first: 1 for code 0
  // (nothing read), 0 when read (kept for the dialog's life), or the failed
  // read's negative result.
  LONG GetDadosCFRT(LONG codigo, QVCFRT& registro);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnImprimir();
  BOOL OnHelpInfo(HELPINFO* ajuda);

  // The grids while the window lives (for the host's and tests' eyes).
  CGridCompensacaoCpa* GetGridPagar() const { return m_gridPagar.get(); }
  CGridCompensacaoCre* GetGridReceber() const { return m_gridReceber.get(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  const CGrupoBaixas& Grupo(char tipo) const { return tipo == 'R' ? m_receber : m_pagar; }
  // Frees a reason that OnOK made and no caller has taken.
  void LiberaMotivoProprio();
  // The lines of the report (DlgCompensacaoImpressao.cpp); the file's path.
  CString EscreveRelatorio();
  void EscreveBaixas(CArquivoRelatorio& arquivo, char tipo);

  CQVEditData m_data;
  CString m_motivo;
  std::unique_ptr<CGridCompensacaoCpa> m_gridPagar;
  std::unique_ptr<CGridCompensacaoCre> m_gridReceber;
  IQVZR_RecPag* m_recPag = nullptr;
  tagREG_COMPENSACAOPS m_registro{};
  bool m_motivoProprio = false;  // m_registro's reason was made by OnOK and not yet handed out
  int m_enterComoTab = 0;
  CGrupoBaixas m_receber;
  CGrupoBaixas m_pagar;
  LONG m_sessao = 0;
  unsigned short m_usuario = 0;
  CString m_empresa;
  std::unordered_map<LONG, QVCFRT> m_cacheCFRT;
  CConexaoCFRTGrupo m_conexaoCFRT;
};
