// LinhasGuardadas: finished report lines that no later call changes, kept
// in an unnamed file of the temporary folder instead of memory, and read
// back in their order when the report is written. The file goes with the
// object (nothing is left behind by a killed process).
//
//   std::unique_ptr<LinhasGuardadas> guardadas = LinhasGuardadas::Cria();
//   if (guardadas && guardadas->Guarda(linhas.begin(), linhas.begin() + n)) linhas.erase(...);
//   guardadas->ParaCada([](LinhaRelatorio& linha) { ... });
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ArquivoTemporario.h"
#include "ModeloRelatorio.h"

class LinhasGuardadas {
 public:
  using Iterador = std::deque<LinhaRelatorio>::const_iterator;

  // A new empty file in the temporary folder (TRAVESSOL_TEMP, TMPDIR,
  // /tmp); nothing when none can be made.
  static std::unique_ptr<LinhasGuardadas> Cria();

  ~LinhasGuardadas();
  LinhasGuardadas(const LinhasGuardadas&) = delete;
  LinhasGuardadas& operator=(const LinhasGuardadas&) = delete;

  // Appends the lines to the file. False when they could not all be
  // written: the file is then as it was and the lines are still the caller's.
  bool Guarda(Iterador inicio, Iterador fim);

  std::size_t Quantidade() const { return quantidade_; }

  // Each kept line, in order, rebuilt as it was given. std::system_error when
  // the file cannot be read back.
  void ParaCada(const std::function<void(LinhaRelatorio&)>& faz) const;

 private:
  explicit LinhasGuardadas(std::unique_ptr<ArquivoTemporario> arquivo) : arquivo_(std::move(arquivo)) {}

  std::unique_ptr<ArquivoTemporario> arquivo_;  // whole lines only
  std::size_t quantidade_ = 0;
  std::string buffer_;  // the lines of one Guarda, before they are written
};
