/*
 * Checks the array, list and map containers: growth and zero filling, index checks that throw,
 * walks by POSITION, and keys with their own hash. Small helpers copy a container into a standard
 * vector or map, so that a whole content is compared at once. A walk starts from a POSITION given
 * by the container, and each step moves it on before returning, until it is null. That order is
 * what lets a loop remove the element it has just received.
 */
#include "mfc/CArray.h"
#include "mfc/CByteArray.h"
#include "mfc/CList.h"
#include "mfc/CMap.h"
#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// A plain record without constructors, used to see that elements added by SetSize start as zero
// bytes and not as leftover memory.
struct Registro {
  WORD data;
  LONG conta;
  char nome[10];
};

// Copies in index order through the const interface, so comparing the result checks both size and
// order.
template <class TYPE, class ARG_TYPE>
std::vector<TYPE> Elementos(const CArray<TYPE, ARG_TYPE>& arranjo)
{
  std::vector<TYPE> elementos;
  for (int i = 0; i < arranjo.GetSize(); ++i)
    elementos.push_back(arranjo[i]);
  return elementos;
}

TEST(CArray, AddDevolveOIndiceESetSizeZeraRegistros)
{
  CArray<Registro, const Registro&> registros;
  // The second argument does not add elements: the size stays 0, the upper bound is -1 and there
  // is no data yet.
  registros.SetSize(0, 50);
  EXPECT_EQ(registros.GetUpperBound(), -1);
  EXPECT_EQ(registros.GetData(), nullptr);
  EXPECT_EQ(registros.Add(Registro{28856, 7, "um"}), 0);
  EXPECT_EQ(registros.Add(Registro{28857, 8, "dois"}), 1);
  // Growing from 2 to 4 keeps the first two records and zeroes the new ones.
  registros.SetSize(4);
  EXPECT_EQ(registros.GetSize(), 4);
  EXPECT_EQ(registros.GetUpperBound(), 3);
  EXPECT_EQ(registros[1].conta, 8);
  EXPECT_EQ(registros[3].data, 0);
  EXPECT_EQ(registros[3].conta, 0);
  EXPECT_STREQ(registros[3].nome, "");
  registros.ElementAt(3).conta = 9;
  EXPECT_EQ(registros.GetData()[3].conta, 9);
}

TEST(CArray, InsereRemoveECresce)
{
  const struct {
    const char* nome;
    // A plain function pointer is enough because these lambdas capture nothing.
    void (*altera)(CArray<int, int>&);
    // The whole content after the edit, starting from {1, 2, 3}. An index past the end fills the
    // gap with zeros: InsertAt(5, 6) leaves zeros at 3 and 4. Removing zero elements at index 3,
    // the size, is allowed. Appending the array to itself must take the old size first, and
    // answers 3, the index of the first copied element.
    std::vector<int> esperado;
  } casos[] = {
      {"InsertAt no meio", [](CArray<int, int>& a) { a.InsertAt(1, 9); }, {1, 9, 2, 3}},
      {"InsertAt varias copias", [](CArray<int, int>& a) { a.InsertAt(0, 7, 2); }, {7, 7, 1, 2, 3}},
      {"InsertAt no fim", [](CArray<int, int>& a) { a.InsertAt(3, 4); }, {1, 2, 3, 4}},
      {"InsertAt alem do fim cresce com zeros", [](CArray<int, int>& a) { a.InsertAt(5, 6); }, {1, 2, 3, 0, 0, 6}},
      {"RemoveAt um", [](CArray<int, int>& a) { a.RemoveAt(0); }, {2, 3}},
      {"RemoveAt varios", [](CArray<int, int>& a) { a.RemoveAt(1, 2); }, {1}},
      {"RemoveAt nenhum", [](CArray<int, int>& a) { a.RemoveAt(3, 0); }, {1, 2, 3}},
      {"SetAtGrow dentro", [](CArray<int, int>& a) { a.SetAtGrow(0, 5); }, {5, 2, 3}},
      {"SetAtGrow alem do fim", [](CArray<int, int>& a) { a.SetAtGrow(4, 5); }, {1, 2, 3, 0, 5}},
      {"SetAt", [](CArray<int, int>& a) { a.SetAt(2, 8); }, {1, 2, 8}},
      {"Append de si mesmo", [](CArray<int, int>& a) { EXPECT_EQ(a.Append(a), 3); }, {1, 2, 3, 1, 2, 3}},
      {"Copy de outro", [](CArray<int, int>& a) { CArray<int, int> b; b.Add(4); a.Copy(b); }, {4}},
      {"RemoveAll", [](CArray<int, int>& a) { a.RemoveAll(); }, {}},
  };
  for (const auto& caso : casos) {
    CArray<int, int> arranjo;
    for (int valor : {1, 2, 3})
      arranjo.Add(valor);
    caso.altera(arranjo);
    EXPECT_EQ(Elementos(arranjo), caso.esperado) << caso.nome;
  }
}

