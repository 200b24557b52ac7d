// CMapiEmail: hands files to the user's mail program through Simple MAPI,
// which opens a new message with them attached. "MAPI32.dll" is loaded at
// run time (by full path from the program's folder, see LoadLibraryA);
// every failure is thrown as a heap CQVEmailException.
//
//   CMapiEmail mapi;
//   try { mapi.EnviaDocumento("C:\\Dados\\remessa.txt", nullptr); }
//   catch (CQVEmailException* e) { e->ReportError(); e->Delete(); }
#pragma once

#include <cstdint>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "mfc/CWnd.h"
#include "win32/Bibliotecas.h"

using LHANDLE = std::uintptr_t;
constexpr ULONG MAPI_LOGON_UI = 0x00000001;
constexpr ULONG MAPI_NEW_SESSION = 0x00000002;

// The entries of MAPI32.dll that are called.
using FuncaoMAPILogon = ULONG(std::uintptr_t janela, char* perfil, char* senha, ULONG opcoes, ULONG reservado, LHANDLE* sessao);
using FuncaoMAPISendDocuments = ULONG(std::uintptr_t janela, char* delimitador, char* caminhos, char* nomes, ULONG reservado);
using FuncaoMAPILogoff = ULONG(LHANDLE sessao, std::uintptr_t janela, ULONG opcoes, ULONG reservado);

// The text of a MAPI result code.
CString TextoErroMapi(ULONG codigo);

class CMapiEmail {
public:
  CMapiEmail() = default;
  virtual ~CMapiEmail();
  CMapiEmail(const CMapiEmail&) = delete;
  CMapiEmail& operator=(const CMapiEmail&) = delete;

  // Loads the library (once) and takes its entries by name.
  void Carrega();
  // Logs on, sends the files joined by ";" and logs off; answers 0.
  int EnviaDocumentos(const CStringArray& caminhos, CWnd* pai);
  void EnviaDocumento(const char* caminho, CWnd* pai);

private:
  HMODULE m_modulo = nullptr;
  FuncaoMAPISendDocuments* m_MAPISendDocuments = nullptr;
  FARPROC m_MAPIAddress = nullptr;
  FARPROC m_MAPIDetails = nullptr;
  FARPROC m_MAPIFindNext = nullptr;
  FARPROC m_MAPIFreeBuffer = nullptr;
  FuncaoMAPILogoff* m_MAPILogoff = nullptr;
  FuncaoMAPILogon* m_MAPILogon = nullptr;
  FARPROC m_MAPIReadMail = nullptr;
  FARPROC m_MAPIResolveName = nullptr;
  FARPROC m_MAPISendMail = nullptr;
  FARPROC m_MAPISaveMail = nullptr;
};
