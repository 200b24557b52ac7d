// CDlgConfirmacaoAlteracao: "Confirmação de Alteração" (template 1553).
// Before a host stores an edited title or treasury entry it hands both
// versions to Confirma: the changed fields are listed (the last one of the
// comparison first) with their old and new values, and the user confirms
// or cancels. The check box carries the user's wish to be asked at all,
// kept in the application's profile (section "Preferencias").
//
//   CDlgConfirmacaoAlteracao dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao);
//   if (!dlg.Confirma(antes, depois)) return;   // cancelled
#pragma once

#include <vector>

#include "data/CDadosSarvo.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/titles/ComparacaoAlteracao.h"

class CDlgConfirmacaoAlteracao : public CDialog {
public:
  enum { IDD = 1553, IDC_LISTA = 2408, IDC_PEDIR_CONFIRMACAO = 2482 };
  static constexpr char SECAO_PREFERENCIAS[] = "Preferencias";
  static constexpr char VALOR_USUARIO[] = "Usuario";
  static constexpr char VALOR_CONFIRMA_LANCAMENTOS[] = "Confirma_Alteracao";
  // The user-preferences record and its byte for titles.
  static constexpr UINT TAMANHO_PREFERENCIAS = 24;
  static constexpr UINT POSICAO_CONFIRMA_TITULOS = 13;

  explicit CDlgConfirmacaoAlteracao(CWnd* pai = nullptr);

  LONG Inicializa(CString empresa, WORD usuario, LONG sessao);
  // 1 when nothing changed (nothing shown) or the user confirmed, 0 when
  // cancelled.
  int Confirma(tagREG_RECPAGPS antigo, tagREG_RECPAGPS novo);
  int Confirma(tagREG_TESOURARIAPS antigo, tagREG_TESOURARIAPS novo);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  enum Tipo { TITULOS = 0, LANCAMENTOS = 1 };
  int Mostra(std::vector<Alteracao> alteracoes, Tipo tipo);
  void LePreferencia();
  void GravaPreferencia() const;

  CListCtrl m_lista;
  int m_pedirConfirmacao = 0;
  int m_tipo = TITULOS;
  std::vector<Alteracao> m_alteracoes;
  CDadosSarvo m_dados;
};
