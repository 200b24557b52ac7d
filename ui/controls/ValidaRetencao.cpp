/*
 * Compares a new withholding with each existing row by a pairwise rule, stopping at the first
 * conflict, and gives kinds their column text.
 */
#include "ui/controls/ValidaRetencao.h"

namespace {

bool EhIR(BYTE tipo) { return tipo == 4 || tipo == 21 || tipo == 22 || tipo == 23; }
bool EhContribuicaoSeparada(BYTE tipo) { return tipo == 7 || tipo == 8 || tipo == 10; }
constexpr BYTE CONTRIBUICOES_JUNTAS = 16;

// nSequencia tells whether linha is the row being altered. Changing row 2 from kind 4 to 21 passes
// over itself but conflicts with a row 1 of kind 22. The tests of 16 against 7, 8 and 10 ignore
// nSequencia, so they hold even against the same row.
bool Conflita(const REG_ZR_RETENCAO& linha, const REG_ZR_RETENCAO& nova)
{
  const bool outraLinha = linha.nSequencia != nova.nSequencia;
  const BYTE t = linha.nTipo;
  const BYTE T = nova.nTipo;
  if (t == T && outraLinha) return true;
  if (T == CONTRIBUICOES_JUNTAS && EhContribuicaoSeparada(t)) return true;
  if (EhContribuicaoSeparada(T) && t == CONTRIBUICOES_JUNTAS) return true;
  return EhIR(T) && EhIR(t) && outraLinha;
}

}  // namespace

bool ValidaRetencao(std::span<const REG_ZR_RETENCAO> linhas, const REG_ZR_RETENCAO& nova)
{
  for (const REG_ZR_RETENCAO& linha : linhas)
    if (Conflita(linha, nova)) return false;
  return true;
}

CString TextoTipoRetencao(BYTE tipo, WORD processo)
{
  switch (tipo) {
    case 4: return processo == 2 || processo == 3 ? "IRRF PJ" : "IRRF";
    case 7: return "PIS";
    case 8: return "COFINS";
    case 10: return "CSLL";
    case 16: return "PIS/COFINS/CSLL";
    case 21: return "IRRF PJ (quinzenal)";
    case 22: return "IRRF PF";
    case 23: return "IRRF PF (quinzenal)";
    default: return CString();
  }
}
