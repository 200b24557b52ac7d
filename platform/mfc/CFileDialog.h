// CFileDialog: the open and save dialogs, shown to nobody. DoModal puts the
// dialog to the scripted user (RoteiroUsuario::EscolheArquivo) and answers
// IDOK with the file chosen or IDCANCEL; with no scripted user nobody
// chooses and it answers IDCANCEL. A bare name is taken in the dialog's
// starting folder; a name without extension gets the default one.
//
//   CFileDialog dlg(FALSE, "eml", "relatorio", OFN_HIDEREADONLY, "Correio (*.eml)|*.eml||", this);
//   dlg.m_ofn.lpstrInitialDir = "C:\\Rel\\";
//   if (dlg.DoModal() == IDOK) caminho = dlg.GetPathName();   // "C:\Rel\relatorio.eml"
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mfc/CDialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// The part of the system's OPENFILENAME the dialogs read and set.
struct OPENFILENAME {
  HWND hwndOwner = nullptr;
  LPCSTR lpstrFilter = nullptr;  // pairs of description and pattern, each ended by '\0'
  DWORD nFilterIndex = 1;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  LPCSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
public:
  // The filter in the class library's form: "description|pattern|...|".
  explicit CFileDialog(BOOL abrir, LPCSTR extensaoPadrao = nullptr, LPCSTR nomeArquivo = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filtro = nullptr, CWnd* pai = nullptr);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  INT_PTR DoModal() override;

  // The chosen file: whole path, name with extension, extension, name without it.
  CString GetPathName() const { return CString(m_caminho.c_str()); }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  // The filter's (description, pattern) pairs, in order.
  const std::vector<std::pair<std::string, std::string>>& Filtros() const { return m_filtros; }

  OPENFILENAME m_ofn;

private:
  // The path of what the user gave: in the starting folder when bare, with
  // the default extension when it has none.
  std::string CaminhoEscolhido(const std::string& dado) const;

  BOOL m_abrir;
  std::string m_extensaoPadrao;
  std::string m_nomeInicial;
  std::string m_filtro;  // with '\0' between the parts, as lpstrFilter wants
  std::vector<std::pair<std::string, std::string>> m_filtros;
  std::string m_caminho;
};
