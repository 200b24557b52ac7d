// CZRPreferencias: the user's preferences of the financial module as the
// host programs read, show and store them. The record lives in the host
// application's profile; reading it upgrades an earlier format and makes
// sure the tree shows something; the sheet "Preferências" shows the pages
// that fit the kind of screen asking.
//
//   CZRPreferencias preferencias;
//   preferencias.Inicializa(empresa, usuario, CZRPreferencias::TIPO_BAIXA_RECEBER);
//   REG_ZR_PREFERENCIAS registro;
//   preferencias.GetPreferencias(registro);      // false on a first use: defaults stored
//   if (preferencias.MostraDlgPreferencias() == IDOK) preferencias.GetPreferencias(registro);
#pragma once

#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "ui/treasury/RegistroPreferencias.h"
#include "win32/WinTypes.h"

class CZRPreferencias {
public:
  // Kinds of screen.
  static constexpr UINT TIPO_TESOURARIA = 1;
  static constexpr UINT TIPO_LANCAMENTO_PAGAR = 2;
  static constexpr UINT TIPO_BAIXA_PAGAR = 3;
  static constexpr UINT TIPO_LANCAMENTO_RECEBER = 4;
  static constexpr UINT TIPO_BAIXA_RECEBER = 5;

  CZRPreferencias() = default;
  virtual ~CZRPreferencias() = default;

  bool Inicializa(const char* empresa, WORD usuario, UINT tipo);

  // The stored record (upgraded and stored again where needed). false on a
  // first use (the defaults are stored) or when a needed store fails.
  bool GetPreferencias(REG_ZR_PREFERENCIAS& preferencias);
  // The record in the current format becomes this object's; with
  // `grava`, stored first (false, and nothing changes, when that fails).
  bool SetPreferencias(REG_ZR_PREFERENCIAS preferencias, BOOL grava);
  // The sheet of the kind; IDOK when the answers were stored, IDCANCEL
  // when cancelled or when the kind has no page.
  INT_PTR MostraDlgPreferencias();

private:
  // The record of a first use for this kind.
  REG_ZR_PREFERENCIAS Padrao() const;
  bool Le();

  REG_ZR_PREFERENCIAS m_preferencias = PreferenciasPadrao();
  CString m_empresa;
  UINT m_tipo = 0;
  WORD m_usuario = 0;
};

// The treasury options as integers, with their defaults.
int GetPreferenciaVerificaSaldo();
int GetPreferenciaRetencoesAdto();
int GetPreferenciaConfirmaAlteracao();
