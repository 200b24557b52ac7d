// The files a piece of work produced, so that whoever asked for it can be
// told of them (the report server returns them to its client). A journal
// lives on one thread; the writers of a file note it there, and while no
// journal is alive on the thread the note goes nowhere.
//
//   DiarioArquivosGerados diario;
//   ... GeraRelatorio writes the files, each noted with RegistraArquivoGerado(caminho) ...
//   for (const std::string& arquivo : diario.Arquivos()) ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

class DiarioArquivosGerados {
 public:
  DiarioArquivosGerados();
  ~DiarioArquivosGerados();
  DiarioArquivosGerados(const DiarioArquivosGerados&) = delete;
  DiarioArquivosGerados& operator=(const DiarioArquivosGerados&) = delete;

  // The files noted while the journal lives, in order, each once.
  const std::vector<std::string>& Arquivos() const { return arquivos_; }

 private:
  friend void RegistraArquivoGerado(std::string_view caminho);
  std::vector<std::string> arquivos_;
  DiarioArquivosGerados* anterior_;
};

// Notes a file in the thread's innermost journal, if any.
void RegistraArquivoGerado(std::string_view caminho);
