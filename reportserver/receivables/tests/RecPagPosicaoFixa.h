// Test support: a receivables/payables server whose financial position is
// the one the test sets, whatever the entry, and which keeps the last
// financial filter it was given. Only Inicializa and BuscaPosicaoFinanceira
// are served. While a ClasseRegistrada holds it, it is the server.
//
//   EstadoPosicao estado;
//   estado.posicao.limiteCredito = CyDe(50000000);
//   ClasseRegistrada classe(CLSID_QVZR_RecPag, FabricaDe<RecPagPosicaoFixa>(estado));
#pragma once

#include <atomic>

#include "com/FabricaClasses.h"
#include "framework/tests/ServidoresFalsos.h"
#include "servers/interfaces/RecPagSemServicos.h"

struct EstadoPosicao {
  std::atomic<LONG> vivos{0};
  REG_POSICAO_FINANCEIRA posicao{};
  REG_FILTRO_FINANCEIRO filtro{};  // the last one asked
};

class RecPagPosicaoFixa final : public ObjetoFalso<RecPagSemServicos, IID_IQVZR_RecPag, EstadoPosicao> {
 public:
  using ObjetoFalso::ObjetoFalso;

  HRESULT Inicializa(BSTR, WORD, LONG) override { return S_OK; }
  HRESULT BuscaPosicaoFinanceira(REG_FILTRO_FINANCEIRO filtro, REG_POSICAO_FINANCEIRA* posicao) override
  {
    m_estado.filtro = filtro;
    *posicao = m_estado.posicao;
    return S_OK;
  }
};
