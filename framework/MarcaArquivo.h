// The multi-user mark on a folder: it serialises a whole operation over the
// folder's files among the users of the suite.
//
// With "PQ\marcanovo.dat" in the folder the new scheme applies: the mark is
// the file "XXMARCA<n>.DAT" of the folder held open without sharing. Without
// it the old one: a two-byte file "<module>CMARCA.DAT" (mark number, user
// number; 0 = free) that its holder keeps open with writes denied.
//
//   MarcaPasta marca;
//   const MarcaPasta::Resultado resultado = marca.Marca("C:\\Dados", 5, 12, "ZR");
//   if (resultado.codigo == 0) { ...; marca.Libera(); }
#pragma once

#include <memory>
#include <optional>

#include "mfc/CFile.h"
#include "mfc/CString.h"
#include "win32/ObjetoKernel.h"
#include "win32/WinTypes.h"

// The message number of the operation that holds mark `numeroMarca`
// (ERRO_ARQ_MARCA_DESCONHECIDA for a number without one).
int CodigoMarcaOcupada(BYTE numeroMarca);

// The folder with a backslash at its end.
CString PastaComBarra(const char* pasta);
// The mark files of each scheme in `pasta` (which ends with a backslash).
CString ArquivoMarcaNova(const CString& pasta, BYTE numeroMarca);
CString ArquivoMarcaAntiga(const CString& pasta, const char* modulo);
// Whether `pasta` (ending with a backslash) uses the new scheme.
bool UsaMarcaNova(const CString& pasta);

class MarcaPasta {
public:
  struct Resultado {
    // 0 (the mark is held), ERRO_ARQ_ACESSO_NEGADO, ERRO_ARQ_MARCA_DE_OUTRO,
    // a busy code or an HRESULT.
    int codigo = 0;
    // The user that holds the mark, when it was found held by another: the
    // caller notes it.
    std::optional<signed char> usuarioDono;
  };

  MarcaPasta() = default;
  MarcaPasta(const MarcaPasta&) = delete;
  MarcaPasta& operator=(const MarcaPasta&) = delete;
  // A mark still held is released, in either scheme.
  ~MarcaPasta();

  // Takes mark `numeroMarca` of `pasta` for user `usuario`. The old scheme's
  // file is named after `modulo` (may be null). New scheme: waits up to 50 s
  // for a mark held by another; answers ERRO_ARQ_MARCA_DESCONHECIDA when this
  // object already holds one. Old scheme: tries up to 90 times, 2 ms apart.
  Resultado Marca(const char* pasta, BYTE numeroMarca, BYTE usuario, const char* modulo);
  // Closes the new scheme's file; or clears the old scheme's two bytes and
  // closes its file.
  void Libera();

private:
  Resultado MarcaNova(const CString& pasta, BYTE numeroMarca);
  Resultado MarcaAntiga(const CString& pasta, BYTE numeroMarca, BYTE usuario, const char* modulo);

  HANDLE m_handle = nullptr;             // new scheme; null when no mark is held
  std::unique_ptr<CFile> m_arquivoMarca;  // old scheme; null when no mark is held
};
