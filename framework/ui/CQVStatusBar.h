// CQVStatusBar: the status bar of a program's main window, with optional
// panes (option bits): 3 message pane, 5 work pane with its animation,
// 7 user and company, 6 image, 0/1/2 Caps, Num and Scroll Lock, 4 a
// three-state icon. Any thread updates the last status bar created through
// the global functions below, by window messages; the text they hand over
// is guarded by a lock.
//
//   CQVStatusBar barra;
//   barra.SetOpcoes(barra.GetOpcoes() | 8 | 32 | 128);
//   barra.Cria(janelaPrincipal);
//   barra.SetUsuarioEmpresa("ANA", "ACME");
//   MostraMensagemStatus("Gravando...");          // from any thread
#pragma once

#include <memory>

#include "framework/ui/CWndBmpAnimate.h"
#include "mfc/CImageList.h"
#include "mfc/CStatusBar.h"

constexpr UINT WM_STATUS_ICONE = WM_USER + 500;
constexpr UINT WM_STATUS_TEXTO = WM_USER + 501;
constexpr UINT WM_STATUS_ANIMACAO = WM_USER + 502;
constexpr UINT WM_STATUS_IMAGEM = WM_USER + 503;
constexpr UINT WM_STATUS_MENSAGEM = WM_USER + 504;

class CQVStatusBar : public CStatusBar {
public:
  CQVStatusBar();
  ~CQVStatusBar() override;

  void SetOpcoes(DWORD opcoes) { m_opcoes = opcoes; }
  DWORD GetOpcoes() const { return m_opcoes; }
  BOOL Cria(CWnd* pai);
  void SetUsuarioEmpresa(const char* usuario, const char* empresa);
  void AjustaLarguraPainel(int painel, const char* texto);
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  // What the user pane shows: "Usuário: " user "  Empresa: " company.
  CString TextoUsuario() const;
  WORD IconeAtual() const { return m_iconeAtual; }
  int ImagemAtual() const { return m_imagemAtual; }
  CWndBmpAnimate* Animacao() const { return m_animacao.get(); }

protected:
  void OnSysColorChange();
  void OnSize(UINT tipo, int largura, int altura);
  void OnDestroy();
  LRESULT OnIcone(WPARAM wParam, LPARAM lParam);
  LRESULT OnTexto(WPARAM wParam, LPARAM lParam);
  LRESULT OnAnimacao(WPARAM wParam, LPARAM lParam);
  LRESULT OnImagem(WPARAM wParam, LPARAM lParam);
  LRESULT OnMensagem(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void CarregaBitmaps();
  void PosicionaAnimacao();
  // Shows the shared text in the work pane (11 blanks first while animating).
  void MostraTextoTrabalho(bool animando);

  DWORD m_opcoes = 23;
  std::unique_ptr<ModeloBitmap[]> m_bitmapsIcone;
  WORD m_iconeAtual = 0;
  std::unique_ptr<CImageList> m_listaImagens;
  int m_imagemAtual = 0;
  std::unique_ptr<CWndBmpAnimate> m_animacao;
  CString m_textoTrabalho;
  CString m_usuarioEmpresa;
};

// The parent's window procedure while a status bar lives in it.
LRESULT JanelaPaiStatusBar(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);

void SetIconeStatus(int indice);
void MostraTextoStatus(const char* texto);
void IniciaAnimacaoStatus(const char* texto, int primeiro, int ultimo);
void TerminaAnimacaoStatus(const char* texto);
void SetImagemStatus(int indice);
void MostraMensagemStatus(const char* texto);
