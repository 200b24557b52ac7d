/*
 * Builds, for one company, a map from each plan account to the link items that reach it.
 * Inicializa fetches the items from the links server, then the accounts linked to each, and uses
 * the plan server to spread a link on a group over the accounts below it. The lookups then start
 * from that map; the full record of a linked account is still read from the links server at each
 * query. Keys are masked to their number before they enter or search the map.
 */
#include "reportserver/core/CContasVinculadas.h"

#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CriaInstanciaServidor.h"

namespace {

// A list block of the servers and its array, freed together.
template <class Item>
class BlocoServidor {
 public:
  // The array goes first, because its pointer is stored inside the block.
  ~BlocoServidor()
  {
    if (m_bloco != nullptr) {
      CoTaskMemFree(m_bloco->itens.Solta());
      CoTaskMemFree(m_bloco);
    }
  }
  // For a server call to store its block in. Use each object for one call: a second block would
  // replace the pointer and the first would not be freed.
  BLOCO_LISTA<Item>** Endereco() { return &m_bloco; }
  WORD Quantidade() const { return m_bloco != nullptr ? m_bloco->quantidade : 0; }
  const Item* Itens() const { return m_bloco != nullptr ? m_bloco->itens.Resolve() : nullptr; }

 private:
  BLOCO_LISTA<Item>* m_bloco = nullptr;
};

DWORD Numero(DWORD chave) { return chave & MASCARA_NUMERO_VINCULO; }

}  // namespace

HRESULT CContasVinculadas::Inicializa(const CString& empresa, WORD usuario, LONG sessao, LONG opcao)
{
  m_strEmpresa = empresa;
  m_wUsuario = usuario;
  m_lSessao = sessao;
  m_lOpcao = opcao;
  HRESULT resultado = m_pVinculos.CreateInstance(CLSID_QVContasVinculadas, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado))
    return resultado;
  REG_INICIALIZA_VINCULOS registro{};
  std::strncpy(registro.empresa, m_strEmpresa, sizeof registro.empresa - 1);
  registro.usuario = m_wUsuario;
  registro.sessao = m_lSessao;
  resultado = m_pVinculos->Inicializa(registro);
  if (SUCCEEDED(resultado))
    resultado = m_pVinculos->SetOpcao(m_lOpcao);
  // Emptied even when the session failed, so links of an earlier company are not mixed with the
  // new ones.
  m_quantidadeContas = 0;
  m_quantidadeItens = 0;
  m_itens.clear();
  m_mapVinculos.clear();
  BlocoServidor<REG_ITEM_VINCULO> lista;
  if (SUCCEEDED(resultado)) {
    const BstrPtr tipo(ConverteParaBSTR("X"));
    resultado = m_pVinculos->BuscaLista(tipo.get(), 0, lista.Endereco());
  }
  if (FAILED(resultado)) {
    m_pVinculos.Release();
    return resultado;
  }
  if (lista.Quantidade() == 0)
    return S_OK;
  m_quantidadeItens = lista.Quantidade();
  m_itens.assign(lista.Itens(), lista.Itens() + lista.Quantidade());
  // Without the plan the items stay available but no account gets links, and the call still
  // succeeds.
  if (m_pPlano.GetInterfacePtr() == nullptr && FAILED(InicializaPlano()))
    return S_OK;
  for (const REG_ITEM_VINCULO& item : m_itens) {
    const auto numero = static_cast<LONG>(Numero(item.chave));
    BlocoServidor<REG_ITEM_VINCULO> contas;
    if (FAILED(m_pVinculos->BuscaVinculadas(numero, contas.Endereco())))
      continue;
    for (WORD i = 0; i < contas.Quantidade(); ++i) {
      const REG_ITEM_VINCULO& conta = contas.Itens()[i];
      // Ends only this item's accounts; links already recorded stay and the next item is still
      // tried.
      if (!VinculaConta(Numero(conta.chave), Vinculo{numero, conta.valor}))
        break;
    }
  }
  // Counts distinct accounts, not links: two items linked to one account add 1.
  m_quantidadeContas = static_cast<LONG>(m_mapVinculos.size());
  return S_OK;
}

