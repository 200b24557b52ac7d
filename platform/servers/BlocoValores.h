// The values block both servers hand out for a title's or an entry's value
// lines: the descriptions text (a new BSTR), the count and the lines, all
// task memory of the caller.
//
//   return EntregaValores(dados.LeValores(DonoValores::Titulo, mesAno, numero), ppBloco);
#pragma once

#include "servers/recpag/ArmazemRecPag.h"

HRESULT EntregaValores(const ValoresGuardados& valores, REG_BLOCO_VALORES** destino);