TEST(CArray, IndiceForaDoArranjoLancaSemTocarMemoria)
{
  // With one element, index 1 equals the size and is already out of range. RemoveAt(0, 2) starts
  // inside but ends past the size, so the count has to be checked as well as the index.
  CArray<int, int> arranjo;
  arranjo.Add(1);
  EXPECT_THROW(arranjo.GetAt(1), std::out_of_range);
  EXPECT_THROW(arranjo[-1], std::out_of_range);
  EXPECT_THROW(arranjo.SetAt(1, 0), std::out_of_range);
  EXPECT_THROW(arranjo.RemoveAt(1), std::out_of_range);
  EXPECT_THROW(arranjo.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(arranjo.InsertAt(-1, 0), std::out_of_range);
  EXPECT_THROW(arranjo.SetSize(-1), std::out_of_range);
  // A refused call must leave the content as it was.
  EXPECT_EQ(Elementos(arranjo), std::vector<int>{1});
}

TEST(CArray, AcrescentaUmElementoDoProprioArranjo)
{
  // The argument is a reference into the array, which grows under it.
  CArray<CString, const CString&> textos;
  textos.Add("primeiro texto longo o bastante para o monte");
  // Twenty additions give 21 elements and force growth while the argument still refers to element
  // 0.
  for (int i = 0; i < 20; ++i)
    textos.Add(textos[0]);
  // Inserting at the front shifts the elements, including the one being copied. The former last
  // element ends at index 21, which is checked below.
  textos.InsertAt(0, textos[20]);
  // The size jumps from 22 to 101, with the source again inside the array.
  textos.SetAtGrow(100, textos[0]);
  EXPECT_EQ(textos[21].Texto(), "primeiro texto longo o bastante para o monte");
  EXPECT_EQ(textos[100].Texto(), "primeiro texto longo o bastante para o monte");
}

TEST(CStringArray, GuardaTextosCP1252)
{
  CStringArray nomes;
  EXPECT_EQ(nomes.Add("Sábado"), 0);
  nomes.Add(CString("Domingo"));
  nomes.InsertAt(1, "Terça-feira");
  ASSERT_EQ(nomes.GetSize(), 3);
  EXPECT_EQ(nomes[0].Texto(), "S\xE1" "bado");
  EXPECT_EQ(nomes[1].Texto(), "Ter\xE7" "a-feira");
  EXPECT_EQ(nomes[2].Texto(), "Domingo");
}

TEST(CByteArray, BytesContiguos)
{
  CByteArray bytes;
  for (BYTE b : {BYTE{'Y'}, BYTE{'W'}, BYTE{0xE1}})
    bytes.Add(b);
  ASSERT_EQ(bytes.GetSize(), 3);
  // The length is given because the bytes carry no terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), 3), "YW\xE1");
}

std::vector<int> Percorre(const CList<int, int>& lista)
{
  std::vector<int> elementos;
  // The loop has no step of its own: GetNext takes pos by reference, returns the element and moves
  // pos on, to null after the last one.
  for (POSITION pos = lista.GetHeadPosition(); pos != nullptr;)
    elementos.push_back(lista.GetNext(pos));
  return elementos;
}

TEST(CList, OrdemDeInsercaoEFilaPelaCabeca)
{
  CList<int, int> lista;
  EXPECT_TRUE(lista.IsEmpty());
  EXPECT_EQ(lista.GetHeadPosition(), nullptr);
  lista.AddTail(2);
  lista.AddTail(3);
  lista.AddHead(1);
  EXPECT_EQ(lista.GetCount(), 3);
  EXPECT_EQ(Percorre(lista), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lista.RemoveHead(), 1);
  EXPECT_EQ(lista.RemoveTail(), 3);
  EXPECT_EQ(Percorre(lista), std::vector<int>{2});
  lista.RemoveAll();
  EXPECT_TRUE(lista.IsEmpty());
}

TEST(CList, FindERemoveAtDuranteOPercurso)
{
  CList<int, int> lista;
  // The value 1 appears twice so that Find can be continued from an earlier hit.
  for (int valor : {1, 2, 1, 3})
    lista.AddTail(valor);
  const POSITION primeiro = lista.Find(1);
  // The search starts after the given position, not at it; otherwise it would find primeiro again
  // and a loop over the hits would not end.
  const POSITION segundo = lista.Find(1, primeiro);
  ASSERT_NE(primeiro, nullptr);
  ASSERT_NE(segundo, nullptr);
  EXPECT_NE(primeiro, segundo);
  EXPECT_EQ(lista.Find(1, segundo), nullptr);
  EXPECT_EQ(lista.Find(9), nullptr);

  // Removing the element just returned leaves the walk on the next one.
  for (POSITION pos = lista.GetHeadPosition(); pos != nullptr;) {
    // The position is kept because GetNext overwrites pos. By the time RemoveAt drops atual, pos
    // already refers to the next element and stays usable.
    const POSITION atual = pos;
    if (lista.GetNext(pos) == 1)
      lista.RemoveAt(atual);
  }
  EXPECT_EQ(Percorre(lista), (std::vector<int>{2, 3}));
}

TEST(CList, ListaVaziaOuPosicaoNulaLanca)
{
  CList<int, int> lista;
  EXPECT_THROW(lista.RemoveHead(), std::out_of_range);
  EXPECT_THROW(lista.RemoveTail(), std::out_of_range);
  EXPECT_THROW(lista.RemoveAt(nullptr), std::out_of_range);
  // GetNext needs a variable to change, so a null literal cannot be passed.
  POSITION nula = nullptr;
  EXPECT_THROW(lista.GetNext(nula), std::out_of_range);
}

TEST(CList, PosicoesSobrevivemAMudancaDeDono)
{
  CList<CString, const CString&> origem;
  origem.AddTail("a");
  const POSITION b = origem.AddTail("b");
  // A move hands over the elements themselves, so a POSITION taken from the old list must work on
  // the new one. Copying the elements would leave b pointing into the wrong list.
  CList<CString, const CString&> destino(std::move(origem));
  destino.RemoveAt(b);
  ASSERT_EQ(destino.GetCount(), 1);
  EXPECT_EQ(destino.RemoveHead().Texto(), "a");
}

// Sorts the pairs into a std::map, so the comparison does not depend on the order in which the
// hash map is walked. KEY and VALUE must be named by the caller, since no parameter lets the
// compiler deduce them.
template <class MAPA, class KEY, class VALUE>
std::map<KEY, VALUE> Pares(const MAPA& mapa)
{
  std::map<KEY, VALUE> pares;
  for (POSITION pos = mapa.GetStartPosition(); pos != nullptr;) {
    KEY chave{};
    VALUE valor{};
    mapa.GetNextAssoc(pos, chave, valor);
    pares[chave] = valor;
  }
  return pares;
}

TEST(CMap, LookupSetAtRemoveKey)
{
  CMap<WORD, WORD, CString, const CString&> nomes;
  nomes.InitHashTable(17);
  EXPECT_TRUE(nomes.IsEmpty());
  nomes.SetAt(3, "Banco");
  nomes[40] = "Caixa";
  // A failed Lookup must leave the output variable alone, which a known starting text makes
  // visible.
  CString nome("intocado");
  EXPECT_FALSE(nomes.Lookup(5, nome));
  EXPECT_EQ(nome.Texto(), "intocado");
  EXPECT_TRUE(nomes.Lookup(40, nome));
  EXPECT_EQ(nome.Texto(), "Caixa");
  // Reading through the subscript adds the missing key with an empty value, so the count becomes
  // 3. RemoveKey then succeeds once and answers false the second time.
  EXPECT_TRUE(nomes[7].IsEmpty());
  EXPECT_EQ(nomes.GetCount(), 3);
  EXPECT_TRUE(nomes.RemoveKey(7));
  EXPECT_FALSE(nomes.RemoveKey(7));
  // Setting an existing key replaces its value and adds no second entry.
  nomes.SetAt(3, "Banco 2");
  const auto pares = Pares<decltype(nomes), WORD, CString>(nomes);
  EXPECT_EQ(pares, (std::map<WORD, CString>{{3, CString("Banco 2")}, {40, CString("Caixa")}}));
}

TEST(CMap, RemoverAChaveDevolvidaDuranteOPercurso)
{
  CMap<LONG, LONG, LONG, LONG> mapa;
  for (LONG chave = 0; chave < 100; ++chave)
    mapa[chave] = chave * 2;
  std::set<LONG> vistas;
  for (POSITION pos = mapa.GetStartPosition(); pos != nullptr;) {
    LONG chave = 0;
    LONG valor = 0;
    mapa.GetNextAssoc(pos, chave, valor);
    EXPECT_EQ(valor, chave * 2);
    vistas.insert(chave);
    // Safe for the walk because GetNextAssoc has already moved pos past this key. Even keys go, so
    // all 100 are seen and 50 stay.
    if (chave % 2 == 0)
      mapa.RemoveKey(chave);
  }
  EXPECT_EQ(vistas.size(), 100u);
  EXPECT_EQ(mapa.GetCount(), 50);
  POSITION nula = nullptr;
  LONG chave = 0;
  LONG valor = 0;
  EXPECT_THROW(mapa.GetNextAssoc(nula, chave, valor), std::out_of_range);
}

TEST(CMapStringToPtr, ChavesDeTextoCP1252)
{
  int a = 1;
  int b = 2;
  CMapStringToPtr mapa;
  mapa.SetAt("Sábado", &a);
  mapa["Domingo"] = &b;
  void* achado = nullptr;
  EXPECT_TRUE(mapa.Lookup("Sábado", achado));
  EXPECT_EQ(achado, &a);
  // Keys differ by case, so a small initial s is another key.
  EXPECT_FALSE(mapa.Lookup("sábado", achado));
  EXPECT_TRUE(mapa.RemoveKey("Domingo"));
  EXPECT_EQ(mapa.GetCount(), 1);
}

// A key of two fields needs equality and a hash. Equality compares both fields, so a shared hash
// alone would not make two keys equal.
struct ChaveDataConta {
  WORD data;
  WORD conta;
  bool operator==(const ChaveDataConta&) const = default;
};

}  // namespace

