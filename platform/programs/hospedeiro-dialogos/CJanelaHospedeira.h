// The host program's main window, as the suite's hosts give the library's
// dialogs and panels their parent and owner. Every message sent or posted
// to it is kept, in order, with its parameters, for tests to read; a
// message can be answered by a function (the host's answer to a panel's
// request). Child panels (modeless dialogs made with CDialog::Create as
// children) live in its tab control (the suite's CQVTabCtrl), a page
// each, and are driven like
// modal dialogs: Conduz selects the panel's page, binds the scripted
// user's next script for the panel's template and runs it until the panel
// ends, by its own OK or Cancel or by an IDOK/IDCANCEL command it sends
// here (a page's OK goes to its grand-parent); the panel stays.
//
//   CJanelaHospedeira hospedeiro;
//   hospedeiro.Cria("Hospedeiro");
//   hospedeiro.Responde(0x806F, [&](WPARAM, LPARAM l) { ...; return 1; });
//   CDlgPainel painel;
//   hospedeiro.IncluiPainel(painel, IDD_PAINEL, "Classificação");
//   usuario.AoAbrir(IDD_PAINEL).Clica(2010).Digita("12").Clica(IDOK);
//   EXPECT_EQ(hospedeiro.Conduz(painel), IDOK);
//   EXPECT_EQ(hospedeiro.Recebidas(0x806E).size(), 1u);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "AbasHospedeiro.h"
#include "mfc/CDialog.h"

// The tab control's id among the main window's children.
constexpr UINT ID_ABAS_HOSPEDEIRO = 59648;

struct MensagemRecebida {
  UINT mensagem = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  friend bool operator==(const MensagemRecebida&, const MensagemRecebida&) = default;
};

class CJanelaHospedeira : public CWnd {
public:
  using Resposta = std::function<LRESULT(WPARAM, LPARAM)>;

  CJanelaHospedeira() = default;
  // The window goes before the members its messages reach.
  ~CJanelaHospedeira() override;
  CJanelaHospedeira(const CJanelaHospedeira&) = delete;
  CJanelaHospedeira& operator=(const CJanelaHospedeira&) = delete;

  // Makes the window (top-level, with its tab control).
  BOOL Cria(LPCSTR titulo);

  // Later arrivals of the message get the function's answer (in place of
  // the window's own handling); they are still kept.
  void Responde(UINT mensagem, Resposta resposta);

  // Everything that reached the window, in order; or only one message.
  const std::vector<MensagemRecebida>& Recebidas() const { return m_recebidas; }
  std::vector<MensagemRecebida> Recebidas(UINT mensagem) const;
  void EsqueceRecebidas() { m_recebidas.clear(); }

  // Makes the panel from its template as a child of the tab control and
  // adds its page (the window grows to hold it). FALSE when the panel is
  // not made or its template is not a child's (it is then destroyed).
  BOOL IncluiPainel(CDialog& painel, UINT idModelo, LPCSTR titulo);
  BOOL SelecionaPainel(int indice) { return m_abas.Seleciona(indice); }
  // Adds the editor's OK and Cancel buttons under the tab control, as the
  // suite's editors have them; clicking one ends the panel being run.
  BOOL IncluiBotoes();
  AbasHospedeiro& Abas() { return m_abas; }

  // Runs the panel with the scripted user as DoModal runs a dialog, and
  // answers how it ended (IDOK, IDCANCEL; -1 when it is not a panel here).
  INT_PTR Conduz(CDialog& painel);

  // Handles what is waiting in the thread's queue (posted messages, due
  // timers), as the host's own message loop would between two actions.
  void Bombeia();

  LRESULT WindowProc(UINT mensagem, WPARAM wParam, LPARAM lParam) override;
  bool DesenhaConteudo(Tela& tela, const CRect& cliente) override;

private:
  // The window's size around the tab control.
  void AcomodaAbas();
  BOOL TrataCodigoDoPainel(WPARAM wParam);

  AbasHospedeiro m_abas;
  CWnd m_ok;
  CWnd m_cancelar;
  std::vector<MensagemRecebida> m_recebidas;
  std::map<UINT, Resposta> m_respostas;
  CDialog* m_conduzido = nullptr;
};
