/*
 * Exercises CItemAdiantamentoViagem, which holds an advance record, four lists of entries and a
 * set of texts found by key. The tests fill the lists through setters that take an index, then
 * read back counts, totals and texts, also after an assignment. They also fix the values thrown
 * when the account or vehicle is read without data having been set. The last test is about
 * ConverteParaBSTR alone.
 */
#include "reportserver/receivables/CItemAdiantamentoViagem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/BstrPtr.h"
#include "framework/ConverteParaBSTR.h"

namespace {

tagREG_TESOURARIAPS Entrada(LONG numero, WORD data, LONGLONG valor)
{
  tagREG_TESOURARIAPS lancamento{};
  lancamento.numero = numero;
  lancamento.dataLancamento = data;
  lancamento.valor.int64 = valor;
  return lancamento;
}

REG_CONTABIL_VIAGEM Linha(WORD conta, LONGLONG valor, const char* texto = "")
{
  REG_CONTABIL_VIAGEM linha;
  linha.iConta = conta;
  linha.vValor.int64 = valor;
  linha.texto = texto;
  return linha;
}

bool MesmoRegistro(const REG_ADIANTAMENTO_VIAGEM& a, const REG_ADIANTAMENTO_VIAGEM& b)
{
  // Compares every byte, padding included, so callers start both records from {}.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CItemAdiantamentoViagemTest, AtribuicaoCopiaRegistroListasEDadosMasNaoOsTextos)
{
  REG_ADIANTAMENTO_VIAGEM adiantamento{};
  adiantamento.chave = 9;
  adiantamento.viajante = 71;
  CItemAdiantamentoViagem origem(adiantamento);
  CDadosSarvo dados;
  origem.SetDadosSarvo(&dados);
  // The four lists get different amounts and, for type 3, two lines, so a copy that mixed up the
  // lists would show in the counts or totals.
  origem.SetLancamentoTipo1(Entrada(1, 100, 5), -1);
  origem.SetContabilTipo2(Linha(72, 7, "reembolso"), -1);
  origem.SetContabilTipo3(Linha(65, 11), -1);
  origem.SetContabilTipo3(Linha(66, 13), -1);
  origem.SetLancamentoTipo4(Entrada(2, 100, 3), -1);
  origem.SetTexto(CItemAdiantamentoViagem::ChaveTexto(Entrada(1, 100, 5)), "da origem");

  CItemAdiantamentoViagem copia;
  // Set before the assignment: this text must survive it, while the one filed in the source must
  // not arrive.
  copia.SetTexto(42, "da cópia");
  copia = origem;

  REG_ADIANTAMENTO_VIAGEM lido{};
  copia.GetAdiantamento(&lido);
  EXPECT_TRUE(MesmoRegistro(lido, adiantamento));
  EXPECT_EQ(copia.GetQuantidadeTipo1(), 1);
  EXPECT_EQ(copia.GetQuantidadeTipo2(), 1);
  EXPECT_EQ(copia.GetQuantidadeTipo3(), 2);
  EXPECT_EQ(copia.GetQuantidadeTipo4(), 1);
  REG_CONTABIL_VIAGEM linha;
  copia.GetContabilTipo2(&linha, 0);
  EXPECT_EQ(linha.texto, CString("reembolso"));
  // 11 + 13 = 24, the sum of both copied lines.
  EXPECT_EQ(copia.GetTotalTipo3().int64, 24);
  // A marker value: a lookup that finds nothing must return false and leave the caller's string as
  // it was.
  CString texto("intocado");
  EXPECT_FALSE(copia.GetTexto(CItemAdiantamentoViagem::ChaveTexto(Entrada(1, 100, 5)), texto));
  EXPECT_EQ(texto, CString("intocado"));
  EXPECT_TRUE(copia.GetTexto(42, texto));
  EXPECT_EQ(texto, CString("da cópia"));
  // A fresh element of a list starts with no texts.
  EXPECT_FALSE(CItemAdiantamentoViagem(origem).GetTexto(42, texto));
}

TEST(CItemAdiantamentoViagemTest, IndiceMenosUmAcrescentaOutroSubstitui)
{
  CItemAdiantamentoViagem item;
  item.SetLancamentoTipo1(Entrada(1, 100, 5), -1);
  EXPECT_EQ(item.GetQuantidadeTipo1(), 1);
  // Index 0 replaces the only entry, so the total becomes 8 and not 5 + 8 = 13.
  item.SetLancamentoTipo1(Entrada(2, 100, 8), 0);
  EXPECT_EQ(item.GetQuantidadeTipo1(), 1);
  tagREG_TESOURARIAPS lido{};
  item.GetLancamentoTipo1(&lido, 0);
  EXPECT_EQ(lido.numero, 2);
  EXPECT_EQ(item.GetTotalTipo1().int64, 8);

  item.SetLancamentoTipo4(Entrada(3, 100, 1), -1);
  item.SetLancamentoTipo4(Entrada(4, 100, 2), -1);
  // Replaces the second entry: 1 + 4 = 5, with the first one untouched.
  item.SetLancamentoTipo4(Entrada(5, 100, 4), 1);
  EXPECT_EQ(item.GetQuantidadeTipo4(), 2);
  EXPECT_EQ(item.GetTotalTipo4().int64, 5);
}

TEST(CItemAdiantamentoViagemTest, TotaisDeListasVaziasSaoZero)
{
  const CItemAdiantamentoViagem item;
  for (const CY total : {item.GetTotalTipo1(), item.GetTotalTipo2(), item.GetTotalTipo3(), item.GetTotalTipo4()})
    EXPECT_EQ(total.int64, 0);
}

TEST(CItemAdiantamentoViagemTest, TextoSubstituiOAnteriorDaMesmaChave)
{
  CItemAdiantamentoViagem item;
  const ULONGLONG chave = CItemAdiantamentoViagem::ChaveTexto(Entrada(7, 200, 0));
  item.SetTexto(chave, "primeiro");
  item.SetTexto(chave, "segundo");
  CString texto;
  ASSERT_TRUE(item.GetTexto(chave, texto));
  EXPECT_EQ(texto, CString("segundo"));
}

// "%d%d" of (1, 23456) and of (12, 3456) are both "123456", and past 32 bits
// the number clamps: the texts of two such entries must not be one.
TEST(CItemAdiantamentoViagemTest, ChaveDeTextoNaoConfundeNumeroEDataQueDaoOsMesmosDigitos)
{
  EXPECT_NE(CItemAdiantamentoViagem::ChaveTexto(Entrada(1, 23456, 0)),
            CItemAdiantamentoViagem::ChaveTexto(Entrada(12, 3456, 0)));
  // The joined digits of both entries exceed 4294967295, so a key clamped to 32 bits would be the
  // same for the two.
  EXPECT_NE(CItemAdiantamentoViagem::ChaveTexto(Entrada(90000001, 56000, 0)),
            CItemAdiantamentoViagem::ChaveTexto(Entrada(90000002, 56000, 0)));
}

TEST(CItemAdiantamentoViagemTest, SemDadosContaEVeiculoLancamMenosUmEMenosDois)
{
  const CItemAdiantamentoViagem item;
  _RegContaPS conta{};
  REG_VEICULO veiculo{};
  // EXPECT_THROW checks only the type thrown, so the inner catch compares the value and rethrows
  // for the macro to see it.
  EXPECT_THROW(
      {
        try {
          item.GetConta(&conta);
        } catch (int erro) {
          EXPECT_EQ(erro, -1);
          throw;
        }
      },
      int);
  EXPECT_THROW(
      {
        try {
          item.GetVeiculo(&veiculo);
        } catch (int erro) {
          EXPECT_EQ(erro, -2);
          throw;
        }
      },
      int);
}

TEST(ConverteParaBSTRTest, TextoVazioDaTextoVazioEPalavraDaSeuTamanho)
{
  const BstrPtr vazio(ConverteParaBSTR("", -1));
  // SysStringLen gives 0 for a null BSTR too, so this check is what tells an empty text from no
  // text.
  ASSERT_NE(vazio.get(), nullptr);
  EXPECT_EQ(SysStringLen(vazio.get()), 0u);
  const BstrPtr conta(ConverteParaBSTR("Conta", -1));
  ASSERT_NE(conta.get(), nullptr);
  EXPECT_EQ(SysStringLen(conta.get()), 5u);
  EXPECT_EQ(std::u16string(conta.get()), u"Conta");
}

}  // namespace