// Asks the plan how many accounts the selection under this one holds. With none, the link goes to
// the account itself; with 3, it goes to each of the 3 keys returned. False means the plan could
// not be read.
bool CContasVinculadas::VinculaConta(DWORD conta, const Vinculo& vinculo)
{
  const BstrPtr selecao(ConverteParaBSTR("G"));
  LONG quantidade = 0;
  if (FAILED(m_pPlano->BuscaQuantidadeSelecao(selecao.get(), static_cast<LONG>(conta), &quantidade)))
    return false;
  if (quantidade <= 0) {
    m_mapVinculos[conta].push_back(vinculo);
    return true;
  }
  std::vector<REG_SELECAO_PLANO> abaixo(static_cast<std::size_t>(quantidade));
  // This call names no account: it relies on the selection made by the count just above, so the
  // two must stay together and in this order.
  if (FAILED(m_pPlano->BuscaChavesSelecao(quantidade, abaixo.data())))
    return false;
  for (const REG_SELECAO_PLANO& entrada : abaixo)
    m_mapVinculos[Numero(static_cast<DWORD>(entrada.chave))].push_back(vinculo);
  return true;
}

HRESULT CContasVinculadas::InicializaPlano()
{
  HRESULT resultado = m_pPlano.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado))
    return resultado;
  REG_INICIALIZA_PS registro{};
  std::strncpy(registro.empresa, m_strEmpresa, sizeof registro.empresa - 1);
  registro.usuario = m_wUsuario;
  registro.sessao = m_lSessao;
  registro.tipo = PLANO_CONTABIL;
  resultado = m_pPlano->Inicializa(registro);
  if (FAILED(resultado)) {
    // Released so that the null test in Inicializa opens the plan again next time.
    m_pPlano.Release();
    return resultado;
  }
  return S_OK;
}

// Stops at the first failed read, leaving in the list the accounts read before it.
HRESULT CContasVinculadas::GetContasVinculadas(LONG conta, std::vector<REG_CONTA_VINCULADA>& contas)
{
  contas.clear();
  const std::vector<Vinculo>& vinculos = m_mapVinculos[Numero(static_cast<DWORD>(conta))];
  for (const Vinculo& vinculo : vinculos) {
    REG_CONTA_VINCULADA registro{};
    const HRESULT resultado = LeConta(vinculo.item, &registro);
    if (FAILED(resultado))
      return resultado;
    // Set after LeConta, which clears the record; the amount is that of this link.
    registro.valor = vinculo.valor;
    contas.push_back(registro);
  }
  return S_OK;
}

// Zeros and success when there is no links server.
HRESULT CContasVinculadas::LeConta(LONG item, REG_CONTA_VINCULADA* registro)
{
  *registro = REG_CONTA_VINCULADA{};
  if (m_pVinculos.GetInterfacePtr() == nullptr)
    return S_OK;
  return m_pVinculos->LeConta(item, registro);
}

// The caller must provide room for every item of the list; nothing here checks the size.
void CContasVinculadas::CopiaContas(REG_ITEM_VINCULO* destino) const
{
  std::copy(m_itens.begin(), m_itens.end(), destino);
}

// Reads all the linked accounts to return the first, so a failure on a later one also gives false.
// The record is then left untouched.
bool CContasVinculadas::GetPrimeiraConta(LONG conta, REG_CONTA_VINCULADA* registro)
{
  std::vector<REG_CONTA_VINCULADA> contas;
  if (GetContasVinculadas(conta, contas) != S_OK || contas.empty())
    return false;
  *registro = contas.front();
  return true;
}

// Uses find so that asking about an unknown account adds no entry to the map. Returns 1 when the
// map has an entry, otherwise 0 with the list emptied.
int CContasVinculadas::GetVinculos(LONG conta, std::vector<Vinculo>& vinculos) const
{
  vinculos.clear();
  const auto achado = m_mapVinculos.find(Numero(static_cast<DWORD>(conta)));
  if (achado == m_mapVinculos.end())
    return 0;
  vinculos = achado->second;
  return 1;
}
