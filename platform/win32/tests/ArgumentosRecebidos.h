// Test support: the arguments that the test program grava_argumentos
// received, read from the file it writes (GRAVA_ARGUMENTOS_ARQUIVO), and the
// copies of that program under the names a test needs.
//
//   ArgumentosRecebidos recebidos(pasta);                 // sets the variable
//   WinExec("prog a b", SW_SHOWNORMAL);
//   EXPECT_EQ(recebidos.Espera(), (std::vector<std::string>{"a", "b"}));
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ArgumentosRecebidos {
 public:
  explicit ArgumentosRecebidos(const std::filesystem::path& pasta) : arquivo_(pasta / "argumentos.txt")
  {
    std::filesystem::remove(arquivo_);
    ::setenv("GRAVA_ARGUMENTOS_ARQUIVO", arquivo_.c_str(), 1);
  }
  ~ArgumentosRecebidos() { ::unsetenv("GRAVA_ARGUMENTOS_ARQUIVO"); }
  ArgumentosRecebidos(const ArgumentosRecebidos&) = delete;
  ArgumentosRecebidos& operator=(const ArgumentosRecebidos&) = delete;

  // The arguments, once the program has written them (nothing after 10 s).
  std::optional<std::vector<std::string>> Espera() const
  {
    for (int tentativa = 0; tentativa < 1000 && !std::filesystem::exists(arquivo_); ++tentativa)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream entrada(arquivo_, std::ios::binary);
    if (!entrada)
      return std::nullopt;
    std::vector<std::string> argumentos;
    for (std::string linha; std::getline(entrada, linha);)
      argumentos.push_back(linha);
    return argumentos;
  }

  // A copy of the test program at `destino` (folders made as needed).
  static void CopiaPrograma(const std::filesystem::path& destino)
  {
    std::filesystem::create_directories(destino.parent_path());
    std::filesystem::copy_file(GRAVA_ARGUMENTOS, destino, std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path arquivo_;
};
