// IQVTipoCobranca: the collection-and-payment-types server. Its identifiers
// are CLSID_QVTipoCobranca and IID_IQVTipoCobranca (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. 0 is success; a record that does
// not exist answers a positive result.
//
//   LONG quantidade = 0;
//   tipos->BuscaQuantidade(textoTipo, &quantidade);   // textoTipo: TIPO_COBRANCA
//   std::vector<_REG_DOCUMENTOPS> registros(quantidade);
//   tipos->BuscaRegistros(textoTipo, quantidade, registros.data());
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVTipoCobranca : IUnknown {
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  // The number of types of the kind (TIPO_COBRANCA or TIPO_PAGAMENTO).
  virtual HRESULT BuscaQuantidade(BSTR tipo, LONG* quantidade) = 0;  // slot 5
  // Fills `quantidade` types of the kind into the caller's buffer.
  virtual HRESULT BuscaRegistros(BSTR tipo, LONG quantidade, _REG_DOCUMENTOPS* registros) = 0;  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Le(WORD codigo, _REG_DOCUMENTOPS* registro) = 0;  // slot 8

 protected:
  ~IQVTipoCobranca() = default;
};
