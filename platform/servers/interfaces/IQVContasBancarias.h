// IQVContasBancarias: the bank-account server (the bank and cash accounts of
// the accounting plan with their bank data), with its class and interface
// identifiers.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL. 0 is success; an account that does not exist answers S_FALSE.
// A branch array handed back in the record is the caller's task memory.
//
//   IQVContasBancarias* contas = ...;
//   _REG_BANCO_ps banco{};
//   contas->LeOpcao(12, OPCAO_BANCO_FILIAIS, &banco);
//   CoTaskMemFree(banco.filiais.Solta());
#pragma once

#include "com/Guid.h"
#include "com/IUnknown.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVContasBancarias : IUnknown {
  // Kind PLANO_CONTABIL; required before any other call.
  virtual HRESULT Inicializa(REG_INICIALIZA_PS sessao) = 0;  // slot 3
  // Writes the account; `saida` receives a value of the server's.
  virtual HRESULT Grava(WORD conta, LONG* saida, _REG_BANCO_ps* registro) = 0;  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  // The account into the caller's record, without its branches.
  virtual HRESULT Le(WORD conta, _REG_BANCO_ps* registro) = 0;  // slot 7
  // As Le; option OPCAO_BANCO_FILIAIS also hands out the branch array.
  virtual HRESULT LeOpcao(WORD conta, LONG opcao, _REG_BANCO_ps* registro) = 0;  // slot 8

 protected:
  ~IQVContasBancarias() = default;
};