// Stands outside the unnamed namespace because a specialization must belong to the namespace of
// its template, and before the map below, which uses it.
template <>
struct HashChave<ChaveDataConta> {
  // A WORD has 16 bits, so the two fields do not overlap: {28856, 1} gives 28856 * 65536 + 1 =
  // 1891106817, and distinct keys give distinct values.
  std::size_t operator()(const ChaveDataConta& chave) const { return (std::size_t{chave.data} << 16) | chave.conta; }
};

namespace {

TEST(CMap, ChaveDeRegistroComHashProprio)
{
  CMap<ChaveDataConta, const ChaveDataConta&, LONG, LONG> saldos;
  saldos[ChaveDataConta{28856, 1}] = 10;
  saldos[ChaveDataConta{28856, 2}] = 20;
  // The key is new, so its value starts at 0 and the addition leaves 5.
  saldos[ChaveDataConta{28857, 1}] += 5;
  LONG saldo = 0;
  EXPECT_TRUE(saldos.Lookup(ChaveDataConta{28856, 2}, saldo));
  EXPECT_EQ(saldo, 20);
  EXPECT_TRUE(saldos.Lookup(ChaveDataConta{28857, 1}, saldo));
  EXPECT_EQ(saldo, 5);
  // Both fields occur in the map, but never together in one key, so the lookup must fail.
  EXPECT_FALSE(saldos.Lookup(ChaveDataConta{28857, 2}, saldo));
}

}  // namespace
