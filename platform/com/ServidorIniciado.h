// ServidorIniciado: the program of a local server, started for a client
// apart from it: in a session of its own, so the client's terminal and
// process group (a Ctrl-C there) do not reach it; its standard input,
// output and error on /dev/null, so it holds none of the client's pipes or
// terminal (a shell that reads the client's output would wait for the
// server to end); signals at their defaults. The program gets only its name as argument and is reaped in
// the background when it ends.
//
//   std::unique_ptr<ServidorIniciado> servidor;
//   if (ServidorIniciado::Inicia("/opt/travessol/VEDROL", servidor) == ERROR_SUCCESS)
//     ... servidor->Terminou() ...   // it lost the start to another server, or ended
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <string>

#include "win32/WinTypes.h"

class ServidorIniciado {
 public:
  // Finds the program as win32/Processos.h does and starts it: 0, or
  // ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it is not there, or
  // another Win32 error when it cannot be started.
  static DWORD Inicia(const std::string& programa, std::unique_ptr<ServidorIniciado>& servidor);

  pid_t Pid() const { return pid_; }
  // True once the program has ended.
  bool Terminou() const { return terminou_->load(); }

 private:
  ServidorIniciado(pid_t pid, std::shared_ptr<std::atomic<bool>> terminou)
      : pid_(pid), terminou_(std::move(terminou))
  {
  }

  pid_t pid_;
  std::shared_ptr<std::atomic<bool>> terminou_;
};
