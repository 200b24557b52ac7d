#include "reportserver/treasury/ValoresSacadoCedente.h"

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ValoresTitulo.h"

void ValoresSacadoCedente::Inicia(std::span<const LONG> codigos, std::span<const ValoresFluxo::Coluna> colunas,
                                  WORD oQue, const SelecaoContasFluxo& selecao)
{
  m_codigos = std::unordered_set<LONG>(codigos.begin(), codigos.end());
  m_colunas.assign(colunas.begin(), colunas.end());
  m_oQue = oQue;
  m_selecao = &selecao;
  m_somas.clear();
}

void ValoresSacadoCedente::Acumula(const DadosFluxo& dados)
{
  if (m_oQue == FLUXO_ABERTO || m_oQue == FLUXO_TODOS)
    Titulos(dados, *m_selecao);
  if (m_oQue == FLUXO_REALIZADO || m_oQue == FLUXO_TODOS)
    Baixas(dados, *m_selecao);
}

void ValoresSacadoCedente::Calcula(const DadosFluxo& dados, std::span<const LONG> codigos,
                                   std::span<const ValoresFluxo::Coluna> colunas, WORD oQue,
                                   const SelecaoContasFluxo& selecao)
{
  Inicia(codigos, colunas, oQue, selecao);
  Acumula(dados);
}

CY ValoresSacadoCedente::SemArredondar(LONG codigo, int coluna) const
{
  const auto somas = m_somas.find(codigo);
  return somas == m_somas.end() ? CY{} : somas->second.at(static_cast<std::size_t>(coluna));
}

void ValoresSacadoCedente::Soma(LONG codigo, WORD data, CY valor)
{
  for (const auto& [coluna, limites] : m_colunas)
    if (data >= limites.primeiro && data <= limites.ultimo)
      m_somas[codigo][static_cast<std::size_t>(coluna)] += valor;
}

// An open title: its value less everything its kept settlements paid,
// whatever their period.
void ValoresSacadoCedente::Titulos(const DadosFluxo& dados, const SelecaoContasFluxo& selecao)
{
  std::unordered_map<std::uint64_t, CY> pagos;
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    const CY valor = baixa.valorPrincipal;
    pagos[ChaveClassificacao(CLASSIFICACAO_TITULO, baixa.mesAno, baixa.numeroTitulo)] += valor;
  }
  for (const tagREG_RECPAGPS& titulo : dados.titulos) {
    const LONG pessoa = titulo.clienteFornecedor;  // a copy: a field of a packed record
    if (!m_codigos.contains(pessoa) || !selecao.PassaDocumento(titulo.contaBancaria))
      continue;
    CY valor = titulo.valorTitulo;
    const CY baixado = titulo.valorBaixado;
    if (baixado.int64 > 0)
      if (const auto pago = pagos.find(ChaveClassificacao(CLASSIFICACAO_TITULO, DataParaMesAno(titulo.emissao),
                                                          titulo.numero));
          pago != pagos.end())
        valor -= pago->second;
    Soma(pessoa, titulo.vencimento, valor);
  }
}

void ValoresSacadoCedente::Baixas(const DadosFluxo& dados, const SelecaoContasFluxo& selecao)
{
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    const LONG pessoa = baixa.clienteFornecedor;
    if (!m_codigos.contains(pessoa) || !selecao.PassaDocumento(baixa.banco))
      continue;
    Soma(pessoa, baixa.disponibilidade, CalculaValorLiquidoBaixa(baixa, baixa.indicador));
  }
}
