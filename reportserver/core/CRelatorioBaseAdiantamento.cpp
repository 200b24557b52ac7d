// The accounting classification of a treasury entry that used advances.
#include "reportserver/core/CRelatorioBase.h"

#include <cstring>
#include <utility>

#include "com/BstrPtr.h"
#include "framework/CTimer.h"
#include "framework/Datas.h"

namespace {

// Where the title filter keeps the period of the request.
constexpr std::size_t FILTRO_DATA_INICIAL = 64;
constexpr std::size_t FILTRO_DATA_FINAL = 66;

// Appends the lines of `parte` to `destino`, numbered after its own.
void Acrescenta(CContaFin& destino, CContaFin parte)
{
  if (parte.GetQtdeContabeis() == 0)
    return;
  // The lines travel as text: one object writes it, the other appends it, and the BstrPtr holds it
  // until the append is done.
  BSTR texto = nullptr;
  parte.MontaTexto(&texto);
  const BstrPtr dono(texto);
  destino.AdicionaTexto(texto);
}

}  // namespace

// Uses m_pRecPag without creating it, so the caller must have the server ready.
CContaFin CRelatorioBase::ProcessaAdiantamento(const tagREG_TESOURARIAPS& lancamento, const CContaFin& propria,
                                               BYTE contaCliente, LONG chave)
{
  CTimerAuto rastreio(&m_timer, "CRelatorioBase::ProcessaAdiantamento");
  CContaFin resultado;
  // A run of advances shares one period: the server's filter is set once.
  const std::pair<WORD, WORD> periodo(m_regVEDROLPS.iDataInicial, m_regVEDROLPS.iDataFinal);
  // An empty optional differs from every pair, so the first call sets the filter. The period is
  // remembered only on S_OK, so a failed call is tried again at the next entry.
  if (m_periodoFiltroAdiantamento != periodo) {
    REG_FILTRO_RECPAGPS filtro{};
    std::memcpy(reinterpret_cast<BYTE*>(&filtro) + FILTRO_DATA_INICIAL, &periodo.first, sizeof(WORD));
    std::memcpy(reinterpret_cast<BYTE*>(&filtro) + FILTRO_DATA_FINAL, &periodo.second, sizeof(WORD));
    if (m_pRecPag->SetFiltro(filtro) == S_OK)
      m_periodoFiltroAdiantamento = periodo;
  }

  CY proprio{};
  m_pRecPag->BuscaSaldoAdiantamentos(0, DataParaMesAno(lancamento.dataLancamento), lancamento.numero, &proprio, chave);
  // The amounts are compared as CY integers, in ten-thousandths. For an entry of 100.00 with 60.00
  // of its own, 600000 is above zero and adds the own part, then 1000000 differs from it and the
  // advances are read as well.
  if (proprio.int64 > 0) {
    CContaFin parte;
    propria.Rateia(proprio, &parte);
    Acrescenta(resultado, parte);
  }
  if (lancamento.valor.int64 != proprio.int64) {
    m_recPagTes.SetLancamento(lancamento);
    // The entry just set is taken as the last one; with none stored the index is -1 and no
    // settlement is read.
    const LONG indice = m_recPagTes.GetQuantidadeLancamentos() - 1;
    const WORD quantidade = indice >= 0 ? m_recPagTes.GetQuantidadeBaixasAdiantamento(indice) : 0;
    for (WORD b = 0; b < quantidade; ++b) {
      const tagREG_ADIANTAMENTO_TESPS linha = m_recPagTes.GetBaixaAdiantamento(indice, b);
      tagREG_BAIXAPS baixa{};
      if (m_pRecPag->BuscaBaixa(linha.mesAno, linha.numero, &baixa) != S_OK)
        continue;
      const WORD data = baixa.dataBaixa;
      // Both ends are inclusive, and a final date of 0 leaves the period open.
      if (data < m_regVEDROLPS.iDataInicial || (m_regVEDROLPS.iDataFinal != 0 && data > m_regVEDROLPS.iDataFinal))
        continue;
      tagREG_RECPAGPS titulo{};
      BSTR complemento = nullptr;
      const HRESULT lido = m_pRecPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
      // Freed before the result is tested, so a skipped title does not leak it.
      SysFreeString(complemento);
      if (lido != S_OK)
        continue;
      BSTR texto = nullptr;
      const HRESULT contas =
          m_pRecPag->BuscaContas(DataParaMesAno(titulo.emissao), titulo.numero, titulo.tipo == 'R' ? 4 : 2, &texto);
      const BstrPtr dono(texto);
      if (contas != S_OK)
        continue;
      CContaFin doTitulo;
      doTitulo.SetTexto(texto);
      if (contaCliente)
        for (WORD j = 0; j < doTitulo.GetQtdeContabeis(); ++j)
          doTitulo.GetContabeis()[j].iConta = static_cast<WORD>(titulo.clienteFornecedor);
      CContaFin parte;
      CY valor{};
      valor.int64 = linha.valor.int64;
      doTitulo.Rateia(valor, &parte);
      Acrescenta(resultado, parte);
    }
    // Clears the list for the next entry, whatever settlements were skipped.
    m_recPagTes.RemoveLancamentos();
  }
  // With no part added, one zeroed line is stored, so the caller gets an accounting line even
  // then.
  if (resultado.GetQtdeContabeis() == 0) {
    const REG_ZR_CONTABIL vazia{};
    resultado.SetContabeis(1, &vazia);
  }
  resultado.NumeraGerenciais();
  return resultado;
}
