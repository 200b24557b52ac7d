// A list of cheques received that owns the notes of its records: each
// record taken in gets its own copy of the notes, each record handed out
// carries a new copy, and the list frees its copies when it goes.
//
//   ListaChequesTerceiro lista;
//   lista.Copia(quantidade, chequesDoHospedeiro);   // the host's stay its own
//   WORD n = 0; tagREG_CHEQUE_3PS* copia = nullptr;
//   lista.Entrega(n, copia);   // the caller frees the notes, then delete[]
#pragma once

#include <cstddef>
#include <vector>

#include "servers/interfaces/RegistrosTesouraria.h"

class ListaChequesTerceiro {
 public:
  ListaChequesTerceiro() = default;
  ~ListaChequesTerceiro() { Esvazia(); }
  ListaChequesTerceiro(const ListaChequesTerceiro&) = delete;
  ListaChequesTerceiro& operator=(const ListaChequesTerceiro&) = delete;

  // Replaces the list by copies of the records (none for a null array).
  void Copia(std::size_t quantidade, const tagREG_CHEQUE_3PS* cheques);
  void Acrescenta(const tagREG_CHEQUE_3PS& cheque);
  void Substitui(std::size_t indice, const tagREG_CHEQUE_3PS& cheque);
  void Remove(std::size_t indice);
  void Esvazia();

  std::size_t Tamanho() const { return m_cheques.size(); }
  bool Vazia() const { return m_cheques.empty(); }
  const tagREG_CHEQUE_3PS* Dados() const { return m_cheques.data(); }
  const tagREG_CHEQUE_3PS& operator[](std::size_t indice) const { return m_cheques[indice]; }

  // A new array (delete[]) of copies with new notes; 0 and null when empty.
  void Entrega(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const;

 private:
  std::vector<tagREG_CHEQUE_3PS> m_cheques;
};

// The record with a new copy of its notes (null notes stay null).
tagREG_CHEQUE_3PS CopiaCheque(const tagREG_CHEQUE_3PS& cheque);
