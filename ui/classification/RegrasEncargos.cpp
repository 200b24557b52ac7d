/*
 * Holds the decisions behind a withholding row: default rate and base, the matching rules, the
 * computed value, whether it is accounted, and what to ask before adding it. The functions keep no
 * state and work from the item, the process number and the supplier. AplicaRegrasDoTipo is the one
 * that also changes its input, as it updates the dependant deduction in the caller's rules.
 */
#include "ui/classification/RegrasEncargos.h"

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"
#include "ui/classification/CamposRetencao.h"

namespace {

bool EhItemIR(ItemTipoRetencao item) { return item == ItemTipoRetencao::IrrfPJ || item == ItemTipoRetencao::IrrfPF; }

bool EhItemContribuicao(ItemTipoRetencao item) { return !EhItemIR(item); }

CY Percentual(double valor) { return CyDeDouble(valor); }

}  // namespace

// The supplier's own income-tax rate counts only when positive and for a legal person. A natural
// person gets 0, any other supplier 1.5. The joint rate of 4.65 is the sum of the three separate
// ones, 0.65 + 3.0 + 1.0.
CY PercentualPadrao(ItemTipoRetencao item, const QVCFRT& fornecedor)
{
  switch (item) {
    case ItemTipoRetencao::IrrfPJ:
    case ItemTipoRetencao::IrrfPF: {
      const CY doFornecedor = GetCampoCY(fornecedor, CFRT_PERCENTUAL_IR);
      if (doFornecedor > 0.0 && EhPessoaJuridica(fornecedor)) return doFornecedor;
      return EhPessoaFisica(fornecedor) ? CY{} : Percentual(1.5);
    }
    case ItemTipoRetencao::PisCofinsCsll: return Percentual(4.65);
    case ItemTipoRetencao::Pis: return Percentual(0.65);
    case ItemTipoRetencao::Cofins: return Percentual(3.0);
    case ItemTipoRetencao::Csll: return Percentual(1.0);
  }
  return CY{};
}

CY BasePadrao(ItemTipoRetencao item, const QVCFRT& fornecedor, CY valorBruto)
{
  return EhItemIR(item) && EhPessoaFisica(fornecedor) ? CY{} : valorBruto;
}

// The two income-tax items are told apart by the other bits: IrrfPJ refuses a rule that also has
// ISS, INSS or PCC, while IrrfPF requires INSS. The contributions need the exact mask, so a rule
// combining several kinds matches none of them.
bool RegraCorrespondeAoItem(const REG_REGRA_RETENCAO& regra, ItemTipoRetencao item)
{
  const BYTE mascara = regra.mascara;
  switch (item) {
    case ItemTipoRetencao::IrrfPJ: return (mascara & MASCARA_IRRF) && !(mascara & (MASCARA_ISS | MASCARA_INSS | MASCARA_PCC));
    case ItemTipoRetencao::IrrfPF: return (mascara & MASCARA_IRRF) && (mascara & MASCARA_INSS);
    case ItemTipoRetencao::PisCofinsCsll: return mascara == MASCARA_PCC;
    case ItemTipoRetencao::Pis: return mascara == MASCARA_PIS;
    case ItemTipoRetencao::Cofins: return mascara == MASCARA_COFINS;
    case ItemTipoRetencao::Csll: return mascara == MASCARA_CSLL;
  }
  return false;
}

// The loop does not stop at a match, so with several matching rules the last one decides the code,
// the accounting flag and the deduction.
AplicacaoRegras AplicaRegrasDoTipo(const ContextoRegras& contexto, ItemTipoRetencao item, bool checkHabilitado)
{
  AplicacaoRegras aplicacao;
  const QVCFRT& fornecedor = *contexto.fornecedor;
  const bool calculaDependentes =
      item == ItemTipoRetencao::IrrfPF && contexto.processo == 2 && EhPessoaFisica(fornecedor);
  for (REG_REGRA_RETENCAO& regra : contexto.regras) {
    if (!RegraCorrespondeAoItem(regra, item)) continue;
    aplicacao.achou = true;
    // The length is bounded by the field size because the code may fill the field without a
    // terminator.
    aplicacao.codigo = CString(regra.codigo, static_cast<int>(strnlen(regra.codigo, sizeof regra.codigo)));
    if (!EhItemIR(item)) continue;
    aplicacao.contabiliza = regra.evento == 4 && checkHabilitado;
    if (!calculaDependentes) continue;
    const WORD data = DataDoEvento(*contexto.titulo, regra.evento);
    // Writes the deduction of the bracket in force on the event's date into the caller's rule.
    // With no such bracket the rule keeps the deduction it had.
    if (const auto* faixa = BuscaFaixaPorData(contexto.tabela, data)) regra.deducaoDependente = faixa->deducaoDependente;
    const CY porDependente = regra.deducaoDependente;
    // For example, 189.59 per dependant with 2 dependants gives 379.18.
    aplicacao.deducaoDependentes = porDependente * static_cast<double>(NumeroDependentes(fornecedor));
  }
  return aplicacao;
}

