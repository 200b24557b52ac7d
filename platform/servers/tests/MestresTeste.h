// What the master-data servers' tests share: a server made through the
// class-factory table and initialised for a company in the form its
// Inicializa takes, and records filled with a marker byte to show what a
// read wrote.
//
//   ArmazemTemporario armazem;
//   IQVDocumento* documentos = CriaMestre<IQVDocumento>(CLSID_QVDocumento, IID_IQVDocumento);
//   tagREG_CADDOCPS lido = Marcado<tagREG_CADDOCPS>();
//   EXPECT_EQ(documentos->Le(99, &lido, 0), S_FALSE);
//   EXPECT_TRUE(TodoZero(lido));
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "servers/ArgumentosServidor.h"
#include "servers/interfaces/IQVDocumento.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/tests/ArmazemTemporario.h"

inline REG_SESSAO_PS SessaoDe(const std::string& empresa, WORD usuario = 1, LONG sessao = 0)
{
  REG_SESSAO_PS registro{};
  std::memcpy(registro.empresa, empresa.data(), std::min(empresa.size(), sizeof registro.empresa - 1));
  registro.usuario = usuario;
  registro.sessao = sessao;
  return registro;
}

// Inicializa in each server's form.
template <class Interface>
HRESULT IniciaMestre(Interface* servidor, const std::string& empresa)
{
  const BstrPtr texto(NovoBstr(empresa));
  return servidor->Inicializa(texto.get(), 1, 0);
}
inline HRESULT IniciaMestre(IQVDocumento* servidor, const std::string& empresa)
{
  return servidor->Inicializa(SessaoDe(empresa));
}
inline HRESULT IniciaMestre(IQVPQ_Usuario* servidor, const std::string& empresa)
{
  return servidor->Inicializa(SessaoDe(empresa));
}
inline HRESULT IniciaMestre(IQVVeiculo* servidor, const std::string& empresa)
{
  return servidor->Inicializa(empresa.c_str(), 1, 0);
}

// Null when the creation failed.
template <class Interface>
Interface* CriaMestre(REFCLSID clsid, REFIID iid, const std::string& empresa = "EMPRESA")
{
  Interface* const servidor = CriaServidor<Interface>(clsid, iid);
  if (servidor != nullptr) {
    EXPECT_EQ(IniciaMestre(servidor, empresa), S_OK);
  }
  return servidor;
}

template <class Registro>
Registro Marcado(BYTE marca = 0xA5)
{
  Registro registro;
  std::memset(static_cast<void*>(&registro), marca, sizeof registro);
  return registro;
}

template <class Registro>
bool TodoZero(const Registro& registro)
{
  const auto* bytes = reinterpret_cast<const BYTE*>(&registro);
  return std::all_of(bytes, bytes + sizeof registro, [](BYTE b) { return b == 0; });
}
