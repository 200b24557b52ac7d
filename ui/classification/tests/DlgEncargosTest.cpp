/*
 * The tests open the dialog of an invoice's retentions and charges, play scripted input and check
 * the rows, the amounts and the total it gives back. The fixture holds the invoice values, the
 * context block and the company's rules; a test adjusts them, queues its scripts and calls
 * Executa. That call passes everything to SetDados, which runs the dialog to its end and returns
 * true on OK and false on Cancel. On OK the results are read from valores_, while Cancel must
 * leave the caller's data as it was. Tests for a natural person use a derived fixture in which the
 * host also answers questions about the month's figures.
 */
#include "ui/classification/DlgEncargos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TabelasPublicadas.h"
#include "grid/CGXGridWnd.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/CodigoLembrado.h"
#include "ui/classification/DlgRetencaoINSS.h"
#include "ui/classification/DlgRetencaoIR.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgEncargos;

std::string Texto(CWnd& dialogo, UINT id)
{
  char texto[160] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

// The comparison turns the BOOL into a bool, so any value other than 0 counts as enabled.
bool Habilitado(CWnd& dialogo, UINT id) { return dialogo.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

bool SomenteLeitura(CWnd& dialogo, UINT id)
{
  // ES_READONLY is an edit control's style bit, so the id must be that of an edit field.
  return (dialogo.GetDlgItem(static_cast<int>(id))->GetStyle() & ES_READONLY) != 0;
}

CPoint PontoDaLinha(ROWCOL linha)
{
  // Rows count from 1: row 1 starts right under the header and row 3 two row heights lower, and
  // the 6 pixels put the point inside the cell. This holds while the grid is not scrolled.
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 6,
                CGXGridWnd::ALTURA_CABECALHO + static_cast<LONG>(linha - 1) * CGXGridWnd::ALTURA_LINHA + 6);
}

// The amount is stored as given and not worked out from the base and the rate. The base is
// 10.000,00 and the rate 1,00, yet the tests use 65,00 for PIS, so an amount that changes by
// itself would be noticed.
REG_ZR_RETENCAO Retencao(LONG chave, BYTE tipo, long long valor, const char* codigo = "8109")
{
  REG_ZR_RETENCAO linha{};
  linha.nSequencia = chave;
  linha.nTipo = tipo;
  linha.cyValor = Centavos(valor);
  linha.cyBase = Centavos(1000000);
  linha.cyAliquota = Centavos(100);
  std::strcpy(linha.szCodigo, codigo);
  linha.cContabiliza = 'N';
  return linha;
}

// The highlight code is 1 with the text "Frete", the same pair that the tests register with
// Destaque.
REG_ZR_DESCONTO Encargo(LONG chave, long long valor)
{
  REG_ZR_DESCONTO linha{};
  linha.nSequencia = chave;
  linha.nDestaque = 1;
  linha.cyValor = Centavos(valor);
  std::strcpy(linha.szDescricao, "Frete");
  linha.cNatureza = 'C';
  linha.cContabiliza = 'N';
  return linha;
}

// One template serves both kinds of row, as both have nSequencia; the order of the keys is the
// order of the array.
template <class Registro>
std::vector<LONG> Chaves(const Registro* linhas, WORD quantidade)
{
  std::vector<LONG> chaves;
  for (WORD i = 0; i < quantidade; ++i) chaves.push_back(LONG{linhas[i].nSequencia});
  return chaves;
}

// Everything the caller hands in, as bytes: the record's fields and the
// rows its arrays point at, and the context block.
std::string Bytes(const REG_ZR_VALORES_NOTA& valores, const REG_ZR_DADOS_ENCARGOS& contexto)
{
  std::string bytes;
  const auto junta = [&bytes](const void* dados, std::size_t tamanho) {
    bytes.append(static_cast<const char*>(dados), tamanho);
  };
  junta(&valores.nNota, sizeof valores.nNota);
  junta(&valores.nQuantidadeDescontos, sizeof valores.nQuantidadeDescontos);
  junta(&valores.nQuantidadeRetencoes, sizeof valores.nQuantidadeRetencoes);
  junta(valores.valoresIR, sizeof valores.valoresIR);
  junta(&valores.regNota, sizeof valores.regNota);
  junta(&valores.regEncargos, sizeof valores.regEncargos);
  // The addresses are included along with the rows, so replacing an array by an equal one would
  // also count as a change.
  const void* ponteiros[] = {valores.descontos.get(), valores.retencoes.get()};
  junta(ponteiros, sizeof ponteiros);
  junta(valores.descontos.get(), valores.nQuantidadeDescontos * sizeof(REG_ZR_DESCONTO));
  junta(valores.retencoes.get(), valores.nQuantidadeRetencoes * sizeof(REG_ZR_RETENCAO));
  junta(&contexto, sizeof contexto);
  return bytes;
}

class DlgEncargosTest : public AmbienteDialogo {
protected:
  DlgEncargosTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    // Process kind 4 with a legal person and 10.000,00 is the starting point; tests that need
    // something else change contexto_ before calling Inicializa.
    contexto_.nProcesso = 4;
    contexto_.bContabiliza = 1;
    contexto_.cyValorBruto = Centavos(1000000);
    contexto_.regCFRT.tipoPessoa = 'J';
    contexto_.regCFRT.usaPercentuais2192 = 'N';
    contexto_.regTitulo.valorTitulo = Centavos(1000000);
    contexto_.regTitulo.emissao = DataCompacta(2, 3, 2026);
    contexto_.regTitulo.vencimento = DataCompacta(10, 3, 2026);
    std::strcpy(contexto_.regTitulo.numeroTitulo, "NF 4471");
    std::strcpy(contexto_.szEmpresa, "EMPRESA");
  }

  void Inicializa(Dlg& dlg, BOOL editavel = TRUE)
  {
    // The process kind is read from contexto_ at this moment, so a test must set it first for the
    // dialog and the context block to agree.
    dlg.Inicializa("EMPRESA", 7, 99, contexto_.nProcesso, FALSE, editavel);
  }

  bool Executa(Dlg& dlg)
  {
    const auto tabela = TabelaIRRF2026();
    std::vector<tagREG_TABELA_PROGRESSIVAPS> faixas;
    for (const auto& faixa : tabela) faixas.push_back(RegistroFaixa(faixa));
    std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> regras;
    // std::bit_cast compiles only when both types have the same size and can be copied as bytes,
    // so a change to one layout alone breaks the build here.
    for (const auto& regra : regras_) regras.push_back(std::bit_cast<tagREG_LANCAMENTO_AUTOMATICOPS>(regra));
    // The arrays are locals, which is enough because the dialog has run and closed when SetDados
    // returns. Without rules the count passed is 0.
    return dlg.SetDados(&valores_, static_cast<WORD>(regras.size()), regras.data(), static_cast<WORD>(faixas.size()),
                        faixas.data(), &contexto_);
  }

  void ComLinhas(std::vector<REG_ZR_RETENCAO> retencoes, std::vector<REG_ZR_DESCONTO> descontos)
  {
    // The counts and the arrays are set together, since the count is what tells how many rows may
    // be read.
    valores_.nQuantidadeRetencoes = static_cast<WORD>(retencoes.size());
    valores_.retencoes = std::make_unique<REG_ZR_RETENCAO[]>(retencoes.size());
    std::copy(retencoes.begin(), retencoes.end(), valores_.retencoes.get());
    valores_.nQuantidadeDescontos = static_cast<WORD>(descontos.size());
    valores_.descontos = std::make_unique<REG_ZR_DESCONTO[]>(descontos.size());
    std::copy(descontos.begin(), descontos.end(), valores_.descontos.get());
  }

  REG_ZR_VALORES_NOTA valores_;
  REG_ZR_DADOS_ENCARGOS contexto_;
  // The company's rules, empty unless the test fills them before Executa.
  std::vector<REG_REGRA_RETENCAO> regras_;
};

