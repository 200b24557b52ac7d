// CContasVinculadas: the links of the account-link server between the items
// of kind "X" and the accounts of the chart of accounts, loaded once into a
// map from account number to its links, and the records of the linked
// items.
//
//   CContasVinculadas vinculos;
//   if (vinculos.Inicializa(empresa, usuario, sessao, 0) == 0) {
//     std::vector<REG_CONTA_VINCULADA> contas;
//     vinculos.GetContasVinculadas(conta, contas);   // one record per link, value at byte 58
//   }
#pragma once

#include <map>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVContasVinculadas.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CContasVinculadas {
 public:
  // A link of an account: the item and the link's value.
  struct Vinculo {
    LONG item;
    WORD valor;
  };

  CContasVinculadas() = default;
  ~CContasVinculadas() = default;
  CContasVinculadas(const CContasVinculadas&) = delete;
  CContasVinculadas& operator=(const CContasVinculadas&) = delete;

  // Loads the items and their links; 0, or the failure of the link server
  // (which is released). A plan server that cannot start leaves the links
  // unloaded and still answers 0; an item whose links cannot be read is
  // left out.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, LONG opcao);
  HRESULT InicializaPlano();

  // One record per link of the account, in link order, with the link's
  // value at byte 58; 0 or the failure of a record's read.
  HRESULT GetContasVinculadas(LONG conta, std::vector<REG_CONTA_VINCULADA>& contas);
  // The item's record; zeros and 0 without a link server.
  HRESULT LeConta(LONG item, REG_CONTA_VINCULADA* registro);
  // The items as the link server listed them (GetQuantidadeItens of them).
  void CopiaContas(REG_ITEM_VINCULO* destino) const;
  bool GetPrimeiraConta(LONG conta, REG_CONTA_VINCULADA* registro);
  // 1 and the account's links when it has an entry, else 0.
  int GetVinculos(LONG conta, std::vector<Vinculo>& vinculos) const;

  LONG GetQuantidadeContas() const { return m_quantidadeContas; }
  LONG GetQuantidadeItens() const { return m_quantidadeItens; }

 private:
  // The link to every account under `conta` in the plan, or to `conta`
  // itself when none is under it; false when the plan could not say.
  bool VinculaConta(DWORD conta, const Vinculo& vinculo);

  LONG m_quantidadeContas = 0;
  LONG m_quantidadeItens = 0;
  CString m_strEmpresa;
  WORD m_wUsuario = 0;
  LONG m_lSessao = 0;
  LONG m_lOpcao = 0;
  std::map<DWORD, std::vector<Vinculo>> m_mapVinculos;
  CInterfacePtr<IQVContasVinculadas, IID_IQVContasVinculadas> m_pVinculos;
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_pPlano;
  std::vector<REG_ITEM_VINCULO> m_itens;
};
