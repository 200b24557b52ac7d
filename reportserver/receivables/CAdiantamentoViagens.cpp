/*
 * Runs a report request in two passes: everything is first read into m_adiantamentos, then the
 * columns are printed from memory. GeraRelatorio must come first, because it stores the period and
 * the two number sets that the loader and its filter read. The loader creates the server, lists
 * the advances and hands each entry of an accepted one to GuardaLancamento, which files it in the
 * advance's item under its kind. A failure in either pass ends the run with that code.
 */
#include "reportserver/receivables/CAdiantamentoViagens.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/Datas.h"
#include "framework/Historico.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The whole decimal numbers of a list text, whatever separates them.
std::set<LONG> NumerosDaLista(const CString& lista)
{
  // "12;7, 12" gives {7, 12}. A minus sign is a separator too, so "-5" gives 5. A text without
  // digits gives an empty set, which the filter takes as no restriction.
  std::set<LONG> numeros;
  const std::string texto = lista.Texto();
  for (std::size_t i = 0; i < texto.size();) {
    if (!std::isdigit(static_cast<unsigned char>(texto[i]))) {
      ++i;
      continue;
    }
    // npos means the digits run to the end of the text: substr then takes the rest, and i jumps to
    // the size, which ends the loop.
    const std::size_t fim = texto.find_first_not_of("0123456789", i);
    const std::string digitos = texto.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
    numeros.insert(static_cast<LONG>(std::strtoll(digitos.c_str(), nullptr, 10)));
    i = fim == std::string::npos ? texto.size() : fim;
  }
  return numeros;
}

// Removes '\r' alone, so "a\r\nb" becomes "a\nb"; the by-value parameter leaves the caller's text
// as it was.
CString SemRetorno(CString texto)
{
  texto.Remove('\r');
  return texto;
}

}  // namespace

HRESULT CAdiantamentoViagens::GeraRelatorio(REG_VEDROLPS pedido)
{
  CTimerAuto rastreio(&m_timer, "CAdiantamentoViagens::GeraRelatorio");
  m_regVEDROLPS = pedido;
  PonteiroIDocumento();
  m_strArquivo = CString(pedido.bsArquivo.Resolve());
  m_strRazaoSocial = CString(pedido.bsRazaoSocial.Resolve());
  m_strModelo = CString(pedido.bsModelo.Resolve());
  m_veiculos = NumerosDaLista(CString(pedido.bsContas.Resolve()));
  m_viajantes = NumerosDaLista(CString(pedido.bsTrans.Resolve()));

  // Loading comes before the builder exists, so a failed read leaves none behind. The test for an
  // empty result waits until after Inicializa, so a builder failure takes precedence over it.
  if (const HRESULT hr = CarregaAdiantamentos(); FAILED(hr))
    return hr;
  m_pMontaRelatorio = std::make_unique<CMontaRelatorio>();
  const HRESULT hr = m_pMontaRelatorio->Inicializa(m_strEmpresa, m_wUsuario, m_lSessao, m_strRazaoSocial, "ZR", "MAV",
                                                   m_strArquivo, m_strModelo, 0);
  // Stricter than FAILED: a success code other than S_OK also stops here, and the builder is
  // dropped.
  if (hr != S_OK) {
    m_pMontaRelatorio.reset();
    return hr;
  }
  // This is a success code, so callers must compare the value; FAILED() does not tell it from a
  // printed report.
  if (m_adiantamentos.empty())
    return VIAGENS_SEM_ADIANTAMENTOS;
  if (const HRESULT impresso = MostraAdiantamentos(); FAILED(impresso))
    return impresso;
  return m_pMontaRelatorio->GeraRelatorio();
}

bool CAdiantamentoViagens::FiltraAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento) const
{
  // Both lists must accept the advance: travellers {7} with no vehicles keeps traveller 7 in
  // whatever vehicle.
  if (!m_viajantes.empty() && !m_viajantes.contains(adiantamento.viajante))
    return false;
  return m_veiculos.empty() || m_veiculos.contains(adiantamento.veiculo);
}

