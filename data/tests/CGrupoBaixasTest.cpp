/*
 * Exercises CGrupoBaixas, which keeps settlements together with parallel collections of titles,
 * texts, value and account holders, and keys. The adding operations grow different collections, so
 * these can be shorter than the list of settlements, and many tests check what reads, copies and
 * key changes do with such gaps. Small helpers build records with known numbers, and GrupoCompleto
 * makes a group with everything filled. The other main concern is who owns a settlement's text,
 * which is checked by comparing slot handles and by freeing the source before reading the copy.
 */
#include "data/CGrupoBaixas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TesteSemVazamentos.h"

namespace {

class CGrupoBaixasTest : public TesteSemVazamentos {};

// A settlement as a caller holds it: its text is the caller's and goes with it.
class BaixaDoChamador {
public:
  // The slot takes over the newly allocated string and the destructor frees it. Without a text the
  // slot stays empty.
  explicit BaixaDoChamador(LONG numeroBaixa, const OLECHAR* texto = nullptr)
  {
    m_baixa.numeroBaixa = numeroBaixa;
    if (texto != nullptr)
      m_baixa.texto.Guarda(SysAllocString(texto));
  }
  ~BaixaDoChamador() { m_baixa.texto.Libera(); }
  // A copy would hold the same text handle, and both destructors would free it.
  BaixaDoChamador(const BaixaDoChamador&) = delete;
  BaixaDoChamador& operator=(const BaixaDoChamador&) = delete;

  // Lets a holder be passed straight to the adding methods. A temporary one is destroyed at the
  // end of that statement, so the group cannot rely on its text afterwards.
  operator const tagREG_BAIXAPS&() const { return m_baixa; }
  tagREG_BAIXAPS& Registro() { return m_baixa; }

private:
  // Zeroed at the start, so a test sets just the fields it cares about.
  tagREG_BAIXAPS m_baixa{};
};

tagREG_RECPAGPS Titulo(LONG numero)
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = numero;
  return titulo;
}

// Takes the length from the BSTR itself instead of looking for a terminator. An empty slot gives
// an empty string, so it looks the same as a text of length zero.
std::u16string TextoDoSlot(const tagREG_BAIXAPS& baixa)
{
  const BSTR texto = baixa.texto.Resolve();
  return texto == nullptr ? std::u16string() : std::u16string(texto, SysStringLen(texto));
}

std::vector<LONG> NumerosDasBaixas(const CGrupoBaixas& grupo)
{
  // Collects the numbers in group order, so one comparison checks count, order and content. The
  // unary plus yields a plain value, so push_back does not bind a reference to the record's field.
  std::vector<LONG> numeros;
  for (WORD i = 0; i < grupo.GetQtdeBaixas(); ++i)
    numeros.push_back(+grupo.GetBaixa(i)->numeroBaixa);
  return numeros;
}

// Compares the whole record byte by byte, so one non-zero byte in any of the keys makes it false.
bool ChaveZero(const REG_CHAVE_BAIXA& chave)
{
  const REG_CHAVE_BAIXA zero{};
  return std::memcmp(&chave, &zero, sizeof chave) == 0;
}

CValoresFin ValoresComFatura(LONGLONG valor)
{
  CValoresFin valores;
  CValoresFin::DADOS_FATURA fatura{};
  // A CY counts ten-thousandths, so 10000 stands for one currency unit and 25000 for 2.5.
  fatura.cyValor.int64 = valor;
  std::strcpy(fatura.szNumero, "FAT-1");
  valores.SetFatura(fatura);
  return valores;
}

LONGLONG ValorDaFatura(const CValoresFin& valores)
{
  // Starts from a zeroed record, and a holder without an invoice is expected to read as 0.
  CValoresFin::DADOS_FATURA fatura{};
  valores.GetFatura(fatura);
  return CY(fatura.cyValor).int64;
}

CContaFin ContaComComplemento(const char* complemento)
{
  CContaFin conta;
  // Read back through GetComplementos, the entry is the number, a line feed and the text: "X\r"
  // added under 0 gives "0\nX\r".
  conta.AdicionaComplemento(0, complemento);
  return conta;
}

