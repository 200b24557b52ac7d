// What the servers' tests share: a fresh empty store named by
// TRAVESSOL_DADOS for one test (removed at its end) with the servers
// registered, a server made
// and initialised through the class-factory table, and a byte comparison of
// records.
//
//   ArmazemTemporario armazem;
//   { Fixture fixture(armazem.Caminho(), "EMPRESA"); ... }
//   IQVZR_Tesouraria* servidor = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "servers/SessaoServidor.h"
#include "servers/Servidores.h"
#include "servers/store/Armazem.h"

// A folder of the running test's own under the system's temporary one; a
// parameterised test's name ("Caso/0") stays one folder.
inline std::filesystem::path PastaDoTeste()
{
  std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(nome.begin(), nome.end(), '/', '-');
  return std::filesystem::temp_directory_path() / ("servidores-" + std::to_string(::getpid()) + "-" + nome);
}

class ArmazemTemporario {
 public:
  ArmazemTemporario()
      : pasta_(PastaDoTeste()),
        caminho_((pasta_ / "dados.db").string())
  {
    std::filesystem::create_directories(pasta_);
    EXPECT_TRUE(Armazem(caminho_, ModoArmazem::Criacao).Aberto());
    ::setenv("TRAVESSOL_DADOS", caminho_.c_str(), 1);
    RegistraServidores();
  }
  ~ArmazemTemporario()
  {
    ::unsetenv("TRAVESSOL_DADOS");
    std::filesystem::remove_all(pasta_);
  }
  ArmazemTemporario(const ArmazemTemporario&) = delete;
  ArmazemTemporario& operator=(const ArmazemTemporario&) = delete;

  const std::string& Caminho() const { return caminho_; }

 private:
  const std::filesystem::path pasta_;
  const std::string caminho_;
};

// Initialises the session for the company of the tests' stores.
inline HRESULT InicializaNaEmpresa(SessaoServidor& sessao, std::string argumentos = "")
{
  const BstrPtr empresa(SysAllocString(u"EMPRESA"));
  return sessao.Inicializa(empresa.get(), std::move(argumentos));
}

// A new server object through CoCreateInstanceEx; null when it failed.
template <class Interface>
Interface* CriaServidor(REFCLSID clsid, REFIID iid)
{
  MULTI_QI qi{&iid, nullptr, S_OK};
  EXPECT_EQ(CoCreateInstanceEx(clsid, nullptr, CLSCTX_ALL, nullptr, 1, &qi), S_OK);
  return static_cast<Interface*>(static_cast<void*>(qi.pItf));
}

// The same, initialised for the company.
template <class Interface>
Interface* CriaInicializado(REFCLSID clsid, REFIID iid, const char16_t* empresa = u"EMPRESA")
{
  Interface* const servidor = CriaServidor<Interface>(clsid, iid);
  BstrPtr bstrEmpresa(SysAllocString(empresa));
  if (servidor != nullptr) {
    EXPECT_EQ(servidor->Inicializa(bstrEmpresa.get(), 1, 0), S_OK);
  }
  return servidor;
}

template <class T>
bool MesmosBytes(const T& a, const T& b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
