/*
 * Walks the titles of a period in blocks and hands them to the caller's function. One form leaves
 * the walk to CRecPagTes; the other drives the server interface itself: set the filter, count,
 * fetch the pointers, then fetch the records block by block. Both put their one-letter options
 * into slots of the selection for the length of the call.
 */
#include "reportserver/accounting/TitulosDoPeriodo.h"

#include <algorithm>
#include <vector>

#include "reportserver/core/FaixasDeEmissao.h"

namespace {

// A one-letter text in a slot of the selection, freed with this.
class LetraNoSlot {
 public:
  LetraNoSlot(BstrSlot& slot, char16_t letra) : m_slot(slot)
  {
    const char16_t texto[2] = {letra, 0};
    m_slot.Guarda(SysAllocString(texto));
  }
  ~LetraNoSlot() { m_slot.Libera(); }
  LetraNoSlot(const LetraNoSlot&) = delete;
  LetraNoSlot& operator=(const LetraNoSlot&) = delete;

 private:
  BstrSlot& m_slot;
};

}  // namespace

// A failed read ends the walk, as FalhaLeitura::Termina asks.
HRESULT PercorreTitulosDoPeriodo(CRecPagTes& recPagTes, const REG_FILTRO_RECPAGPS& filtro, char16_t lado,
                                 char16_t letraData, WORD dataFinal, LONG porBloco,
                                 const std::function<HRESULT()>& trata)
{
  REG_SELECAO_TITULOS selecao{};
  selecao.filtro = filtro;
  selecao.data2 = dataFinal;
  const LetraNoSlot tipoTitulo(selecao.tipoTitulo, lado);
  const LetraNoSlot tipoData(selecao.tipoData, letraData);
  return recPagTes.PercorreTitulos(selecao, porBloco, trata, CRecPagTes::FalhaLeitura::Termina);
}

// `trata` sees each block only during its call, since the same vector is filled again for the next
// one.
HRESULT PercorreTitulosDoPeriodo(IQVZR_RecPag& recPag, const REG_FILTRO_RECPAGPS& filtro, char16_t lado,
                                 char16_t letraData, WORD dataFinal, LONG porBloco,
                                 const std::function<HRESULT(std::span<const tagREG_RECPAGPS>)>& trata)
{
  // A block size of zero or less would never move the inner loop forward.
  if (porBloco <= 0)
    return S_OK;
  REG_SELECAO_TITULOS selecao{};
  selecao.filtro = filtro;
  selecao.filtro.marcaFiltro = 'S';
  const LetraNoSlot tipoTitulo(selecao.tipoTitulo, lado);
  const LetraNoSlot tipoData(selecao.tipoData, letraData);
  std::vector<REG_PONTEIRO_PS> ponteiros;
  std::vector<tagREG_RECPAGPS> bloco;
  // By issue date one selection per month, in key order: the server keeps
  // and hands one month's titles at a time, however many months there are.
  const std::vector<FaixaDeEmissao> faixas =
      letraData == u'L' ? FaixasDeEmissao(dataFinal, false) : std::vector{FaixaDeEmissao{0, dataFinal}};
  for (const FaixaDeEmissao& faixa : faixas) {
    // Set again before each range, so that every count starts from the same filter.
    if (const HRESULT hr = recPag.SetFiltro(selecao.filtro); FAILED(hr))
      return hr;
    LONG quantidade = 0;
    const HRESULT contou = recPag.BuscaQuantidade(selecao.tipoTitulo.Resolve(), faixa.primeiroDia, faixa.ultimoDia, 0,
                                                  0, selecao.tipoData.Resolve(), &quantidade);
    if (FAILED(contou))
      return contou;
    // A range without titles is passed over and the walk goes on with the next.
    if (contou != S_OK || quantidade <= 0)
      continue;
    ponteiros.assign(static_cast<std::size_t>(quantidade), REG_PONTEIRO_PS{});
    if (const HRESULT hr = recPag.BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr))
      return hr;
    for (LONG inicio = 0; inicio < quantidade; inicio += porBloco) {
      // The last block takes what is left: 250 titles in blocks of 100 come as 100, 100 and 50.
      const LONG noBloco = std::min(porBloco, quantidade - inicio);
      bloco.assign(static_cast<std::size_t>(noBloco), tagREG_RECPAGPS{});
      if (const HRESULT hr = recPag.BuscaRegistros(noBloco, ponteiros.data() + inicio, bloco.data()); FAILED(hr))
        return hr;
      // Anything but S_OK stops the whole walk and is returned as it is, so `trata` can end early
      // with S_FALSE without reporting an error.
      if (const HRESULT hr = trata(bloco); hr != S_OK)
        return hr;
    }
  }
  return S_OK;
}
