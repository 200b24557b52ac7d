// IUnknown: slots 0 to 2 of every interface.
//
// An interface is an abstract class whose virtual methods stand in slot
// order; interfaces have no virtual destructor, so the table begins with
// QueryInterface, AddRef and Release. Objects end themselves in Release.
//
//   IQVZR_RecPag* servidor = ...;  servidor->Release();
#pragma once

#include "com/Guid.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** objeto) = 0;  // slot 0
  virtual ULONG AddRef() = 0;                                     // slot 1
  virtual ULONG Release() = 0;                                    // slot 2

protected:
  ~IUnknown() = default;
};

// {00000000-0000-0000-C000-000000000046}
constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
