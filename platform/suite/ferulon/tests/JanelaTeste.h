// Test support: a window hosting the control under test, with a second
// edit that takes the focus away, and the keys a user gives. Keys go to the
// control as the keyboard would send them (WM_KEYDOWN, WM_CHAR); leaving
// the field moves the focus, so the control gets its WM_KILLFOCUS.
//
//   JanelaTeste janela;
//   CQVEditValor valor;
//   janela.Hospeda(valor, "Edit", ES_RIGHT);
//   janela.Digita(valor, "1234,5");
//   janela.SaiDoCampo();
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mfc/ArvoreJanelas.h"
#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "mfc/tests/ConfereRetrato.h"
#include "win32/Clock.h"

// What the host heard from its children: WM_NOTIFY codes with what
// `observa` saw at that moment, and control notifications with the
// control's text at that moment.
class HospedeiroTeste : public CWnd {
public:
  struct Comando {
    WORD codigo;
    std::string texto;
    friend bool operator==(const Comando&, const Comando&) = default;
  };
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    const auto controle = reinterpret_cast<HWND>(lParam);
    m_comandos.push_back({HIWORD(wParam), controle != nullptr ? TextoDe(controle).Texto() : std::string()});
    return TRUE;
  }
  struct Aviso {
    UINT codigo;
    int observado;
    friend bool operator==(const Aviso&, const Aviso&) = default;
  };
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* resultado) override
  {
    const auto* cabecalho = reinterpret_cast<const NMHDR*>(lParam);
    m_avisos.push_back({cabecalho->code, m_observa ? m_observa() : 0});
    *resultado = cabecalho->code == m_recusa ? 1 : 0;
    return TRUE;
  }
  std::vector<Aviso> m_avisos;
  std::vector<Comando> m_comandos;
  std::function<int()> m_observa;
  UINT m_recusa = 0;  // a notification answered non-zero (a refused change)
};

class JanelaTeste {
public:
  static constexpr UINT ID_CONTROLE = 10;
  static constexpr UINT ID_OUTRO = 11;

  JanelaTeste(int largura = 260, int altura = 60)
  {
    EXPECT_TRUE(m_janela.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, largura, altura), nullptr, 1));
    m_outro = CriaJanela("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), m_janela.m_hWnd, ID_OUTRO);
  }

  // Makes the control's window (with a label before it) and attaches the object.
  void Hospeda(CWnd& controle, const char* rotulo, DWORD estilo = 0, const char* classe = "Edit",
               CRect retangulo = CRect(70, 20, 250, 41))
  {
    if (*rotulo != '\0')
      CriaJanela("Static", rotulo, WS_CHILD | WS_VISIBLE, CRect(8, retangulo.top + 3, retangulo.left - 4, retangulo.top + 19),
                 m_janela.m_hWnd, 0xFFFF);
    ASSERT_NE(CriaJanela(classe, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | estilo, retangulo, m_janela.m_hWnd, ID_CONTROLE), nullptr);
    ASSERT_TRUE(controle.SubclassDlgItem(ID_CONTROLE, &m_janela));
  }

  static void Digita(CWnd& controle, const std::string& texto)
  {
    if (FocoAtual() != controle.m_hWnd) MudaFoco(controle.m_hWnd);
    for (const char c : texto) controle.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  static void Tecla(CWnd& controle, UINT tecla)
  {
    controle.SendMessage(WM_KEYDOWN, tecla, 1);
    controle.SendMessage(WM_KEYUP, tecla, 1);
  }
  void SaiDoCampo() { MudaFoco(m_outro); }
  static std::string Texto(const CWnd& controle)
  {
    CString texto;
    controle.GetWindowText(texto);
    return texto.Texto();
  }

  CWnd& Janela() { return m_janela; }

private:
  CWinApp m_aplicacao{"Teste"};
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  HospedeiroTeste m_janela;
  HWND m_outro = nullptr;
};
