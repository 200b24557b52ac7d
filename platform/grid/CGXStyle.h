// CGXStyle: what a grid cell is made of when it is drawn: its value (text,
// read as a string or a number), the cell control that shows it (edit,
// check box or a registered control such as a bitmap cell), text and
// interior colours, alignment, read-only and user attributes. A style
// holds only what was set in it; composing lays one style over another.
//
//   CGXStyle estilo;
//   estilo.SetValue("1.234,56").SetHorizontalAlignment(DT_RIGHT).SetTextColor(RGB(0, 0, 255));
#pragma once

#include <map>
#include <optional>

#include "mfc/CString.h"
#include "mfc/Geometria.h"
#include "mfc/Tela.h"

using ROWCOL = DWORD;

constexpr WORD GX_IDS_CTRL_EDIT = 52510;
constexpr WORD GX_IDS_CTRL_STATIC = 52512;
constexpr WORD GX_IDS_CTRL_CHECKBOX = 52523;       // 0xCD2B
constexpr WORD GX_IDS_UA_CHECKBOX_CHECKED = 0xC74B;  // the value that reads as checked
constexpr WORD GX_IDS_UA_CHECKBOX_UNCHECKED = 0xC74C;

enum GXValueType { GX_VT_STRING = 0, GX_VT_NUMERIC = 1 };
enum class GXModifyType { gxOverride, gxApplyNew, gxCopy };

class CGXStyle {
public:
  CGXStyle& SetValue(const char* valor);
  CGXStyle& SetValue(LONG valor);
  CGXStyle& SetValue(double valor);
  CGXStyle& SetValueType(GXValueType tipo) { m_tipo = tipo; return *this; }
  CGXStyle& SetControl(WORD controle) { m_controle = controle; return *this; }
  CGXStyle& SetTextColor(COLORREF cor) { m_corTexto = cor; return *this; }
  CGXStyle& SetInterior(COLORREF cor) { m_fundo = cor; return *this; }
  CGXStyle& SetReadOnly(BOOL somenteLeitura) { m_somenteLeitura = somenteLeitura != FALSE; return *this; }
  CGXStyle& SetEnabled(BOOL habilitada) { m_habilitada = habilitada != FALSE; return *this; }
  CGXStyle& SetHorizontalAlignment(UINT alinhamento) { m_alinhamento = alinhamento; return *this; }
  CGXStyle& SetUserAttribute(WORD id, const char* valor) { m_atributos[id] = valor; return *this; }

  BOOL GetIncludeValue() const { return m_valor.has_value(); }
  const CString& GetValue() const;
  GXValueType GetValueType() const { return m_tipo.value_or(GX_VT_STRING); }
  LONG GetLongValue() const;
  WORD GetControl() const { return m_controle.value_or(GX_IDS_CTRL_EDIT); }
  BOOL GetIncludeTextColor() const { return m_corTexto.has_value(); }
  COLORREF GetTextColor() const { return m_corTexto.value_or(RGB(0, 0, 0)); }
  BOOL GetIncludeInterior() const { return m_fundo.has_value(); }
  COLORREF GetInterior() const { return m_fundo.value_or(RGB(255, 255, 255)); }
  BOOL GetReadOnly() const { return m_somenteLeitura.value_or(false); }
  BOOL GetEnabled() const { return m_habilitada.value_or(true); }
  UINT GetHorizontalAlignment() const { return m_alinhamento.value_or(DT_LEFT); }
  // Empty when the attribute was not set.
  CString GetUserAttribute(WORD id) const;

  // Lays `outro` over this one: gxOverride takes every attribute `outro`
  // sets, gxApplyNew only those this one lacks, gxCopy makes a copy.
  void ChangeStyle(const CGXStyle& outro, GXModifyType como);
  void Free() { *this = CGXStyle(); }

private:
  std::optional<CString> m_valor;
  std::optional<GXValueType> m_tipo;
  std::optional<WORD> m_controle;
  std::optional<COLORREF> m_corTexto;
  std::optional<COLORREF> m_fundo;
  std::optional<bool> m_somenteLeitura;
  std::optional<bool> m_habilitada;
  std::optional<UINT> m_alinhamento;
  std::map<WORD, CString> m_atributos;
};

// A block of cells; rows and columns from 1, row 0 and column 0 the headers.
struct CGXRange {
  ROWCOL top = 0, left = 0, bottom = 0, right = 0;
  CGXRange() = default;
  CGXRange(ROWCOL linha, ROWCOL coluna) : top(linha), left(coluna), bottom(linha), right(coluna) {}
  CGXRange(ROWCOL t, ROWCOL l, ROWCOL b, ROWCOL r) : top(t), left(l), bottom(b), right(r) {}
  bool Contem(ROWCOL linha, ROWCOL coluna) const { return linha >= top && linha <= bottom && coluna >= left && coluna <= right; }
};
