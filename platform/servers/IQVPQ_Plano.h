// IQVPQ_Plano: the plan-of-accounts server (identifiers in servers/Clsids.h).
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Placeholders answer E_NOTIMPL so that the numbering
// holds; later slots are declared after slot 4 as their callers come.
//
//   _RegContaPS conta{};
//   HRESULT hr = plano->Le(numeroConta, &conta);   // positive: unknown account
#pragma once

#include "com/IUnknown.h"
#include "servers/Clsids.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The 204-byte account record; its layout stands with the plan's records.
struct _RegContaPS;

struct IQVPQ_Plano : IUnknown {
  virtual HRESULT Reservado3() { return E_NOTIMPL; }  // slot 3
  // The account of that number (or position) into the caller's record.
  virtual HRESULT Le(LONG conta, _RegContaPS* registro) = 0;  // slot 4

 protected:
  ~IQVPQ_Plano() = default;
};
