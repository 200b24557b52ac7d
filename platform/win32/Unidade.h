// The process's current drive of the Windows runtime: 1 = A, 2 = B, 3 = C...
// On Linux a drive-letter path is mapped by win32/Caminhos.h whatever the
// current drive is, so the drive is only kept, for code that saves and
// restores it. It starts as C.
//
//   const int anterior = _getdrive();
//   _chdrive('D' - 64);
//   _chdrive(anterior);
#pragma once

// The current drive.
int _getdrive();
// 0, or -1 for a number outside 1..26 (the drive stays).
int _chdrive(int unidade);