TEST_F(DlgEncargosTest, RemoveAdicionaEAlteraRetencoesEDevolveArraysNovosComOTotal)
{
  ComLinhas({Retencao(1, RET_PIS, 6500), Retencao(2, RET_COFINS, 30000), Retencao(3, RET_IRRF_PJ, 15000)},
            {Encargo(1, 5000)});
  REG_REGRA_RETENCAO csll{};
  // The mask ties the rule to the retention type, so choosing CSLL in the dialog proposes this
  // code.
  csll.mascara = MASCARA_CSLL;
  std::strcpy(csll.codigo, "5987");
  regras_ = {csll};
  const REG_ZR_RETENCAO* const antes = valores_.retencoes.get();
  Dlg dlg;
  Inicializa(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_GRID_RETENCOES, PontoDaLinha(1))
      .Executa([](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_TIPO_RETENCAO), "PIS");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR_RETENCAO), "65,00");
      })
      .Clica(Dlg::IDC_REMOVER_RETENCAO)
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::Csll))
      .Clica(Dlg::IDC_CODIGO)
      .Executa([](CWnd& janela) {
        // The proposal is worked out from the title: 1,00 % of 10.000,00 is 100,00.
        EXPECT_EQ(Texto(janela, Dlg::IDC_PERCENTUAL), "1,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_BASE), "10.000,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR_RETENCAO), "100,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_CODIGO), "5987") << "the code of the company's rule";
      })
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_CODIGO), "") << "the fields are cleared";
        Retrato("encargos_retencao_adicionada", janela);
      })
      .Clica(Dlg::IDC_GRID_RETENCOES, PontoDaLinha(3))
      .Clica(Dlg::IDC_VALOR_RETENCAO)
      .Digita("90")
      .Clica(Dlg::IDC_ALTERAR_RETENCAO)
      .Clica(IDOK);
  ASSERT_TRUE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());

  ASSERT_EQ(valores_.nQuantidadeRetencoes, 3);
  EXPECT_NE(valores_.retencoes.get(), antes) << "a new array";
  // The new row gets the highest key plus one, 4, and the removed key 1 is not used again. It is
  // also the third row in the grid, the one altered from 100,00 to 90,00.
  EXPECT_EQ(Chaves(valores_.retencoes.get(), 3), (std::vector<LONG>{2, 3, 4}));
  const REG_ZR_RETENCAO& nova = valores_.retencoes[2];
  EXPECT_EQ(nova.nTipo, RET_CSLL);
  EXPECT_STREQ(nova.szCodigo, "5987");
  EXPECT_EQ(+nova.cyBase.int64, Centavos(1000000).int64);
  EXPECT_EQ(+nova.cyValor.int64, Centavos(9000).int64);
  EXPECT_EQ(nova.cContabiliza, 'S') << "process kind 4 accounts a contribution at settlement";
  ASSERT_EQ(valores_.nQuantidadeDescontos, 1);
  // Path B: COFINS 300,00 due, IRRF 150,00 withheld at payment, CSLL 90,00, the charge 50,00.
  EXPECT_EQ(dlg.GetValorTotal().int64, Centavos(30000 + 15000 + 9000 + 5000).int64);
}

