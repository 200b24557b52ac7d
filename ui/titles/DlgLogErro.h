// CDlgLogErro: the error log of a batch operation (template 1507). The
// host collects each failed settlement, title or accounting entry with its
// reason (a text, or an error code looked up in the module's message file)
// and shows the dialog: a headline chosen by the situation and, behind
// "Detalhes...", an HTML page listing every record with its reason, written
// to the reports folder and opened with the shell. The page is deleted when
// the window goes away, however the dialog ends.
//
//   CDlgLogErro log(empresa, "zr", 4, pai);
//   log.SetSessao(usuario, sessao);
//   log.AdicionaErro(baixa, "Conta bancária bloqueada");
//   if (log.GetQtdeErros() > 0) log.DoModal();
#pragma once

#include "framework/ui/CQVDlgAnchors.h"
#include "mfc/CButton.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "ui/titles/PaginaLogErro.h"

class CDlgLogErro : public CDialog {
public:
  enum { IDD = 1507, IDC_DETALHES = 2070, IDC_ICONE = 2071, IDC_MANCHETE = 2210 };
  static constexpr char PREFIXO_PAGINA[] = "ZRLOG";

  explicit CDlgLogErro(CWnd* pai = nullptr);
  CDlgLogErro(CString empresa, const char* modulo, BYTE situacao, CWnd* pai = nullptr);
  ~CDlgLogErro() override;

  // The session the names of the page are read in (none by default).
  void SetSessao(WORD usuario, LONG sessao);
  void AdicionaErro(const tagREG_BAIXAPS& baixa, CString motivo);
  void AdicionaErro(const tagREG_BAIXAPS& baixa, LONG codigo);
  void AdicionaErro(const tagREG_RECPAGPS& titulo, CString motivo);
  void AdicionaErro(const tagREG_RECPAGPS& titulo, LONG codigo);
  void AdicionaErro(const tagRegContabilidade_ps& lancamento, CString motivo);
  void AdicionaErro(const tagRegContabilidade_ps& lancamento, LONG codigo);
  WORD GetQtdeErros() const;
  void SetSituacao(char situacao) { m_situacao = static_cast<BYTE>(situacao); }
  // The page's path while it exists (empty before "Detalhes...").
  const CString& GetCaminhoPagina() const { return m_caminhoPagina; }

  BOOL OnInitDialog() override;
  void OnDetalhes();
  void OnSize(UINT tipo, int largura, int altura);
  void OnNcCalcSize(BOOL calculaValidos, NCCALCSIZE_PARAMS* parametros);

protected:
  CString GetDescricaoErro(LONG codigo) const;
  void PreencheLista() {}
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  bool EscrevePagina();
  void AbrePagina() const;
  void ApagaPagina();

  CStatic m_icone;
  CString m_caminhoPagina;
  CQVDlgAnchors m_ancoras;
  ErrosColetados m_erros;
  CString m_empresa;
  CString m_modulo;
  BYTE m_situacao = 0;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
};
