// CMap: the class library's hash map, over std::unordered_map; and
// CMapStringToPtr, its map from texts to pointers.
//
// Keys are hashed by HashChave<KEY> (std::hash by default; a CString hashes
// its bytes) and compared with ==; a record key needs a HashChave
// specialisation. The order of GetStartPosition/GetNextAssoc is unspecified,
// as in the original. Removing the key just returned by GetNextAssoc while
// walking the map is allowed. The block size of the constructor is accepted
// for the original's calls and not used.
//
//   CMap<WORD, WORD, CString, const CString&> nomes;
//   nomes.InitHashTable(17);
//   nomes[3] = "Banco";
//   CString nome;
//   if (nomes.Lookup(3, nome)) ...
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "mfc/CString.h"
#include "mfc/Position.h"
#include "win32/WinTypes.h"

template <class KEY>
struct HashChave {
  std::size_t operator()(const KEY& chave) const { return std::hash<KEY>{}(chave); }
};

template <>
struct HashChave<CString> {
  std::size_t operator()(const CString& chave) const { return std::hash<std::string>{}(chave.Texto()); }
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
  explicit CMap([[maybe_unused]] int tamanhoBloco = 10) {}

  int GetCount() const { return static_cast<int>(m_mapa.size()); }
  BOOL IsEmpty() const { return m_mapa.empty(); }

  // Sizes the hash table for about `tamanho` keys.
  void InitHashTable(UINT tamanho, [[maybe_unused]] BOOL alocarAgora = TRUE) { m_mapa.rehash(tamanho); }

  BOOL Lookup(ARG_KEY chave, VALUE& valor) const
  {
    const auto it = m_mapa.find(KEY(chave));
    if (it == m_mapa.end())
      return FALSE;
    valor = it->second;
    return TRUE;
  }

  // The value of `chave`, added value-initialised when missing.
  VALUE& operator[](ARG_KEY chave) { return m_mapa[KEY(chave)]; }
  void SetAt(ARG_KEY chave, ARG_VALUE valor) { (*this)[chave] = valor; }

  BOOL RemoveKey(ARG_KEY chave) { return m_mapa.erase(KEY(chave)) > 0 ? TRUE : FALSE; }
  void RemoveAll() { m_mapa.clear(); }

  POSITION GetStartPosition() const { return m_mapa.empty() ? nullptr : Posicao(*m_mapa.begin()); }

  // The pair at `posicao`; `posicao` moves to the next one (null after the
  // last). A null position throws std::out_of_range.
  void GetNextAssoc(POSITION& posicao, KEY& chave, VALUE& valor) const
  {
    if (posicao == nullptr)
      throw std::out_of_range("CMap::GetNextAssoc: null position");
    const Par& par = *reinterpret_cast<const Par*>(posicao);
    auto proximo = m_mapa.find(par.first);
    ++proximo;
    chave = par.first;
    valor = par.second;
    posicao = proximo == m_mapa.end() ? nullptr : Posicao(*proximo);
  }

private:
  using Mapa = std::unordered_map<KEY, VALUE, HashChave<KEY>>;
  using Par = typename Mapa::value_type;

  static POSITION Posicao(const Par& par) { return reinterpret_cast<POSITION>(const_cast<Par*>(&par)); }

  Mapa m_mapa;
};

class CMapStringToPtr : public CMap<CString, const char*, void*, void*> {
public:
  using CMap::CMap;
};

// The header fields a grid prints under, among others.
class CMapStringToString : public CMap<CString, const char*, CString, const char*> {
public:
  using CMap::CMap;
};
