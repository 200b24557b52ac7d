#include "data/CZRContaEmpresarial.h"

#include <algorithm>

#include "data/ConexaoClassificacao.h"
#include "davrelio/CRateioGerencial.h"

namespace {

tagRegGerencial_ps LinhaRateio(const REG_ZR_GERENCIAL& gerencial, bool segundoValor)
{
  tagRegGerencial_ps linha{};
  linha.iConta = gerencial.iConta;
  linha.iContaGerencial = gerencial.iContaGerencial;
  linha.vPercentual = CY(gerencial.vPercentual);
  linha.vValor = segundoValor ? CY(gerencial.vValorNota) : CY(gerencial.vValor);
  return linha;
}

}  // namespace

CZRContaEmpresarial::CZRContaEmpresarial() { Limpa(); }

void CZRContaEmpresarial::SetContabil(const REG_ZR_CONTABIL& linha)
{
  m_contabil = linha;
  m_valor = CY(linha.vValor);
  m_tipo = TIPO_CONTABIL;
}

void CZRContaEmpresarial::SetLancamento(const tagRegContabilidade_ps& lancamento)
{
  m_lancamento = lancamento;
  m_valor = CY(lancamento.vValor);
  m_data = lancamento.iData;
  m_tipo = TIPO_LANCAMENTO;
}

void CZRContaEmpresarial::AtualizaQtdeContabil()
{
  if (m_tipo == TIPO_CONTABIL)
    m_contabil.iQtdeGerencial = GetQtdeGerenciais();
}

void CZRContaEmpresarial::AdicionaGerencial(REG_ZR_GERENCIAL gerencial)
{
  gerencial.cSequencia = 1;
  m_gerenciais.push_back(gerencial);
  AtualizaQtdeContabil();
}

void CZRContaEmpresarial::GetGerenciais(WORD& qtde, std::unique_ptr<REG_ZR_GERENCIAL[]>& linhas) const
{
  qtde = GetQtdeGerenciais();
  linhas.reset();
  if (qtde == 0)
    return;
  linhas = std::make_unique<REG_ZR_GERENCIAL[]>(qtde);
  std::copy(m_gerenciais.begin(), m_gerenciais.end(), linhas.get());
}

REG_ZR_GERENCIAL CZRContaEmpresarial::GetGerencial(int indice) const
{
  return m_gerenciais.at(static_cast<std::size_t>(indice));
}

void CZRContaEmpresarial::SetGerencial(int indice, const REG_ZR_GERENCIAL& gerencial)
{
  m_gerenciais.at(static_cast<std::size_t>(indice)) = gerencial;
}

void CZRContaEmpresarial::SetGerenciais(WORD qtde, const REG_ZR_GERENCIAL* linhas)
{
  LimpaGerenciais();
  if (linhas != nullptr)
    m_gerenciais.assign(linhas, linhas + qtde);
  AtualizaQtdeContabil();
}

std::vector<tagRegGerencial_ps> CZRContaEmpresarial::GerenciaisRateio(bool segundoValor) const
{
  std::vector<tagRegGerencial_ps> linhas;
  linhas.reserve(m_gerenciais.size());
  for (const REG_ZR_GERENCIAL& gerencial : m_gerenciais)
    linhas.push_back(LinhaRateio(gerencial, segundoValor));
  return linhas;
}

void CZRContaEmpresarial::GetGerenciaisRateio(WORD& qtde, std::unique_ptr<tagRegGerencial_ps[]>& linhas,
                                              bool segundoValor) const
{
  const std::vector<tagRegGerencial_ps> copia = GerenciaisRateio(segundoValor);
  qtde = static_cast<WORD>(copia.size());
  linhas.reset();
  if (qtde == 0)
    return;
  linhas = std::make_unique<tagRegGerencial_ps[]>(qtde);
  std::copy(copia.begin(), copia.end(), linhas.get());
}

void CZRContaEmpresarial::SetGerenciaisRateio(LONG linha, WORD qtde, const tagRegGerencial_ps* linhas)
{
  LimpaGerenciais();
  if (linhas == nullptr)
    qtde = 0;
  if (qtde > 0)
    m_gerenciais.resize(qtde);
  for (WORD i = 0; i < qtde; ++i) {
    REG_ZR_GERENCIAL& gerencial = m_gerenciais[i];
    gerencial.iConta = linhas[i].iConta;
    gerencial.iContaGerencial = linhas[i].iContaGerencial;
    gerencial.vPercentual = CY(linhas[i].vPercentual);
    gerencial.vValor = CY(linhas[i].vValor);
    gerencial.cSequencia = 1;
    gerencial.lLinha = linha;
  }
  AtualizaQtdeContabil();
}

void CZRContaEmpresarial::LimpaGerenciais()
{
  std::vector<REG_ZR_GERENCIAL>().swap(m_gerenciais);
}

void CZRContaEmpresarial::Limpa()
{
  LimpaGerenciais();
  m_contabil = REG_ZR_CONTABIL{};
  m_lancamento = tagRegContabilidade_ps{};
  m_valor = CY{};
  m_data = 0;
  m_tipo = TIPO_VAZIA;
  m_complemento.Empty();
}

HRESULT CZRContaEmpresarial::ConsultaGerencial(bool primeiroValor) const
{
  if (!PossuiGerencial())
    return S_OK;
  CRateioGerencial rateio;
  const HRESULT status = ConexaoClassificacaoDaThread().InicializaRateio(rateio);
  if (status != S_OK)
    return status;
  const std::vector<tagRegGerencial_ps> linhas = GerenciaisRateio(!primeiroValor);
  const WORD conta = linhas.front().iConta;
  return rateio.ConsultaGerencial(conta, m_contabil.iFilial, m_valor, linhas.data(), static_cast<WORD>(linhas.size()));
}
