// CStringArray: the class library's growable array of CString.
//
//   CStringArray nomes;
//   nomes.Add("Sábado");
//   CString primeiro = nomes[0];
#pragma once

#include "mfc/CArray.h"
#include "mfc/CString.h"

extern template class CArray<CString, const CString&>;

class CStringArray : public CArray<CString, const CString&> {};
