/*
 * Adds up open titles and settlements in one flat vector, with a row for each person who received
 * an amount and a cell for each distinct column. Inicia lays out the cells and clears the sums,
 * and must come first because Acumula uses the selection it stores. Acumula runs Titulos, Baixas
 * or both, which pass date and amount to Soma, and SomasDe finds or appends the person's row.
 * SemArredondar only reads, giving zero where there is no row.
 */
#include "reportserver/treasury/ValoresSacadoCedente.h"

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/ValoresTitulo.h"
#include "servers/store/TabelaAberta.h"

void ValoresSacadoCedente::Inicia(std::span<const LONG> codigos, std::span<const ValoresFluxo::Coluna> colunas,
                                  WORD oQue, const SelecaoContasFluxo& selecao)
{
  m_listados = TabelaPorCodigo<std::uint32_t>();
  for (const LONG codigo : codigos)
    m_listados[codigo] = 0;
  m_lugares.fill(SEM_SOMA);
  m_somadas = 0;
  m_colunas.clear();
  for (const auto& [coluna, limites] : colunas) {
    int& lugar = m_lugares.at(static_cast<std::size_t>(coluna));
    // A column given again keeps its first place: columns 3, 5, 3 get places 0, 1, 0, and
    // m_somadas ends at 2.
    if (lugar == SEM_SOMA)
      lugar = static_cast<int>(m_somadas++);
    m_colunas.push_back(ColunaSomada{limites, static_cast<std::size_t>(lugar)});
  }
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
  const int lugarDaColuna = m_lugares.at(static_cast<std::size_t>(coluna));
  const std::uint32_t* lugar = m_listados.Acha(codigo);
  if (lugar == nullptr || *lugar == 0 || lugarDaColuna == SEM_SOMA)
    return CY{};
  // Rows are numbered from 1: row 2 with three summed columns and place 1 reads index (2 - 1) * 3
  // + 1 = 4.
  return m_somas[(*lugar - 1) * m_somadas + static_cast<std::size_t>(lugarDaColuna)];
}

CY* ValoresSacadoCedente::SomasDe(LONG codigo)
{
  const std::uint32_t* lugar = m_listados.Acha(codigo);
  if (lugar == nullptr)
    return nullptr;
  if (*lugar != 0)
    return m_somas.data() + (*lugar - 1) * m_somadas;
  // Growing may move the vector, so a row pointer from an earlier call can no longer be used; Soma
  // keeps one for a single person and call.
  m_somas.resize(m_somas.size() + m_somadas);
  m_listados[codigo] = static_cast<std::uint32_t>(m_somas.size() / m_somadas);
  return m_somas.data() + m_somas.size() - m_somadas;
}

void ValoresSacadoCedente::Soma(LONG codigo, WORD data, CY valor)
{
  CY* somas = nullptr;
  for (const ColunaSomada& coluna : m_colunas)
    if (data >= coluna.limites.primeiro && data <= coluna.limites.ultimo) {
      // The row is sought only once a column holds the date, so documents outside the periods add
      // no rows.
      if (somas == nullptr && (somas = SomasDe(codigo)) == nullptr)
        return;
      somas[coluna.lugar] += valor;
    }
}

// An open title: its value less everything its kept settlements paid,
// whatever their period.
void ValoresSacadoCedente::Titulos(const DadosFluxo& dados, const SelecaoContasFluxo& selecao)
{
  // Filled before the titles are read and dropped on return, so a settlement in another block
  // would not be deducted. The account selection is not applied here.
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
    // valorBaixado only decides whether to look; the settlements give the amount: 400 with 150
    // paid leaves 250.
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
