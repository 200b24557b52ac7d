#include "reportserver/accounting/TitulosDoPeriodo.h"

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
