// The classification list's exchange with the holder CContaFin, and what it
// reads from its accounts (management lists, totals, complements).
#include "data/CDadosClassificacao.h"

#include <algorithm>
#include <map>

#include "framework/CQVCurrency.h"
#include "framework/CurrencyOperadores.h"

namespace {

// A holder complement is the account's text plus this mark, so GetContaFin adds it and
// BuscaRateioGerencial takes it off again.
constexpr char kFimComplemento = '\r';

// The holder keeps each complement closed by CR; the accounts keep it bare.
CString SemFechamento(const CString& complemento)
{
  const int tamanho = complemento.GetLength();
  // Only one closing CR is taken off, so a text ending in two keeps one. The length test keeps an
  // empty complement from being read at position -1.
  if (tamanho > 0 && complemento[tamanho - 1] == kFimComplemento)
    return complemento.Left(tamanho - 1);
  return complemento;
}

}  // namespace

void CDadosClassificacao::GetContaFin(CContaFin& conta) const
{
  conta.Inicializa(0, 0);
  // The holder has one date for all its lines, so a list loaded back from it gives the first
  // account's date to every account.
  conta.SetData(m_contas.empty() ? 0 : m_contas.front().GetData());
  std::vector<REG_ZR_CONTABIL> contabeis;
  for (std::size_t i = 0; i < m_contas.size(); ++i) {
    contabeis.push_back(m_contas[i].GetContabil());
    const CString& complemento = m_contas[i].GetComplemento();
    // Complements are filed under the account's position, the same index BuscaRateioGerencial asks
    // for; empty ones are left out.
    if (!complemento.IsEmpty())
      conta.AdicionaComplemento(static_cast<WORD>(i), complemento + CString("\r"));
  }
  conta.SetContabeis(static_cast<WORD>(contabeis.size()), contabeis.data());
  const std::vector<REG_ZR_GERENCIAL> gerenciais = Gerenciais(false);
  conta.SetGerenciais(static_cast<WORD>(gerenciais.size()), gerenciais.data());
}

bool CDadosClassificacao::ClassificacaoComeca(WORD contaGerencial, const CString& prefixo) const
{
  CString classificacao;
  // Success codes other than S_OK count as no text too. An empty prefix matches any account that
  // has a text, while an account without one matches nothing.
  if (m_leitor == nullptr || m_leitor->LeClassificacao(contaGerencial, classificacao) != S_OK)
    return false;
  return !classificacao.IsEmpty() && classificacao.Left(prefixo.GetLength()) == prefixo;
}

HRESULT CDadosClassificacao::BuscaRateioGerencial(CContaFin conta, bool adiciona)
{
  if (!adiciona)
    Limpa();
  const WORD data = conta.GetData();
  const REG_ZR_CONTABIL* contabeis = conta.GetContabeis();
  const REG_ZR_GERENCIAL* gerenciais = conta.GetGerenciais();
  const WORD qtdeGerenciais = conta.GetQtdeGerenciais();
  // The holder's management lines must follow the order of its accounting lines, because each scan
  // starts at the cursor and ends at the first entry of another account. For a line of 100.00 with
  // entries 60.00 and 40.00 under the first prefix and 100.00 under the second, relationship 0
  // closes at the second entry, relationship 1 rescans from the start and closes at the third, and
  // the cursor moves past it.
  WORD cursor = 0;
  for (WORD i = 0; i < conta.GetQtdeContabeis(); ++i) {
    const REG_ZR_CONTABIL linha = contabeis[i];
    CStringArray prefixos;
    const WORD relacionamentos = Relacionamentos(linha.iConta, linha.iFilial, data, prefixos);
    // The account is added without apportionment, since its management lines come from the holder.
    // On a failure the accounts loaded before it stay in the list.
    const HRESULT status = AdicionaConta(linha, data, false, SemFechamento(conta.GetComplemento(i)), true);
    if (status != S_OK)
      return status;
    CZRContaEmpresarial& nova = m_contas.back();
    // Owner numbers start at 1, and counting the whole list keeps them right when lines are added
    // behind existing accounts.
    const LONG posicao = static_cast<LONG>(m_contas.size());
    const WORD inicio = cursor;
    for (WORD j = 0; j < relacionamentos; ++j) {
      CY soma{};
      for (WORD k = inicio; k < qtdeGerenciais && gerenciais[k].iConta == linha.iConta; ++k) {
        if (j >= prefixos.GetSize() || !ClassificacaoComeca(gerenciais[k].iContaGerencial, prefixos[j]))
          continue;
        REG_ZR_GERENCIAL gerencial = gerenciais[k];
        gerencial.lLinha = posicao;
        nova.AdicionaGerencial(gerencial);
        soma += CY(gerencial.vValor);
        if (soma == CY(linha.vValor)) {
          cursor = static_cast<WORD>(k + 1);
          break;
        }
      }
    }
  }
  return S_OK;
}