TEST_F(DlgEncargosTest, EncargoAdicionadoGanhaChaveNovaEDescricaoDoCampo)
{
  armazem_.NovaFixture<Fixture>().Destaque(1, "Frete");
  // With keys 1 to 3 the added charge becomes 4. Removing row 1 then moves it to the third place,
  // where the script clicks it and changes 25 to 30.
  ComLinhas({}, {Encargo(1, 5000), Encargo(2, 1000), Encargo(3, 700)});
  Dlg dlg;
  Inicializa(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_DESTAQUE)
      .Digita("Seguro")
      .Clica(Dlg::IDC_VALOR_ENCARGO)
      .Digita("25")
      .Clica(Dlg::IDC_ADICIONAR_ENCARGO)
      .Clica(Dlg::IDC_GRID_ENCARGOS, PontoDaLinha(1))
      .Clica(Dlg::IDC_REMOVER_ENCARGO)
      .Clica(Dlg::IDC_GRID_ENCARGOS, PontoDaLinha(3))
      .Clica(Dlg::IDC_VALOR_ENCARGO)
      .Digita("30")
      .Clica(Dlg::IDC_ALTERAR_ENCARGO)
      .Clica(IDOK);
  ASSERT_TRUE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());
  ASSERT_EQ(valores_.nQuantidadeDescontos, 3);
  EXPECT_EQ(Chaves(valores_.descontos.get(), 3), (std::vector<LONG>{2, 3, 4}));
  const REG_ZR_DESCONTO& novo = valores_.descontos[2];
  // "Seguro" is not the registered highlight text, so the words typed in the field become the
  // row's description.
  EXPECT_STREQ(novo.szDescricao, "Seguro");
  EXPECT_EQ(+novo.cyValor.int64, Centavos(3000).int64);
  EXPECT_EQ(novo.cNatureza, 'C') << "process kind 4 proposes credit";
  EXPECT_EQ(+novo.wReservado, 0);
  EXPECT_EQ(+valores_.descontos[0].cyValor.int64, Centavos(1000).int64) << "row 2 untouched";
}

