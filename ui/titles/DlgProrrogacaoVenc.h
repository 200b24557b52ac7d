// CDlgProrrogacaoVenc: "Prorrogação de Vencimento" (template 1523). With a
// proposed new due date the user records an extension of the title's due
// date: OK builds the occurrence record the host reads with GetOcorrencia
// (refusing a new due date before the earliest one accepted). Without one
// the title's recorded extensions are browsed, and "Excluir" marks the one
// shown deleted in the host's own list ('S' in `excluida`). The dialog
// writes nothing to any server.
//
//   CDlgProrrogacaoVenc dlg(pai);
//   dlg.SetDados(empresa, usuario, sessao, titulo, &prorrogacoes, minimo, proposto);
//   if (dlg.DoModal() == IDOK) {
//     tagREG_OCORRENCIA_PS ocorrencia = dlg.GetOcorrencia();   // its description is the caller's
//     ...
//     ocorrencia.descricao.Libera();
//   }
#pragma once

#include "ferulon/CQVEditData.h"
#include "mfc/CDialog.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"

// A title's extensions as the server lists them.
using LISTA_PRORROGACOES = BLOCO_LISTA<tagREG_OCORRENCIA_PS>;

class CDlgProrrogacaoVenc : public CDialog {
public:
  enum {
    IDD = 1523,
    IDC_GRAVAR = 2131,
    IDC_DATA_OCORRENCIA = 2132,
    IDC_DESCRICAO = 2133,
    IDC_VENCIMENTO_ORIGINAL = 2134,
    IDC_VENCIMENTO_ANTERIOR = 2135,
    IDC_NOVO_VENCIMENTO = 2136,
    IDC_JUROS_DESDE = 2137,
    IDC_MULTA_DESDE = 2138,
    IDC_POSICAO = 2140,
    IDC_NV_PRIMEIRO = 2141,
    IDC_NV_ANTERIOR = 2142,
    IDC_EXCLUIR = 2143,
    IDC_NV_PROXIMO = 2145,
    IDC_NV_ULTIMO = 2146,
    IDC_LIMPAR_COBRANCA = 2558,
  };
  static constexpr int MAXIMO_DESCRICAO = 50;
  static constexpr char SECAO_PERFIL[] = "ProrrogacaoVenc";
  static constexpr char VALOR_LIMPAR[] = "Limpar dados cobrança";

  explicit CDlgProrrogacaoVenc(CWnd* pai = nullptr);
  ~CDlgProrrogacaoVenc() override;

  // The list stays the host's; deletions are marked in it.
  void SetDados(CString empresa, WORD usuario, LONG sessao, tagREG_RECPAGPS titulo, LISTA_PRORROGACOES* prorrogacoes,
                WORD menorVencimento, WORD novoVencimento);
  // The record OK built (zero when none was); its description passes to
  // the caller, who frees it.
  tagREG_OCORRENCIA_PS GetOcorrencia();
  // Whether an extension was marked deleted.
  BOOL GetExcluiu() const { return m_excluiu; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBtNvPrimeiro();
  void OnBtNvAnterior();
  void OnBtNvProximo();
  void OnBtNvUltimo();
  void OnExcluir();
  void OnCheckGravarProrrogacao();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  bool ModoInclusao() const { return m_novoVencimento != 0; }
  WORD Quantidade() const;
  tagREG_OCORRENCIA_PS* Prorrogacoes() const;
  bool Excluida(WORD indice) const;
  // Moves from the current extension while it is deleted and a live one
  // remains: forwards (from the last on to the first) or backwards (from
  // the first on to the last).
  void PulaExcluidas(bool paraFrente);
  void AtualizaDados();
  void LiberaDescricaoPropria();

  BOOL m_excluiu = FALSE;
  CQVEditData m_multaDesde;
  CQVEditData m_vencimentoOriginal;
  CQVEditData m_vencimentoAnterior;
  CQVEditData m_novo;
  CQVEditData m_jurosDesde;
  CQVEditData m_dataOcorrencia;
  CString m_descricao;
  int m_gravar = 0;
  int m_limparCobranca = 0;
  WORD m_menorVencimento = 0;
  WORD m_vivas = 0;
  tagREG_OCORRENCIA_PS m_ocorrencia{};
  bool m_descricaoPropria = false;  // m_ocorrencia's description was made by OnOK and not yet handed out
  WORD m_indice = 0;
  LISTA_PRORROGACOES* m_prorrogacoes = nullptr;
  CString m_empresa;
  WORD m_novoVencimento = 0;
  tagREG_RECPAGPS m_titulo{};
};
