// CDlgOcorrencia: an occurrence of a title (template 1536). In entry mode
// the user gives the reason of a settlement by default, return, rebate and
// the like (the type chosen by the host) or general annotations; in browse
// mode the title's recorded occurrences are stepped through, and
// "Detalhes" shows a compensation occurrence in the compensation dialog,
// read from the receivables/payables server. Nothing is written anywhere.
//
//   CDlgOcorrencia dlg(pai);
//   dlg.Inicializa(empresa, usuario, sessao, FALSE);
//   dlg.SetPonteiroRecPag(recPag);
//   dlg.SetBaixa(3, baixa);                    // "Baixa por Inadimplência"
//   if (dlg.DoModal() == IDOK) motivo = dlg.GetMotivo();
#pragma once

#include <vector>

#include "data/CGrupoBaixas.h"
#include "ferulon/CQVEditData.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/RegistrosRecPag.h"

class CCmdUI;

class CDlgOcorrencia : public CDialog {
public:
  enum {
    IDD = 1536,
    IDC_DETALHES = 2345,
    IDC_ANOTACOES = 2346,
    IDC_ROTULO_MOTIVO = 2347,
    IDC_ROTULO_DATA = 2348,
    IDC_DATA = 2220,
    IDC_MOTIVO = 2221,
    IDC_NV_ULTIMO = 2253,
    IDC_NV_PROXIMO = 2254,
    IDC_POSICAO = 2255,
    IDC_NV_ANTERIOR = 2256,
    IDC_NV_PRIMEIRO = 2257,
    IDC_ROTULO_TIPO = 2258,
    IDC_NOME_TIPO = 2259,
    IDC_ROTULO_ANOTACOES = 2481,
    IDC_CONTADOR = 2521,
  };
  static constexpr int MAXIMO_ANOTACOES = 5000;
  // Where failed reads of the details are reported.
  static constexpr char FONTE[] = "DlgOcorrencia";
  static constexpr DWORD ERRO_COMPENSACAO = 277312;
  static constexpr DWORD ERRO_BAIXA_PRIMEIRA = 277321;
  static constexpr DWORD ERRO_TITULO_PRIMEIRA = 277339;
  static constexpr DWORD ERRO_BAIXA_SEGUNDA = 277347;
  static constexpr DWORD ERRO_TITULO_SEGUNDA = 277355;
  static constexpr DWORD SEVERIDADE = 200;

  explicit CDlgOcorrencia(CWnd* pai = nullptr);

  void Inicializa(CString empresa, WORD usuario, LONG sessao, int enterComoTab);
  // Not owned: the host keeps and releases it.
  void SetPonteiroRecPag(IQVZR_RecPag* recPag) { m_recPag = recPag; }
  void SetTipoOcorrencia(char tipo, int navegando);
  // Entry of an occurrence of the settlement: its date is shown.
  void SetBaixa(BYTE tipo, tagREG_BAIXAPS baixa);
  void SetTitulo(tagREG_RECPAGPS titulo);
  // Copies the records; their reason texts stay the caller's.
  void SetOcorrencias(WORD quantidade, const tagREG_OCORRENCIA_1_PS* ocorrencias);
  void SetAnotacaoGeral(CString anotacao) { m_anotacoes = anotacao; }
  CString GetAnotacaoGeral() const { return m_anotacoes; }
  CString GetMotivo() const { return m_motivo; }

  BOOL OnInitDialog() override;
  LRESULT OnKickIdle(WPARAM, LPARAM);
  void OnUpdateControls(CCmdUI* cmdUI);
  void OnNvPrimeiro();
  void OnNvAnterior();
  void OnNvProximo();
  void OnNvUltimo();
  void OnDetalhes();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  void AtualizaDados();
  void VaiPara(WORD indice);
  // Type 7 keeps only the annotations: the upper part goes away.
  void RecolheParaAnotacoes();
  // The settlements of one side of the stored compensation, with their
  // titles, into `grupo`.
  void LeLado(const BLOCO_LISTA<REG_PONTEIRO_PS>* lado, CGrupoBaixas& grupo, DWORD erroBaixa, DWORD erroTitulo);
  void Relata(HRESULT resultado, DWORD erro, int linha) const;

  CEdit m_editAnotacoes;
  CQVEditData m_data;
  CString m_motivo;
  CString m_anotacoes;
  int m_enterComoTab = 0;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
  IQVZR_RecPag* m_recPag = nullptr;
  WORD m_indice = 0;
  std::vector<tagREG_OCORRENCIA_1_PS> m_ocorrencias;
  tagREG_RECPAGPS m_titulo{};
  int m_navegando = 0;
  BYTE m_tipo = 0;
  tagREG_BAIXAPS m_baixa{};
};
