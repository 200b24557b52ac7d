// CChaveRegistro: an open registry key that closes itself, with readers and
// writers of its values and static one-call conveniences.
//
// Operations answer the Win32 error code unchanged; readers fall back to the
// caller's default. With the write-empty flag at 0, writing an empty text, a
// zero DWORD or zero-length data is skipped and answers 0. The predefined
// roots are never closed.
//
//   CChaveRegistro chave;
//   if (chave.AbreUsuario("Sarvo Email\\Config", TRUE) == ERROR_SUCCESS)
//     chave.GravaString("Servidor", "smtp.exemplo.com.br");
//   CString pasta = CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Relatorios");
#pragma once

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/Registry.h"
#include "win32/WinTypes.h"

// Joined to the subkeys of AbreUsuario/AbreMaquina/CriaUsuario/CriaMaquina.
inline constexpr char CHAVE_BASE_SUITE[] = "Software\\Travessol\\";

class CChaveRegistro {
public:
  CChaveRegistro() = default;
  explicit CChaveRegistro(HKEY chave) : m_hChave(chave) {}
  ~CChaveRegistro() { Fecha(); }
  CChaveRegistro(const CChaveRegistro&) = delete;
  CChaveRegistro& operator=(const CChaveRegistro&) = delete;

  // Close the current key first. Abre reads (KEY_READ) or reads and writes;
  // Cria opens or creates with every right.
  LONG Abre(HKEY raiz, const char* subchave, BOOL gravavel);
  LONG Cria(HKEY raiz, const char* subchave);
  // The same under "Software\Travessol\" of HKEY_CURRENT_USER / HKEY_LOCAL_MACHINE.
  LONG AbreUsuario(const char* subchave, BOOL gravavel);
  LONG AbreMaquina(const char* subchave, BOOL gravavel);
  LONG CriaUsuario(const char* subchave);
  LONG CriaMaquina(const char* subchave);
  void Fecha();

  // 0 when they cannot be read.
  DWORD QuantidadeSubchaves() const;
  DWORD QuantidadeValores() const;
  // Names in index order; an entry that cannot be read stays empty; the array
  // is emptied when the key cannot be queried.
  void ListaSubchaves(CStringArray& nomes) const;
  void ListaValores(CStringArray& nomes) const;

  LONG ApagaSubchave(const char* nome);
  LONG ApagaValor(const char* nome);
  // Deletes every value of the key; the first error, or 0.
  LONG ApagaValores();

  // The 4-byte value, whatever its type; `padrao` when it cannot be read.
  DWORD LeDWORD(const char* nome, DWORD padrao) const;
  // The text; REG_EXPAND_SZ values expanded when `expande`. `padrao` (empty
  // when null) when it cannot be read.
  CString LeString(const char* nome, const char* padrao = nullptr, BOOL expande = FALSE) const;
  // The stored type; 0 when the value is missing.
  DWORD TipoValor(const char* nome) const;
  LONG LeBinario(const char* nome, BYTE* dados, DWORD* tamanho) const;

  LONG GravaDWORD(const char* nome, DWORD valor);
  // REG_SZ with its terminator; a null text counts as empty.
  LONG GravaString(const char* nome, const char* texto);
  LONG GravaBinario(const char* nome, const BYTE* dados, DWORD tamanho);

  HKEY GetHandle() const { return m_hChave; }
  BOOL EstaAberta() const { return m_hChave != nullptr; }
  // Adopts `chave`; the key held before is not closed.
  void SetHandle(HKEY chave) { m_hChave = chave; }
  // Gives the key up without closing it.
  HKEY Desanexa();

  void SetGravaVazio(int gravaVazio) { m_gravaVazio = gravaVazio; }
  int GetGravaVazio() const { return m_gravaVazio; }

  // One-call forms on a wrapper of their own.
  static LONG GravaStringEm(HKEY raiz, const char* subchave, const char* nome, const char* texto);
  static LONG GravaDWORDEm(HKEY raiz, const char* subchave, const char* nome, DWORD valor);
  static CString LeStringDe(HKEY raiz, const char* subchave, const char* nome,
                            const char* padrao = nullptr, BOOL expande = FALSE);
  static DWORD LeDWORDDe(HKEY raiz, const char* subchave, const char* nome, DWORD padrao);
  static LONG ApagaValorDe(HKEY raiz, const char* subchave, const char* nome);

private:
  // Whether an empty value is to be skipped.
  bool PulaVazio(bool vazio) const { return vazio && m_gravaVazio == 0; }
  LONG Grava(const char* nome, DWORD tipo, const BYTE* dados, DWORD tamanho);

  HKEY m_hChave = nullptr;
  int m_gravaVazio = 1;
};
