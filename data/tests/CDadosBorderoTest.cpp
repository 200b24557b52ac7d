/*
 * Checks how settlement records are split into groups and how two of them are ordered. The tests
 * start from Baixa, whose records agree in their grouping keys, and change just the bytes under
 * test, by field name or by offset. MesmoGrupo answers for a pair; EmiteBordero and MontaGrupos
 * build whole groups, which Grupos flattens to settlement numbers such as {{1, 3}, {2}}.
 * ComparaBaixas is a separate order with its own keys: the branch counts there but does not split
 * a group.
 */
#include "data/CDadosBordero.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "TesteSemVazamentos.h"

namespace {

class CDadosBorderoTest : public TesteSemVazamentos {};

// Copies bytewise, so an offset needs no alignment and need not be the start of a named field.
// Nothing checks the range: posicao + tamanho must stay within the record.
void PoeBytes(tagREG_BAIXAPS& baixa, std::size_t posicao, const void* bytes, std::size_t tamanho)
{
  std::memcpy(reinterpret_cast<BYTE*>(&baixa) + posicao, bytes, tamanho);
}

void PoeByte(tagREG_BAIXAPS& baixa, std::size_t posicao, BYTE valor) { PoeBytes(baixa, posicao, &valor, 1); }

// The word lands in memory order, low byte first: 0x0254 at 238 puts 54 at 238 and 02 at 239.
void PoeWord(tagREG_BAIXAPS& baixa, std::size_t posicao, WORD valor) { PoeBytes(baixa, posicao, &valor, 2); }

// A settlement of bank `banco` with every grouping key set.
tagREG_BAIXAPS Baixa(LONG numero, WORD banco = 341)
{
  // Zeroed first, because several comparisons work on raw bytes and would otherwise see leftovers
  // behind the short texts.
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numero;
  baixa.clienteFornecedor = 5000;
  baixa.banco = banco;
  baixa.dataBaixa = 36000;
  baixa.vencimentoPagto = 36010;
  baixa.disponibilidade = 36011;
  baixa.filial = 1;
  std::memcpy(baixa.numero, "DOC-00001", 9);
  // Six bytes, so the terminator goes along and the text ends at 283. If 287 is the number's 18th
  // byte, as the ordering test has it, the number starts at 270 and its ninth character falls on
  // 278, so this write must stay after the one above.
  PoeBytes(baixa, 278, "LOTE7", 6);
  PoeByte(baixa, 289, 'C');
  PoeByte(baixa, 290, '1');
  baixa.agendada = 'N';
  baixa.marcaCompensacao = 'N';
  return baixa;
}

// Settlement `b` with one change applied.
using Mudanca = std::function<void(tagREG_BAIXAPS&)>;

TEST_F(CDadosBorderoTest, MesmoGrupoDecidesByTheSwitchesOrElseEveryKey)
{
  // Sets the two fields that the case names call 294 and 300. The inner lambda captures by value,
  // since the parameters are gone by the time a case runs it.
  const auto agendadaTipo = [](char agendada, char tipo) {
    return [=](tagREG_BAIXAPS& b) {
      b.agendada = agendada;
      b.tipoGrupo = tipo;
    };
  };
  struct Caso {
    const char* nome;
    Mudanca emA;
    Mudanca emB;
    bool mesmo;
  };
  const Mudanca nada = [](tagREG_BAIXAPS&) {};
  // A switch can join a pair but does not part one: when it fails to match, the ordinary keys
  // decide. That is why 'S' with 'X' against 'Y' still gives true while the keys agree, and false
  // once the bank differs too.
  const Caso casos[] = {
      {"equal keys", nada, nada, true},
      {"bank differs", nada, [](tagREG_BAIXAPS& b) { b.banco = 1; }, false},
      {"date at 36 differs", nada, [](tagREG_BAIXAPS& b) { b.dataBaixa = 1; }, false},
      {"word at 240 differs", nada, [](tagREG_BAIXAPS& b) { b.vencimentoPagto = 1; }, false},
      {"word at 242 differs", nada, [](tagREG_BAIXAPS& b) { b.disponibilidade = 1; }, false},
      {"byte at 289 differs", nada, [](tagREG_BAIXAPS& b) { PoeByte(b, 289, 'D'); }, false},
      {"byte at 290 differs", nada, [](tagREG_BAIXAPS& b) { PoeByte(b, 290, '2'); }, false},
      {"same bank, text at 278 differs", nada, [](tagREG_BAIXAPS& b) { PoeBytes(b, 278, "LOTE8", 6); }, false},
      {"text at 278 is a prefix of the other", nada, [](tagREG_BAIXAPS& b) { PoeBytes(b, 278, "LOTE", 5); }, false},
      {"bytes after the text's end do not count", nada, [](tagREG_BAIXAPS& b) { PoeByte(b, 285, 'Z'); }, true},
      {"branch is no key", nada, [](tagREG_BAIXAPS& b) { b.filial = 9; }, true},
      {"S at 298 in both joins different banks", [](tagREG_BAIXAPS& a) { a.marcaCompensacao = 'S'; },
       [](tagREG_BAIXAPS& b) {
         // With the bank changed as well, the keys alone would say false, so a true answer can
         // come only from the switch.
         b.marcaCompensacao = 'S';
         b.banco = 1;
       },
       true},
      {"S at 298 in one only", [](tagREG_BAIXAPS& a) { a.marcaCompensacao = 'S'; },
       [](tagREG_BAIXAPS& b) { b.banco = 1; }, false},
      {"S at 294 in both with equal 300 joins different banks", agendadaTipo('S', 'X'),
       [&](tagREG_BAIXAPS& b) {
         // Capturing agendadaTipo by reference is fine here because it is declared before the
         // table and outlives it.
         agendadaTipo('S', 'X')(b);
         b.banco = 1;
       },
       true},
      {"S at 294 with different 300 falls through to equal keys", agendadaTipo('S', 'X'), agendadaTipo('S', 'Y'),
       true},
      {"S at 294 with different 300 falls through to different banks", agendadaTipo('S', 'X'),
       [&](tagREG_BAIXAPS& b) {
         agendadaTipo('S', 'Y')(b);
         b.banco = 1;
       },
       false},
      {"S at 294 in one only", agendadaTipo('S', 'X'),
       [&](tagREG_BAIXAPS& b) {
         agendadaTipo('N', 'X')(b);
         b.banco = 1;
       },
       false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The two settlement numbers differ in all cases, which also shows that the number is no
    // grouping key.
    tagREG_BAIXAPS a = Baixa(1);
    tagREG_BAIXAPS b = Baixa(2);
    caso.emA(a);
    caso.emB(b);
    EXPECT_EQ(CDadosBordero::MesmoGrupo(a, b), caso.mesmo);
    // The answer must not depend on which record comes first, even when the switch is set in one
    // of them only.
    EXPECT_EQ(CDadosBordero::MesmoGrupo(b, a), caso.mesmo);
  }
}

// The text at 278 runs on to the end of the record without a zero byte:
// the comparison stops at the record's end instead of reading past it.
TEST_F(CDadosBorderoTest, TextWithoutEndIsComparedWithinTheRecord)
{
  // Each record has its own heap block, so a read past its end leaves the block, where a memory
  // checker can notice it.
  auto a = std::make_unique<tagREG_BAIXAPS>(Baixa(1));
  auto b = std::make_unique<tagREG_BAIXAPS>(Baixa(2));
  constexpr std::size_t kFim = sizeof(tagREG_BAIXAPS);
  // The fill also covers the bytes at 289, 290, 294 and 298. They become 'x' in both records, so
  // no switch reads 'S' and the keys decide.
  std::vector<BYTE> cheio(kFim - 278, 'x');
  PoeBytes(*a, 278, cheio.data(), cheio.size());
  PoeBytes(*b, 278, cheio.data(), cheio.size());
  EXPECT_TRUE(CDadosBordero::MesmoGrupo(*a, *b));
  // A difference in the very last byte must still count: the comparison has to reach the end of
  // the record, not stop short of it.
  PoeByte(*b, kFim - 1, 'y');
  EXPECT_FALSE(CDadosBordero::MesmoGrupo(*a, *b));
}

std::vector<std::vector<LONG>> Grupos(const CDadosBordero& dados)
{
  std::vector<std::vector<LONG>> grupos;
  for (int g = 0; g < dados.GetQtdeGrupos(); ++g) {
    // The unary plus below turns the field into a plain value, so push_back does not bind a
    // reference to a member of the record.
    std::vector<LONG> numeros;
    const CGrupoBaixas* grupo = dados.GetGrupo(g);
    for (WORD i = 0; i < grupo->GetQtdeBaixas(); ++i)
      numeros.push_back(+grupo->GetBaixa(i)->numeroBaixa);
    grupos.push_back(numeros);
  }
  return grupos;
}

TEST_F(CDadosBorderoTest, GroupsFollowTheirFirstSettlementAndKeepTheGivenOrder)
{
  struct Caso {
    const char* nome;
    std::vector<tagREG_BAIXAPS> baixas;
    std::vector<std::vector<LONG>> grupos;
  };
  // Banks 10 and 20 are joined only by the mark. Settlement 3 has bank 20 but no mark, so it
  // agrees with the second record and not with the first, which has bank 10.
  tagREG_BAIXAPS compensa1 = Baixa(1, 10);
  compensa1.marcaCompensacao = 'S';
  tagREG_BAIXAPS compensa2 = Baixa(2, 20);
  compensa2.marcaCompensacao = 'S';
  // In the interleaved case bank 10 opens group 0 and bank 20 group 1, settlement 3 goes back to
  // group 0, bank 30 opens group 2 and settlement 5 joins group 1.
  const Caso casos[] = {
      {"no settlements", {}, {}},
      {"one settlement", {Baixa(1)}, {{1}}},
      {"interleaved banks",
       {Baixa(1, 10), Baixa(2, 20), Baixa(3, 10), Baixa(4, 30), Baixa(5, 20)},
       {{1, 3}, {2, 5}, {4}}},
      // Settlement 3 matches settlement 2 but not the group's first one.
      {"only the group's first settlement is compared", {compensa1, compensa2, Baixa(3, 20)}, {{1, 2}, {3}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CDadosBordero dados;
    // Bank 99 occurs in no case, so a group left over from this first call would stand out as an
    // extra one holding number 9.
    const std::vector<tagREG_BAIXAPS> anteriores(2, Baixa(9, 99));
    dados.EmiteBordero(2, anteriores.data(), nullptr);  // replaced by the next call
    dados.EmiteBordero(static_cast<WORD>(caso.baixas.size()), caso.baixas.data(), nullptr);
    EXPECT_EQ(Grupos(dados), caso.grupos);
  }
}

TEST_F(CDadosBorderoTest, GroupsKeepTheirOwnTextsAndZeroKeys)
{
  std::vector<tagREG_BAIXAPS> baixas = {Baixa(1, 10), Baixa(2, 20), Baixa(3, 10)};
  // The third record is the second of its bank, so its text is looked up at index 1 of group 0.
  baixas[2].texto.Guarda(SysAllocString(u"pagar no caixa"));
  CDadosBordero dados;
  dados.EmiteBordero(3, baixas.data(), nullptr);

  const CGrupoBaixas* primeiro = dados.GetGrupo(0);
  EXPECT_EQ(primeiro->GetQtdeTitulos(), 0);
  ASSERT_NE(primeiro->GetChaves(), nullptr);
  // The group holds a key entry for each of its settlements even when no titles came; both entries
  // must be entirely zero.
  const REG_CHAVE_BAIXA zero{};
  EXPECT_EQ(std::memcmp(primeiro->GetChaves(), &zero, sizeof zero), 0);
  EXPECT_EQ(std::memcmp(primeiro->GetChaves() + 1, &zero, sizeof zero), 0);
  const tagREG_BAIXAPS* comTexto = primeiro->GetBaixa(1);
  // A different handle means that the group holds its own copy of the text and does not share the
  // caller's.
  EXPECT_NE(comTexto->texto.Handle(), baixas[2].texto.Handle());

  baixas[2].texto.Libera();  // the caller's text goes; the group's stays
  const BSTR texto = comTexto->texto.Resolve();
  ASSERT_NE(texto, nullptr);
  // The length comes from the string itself, not from a terminator, so a copy cut short or too
  // long fails.
  EXPECT_EQ(std::u16string(texto, SysStringLen(texto)), u"pagar no caixa");
}

TEST_F(CDadosBorderoTest, MontaGruposWithTitlesAddsEachSettlementsItems)
{
  const std::vector<tagREG_BAIXAPS> baixas = {Baixa(1, 10), Baixa(2, 20), Baixa(3, 10)};
  std::vector<tagREG_RECPAGPS> titulos(3);
  CStringArray textos;
  CArray<CValoresFin> valores;
  CArray<CContaFin> contas;
  // The four lists run parallel to the settlements by index. Settlement 3 brings title 102, text
  // "c" and date 30002, and all of them must move with it to index 1 of the first group.
  for (int i = 0; i < 3; ++i) {
    titulos[static_cast<std::size_t>(i)].numero = 100 + i;
    textos.Add(CString(static_cast<char>('a' + i), 1));
    valores.Add(CValoresFin());
    CContaFin conta;
    conta.SetData(static_cast<WORD>(30000 + i));
    contas.Add(conta);
  }
  CDadosBordero dados;
  dados.MontaGrupos(3, baixas.data(), titulos.data(), textos, valores, contas);

  // Asserted, because the reads below index into these groups and mean nothing if the split is
  // wrong.
  ASSERT_EQ(Grupos(dados), (std::vector<std::vector<LONG>>{{1, 3}, {2}}));
  const CGrupoBaixas* primeiro = dados.GetGrupo(0);
  EXPECT_EQ(+primeiro->GetTitulo(1).numero, 102);
  EXPECT_STREQ(primeiro->GetTexto(1), "c");
  EXPECT_EQ(primeiro->GetContaFin(1).GetData(), 30002);
  EXPECT_EQ(primeiro->GetListaValores().GetSize(), 2);
  EXPECT_EQ(+dados.GetGrupo(1)->GetTitulo(0).numero, 101);
  EXPECT_EQ(+primeiro->GetChave(1).chave1, 0);
  EXPECT_NE(primeiro->GetChaves(), nullptr);
}

TEST_F(CDadosBorderoTest, BadInputIsRefusedBeforeAnythingChanges)
{
  const std::vector<tagREG_BAIXAPS> baixas = {Baixa(1, 10), Baixa(2, 20)};
  const std::vector<tagREG_RECPAGPS> titulos(2);
  // One text for two settlements, while values and accounts have two each, so the text count is
  // the only thing that does not fit.
  CStringArray umTexto;
  umTexto.Add("a");
  CArray<CValoresFin> doisValores;
  doisValores.SetSize(2);
  CArray<CContaFin> duasContas;
  duasContas.SetSize(2);
  struct Caso {
    const char* nome;
    std::function<void(CDadosBordero&)> chama;
  };
  const Caso casos[] = {
      {"titles with empty collections", [&](CDadosBordero& d) { d.EmiteBordero(2, baixas.data(), titulos.data()); }},
      {"texts fall short",
       [&](CDadosBordero& d) { d.MontaGrupos(2, baixas.data(), titulos.data(), umTexto, doisValores, duasContas); }},
      {"no settlements for a count", [&](CDadosBordero& d) { d.EmiteBordero(2, nullptr, nullptr); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CDadosBordero dados;
    // A valid group goes in first. It must still be there after the exception, which shows that
    // the input is checked before the old groups are dropped.
    dados.EmiteBordero(1, baixas.data(), nullptr);
    EXPECT_THROW(caso.chama(dados), std::invalid_argument);
    EXPECT_EQ(Grupos(dados), (std::vector<std::vector<LONG>>{{1}}));
  }
  // A null pointer is accepted when the count is zero; it is refused only together with a count.
  CDadosBordero vazio;
  vazio.EmiteBordero(0, nullptr, nullptr);
  EXPECT_EQ(vazio.GetQtdeGrupos(), 0);
}

TEST_F(CDadosBorderoTest, GetBaixasHandsOutTheGroupsOwnSettlements)
{
  const std::vector<tagREG_BAIXAPS> baixas = {Baixa(1, 10), Baixa(2, 20), Baixa(3, 10)};
  CDadosBordero dados;
  dados.EmiteBordero(3, baixas.data(), nullptr);
  WORD quantidade = 0;
  tagREG_BAIXAPS* doGrupo = nullptr;
  ASSERT_TRUE(dados.GetBaixas(0, quantidade, doGrupo));
  EXPECT_EQ(quantidade, 2);
  // The same address, not a copy: what a caller writes through this pointer changes the group, and
  // the pointer is good only as long as the group keeps its array.
  EXPECT_EQ(doGrupo, dados.GetGrupo(0)->GetBaixas());
  EXPECT_EQ(+doGrupo[1].numeroBaixa, 3);
  // Banks 10 and 20 give groups 0 and 1, so 2 is the first index past the end.
  EXPECT_THROW(dados.GetBaixas(2, quantidade, doGrupo), std::out_of_range);
  EXPECT_THROW(dados.GetGrupo(-1), std::out_of_range);
}

TEST_F(CDadosBorderoTest, ComparaBaixasOrdersByItsFieldsInTurn)
{
  struct Caso {
    const char* nome;
    Mudanca emB;
    int sinal;  // of ComparaBaixas(a, b)
  };
  // The "before" cases change two fields that pull in opposite directions, so the sign tells which
  // is looked at first. Byte 289 is subtracted as signed: 'C' is 67 and 0xE1 is -31, which gives
  // 98 and puts a last. The number's bytes are unsigned, so there the same 0xE1 ranks above 'D'.
  const Caso casos[] = {
      {"equal", [](tagREG_BAIXAPS&) {}, 0},
      {"bank higher", [](tagREG_BAIXAPS& b) { b.banco = 342; }, -1},
      // 341 (55 01) against 596 (54 02): the low byte comes first in memory.
      {"bank compared as raw bytes",
       [](tagREG_BAIXAPS& b) {
         PoeWord(b, 238, 0x0254);
       },
       1},
      {"bank before branch",
       [](tagREG_BAIXAPS& b) {
         // The lower bank puts b first, hence 1; the higher branch alone would have given -1.
         b.banco = 340;
         b.filial = 9;
       },
       1},
      {"branch before date",
       [](tagREG_BAIXAPS& b) {
         b.filial = 0;
         b.dataBaixa = 40000;
       },
       1},
      {"date before 240",
       [](tagREG_BAIXAPS& b) {
         b.dataBaixa = 36001;
         b.vencimentoPagto = 0;
       },
       -1},
      {"240 before 242",
       [](tagREG_BAIXAPS& b) {
         b.vencimentoPagto = 36009;
         b.disponibilidade = 40000;
       },
       1},
      {"242 before 289",
       [](tagREG_BAIXAPS& b) {
         // 36012 is above 36011 and gives -1, although 'A' below 'C' at 289 would give 1.
         b.disponibilidade = 36012;
         PoeByte(b, 289, 'A');
       },
       -1},
      // 0xE1 is negative as a signed byte.
      {"289 as a signed difference", [](tagREG_BAIXAPS& b) { PoeByte(b, 289, 0xE1); }, 1},
      {"289 before the number", [](tagREG_BAIXAPS& b) {
         PoeByte(b, 289, 'D');
         b.numero[0] = 'A';
       },
       -1},
      {"number as raw bytes", [](tagREG_BAIXAPS& b) { b.numero[0] = static_cast<char>(0xE1); }, -1},
      {"number's 18th byte counts", [](tagREG_BAIXAPS& b) { PoeByte(b, 287, 'z'); }, -1},
      {"byte 288 is not compared", [](tagREG_BAIXAPS& b) { PoeByte(b, 288, 'z'); }, 0},
      {"number before 290",
       [](tagREG_BAIXAPS& b) {
         // 'A' sorts below the 'D' of "DOC", so a comes last; the '9' at 290 would have said the
         // opposite.
         b.numero[0] = 'A';
         PoeByte(b, 290, '9');
       },
       1},
      {"290 before the customer",
       [](tagREG_BAIXAPS& b) {
         PoeByte(b, 290, '0');
         b.clienteFornecedor = 5001;
       },
       1},
      {"customer's last byte", [](tagREG_BAIXAPS& b) { PoeByte(b, 17, 1); }, -1},
      {"settlement number is not compared", [](tagREG_BAIXAPS& b) { b.numeroBaixa = 77; }, 0},
  };
  // Only the sign is agreed on, not the size, so the results are reduced to -1, 0 or 1 before
  // comparing.
  const auto sinal = [](int valor) { return (valor > 0) - (valor < 0); };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const tagREG_BAIXAPS a = Baixa(1);
    tagREG_BAIXAPS b = Baixa(1);
    caso.emB(b);
    EXPECT_EQ(sinal(CDadosBordero::ComparaBaixas(a, b)), caso.sinal);
    // Swapping the arguments must flip the sign; a sort that uses this order relies on it.
    EXPECT_EQ(sinal(CDadosBordero::ComparaBaixas(b, a)), -caso.sinal);
  }
}

}  // namespace
