// CMapStringToString: the class library's map from texts to texts (the
// header fields a grid prints under).
//
//   CMapStringToString cabecalhos(10);
//   cabecalhos.SetAt("cabeçalho", "Consulta de Créditos - Cliente - " + nome);
#pragma once

#include "mfc/CMap.h"

class CMapStringToString : public CMap<CString, const char*, CString, const char*> {
public:
  using CMap::CMap;
};
