// Test support: a treasury server that answers the received cheques of every
// customer whatever customer the filter asks for (the store's server does
// the rest of the filtering), so a test can see what the caller does with
// another customer's cheques. Only Inicializa and BuscaChequeTerceiro are
// served. While a ClasseRegistrada holds it, it is the treasury server.
//
//   EstadoSimples estado;
//   ClasseRegistrada classe(CLSID_QVZR_Tesouraria, FabricaDe<TesourariaSemFiltroDeCliente>(estado));
#pragma once

#include "com/FabricaClasses.h"
#include "framework/tests/ServidoresFalsos.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/tesouraria/ServidorTesouraria.h"
#include "servers/interfaces/TesourariaSemServicos.h"

class TesourariaSemFiltroDeCliente final
    : public ObjetoFalso<TesourariaSemServicos, IID_IQVZR_Tesouraria, EstadoSimples> {
 public:
  explicit TesourariaSemFiltroDeCliente(EstadoSimples& estado) : ObjetoFalso(estado) {}
  ~TesourariaSemFiltroDeCliente() override { m_servidor->Release(); }

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override
  {
    return m_servidor->Inicializa(empresa, usuario, sessao);
  }
  HRESULT BuscaChequeTerceiro(REG_FILTRO_CHEQUES filtro, BLOCO_LISTA<tagREG_CHEQUE_3PS>** bloco) override
  {
    filtro.cliente = 0;
    return m_servidor->BuscaChequeTerceiro(filtro, bloco);
  }

 private:
  IQVZR_Tesouraria* const m_servidor = new ServidorTesouraria;
};
