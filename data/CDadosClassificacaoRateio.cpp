// Re-apportionment of the classification over a new amount (ClassificaValor).
#include "data/CDadosClassificacao.h"

#include "framework/CQVCurrencyEx.h"
#include "framework/CurrencyOperadores.h"

namespace {

// a × b ÷ c in double, to the cent, halves away from zero; 0 for c = 0.
CY Proporcao(CY a, CY b, CY c)
{
  if (c.int64 == 0)
    return CY{};
  const double exato = DoubleDeCy(a) * DoubleDeCy(b) / DoubleDeCy(c);
  return CQVCurrencyEx(true, CQVCurrencyEx::MODO_MEIO_PARA_CIMA, CQVCurrencyEx(exato)).GetValor();
}

// The product stays in integer units, so the target can be compared for exact equality with a sum
// of amounts.
CY Vezes(CY valor, WORD n) { return CyDe(valor.int64 * n); }

bool PertenceALinha(const REG_ZR_GERENCIAL& gerencial, WORD conta, LONG numero)
{
  // Owner 0 fits any line with the same account. ClassificaValor then writes the line's number
  // into the entry, so the first line to reach it keeps it.
  const LONG dono = gerencial.lLinha;
  return gerencial.iConta == conta && (dono == numero || dono == 0);
}

// The management lines of one accounting line inside the holder's array.
struct ListaGerencial {
  REG_ZR_GERENCIAL* linhas;
  WORD qtde;
};

// Corrects the groups between `primeira` and `ultima` so that each adds up
// to `parcela`, spreading the excess `diferenca` over them.
void CorrigeGrupos(ListaGerencial g, WORD conta, LONG numero, int primeira, int ultima, CY parcela, CY diferenca)
{
  // The first pass only counts the groups, which sets the limit that ends a group in the second.
  // With a parcela of 100.00, entries of 33.34 three times and 50.00 twice exceed 200.00 by 0.02:
  // two groups are counted, the limit is 100.01, the third entry brings the sum to 100.02 and
  // drops to 33.32, and the last two close at 100.00 unchanged.
  LONG grupos = 0;
  CY soma{};
  for (int k = primeira; k <= ultima; ++k) {
    if (!PertenceALinha(g.linhas[k], conta, numero))
      continue;
    const CY valor = CY(g.linhas[k].vValor);
    soma += valor;
    if (soma > parcela) {
      ++grupos;
      soma = valor;
    } else if (k == ultima && soma > CY{}) {
      ++grupos;
    }
  }
  if (grupos == 0)
    return;
  const CY limite = parcela + CyDe(diferenca.int64 / grupos);
  soma = CY{};
  for (int k = primeira; k <= ultima; ++k) {
    if (!PertenceALinha(g.linhas[k], conta, numero))
      continue;
    soma += CY(g.linhas[k].vValor);
    if (soma == parcela) {
      soma = CY{};
    } else if (soma >= limite || k == ultima) {
      g.linhas[k].vValor = CY(g.linhas[k].vValor) + (parcela - soma);
      soma = CY{};
    }
  }
}

// The last line took `correcao`: its groups (each adding up to `anterior`)
// take it on the line that closes them.
void CorrigeUltimaLinha(ListaGerencial g, WORD conta, LONG numero, CY anterior, CY correcao, CY novo, WORD n)
{
  // When the line goes from 33.33 to 33.34 with two relationships, entries 20.00, 13.33 and 33.33
  // become 20.00, 13.34 and 33.34. Their total is then the target of 66.68, and the scan stops
  // before it touches later entries.
  const CY alvo = Vezes(novo, n);
  CY soma{};
  CY total{};
  for (WORD k = 0; k < g.qtde && total != alvo; ++k) {
    if (!PertenceALinha(g.linhas[k], conta, numero))
      continue;
    soma += CY(g.linhas[k].vValor);
    if (soma >= anterior) {
      g.linhas[k].vValor = CY(g.linhas[k].vValor) + correcao;
      soma = CY{};
    }
    total += CY(g.linhas[k].vValor);
  }
}

}  // namespace

