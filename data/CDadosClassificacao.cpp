/*
 * Keeps an ordered list of account lines, each carrying the management lines that the
 * apportionment library m_rateio works out for it. Inicializa prepares the connection and the
 * library; the add and change methods then fill a working account, send it to m_rateio.SetConta,
 * read the result with GetLancamentosGerenciais and only then store it in m_contas. A library
 * failure therefore leaves the list as it was. The library object is shared by all lines, so its
 * result must be read before the next SetConta. Management lines point to their account by a
 * 1-based position in lLinha, which has to follow the list when an account is removed.
 */
#include "data/CDadosClassificacao.h"

#include <algorithm>

#include "framework/Arredondamento.h"
#include "framework/CurrencyOperadores.h"

namespace {

// The management line of a library line: the library's amount in the base
// field, and in the other field the same share of the line's other amount,
// rounded to the cent.
struct Derivado {
  REG_ZR_GERENCIAL gerencial;
  // The derived amount before rounding; AdicionaConta sums it to find where a group of lines ends.
  double exato;
};

Derivado GerencialDaLinha(const tagRegGerencial_ps& linha, const REG_ZR_CONTABIL& contabil, bool base)
{
  REG_ZR_GERENCIAL gerencial{};
  gerencial.iConta = linha.iConta;
  gerencial.iContaGerencial = linha.iContaGerencial;
  gerencial.vPercentual = CY(linha.vPercentual);
  const CY valorBase = base ? CY(contabil.vValor) : CY(contabil.vValorNota);
  const CY outro = base ? CY(contabil.vValorNota) : CY(contabil.vValor);
  const CY valorLinha = CY(linha.vValor);
  // A zero base has no share to compute; the test avoids the division and yields a derived amount
  // of 0.
  const double exato = valorBase.int64 == 0 ? 0.0 : DoubleDeCy(valorLinha) / DoubleDeCy(valorBase) * DoubleDeCy(outro);
  const CY derivado = ArredondaCurrency(CyDeDouble(exato), 2);
  if (base) {
    gerencial.vValor = valorLinha;
    gerencial.vValorNota = derivado;
  } else {
    gerencial.vValorNota = valorLinha;
    gerencial.vValor = derivado;
  }
  return {gerencial, exato};
}

// Corrects only the field computed here; the base field keeps the library's own amount.
void SomaNoCampoDerivado(REG_ZR_GERENCIAL& gerencial, bool base, CY diferenca)
{
  if (base)
    gerencial.vValorNota = CY(gerencial.vValorNota) + diferenca;
  else
    gerencial.vValor = CY(gerencial.vValor) + diferenca;
}

}  // namespace

CDadosClassificacao::~CDadosClassificacao()
{
  Finaliza();
  Limpa();
}

// Nothing is copied member by member: the other object exports its content into a CContaFin and
// this one loads itself from that.
CDadosClassificacao& CDadosClassificacao::operator=(const CDadosClassificacao& outro)
{
  CContaFin conta;
  outro.GetContaFin(conta);
  BuscaRateioGerencial(conta, false);
  return *this;
}

HRESULT CDadosClassificacao::Inicializa(const CString& conexao, WORD empresa, LONG chave, WORD opcaoA,
                                        WORD /*naoUsado*/, LONG opcaoB)
{
  // Checked before anything changes, so a connection string that is too long leaves the current
  // connection and lines in place.
  if (conexao.GetLength() > ConexaoClassificacao::TAMANHO_MAXIMO_CONEXAO)
    return E_INVALIDARG;
  // Starting from a fresh structure keeps values of an earlier connection out of the fields not
  // assigned below.
  m_conexao = ConexaoClassificacao{};
  m_conexao.conexao = conexao;
  m_conexao.empresa = empresa;
  m_conexao.chave = chave;
  m_conexao.opcaoA = opcaoA;
  m_conexao.opcaoB = opcaoB;
  SetConexaoClassificacaoDaThread(m_conexao);
  m_dadosSarvo.Inicializa(conexao, empresa, chave);
  // Runs before the library's status is known, so it takes effect even when Inicializa answers a
  // failure.
  Limpa();
  return m_conexao.InicializaRateio(m_rateio);
}

