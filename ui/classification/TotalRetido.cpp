/*
 * Adds up what an invoice withholds now, from the charges, the withholding rows and the block's
 * slots in turn. One path is picked for the whole invoice, and that path answers each row with its
 * full value or zero. Path B also writes to the result, to raise the zero-title warning.
 */
#include "ui/classification/TotalRetido.h"

#include "framework/CurrencyOperadores.h"

namespace {

constexpr double LIMITE_DISPENSA = 5000.0;
constexpr double LIMITE_IR_PJ = 666.0;
constexpr BYTE MASCARAS_CONTRIBUICAO = MASCARA_PCC | MASCARA_PIS | MASCARA_COFINS | MASCARA_CSLL;
// Slots of the block that never count: ICMS and IPI.
constexpr int SLOT_ICMS = 4;
constexpr int SLOT_IPI = 5;

bool ConverteNoTipo(const REG_REGRA_RETENCAO& regra, BYTE tipo)
{
  return ConverteMascaraRetencao(regra.mascara) == tipo;
}

// Code 3 waives at any title value; code 1 waives up to and including the limit, so 5,000.00 is
// waived and 5,000.01 is not.
bool Dispensa(const REG_REGRA_RETENCAO& regra, CY valorTitulo)
{
  return regra.dispensa == 3 || (regra.dispensa == 1 && valorTitulo <= LIMITE_DISPENSA);
}

bool ProcessoPJ(WORD processo) { return processo == 2 || processo == 3; }

// Whether an income-tax rule makes the row's value count now (path B).
bool RegraIRRetemAgora(const REG_REGRA_RETENCAO& regra, CY valor, CY valorTitulo)
{
  const CY minimo = regra.valorMinimo;
  // Tested before the event, so a row under the rule's minimum fails even for events 1 and 2; a
  // row equal to it passes.
  if (valor < minimo) return false;
  const BYTE m = regra.mascara;
  const bool ir = m & MASCARA_IRRF;
  if (regra.evento == 1 || regra.evento == 2) return true;
  if (regra.evento != 4 || !ir) return false;
  // For event 4, income tax alone needs a title above 666.00 and the ISS bit one above 5,000.00,
  // while the INSS or PCC bit needs no title limit.
  if (!(m & (MASCARA_ISS | MASCARA_INSS | MASCARA_PCC))) return valorTitulo > LIMITE_IR_PJ;
  const bool quinzenalPJ = (m & MASCARA_ISS) && valorTitulo > LIMITE_DISPENSA;
  const bool pessoaFisica = m & (MASCARA_INSS | MASCARA_PCC);
  return quinzenalPJ || pessoaFisica;
}

CY CaminhoA(const EntradaTotalRetido& e, const REG_ZR_RETENCAO& linha)
{
  const BYTE tipo = linha.nTipo;
  if (EhContribuicao(tipo)) {
    // One matching rule that waives is enough to drop the row, whatever its accounting flag.
    for (const auto& regra : e.regras)
      if (ConverteNoTipo(regra, tipo) && Dispensa(regra, e.valorTitulo)) return CY{};
    return linha.cContabiliza == 'N' ? linha.cyValor : CY{};
  }
  return linha.cContabiliza == 'N' || EhRetencaoIR(tipo) ? linha.cyValor : CY{};
}

CY CaminhoB(const EntradaTotalRetido& e, const REG_ZR_RETENCAO& linha, TotalRetido& resultado)
{
  const BYTE tipo = linha.nTipo;
  bool casada = false;
  bool retemPorRegra = false;
  for (const auto& regra : e.regras) {
    if (!ConverteNoTipo(regra, tipo)) continue;
    casada = true;
    if (EhRetencaoIR(tipo) && ProcessoPJ(e.processo) && RegraIRRetemAgora(regra, linha.cyValor, e.valorTitulo))
      retemPorRegra = true;
  }
  if (retemPorRegra) return linha.cyValor;
  // A matched income-tax row that no rule retained counts zero here, even with flag 'N'.
  if (casada && EhRetencaoIR(tipo) && ProcessoPJ(e.processo)) return CY{};
  if (!casada && linha.cContabiliza == 'S') return CY{};
  const bool retidoNaBaixa = (tipo == RET_IRRF_PJ && (e.processo == 4 || e.processo == 5)) ||
                             tipo == RET_INSS || tipo == RET_ISS || tipo == RET_OUTRA;
  // These kinds follow the row's own flag; the waiver rules below are not consulted for them.
  if (retidoNaBaixa) return linha.cContabiliza == 'N' ? linha.cyValor : CY{};
  if (!e.empresaPublica && e.flagRetencaoFornecedor != 'S') {
    bool devida = true;
    for (const auto& regra : e.regras) {
      if (!(regra.mascara & MASCARAS_CONTRIBUICAO) || !ConverteNoTipo(regra, tipo)) continue;
      if (Dispensa(regra, e.valorTitulo)) devida = false;
      // Raised for a matching contribution rule whether or not it waives; the amount is
      // unaffected.
      if (e.valorTitulo == 0.0) resultado.avisaTituloSemValor = true;
    }
    if (!devida) return CY{};
  }
  return linha.cyValor;
}

}  // namespace

bool SegueCaminhoA(bool empresaPublica, char flagRetencaoFornecedor, WORD processo)
{
  const bool marcado = flagRetencaoFornecedor == 'S';
  // A public body needs either the mark or process 4 or 5, so an unmarked one in process 2 takes
  // path B. Other companies need both the mark and process 2 or 3.
  if (empresaPublica) return marcado || processo == 4 || processo == 5;
  return marcado && ProcessoPJ(processo);
}

TotalRetido CalculaTotalRetido(const EntradaTotalRetido& e)
{
  TotalRetido resultado;
  for (const auto& desconto : e.descontos)
    if (desconto.cContabiliza == 'N') resultado.total += CY(desconto.cyValor);

  // An unset flag only warns: the sum goes on as for an unmarked supplier.
  resultado.avisaFlagRetencao = e.flagRetencaoFornecedor == 0;
  const bool caminhoA = SegueCaminhoA(e.empresaPublica, e.flagRetencaoFornecedor, e.processo);
  for (const auto& linha : e.retencoes)
    resultado.total += caminhoA ? CaminhoA(e, linha) : CaminhoB(e, linha, resultado);

  if (e.bloco != nullptr) {
    for (int slot = 0; slot < QUANTIDADE_VALORES_BLOCO; ++slot) {
      if (slot == SLOT_ICMS || slot == SLOT_IPI) continue;
      if (e.bloco->cContabiliza[slot] == 'N') resultado.total += CY(e.bloco->cyValor[slot]);
    }
  }
  return resultado;
}
