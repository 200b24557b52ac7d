/*
 * The constructor and the destructor mirror each other around process-wide state, the environment
 * variable and the shared registry session, so two live instances must be destroyed in the reverse
 * order of their creation.
 */
#include "win32/TemporaryRegistry.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "win32/RegistrySession.h"

namespace {
constexpr const char* kVariavel = "TRAVESSOL_REGISTRO";
}

TemporaryRegistry::TemporaryRegistry() {
  std::string modelo = (std::filesystem::temp_directory_path() / "registro-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so it needs a writable copy.
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  if (mkdtemp(nome.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + modelo);
  pasta_ = nome.data();
  arquivo_ = pasta_ + "/registro.sqlite3";
  if (const char* valor = std::getenv(kVariavel)) anterior_ = valor;
  setenv(kVariavel, arquivo_.c_str(), 1);
  RegistrySession::Process().Reset();
}

TemporaryRegistry::~TemporaryRegistry() {
  RegistrySession::Process().Reset();
  if (anterior_)
    setenv(kVariavel, anterior_->c_str(), 1);
  else
    unsetenv(kVariavel);
  std::error_code ignorado;
  std::filesystem::remove_all(pasta_, ignorado);
}
