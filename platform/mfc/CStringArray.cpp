#include "mfc/CStringArray.h"

// Compiled once here for every user of CStringArray.
template class CArray<CString, const CString&>;
