// IQVIndices: the indices server, the daily quotes of the economic indices
// (currencies and price indices) by name. There is no initialisation call:
// the first call selects an index, and the reads that follow answer for it.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Quotes are one per calendar day from the first date.
//
//   servidor->SelecionaIndice(nome);              // must answer 0
//   servidor->BuscaPrimeiraData(&primeira);
//   servidor->BuscaQuantidade(&quantidade);
//   WORD ultima = primeira + quantidade - 1;
//   servidor->BuscaCotacoes(&primeira, &ultima, cotacoes);   // ultima - primeira + 1 quotes
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

inline constexpr CLSID CLSID_QVIndices = MontaGuid(0x6F3C2A10, 0x5B7E, 0x4C21, {0x9D, 0x4A, 0x31, 0x7E, 0x0B, 0x52, 0xC8, 0x11});
inline constexpr IID IID_IQVIndices = MontaGuid(0x6F3C2A11, 0x5B7E, 0x4C21, {0x9D, 0x4A, 0x31, 0x7E, 0x0B, 0x52, 0xC8, 0x11});

struct IQVIndices : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  // 0 when the index has quotes; S_FALSE for an unknown name.
  virtual HRESULT SelecionaIndice(BSTR nome) = 0;  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  // The date of the selected index's first quote.
  virtual HRESULT BuscaPrimeiraData(WORD* data) = 0;  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }  // slot 14
  virtual HRESULT Reservado15() { return E_NOTIMPL; }  // slot 15
  virtual HRESULT Reservado16() { return E_NOTIMPL; }  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  // The number of daily quotes from the first date.
  virtual HRESULT BuscaQuantidade(LONG* quantidade) = 0;  // slot 20
  // One quote per day from *primeira to *ultima into `cotacoes`; a day
  // without a quote is 0. E_INVALIDARG for an inverted period.
  virtual HRESULT BuscaCotacoes(WORD* primeira, WORD* ultima, CY* cotacoes) = 0;  // slot 21
};
