// The apportionment operations of CContaFin: numbering the management
// blocks, rescaling to a new total and splitting by block combinations.
#include "data/CContaFin.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"

namespace {

// Counts are WORDs, so neither array may hold more lines than this.
constexpr std::size_t kMaximoLinhas = 0xFFFF;

bool PertenceALinha(const REG_ZR_GERENCIAL& gerencial, WORD indiceContabil)
{
  // lLinha is 1-based while the index is 0-based; widening to LONG before adding keeps index 65535
  // from wrapping to 0.
  return gerencial.lLinha == static_cast<LONG>(indiceContabil) + 1;
}

// M is a whole multiple of a' (64-bit remainder of the currency values).
bool EhMultiplo(LONGLONG soma, LONGLONG parcela) { return parcela == -1 || soma % parcela == 0; }

}  // namespace

CY CalculaProporcao(CY a, CY b, CY c)
{
  // Guards the division; otherwise 60.00 × 50.00 / 200.00 gives 15.00.
  if (c.int64 == 0)
    return CY{};
  return CyDeDouble(Arredonda(DoubleDeCy(a) * DoubleDeCy(b) / DoubleDeCy(c), 2));
}

// For a line of 100.00 with management amounts 60.00, 40.00 and 100.00 the blocks come out as 1, 1
// and 2.
void CContaFin::NumeraGerenciais()
{
  // One cursor runs through the management array for all accounting lines, which relies on both
  // arrays being in the same order. A management line whose owner has already been passed stops
  // it, and the lines from there on keep their old numbers.
  WORD cursor = 0;
  for (WORD i = 0; i < m_qtdeContabeis && cursor < m_qtdeGerenciais; ++i) {
    const LONGLONG valorLinha = m_contabeis[i].vValor.int64;
    BYTE bloco = 1;
    LONGLONG soma = 0;
    for (; cursor < m_qtdeGerenciais && PertenceALinha(m_gerenciais[cursor], i); ++cursor) {
      REG_ZR_GERENCIAL& gerencial = m_gerenciais[cursor];
      gerencial.cSequencia = bloco;
      soma += gerencial.vValor.int64;
      // Only an exact match closes a block; a sum that jumps over the amount leaves the following
      // lines in the same block.
      if (soma == valorLinha) {
        soma = 0;
        ++bloco;
      }
    }
  }
}

void CContaFin::Rateia(CY novoTotal, CContaFin* destino) const
{
  if (!destino)
    return;
  // Counts and the old total are taken before anything is written, so `destino` may be this same
  // holder.
  const WORD qtdeContabeis = m_qtdeContabeis;
  const WORD qtdeGerenciais = m_qtdeGerenciais;
  CY somaAntiga{};
  for (WORD i = 0; i < qtdeContabeis; ++i)
    somaAntiga += CY(m_contabeis[i].vValor);
  destino->SetContabeis(qtdeContabeis, GetContabeis());
  destino->SetGerenciais(qtdeGerenciais, GetGerenciais());
  if (somaAntiga.int64 == 0)
    return;  // nothing to rescale from: the copy stays as it was

  REG_ZR_CONTABIL* contabeis = destino->GetContabeis();
  REG_ZR_GERENCIAL* gerenciais = destino->GetGerenciais();
  CY somaNova{};
  for (WORD i = 0; i < qtdeContabeis; ++i) {
    const CY antigo = contabeis[i].vValor;
    const CY novo = (antigo * novoTotal) / somaAntiga;
    contabeis[i].vValor = novo;
    somaNova += novo;

    CY somaGerenciais{};
    REG_ZR_GERENCIAL* ultima = nullptr;
    for (WORD j = 0; j < qtdeGerenciais; ++j) {
      REG_ZR_GERENCIAL& gerencial = gerenciais[j];
      // Account and owning line must both agree; a management line that matches on one alone keeps
      // its copied amount.
      if (gerencial.iConta != contabeis[i].iConta || !PertenceALinha(gerencial, i))
        continue;
      const CY novoGerencial = (CY(gerencial.vValor) * novo) / antigo;
      gerencial.vValor = novoGerencial;
      somaGerenciais += novoGerencial;
      ultima = &gerencial;
    }
    // Each block repeats the line's amount, so the sum over all blocks should be a whole multiple
    // of it. With one block, 16.6666 + 16.6666 against 33.3333 leaves a remainder, and the last
    // entry becomes 16.6667. The test for zero keeps the remainder from dividing by 0, and a zero
    // sum is tested apart because it would pass as a multiple.
    if (ultima && novo.int64 != 0
        && (somaGerenciais.int64 == 0 || !EhMultiplo(somaGerenciais.int64, novo.int64)))
      ultima->vValor = novo - (somaGerenciais - CY(ultima->vValor));
  }
  // What the divisions lost or gained against the new total goes to the last accounting line.
  if (qtdeContabeis > 0 && somaNova != novoTotal)
    contabeis[qtdeContabeis - 1].vValor = CY(contabeis[qtdeContabeis - 1].vValor) + (novoTotal - somaNova);

  // Rounding to cents waits until here because the corrections above work on the finer amounts.
  for (WORD i = 0; i < qtdeContabeis; ++i)
    contabeis[i].vValor = ArredondaCurrency(contabeis[i].vValor, 2);
  for (WORD j = 0; j < qtdeGerenciais; ++j)
    gerenciais[j].vValor = ArredondaCurrency(gerenciais[j].vValor, 2);
}

