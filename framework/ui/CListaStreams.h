// CListaStreams: interface pointers carried from one thread to another, first
// in, first out. The thread that owns an interface packs it; another thread
// unpacks it once. The list itself is not locked: the callers order the two
// steps.
//
//   CListaStreams lista;
//   lista.Empacota(IID_IQVZR_RecPag, servidor);                 // owner thread
//   IQVZR_RecPag* recPag = nullptr;
//   lista.Desempacota(IID_IQVZR_RecPag, reinterpret_cast<void**>(&recPag));   // worker
#pragma once

#include "com/MarshalThreads.h"
#include "mfc/CList.h"

class CListaStreams : public CList<IStream*, IStream*> {
public:
  CListaStreams() : CList<IStream*, IStream*>(10) {}
  // Streams never unpacked are released.
  ~CListaStreams();

  // Marshals the interface into a new stream at the end of the list; a
  // failure throws COleException*.
  void Empacota(REFIID iid, IUnknown* interface);
  // Unmarshals the oldest stream into `interface` and removes it; a failure
  // (an empty list among them: E_UNEXPECTED) throws COleException*.
  void Desempacota(REFIID iid, void** interface);
};