void CDadosClassificacao::Finaliza() { m_rateio.Finaliza(); }

void CDadosClassificacao::GetContabeis(WORD& qtde, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const
{
  qtde = GetNumeroContas();
  linhas = GetContabeis();
}

// Answers a new array owned by the caller, or null when there are no accounts; later changes to
// the list do not reach it.
std::unique_ptr<REG_ZR_CONTABIL[]> CDadosClassificacao::GetContabeis() const
{
  if (m_contas.empty())
    return nullptr;
  auto linhas = std::make_unique<REG_ZR_CONTABIL[]>(m_contas.size());
  for (std::size_t i = 0; i < m_contas.size(); ++i)
    linhas[i] = m_contas[i].GetContabil();
  return linhas;
}

WORD CDadosClassificacao::Relacionamentos(WORD conta, WORD filial, WORD data, CStringArray& prefixos)
{
  // Emptied before the early return, so an inactive apportionment does not leave the caller with
  // old prefixes.
  prefixos.RemoveAll();
  if (!RateioAtivo())
    return 0;
  WORD relacionamentos = 0;
  BOOL percentualPadrao = FALSE;
  // Every answer other than S_OK is reported as 0, so a caller cannot tell a failed query from an
  // account without relationships.
  if (m_rateio.ContaPossuiRelacionamento(conta, filial, data, relacionamentos, prefixos, percentualPadrao) != S_OK)
    return 0;
  return relacionamentos;
}

HRESULT CDadosClassificacao::AdicionaConta(REG_ZR_CONTABIL linha, WORD data, bool rateia, const CString& complemento,
                                           bool base)
{
  if (m_contas.size() >= MAXIMO_CONTAS)
    return LIMITE_CONTAS;
  // Built aside and appended at the end; each early return below drops it and leaves the list
  // unchanged.
  CZRContaEmpresarial conta;
  conta.SetContabil(linha);
  conta.SetData(data);
  conta.SetComplemento(complemento);
  if (rateia && RateioAtivo()) {
    // The sign of vValor alone decides. For -100.00 and -50.00 the library receives a positive
    // amount, and both fields of each resulting line are negated again further down.
    const bool negativo = CY(linha.vValor).int64 < 0;
    const CY valor = negativo ? -CY(linha.vValor) : CY(linha.vValor);
    const CY valorNota = negativo ? -CY(linha.vValorNota) : CY(linha.vValorNota);
    HRESULT status = m_rateio.SetConta(linha.iConta, linha.iFilial, data, base ? valor : valorNota, nullptr, 0);
    if (status != S_OK)
      return status;
    const std::vector<tagRegGerencial_ps> lancamentos = m_rateio.GetLancamentosGerenciais();
    if (!lancamentos.empty()) {
      WORD relacionamentos = 0;
      CStringArray prefixos;
      BOOL percentualPadrao = FALSE;
      status = m_rateio.ContaPossuiRelacionamento(linha.iConta, linha.iFilial, data, relacionamentos, prefixos,
                                                  percentualPadrao);
      if (status != S_OK)
        return status;
      const CY outro = base ? CY(linha.vValorNota) : CY(linha.vValor);
      // The 1-based place this account will take: with two accounts stored, its management lines
      // get lLinha 3.
      const LONG posicao = static_cast<LONG>(m_contas.size()) + 1;
      CY somaArredondada{};
      double somaExata = 0.0;
      // The library's lines may form several groups, each spreading the whole of the other amount.
      // Both sums run within one group and restart when it closes.
      for (const tagRegGerencial_ps& lancamento : lancamentos) {
        Derivado derivado = GerencialDaLinha(lancamento, linha, base);
        somaArredondada += base ? CY(derivado.gerencial.vValorNota) : CY(derivado.gerencial.vValor);
        somaExata += derivado.exato;
        // The exact sum reaching the other amount marks the end of a group. For 100.00 against
        // 10.00, lines of 33.33, 33.33 and 33.34 derive 3.33 each, 9.99 in all; the exact sum is
        // 10, so the third line receives the missing 0.01 and becomes 3.34. Comparing as CY keeps
        // tiny differences of the double sum from hiding the match.
        if (CyDeDouble(somaExata) == outro) {
          // The line that closes a group takes the cents the rounding lost.
          SomaNoCampoDerivado(derivado.gerencial, base, outro - somaArredondada);
          somaArredondada = CY{};
          somaExata = 0.0;
        }
        // Done after the cents are settled, because the sums above work on the amounts before this
        // change of sign.
        if (negativo) {
          derivado.gerencial.vValor = -CY(derivado.gerencial.vValor);
          derivado.gerencial.vValorNota = -CY(derivado.gerencial.vValorNota);
        }
        derivado.gerencial.lLinha = posicao;
        conta.AdicionaGerencial(derivado.gerencial);
      }
    }
  }
  m_contas.push_back(conta);
  return S_OK;
}

HRESULT CDadosClassificacao::AlteraConta(int indice, const REG_ZR_CONTABIL& linha, WORD data, bool rateia,
                                         const CString& complemento, bool base)
{
  // Index -1 appends instead, with vValor as the base and an empty complement.
  if (indice == -1)
    return AdicionaConta(linha, data, rateia, CString(), true);
  if (indice < 0 || static_cast<std::size_t>(indice) >= m_contas.size())
    return E_INVALIDARG;
  // Changes are made on a copy, so a library failure leaves the stored account intact.
  CZRContaEmpresarial conta = m_contas[static_cast<std::size_t>(indice)];
  conta.SetContabil(linha);
  conta.SetData(data);
  conta.SetComplemento(complemento);
  if (rateia && RateioAtivo()) {
    // The present management lines are handed to the library as its starting point, so they must
    // be taken before LimpaGerenciais. When no apportionment is asked for, the account keeps them
    // as they are.
    const std::vector<tagRegGerencial_ps> iniciais = conta.GerenciaisRateio(!base);
    const CY valorBase = base ? CY(linha.vValor) : CY(linha.vValorNota);
    const HRESULT status = m_rateio.SetConta(linha.iConta, linha.iFilial, data, valorBase, iniciais.data(),
                                             static_cast<WORD>(iniciais.size()));
    if (status != S_OK)
      return status;
    conta.LimpaGerenciais();
    for (const tagRegGerencial_ps& lancamento : m_rateio.GetLancamentosGerenciais()) {
      REG_ZR_GERENCIAL gerencial = GerencialDaLinha(lancamento, linha, base).gerencial;
      gerencial.lLinha = indice + 1;
      conta.AdicionaGerencial(gerencial);
    }
  }
  m_contas[static_cast<std::size_t>(indice)] = conta;
  return S_OK;
}

// Common path of both AdicionaLancamento forms. The entry stored and the entry sent to the library
// are separate arguments because they may differ in their accounts.
HRESULT CDadosClassificacao::AdicionaLancamentoComLinhas(const tagRegContabilidade_ps& lancamento,
                                                         const tagRegContabilidade_ps& paraRateio, bool chamaRateio,
                                                         const tagRegGerencial_ps* iniciais, WORD qtde)
{
  if (m_contas.size() >= MAXIMO_CONTAS)
    return LIMITE_CONTAS;
  CZRContaEmpresarial conta;
  conta.SetLancamento(lancamento);
  if (chamaRateio && RateioAtivo()) {
    const HRESULT status = m_rateio.SetConta(paraRateio, iniciais, qtde);
    if (status != S_OK)
      return status;
    const std::vector<tagRegGerencial_ps> linhas = m_rateio.GetLancamentosGerenciais();
    // The account is not in the list yet, hence size + 1 as the position of its management lines.
    conta.SetGerenciaisRateio(static_cast<LONG>(m_contas.size()) + 1, static_cast<WORD>(linhas.size()), linhas.data());
  }
  m_contas.push_back(conta);
  return S_OK;
}

HRESULT CDadosClassificacao::AdicionaLancamento(tagRegContabilidade_ps lancamento, bool primeira, bool segunda)
{
  // Only this copy loses an account number. With primeira false the library sees iPrimeiraConta 0,
  // while the stored entry keeps both accounts.
  tagRegContabilidade_ps paraRateio = lancamento;
  if (!primeira)
    paraRateio.iPrimeiraConta = 0;
  if (!segunda)
    paraRateio.iSegundaConta = 0;
  // With both accounts at 0 there is nothing to apportion: the library is not called and the entry
  // is stored without management lines.
  const bool chamaRateio = paraRateio.iPrimeiraConta != 0 || paraRateio.iSegundaConta != 0;
  return AdicionaLancamentoComLinhas(lancamento, paraRateio, chamaRateio, nullptr, 0);
}

HRESULT CDadosClassificacao::AdicionaLancamento(tagRegContabilidade_ps lancamento, const tagRegGerencial_ps* iniciais,
                                                WORD qtde, bool rateia)
{
  return AdicionaLancamentoComLinhas(lancamento, lancamento, rateia, iniciais, qtde);
}

HRESULT CDadosClassificacao::AlteraLancamento(int indice, const tagRegContabilidade_ps& lancamento,
                                              const tagRegGerencial_ps* iniciais, WORD qtde, bool rateia)
{
  if (indice == -1)
    return AdicionaLancamento(lancamento, iniciais, qtde, rateia);
  if (indice < 0 || static_cast<std::size_t>(indice) >= m_contas.size())
    return E_INVALIDARG;
  CZRContaEmpresarial conta = m_contas[static_cast<std::size_t>(indice)];
  conta.SetLancamento(lancamento);
  if (rateia && RateioAtivo()) {
    // An existing entry is apportioned again starting from the management lines it already holds.
    const std::vector<tagRegGerencial_ps> atuais = conta.GerenciaisRateio(false);
    const HRESULT status = m_rateio.SetConta(lancamento, atuais.data(), static_cast<WORD>(atuais.size()));
    if (status != S_OK)
      return status;
    const std::vector<tagRegGerencial_ps> linhas = m_rateio.GetLancamentosGerenciais();
    conta.SetGerenciaisRateio(indice + 1, static_cast<WORD>(linhas.size()), linhas.data());
  }
  m_contas[static_cast<std::size_t>(indice)] = conta;
  return S_OK;
}

void CDadosClassificacao::RemoveConta(int indice)
{
  if (indice < 0 || static_cast<std::size_t>(indice) >= m_contas.size())
    return;
  // The accounts after the removed one move down a place, so their lLinha must drop by 1. Removing
  // index 1 of four turns positions 3 and 4 into 2 and 3; earlier accounts need no change, which
  // is why the loop starts at indice.
  m_contas.erase(m_contas.begin() + indice);
  for (std::size_t i = static_cast<std::size_t>(indice); i < m_contas.size(); ++i) {
    CZRContaEmpresarial& conta = m_contas[i];
    // Taken as a copy, because the next call empties the account before the renumbered lines are
    // added back.
    const std::vector<REG_ZR_GERENCIAL> gerenciais = conta.Gerenciais();
    conta.LimpaGerenciais();
    for (REG_ZR_GERENCIAL gerencial : gerenciais) {
      gerencial.lLinha = gerencial.lLinha - 1;
      conta.AdicionaGerencial(gerencial);
    }
  }
}
