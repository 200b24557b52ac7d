// CRecPagTes: the cheques received from others, the profiler switch and the
// withheld taxes of titles and entries.
#include "data/CRecPagTes.h"

#include <cstddef>
#include <span>

#include "data/BlocosServidor.h"
#include "framework/Datas.h"

namespace {

constexpr LOCAL_CHAMADA kBuscaChequeTerceiro{"m_pITesouraria->BuscaChequeTerceiro", 276111, FONTE_TESOURARIA, 1256};
// The tax read is reported by the count that asked for it, with its line.
constexpr LOCAL_CHAMADA kRetencoesTitulo{"m_pIRecPag->BuscaRegistrosRetencoes", 268704, FONTE_RECPAG, 1309};
// Same call as kRetencoesTitulo, told apart by its last value. It serves only the failure report
// of an entry, as BuscaRetencao times both kinds of read under kRetencoesTitulo.secao.
constexpr LOCAL_CHAMADA kRetencoesLancamento{"m_pIRecPag->BuscaRegistrosRetencoes", 268704, FONTE_RECPAG, 1337};

// Origin codes of the tax read.
constexpr LONG ORIGEM_LANCAMENTO = 1;
constexpr LONG ORIGEM_PAGAR = 2;
constexpr LONG ORIGEM_RECEBER = 4;

// Stores the taxes read for a title or an entry and marks them read.
template <class Elemento, class Mapa>
void GuardaRetencoes(Elemento& elemento, Mapa& mapa, LONG indice, std::span<const tagREG_RECPAGPS> impostos)
{
  // A repeated read may deliver fewer taxes: positions past the new count
  // find nothing.
  for (WORD posicao = static_cast<WORD>(impostos.size()); posicao < elemento.quantidadeRetencoes; ++posicao)
    mapa.RemoveKey(MontaChave(indice, posicao));
  // If 3 taxes were held and 1 arrives, positions 1 and 2 are removed above and position 0 is
  // overwritten here.
  WORD posicao = 0;
  for (const tagREG_RECPAGPS& imposto : impostos)
    mapa.SetAt(MontaChave(indice, posicao++), imposto);
  // Replaced only now, because the removal loop above needs the old count as its limit.
  elemento.quantidadeRetencoes = static_cast<WORD>(impostos.size());
  elemento.retencoesCarregadas = 1;
}

}  // namespace

// Replaces the list only when the server answers S_OK; after any other result the cheques of the
// previous call stay in place.
void CRecPagTes::SetChequesTerceiros(REG_FILTRO_CHEQUES selecao)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetChequesTerceiros");
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* resposta = nullptr;
  const HRESULT resultado =
      Chama(m_pITesouraria.GetInterfacePtr(), kBuscaChequeTerceiro,
            [&](IQVZR_Tesouraria* servidor) { return servidor->BuscaChequeTerceiro(selecao, &resposta); });
  // Takes the block over before the result is tested, so the early return also lets it go.
  const BlocoListaPtr<tagREG_CHEQUE_3PS> bloco(resposta);
  if (resultado != S_OK)
    return;
  m_aChequesTerceiros.Substitui(ItensDoBloco(bloco.get()));
}

LONG CRecPagTes::GetQuantidadeChequesTerceiros() const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeChequesTerceiros");
  return static_cast<LONG>(m_aChequesTerceiros.Quantos());
}

tagREG_CHEQUE_3PS CRecPagTes::GetChequeTerceiros(LONG posicao) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetChequeTerceiros");
  // A negative position becomes a huge unsigned one, far past the end of the list.
  return m_aChequesTerceiros.Em(static_cast<std::size_t>(posicao));
}

void CRecPagTes::RemoveChequesTerceiros()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::RemoveChequesTerceiros");
  m_aChequesTerceiros.Esvazia();
}

// The first timer that is not null is kept; later calls change nothing, and a null one leaves the
// place open.
void CRecPagTes::SetTimer(CTimer* timer)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetTimer");
  if (m_pTimer == nullptr)
    m_pTimer = timer;
}

