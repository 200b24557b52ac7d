// IQVSaldoBancario: the bank-balance server (bank statements and their
// reconciliation), with its class and interface identifiers.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots no caller uses answer E_NOTIMPL. 0 is success.
//
//   IQVSaldoBancario* saldos = ...;
//   saldos->Inicializa(empresa, usuario, sessao);
//   CY saldo{};
//   saldos->BuscaSaldoExtrato(0, 12, hoje, &saldo, nullptr);      // the statement balance
//   saldos->BuscaSaldoExtrato(0, 12, hoje, nullptr, &banco);      // the bank record completed
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVSaldoBancario : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT Reservado7() { return E_NOTIMPL; }  // slot 7
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }    // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }   // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }   // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }   // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }   // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }   // slot 14
  virtual HRESULT Reservado15() { return E_NOTIMPL; }   // slot 15
  virtual HRESULT Reservado16() { return E_NOTIMPL; }   // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }   // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }   // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }   // slot 19
  virtual HRESULT Reservado20() { return E_NOTIMPL; }   // slot 20
  virtual HRESULT Reservado21() { return E_NOTIMPL; }   // slot 21
  virtual HRESULT Reservado22() { return E_NOTIMPL; }   // slot 22
  virtual HRESULT Reservado23() { return E_NOTIMPL; }   // slot 23
  virtual HRESULT Reservado24() { return E_NOTIMPL; }   // slot 24
  virtual HRESULT Reservado25() { return E_NOTIMPL; }   // slot 25
  virtual HRESULT Reservado26() { return E_NOTIMPL; }   // slot 26
  virtual HRESULT Reservado27() { return E_NOTIMPL; }   // slot 27
  virtual HRESULT Reservado28() { return E_NOTIMPL; }   // slot 28
  virtual HRESULT Reservado29() { return E_NOTIMPL; }   // slot 29
  // The balance of the account's bank statement at the end of `data`: the
  // last statement day on or before it (none: the account's opening
  // balance). Into `saldo` when given; with `banco`, the account's record
  // read and its balance (byte 0) set to it. `reservado` is 0.
  virtual HRESULT BuscaSaldoExtrato(LONG reservado, WORD conta, WORD data, CY* saldo,
                                    _REG_BANCO_ps* banco) = 0;  // slot 30

 protected:
  ~IQVSaldoBancario() = default;
};
