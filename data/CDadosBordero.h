// CDadosBordero: the data object of the payment-borderô dialog. It sorts the
// settlements to be paid into groups, one CGrupoBaixas per borderô: groups
// appear in the order of their first settlement, and settlements keep their
// given order within a group.
//
//   CDadosBordero dados;
//   dados.EmiteBordero(quantidade, baixas, nullptr);
//   for (int i = 0; i < dados.GetQtdeGrupos(); ++i) {
//     WORD n = 0;
//     tagREG_BAIXAPS* doGrupo = nullptr;
//     if (dados.GetBaixas(i, n, doGrupo))
//       ListaBanco(doGrupo[0].banco);
//   }
#pragma once

#include "data/CContaFin.h"
#include "data/CGrupoBaixas.h"
#include "data/CValoresFin.h"
#include "mfc/CArray.h"
#include "mfc/CStringArray.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

class CDadosBordero {
public:
  CDadosBordero();
  virtual ~CDadosBordero() = default;

  int GetQtdeGrupos() const { return m_grupos.GetSize(); }
  // The group in place; throws std::out_of_range for an index outside
  // 0..GetQtdeGrupos()-1.
  const CGrupoBaixas* GetGrupo(int indice) const { return &m_grupos[indice]; }
  CGrupoBaixas* GetGrupo(int indice) { return &m_grupos[indice]; }
  // The group's settlement count and its own settlements (not a copy); true
  // when it holds any. Throws std::out_of_range as GetGrupo does.
  bool GetBaixas(int indice, WORD& quantidade, tagREG_BAIXAPS*& baixas);

  // MontaGrupos without texts, value holders or classifications, so only
  // without titles: with titles it throws std::invalid_argument.
  void EmiteBordero(WORD quantidade, const tagREG_BAIXAPS* baixas, const tagREG_RECPAGPS* titulos);
  // Rebuilds the groups from `quantidade` settlements. With titles, each
  // settlement goes in with its title, text, value holder and
  // classification (AdicionaItem), and the three collections must hold at
  // least `quantidade` entries; without, it goes in alone. Keys end as
  // zeros. Throws std::invalid_argument, before anything changes, for null
  // settlements with a count above 0 or collections that fall short.
  void MontaGrupos(WORD quantidade, const tagREG_BAIXAPS* baixas, const tagREG_RECPAGPS* titulos,
                   const CStringArray& textos, const CArray<CValoresFin>& valores, const CArray<CContaFin>& contas);

  // Whether two settlements go on the same borderô.
  static bool MesmoGrupo(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b);
  // An ordering of settlements: negative, 0 or positive.
  static int ComparaBaixas(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b);

private:
  // The first group whose first settlement goes with `baixa`; -1 for none.
  int GrupoDe(const tagREG_BAIXAPS& baixa) const;

  CArray<CGrupoBaixas> m_grupos;
};
