/*
 * Checks the path of a cheque filter from the dialog's fields to a fixed-layout record, from there
 * to a state saved in the application's profile, and back to fields. The layout is checked by byte
 * offset, the texts by their cut, and the whole path by a round trip. A saved state of the wrong
 * size must count as no state.
 */
#include "ui/treasury/EstadoFiltroCheques.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/Datas.h"
#include "mfc/CWinThread.h"

namespace {

CY Reais(LONGLONG reais)
{
  CY valor{};
  // CY counts ten-thousandths, so Reais(100) holds 1,000,000.
  valor.int64 = reais * 10000;
  return valor;
}

// The values differ from field to field, so two swapped fields cannot pass the comparisons.
CamposFiltroCheques CamposCompletos()
{
  CamposFiltroCheques campos;
  campos.tipoData = DATA_VENCIMENTO;
  campos.dataInicial = MontaData(1, 3, 2026);
  campos.dataFinal = MontaData(31, 3, 2026);
  campos.valorInicial = Reais(100);
  campos.valorFinal = Reais(900);
  campos.banco = 3;
  campos.agencia = "1234";
  campos.numeroCheque = "850123";
  campos.cpfCnpj = "11222333000181";
  campos.situacao = 6;
  campos.cliente = 70001;
  campos.fornecedor = 80002;
  campos.tipoPessoa = 2;
  return campos;
}

TEST(EstadoFiltroCheques, FiltroPoeCadaCampoEmSeuLugar)
{
  const REG_FILTRO_CHEQUES filtro = MontaFiltroCheques(CamposCompletos());
  // Read as raw bytes, so a change in field order or padding is caught even when the named fields
  // still agree with each other.
  const BYTE* const bytes = reinterpret_cast<const BYTE*>(&filtro);
  WORD vencimento = 0;
  std::memcpy(&vencimento, bytes + 28, 2);
  EXPECT_EQ(vencimento, MontaData(1, 3, 2026));
  std::memcpy(&vencimento, bytes + 30, 2);
  EXPECT_EQ(vencimento, MontaData(31, 3, 2026));
  // The dates were given as due dates, so the issue dates must remain zero.
  EXPECT_EQ(filtro.emissaoInicial, 0);
  EXPECT_EQ(filtro.emissaoFinal, 0);
  EXPECT_EQ(bytes[64], 6);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 36), "11222333000181");
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 74), "1234");
  LONG cliente = 0;
  std::memcpy(&cliente, bytes + 100, 4);
  EXPECT_EQ(cliente, 70001);
}

// Each text is cut to leave room for its terminator: 40 characters become 25, 16 become 11 and 20
// become 15.
TEST(EstadoFiltroCheques, TextosLongosCortadosNoCampoComTerminador)
{
  CamposFiltroCheques campos;
  campos.agencia = std::string(40, '7');
  campos.numeroCheque = "1234567890123456";
  campos.cpfCnpj = std::string(20, '9');
  const REG_FILTRO_CHEQUES filtro = MontaFiltroCheques(campos);
  EXPECT_EQ(std::string(filtro.filial), std::string(25, '7'));
  EXPECT_EQ(std::string(filtro.numeroCheque), "12345678901");
  EXPECT_EQ(std::string(filtro.cpfCnpj), std::string(15, '9'));
  EXPECT_EQ(filtro.cliente, 0) << "the cut spilled into the next field";
}

TEST(EstadoFiltroCheques, EstadoGuardadoVoltaIgual)
{
  // The profile belongs to the application object, which must therefore exist before the state is
  // written or read.
  CWinApp aplicacao("Hospedeiro");
  const CamposFiltroCheques campos = CamposCompletos();
  // The groupings 4 and 5 and the person type are passed beside the filter record and stored
  // around it in the state.
  GravaEstadoFiltroCheques(MontaEstadoFiltroCheques(MontaFiltroCheques(campos), 4, 5, campos.tipoPessoa));
  const std::optional<REG_ESTADO_FILTRO_CHEQUES> lido = LeEstadoFiltroCheques();
  ASSERT_TRUE(lido.has_value());
  EXPECT_EQ(lido->primeiroAgrupamento, 4);
  EXPECT_EQ(lido->segundoAgrupamento, 5);
  EXPECT_EQ(lido->zero, 0);
  const CamposFiltroCheques volta = CamposDoEstado(*lido);
  EXPECT_EQ(volta.tipoData, DATA_VENCIMENTO);
  EXPECT_EQ(volta.dataInicial, campos.dataInicial);
  EXPECT_EQ(volta.dataFinal, campos.dataFinal);
  EXPECT_EQ(volta.valorInicial.int64, campos.valorInicial.int64);
  EXPECT_EQ(volta.valorFinal.int64, campos.valorFinal.int64);
  EXPECT_EQ(volta.banco, campos.banco);
  EXPECT_EQ(volta.agencia, campos.agencia);
  EXPECT_EQ(volta.numeroCheque, campos.numeroCheque);
  EXPECT_EQ(volta.cpfCnpj, campos.cpfCnpj);
  EXPECT_EQ(volta.situacao, campos.situacao);
  EXPECT_EQ(volta.cliente, campos.cliente);
  EXPECT_EQ(volta.fornecedor, campos.fornecedor);
  EXPECT_EQ(volta.tipoPessoa, campos.tipoPessoa);
}

// The kind of date is worked out from the dates that are filled: with no due dates, even an
// entirely zero state comes back as issue date.
TEST(EstadoFiltroCheques, SemDatasDeVencimentoVoltaComEmissao)
{
  CamposFiltroCheques campos;
  campos.dataInicial = MontaData(5, 1, 2026);
  const CamposFiltroCheques volta =
      CamposDoEstado(MontaEstadoFiltroCheques(MontaFiltroCheques(campos), 0, 0, 0));
  EXPECT_EQ(volta.tipoData, DATA_EMISSAO);
  EXPECT_EQ(volta.dataInicial, MontaData(5, 1, 2026));
  EXPECT_EQ(CamposDoEstado(REG_ESTADO_FILTRO_CHEQUES{}).tipoData, DATA_EMISSAO);
}

TEST(EstadoFiltroCheques, PerfilDeOutroTamanhoEIgnorado)
{
  CWinApp aplicacao("Hospedeiro");
  for (const UINT tamanho : {0u, 104u, 107u, 109u, 200u}) {
    // For size 0 the vector still gets one byte, so data() points at real storage while the size
    // written stays 0.
    const std::vector<BYTE> bytes(tamanho == 0 ? 1 : tamanho, 0x5A);
    aplicacao.WriteProfileBinary("DlgFiltroChequeTerceiro", "DlgFiltroChequeTerceiro", bytes.data(), tamanho);
    EXPECT_FALSE(LeEstadoFiltroCheques().has_value()) << tamanho << " bytes";
  }
}

}  // namespace