HRESULT CAdiantamentoViagens::CarregaAdiantamentos()
{
  CTimerAuto rastreio(&m_timer, "CAdiantamentoViagens::CarregaAdiantamentos");
  m_dadosSarvo.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  HRESULT hr = CriaServidorRelatorio(m_pServidorViagens, CLSID_QVZR_Tesouraria, [&](IQVZR_Tesouraria& servidor) {
    const BstrPtr empresa(ConverteParaBSTR(m_strEmpresa, -1));
    return servidor.Inicializa(empresa.get(), m_wUsuario, m_lSessao);
  });
  if (FAILED(hr))
    return hr;

  REG_FILTRO_ADIANTAMENTOS filtro{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.tipo = 'C';
  filtro.opcao = 1;
  BLOCO_LISTA<REG_ADIANTAMENTO_VIAGEM>* resposta = nullptr;
  hr = m_pServidorViagens->BuscaAdiantamentosViagem(filtro, &resposta);
  // Wrapped before hr is tested, so a block handed back along with a failure is released too. The
  // other reads follow the same order.
  const BlocoListaPtr<REG_ADIANTAMENTO_VIAGEM> adiantamentos(resposta);
  if (FAILED(hr))
    return hr;

  CRecPagTes recPagTes;
  recPagTes.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  for (const REG_ADIANTAMENTO_VIAGEM& adiantamento : ItensDoBloco(adiantamentos.get())) {
    if (!FiltraAdiantamento(adiantamento))
      continue;
    CItemAdiantamentoViagem& item = m_adiantamentos.emplace_back(adiantamento);
    item.SetDadosSarvo(&m_dadosSarvo);

    BLOCO_LISTA<tagREG_TESOURARIAPS>* lidos = nullptr;
    hr = m_pServidorViagens->BuscaLancamentosAdiantamento(adiantamento.chave, &lidos);
    const BlocoListaPtr<tagREG_TESOURARIAPS> lancamentos(lidos);
    if (FAILED(hr))
      return hr;
    // Only the result code of this read counts: a failure ends the load, and the block is held
    // just to be released.
    BLOCO_LISTA<REG_ABASTECIMENTO>* abastecimentos = nullptr;
    hr = m_pServidorViagens->BuscaAbastecimentos(adiantamento.chave, 0, 0, &abastecimentos);
    const BlocoListaPtr<REG_ABASTECIMENTO> naoUsados(abastecimentos);
    if (FAILED(hr))
      return hr;
    for (const tagREG_TESOURARIAPS& lancamento : ItensDoBloco(lancamentos.get()))
      if (hr = GuardaLancamento(item, recPagTes, lancamento); FAILED(hr))
        return hr;
  }
  return S_OK;
}

// The entry comes by value because BuscaLancamento writes into it; the record in the caller's
// block stays unchanged.
HRESULT CAdiantamentoViagens::GuardaLancamento(CItemAdiantamentoViagem& item, CRecPagTes& recPagTes,
                                               tagREG_TESOURARIAPS lancamento)
{
  // Worked out from the listed record, before BuscaLancamento can overwrite it, and used for both
  // reads.
  const WORD mesAno = DataParaMesAno(lancamento.dataLancamento);
  BSTR lido = nullptr;
  HRESULT hr = m_pServidorViagens->BuscaLancamento(lancamento.numero, mesAno, &lancamento, &lido);
  const BstrPtr complemento(lido);
  if (FAILED(hr))
    return hr;
  BSTR lidas = nullptr;
  hr = m_pServidorViagens->BuscaContas(mesAno, lancamento.numero, 1, &lidas);
  const BstrPtr contas(lidas);
  if (FAILED(hr))
    return hr;

  const CString modelo = lancamento.historico != 0 ? GetNomeHistorico(lancamento.historico) : CString();
  const CString texto = MontaHistorico(modelo, CString(complemento.get()), nullptr, nullptr, nullptr, nullptr);
  // The text is stored for each kind of entry. Its key comes from the record as re-read, the same
  // one that kinds 1 and 4 store, so the printing code can rebuild the key and find it.
  item.SetTexto(CItemAdiantamentoViagem::ChaveTexto(lancamento), SemRetorno(texto));

  switch (lancamento.tipoViagem) {
    case 1:
      item.SetLancamentoTipo1(lancamento, -1);
      break;
    case 4:
      item.SetLancamentoTipo4(lancamento, -1);
      break;
    case 2:
    case 3: {
      // The lines come from the text read above for this entry.
      recPagTes.SetLancamento(lancamento);
      // One entry of kind 2 or 3 yields as many lines as it has accounts, so their count can
      // exceed the number of entries.
      const WORD quantidade = recPagTes.SetContasLancamento(0, contas.get());
      for (WORD i = 0; i < quantidade; ++i) {
        const CRecPagTes::REG_CONTABIL contabil = recPagTes.GetContabilLancamento(0, i);
        REG_CONTABIL_VIAGEM linha;
        linha.iConta = contabil.iConta;
        linha.vValor = contabil.vValor;
        linha.iHistorico = contabil.iHistorico;
        // A line with a history shows the history's template instead of its complement.
        if (contabil.iHistorico != 0) {
          // Starts zeroed, so a read that fills nothing leaves an empty text.
          REG_HISTORICO historico{};
          m_dadosSarvo.LeHistorico(contabil.iHistorico, &historico);
          linha.texto = TextoCampo(historico.modelo);
        } else {
          linha.texto = CString(contabil.bsComplemento);
        }
        if (lancamento.tipoViagem == 2)
          item.SetContabilTipo2(linha, -1);
        else
          item.SetContabilTipo3(linha, -1);
      }
      // recPagTes is shared by the whole load and the calls above address entry 0, so it is
      // emptied before the next entry.
      recPagTes.RemoveLancamentos();
      break;
    }
    default:
      break;
  }
  return S_OK;
}
