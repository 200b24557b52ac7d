// Settings files in the INI form: "[section]" lines and "key=value" lines,
// CP1252 bytes, CR LF. Section and key names match without regard to case.
// A file name without a folder is looked up in the Windows folder
// "C:\Windows\", as Windows does.
//
//   WritePrivateProfileStringA("carvenel", "SMTP Server", "smtp.exemplo.com.br", "C:\\Sarvo\\carvenel.ini");
//   char servidor[1024];
//   GetPrivateProfileStringA("carvenel", "SMTP Server", "", servidor, sizeof servidor, "C:\\Sarvo\\carvenel.ini");
#pragma once

#include "win32/WinTypes.h"

// Copies the value (or `padrao` when the file, section or key is missing)
// into `destino`, cut to `tamanho` - 1 bytes and terminated; answers the
// bytes copied. Blanks around names and values are dropped.
DWORD GetPrivateProfileStringA(LPCSTR secao, LPCSTR chave, LPCSTR padrao, LPSTR destino, DWORD tamanho, LPCSTR arquivo);

// The value read as a decimal number (leading digits, optional sign);
// `padrao` when missing, 0 when it does not begin with a number.
UINT GetPrivateProfileIntA(LPCSTR secao, LPCSTR chave, INT padrao, LPCSTR arquivo);

// Writes the value (a null value deletes the key, a null key the whole
// section), creating the file and the section when missing. The file is
// replaced only once its new contents are complete. FALSE when it cannot
// be written, or when a name or value holds CR or LF.
BOOL WritePrivateProfileStringA(LPCSTR secao, LPCSTR chave, LPCSTR valor, LPCSTR arquivo);
