// The template of the accounting classification panel: a child page that
// the hosts place on their tab control (no caption, no frame).
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

// Nearly everything starts disabled or hidden: as the template stands, the grid 2017 is the only
// control that can take the focus. Code has to enable the fields and buttons as the host's state
// allows.
ModeloDialogo DialogoClassificacao()
{
  // WS_CHILD requires a parent window at creation. DS_CONTROL lets the Tab key move between the
  // page's controls and those of the host. WS_VISIBLE is absent, so the page stays unseen until it
  // is shown.
  constexpr DWORD PAGINA = WS_CHILD | DS_CONTROL | DS_SETFONT;
  constexpr DWORD CAMPO = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // Keeps its tab stop, so the field joins the tab order as soon as it is enabled.
  constexpr DWORD CAMPO_DESLIGADO = CAMPO | WS_DISABLED;
  constexpr DWORD VALOR = CAMPO | ES_RIGHT;
  // Right-aligned like the amounts that are typed, but disabled, so only code changes it.
  constexpr DWORD TOTAL = VALOR | WS_DISABLED;
  constexpr DWORD ROTULO = WS_VISIBLE;
  constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED;
  // Hidden at first; both options need showing together to offer the choice.
  constexpr DWORD RADIO = WS_TABSTOP | BS_AUTORADIOBUTTON;
  // WS_GROUP on 2103 opens the radio group and WS_GROUP on 2012 closes it, so checking 2103 or
  // 2104 clears only the other. A control inserted between them and 2012 would join that group.
  return {IDD_CLASSIFICACAO, "", 0, 0, 366, 197, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Grade Contábil:", 4, 7, 64, 8, ROTULO},
              {2003, "Edit", "", 70, 5, 36, 12, CAMPO_DESLIGADO},
              {2006, "Static", "", 110, 7, 106, 8, ROTULO},
              {0xFFFF, "Static", "Docto. Contábil:", 4, 24, 64, 8, ROTULO},
              {2004, "Edit", "", 70, 22, 44, 12, CAMPO_DESLIGADO},
              {0xFFFF, "Static", "Data Contábil:", 118, 24, 56, 8, ROTULO},
              {2005, "Edit", "", 176, 22, 42, 12, CAMPO_DESLIGADO},
              {2018, "Button", "Rateio Despesa ", 2, 38, 362, 157, WS_VISIBLE | BS_GROUPBOX},
              {2017, "GXWND", "", 8, 50, 350, 62, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
              {0xFFFF, "Static", "Valor Docto.", 8, 118, 48, 8, ROTULO},
              {2007, "Edit", "", 58, 116, 56, 12, TOTAL},
              {0xFFFF, "Static", "Valor Informado:", 118, 118, 68, 8, ROTULO},
              {2008, "Edit", "", 188, 116, 54, 12, TOTAL},
              {0xFFFF, "Static", "Diferença:", 246, 118, 40, 8, ROTULO},
              {2009, "Edit", "", 286, 116, 66, 12, TOTAL},
              {0xFFFF, "Static", "Conta:", 8, 136, 26, 8, ROTULO},
              {2010, "Edit", "", 36, 134, 60, 12, CAMPO_DESLIGADO},
              {2016, "Static", "", 100, 136, 150, 8, ROTULO},
              {0xFFFF, "Static", "Valor:", 256, 136, 24, 8, ROTULO},
              {2011, "Edit", "", 282, 134, 70, 12, VALOR | WS_DISABLED},
              {0xFFFF, "Static", "Filial:", 8, 152, 30, 8, ROTULO},
              {2116, "Edit", "", 40, 150, 30, 12, CAMPO_DESLIGADO},
              {2302, "Static", "", 74, 152, 96, 8, ROTULO},
              {0xFFFF, "Static", "Histórico:", 172, 152, 44, 8, ROTULO},
              {2117, "Edit", "", 218, 150, 30, 12, CAMPO_DESLIGADO},
              {2144, "Button", "Contabilizar na Baixa", 256, 150, 100, 12,
               WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | WS_DISABLED},
              {2118, "Edit", "", 8, 166, 344, 12, CAMPO_DESLIGADO},
              {2103, "Button", "Ratear pelo Valor do Título", 220, 5, 140, 10, RADIO | WS_GROUP},
              {2104, "Button", "Ratear pelo Valor Bruto da Nota Fiscal", 220, 18, 140, 10, RADIO},
              {2012, "Button", "&Adicionar", 8, 180, 50, 13, BOTAO | WS_GROUP},
              {2013, "Button", "Al&terar", 62, 180, 50, 13, BOTAO},
              {2014, "Button", "&Remover", 116, 180, 50, 13, BOTAO},
              {2015, "Button", "&Gerencial", 170, 180, 50, 13, BOTAO},
          }};
}