// A group of `quantas` settlements numbered 1..quantas, each added with
// every collection and a key.
CGrupoBaixas GrupoCompleto(int quantas)
{
  // The numbers are derived from the position so that tests can predict them: settlement 2 has
  // title 102, keys 2, -2, 0x7FFFFFFF and 65535, and an invoice value of 20000.
  CGrupoBaixas grupo;
  for (LONG i = 1; i <= quantas; ++i) {
    // Destroyed at the end of each turn together with its text, so a finished group can show the
    // text only from copies of its own.
    const BaixaDoChamador baixa(i, u"texto da baixa");
    grupo.AdicionaBaixaTitulo(baixa, Titulo(100 + i), i, -i, 0x7FFFFFFF, 65535, CString("Obs"),
                              ValoresComFatura(i * 10000), ContaComComplemento("Aluguel\r"));
  }
  return grupo;
}

TEST_F(CGrupoBaixasTest, AdicionaItemOnEmptyGroupFillsEveryCollectionButTheKeys)
{
  CGrupoBaixas grupo;
  const BaixaDoChamador baixa(7);
  const int indice =
      grupo.AdicionaItem(baixa, Titulo(70), CString("Pagamento"), ValoresComFatura(25000), ContaComComplemento("X\r"));

  // The adding methods return the index of the new settlement, which is 0 in an empty group.
  EXPECT_EQ(indice, 0);
  EXPECT_EQ(NumerosDasBaixas(grupo), std::vector<LONG>{7});
  EXPECT_EQ(grupo.GetQtdeTitulos(), 1);
  EXPECT_EQ(+grupo.GetTitulo(0).numero, 70);
  EXPECT_STREQ(grupo.GetTexto(0), "Pagamento");
  ASSERT_EQ(grupo.GetListaValores().GetSize(), 1);
  EXPECT_EQ(ValorDaFatura(grupo.GetValores(0)), 25000);
  ASSERT_EQ(grupo.GetListaContas().GetSize(), 1);
  EXPECT_STREQ(grupo.GetContaFin(0).GetComplementos(), "0\nX\r");
  // AdicionaItem takes no key, and a group without keys gives a null pointer instead of an empty
  // array.
  EXPECT_EQ(grupo.GetChaves(), nullptr);
}

