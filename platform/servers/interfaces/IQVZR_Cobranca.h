// IQVZR_Cobranca: the collection-portfolios server (the bank portfolios that
// collect titles). Its identifiers are CLSID_QVZR_Cobranca and
// IID_IQVZR_Cobranca (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   REG_CARTEIRA_COBRANCA carteira{};
//   WORD codigo = 0;
//   if (cobranca->LeSigla(sigla, 0, &codigo, &carteira) == S_OK) ...
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosCobranca.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVZR_Cobranca : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 9
  virtual HRESULT BuscaQuantidade(WORD* quantidade) = 0;  // slot 10
  // Fills `quantidade` portfolios, inactive ones included, into the caller's buffer.
  virtual HRESULT BuscaRegistros(WORD quantidade, REG_CARTEIRA_COBRANCA* registros) = 0;  // slot 11
  // The portfolio of that abbreviation and its code; `zero` is 0.
  virtual HRESULT LeSigla(BSTR sigla, LONG zero, WORD* codigo, REG_CARTEIRA_COBRANCA* registro) = 0;  // slot 12
  virtual HRESULT Le(WORD codigo, REG_CARTEIRA_COBRANCA* registro) = 0;  // slot 13

 protected:
  ~IQVZR_Cobranca() = default;
};
