// A test dialog holding one of each control of this folder on plain
// template controls: an edit before the bar-code row, eight edits of the
// row, a button after it, the balance edit, the portfolio edit and its
// label, and the highlight, index and layout combos. A test says, in
// `AoIniciar`, which controls it subclasses and how; the template is
// joined to the resources while a ModeloDialogoControles lives.
#pragma once

#include <functional>

#include "mfc/CDialog.h"
#include "mfc/Recursos.h"

class DialogoControles : public CDialog {
public:
  static constexpr UINT IDD = 39000;
  static constexpr UINT ID_ANTES = 39001;
  static constexpr UINT ID_PARTE1 = 39010;  // ... ID_PARTE1 + 7
  static constexpr int PARTES = 8;
  static constexpr UINT ID_DEPOIS = 39020;
  static constexpr UINT ID_SALDO = 39030;
  static constexpr UINT ID_CARTEIRA = 39040;
  static constexpr UINT ID_NOME_CARTEIRA = 39041;
  static constexpr UINT ID_DESTAQUE = 39050;
  static constexpr UINT ID_INDICE = 39060;
  static constexpr UINT ID_LEIAUTE = 39070;

  explicit DialogoControles(std::function<void(DialogoControles&)> aoIniciar)
      : CDialog(IDD), m_aoIniciar(std::move(aoIniciar))
  {
  }

  BOOL OnInitDialog() override;

private:
  std::function<void(DialogoControles&)> m_aoIniciar;
};

// The template of DialogoControles in the resource chain.
class ModeloDialogoControles {
public:
  ModeloDialogoControles();

private:
  RecursosDoModulo m_registro;
};
