// Test support: the report server VEDROL as a child process of the test,
// registered in the test's private registry and reached through its socket
// in a private folder, serving the store, reports folder and layouts that
// the test's environment names.
//
//   VedrolLocal vedrol(pasta.Caminho() + "/soquetes");
//   ASSERT_TRUE(vedrol.Iniciado());
//   EXPECT_EQ(vedrol.GeraRelatorio(pedido), S_OK);
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "com/Criacao.h"
#include "reportserver/server/tests/ProcessoVedrol.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "win32/tests/PastaTemporaria.h"

class VedrolLocal {
 public:
  explicit VedrolLocal(const std::string& pastaSoquetes)
      : m_pastaSoquetes(CriaPastaPrivada(pastaSoquetes)), m_soquetes("TRAVESSOL_SOCKETS", m_pastaSoquetes.c_str())
  {
    ProcessoVedrol registra({"-RegServer"});
    if (registra.Espera(kEspera) != 0)
      return;
    m_servidor = std::make_unique<ProcessoVedrol>(std::vector<std::string>{});
    m_iniciado = m_servidor->Linha(kEspera) == "Service started";
    RegistraMarshalRelatorio();
  }
  ~VedrolLocal()
  {
    if (m_servidor) {
      EXPECT_EQ(m_servidor->Espera(kEspera), 0);  // ends after the last release
    }
  }
  VedrolLocal(const VedrolLocal&) = delete;
  VedrolLocal& operator=(const VedrolLocal&) = delete;

  bool Iniciado() const { return m_iniciado; }

  // One request through a connection of its own.
  HRESULT GeraRelatorio(REG_VEDROLPS& pedido) const
  {
    IQVZR_Relatorio* relatorio = nullptr;
    const HRESULT criado = CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                                            reinterpret_cast<void**>(&relatorio));
    if (FAILED(criado))
      return criado;
    const HRESULT resultado = relatorio->GeraRelatorio(&pedido);
    relatorio->Release();
    return resultado;
  }

 private:
  static constexpr int kEspera = 20000;

  static std::string CriaPastaPrivada(const std::string& caminho)
  {
    ::mkdir(caminho.c_str(), 0700);
    return caminho;
  }

  std::string m_pastaSoquetes;
  VariavelAmbiente m_soquetes;
  VariavelAmbiente m_servico{"TRAVESSOL_SERVICO", nullptr};
  VariavelAmbiente m_systemd{"NOTIFY_SOCKET", nullptr};
  std::unique_ptr<ProcessoVedrol> m_servidor;
  bool m_iniciado = false;
};
