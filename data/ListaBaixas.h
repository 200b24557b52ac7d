// CListaBaixas: a contiguous array of settlements that owns the texts in
// their string slots (the BSTR at `texto`).
//
// Adding a settlement stores a copy whose slot holds a new copy of the
// caller's text under a handle of its own, so the caller keeps and frees
// its own text. Copying the list copies every text the same way; emptying
// or destroying it frees them. No two lists ever share a handle.
//
// A settlement reached through GetAt or GetData may have its text replaced
// with `texto.Guarda` (the list then owns the new text); a whole record
// assigned over it would leave the list owning the record's handle.
//
//   CListaBaixas baixas;
//   const int indice = baixas.Add(baixaLida);   // baixaLida.texto stays the caller's
//   BSTR texto = baixas.GetAt(indice)->texto.Resolve();
#pragma once

#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"

class CListaBaixas {
public:
  CListaBaixas() = default;
  CListaBaixas(const CListaBaixas& outra);
  CListaBaixas& operator=(const CListaBaixas& outra);
  ~CListaBaixas();

  int GetSize() const { return static_cast<int>(m_baixas.size()); }
  // The index of the new settlement.
  int Add(const tagREG_BAIXAPS& baixa);
  // Frees every text and empties the list.
  void RemoveAll();

  // The settlement in place; throws std::out_of_range outside 0..GetSize()-1.
  const tagREG_BAIXAPS* GetAt(int indice) const;
  tagREG_BAIXAPS* GetAt(int indice);
  // The first settlement of the contiguous array; null when empty.
  const tagREG_BAIXAPS* GetData() const;
  tagREG_BAIXAPS* GetData();

private:
  std::vector<tagREG_BAIXAPS> m_baixas;
};