std::optional<CY> ValorNaEscolhaDoTipo(CY base, CY percentual)
{
  if (!(base > 0.0 && percentual > 0.0)) return std::nullopt;
  // For example, a base of 1234.56 at 4.65 gives 57.40704, rounded to 57.41.
  return CyDeDouble(Arredonda(DoubleDeCy(base) * DoubleDeCy(percentual) * 0.01, 2));
}

// No value comes back for IrrfPF, so leaving the field does not replace its amount with a plain
// percentage of the base.
std::optional<CY> ValorAoSairDoCampo(ItemTipoRetencao item, CY base, CY percentual)
{
  if (item == ItemTipoRetencao::IrrfPF || !(base > 0.0 && percentual > 0.0)) return std::nullopt;
  return ArredondaCurrency((percentual / 100.0) * base, 2);
}

bool ContabilizaRetencaoPadrao(WORD processo, ItemTipoRetencao item, bool checkHabilitado)
{
  bool contabiliza = false;
  if (processo == 2 || processo == 3) contabiliza = checkHabilitado && EhItemContribuicao(item);
  if (processo == 4 || processo == 5) contabiliza = checkHabilitado && item != ItemTipoRetencao::IrrfPJ;
  // Comes last on purpose of order: processes 3 and 5 end true whatever the checkbox and item gave
  // above. Process 2 needs the checkbox and a contribution, process 4 the checkbox and an item
  // other than IrrfPJ; other processes give false.
  if (processo == 3 || processo == 5) contabiliza = true;
  return contabiliza;
}

bool ContabilizaEncargoPadrao(WORD processo) { return processo == 3 || processo == 5; }

// A flag other than 'N' leaves the amount editable. With 'N', a positive amount is read-only in
// processes 3 and 5 even on a locked title, and an unlocked title makes it read-only in every
// process but 4.
bool ValorBlocoSomenteLeitura(CY valor, char flag, WORD processo, bool desbloqueado)
{
  if (flag != 'N') return false;
  return (valor > 0.0 && (processo == 3 || processo == 5)) || (desbloqueado && processo != 4);
}

// An empty result means the process has no say over the mark, which differs from false, the answer
// for an amount of 0 in processes 3 and 5.
std::optional<bool> MarcaContabilizaAoSair(WORD processo, CY valor)
{
  if (processo != 3 && processo != 5) return std::nullopt;
  return valor > 0.0;
}

// Takes the first rule whose mask is INSS alone, whereas RegraINSS takes the last; a ceiling of 0
// also results when there is none.
CY TetoINSS(RegrasLancamentoConst regras)
{
  for (const auto& regra : regras)
    if (regra.mascara == MASCARA_INSS) return regra.tetoINSS;
  return CY{};
}

// The last match wins, and a zeroed record, with mask 0, means no rule was found.
REG_REGRA_RETENCAO RegraIRPessoaFisica(RegrasLancamentoConst regras)
{
  REG_REGRA_RETENCAO escolhida{};
  for (const auto& regra : regras)
    if ((regra.mascara & MASCARA_IRRF) && (regra.mascara & (MASCARA_INSS | MASCARA_PCC))) escolhida = regra;
  return escolhida;
}

REG_REGRA_RETENCAO RegraINSS(RegrasLancamentoConst regras)
{
  REG_REGRA_RETENCAO escolhida{};
  for (const auto& regra : regras)
    if (regra.mascara == MASCARA_INSS) escolhida = regra;
  return escolhida;
}

// Works on its own copy of the title, so the caller's issue date stays as it was. Events other
// than 2 and 4 keep that date.
tagREG_RECPAGPS TituloNaDataDoEvento(tagREG_RECPAGPS titulo, BYTE evento)
{
  if (evento == 2 || evento == 4) titulo.emissao = DataDoEvento(titulo, evento);
  return titulo;
}

PerguntaRetencao PerguntaAoAdicionar(ItemTipoRetencao item, WORD processo, const QVCFRT& fornecedor,
                                     std::span<const CY, 7> valoresIR)
{
  if (EhItemContribuicao(item) && (EhSimplesFederal(fornecedor) || EhPessoaFisica(fornecedor)))
    return PerguntaRetencao::PessoaFisicaOuSimples;
  if (item == ItemTipoRetencao::IrrfPF && processo == 2 && EhPessoaFisica(fornecedor)) {
    // A zero sum over the seven amounts is taken as no computation made yet, which leads to the
    // question about deductions.
    CY soma{};
    for (const CY& valor : valoresIR) soma += valor;
    if (soma == 0.0) return PerguntaRetencao::SemDeducoes;
  }
  return PerguntaRetencao::Nenhuma;
}

int MensagemRetencaoRecusada(BYTE tipo) { return EhRetencaoIR(tipo) ? 2218 : 2217; }
