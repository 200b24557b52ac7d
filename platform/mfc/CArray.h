// CArray: the class library's growable array of values, over std::vector.
//
// Indexes are int, as in the original. An index or count out of range
// throws std::out_of_range rather than touching memory outside the array.
// New elements (SetSize, SetAtGrow, InsertAt past the end) are
// value-initialised: zero for plain records. The growth step of SetSize is
// accepted for the original's calls; storage grows as std::vector does.
//
//   CArray<WORD, WORD> datas;
//   datas.SetSize(0, 50);
//   int indice = datas.Add(28856);
#pragma once

#include <stdexcept>
#include <vector>

#include "win32/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
  int GetSize() const { return static_cast<int>(m_elementos.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_elementos.empty(); }

  void SetSize(int tamanho, [[maybe_unused]] int crescimento = -1)
  {
    if (tamanho < 0)
      throw std::out_of_range("CArray::SetSize: negative size");
    m_elementos.resize(static_cast<std::size_t>(tamanho));
  }
  void RemoveAll() { m_elementos.clear(); }

  const TYPE& GetAt(int indice) const { return m_elementos.at(Posicao(indice)); }
  TYPE& GetAt(int indice) { return m_elementos.at(Posicao(indice)); }
  void SetAt(int indice, ARG_TYPE elemento) { m_elementos.at(Posicao(indice)) = elemento; }
  TYPE& ElementAt(int indice) { return GetAt(indice); }
  const TYPE& operator[](int indice) const { return GetAt(indice); }
  TYPE& operator[](int indice) { return GetAt(indice); }

  // Null when the array is empty.
  const TYPE* GetData() const { return m_elementos.empty() ? nullptr : m_elementos.data(); }
  TYPE* GetData() { return m_elementos.empty() ? nullptr : m_elementos.data(); }

  // Grows the array when `indice` lies past its end.
  void SetAtGrow(int indice, ARG_TYPE elemento)
  {
    TYPE copia(elemento);  // `elemento` may live in this array
    if (indice >= GetSize())
      SetSize(indice + 1);
    m_elementos.at(Posicao(indice)) = std::move(copia);
  }

  // The index of the new element.
  int Add(ARG_TYPE elemento)
  {
    m_elementos.push_back(TYPE(elemento));
    return GetUpperBound();
  }

  // The index of the first element appended.
  int Append(const CArray& outro)
  {
    const int inicio = GetSize();
    // By index, so appending the array to itself reads only the old elements.
    for (std::size_t i = 0, n = outro.m_elementos.size(); i < n; ++i)
      m_elementos.push_back(outro.m_elementos[i]);
    return inicio;
  }
  void Copy(const CArray& outro)
  {
    if (&outro != this)
      m_elementos = outro.m_elementos;
  }

  // Inserts `quantos` copies at `indice`; past the end the array first grows
  // to `indice` elements.
  void InsertAt(int indice, ARG_TYPE elemento, int quantos = 1)
  {
    if (indice < 0 || quantos < 1)
      throw std::out_of_range("CArray::InsertAt: index or count out of range");
    TYPE copia(elemento);
    if (indice > GetSize())
      SetSize(indice);
    m_elementos.insert(m_elementos.begin() + indice, static_cast<std::size_t>(quantos), copia);
  }

  void RemoveAt(int indice, int quantos = 1)
  {
    if (indice < 0 || quantos < 0 || quantos > GetSize() - indice)
      throw std::out_of_range("CArray::RemoveAt: index or count out of range");
    m_elementos.erase(m_elementos.begin() + indice, m_elementos.begin() + indice + quantos);
  }

private:
  static std::size_t Posicao(int indice)
  {
    if (indice < 0)
      throw std::out_of_range("CArray: negative index");
    return static_cast<std::size_t>(indice);
  }

  std::vector<TYPE> m_elementos;
};
