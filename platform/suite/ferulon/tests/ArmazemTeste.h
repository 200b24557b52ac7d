// Test support: a store of the test's own in a temporary folder, named by
// TRAVESSOL_DADOS while the object lives; Caminho() is where fixtures write.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace teste {

class ArmazemTeste {
public:
  ArmazemTeste()
      : m_pasta(std::filesystem::temp_directory_path() /
                ("ferulon-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_caminho((m_pasta / "dados.db").string())
  {
    std::filesystem::create_directories(m_pasta);
    ::setenv("TRAVESSOL_DADOS", m_caminho.c_str(), 1);
  }
  ~ArmazemTeste()
  {
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(m_pasta);
  }
  ArmazemTeste(const ArmazemTeste&) = delete;
  ArmazemTeste& operator=(const ArmazemTeste&) = delete;

  const std::string& Caminho() const { return m_caminho; }

private:
  const std::filesystem::path m_pasta;
  const std::string m_caminho;
};

}  // namespace teste
