/*
 * Takes one row through its life: empty, advance, settlement, reversal, then copied and assigned.
 * Each record is filled with its own byte pattern, so a byte comparison shows which record a
 * getter returns and whether a later setter replaced it. The copies come last, when the row
 * carries every kind of data.
 */
#include "ui/controls/CItemConsultaAdiantamento.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

template <class Registro>
bool MesmosBytes(const Registro& a, const Registro& b)
{
  // Padding is compared too, so both records need known bytes throughout.
  return std::memcmp(&a, &b, sizeof(Registro)) == 0;
}

template <class Registro>
Registro Preenchido(unsigned char byte)
{
  // Left uninitialised, because memset writes all its bytes, padding included, before any is read.
  Registro registro;
  std::memset(&registro, byte, sizeof registro);
  return registro;
}

// Each setter names the row's kind and keeps the other kinds' records; a
// copy keeps everything.
TEST(ItemConsultaAdiantamento, SettersECopia)
{
  CItemConsultaAdiantamento linha;
  EXPECT_EQ(linha.GetStatus(), CItemConsultaAdiantamento::STATUS_VAZIO);
  EXPECT_EQ(linha.GetSaldo().int64, 0);
  EXPECT_TRUE(MesmosBytes(linha.GetTesouraria(), tagREG_TESOURARIAPS{}));

  const auto lancamento = Preenchido<tagREG_TESOURARIAPS>(0x11);
  const auto baixa = Preenchido<tagREG_BAIXAPS>(0x22);
  const auto movimento = Preenchido<tagREG_ADIANTAMENTO_TESPS>(0x33);
  linha.SetItemTesouraria(lancamento);
  EXPECT_EQ(linha.GetStatus(), CItemConsultaAdiantamento::STATUS_ADIANTAMENTO);
  linha.SetItemBaixa(baixa, movimento);
  EXPECT_EQ(linha.GetStatus(), CItemConsultaAdiantamento::STATUS_BAIXA);
  EXPECT_TRUE(MesmosBytes(linha.GetTesouraria(), lancamento)) << "the entry stays";
  const auto estorno = Preenchido<tagREG_TESOURARIAPS>(0x44);
  // A reversal takes over the treasury record: 0x44 replaces the 0x11 entry, as the copies show
  // below.
  linha.SetItemEstorno(estorno, movimento);
  EXPECT_EQ(linha.GetStatus(), CItemConsultaAdiantamento::STATUS_ESTORNO);
  EXPECT_TRUE(MesmosBytes(linha.GetBaixa(), baixa)) << "the settlement stays";
  linha.SetHistorico("Estorno parcial");
  linha.SetSaldo(CyDe(1234500));

  const CItemConsultaAdiantamento copia(linha);
  CItemConsultaAdiantamento atribuida;
  // The const reference gives both pointers in the loop's list one type, without which it would
  // not compile.
  const CItemConsultaAdiantamento& lidaDaAtribuida = atribuida;
  atribuida = linha;
  for (const CItemConsultaAdiantamento* item : {&copia, &lidaDaAtribuida}) {
    EXPECT_EQ(item->GetStatus(), CItemConsultaAdiantamento::STATUS_ESTORNO);
    EXPECT_EQ(item->GetSaldo().int64, 1234500);
    EXPECT_EQ(item->GetHistorico(), "Estorno parcial");
    EXPECT_TRUE(MesmosBytes(item->GetTesouraria(), estorno));
    EXPECT_TRUE(MesmosBytes(item->GetBaixa(), baixa));
    EXPECT_TRUE(MesmosBytes(item->GetAdiantamento(), movimento));
  }
}

}  // namespace
