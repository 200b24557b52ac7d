/*
 * Answers apportionment questions from a shared EstadoRoteiro chosen in Inicializa, or with
 * neutral results when there is none. Calls that change or show an apportionment are recorded in
 * that state before its status is returned, while the relationship and percentage queries are not.
 * SetConta leaves its lines in the object for GetLancamentosGerenciais to copy out.
 */
#include "davrelio/CRateioGerencial.h"

#include "davrelio/RateiosArmazem.h"
#include "davrelio/RoteiroRateio.h"

namespace {

// Gives a default RoteiroConta when there is no state, so callers need no null check of their own.
RoteiroConta RoteiroDe(const std::shared_ptr<EstadoRoteiro>& estado, WORD conta)
{
  return estado ? estado->Conta(conta) : RoteiroConta{};
}

// Each part works out its own line from the same base amount, and the order of the parts is kept.
std::vector<tagRegGerencial_ps> LinhasDe(const std::vector<ParcelaRateio>& parcelas, WORD conta, CY base)
{
  std::vector<tagRegGerencial_ps> linhas;
  for (const ParcelaRateio& parcela : parcelas)
    linhas.push_back(parcela.Linha(conta, base));
  return linhas;
}

}  // namespace

HRESULT CRateioGerencial::Inicializa(const CString& conexao, WORD empresa, LONG chave, WORD opcaoA, LONG opcaoB)
{
  // Drops the former state first, so a failed second Inicializa leaves the object uninitialised
  // and not tied to the old connection.
  Finaliza();
  std::shared_ptr<EstadoRoteiro> estado = RoteiroRateio::Procura(conexao, empresa);
  // A script registered for this connection and company wins; the store is asked only when there
  // is none.
  if (!estado)
    estado = RoteiroDoArmazem(conexao);
  if (estado) {
    // Recorded before the status is looked at, so a refused initialisation is logged as well.
    estado->Registra(ChamadaInicializa{conexao, empresa, chave, opcaoA, opcaoB});
    const HRESULT status = estado->GetStatusInicializa();
    if (status != S_OK)
      return status;
  }
  // Reached only on success; a null state is valid here and means there is neither script nor
  // store data.
  estado_ = std::move(estado);
  inicializado_ = true;
  return S_OK;
}

void CRateioGerencial::Finaliza()
{
  inicializado_ = false;
  estado_.reset();
  lancamentos_.clear();
}

HRESULT CRateioGerencial::SetConta(WORD conta, WORD filial, WORD data, CY valorBase, const tagRegGerencial_ps* linhas,
                                   WORD qtde)
{
  if (!inicializado_)
    return E_UNEXPECTED;
  if (qtde > 0 && linhas == nullptr)
    return E_POINTER;
  // From here on a failure leaves no lines, whereas a call rejected by the checks above keeps
  // those of the previous SetConta.
  lancamentos_.clear();
  // A null pointer with a count of 0 is allowed and gives an empty vector.
  const std::vector<tagRegGerencial_ps> iniciais(linhas, linhas + qtde);
  if (estado_)
    estado_->Registra(ChamadaSetConta{conta, filial, data, valorBase, iniciais});
  const RoteiroConta roteiro = RoteiroDe(estado_, conta);
  if (roteiro.statusSetConta != S_OK)
    return roteiro.statusSetConta;
  // The account's own parts replace the given lines entirely; the two are never merged. Two given
  // lines and three parts yield three lines.
  lancamentos_ = roteiro.parcelas.empty() ? iniciais : LinhasDe(roteiro.parcelas, conta, valorBase);
  return S_OK;
}

HRESULT CRateioGerencial::SetConta(const tagRegContabilidade_ps& lancamento, const tagRegGerencial_ps* linhas, WORD qtde)
{
  const WORD primeira = lancamento.iPrimeiraConta;
  // With a first account of 0 and a second of 410, account 410 is apportioned; when both are set,
  // the second is ignored.
  const WORD conta = primeira != 0 ? primeira : static_cast<WORD>(lancamento.iSegundaConta);
  return SetConta(conta, 0, lancamento.iData, lancamento.vValor, linhas, qtde);
}

HRESULT CRateioGerencial::ContaPossuiRelacionamento(WORD conta, WORD /*filial*/, WORD /*data*/, WORD& relacionamentos,
                                                    CStringArray& prefixos, BOOL& percentualPadrao) const
{
  // The outputs are reset before any check, so values from an earlier call cannot pass for an
  // answer on failure.
  relacionamentos = 0;
  prefixos.RemoveAll();
  percentualPadrao = FALSE;
  if (!inicializado_)
    return E_UNEXPECTED;
  const RoteiroConta roteiro = RoteiroDe(estado_, conta);
  if (roteiro.statusRelacionamento != S_OK)
    return roteiro.statusRelacionamento;
  relacionamentos = roteiro.relacionamentos;
  for (const CString& prefixo : roteiro.prefixos)
    prefixos.Add(prefixo);
  percentualPadrao = roteiro.percentualPadrao;
  return S_OK;
}

HRESULT CRateioGerencial::GetPercentualRateio(WORD conta, WORD /*filial*/, WORD /*data*/, CY valor,
                                              std::vector<tagRegGerencial_ps>& linhas) const
{
  linhas.clear();
  if (!inicializado_)
    return E_UNEXPECTED;
  const RoteiroConta roteiro = RoteiroDe(estado_, conta);
  if (roteiro.statusPercentual != S_OK)
    return roteiro.statusPercentual;
  linhas = LinhasDe(roteiro.percentuaisPadrao, conta, valor);
  return S_OK;
}

HRESULT CRateioGerencial::ConsultaGerencial(LONG conta, WORD filial, CY valor, const tagRegGerencial_ps* linhas,
                                            WORD qtde) const
{
  if (!inicializado_)
    return E_UNEXPECTED;
  if (qtde > 0 && linhas == nullptr)
    return E_POINTER;
  // With no state there is nobody to ask, so the consultation counts as accepted and goes
  // unrecorded.
  if (!estado_)
    return S_OK;
  estado_->Registra(ChamadaConsulta{conta, filial, valor, std::vector<tagRegGerencial_ps>(linhas, linhas + qtde)});
  return estado_->GetStatusConsulta();
}
