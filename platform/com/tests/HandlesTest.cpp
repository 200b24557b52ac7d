/*
 * Checks the table that lets a 4-byte record slot stand for a text or a pointer. Guarda stores
 * something and leaves a handle in the slot, Resolve looks it up, and Libera or Solta ends it and
 * sets the slot back to 0. The table and its counts are shared by the whole process, so the leak
 * checks compare with a count read at the start of the test, not with zero.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "com/Handles.h"

namespace {

struct Valores {
  CY bruto;
  CY liquido;
};

// A record as a server hands it over: 2-byte packing, a text and a pointer
// each in a 4-byte slot.
#pragma pack(push, 2)
struct RegExemplo {
  WORD codigo;
  BstrSlot nome;
  Ptr32<Valores> valores;
  LONG quantidade;
};
#pragma pack(pop)
// With 2-byte packing the fields sit at 0, 2, 6 and 10, and 10 + 4 = 14. Under natural alignment
// the LONG would move to a multiple of 4 and the size would grow.
static_assert(sizeof(RegExemplo) == 14);
static_assert(offsetof(RegExemplo, nome) == 2 && offsetof(RegExemplo, valores) == 6);
// Records are copied as raw bytes, so a slot can have no destructor or copy constructor of its
// own. Whoever holds the record must therefore end its slots explicitly.
static_assert(std::is_trivially_copyable_v<RegExemplo>);

TEST(Handles, RegistroComTextoEPonteiroAlocaResolveELibera)
{
  const LONG handles = TabelaHandles::Vivos();
  const LONG bstrs = BstrsVivos();
  Valores valores{};
  RegExemplo reg{};
  reg.nome.Guarda(SysAllocString(u"Conta"));
  reg.valores.Guarda(&valores);
  // One handle for the text and one for the pointer; the plain numbers take none.
  EXPECT_EQ(TabelaHandles::Vivos(), handles + 2);

  const RegExemplo copia = reg;  // as records travel: byte for byte
  EXPECT_EQ(std::u16string(copia.nome.Resolve()), u"Conta");
  EXPECT_EQ(copia.valores.Resolve(), &valores);

  reg.nome.Libera();
  // Solta ends the handle and gives the pointer back without freeing it, which matters here
  // because valores lives on the stack. Libera on the text also frees the BSTR, as the count below
  // shows.
  EXPECT_EQ(reg.valores.Solta(), &valores);
  EXPECT_EQ(reg.nome.Handle(), 0u);
  EXPECT_EQ(reg.valores.Handle(), 0u);
  EXPECT_EQ(TabelaHandles::Vivos(), handles);
  EXPECT_EQ(BstrsVivos(), bstrs);
}

// A copy of a record still carries the handles freed through the original:
// they must resolve to null, never to whatever was allocated next.
TEST(Handles, HandleLiberadoNaoResolveNemLiberaDeNovo)
{
  const LONG bstrs = BstrsVivos();
  RegExemplo reg{};
  reg.nome.Guarda(SysAllocString(u"a"));
  const RegExemplo copia = reg;
  reg.nome.Libera();
  reg.nome.Guarda(SysAllocString(u"b"));

  // The stale copy is harmless only if the second handle differs from the freed one. Were the
  // number given again, copia would resolve to "b" and its Libera would free a text that reg still
  // owns.
  EXPECT_NE(copia.nome.Handle(), reg.nome.Handle());
  EXPECT_EQ(copia.nome.Resolve(), nullptr);
  RegExemplo outraCopia = copia;
  outraCopia.nome.Libera();  // nothing left to free: no double free
  EXPECT_EQ(std::u16string(reg.nome.Resolve()), u"b");
  reg.nome.Libera();
  EXPECT_EQ(BstrsVivos(), bstrs);
}

TEST(Handles, HandleSoResolveComoOTipoGuardado)
{
  BstrSlot texto{};
  texto.Guarda(SysAllocString(u"texto"));
  // The kind given at lookup must match the kind stored. A mismatched Libera returns null and must
  // leave the entry in place, which the later Resolve through the slot confirms.
  const TabelaHandles::Tipo comoPonteiro = TabelaHandles::TipoDe<Valores>();
  EXPECT_EQ(TabelaHandles::Resolve(texto.Handle(), comoPonteiro), nullptr);
  EXPECT_EQ(TabelaHandles::Libera(texto.Handle(), comoPonteiro), nullptr);
  EXPECT_NE(texto.Resolve(), nullptr);
  texto.Libera();
}

TEST(Handles, NuloENaoAlocado)
{
  const LONG handles = TabelaHandles::Vivos();
  Ptr32<Valores> vazio{};
  vazio.Guarda(nullptr);
  BstrSlot semTexto{};
  semTexto.Guarda(nullptr);
  EXPECT_EQ(vazio.Handle(), 0u);
  EXPECT_EQ(semTexto.Handle(), 0u);
  EXPECT_EQ(vazio.Resolve(), nullptr);
  EXPECT_EQ(semTexto.Resolve(), nullptr);
  // A nonzero number that did not come from Guarda also gives null, so a lookup has to cope with
  // arbitrary input.
  EXPECT_EQ(TabelaHandles::Resolve(0xFFFFFFF0u, TabelaHandles::TipoDe<Valores>()), nullptr);
  EXPECT_EQ(TabelaHandles::Vivos(), handles);
}

// Storing into a slot that already holds something ends what it held.
TEST(Handles, GuardarDeNovoLiberaOQueOSlotTinha)
{
  const LONG handles = TabelaHandles::Vivos();
  const LONG bstrs = BstrsVivos();
  Valores primeiro{}, segundo{};
  RegExemplo reg{};
  reg.nome.Guarda(SysAllocString(u"velho"));
  reg.nome.Guarda(SysAllocString(u"novo"));
  reg.valores.Guarda(&primeiro);
  reg.valores.Guarda(&segundo);
  // Four stores leave two handles and one BSTR: "velho" was freed, while primeiro, a local
  // variable, was just let go.
  EXPECT_EQ(TabelaHandles::Vivos(), handles + 2);
  EXPECT_EQ(BstrsVivos(), bstrs + 1);
  EXPECT_EQ(reg.valores.Resolve(), &segundo);
  reg.nome.Libera();
  reg.valores.Solta();
  EXPECT_EQ(TabelaHandles::Vivos(), handles);
  EXPECT_EQ(BstrsVivos(), bstrs);
}

TEST(Handles, VariasThreadsAoMesmoTempo)
{
  constexpr int kThreads = 8;
  constexpr int kPorThread = 2000;
  const LONG handles = TabelaHandles::Vivos();
  // Sized before the threads start and not resized while they run. Each thread writes to its own
  // index t, so no lock is needed.
  std::vector<std::vector<DWORD>> vistos(kThreads);
  std::vector<int> erros(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &vistos, &erros] {
      std::vector<Valores> valores(kPorThread);
      std::vector<Ptr32<Valores>> slots(kPorThread, Ptr32<Valores>{});
      // Storing, resolving and releasing are separate loops so that a thread holds its 2000
      // handles at once, up to 16000 over the 8 threads, while the others change the table.
      for (int i = 0; i < kPorThread; ++i) {
        slots[i].Guarda(&valores[i]);
        vistos[t].push_back(slots[i].Handle());
      }
      for (int i = 0; i < kPorThread; ++i)
        erros[t] += slots[i].Resolve() != &valores[i];
      for (int i = 0; i < kPorThread; ++i)
        erros[t] += slots[i].Solta() != &valores[i];
    });
  }
  for (std::thread& thread : threads)
    thread.join();

  std::vector<DWORD> todos;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(erros[t], 0) << "thread " << t;
    todos.insert(todos.end(), vistos[t].begin(), vistos[t].end());
  }
  // Sorting puts equal handles side by side for adjacent_find. The list also covers handles issued
  // after another thread had released its own, so a number reused during the run counts as a
  // failure too.
  std::sort(todos.begin(), todos.end());
  EXPECT_EQ(std::adjacent_find(todos.begin(), todos.end()), todos.end()) << "a handle was given twice";
  // 0 is what an empty slot holds, so a stored pointer that got it would look like null.
  EXPECT_EQ(std::count(todos.begin(), todos.end(), 0u), 0);
  EXPECT_EQ(TabelaHandles::Vivos(), handles);
}

}  // namespace
