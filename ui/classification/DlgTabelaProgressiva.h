// CDlgTabelaProgressiva: "Tabela Progressiva para Cálculo do IRRF"
// (template 1556), the editor of the company's progressive income-tax
// table. MostraTabela reads the table from the receivables/payables server,
// lets the user add, alter and remove brackets (each checked against the
// others before it joins them) and writes the whole table back on OK.
//
// When the table cannot be read nothing is shown and nothing written (an
// empty editor confirmed would erase the stored table); a failed write
// answers 0 like a cancel.
//
//   CDlgTabelaProgressiva dlg(pai);
//   if (dlg.MostraTabela(sessao) == 1) ...   // written
#pragma once

#include <vector>

#include "ferulon/CQVEditData.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosRetencoes.h"
#include "ui/classification/FaixasIRRF.h"

struct HELPINFO;
struct NMHDR;

class CDlgTabelaProgressiva : public CDialog {
public:
  enum {
    IDD = 1556,
    IDC_LISTA = 2534,
    IDC_INICIO = 2419,
    IDC_FIM = 2422,
    IDC_VALOR_DE = 2420,
    IDC_VALOR_ATE = 2423,
    IDC_PARCELA = 2424,
    IDC_ALIQUOTA = 2421,
    IDC_DEPENDENTE = 2533,
    IDC_ADICIONAR = 2427,
    IDC_ALTERAR = 2426,
    IDC_REMOVER = 2425,
  };
  // Where server failures are reported, and their numbers.
  static constexpr char FONTE[] = "DlgTabelaProgressiva";
  static constexpr DWORD ERRO_CRIACAO = 283649;
  static constexpr DWORD ERRO_INICIALIZACAO = 283673;
  static constexpr DWORD ERRO_LEITURA = 283690;
  static constexpr DWORD ERRO_GRAVACAO = 283703;
  static constexpr DWORD SEVERIDADE = 200;

  explicit CDlgTabelaProgressiva(CWnd* pai = nullptr);

  // 1 when the user confirmed and the table was written, else 0.
  int MostraTabela(REG_INICIALIZA_PS sessao);

  // The brackets the editor holds (for a host that edits without the server).
  void SetFaixas(std::vector<REG_FAIXA_IRRF> faixas) { m_faixas = std::move(faixas); }
  const std::vector<REG_FAIXA_IRRF>& GetFaixas() const { return m_faixas; }

  BOOL OnInitDialog() override;
  void OnAdicionar();
  void OnAlterar();
  void OnRemover();
  void OnItemchangingLista(NMHDR* aviso, LRESULT* resultado);
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  void PreencheLista();
  void LimpaCampos();
  void MostraFaixa(const REG_FAIXA_IRRF& faixa);
  REG_FAIXA_IRRF LeCampos() const;
  // False, after telling the user why, when the bracket cannot join the table.
  bool Consiste(const REG_FAIXA_IRRF& faixa, int alterada);
  void HabilitaSelecao(BOOL habilita);

  CListCtrl m_lista;
  CQVEditData m_inicio;
  CQVEditData m_fim;
  CQVEditValor m_valorDe;
  CQVEditValor m_valorAte;
  CQVEditValor m_parcela;
  CQVEditValor m_aliquota;
  CQVEditValor m_dependente;
  std::vector<REG_FAIXA_IRRF> m_faixas;
  int m_selecionada = -1;
};

// The text that tells why a bracket was refused, ending with its message number.
CString TextoProblemaFaixa(ProblemaFaixa problema);
