// The seed files of a fuzz target's corpus folder, each whole as bytes, for
// the bounded mutation runs of the tests.
//
//   const std::vector<std::string> sementes = LeCorpus(CORPUS_LEITURA);
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> LeCorpus(const std::string& pasta)
{
  std::vector<std::string> sementes;
  for (const auto& entrada : std::filesystem::directory_iterator(pasta)) {
    std::ifstream arquivo(entrada.path(), std::ios::binary);
    std::ostringstream conteudo;
    conteudo << arquivo.rdbuf();
    sementes.push_back(conteudo.str());
  }
  return sementes;
}
