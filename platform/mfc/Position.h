// POSITION: the opaque place of an element in a CList or CMap.
//
// Null means "no more elements"; any other value is only meaningful to the
// collection that handed it out.
//
//   for (POSITION pos = lista.GetHeadPosition(); pos != nullptr;) Usa(lista.GetNext(pos));
#pragma once

struct PosicaoOpaca;
using POSITION = PosicaoOpaca*;