// Enter works as Tab; tabbing into the charges grid shows its row in the
// charge fields, and Tab leaves it for the highlight-code combo.
TEST_F(DlgEncargosTest, TabNaGradeDeEncargosMostraALinhaEVaiAoNomeDoCampo)
{
  armazem_.NovaFixture<Fixture>().Destaque(1, "Frete");
  ComLinhas({}, {Encargo(1, 5000), Encargo(2, 1000)});
  // Returns 0 when nothing has the focus, so a lost focus fails the comparison and does not crash
  // the script.
  const auto foco = [] {
    const CWnd* const janela = CWnd::GetFocus();
    return janela != nullptr ? static_cast<UINT>(janela->GetDlgCtrlID()) : 0u;
  };
  Dlg dlg;
  // The fixture's Inicializa passes FALSE as the fifth argument; this test needs TRUE there for
  // Enter to move on like Tab.
  dlg.Inicializa("EMPRESA", 7, 99, contexto_.nProcesso, TRUE, TRUE);
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_IPI)
      .Tecla(VK_RETURN)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(foco(), Dlg::IDC_GRID_ENCARGOS);
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR_ENCARGO), "50,00") << "row 1 shown";
      })
      .Tecla(VK_TAB)
      .Executa([&](CWnd&) { EXPECT_EQ(foco(), Dlg::IDC_DESTAQUE); })
      .Tecla(VK_TAB, true)
      .Executa([&](CWnd&) { EXPECT_EQ(foco(), Dlg::IDC_GRID_ENCARGOS); })
      .Tecla(VK_TAB, true)
      .Executa([&](CWnd&) { EXPECT_EQ(foco(), Dlg::IDC_IPI); })
      .Clica(IDCANCEL);
  EXPECT_FALSE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgEncargosTest, CancelarDeixaOsDadosDoChamadorIntactos)
{
  ComLinhas({Retencao(1, RET_PCC, 46500, "5952")}, {Encargo(1, 5000)});
  // The block has an amount of its own, so that typing 75 for the ISS has something to overwrite.
  valores_.regEncargos.cyValor[1] = Centavos(2000);
  std::memset(valores_.regEncargos.cContabiliza, 'N', sizeof valores_.regEncargos.cContabiliza);
  // Taken after the whole setup and just before the dialog, because the setup itself changes
  // valores_.
  const std::string antes = Bytes(valores_, contexto_);
  Dlg dlg;
  Inicializa(dlg);
  // Before Cancel the script removes a row, adds another, changes an amount of the block and
  // leaves a charge half typed, so that each of these would show if it reached the caller.
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_GRID_RETENCOES, PontoDaLinha(1))
      .Clica(Dlg::IDC_REMOVER_RETENCAO)
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::IrrfPJ))
      .Clica(Dlg::IDC_CODIGO)
      .Digita("1708")
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Clica(Dlg::IDC_ISS)
      .Digita("75")
      .Clica(Dlg::IDC_VALOR_ENCARGO)
      .Digita("12")
      .Clica(IDCANCEL);
  EXPECT_FALSE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(Bytes(valores_, contexto_), antes);
}

