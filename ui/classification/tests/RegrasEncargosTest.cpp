/*
 * Checks the withholding rules from the choice of a kind to the total withheld. Most tests walk a
 * table of named cases, fill zeroed records through small helpers, call the function and compare
 * raw CY units, with the case name printed on failure. Rules, supplier, title and bracket table
 * meet in a ContextoRegras for the choice of a kind, and rows, block and flags in an
 * EntradaTotalRetido for the total. Optional results are mapped to -1 so that "not changed" can
 * sit in the same column as an amount.
 */
#include "ui/classification/RegrasEncargos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TabelasPublicadas.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/CodigoLembrado.h"
#include "ui/classification/TotalRetido.h"

namespace {

using Item = ItemTipoRetencao;

// The minimum is given in cents. The event number selects which date of the title counts: 4 the
// due date, 2 the entry or exit date, 0 the issue date.
REG_REGRA_RETENCAO Regra(BYTE mascara, BYTE evento = 0, const char* codigo = "", long long minimo = 0,
                                     BYTE dispensa = 0)
{
  REG_REGRA_RETENCAO regra{};
  regra.mascara = mascara;
  regra.evento = evento;
  // Copying at most one byte less than the field into a zeroed record keeps the last byte zero, so
  // the code stays terminated even when a longer one is cut.
  std::strncpy(regra.codigo, codigo, sizeof regra.codigo - 1);
  regra.valorMinimo = Centavos(minimo);
  regra.dispensa = dispensa;
  return regra;
}

// The rate is in hundredths of a percent, so 200 is 2.00 %; zero stands for a supplier without a
// rate of its own. The number of dependants is narrowed to one byte and must stay below 256.
QVCFRT Fornecedor(char tipo, long long percentualIR = 0, int dependentes = 0)
{
  QVCFRT pessoa{};
  pessoa.tipoPessoa = tipo;
  SetCampoCY(pessoa, CFRT_PERCENTUAL_IR, Centavos(percentualIR));
  pessoa.byte2686 = static_cast<BYTE>(dependentes);
  return pessoa;
}

TEST(RegrasEncargos, MascaraViraTipoPelaPrimeiraLinhaQueCasa)
{
  // Order matters in the conversion: 1|2|4 gives 21, as 1|2 does, and not the 22 of 1|4. The same
  // holds for 2|16, which gives the 6 of bit 2, and for 4|8, which gives the 5 of bit 4. Masks 0
  // and 128 match no line and give 0.
  const struct {
    BYTE mascara, tipo;
  } casos[] = {
      {1, 4},  {1 | 2, 21}, {1 | 4, 22}, {1 | 8, 23}, {1 | 2 | 4, 21}, {2, 6},   {4, 5},   {8, 16},
      {16, 7}, {32, 8},     {64, 10},    {2 | 16, 6}, {0, 0},          {128, 0}, {4 | 8, 5},
  };
  // Widened to int so that the message shows the mask as a number and not as a character.
  for (const auto& caso : casos) EXPECT_EQ(ConverteMascaraRetencao(caso.mascara), caso.tipo) << int{caso.mascara};
}

// Rules 1, 2, 3, 4 and 7: choosing a kind.
struct CasoEscolha {
  const char* nome;
  Item item;
  WORD processo;
  QVCFRT fornecedor;
  std::vector<REG_REGRA_RETENCAO> regras;
  // Rates are in hundredths of a percent, base and value in cents.
  long long percentual, base, valor;   // valor -1: not changed
  const char* codigo;
  int contabilizaRegra;                 // -1: the rules set none
  long long dependentes;                // -1: not set
  // Default that depends on process, kind and the enabled box, checked apart from what the rules
  // set in contabilizaRegra.
  bool contabilizaPadrao;
};

TEST(RegrasEncargos, EscolhaDoTipoPropoeTaxaBaseValorCodigoEContabilizacao)
{
  // 10,000.00 in cents. At this base the expected value is a hundred times the rate column: 150,
  // or 1.50 %, gives 15000, or 150.00.
  const long long bruto = 1000000;
  // Where two rules match the kind, the later one overwrites the earlier: code 1708 with event 4
  // gives way to 3280 with event 0, and the accounting mark falls from 1 to 0. A rule of mask 8
  // serves the joint kind and not PIS alone, whose code stays empty. The natural person starts
  // with no rate and no base, hence no value, but gets the deduction for two dependants, 2 x
  // 189.59 = 379.18.
  const CasoEscolha casos[] = {
      {"PJ sem percentual proprio", Item::IrrfPJ, 2, Fornecedor('J'), {Regra(1, 4, "1708")}, 150, bruto, 15000, "1708", 1,
       -1, false},
      {"PJ com 2,0 %", Item::IrrfPJ, 2, Fornecedor('J', 200), {Regra(1, 1, "1708")}, 200, bruto, 20000, "1708", 0, -1,
       false},
      {"pessoa fisica sem taxa nem base", Item::IrrfPF, 2, Fornecedor('F', 0, 2), {Regra(1 | 4, 4, "0588")}, 0, 0, -1,
       "0588", 1, 2 * DEDUCAO_DEPENDENTE_2026, false},
      {"a ultima regra vence", Item::IrrfPJ, 4, Fornecedor('J'), {Regra(1, 4, "1708"), Regra(1, 0, "3280")}, 150, bruto,
       15000, "3280", 0, -1, false},
      {"PIS/COFINS/CSLL 4,65", Item::PisCofinsCsll, 2, Fornecedor('J'), {Regra(8, 0, "5952")}, 465, bruto, 46500,
       "5952", -1, -1, true},
      {"PIS", Item::Pis, 4, Fornecedor('J'), {Regra(8, 0, "5952")}, 65, bruto, 6500, "", -1, -1, true},
      {"COFINS no processo 3 contabiliza", Item::Cofins, 3, Fornecedor('J'), {}, 300, bruto, 30000, "", -1, -1, true},
      {"CSLL", Item::Csll, 5, Fornecedor(' '), {Regra(64, 0, "5987")}, 100, bruto, 10000, "5987", -1, -1, true},
      {"IRRF PJ no processo 5 contabiliza sempre", Item::IrrfPJ, 5, Fornecedor('J'), {}, 150, bruto, 15000, "", -1, -1,
       true},
      {"IRRF PJ no processo 4 nao contabiliza", Item::IrrfPJ, 4, Fornecedor('J'), {}, 150, bruto, 15000, "", -1, -1,
       false},
  };
  for (const CasoEscolha& caso : casos) {
    auto regras = caso.regras;
    tagREG_RECPAGPS titulo{};
    // The due date must fall within the 2026 table: the natural-person case has a rule of event 4,
    // which looks up the deduction per dependant by this date.
    titulo.vencimento = DataCompacta(10, 4, 2026);
    const auto tabela = TabelaIRRF2026();
    // The context keeps the addresses of the supplier and the title, so both have to live until
    // the rules have been applied.
    const ContextoRegras contexto{caso.processo, &caso.fornecedor, &titulo, Centavos(bruto), regras, tabela};

    const CY percentual = PercentualPadrao(caso.item, caso.fornecedor);
    const CY base = BasePadrao(caso.item, caso.fornecedor, contexto.valorBruto);
    EXPECT_EQ(percentual.int64, Centavos(caso.percentual).int64) << caso.nome;
    EXPECT_EQ(base.int64, Centavos(caso.base).int64) << caso.nome;
    const auto valor = ValorNaEscolhaDoTipo(base, percentual);
    // The expected -1 is tested before conversion, because Centavos(-1) would be -100 and would
    // not equal the -1 that stands for an empty optional.
    EXPECT_EQ(valor ? valor->int64 : -1, caso.valor < 0 ? -1 : Centavos(caso.valor).int64) << caso.nome;

    const AplicacaoRegras aplicacao = AplicaRegrasDoTipo(contexto, caso.item, true);
    EXPECT_STREQ(aplicacao.codigo, caso.codigo) << caso.nome;
    // Three outcomes share one number: 1 and 0 for a mark set by a rule, -1 when the rules leave
    // it alone.
    EXPECT_EQ(aplicacao.contabiliza ? int{*aplicacao.contabiliza} : -1, caso.contabilizaRegra) << caso.nome;
    EXPECT_EQ(aplicacao.deducaoDependentes ? aplicacao.deducaoDependentes->int64 : -1,
              caso.dependentes < 0 ? -1 : Centavos(caso.dependentes).int64)
        << caso.nome;
    // The last argument tells whether the accounting box is enabled.
    EXPECT_EQ(ContabilizaRetencaoPadrao(caso.processo, caso.item, true), caso.contabilizaPadrao) << caso.nome;
  }
}

TEST(RegrasEncargos, DeducaoPorDependenteVemDaFaixaVigenteNaDataDoEvento)
{
  auto tabela = TabelaIRRF2026();
  // Closing the open-ended brackets at the end of 2026 gives the table a last day, so that a date
  // in 2027 finds no bracket.
  for (auto& faixa : tabela) faixa.fim = DataCompacta(31, 12, 2026);
  const QVCFRT fornecedor = Fornecedor('F', 0, 3);
  tagREG_RECPAGPS titulo{};
  // The three dates fall before, inside and after the validity of the table, so the result shows
  // which of them the event selected.
  titulo.emissao = DataCompacta(20, 12, 2025);
  titulo.vencimento = DataCompacta(5, 1, 2026);
  titulo.dataEntSai = DataCompacta(2, 1, 2027);
  // A bracket in force gives the deduction per dependant, 3 x 189.59 = 568.77. Without one the
  // amount in the rule is used: 3 x 100.00 = 300.00 for the 2027 date, and zero when the rule
  // holds zero.
  const struct {
    const char* nome;
    BYTE evento;
    long long deducaoRegra, esperado;
  } casos[] = {
      {"pagamento: vencimento em 2026", 4, 0, 3 * DEDUCAO_DEPENDENTE_2026},
      {"emissao em 2025, sem faixa e regra zerada", 0, 0, 0},
      {"entrada em 2027, sem faixa: fica o valor da regra", 2, 10000, 30000},
  };
  for (const auto& caso : casos) {
    // The mask needs both bits, 1 and 4, to serve income tax of a natural person.
    std::vector regras{Regra(1 | 4, caso.evento)};
    regras[0].deducaoDependente = Centavos(caso.deducaoRegra);
    const ContextoRegras contexto{2, &fornecedor, &titulo, Centavos(100000), regras, tabela};
    const AplicacaoRegras aplicacao = AplicaRegrasDoTipo(contexto, Item::IrrfPF, true);
    // An assertion that ends the test, since the next line dereferences the optional and may not
    // do so when it is empty.
    ASSERT_TRUE(aplicacao.deducaoDependentes.has_value()) << caso.nome;
    EXPECT_EQ(aplicacao.deducaoDependentes->int64, Centavos(caso.esperado).int64) << caso.nome;
  }
}

// Rules 4 and 5: the value on choosing a kind and on leaving base or rate.
TEST(RegrasEncargos, ValorArredondadoACentavos)
{
  // 333.33 at 1.5 % is 4.99995, which rounds to 5.00. A zero base or rate returns no value, so an
  // amount already on screen is kept instead of being replaced by zero. For a natural person
  // 1,000.00 at 1.5 % gives 15.00 on choosing the kind, yet nothing on leaving the field.
  const struct {
    const char* nome;
    Item item;
    long long base, percentual;
    long long naEscolha, aoSair;   // -1: not changed
  } casos[] = {
      {"333,33 a 1,5 % da 5,00", Item::IrrfPJ, 33333, 150, 500, 500},
      {"10.000,00 a 4,65 %", Item::PisCofinsCsll, 1000000, 465, 46500, 46500},
      {"base zero nao muda", Item::Pis, 0, 65, -1, -1},
      {"taxa zero nao muda", Item::Pis, 100000, 0, -1, -1},
      {"IRRF PF ao sair fica para o dialogo", Item::IrrfPF, 100000, 150, 1500, -1},
  };
  for (const auto& caso : casos) {
    const auto escolha = ValorNaEscolhaDoTipo(Centavos(caso.base), Centavos(caso.percentual));
    // Unlike the calculation on choosing, this one takes the kind, because the natural-person
    // income tax has to be left out.
    const auto sair = ValorAoSairDoCampo(caso.item, Centavos(caso.base), Centavos(caso.percentual));
    EXPECT_EQ(escolha ? escolha->int64 : -1, caso.naEscolha < 0 ? -1 : Centavos(caso.naEscolha).int64) << caso.nome;
    EXPECT_EQ(sair ? sair->int64 : -1, caso.aoSair < 0 ? -1 : Centavos(caso.aoSair).int64) << caso.nome;
  }
}

// Rule 6: which kinds remember the income-tax code typed and which propose it.
TEST(RegrasEncargos, CodigoDoIRLembradoEProposto)
{
  // Remembering and proposing are separate answers: for legal persons the code is remembered in
  // processes 2 and 4 but proposed in 4 alone. For natural persons process 5 gives both and
  // process 2 neither.
  const struct {
    Item item;
    WORD processo;
    bool lembra, propoe;
  } casos[] = {
      {Item::IrrfPJ, 2, true, false},  {Item::IrrfPJ, 4, true, true},  {Item::IrrfPF, 2, false, false},
      {Item::IrrfPF, 5, true, true},   {Item::Pis, 4, false, false},   {Item::PisCofinsCsll, 5, false, false},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(LembraCodigo(caso.item, caso.processo), caso.lembra) << int(caso.item) << " " << caso.processo;
    EXPECT_EQ(PropoeCodigoLembrado(caso.item, caso.processo), caso.propoe) << int(caso.item) << " " << caso.processo;
  }
}

// Rules 7 and 8: accounting defaults and the read-only amounts of the block.
TEST(RegrasEncargos, ContabilizacaoEBloqueioDoBloco)
{
  EXPECT_FALSE(ContabilizaEncargoPadrao(2));
  EXPECT_TRUE(ContabilizaEncargoPadrao(3));
  EXPECT_FALSE(ContabilizaEncargoPadrao(4));
  EXPECT_TRUE(ContabilizaEncargoPadrao(5));
  EXPECT_FALSE(ContabilizaRetencaoPadrao(2, Item::Pis, false)) << "box disabled";
  // The kind matters as well as the process: in process 4 this default is on for natural persons,
  // while the cases of the choice test expect it off for legal persons.
  EXPECT_TRUE(ContabilizaRetencaoPadrao(4, Item::IrrfPF, true));

  // In process 3 an amount is locked when it is not zero and its flag is 'N'; with 'S', or at
  // zero, it stays editable. In an unlocked block of process 2 the 'N' alone is enough, even at
  // zero, whereas process 4 leaves the field open.
  const struct {
    const char* nome;
    long long valor;
    char flag;
    WORD processo;
    bool desbloqueado, somenteLeitura;
  } casos[] = {
      {"processo 3, 100,00 com N", 10000, 'N', 3, false, true},
      {"processo 3, 100,00 com S", 10000, 'S', 3, false, false},
      {"processo 3, zero com N", 0, 'N', 3, false, false},
      {"desbloqueado com N no processo 2", 0, 'N', 2, true, true},
      {"desbloqueado com N no processo 4", 0, 'N', 4, true, false},
      {"processo 2 bloqueado", 10000, 'N', 2, false, false},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(ValorBlocoSomenteLeitura(Centavos(caso.valor), caso.flag, caso.processo, caso.desbloqueado),
              caso.somenteLeitura)
        << caso.nome;
  // A nonzero amount in process 3 sets the mark and a zero one in process 5 clears it. Process 2
  // gives no answer, which must stay distinct from false.
  EXPECT_EQ(MarcaContabilizaAoSair(3, Centavos(1)), std::optional<bool>(true));
  EXPECT_EQ(MarcaContabilizaAoSair(5, CY{}), std::optional<bool>(false));
  EXPECT_EQ(MarcaContabilizaAoSair(2, Centavos(1)), std::nullopt);
}

// Rules 9 and 10: which rules feed the INSS and IRRF dialogs.
TEST(RegrasEncargos, RegrasDosDialogosDePessoaFisica)
{
  // The two INSS rules differ in ceiling and code, so the results tell them apart: the ceiling
  // expected is that of the first, the code that of the last.
  auto primeiraINSS = Regra(4, 0, "2100");
  primeiraINSS.tetoINSS = Centavos(TETO_INSS_2026);
  auto segundaINSS = Regra(4, 0, "2101");
  segundaINSS.tetoINSS = Centavos(100);
  // The order of the rules is part of the test. Two of them serve the natural-person income tax,
  // with masks 1|4 and 1|8, and the later one, code 0561, is expected.
  const std::vector regras{Regra(1), primeiraINSS, Regra(1 | 4, 4, "0588"), Regra(1 | 8, 2, "0561"), segundaINSS};
  EXPECT_EQ(TetoINSS(regras).int64, Centavos(TETO_INSS_2026).int64);
  EXPECT_STREQ(RegraIRPessoaFisica(regras).codigo, "0561");
  EXPECT_STREQ(RegraINSS(regras).codigo, "2101");
  // Without an INSS rule the ceiling is zero and not an error.
  EXPECT_EQ(TetoINSS(std::vector{Regra(1)}).int64, 0);

  tagREG_RECPAGPS titulo{};
  // Small distinct numbers serve as dates, so the result shows which field was copied. Events 2
  // and 4 put their own date into emissao of the returned title, while event 0 leaves the issue
  // date as it was.
  titulo.emissao = 1;
  titulo.dataEntSai = 2;
  titulo.vencimento = 4;
  EXPECT_EQ(TituloNaDataDoEvento(titulo, 2).emissao, 2);
  EXPECT_EQ(TituloNaDataDoEvento(titulo, 4).emissao, 4);
  EXPECT_EQ(TituloNaDataDoEvento(titulo, 0).emissao, 1);
}

// Rule 11: the questions before adding, and the message of a refused row.
TEST(RegrasEncargos, PerguntasAntesDeAdicionar)
{
  QVCFRT simples = Fornecedor('J');
  // A legal person carrying this mark gets the same question as a natural person when PIS, COFINS
  // and CSLL are withheld together.
  simples.byte1959 = 'S';
  const CY nada[7] = {};
  CY confirmados[7] = {};
  // One nonzero amount among the seven is enough to count as calculated and to suppress the
  // question about missing deductions.
  confirmados[5] = Centavos(100);
  const struct {
    const char* nome;
    Item item;
    WORD processo;
    QVCFRT fornecedor;
    // Points to an array that must hold seven amounts, because the call below wraps it in a span
    // of fixed size seven.
    const CY* valores;
    PerguntaRetencao esperada;
  } casos[] = {
      {"PIS de pessoa fisica", Item::Pis, 4, Fornecedor('F'), nada, PerguntaRetencao::PessoaFisicaOuSimples},
      {"PCC de simples federal", Item::PisCofinsCsll, 2, simples, nada, PerguntaRetencao::PessoaFisicaOuSimples},
      {"PCC de PJ", Item::PisCofinsCsll, 2, Fornecedor('J'), nada, PerguntaRetencao::Nenhuma},
      {"IRRF PF sem calculo", Item::IrrfPF, 2, Fornecedor('F'), nada, PerguntaRetencao::SemDeducoes},
      {"IRRF PF calculado", Item::IrrfPF, 2, Fornecedor('F'), confirmados, PerguntaRetencao::Nenhuma},
      {"IRRF PF no processo 4", Item::IrrfPF, 4, Fornecedor('F'), nada, PerguntaRetencao::Nenhuma},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(PerguntaAoAdicionar(caso.item, caso.processo, caso.fornecedor, std::span<const CY, 7>(caso.valores, 7)),
              caso.esperada)
        << caso.nome;
  EXPECT_EQ(MensagemRetencaoRecusada(RET_IRRF_PF_QUINZENAL), 2218);
  EXPECT_EQ(MensagemRetencaoRecusada(RET_PIS), 2217);
}

// Builds one withheld row with the amount in cents; 'S' or 'N' in the last argument decides,
// together with the rules, whether the row enters the total.
REG_ZR_RETENCAO Retencao(BYTE tipo, long long valor, char contabiliza)
{
  REG_ZR_RETENCAO linha{};
  linha.nTipo = tipo;
  linha.cyValor = Centavos(valor);
  linha.cContabiliza = contabiliza;
  return linha;
}

// Rule 12: the net total withheld now, paths A and B.
struct CasoTotal {
  const char* nome;
  WORD processo;
  bool publica;
  // The supplier's flag. With publica and processo it selects the path: 'S' leads to path A in
  // processes 2 and 3, and a public company does so by itself.
  char flag;
  long long valorTitulo;
  std::vector<REG_ZR_RETENCAO> retencoes;
  std::vector<REG_REGRA_RETENCAO> regras;
  long long total;
  bool aviso2026;
};

TEST(RegrasEncargos, TotalRetidoPelosCaminhosAEB)
{
  const auto irPJ = Retencao(RET_IRRF_PJ, 1500, 'S');
  const auto pcc = Retencao(RET_PCC, 23250, 'N');
  // Limits are exclusive: a title of exactly 666.00 or 5,000.00 withholds nothing and one cent
  // more does. The minimum of a rule is compared with the row, so 15.00 against 20.00 drops out.
  // In path B a matched row counts even with 'S', while an unmatched one needs 'N'. In path A the
  // legal-person income tax counts with 'S' but a contribution with 'S' does not.
  const CasoTotal casos[] = {
      // Path B: company not public, supplier's flag not 'S'.
      {"B: IRRF PJ com titulo 666,00 nao retem", 2, false, 'N', 66600, {irPJ}, {Regra(1, 4, "", 1000)}, 0, false},
      {"B: IRRF PJ com titulo 666,01 retem", 2, false, 'N', 66601, {irPJ}, {Regra(1, 4, "", 1000)}, 1500, false},
      {"B: IRRF abaixo do minimo nao retem", 2, false, 'N', 100000, {irPJ}, {Regra(1, 2, "", 2000)}, 0, false},
      // Mended: two matching rules with conditions true counted the row twice.
      {"B: duas regras casando contam a linha uma vez", 2, false, 'N', 100000, {irPJ},
       {Regra(1, 4, "", 1000), Regra(1, 2, "", 1000)}, 1500, false},
      {"B: PCC dispensado ate 5.000,00", 2, false, 'N', 500000, {pcc}, {Regra(8, 0, "", 0, 1)}, 0, false},
      {"B: PCC retido acima de 5.000,00", 2, false, 'N', 500001, {pcc}, {Regra(8, 0, "", 0, 1)}, 23250, false},
      {"B: PCC casado conta mesmo com S", 2, false, 'N', 900000, {Retencao(RET_PCC, 23250, 'S')}, {Regra(8)}, 23250,
       false},
      {"B: linha sem regra com S nao conta", 2, false, 'N', 900000, {Retencao(RET_PIS, 650, 'S')}, {}, 0, false},
      {"B: linha sem regra com N conta", 2, false, 'N', 900000, {Retencao(RET_PIS, 650, 'N')}, {}, 650, false},
      {"B: IRRF PJ no processo 4 conta com N", 4, false, 'N', 900000, {Retencao(RET_IRRF_PJ, 1500, 'N')}, {}, 1500,
       false},
      {"B: titulo zero avisa 2026", 2, false, 'N', 0, {pcc}, {Regra(8, 0, "", 0, 1)}, 0, true},
      // Path A: public company, or a supplier marked to withhold in process kinds 2 and 3.
      {"A: publica e fornecedor S, IR conta com S", 4, true, 'S', 100000, {irPJ}, {}, 1500, false},
      {"A: publica processo 5, PCC dispensado sempre", 5, true, 'N', 900000, {pcc}, {Regra(8, 0, "", 0, 3)}, 0, false},
      {"A: fornecedor S no processo 3, PCC com N", 3, false, 'S', 900000, {pcc}, {Regra(8, 0, "", 0, 1)}, 23250, false},
      {"A: contribuicao com S nao conta", 2, false, 'S', 900000, {Retencao(RET_COFINS, 3000, 'S')}, {}, 0, false},
  };
  for (const CasoTotal& caso : casos) {
    REG_ZR_ENCARGOS bloco{};
    // The amounts of the block are zero and its marks all 'S', so the totals of these cases come
    // from the withheld rows alone.
    std::memset(bloco.cContabiliza, 'S', sizeof bloco.cContabiliza);
    const EntradaTotalRetido entrada{{}, caso.retencoes, &bloco, caso.regras, caso.processo, caso.publica, caso.flag,
                                     Centavos(caso.valorTitulo)};
    const TotalRetido total = CalculaTotalRetido(entrada);
    EXPECT_EQ(total.total.int64, Centavos(caso.total).int64) << caso.nome;
    EXPECT_EQ(total.avisaTituloSemValor, caso.aviso2026) << caso.nome;
    // Each case carries 'N' or 'S' as the supplier's flag, so the warning about an unset flag must
    // stay off.
    EXPECT_FALSE(total.avisaFlagRetencao) << caso.nome;
  }
}

TEST(RegrasEncargos, TotalRetidoSomaEncargosEBlocoMasNuncaICMSNemIPI)
{
  REG_ZR_DESCONTO descontos[2] = {};
  // Of the two discounts the first, 10.00 with 'N', enters the total and the second, 50.00 with
  // 'S', stays out.
  descontos[0].cyValor = Centavos(1000);
  descontos[0].cContabiliza = 'N';
  descontos[1].cyValor = Centavos(5000);
  descontos[1].cContabiliza = 'S';
  REG_ZR_ENCARGOS bloco{};
  for (int slot = 0; slot < QUANTIDADE_VALORES_BLOCO; ++slot) {
    // Each slot holds twice the amount of the one before, so every combination of slots has its
    // own sum and a wrong total shows which slot was counted or missed.
    bloco.cyValor[slot] = Centavos(100LL << slot);
    bloco.cContabiliza[slot] = 'N';
  }
  bloco.cContabiliza[2] = 'S';   // IRPJ accounted at settlement
  // The flag is zero, neither 'S' nor 'N', which is what raises the warning checked at the end.
  const EntradaTotalRetido entrada{descontos, {}, &bloco, {}, 2, false, 0, Centavos(100000)};
  // The expected total is 10.00 from the discount plus 459.00 from the block, 469.00 in all.
  const TotalRetido total = CalculaTotalRetido(entrada);
  // INSS 1 + ISS 2 + FUNRURAL 8 + Caução 64 + Outros 128 + 256, in hundreds of cents; ICMS 16 and IPI 32 never.
  EXPECT_EQ(total.total.int64, Centavos(1000 + 100 * (1 + 2 + 8 + 64 + 128 + 256)).int64);
  EXPECT_TRUE(total.avisaFlagRetencao) << "the supplier's flag was never set: message 2260";
}

}  // namespace
