/*
 * Passes marshalled COM interfaces between threads as a queue of streams the list owns.
 */
#include "framework/ui/CListaStreams.h"

#include "mfc/COleException.h"

CListaStreams::~CListaStreams()
{
  while (!IsEmpty()) RemoveHead()->Release();
}

void CListaStreams::Empacota(REFIID iid, IUnknown* interface)
{
  IStream* fluxo = nullptr;
  AfxCheckError(CoMarshalInterThreadInterfaceInStream(iid, interface, &fluxo));
  AddTail(fluxo);
}

void CListaStreams::Desempacota(REFIID iid, void** interface)
{
  if (interface != nullptr) *interface = nullptr;
  if (IsEmpty()) AfxThrowOleException(E_UNEXPECTED);
  // RemoveHead comes first because the call releases the stream even on failure.
  AfxCheckError(CoGetInterfaceAndReleaseStream(RemoveHead(), iid, interface));
}