TEST_F(DlgEncargosTest, PercentualAcimaDe100OuBaseNegativaSaoRecusados)
{
  Dlg dlg;
  Inicializa(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::Pis))
      .Clica(Dlg::IDC_CODIGO)
      .Digita("8109")
      .Clica(Dlg::IDC_PERCENTUAL)
      .Digita("150")
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_CODIGO), "8109") << "the fields stay"; })
      .Clica(IDOK);
  // The refusal of 150 % shows one box; the count below makes sure that OK does not show another.
  usuario_.RespondeCaixa(IDOK);
  ASSERT_TRUE(Executa(dlg));
  EXPECT_EQ(valores_.nQuantidadeRetencoes, 0);
  // With no rows on OK the invoice has no array at all.
  EXPECT_EQ(valores_.retencoes, nullptr);
  ASSERT_EQ(mensagens_.Mostradas().size(), 1u);
  EXPECT_EQ(mensagens_.Mostradas()[0].texto, Dlg::TEXTO_VALOR_INVALIDO);
}

// In process kinds 3 and 5 an amount of the block accounted now opens
// read-only, and leaving an amount marks its box by whether it is above 0.
TEST_F(DlgEncargosTest, ValoresDoBlocoNoProcesso3)
{
  contexto_.nProcesso = 3;
  // Only the INSS, at index 0, is marked 'N' with an amount above 0, which makes it the read-only
  // one. The ISS, at index 1, has 'S' and stays open for editing.
  valores_.regEncargos.cyValor[0] = Centavos(10000);
  std::memset(valores_.regEncargos.cContabiliza, 'S', sizeof valores_.regEncargos.cContabiliza);
  valores_.regEncargos.cContabiliza[0] = 'N';
  Dlg dlg;
  Inicializa(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        EXPECT_TRUE(SomenteLeitura(janela, Dlg::IDC_INSS)) << "100,00 accounted now";
        EXPECT_FALSE(SomenteLeitura(janela, Dlg::IDC_ISS));
        EXPECT_EQ(janela.IsDlgButtonChecked(Dlg::IDC_MARCA_ISS), 1u);
      })
      .Clica(Dlg::IDC_ISS)
      .Clica(Dlg::IDC_IRPJ)
      .Executa([](CWnd& janela) { EXPECT_EQ(janela.IsDlgButtonChecked(Dlg::IDC_MARCA_ISS), 0u) << "left with 0"; })
      .Clica(Dlg::IDC_ISS)
      .Digita("40")
      .Clica(Dlg::IDC_IRPJ)
      .Executa([](CWnd& janela) { EXPECT_EQ(janela.IsDlgButtonChecked(Dlg::IDC_MARCA_ISS), 1u) << "left with 40,00"; })
      .Clica(IDOK);
  ASSERT_TRUE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());
  // In the marks below, index 0 keeps the INSS's 'N', index 1 is 'S' because the ISS was last left
  // with 40,00, and index 2 turned to 'N'. The fields that were not visited keep their 'S'.
  const REG_ZR_ENCARGOS& bloco = valores_.regEncargos;
  // IRPJ was left with 0 too.
  EXPECT_EQ(std::string(bloco.cContabiliza, QUANTIDADE_VALORES_BLOCO), "NSNSSSSSS");
  EXPECT_EQ(+bloco.cyValor[1].int64, Centavos(4000).int64);
  // INSS 100,00 with 'N' counts; the ISS accounted at settlement does not.
  EXPECT_EQ(dlg.GetValorTotal().int64, Centavos(10000).int64);
}

TEST_F(DlgEncargosTest, SemEdicaoBotoesDesabilitadosEFocoEmCancelar)
{
  ComLinhas({Retencao(1, RET_PIS, 6500)}, {Encargo(1, 5000)});
  Dlg dlg;
  Inicializa(dlg, FALSE);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        // The buttons and the entry fields listed here are off, while the second list stays
        // enabled even though nothing can be stored from it.
        for (UINT id : {Dlg::IDC_ADICIONAR_RETENCAO, Dlg::IDC_ALTERAR_RETENCAO, Dlg::IDC_REMOVER_RETENCAO,
                        Dlg::IDC_ADICIONAR_ENCARGO, Dlg::IDC_ALTERAR_ENCARGO, Dlg::IDC_REMOVER_ENCARGO, Dlg::IDC_ISS,
                        Dlg::IDC_MARCA_ISS, Dlg::IDC_VALOR_ENCARGO, Dlg::IDC_CONTA, Dlg::IDC_CONTABILIZA_RETENCAO})
          EXPECT_FALSE(Habilitado(janela, id)) << id;
        for (UINT id : {Dlg::IDC_TIPO_RETENCAO, Dlg::IDC_CODIGO, Dlg::IDC_BASE, Dlg::IDC_PERCENTUAL,
                        Dlg::IDC_VALOR_RETENCAO, Dlg::IDC_DESTAQUE, Dlg::IDC_NATUREZA})
          EXPECT_TRUE(Habilitado(janela, id)) << id;
        const CWnd* const foco = CWnd::GetFocus();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco->GetDlgCtrlID(), IDCANCEL);
      })
      .Clica(IDCANCEL);
  EXPECT_FALSE(Executa(dlg));
}

