/*
 * Keeps cheque records together with their own copies of the notes. Records enter and leave
 * through CopiaCheque, and the notes must be released by hand with Libera before a record is
 * overwritten or erased.
 */
#include "ui/treasury/ListaChequesTerceiro.h"

#include <algorithm>
#include <limits>

#include "com/OleAuto.h"

tagREG_CHEQUE_3PS CopiaCheque(const tagREG_CHEQUE_3PS& cheque)
{
  tagREG_CHEQUE_3PS copia = cheque;
  // After the struct copy this slot still refers to the source's notes. It is reset, not released,
  // because releasing would free the notes of the original.
  copia.observacoes = BstrSlot{};
  if (const BSTR notas = cheque.observacoes.Resolve())
    copia.observacoes.Guarda(SysAllocStringLen(notas, SysStringLen(notas)));
  return copia;
}

void ListaChequesTerceiro::Copia(std::size_t quantidade, const tagREG_CHEQUE_3PS* cheques)
{
  Esvazia();
  if (cheques == nullptr) return;
  m_cheques.reserve(quantidade);
  for (std::size_t i = 0; i < quantidade; ++i) m_cheques.push_back(CopiaCheque(cheques[i]));
}

void ListaChequesTerceiro::Acrescenta(const tagREG_CHEQUE_3PS& cheque) { m_cheques.push_back(CopiaCheque(cheque)); }

void ListaChequesTerceiro::Substitui(std::size_t indice, const tagREG_CHEQUE_3PS& cheque)
{
  if (indice >= m_cheques.size()) return;
  // Copied before the old notes are released, since the cheque passed in may be this very element,
  // reached through operator[].
  tagREG_CHEQUE_3PS copia = CopiaCheque(cheque);
  m_cheques[indice].observacoes.Libera();
  m_cheques[indice] = copia;
}

void ListaChequesTerceiro::Remove(std::size_t indice)
{
  if (indice >= m_cheques.size()) return;
  m_cheques[indice].observacoes.Libera();
  m_cheques.erase(m_cheques.begin() + static_cast<std::ptrdiff_t>(indice));
}

void ListaChequesTerceiro::Esvazia()
{
  for (tagREG_CHEQUE_3PS& cheque : m_cheques) cheque.observacoes.Libera();
  m_cheques.clear();
}

void ListaChequesTerceiro::Entrega(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const
{
  // The count must fit a WORD: a list of 70000 hands out its first 65535 records, where a bare
  // cast would give 4464.
  quantidade = static_cast<WORD>(std::min<std::size_t>(m_cheques.size(), std::numeric_limits<WORD>::max()));
  cheques = nullptr;
  if (quantidade == 0) return;
  cheques = new tagREG_CHEQUE_3PS[quantidade];
  for (WORD i = 0; i < quantidade; ++i) cheques[i] = CopiaCheque(m_cheques[i]);
}
