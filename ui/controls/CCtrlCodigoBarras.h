// CCtrlCodigoBarras: a row of consecutive edits of a dialog as one entry
// field for a bank code (a collection bill's or a utility bill's digitable
// line, or a cheque's CMC7 band), one group of digits per edit. The control
// keeps the whole code as the user types across the row: a full part moves
// the focus on, Tab right after that is swallowed, Tab and Backspace leave
// an empty part, and filling the last part (or SetTexto) splits the whole
// code into the parts again through the codec (CCodigoBarras). A line
// pasted into a part brings its digits into the code at the part's
// selection.
//
//   const int larguras[] = {5, 5, 5, 6, 5, 6, 1, 14};
//   m_codigo.SetEditInicial(this, 2401, 8, larguras);
//   m_codigo.SetLeiauteBarras(TIPO_BOLETO, TRUE);
//   CString linha = m_codigo.GetCodigo();
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "ui/controls/CEditCodigoBarras.h"

class CCtrlCodigoBarras {
public:
  // Pixels between two parts laid out in a row.
  static constexpr int ESPACO_PARTES = 3;

  CCtrlCodigoBarras() = default;
  virtual ~CCtrlCodigoBarras();
  CCtrlCodigoBarras(const CCtrlCodigoBarras&) = delete;
  CCtrlCodigoBarras& operator=(const CCtrlCodigoBarras&) = delete;

  // The row starts at the parent's control with the id.
  BOOL SetEditInicial(CWnd* pai, UINT idPrimeiro, int quantidade, const int* limites);
  // The row is the first window and the next siblings, `quantidade` edits
  // ("Edit" windows); the parts take their text limits from `limites` (may
  // be null). 1 on success; 0 leaves the control without parts.
  int SetEditInicial(CWnd* pai, HWND primeiro, int quantidade, const int* limites);
  // Stores the kind (TIPO_BOLETO, TIPO_ARRECADACAO, TIPO_CMC7); with
  // `reposiciona` and limits, lays the parts out in one row, each (limit + 1)
  // average characters wide. Nothing without parts.
  void SetLeiauteBarras(UINT tipo, int reposiciona);
  // -1 until SetLeiauteBarras.
  int GetLeiauteBarras() const { return m_tipo; }

  void SetTexto(const char* texto);
  // The whole code, or the codec's formatted line; true when the code is
  // not empty. The buffer version cuts to `tamanho` - 1 characters.
  CString GetTexto(bool formatado) const;
  bool GetTexto(char* destino, std::size_t tamanho, bool formatado) const;
  const CString& GetCodigo() const { return m_codigo; }
  bool GetCodigo(char* destino, std::size_t tamanho) const;

  // A key pressed in a part, before the part handles it.
  void OnKeyDown(CEditCodigoBarras* parte, UINT tecla);
  // Text pasted into a part: the digits of its first line take the part's
  // selection in the whole code, which is cut to the row's limits. A code
  // that then fills the row is split through the codec and the focus leaves
  // the row; a shorter one is spread over the parts by their limits, the
  // caret after the pasted digits.
  void Cola(CEditCodigoBarras* parte, const char* texto);

protected:
  // Each part gets its group of the whole code.
  void DistribuiValor();

private:
  void LiberaPartes();
  int IndiceDe(const CEditCodigoBarras* parte) const;
  // Characters in the parts before `indice`.
  int Deslocamento(int indice) const;
  // The limits of the parts up to `indice`, inclusive.
  int SomaLimites(int indice) const;
  void ApagaNaParte(int indice, CEditCodigoBarras& parte, bool retrocesso);
  void DigitaNaParte(int indice, CEditCodigoBarras& parte, char digito);
  void MoveFoco(CWnd* apos, bool anterior);
  // The whole code cut by the limits, one piece per part; the caret at
  // `cursor` (a position in the whole code).
  void EspalhaPelosLimites(int cursor);
  void MostraNaParte(std::size_t indice, const CString& texto);

  int m_tipo = -1;
  bool m_avancou = false;
  CWnd* m_pai = nullptr;  // not owned
  std::vector<std::unique_ptr<CEditCodigoBarras>> m_partes;
  CString m_codigo;
  std::vector<int> m_limites;
};