TEST_F(DlgEncargosTest, CodigoDoIRLembradoNosProcessos4e5)
{
  // Clicking the base leaves the code field, and that is when the code is remembered. It outlives
  // both Cancel and the dialog itself, so the second dialog proposes it, even for the other IRRF
  // type.
  Dlg primeiro;
  Inicializa(primeiro);
  usuario_.AoAbrir(Dlg::IDD)
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::IrrfPJ))
      .Clica(Dlg::IDC_CODIGO)
      .Digita("1708")
      .Clica(Dlg::IDC_BASE)
      .Clica(IDCANCEL);
  EXPECT_FALSE(Executa(primeiro));
  EXPECT_STREQ(LeCodigoLembrado(), "1708");

  Dlg segundo;
  Inicializa(segundo);
  usuario_.AoAbrir(Dlg::IDD)
      .Escolhe(Dlg::IDC_TIPO_RETENCAO, static_cast<int>(ItemTipoRetencao::IrrfPF))
      .Clica(Dlg::IDC_BASE)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_CODIGO), "1708"); })
      .Clica(IDCANCEL);
  EXPECT_FALSE(Executa(segundo));
  EXPECT_TRUE(usuario_.Falhas().empty());
}

class DlgEncargosPessoaFisicaTest : public DlgEncargosTest {
protected:
  DlgEncargosPessoaFisicaTest()
  {
    // The base fixture's constructor has already run, so these values replace its legal person and
    // its 10.000,00.
    contexto_.nProcesso = 2;
    contexto_.cyValorBruto = Centavos(400000);
    contexto_.regTitulo.valorTitulo = Centavos(400000);
    contexto_.regCFRT.tipoPessoa = 'F';
    // The IRRF test expects the deduction for two dependants from this value.
    contexto_.regCFRT.byte2686 = 2;
    // The asking side passes the address of a CY in wParam; the host writes 110,00 there and
    // returns 1.
    Hospedeiro().Responde(0x807D, [](WPARAM valor, LPARAM) {
      *reinterpret_cast<CY*>(valor) = Centavos(11000);
      return LRESULT{1};
    });
  }
};

TEST_F(DlgEncargosPessoaFisicaTest, INSSCalculadoAntesDeAbrirComOTetoDasRegras)
{
  // The 110,00 the host reports is 11 % of 1.000,00. What is left under the ceiling, 8.475,55 -
  // 1.000,00 = 7.475,55, is more than 4.000,00, so the whole value counts and gives 440,00.
  REG_REGRA_RETENCAO inss{};
  inss.mascara = MASCARA_INSS;
  inss.tetoINSS = Centavos(TETO_INSS_2026);
  regras_ = {inss};
  Dlg dlg;
  Inicializa(dlg);
  // The scripts are kept by dialog id. The INSS dialog comes up first, while the charges are being
  // loaded, and its result is already in the INSS field when the main dialog's script starts.
  usuario_.AoAbrir(CDlgRetencaoINSS::IDD)
      .Clica(CDlgRetencaoINSS::IDC_PERCENTUAL)
      .Digita("11")
      .Clica(CDlgRetencaoINSS::IDC_OUTRAS_EMPRESAS)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, CDlgRetencaoINSS::IDC_TETO), "8.475,55"); })
      .Clica(IDOK);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        // 4.000,00 under the ceiling less the 1.000,00 already paid: 11 %.
        EXPECT_EQ(Texto(janela, Dlg::IDC_INSS), "440,00");
        EXPECT_EQ(Texto(janela, Dlg::IDC_TIPO_RETENCAO), "IRRF PF");
      })
      .Clica(IDOK);
  ASSERT_TRUE(Executa(dlg));
  // Each failure is reported with its own text, which helps when a step fails in one of the two
  // dialogs.
  for (const auto& falha : usuario_.Falhas()) ADD_FAILURE() << falha;
  // Index 0 of the block is the INSS, so the other dialog's result reached the invoice.
  EXPECT_EQ(+valores_.regEncargos.cyValor[0].int64, Centavos(44000).int64);
  EXPECT_EQ(Hospedeiro().Recebidas(0x807D).size(), 1u);
}

