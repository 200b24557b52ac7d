// TravaArquivo: an exclusive lock on a file (flock), held for as long as
// the object lives and released with its descriptor, also when the process
// ends. The file is made (0600) when absent; its descriptor is not passed
// on to programs the process starts.
//
//   const TravaArquivo trava(caminho + ".lock");                   // waits
//   const TravaArquivo talvez(caminho + ".inicio", TravaArquivo::SemEsperar);
//   if (talvez.Ok()) ...
#pragma once

#include <string>

class TravaArquivo {
 public:
  enum Modo { Esperando, SemEsperar };

  explicit TravaArquivo(const std::string& caminho, Modo modo = Esperando);
  ~TravaArquivo();
  TravaArquivo(const TravaArquivo&) = delete;
  TravaArquivo& operator=(const TravaArquivo&) = delete;

  bool Ok() const { return erro_ == 0; }
  // 0 when held; EWOULDBLOCK when another holds it (SemEsperar); else the
  // errno of opening or locking the file.
  int Erro() const { return erro_; }

 private:
  int fd_ = -1;
  int erro_ = 0;
};