void CDadosClassificacao::ClassificaValor(CY valor, CContaFin& conta, bool mantem, int modo)
{
  CContaFin exportada;
  GetContaFin(exportada);
  exportada.NumeraGerenciais();
  REG_ZR_GERENCIAL* gerenciaisExportados = exportada.GetGerenciais();
  // With the owners cleared, entries are matched by account alone, in array order.
  if (modo == 1)
    for (WORD k = 0; k < exportada.GetQtdeGerenciais(); ++k)
      gerenciaisExportados[k].lLinha = 0;
  conta.Inicializa(0, 0);
  conta.SetData(exportada.GetData());
  conta.SetContabeis(exportada.GetQtdeContabeis(), exportada.GetContabeis());
  conta.SetGerenciais(exportada.GetQtdeGerenciais(), gerenciaisExportados);

  REG_ZR_CONTABIL* linhas = conta.GetContabeis();
  const WORD qtde = conta.GetQtdeContabeis();
  const ListaGerencial g{conta.GetGerenciais(), conta.GetQtdeGerenciais()};
  // When the lines add up to zero, each new amount is worked out as zero and the whole of valor
  // lands on the last line through the closing correction.
  CY total{};
  for (WORD i = 0; i < qtde; ++i)
    total += CY(linhas[i].vValor);
  const WORD data = m_contas.empty() ? 0 : m_contas.front().GetData();

  CY somaNovos{};
  WORD relacionamentosUltima = 0;
  for (WORD i = 0; i < qtde; ++i) {
    REG_ZR_CONTABIL& linha = linhas[i];
    const WORD contaContabil = linha.iConta;
    const LONG numero = i + 1;
    const CY antigo = CY(linha.vValor);
    const CY novo = Proporcao(antigo, valor, total);
    CStringArray prefixos;
    const WORD n = Relacionamentos(contaContabil, linha.iFilial, data, prefixos);
    if (!mantem)
      linha.vValorNota = CY{};
    const CY alvo = Vezes(novo, n);
    CY soma{};
    int primeira = -1;
    int ultima = -1;
    // Stopping at the target leaves further unowned entries to the next line of the same account.
    // With no relationships the target is zero from the start, so no entry is scaled.
    for (WORD k = 0; k < g.qtde && soma != alvo; ++k) {
      REG_ZR_GERENCIAL& gerencial = g.linhas[k];
      if (!PertenceALinha(gerencial, contaContabil, numero))
        continue;
      gerencial.vValor = Proporcao(CY(gerencial.vValor), novo, antigo);
      gerencial.lLinha = numero;
      if (!mantem)
        gerencial.vValorNota = CY{};
      soma += CY(gerencial.vValor);
      if (primeira < 0)
        primeira = k;
      ultima = k;
    }
    if (soma > CY{} && soma != alvo)
      CorrigeGrupos(g, contaContabil, numero, primeira, ultima, novo, soma - alvo);
    linha.vValor = novo;
    linha.lPrimeiroGerencial = 0;
    linha.iMesAno = 0;
    somaNovos += novo;
    relacionamentosUltima = n;
  }
  if (qtde == 0 || somaNovos == valor)
    return;
  // Spreading 100.00 over three equal lines gives 33.33 each and 99.99 in all. The missing 0.01
  // goes to the last line, which becomes 33.34, and its entries are corrected to match.
  REG_ZR_CONTABIL& ultima = linhas[qtde - 1];
  const CY anterior = CY(ultima.vValor);
  const CY correcao = valor - somaNovos;
  ultima.vValor = anterior + correcao;
  CorrigeUltimaLinha(g, ultima.iConta, qtde, anterior, correcao, ultima.vValor, relacionamentosUltima);
}
