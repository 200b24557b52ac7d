// Stores the server objects of this process have opened, kept idle between
// them: a report creates and initialises servers by the thousand, and each
// Inicializa would otherwise open the file, read its schema and prepare its
// statements again. A kept store is handed out only while the path still
// names the file it opened and it holds no transaction; otherwise it is
// closed and a new one opened. Stores being created are never kept.
// Within a request (LeituraDoPedido), the store its thread hands back last
// waits for that thread with its open read until the request ends, and is
// handed out again unchecked: a report that creates and lets go of a server
// per row reads on in the request's one snapshot.
//
//   ArmazemAberto armazem = ArmazensAbertos::DoProcesso().Abre(caminho, ModoArmazem::Leitura);
//   if (!armazem->Aberto()) return armazem->Estado();
//   ...  // the store goes back to the process when `armazem` goes
#pragma once

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "servers/store/Armazem.h"

class ArmazensAbertos;

// Which store a lent one is, and who takes it back (no one: it is closed).
struct DevolveArmazem {
  struct Arquivo {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool operator==(const Arquivo&) const = default;
  };

  ArmazensAbertos* dono = nullptr;
  std::string caminho;
  ModoArmazem modo = ModoArmazem::Leitura;
  Arquivo arquivo;

  void operator()(Armazem* armazem) const;
  // Ends the store's open read and hands it to its pool (none: closes it).
  void Recolhe(std::unique_ptr<Armazem> armazem) const;
};
using ArmazemAberto = std::unique_ptr<Armazem, DevolveArmazem>;

class ArmazensAbertos {
 public:
  ArmazensAbertos() = default;
  ArmazensAbertos(const ArmazensAbertos&) = delete;
  ArmazensAbertos& operator=(const ArmazensAbertos&) = delete;
  ~ArmazensAbertos();

  static ArmazensAbertos& DoProcesso();

  // A kept store of that file and mode, or one opened now (check Aberto()).
  ArmazemAberto Abre(const std::string& caminho, ModoArmazem modo);

  // Frees the page caches of the kept stores (they stay open, their
  // statements prepared), for a process that goes idle.
  void SoltaCaches();

 private:
  friend struct DevolveArmazem;

  struct Ocioso {
    DevolveArmazem origem;
    std::unique_ptr<Armazem> armazem;
  };

  void Guarda(std::unique_ptr<Armazem> armazem, const DevolveArmazem& origem);

  // Enough for the stores of eight reports made at once.
  static constexpr std::size_t GUARDADOS = 64;

  std::mutex mutex_;
  std::vector<Ocioso> ociosos_;
};
