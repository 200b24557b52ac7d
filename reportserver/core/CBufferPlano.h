// CBufferPlano: the chart of accounts of one company read lazily, one
// account per plan position, each read from the plan server once.
//
//   CBufferPlano plano;
//   if (plano.Inicializa(empresa, usuario, 'G') == 0)
//     plano.Le(posicao, &conta);          // zeros beyond the plan
#pragma once

#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CBufferPlano {
 public:
  // Plan kind 'G' management, any other the accounting plan. 0 or the
  // failure of the plan server; the items become empty, not read.
  HRESULT Inicializa(const CString& empresa, WORD usuario, char tipoPlano);
  // Positions 0 to the plan's last one after Inicializa; 0 before.
  std::size_t Quantidade() const { return m_itens.size(); }
  // The account at the position (zeros beyond the plan); 0 or the failure
  // of the read, which leaves the item to be read again.
  HRESULT Le(LONG posicao, _RegContaPS* conta);

 private:
  struct Item {
    _RegContaPS conta{};
    bool lido = false;
  };

  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_plano;
  std::vector<Item> m_itens;
};
