/*
 * Checks the date edit in its month and year mode, where the value is a single month count instead
 * of a day. Texts are read into that count and written back as mm/yyyy, and switching the type
 * makes the same control show days again.
 */
#include <gtest/gtest.h>

#include "JanelaTeste.h"
#include "ferulon/CQVEditData.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

// Months run from 1 to 12, so 03/2026 gives 178 * 12 + 3 = 2139 and a real month never gives 0.
constexpr WORD MesAno(WORD mes, WORD ano) { return static_cast<WORD>((ano - 1848) * 12 + mes); }

class CQVEditDataMesAnoTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_janela.Hospeda(m_mes, "Mês/Ano:", 0, "Edit", CRect(70, 20, 140, 41));
    m_mes.SetTipoData(CQVEditData::TIPO_MES_ANO);
  }
  JanelaTeste m_janela;
  CQVEditData m_mes;
};

TEST_F(CQVEditDataMesAnoTest, MostraELeMesAno)
{
  // Accepted months run from 01/1927 to 12/2026; two-digit years fall in that span, so 26 is 2026
  // and 99 is 1999.
  const struct {
    const char* texto;
    WORD mesAno;  // 0: empty or not a month
    const char* mostrado;
  } casos[] = {
      {"03/2026", MesAno(3, 2026), "03/2026"}, {"12/2026", MesAno(12, 2026), "12/2026"},
      {"01/1927", MesAno(1, 1927), "01/1927"}, {"3/26", MesAno(3, 2026), "03/2026"},
      {"07/99", MesAno(7, 1999), "07/1999"},   {"", 0, ""},
      {"13/2026", 0, ""},                      {"01/2027", 0, ""},
      {"12/1926", 0, ""},                      {"05/03/26", 0, ""},
      {"03/2026x", 0, ""},                     {"00/2026", 0, ""},
  };
  for (const auto& caso : casos) {
    m_mes.SetWindowText(caso.texto);
    EXPECT_EQ(m_mes.GetDataComoNumero(), caso.mesAno) << caso.texto;
    // SetData(0) empties the field, which is why refused texts expect nothing shown.
    m_mes.SetData(caso.mesAno);
    EXPECT_EQ(JanelaTeste::Texto(m_mes), caso.mostrado) << caso.texto;
  }
}

TEST_F(CQVEditDataMesAnoTest, DigitadoELidoAoSairDoCampo)
{
  JanelaTeste::Digita(m_mes, "11/2025");
  m_janela.SaiDoCampo();
  EXPECT_EQ(m_mes.GetDataComoNumero(), MesAno(11, 2025));
  EXPECT_EQ(MesAnoDaData(DataCompacta(15, 11, 2025)), m_mes.GetDataComoNumero());
}

TEST_F(CQVEditDataMesAnoTest, HojeEOMesCorrente)
{
  m_mes.SetHoje();
  EXPECT_EQ(JanelaTeste::Texto(m_mes), "03/2026");
  EXPECT_EQ(m_mes.GetDataComoNumero(), MesAno(3, 2026));
  // Back to a date edit, the same field reads days again.
  m_mes.SetTipoData(CQVEditData::TIPO_DATA);
  m_mes.SetHoje();
  EXPECT_EQ(JanelaTeste::Texto(m_mes), "05/03/26");
}

TEST_F(CQVEditDataMesAnoTest, Retrato)
{
  m_mes.SetData(MesAno(3, 2026));
  ConfereRetrato(PASTA_GOLDEN, "mes_ano", m_janela.Janela().m_hWnd);
}

}  // namespace