TEST_F(DlgEncargosPessoaFisicaTest, IRRFDaPessoaFisicaAoSairDoCodigo)
{
  REG_REGRA_RETENCAO ir{};
  ir.mascara = MASCARA_IRRF | MASCARA_INSS;
  ir.evento = 4;
  ir.valorMinimo = Centavos(MINIMO_IRRF);
  std::strcpy(ir.codigo, "0588");
  regras_ = {ir};
  // The 1.000,00 answered here and the title's 4.000,00 make up the 5.000,00 checked in the IRRF
  // dialog.
  Hospedeiro().Responde(0x807E, [](WPARAM valor, LPARAM) {
    *reinterpret_cast<CY*>(valor) = Centavos(100000);
    return LRESULT{1};
  });
  // The IRRF dialog's script fills these while the main script is running, and a later step
  // compares them with the main dialog's fields; both lambdas must therefore capture them by
  // reference.
  std::string base, valor;
  Dlg dlg;
  Inicializa(dlg);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_CODIGO), "0588");
        EXPECT_EQ(Texto(janela, Dlg::IDC_BASE), "0,00") << "a natural person's base is left to the IRRF dialog";
      })
      .Clica(Dlg::IDC_CODIGO)
      .Clica(Dlg::IDC_BASE)
      .Clica(Dlg::IDC_VALOR_ENCARGO)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_BASE), base);
        EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR_RETENCAO), valor);
      })
      .Clica(Dlg::IDC_ADICIONAR_RETENCAO)
      .Clica(Dlg::IDC_GRID_RETENCOES, PontoDaLinha(1))
      .Clica(Dlg::IDC_ALTERAR_RETENCAO)
      .Clica(IDOK);
  // Queued after the main dialog's script but played in the middle of it, when the focus leaves
  // the code and the IRRF dialog opens.
  usuario_.AoAbrir(CDlgRetencaoIR::IDD)
      .Executa([&](CWnd& janela) {
        base = Texto(janela, CDlgRetencaoIR::IDC_BASE);
        valor = Texto(janela, CDlgRetencaoIR::IDC_VALOR);
        EXPECT_EQ(Texto(janela, CDlgRetencaoIR::IDC_TOTAL_CEDENTE), "5.000,00");
      })
      .Clica(IDOK);
  ASSERT_TRUE(Executa(dlg));
  EXPECT_TRUE(usuario_.Falhas().empty());
  // Guards the comparison above, which would also hold if both dialogs showed a zero retention.
  EXPECT_NE(valor, "0,00");
  ASSERT_EQ(valores_.nQuantidadeRetencoes, 1);
  EXPECT_EQ(valores_.retencoes[0].nTipo, RET_IRRF_PF);
  // Two dependants at 189,59: the altered row keeps the deduction shown.
  EXPECT_EQ(+valores_.retencoes[0].cyDependentes.int64, Centavos(2 * DEDUCAO_DEPENDENTE_2026).int64);
  EXPECT_NE(valores_.valoresIR[0].int64, 0) << "the computation is kept with the invoice";
  // Only the three questions about the month are kept, in the order received, so the check covers
  // both which ones were asked and when.
  std::vector<UINT> perguntas;
  for (const auto& recebida : Hospedeiro().Recebidas())
    if (recebida.mensagem >= 0x807D && recebida.mensagem <= 0x807F) perguntas.push_back(recebida.mensagem);
  // The INSS of the month when the charges are loaded, then the month's figures on leaving the code.
  EXPECT_EQ(perguntas, (std::vector<UINT>{0x807D, 0x807F, 0x807E, 0x807D}));
}

}  // namespace