HRESULT CDadosClassificacao::SetContas(WORD qtdeContabeis, const REG_ZR_CONTABIL* contabeis, WORD qtdeGerenciais,
                                       const REG_ZR_GERENCIAL* gerenciais, bool /*adiciona*/)
{
  CContaFin conta;
  conta.SetContabeis(qtdeContabeis, contabeis);
  conta.SetGerenciais(qtdeGerenciais, gerenciais);
  return BuscaRateioGerencial(conta, false);
}

HRESULT CDadosClassificacao::SetTexto(BSTR texto)
{
  CContaFin conta;
  conta.SetTexto(texto);
  return BuscaRateioGerencial(conta, false);
}

std::vector<REG_ZR_GERENCIAL> CDadosClassificacao::Gerenciais(bool consolida) const
{
  std::vector<REG_ZR_GERENCIAL> resultado;
  if (!consolida) {
    for (const CZRContaEmpresarial& conta : m_contas)
      resultado.insert(resultado.end(), conta.Gerenciais().begin(), conta.Gerenciais().end());
    return resultado;
  }
  std::map<WORD, std::size_t> porContaGerencial;
  for (const CZRContaEmpresarial& conta : m_contas) {
    if (conta.GetContabil().cAuxiliar != 0)
      continue;
    // Block numbers restart with each account and go up when the running sum reaches the account's
    // value: entries 60.00, 40.00 and 100.00 of an account worth 100.00 get blocks 1, 1 and 2.
    BYTE grupo = 1;
    CY soma{};
    for (REG_ZR_GERENCIAL gerencial : conta.Gerenciais()) {
      gerencial.cSequencia = grupo;
      soma += CY(gerencial.vValor);
      if (soma == conta.GetValor()) {
        ++grupo;
        soma = CY{};
      }
      const auto [posicao, nova] = porContaGerencial.try_emplace(gerencial.iContaGerencial, resultado.size());
      if (nova) {
        resultado.push_back(gerencial);
      } else {
        const CY acumulado = CY(resultado[posicao->second].vValor) + CY(gerencial.vValor);
        // The later entry's fields win, its block number included, and only the amount
        // accumulates.
        resultado[posicao->second] = gerencial;
        resultado[posicao->second].vValor = acumulado;
      }
    }
  }
  std::stable_sort(resultado.begin(), resultado.end(), [](const REG_ZR_GERENCIAL& a, const REG_ZR_GERENCIAL& b) {
    return a.cSequencia < b.cSequencia;
  });
  return resultado;
}

WORD CDadosClassificacao::GetQtdeGerenciais(bool consolida) const
{
  return static_cast<WORD>(Gerenciais(consolida).size());
}

void CDadosClassificacao::GetGerenciais(WORD& qtde, std::unique_ptr<REG_ZR_GERENCIAL[]>& linhas, bool consolida) const
{
  const std::vector<REG_ZR_GERENCIAL> gerenciais = Gerenciais(consolida);
  qtde = static_cast<WORD>(gerenciais.size());
  // Released before the empty check, so that an empty result leaves the caller with a null pointer
  // and not with the old array.
  linhas.reset();
  if (gerenciais.empty())
    return;
  linhas = std::make_unique<REG_ZR_GERENCIAL[]>(gerenciais.size());
  std::copy(gerenciais.begin(), gerenciais.end(), linhas.get());
}

CY CDadosClassificacao::GetTotal(bool primeiro) const
{
  CQVCurrency total;
  for (const CZRContaEmpresarial& conta : m_contas) {
    CQVCurrency parcela;
    CQVCurrency::ConverteParaCurrency(primeiro ? conta.GetValor() : CY(conta.GetContabil().vValorNota), &parcela);
    total = total + parcela;
  }
  CY resultado{};
  CQVCurrency::ConverteParaCY(total, &resultado);
  return resultado;
}

CY CDadosClassificacao::GetTotalIndicador(bool indicadorS) const
{
  const BYTE indicador = indicadorS ? 'S' : 'N';
  CY total{};
  for (const CZRContaEmpresarial& conta : m_contas) {
    const REG_ZR_CONTABIL linha = conta.GetContabil();
    if (linha.cContabilizaBaixa == indicador)
      total += CY(linha.vValor);
  }
  return total;
}

bool CDadosClassificacao::PossuiComplemento() const
{
  return std::any_of(m_contas.begin(), m_contas.end(), [](const CZRContaEmpresarial& conta) {
    // A nonzero iHistorico is enough on its own, even with no complement text.
    return !conta.GetComplemento().IsEmpty() || conta.GetContabil().iHistorico != 0;
  });
}
