#include "reportserver/treasury/ValoresSacadoCedente.h"

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ValoresTitulo.h"

namespace {

// A code as a key of the open table: its 32 bits.
std::uint64_t ChaveDoCodigo(LONG codigo) { return static_cast<std::uint32_t>(codigo); }

}  // namespace

void ValoresSacadoCedente::Inicia(std::span<const LONG> codigos, std::span<const ValoresFluxo::Coluna> colunas,
                                  WORD oQue, const SelecaoContasFluxo& selecao)
{
  m_listados = TabelaAberta<std::uint32_t>();
  for (const LONG codigo : codigos)
    m_listados[ChaveDoCodigo(codigo)] = 0;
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
  const std::uint32_t* lugar = m_listados.Acha(ChaveDoCodigo(codigo));
  return lugar == nullptr || *lugar == 0 ? CY{} : m_somas[*lugar - 1].at(static_cast<std::size_t>(coluna));
}

ValoresSacadoCedente::Somas* ValoresSacadoCedente::SomasDe(LONG codigo)
{
  const std::uint32_t* lugar = m_listados.Acha(ChaveDoCodigo(codigo));
  if (lugar == nullptr)
    return nullptr;
  if (*lugar != 0)
    return &m_somas[*lugar - 1];
  m_somas.emplace_back();
  m_listados[ChaveDoCodigo(codigo)] = static_cast<std::uint32_t>(m_somas.size());
  return &m_somas.back();
}

void ValoresSacadoCedente::Soma(LONG codigo, WORD data, CY valor)
{
  Somas* somas = nullptr;
  for (const auto& [coluna, limites] : m_colunas)
    if (data >= limites.primeiro && data <= limites.ultimo) {
      if (somas == nullptr && (somas = SomasDe(codigo)) == nullptr)
        return;
      (*somas)[static_cast<std::size_t>(coluna)] += valor;
    }
}

// An open title: its value less everything its kept settlements paid,
// whatever their period.
void ValoresSacadoCedente::Titulos(const DadosFluxo& dados, const SelecaoContasFluxo& selecao)
{
  TabelaAberta<CY> pagos;
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    const CY valor = baixa.valorPrincipal;
    pagos[ChaveClassificacao(CLASSIFICACAO_TITULO, baixa.mesAno, baixa.numeroTitulo)] += valor;
  }
  for (const tagREG_RECPAGPS& titulo : dados.titulos) {
    const LONG pessoa = titulo.clienteFornecedor;  // a copy: a field of a packed record
    if (!selecao.PassaDocumento(titulo.contaBancaria))
      continue;
    CY valor = titulo.valorTitulo;
    const CY baixado = titulo.valorBaixado;
    if (baixado.int64 > 0)
      if (const CY* pago =
              pagos.Acha(ChaveClassificacao(CLASSIFICACAO_TITULO, DataParaMesAno(titulo.emissao), titulo.numero)))
        valor -= *pago;
    Soma(pessoa, titulo.vencimento, valor);
  }
}

void ValoresSacadoCedente::Baixas(const DadosFluxo& dados, const SelecaoContasFluxo& selecao)
{
  for (const tagREG_BAIXAPS& baixa : dados.baixas) {
    const LONG pessoa = baixa.clienteFornecedor;
    if (!selecao.PassaDocumento(baixa.banco))
      continue;
    Soma(pessoa, baixa.disponibilidade, CalculaValorLiquidoBaixa(baixa, baixa.indicador));
  }
}
