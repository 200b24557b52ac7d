// A private registry store for one test: makes a temporary folder, points
// TRAVESSOL_REGISTRO at a file in it and makes the registry calls reopen
// there. On destruction the calls are reset again, the variable gets its
// former value back and the folder is removed.
//
//   TEST(Algo, GravaNoRegistro) {
//     TemporaryRegistry registro;
//     HKEY chave = nullptr;
//     RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", &chave);
//   }
#pragma once

#include <optional>
#include <string>

class TemporaryRegistry {
 public:
  TemporaryRegistry();
  ~TemporaryRegistry();
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  // The store file (it exists once a registry call has used it).
  const std::string& Path() const { return arquivo_; }

 private:
  std::string pasta_;
  std::string arquivo_;
  std::optional<std::string> anterior_;
};
