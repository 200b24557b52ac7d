// CGrupoBaixas: a group of settlements, each with what belongs to it: the
// title it settles, a key, a free text, the origin values of the title and
// its accounting classification. It is handed between dialogs and data
// objects by value, so copies are deep.
//
// Six collections, each read by its own count: index i of the titles,
// texts, holders and keys belongs to settlement i as long as every
// settlement went in through one and the same adding operation. AdicionaBaixa
// adds a settlement only, AdicionaTitulo a title and a settlement,
// AdicionaItem all but the key; keys are set whole by LimpaChaves and
// SetChaves.
//
// The group owns the text in each settlement's string slot: it keeps its own
// copy of the caller's text, and a copy of the group copies the texts too
// (see data/ListaBaixas.h). Pointers and collections handed out belong to
// the group and stay valid until it changes or goes.
//
//   CGrupoBaixas grupo;
//   grupo.AdicionaItem(baixa, titulo, "Pagamento", valores, conta);
//   for (WORD i = 0; i < grupo.GetQtdeBaixas(); ++i)
//     Mostra(*grupo.GetBaixa(i), grupo.GetTitulo(i));
#pragma once

#include <memory>
#include <span>

#include "data/CContaFin.h"
#include "data/CValoresFin.h"
#include "data/ListaBaixas.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

#pragma pack(push, 2)
// The key a caller may keep with each settlement; stored and handed back
// unchanged, never interpreted.
struct REG_CHAVE_BAIXA {
  LONG chave1;
  LONG chave2;
  LONG chave3;
  WORD chave4;
};
#pragma pack(pop)
static_assert(sizeof(REG_CHAVE_BAIXA) == 14);

class CGrupoBaixas {
public:
  CGrupoBaixas();
  // Deep copies: a source without settlements gives an empty group, whatever
  // its other collections hold.
  CGrupoBaixas(const CGrupoBaixas& outro);
  // Empties this group, then copies as the copy constructor does.
  CGrupoBaixas& operator=(const CGrupoBaixas& outro);
  virtual ~CGrupoBaixas() = default;

  // Each answers the new settlement's index (the count before the call) and
  // stores copies: the caller keeps its arguments.
  int AdicionaBaixa(const tagREG_BAIXAPS& baixa);
  int AdicionaTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo);
  int AdicionaItem(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, const CString& texto,
                   const CValoresFin& valores, const CContaFin& conta);
  int AdicionaBaixaChave(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, LONG chave1, LONG chave2,
                         LONG chave3, WORD chave4);
  int AdicionaBaixaTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, LONG chave1, LONG chave2,
                          LONG chave3, WORD chave4, const CString& texto, const CValoresFin& valores,
                          const CContaFin& conta);

  // The keys become one zero key per settlement.
  void LimpaChaves();
  // LimpaChaves, then the keys of `chaves` in order, one per settlement;
  // settlements beyond the span keep a zero key.
  void SetChaves(std::span<const REG_CHAVE_BAIXA> chaves);

  WORD GetQtdeBaixas() const;
  // The settlement in place; throws std::out_of_range for an index outside
  // 0..GetQtdeBaixas()-1.
  const tagREG_BAIXAPS* GetBaixa(int indice) const { return m_baixas.GetAt(indice); }
  tagREG_BAIXAPS* GetBaixa(int indice) { return m_baixas.GetAt(indice); }
  // The contiguous settlements; null for an empty group.
  const tagREG_BAIXAPS* GetBaixas() const { return m_baixas.GetData(); }
  tagREG_BAIXAPS* GetBaixas() { return m_baixas.GetData(); }

  WORD GetQtdeTitulos() const;
  // A copy; a zeroed record outside the titles.
  tagREG_RECPAGPS GetTitulo(int indice) const;
  // The contiguous titles; null when there are none.
  const tagREG_RECPAGPS* GetTitulos() const { return m_titulos.GetData(); }
  tagREG_RECPAGPS* GetTitulos() { return m_titulos.GetData(); }

  // New arrays of one title and one settlement per settlement (both null
  // and a count of 0 for an empty group); the caller owns them. A
  // settlement without a title gets a zeroed one. The settlements' string
  // slots are the group's: they resolve while the group holds the text.
  void GetListas(int& quantidade, std::unique_ptr<tagREG_RECPAGPS[]>& titulos,
                 std::unique_ptr<tagREG_BAIXAPS[]>& baixas) const;

  // The first key; null when there are none.
  const REG_CHAVE_BAIXA* GetChaves() const { return m_chaves.GetData(); }
  // A copy; a zero key outside the keys.
  REG_CHAVE_BAIXA GetChave(int indice) const;

  // Copies; an empty holder when the group holds none, otherwise the index
  // must lie within the holders (std::out_of_range).
  CValoresFin GetValores(int indice) const;
  CContaFin GetContaFin(int indice) const;
  const CArray<CValoresFin>& GetListaValores() const { return m_valores; }
  const CArray<CContaFin>& GetListaContas() const { return m_contas; }

  // A copy; "" outside the texts.
  CString GetTexto(int indice) const;
  const CStringArray& GetTextos() const { return m_textos; }

  // Tests on the first settlement; false for an empty group.
  // Its indicator is 1, 'S' or 's'.
  bool VerificaIndicador() const;
  // It is future-dated ('S'), not marked 'S' at `marca291`, and of kind `tipo`.
  bool VerificaTipo(char tipo) const;
  // It is marked 'S' for compensation.
  bool VerificaMarca() const;

  // Empties all six collections.
  void Limpa();

private:
  void CopiaDe(const CGrupoBaixas& outro);
  void AdicionaChave(LONG chave1, LONG chave2, LONG chave3, WORD chave4);

  CArray<REG_CHAVE_BAIXA> m_chaves;
  CListaBaixas m_baixas;
  CArray<tagREG_RECPAGPS> m_titulos;
  CStringArray m_textos;
  CArray<CValoresFin> m_valores;
  CArray<CContaFin> m_contas;
};
