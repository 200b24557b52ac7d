// Handing an interface pointer from one thread to another of the same
// process: the owner marshals it into a stream, the other thread takes it
// out once. Every thread here shares one apartment, so the stream carries
// the pointer itself, with a reference of its own.
//
//   IStream* fluxo = nullptr;
//   CoMarshalInterThreadInterfaceInStream(IID_IQVZR_RecPag, servidor, &fluxo);
//   ... in the other thread:
//   IQVZR_RecPag* recPag = nullptr;
//   CoGetInterfaceAndReleaseStream(fluxo, IID_IQVZR_RecPag, reinterpret_cast<void**>(&recPag));
#pragma once

#include "com/IUnknown.h"

// IStream as the marshalling calls use it: a handle with no method of its own.
struct IStream : IUnknown {
protected:
  ~IStream() = default;
};

// {0000000C-0000-0000-C000-000000000046}
constexpr IID IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// A new stream holding the object's interface `iid`; the interface's
// QueryInterface failure when it has none. E_POINTER for a null argument.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID iid, IUnknown* objeto, IStream** fluxo);

// The interface `iid` of the object the stream holds, and the stream
// released (also on failure). A stream gives its interface once: a second
// take answers E_UNEXPECTED.
HRESULT CoGetInterfaceAndReleaseStream(IStream* fluxo, REFIID iid, void** objeto);