// A line of 200.00 with block 1 of 120.00 and 80.00 and block 2 of 150.00 and 50.00 becomes four
// lines: 90.00, 30.00, 60.00 and 20.00, again 200.00 in all.
CContaFin CContaFin::AgrupaContas() const
{
  CContaFin resultado;
  resultado.m_data = m_data;
  std::vector<REG_ZR_CONTABIL> contabeis;
  std::vector<REG_ZR_GERENCIAL> gerenciais;

  for (WORD i = 0; i < m_qtdeContabeis; ++i) {
    const REG_ZR_CONTABIL& origem = m_contabeis[i];
    const CY valorLinha = origem.vValor;
    std::array<std::vector<const REG_ZR_GERENCIAL*>, 3> blocos;
    for (WORD j = 0; j < m_qtdeGerenciais; ++j) {
      const REG_ZR_GERENCIAL& gerencial = m_gerenciais[j];
      // Lines with block 0 or above 3 take no part, so blocks must be numbered beforehand; an
      // unnumbered accounting line comes out whole, with no management lines.
      if (PertenceALinha(gerencial, i) && gerencial.cSequencia >= 1 && gerencial.cSequencia <= 3)
        blocos[gerencial.cSequencia - 1].push_back(&gerencial);
    }
    // Comes with its closing CR, so it can be appended as it is to every line split from this one.
    const CString complemento = GetComplemento(i);
    const auto adiciona = [&](CY valor, std::initializer_list<const REG_ZR_GERENCIAL*> membros) {
      // Both limits are checked before either array grows, so no accounting line is stored without
      // its management lines; a combination that does not fit is left out.
      if (contabeis.size() == kMaximoLinhas || gerenciais.size() + membros.size() > kMaximoLinhas)
        return;
      const WORD indice = static_cast<WORD>(contabeis.size());
      REG_ZR_CONTABIL nova = origem;
      nova.vValor = valor;
      contabeis.push_back(nova);
      if (!complemento.IsEmpty())
        resultado.AdicionaComplemento(indice, complemento);
      for (const REG_ZR_GERENCIAL* membro : membros) {
        REG_ZR_GERENCIAL gerencial = *membro;
        // Each member carries the whole amount of the combination, so every block of the new line
        // adds up to that line.
        gerencial.vValor = valor;
        gerencial.lLinha = indice + 1;
        gerenciais.push_back(gerencial);
      }
    };

    // The first empty block sets the depth: with block 2 empty, entries in block 3 are ignored.
    if (blocos[0].empty()) {
      adiciona(valorLinha, {});
    } else if (blocos[1].empty()) {
      for (const REG_ZR_GERENCIAL* g1 : blocos[0])
        adiciona(g1->vValor, {g1});
    } else if (blocos[2].empty()) {
      for (const REG_ZR_GERENCIAL* g1 : blocos[0])
        for (const REG_ZR_GERENCIAL* g2 : blocos[1])
          adiciona(CalculaProporcao(g1->vValor, g2->vValor, valorLinha), {g1, g2});
    } else {
      for (const REG_ZR_GERENCIAL* g1 : blocos[0])
        for (const REG_ZR_GERENCIAL* g2 : blocos[1])
          for (const REG_ZR_GERENCIAL* g3 : blocos[2])
            adiciona(CalculaProporcao(CalculaProporcao(g1->vValor, g2->vValor, valorLinha), g3->vValor, valorLinha),
                     {g1, g2, g3});
    }
  }
  // Replacing the line arrays leaves alone the complements already added to the result, whose
  // indices match these positions.
  resultado.SetContabeis(static_cast<WORD>(contabeis.size()), contabeis.data());
  resultado.SetGerenciais(static_cast<WORD>(gerenciais.size()), gerenciais.data());
  return resultado;
}
