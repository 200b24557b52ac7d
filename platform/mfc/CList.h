// CList: the class library's doubly linked list of values, over std::list.
//
// A POSITION stays valid until its element is removed. Removing from an
// empty list or at a null POSITION throws std::out_of_range. The block size
// of the constructor is accepted for the original's calls and not used.
//
//   CList<int, int> fila;
//   fila.AddTail(1);
//   for (POSITION pos = fila.GetHeadPosition(); pos != nullptr;) Usa(fila.GetNext(pos));
//   int primeiro = fila.RemoveHead();
#pragma once

#include <iterator>
#include <list>
#include <stdexcept>
#include <string>

#include "mfc/Position.h"
#include "win32/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
  explicit CList([[maybe_unused]] int tamanhoBloco = 10) {}
  // Each node keeps its own place in the list: copies would share them.
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  CList(CList&&) noexcept = default;
  CList& operator=(CList&&) noexcept = default;

  int GetCount() const { return static_cast<int>(m_nos.size()); }
  BOOL IsEmpty() const { return m_nos.empty(); }

  POSITION AddHead(ARG_TYPE elemento) { return Insere(m_nos.begin(), elemento); }
  POSITION AddTail(ARG_TYPE elemento) { return Insere(m_nos.end(), elemento); }

  TYPE RemoveHead()
  {
    VerificaNaoVazia("CList::RemoveHead");
    return Retira(m_nos.begin());
  }
  TYPE RemoveTail()
  {
    VerificaNaoVazia("CList::RemoveTail");
    return Retira(std::prev(m_nos.end()));
  }
  void RemoveAt(POSITION posicao)
  {
    if (posicao == nullptr)
      throw std::out_of_range("CList::RemoveAt: null position");
    Retira(No::De(posicao)->proprio);
  }
  void RemoveAll() { m_nos.clear(); }

  POSITION GetHeadPosition() const { return m_nos.empty() ? nullptr : m_nos.front().Posicao(); }

  // The element at `posicao`; `posicao` moves to the next one (null after
  // the last).
  TYPE& GetNext(POSITION& posicao) { return Avanca(posicao); }
  const TYPE& GetNext(POSITION& posicao) const { return Avanca(posicao); }

  // The first element equal to `elemento` after `depoisDe` (from the head
  // when null); null when there is none.
  POSITION Find(ARG_TYPE elemento, POSITION depoisDe = nullptr) const
  {
    auto it = depoisDe == nullptr ? m_nos.begin() : std::next(typename Nos::const_iterator(No::De(depoisDe)->proprio));
    for (; it != m_nos.end(); ++it)
      if (it->valor == elemento)
        return it->Posicao();
    return nullptr;
  }

private:
  struct No;
  using Nos = std::list<No>;
  struct No {
    TYPE valor;
    typename Nos::iterator proprio;

    POSITION Posicao() const { return reinterpret_cast<POSITION>(const_cast<No*>(this)); }
    static No* De(POSITION posicao) { return reinterpret_cast<No*>(posicao); }
  };

  POSITION Insere(typename Nos::iterator onde, ARG_TYPE elemento)
  {
    const auto novo = m_nos.insert(onde, No{TYPE(elemento), {}});
    novo->proprio = novo;
    return novo->Posicao();
  }

  TYPE Retira(typename Nos::iterator onde)
  {
    TYPE valor(std::move(onde->valor));
    m_nos.erase(onde);
    return valor;
  }

  TYPE& Avanca(POSITION& posicao) const
  {
    if (posicao == nullptr)
      throw std::out_of_range("CList::GetNext: null position");
    No* const no = No::De(posicao);
    const auto proximo = std::next(no->proprio);
    posicao = proximo == m_nos.end() ? nullptr : proximo->Posicao();
    return no->valor;
  }

  void VerificaNaoVazia(const char* operacao) const
  {
    if (m_nos.empty())
      throw std::out_of_range(std::string(operacao) + ": empty list");
  }

  Nos m_nos;
};