// Reads the taxes of a title or entry by month, number and origin, and stores them only on S_OK.
// Any other result goes back to the caller unreported, with count and flag untouched, so the next
// count asks the server again.
HRESULT CRecPagTes::BuscaRetencao(LONG indice, LONG origem)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::BuscaRetencao");
  const bool deTitulo = origem == ORIGEM_PAGAR || origem == ORIGEM_RECEBER;
  const bool deLancamento = origem == ORIGEM_LANCAMENTO;
  WORD data = 0;
  LONG numero = 0;
  if (deTitulo) {
    data = TituloDaLista(indice).emissao;
    numero = TituloDaLista(indice).numero;
  } else if (deLancamento) {
    data = m_aLancamentos[indice].lancamento.dataLancamento;
    numero = m_aLancamentos[indice].lancamento.numero;
  }

  IQVZR_RecPag* const recPag = m_pIRecPag.GetInterfacePtr();
  if (recPag == nullptr)
    return E_POINTER;
  BLOCO_LISTA<tagREG_RECPAGPS>* resposta = nullptr;
  HRESULT resultado;
  {
    // The inner braces end this timing before the answer is stored.
    CTimerAuto chamada(m_pTimer, kRetencoesTitulo.secao);
    resultado = recPag->BuscaRegistrosRetencoes(DataParaMesAno(data), numero, origem, &resposta);
  }
  const BlocoListaPtr<tagREG_RECPAGPS> bloco(resposta);
  if (resultado != S_OK)
    return resultado;
  const std::span<const tagREG_RECPAGPS> impostos = ItensDoBloco(bloco.get());
  // Both kinds are keyed by list index, so they need separate maps: title 0 and entry 0 would
  // otherwise share keys.
  if (deTitulo)
    GuardaRetencoes(m_aTitulos[indice], m_mapRetencoes, indice, impostos);
  else if (deLancamento)
    GuardaRetencoes(m_aLancamentos[indice], m_mapRetencoesLancamento, indice, impostos);
  return S_OK;
}

// Must run before GetRetencao, which only looks in the map. A tipo of 'R' asks with origin 4 and
// any other tipo with 2.
WORD CRecPagTes::GetQuantidadeRetencoes(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeRetencoes");
  if (!m_aTitulos[indice].retencoesCarregadas) {
    const LONG origem = TituloDaLista(indice).tipo == 'R' ? ORIGEM_RECEBER : ORIGEM_PAGAR;
    const HRESULT resultado = BuscaRetencao(indice, origem);
    // A server never created was reported at its creation.
    if (resultado != S_OK && m_pIRecPag)
      RelataFalhaServidor(resultado, kRetencoesTitulo, m_strEmpresa);
  }
  return m_aTitulos[indice].quantidadeRetencoes;
}

tagREG_RECPAGPS CRecPagTes::GetRetencao(LONG indice, WORD retencao) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetRetencao");
  return ValorOuZeros(m_mapRetencoes, MontaChave(indice, retencao));
}

// A failed read leaves the entry unmarked and is tried again on the next call, whereas the entry's
// values, titles and settlements are marked read even after a failure.
WORD CRecPagTes::GetQuantidadeRetencoesLancamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeRetencoesLancamento");
  if (!m_aLancamentos[indice].retencoesCarregadas) {
    const HRESULT resultado = BuscaRetencao(indice, ORIGEM_LANCAMENTO);
    if (resultado != S_OK && m_pIRecPag)
      RelataFalhaServidor(resultado, kRetencoesLancamento, m_strEmpresa);
  }
  return m_aLancamentos[indice].quantidadeRetencoes;
}

tagREG_RECPAGPS CRecPagTes::GetRetencaoLancamento(LONG indice, WORD retencao) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetRetencaoLancamento");
  return ValorOuZeros(m_mapRetencoesLancamento, MontaChave(indice, retencao));
}
