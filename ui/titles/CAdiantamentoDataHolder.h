// CAdiantamentoDataHolder: where the module reads advances. It holds the
// receivables/payables and treasury servers (given by the owner, or created
// and initialised on its own), reads a person's open advances or those a
// settlement used with their treasury entries, the reversals of an advance,
// a title, and keeps the history complements of the advances it read. It
// writes nothing and reports nothing: each read answers the first failing
// server result, and the caller reports it and goes on with what was read.
//
//   CAdiantamentoDataHolder dados;
//   dados.Inicializa(empresa, usuario, sessao);
//   dados.SetPonteiroRecPag(nullptr);          // created here
//   dados.SetPonteiroTesouraria(tesouraria);   // the caller hands over one reference
//   std::vector<tagREG_TESOURARIAPS> lancamentos;
//   std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
//   if (FAILED(dados.LeAdiantamentos(fornecedor, codigoTitulo, lancamentos, adiantamentos))) ...
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"

class CAdiantamentoDataHolder {
public:
  CAdiantamentoDataHolder() = default;
  virtual ~CAdiantamentoDataHolder() = default;
  CAdiantamentoDataHolder(const CAdiantamentoDataHolder&) = delete;
  CAdiantamentoDataHolder& operator=(const CAdiantamentoDataHolder&) = delete;

  // Keeps the session and empties the history cache; 0.
  LONG Inicializa(CString empresa, WORD usuario, LONG sessao);
  // A given server is taken over with the reference the caller hands over;
  // null creates the server (one try) and initialises it with the session.
  // The creation's or initialisation's failure leaves no server.
  HRESULT SetPonteiroRecPag(IQVZR_RecPag* recPag);
  HRESULT SetPonteiroTesouraria(IQVZR_Tesouraria* tesouraria);
  IQVZR_RecPag* GetPonteiroRecPag() const { return m_recPag; }
  IQVZR_Tesouraria* GetPonteiroTesouraria() const { return m_tesouraria; }

  // The person's advance balance: the server's failure, else 0.
  HRESULT GetSaldoAdiantamentos(LONG posicao, CY* saldo);
  // The person's open advances for the title (monthly code, 0 none), state 1
  // first, then 0, 2, 3 and the others, and their treasury entries at the
  // same index (an entry whose read failed, and those after it, stay
  // zeroed). The complements of the entries go to the history cache.
  HRESULT LeAdiantamentos(LONG posicao, LONG codigoMensal, std::vector<tagREG_TESOURARIAPS>& lancamentos,
                          std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos);
  // The same for the advances the settlement used.
  HRESULT LeAdiantamentosBaixa(const tagREG_BAIXAPS& baixa, std::vector<tagREG_TESOURARIAPS>& lancamentos,
                               std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos);
  // The advance's history complement: from the cache, else (when `ler`) from
  // the server, else empty; then cached. A zero number or month/year leaves
  // the text as it was.
  HRESULT GetHistorico(bool ler, LONG numero, WORD mesAno, CString* texto);
  // The reversal lines of the advance.
  HRESULT LeEstornos(WORD mesAno, LONG numero, std::vector<tagREG_ADIANTAMENTO_TESPS>& estornos);
  // The title (zeroed first) and, when read, its history complement.
  HRESULT LeTitulo(LONG mesAno, LONG numero, tagREG_RECPAGPS* titulo, CString* complemento);

private:
  using ListaAdiantamentos = BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>;
  // Sorts the advances of a list read and reads their entries.
  HRESULT CompletaAdiantamentos(HRESULT leitura, ListaAdiantamentos* lista,
                                std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos);
  template <class Interface, IID iid>
  HRESULT AssumeServidor(CInterfacePtr<Interface, iid>& servidor, Interface* dado, REFCLSID clsid);

  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_tesouraria;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_recPag;
  CString m_empresa;
  WORD m_usuario = 0;
  LONG m_sessao = 0;
  std::unordered_map<DWORD, CString> m_mapHistoricos;  // by the advance's monthly code
};