// Which collections each adding operation grows, on a group that already
// holds one bare settlement.
TEST_F(CGrupoBaixasTest, EachAddingOperationGrowsItsOwnCollections)
{
  const BaixaDoChamador baixa(2);
  const tagREG_RECPAGPS titulo = Titulo(20);
  const CValoresFin valores;
  const CContaFin conta;
  struct Caso {
    const char* nome;
    std::function<int(CGrupoBaixas&)> adiciona;
    // The number in holders applies to both the value and the account list, which grow together.
    // The one in chaves says just whether a key array exists.
    int titulos, textos, holders, chaves;
  };
  const std::vector<Caso> casos = {
      {"AdicionaBaixa", [&](CGrupoBaixas& g) { return g.AdicionaBaixa(baixa); }, 0, 0, 0, 0},
      {"AdicionaTitulo", [&](CGrupoBaixas& g) { return g.AdicionaTitulo(baixa, titulo); }, 1, 0, 0, 0},
      {"AdicionaItem",
       [&](CGrupoBaixas& g) { return g.AdicionaItem(baixa, titulo, CString("t"), valores, conta); }, 1, 1, 1, 0},
      {"AdicionaBaixaChave", [&](CGrupoBaixas& g) { return g.AdicionaBaixaChave(baixa, titulo, 1, 2, 3, 4); }, 1, 0,
       0, 1},
      {"AdicionaBaixaTitulo",
       [&](CGrupoBaixas& g) {
         return g.AdicionaBaixaTitulo(baixa, titulo, 1, 2, 3, 4, CString("t"), valores, conta);
       },
       1, 1, 1, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CGrupoBaixas grupo;
    // The bare settlement makes the collections uneven from the start. The next one gets index 1,
    // while a title added with it is the first in its own collection.
    grupo.AdicionaBaixa(BaixaDoChamador(1));
    EXPECT_EQ(caso.adiciona(grupo), 1);
    EXPECT_EQ(NumerosDasBaixas(grupo), (std::vector<LONG>{1, 2}));
    EXPECT_EQ(grupo.GetQtdeTitulos(), caso.titulos);
    EXPECT_EQ(grupo.GetTextos().GetSize(), caso.textos);
    EXPECT_EQ(grupo.GetListaValores().GetSize(), caso.holders);
    EXPECT_EQ(grupo.GetListaContas().GetSize(), caso.holders);
    // There is no count of keys to ask for, so a non-null pointer is taken as one.
    EXPECT_EQ(grupo.GetChaves() == nullptr ? 0 : 1, caso.chaves);
  }
}

TEST_F(CGrupoBaixasTest, KeysAreStoredAndReturnedUnchanged)
{
  CGrupoBaixas grupo;
  // Values at the edges of their types: -1, the largest and the smallest LONG, and 0xFFFF, which
  // must come back as 65535 and not as -1.
  grupo.AdicionaBaixaChave(BaixaDoChamador(1), Titulo(1), -1, 0x7FFFFFFF, static_cast<LONG>(0x80000000), 0xFFFF);
  const REG_CHAVE_BAIXA chave = grupo.GetChave(0);
  EXPECT_EQ(+chave.chave1, -1);
  EXPECT_EQ(+chave.chave2, 0x7FFFFFFF);
  EXPECT_EQ(+chave.chave3, static_cast<LONG>(0x80000000));
  EXPECT_EQ(+chave.chave4, 0xFFFF);
  // The array and the single read must give the same bytes.
  EXPECT_EQ(std::memcmp(grupo.GetChaves(), &chave, sizeof chave), 0);
}

TEST_F(CGrupoBaixasTest, ReadsOutsideACollectionGiveEmptyValues)
{
  CGrupoBaixas grupo = GrupoCompleto(1);
  grupo.AdicionaBaixa(BaixaDoChamador(2));  // no title, text or key of its own
  const tagREG_RECPAGPS zero{};
  // Below the range, just past the only title, and far beyond. Index 1 is a valid settlement, so
  // this also shows that a title is looked up in its own collection and not by the settlement
  // count.
  for (const int indice : {-1, 1, 1000}) {
    SCOPED_TRACE(indice);
    const tagREG_RECPAGPS titulo = grupo.GetTitulo(indice);
    EXPECT_EQ(std::memcmp(&titulo, &zero, sizeof zero), 0);
    EXPECT_TRUE(ChaveZero(grupo.GetChave(indice)));
    EXPECT_STREQ(grupo.GetTexto(indice), "");
  }
}

TEST_F(CGrupoBaixasTest, HoldersOfAGroupWithoutThemAreEmptyAndOtherwiseIndexIsChecked)
{
  CGrupoBaixas semHolders;
  semHolders.AdicionaBaixa(BaixaDoChamador(1));
  // A group with no holders does not look at the index at all: 5 and -3 both give an empty holder.
  EXPECT_EQ(ValorDaFatura(semHolders.GetValores(5)), 0);
  EXPECT_EQ(semHolders.GetContaFin(-3).GetQtdeContabeis(), 0);

  const CGrupoBaixas comHolders = GrupoCompleto(2);
  EXPECT_EQ(ValorDaFatura(comHolders.GetValores(1)), 20000);
  // Once holders exist, a wrong index throws, unlike titles, keys and texts, which give empty
  // values. With two entries, 2 is the first index out of range.
  EXPECT_THROW(comHolders.GetValores(2), std::out_of_range);
  EXPECT_THROW(comHolders.GetContaFin(-1), std::out_of_range);
  EXPECT_THROW(comHolders.GetBaixa(2), std::out_of_range);
  EXPECT_THROW(comHolders.GetBaixa(-1), std::out_of_range);
}

TEST_F(CGrupoBaixasTest, LimpaChavesLeavesOneZeroKeyPerSettlement)
{
  CGrupoBaixas grupo = GrupoCompleto(2);
  grupo.AdicionaBaixa(BaixaDoChamador(3));  // keys 2, settlements 3
  // The key array is rebuilt to the number of settlements, so it goes from 2 keys to 3, all zero.
  grupo.LimpaChaves();
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(ChaveZero(grupo.GetChaves()[i])) << i;
  const REG_CHAVE_BAIXA alem = grupo.GetChave(3);
  EXPECT_TRUE(ChaveZero(alem));
  EXPECT_NE(grupo.GetChaves(), nullptr);

  CGrupoBaixas vazio;
  // With no settlements there is nothing to make a key for, and the pointer stays null.
  vazio.LimpaChaves();
  EXPECT_EQ(vazio.GetChaves(), nullptr);
}

TEST_F(CGrupoBaixasTest, SetChavesCopiesOneKeyPerSettlementAndZeroesTheRest)
{
  // The braces fill chave1 to chave4 in order, so the first fields of the three keys are 1, 5 and
  // 9.
  const std::vector<REG_CHAVE_BAIXA> chaves = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  struct Caso {
    std::size_t dadas;
    std::vector<LONG> primeiros;  // chave1 of each of the three settlements
  };
  // GrupoCompleto has already given the settlements keys 1, 2 and 3. With one key supplied the
  // expected 1, 0, 0 shows that old keys are cleared and not kept; with none supplied all three
  // become zero.
  for (const Caso& caso : {Caso{3, {1, 5, 9}}, Caso{1, {1, 0, 0}}, Caso{0, {0, 0, 0}}}) {
    SCOPED_TRACE(caso.dadas);
    CGrupoBaixas grupo = GrupoCompleto(3);
    grupo.SetChaves(std::span(chaves.data(), caso.dadas));
    std::vector<LONG> primeiros;
    for (int i = 0; i < 3; ++i)
      primeiros.push_back(+grupo.GetChave(i).chave1);
    EXPECT_EQ(primeiros, caso.primeiros);
  }

  CGrupoBaixas umaSo = GrupoCompleto(1);
  // Three keys for one settlement: the first is taken, and index 1 reads as a zero key.
  umaSo.SetChaves(chaves);  // more keys than settlements: only the first
  EXPECT_EQ(+umaSo.GetChave(0).chave4, 4);
  EXPECT_TRUE(ChaveZero(umaSo.GetChave(1)));
}

TEST_F(CGrupoBaixasTest, AddedSettlementKeepsItsOwnCopyOfTheCallersText)
{
  CGrupoBaixas grupo;
  BaixaDoChamador baixa(1, u"Pago em cartório");
  grupo.AdicionaBaixa(baixa);
  // Noted before the caller's text is freed, so it can be compared with the handle in the group.
  const DWORD handleDoChamador = baixa.Registro().texto.Handle();

  EXPECT_NE(grupo.GetBaixa(0)->texto.Handle(), handleDoChamador);
  EXPECT_EQ(TextoDoSlot(*grupo.GetBaixa(0)), u"Pago em cartório");
  // The caller frees its text: the group's stays.
  baixa.Registro().texto.Libera();
  EXPECT_EQ(TextoDoSlot(*grupo.GetBaixa(0)), u"Pago em cartório");

  grupo.AdicionaBaixa(BaixaDoChamador(2));  // no text: the slot stays empty
  // Handle 0 marks a slot without text, so copying an empty slot must not allocate one.
  EXPECT_EQ(grupo.GetBaixa(1)->texto.Handle(), 0u);
}

// Adding the group's own settlement again while the array grows must copy it
// before the storage moves.
TEST_F(CGrupoBaixasTest, AddingASettlementOfTheSameGroupCopiesItSafely)
{
  CGrupoBaixas grupo;
  grupo.AdicionaTitulo(BaixaDoChamador(1, u"a"), Titulo(1));
  // Both arguments refer to records inside the group, and 200 additions make its arrays grow while
  // those references are in use. One settlement plus 200 gives 201, the last at index 200.
  for (int i = 0; i < 200; ++i)
    grupo.AdicionaTitulo(*grupo.GetBaixa(0), grupo.GetTitulos()[0]);
  EXPECT_EQ(grupo.GetQtdeBaixas(), 201);
  EXPECT_EQ(TextoDoSlot(*grupo.GetBaixa(200)), u"a");
  // Equal text under different handles: the repeated settlement has a string of its own, so each
  // can be freed once.
  EXPECT_NE(grupo.GetBaixa(200)->texto.Handle(), grupo.GetBaixa(0)->texto.Handle());
  EXPECT_EQ(+grupo.GetTitulo(200).numero, 1);
}

// Copies made with the copy constructor and with the assignment.
std::vector<std::pair<const char*, std::function<CGrupoBaixas(const CGrupoBaixas&)>>> FormasDeCopia()
{
  return {
      {"copy constructor", [](const CGrupoBaixas& origem) { return CGrupoBaixas(origem); }},
      {"assignment",
       [](const CGrupoBaixas& origem) {
         // The target starts with four full settlements, more than the source used below, so
         // leftovers of the old content would show up in the comparisons.
         CGrupoBaixas destino = GrupoCompleto(4);
         destino = origem;
         return destino;
       }},
  };
}

TEST_F(CGrupoBaixasTest, CopyIsDeepAndIndependent)
{
  for (const auto& [nome, copia] : FormasDeCopia()) {
    SCOPED_TRACE(nome);
    // Held by pointer so the source can be destroyed in the middle of the turn, before the copy's
    // text is read.
    auto origem = std::make_unique<CGrupoBaixas>(GrupoCompleto(2));
    CGrupoBaixas destino = copia(*origem);

    EXPECT_EQ(NumerosDasBaixas(destino), (std::vector<LONG>{1, 2}));
    EXPECT_EQ(+destino.GetTitulo(1).numero, 102);
    EXPECT_EQ(+destino.GetChave(1).chave2, -2);
    EXPECT_STREQ(destino.GetTexto(1), "Obs");
    EXPECT_EQ(ValorDaFatura(destino.GetValores(1)), 20000);
    EXPECT_STREQ(destino.GetContaFin(1).GetComplementos(), "0\nAluguel\r");
    // Different addresses show that the arrays were copied and not shared; the loop below checks
    // the same for the text of each settlement.
    EXPECT_NE(destino.GetBaixas(), origem->GetBaixas());
    EXPECT_NE(destino.GetTitulos(), origem->GetTitulos());
    EXPECT_NE(destino.GetChaves(), origem->GetChaves());
    for (int i = 0; i < 2; ++i)
      EXPECT_NE(destino.GetBaixa(i)->texto.Handle(), origem->GetBaixa(i)->texto.Handle());

    // Changes a record and the size of the copy. The source must still list 1 and 2.
    destino.GetBaixa(0)->numeroBaixa = 99;
    destino.AdicionaBaixa(BaixaDoChamador(3));
    EXPECT_EQ(NumerosDasBaixas(*origem), (std::vector<LONG>{1, 2}));

    origem.reset();  // the copy's texts are its own
    EXPECT_EQ(TextoDoSlot(*destino.GetBaixa(1)), u"texto da baixa");
  }
}

TEST_F(CGrupoBaixasTest, AssignmentEmptiesTheTargetFirst)
{
  CGrupoBaixas origem;
  // Has a settlement and nothing else, so a title, key, text or holder found in the target
  // afterwards could only be left from its previous content.
  origem.AdicionaBaixa(BaixaDoChamador(50, u"só a baixa"));
  CGrupoBaixas destino = GrupoCompleto(3);
  destino = origem;

  EXPECT_EQ(NumerosDasBaixas(destino), std::vector<LONG>{50});
  EXPECT_EQ(destino.GetQtdeTitulos(), 0);
  EXPECT_EQ(destino.GetChaves(), nullptr);
  EXPECT_EQ(destino.GetTextos().GetSize(), 0);
  EXPECT_EQ(destino.GetListaValores().GetSize(), 0);
  EXPECT_EQ(destino.GetListaContas().GetSize(), 0);
  EXPECT_EQ(TextoDoSlot(*destino.GetBaixa(0)), u"só a baixa");

  // Assigning an empty group takes away the last settlement too, and the pointer to the
  // settlements becomes null.
  destino = CGrupoBaixas();
  EXPECT_EQ(destino.GetQtdeBaixas(), 0);
  EXPECT_EQ(destino.GetBaixas(), nullptr);
}

TEST_F(CGrupoBaixasTest, SelfAssignmentKeepsTheGroup)
{
  CGrupoBaixas grupo = GrupoCompleto(2);
  // The assignment has the same object on both sides. If it emptied the target first, as it does
  // between different groups, the source would be lost with it.
  const CGrupoBaixas& mesmo = grupo;
  grupo = mesmo;
  EXPECT_EQ(NumerosDasBaixas(grupo), (std::vector<LONG>{1, 2}));
  EXPECT_EQ(TextoDoSlot(*grupo.GetBaixa(0)), u"texto da baixa");
  EXPECT_STREQ(grupo.GetTexto(1), "Obs");
}

TEST_F(CGrupoBaixasTest, LimpaEmptiesEveryCollectionAndFreesTheTexts)
{
  CGrupoBaixas grupo = GrupoCompleto(3);
  // Beginning with three of everything, no collection may keep an entry, and the key pointer goes
  // back to null.
  grupo.Limpa();
  EXPECT_EQ(grupo.GetQtdeBaixas(), 0);
  EXPECT_EQ(grupo.GetQtdeTitulos(), 0);
  EXPECT_EQ(grupo.GetChaves(), nullptr);
  EXPECT_EQ(grupo.GetTextos().GetSize(), 0);
  EXPECT_EQ(grupo.GetListaValores().GetSize(), 0);
  EXPECT_EQ(grupo.GetListaContas().GetSize(), 0);
}

TEST_F(CGrupoBaixasTest, GetListasOfAnEmptyGroupAllocatesNothing)
{
  const CGrupoBaixas grupo;
  // The outputs start with -1 and real arrays, so the zero and the null pointers below must have
  // been written by GetListas and were not there before.
  int quantidade = -1;
  auto titulos = std::make_unique<tagREG_RECPAGPS[]>(1);
  auto baixas = std::make_unique<tagREG_BAIXAPS[]>(1);
  grupo.GetListas(quantidade, titulos, baixas);
  EXPECT_EQ(quantidade, 0);
  EXPECT_EQ(titulos, nullptr);
  EXPECT_EQ(baixas, nullptr);
}

TEST_F(CGrupoBaixasTest, GetListasCopiesTitlesAndSettlements)
{
  const CGrupoBaixas grupo = GrupoCompleto(2);
  int quantidade = 0;
  std::unique_ptr<tagREG_RECPAGPS[]> titulos;
  std::unique_ptr<tagREG_BAIXAPS[]> baixas;
  grupo.GetListas(quantidade, titulos, baixas);
  ASSERT_EQ(quantidade, 2);
  EXPECT_EQ(+titulos[1].numero, 102);
  EXPECT_EQ(+baixas[1].numeroBaixa, 2);
  // The array belongs to the caller, but its text slots share the group's strings, so they can be
  // read only while the group keeps them.
  EXPECT_NE(baixas.get(), grupo.GetBaixas());
  // The copies' text slots are the group's own, borrowed.
  EXPECT_EQ(TextoDoSlot(baixas[0]), u"texto da baixa");
}

// Settlements added without a title used to make the copy read past the
// titles; those settlements now get a zeroed title.
TEST_F(CGrupoBaixasTest, GetListasZeroFillsTitlesMissingForSomeSettlements)
{
  CGrupoBaixas grupo = GrupoCompleto(1);
  grupo.AdicionaBaixa(BaixaDoChamador(2));
  grupo.AdicionaBaixa(BaixaDoChamador(3));
  int quantidade = 0;
  std::unique_ptr<tagREG_RECPAGPS[]> titulos;
  std::unique_ptr<tagREG_BAIXAPS[]> baixas;
  grupo.GetListas(quantidade, titulos, baixas);
  // The count follows the settlements, here 3, and not the single title. The title array has the
  // same length, with 101 first and two zeroed records after it.
  ASSERT_EQ(quantidade, 3);
  EXPECT_EQ(+titulos[0].numero, 101);
  const tagREG_RECPAGPS zero{};
  EXPECT_EQ(std::memcmp(&titulos[1], &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(&titulos[2], &zero, sizeof zero), 0);
  EXPECT_EQ(+baixas[2].numeroBaixa, 3);
}

TEST_F(CGrupoBaixasTest, TestsReadTheFirstSettlementOnly)
{
  struct Caso {
    const char* nome;
    // Inputs first, expected answers after them. The indicator counts as set for 1, 'S' or 's'.
    // The kind test needs agendada equal to 'S', marca291 other than 'S' and a matching tipoGrupo,
    // and the compensation mark accepts just a capital 'S'.
    char indicador, agendada, marca291, tipoGrupo, marcaCompensacao;
    bool indicadorEsperado, tipoAEsperado, marcaEsperada;
  };
  const Caso casos[] = {
      {"nothing set", 0, 0, 0, 0, 0, false, false, false},
      {"indicator 1", 1, 0, 0, 0, 0, true, false, false},
      {"indicator S", 'S', 0, 0, 0, 0, true, false, false},
      {"indicator s", 's', 0, 0, 0, 0, true, false, false},
      {"indicator N", 'N', 0, 0, 0, 0, false, false, false},
      {"future-dated of kind A", 0, 'S', 'N', 'A', 0, false, true, false},
      {"future-dated of another kind", 0, 'S', 'N', 'B', 0, false, false, false},
      {"future-dated but marked at 291", 0, 'S', 'S', 'A', 0, false, false, false},
      {"lower-case s is not future-dated", 0, 's', 0, 'A', 0, false, false, false},
      {"marked for compensation", 0, 0, 0, 0, 'S', false, false, true},
      {"lower-case mark does not count", 0, 0, 0, 0, 's', false, false, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    BaixaDoChamador primeira(1);
    tagREG_BAIXAPS& registro = primeira.Registro();
    registro.indicador = caso.indicador;
    registro.agendada = caso.agendada;
    registro.marca291 = caso.marca291;
    registro.tipoGrupo = caso.tipoGrupo;
    registro.marcaCompensacao = caso.marcaCompensacao;
    BaixaDoChamador segunda(2);  // the opposite of every test, ignored
    // The second settlement is set up to give the opposite answer in all three tests, so a method
    // that looked beyond the first would fail in every row.
    segunda.Registro().indicador = caso.indicadorEsperado ? 'N' : 'S';
    segunda.Registro().agendada = 'S';
    // With agendada set and marca291 left at zero, this letter alone decides the kind test for the
    // second settlement.
    segunda.Registro().tipoGrupo = caso.tipoAEsperado ? 'B' : 'A';
    segunda.Registro().marcaCompensacao = caso.marcaEsperada ? 'N' : 'S';

    CGrupoBaixas grupo;
    grupo.AdicionaBaixa(primeira);
    grupo.AdicionaBaixa(segunda);
    EXPECT_EQ(grupo.VerificaIndicador(), caso.indicadorEsperado);
    EXPECT_EQ(grupo.VerificaTipo('A'), caso.tipoAEsperado);
    EXPECT_EQ(grupo.VerificaMarca(), caso.marcaEsperada);
  }
  // With no first settlement to read, the three tests answer false, even when asked about kind 0.
  const CGrupoBaixas vazio;
  EXPECT_FALSE(vazio.VerificaIndicador());
  EXPECT_FALSE(vazio.VerificaTipo(0));
  EXPECT_FALSE(vazio.VerificaMarca());
}

}  // namespace
