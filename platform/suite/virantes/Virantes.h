// The stand-in of the suite's import library "Virantes.dll", reached by name
// through the library table (win32/Bibliotecas.h) once RegistraVirantes has
// run. Its entries import nothing: each records its call and answers the
// scripted answer (2, "done", without a script). While a RoteiroVirantes
// lives, a test can make the library absent, drop an entry or script the
// answer, and reads the calls made.
//
//   RegistraVirantes();
//   RoteiroVirantes roteiro;
//   roteiro.Responde(3);
//   HMODULE dll = LoadLibraryA("Virantes.dll");
//   auto importa = ComoFuncao<FazImportacaoCFRT_t>(GetProcAddress(dll, "FazImportacaoCFRT"));
//   importa('C', CString("EMPRESA"), 1, 7);     // 3
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

inline constexpr char NOME_VIRANTES[] = "Virantes.dll";

// The entries, called with the caller cleaning the stack.
using FazImportacaoCFRT_t = int(char tipo, CString empresa, WORD usuario, LONG sessao);
using FazImportacaoMunicipios_t = int(CString empresa, WORD usuario, LONG sessao);

// Puts the stand-in in the library table (again: no change).
void RegistraVirantes();

// One call of an entry; `tipo` is 0 for the municipality import.
struct ChamadaVirantes {
  std::string entrada;
  char tipo = 0;
  std::string empresa;
  WORD usuario = 0;
  LONG sessao = 0;

  friend bool operator==(const ChamadaVirantes&, const ChamadaVirantes&) = default;
};

// The script of the library while it lives. Scripts nest: the destructor
// gives back the script that was in force.
class RoteiroVirantes {
 public:
  RoteiroVirantes();
  ~RoteiroVirantes();
  RoteiroVirantes(const RoteiroVirantes&) = delete;
  RoteiroVirantes& operator=(const RoteiroVirantes&) = delete;

  // The library cannot be loaded.
  void Ausente();
  // The library has no entry of that name.
  void SemEntrada(const std::string& entrada);
  // Every entry answers `resposta`.
  void Responde(int resposta);
  std::vector<ChamadaVirantes> Chamadas() const;

  // Used by the stand-in.
  bool Presente() const;
  bool TemEntrada(const std::string& entrada) const;
  int Chamada(ChamadaVirantes chamada);

 private:
  mutable std::mutex mutex_;
  bool ausente_ = false;
  std::set<std::string> semEntrada_;
  int resposta_ = 2;
  std::vector<ChamadaVirantes> chamadas_;
  RoteiroVirantes* anterior_;
};
