/*
 * Prints one line per register entry that passes the request's filters. CadastroCFRT gets the
 * codes and an optional classification prefix, then the category titles, and only then opens the
 * builder. For each code it fills a DadosLinha with the entry, its linked entry, its financial
 * position and its cheque totals, and AdicionaLinha turns that into the columns the layout chose.
 * The helpers read period and filters from m_regVEDROLPS, so it must be filled, end date included,
 * before they run.
 */
#include "reportserver/receivables/CRelCadastroCFRT.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "framework/CurrencyOperadores.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"

namespace {

// Kinds of entries asked of the chart of accounts, by cTipoRelatorio.
LONG TipoEntradas(BYTE tipoRelatorio)
{
  switch (tipoRelatorio) {
    case 0: return 4;
    case 1: return 8;
    default: return 0;
  }
}

// Takes the array by reference, so the field is passed on with its size and not as a bare pointer.
template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  return CString(TextoDoCampo(campo));
}

CString Endereco(const QVCFRT& cfrt)
{
  CString endereco;
  endereco.Format("%s %d %s %s", static_cast<const char*>(Texto(cfrt.logradouro)), static_cast<int>(cfrt.numero),
                  static_cast<const char*>(Texto(cfrt.complemento)), static_cast<const char*>(Texto(cfrt.bairro)));
  // Number 0 means an address without one: "Rua A 0 Sala 2 Centro" becomes "Rua A s/n Sala 2
  // Centro". The format puts a space on both sides of the number, which this match needs.
  endereco.Replace(" 0 ", " s/n ");
  return endereco;
}

// The free text: an automation string held at 2710.
CString TextoLivre(const QVCFRT& cfrt)
{
  BstrSlot slot;
  // The record holds the slot as raw bytes, so they are copied into a real one before it is
  // resolved.
  std::memcpy(&slot, cfrt.valor2710, sizeof slot);
  const BSTR texto = slot.Resolve();
  if (texto == nullptr)
    return CString();
  // The length comes from the string itself, not from a search for a terminator, and is kept
  // through both conversions.
  const std::string estreito = Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  return CString(estreito.c_str(), static_cast<int>(estreito.size()));
}

// nivel runs from 0 to 2; the first two elements of the array are the dates DataSituacao reads.
WORD Categoria(const QVCFRT& cfrt, int nivel)
{
  return cfrt.valores2290[2 + nivel];  // 2294, 2296, 2298
}

WORD DataSituacao(const QVCFRT& cfrt)
{
  if (cfrt.situacao == 'A')
    return cfrt.valores2290[0];  // 2290
  if (cfrt.situacao == 'I')
    return cfrt.valores2290[1];  // 2292
  return 0;
}

std::string_view Situacao(const QVCFRT& cfrt)
{
  if (cfrt.situacao == 'A')
    return "Ativo";
  if (cfrt.situacao == 'I')
    return "Inativo";
  return {};
}

CY Zero() { return CY{}; }

// Today as the system shows it (the shifted date).
WORD Hoje() { return StringParaData(GetCurrentTime_CTime().Format("%d/%m/%y")); }

}  // namespace

// Gives the candidates in one of three ways. A chosen position that is not of kind 'T' is listed
// alone; one of kind 'T' asks for the whole list and sets prefixo, by which DeveListar later keeps
// its branch; position 0 asks for the whole list with no prefix.
HRESULT CRelCadastroCFRT::ListaCodigos(std::vector<LONG>& codigos, CString& prefixo)
{
  if (m_regVEDROLPS.lPosicaoPlano != 0) {
    QVCFRT entrada{};
    if (const HRESULT hr = LeCFRT(static_cast<LONG>(m_regVEDROLPS.lPosicaoPlano), &entrada); hr != S_OK)
      return hr;
    if (entrada.byte274 != 'T') {
      codigos.assign(1, static_cast<LONG>(m_regVEDROLPS.lPosicaoPlano));
      return S_OK;
    }
    prefixo = Texto(entrada.classificacao);
  }
  if (const HRESULT hr = PonteiroPlano(); FAILED(hr))
    return hr;
  BLOCO_LISTA<LONG>* bloco = nullptr;
  const BstrPtr selecao(SysAllocString(u"AS"));
  const HRESULT hr = m_pPlano->BuscaListaContas(TipoEntradas(m_regVEDROLPS.cTipoRelatorio), selecao.get(), &bloco);
  // The block is released even when the call failed. The array goes first, as its pointer lives
  // inside the block.
  if (bloco != nullptr) {
    if (const LONG* itens = bloco->itens.Resolve(); itens != nullptr)
      codigos.assign(itens, itens + bloco->quantidade);
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CRelCadastroCFRT::LeTitulosCategorias(CString (&titulos)[3])
{
  for (int nivel = 0; nivel < 3; ++nivel) {
    // Records 1 to 3 hold the headings of the three levels. A record without a name leaves the
    // numbered default, such as "Categoria 2".
    titulos[nivel].Format("Categoria %d", nivel + 1);
    REG_CATEGORIA categoria{};
    if (const HRESULT hr = LeCategoria(static_cast<WORD>(nivel + 1), &categoria); FAILED(hr))
      return hr;
    if (categoria.nome[0] != '\0')
      titulos[nivel] = Texto(categoria.nome);
  }
  return S_OK;
}

bool CRelCadastroCFRT::DeveListar(const QVCFRT& cfrt, const CString& prefixo) const
{
  // The prefix must stand at the very start: with "1.2", "1.2.05" passes and "3.1.2" does not.
  if (!prefixo.IsEmpty() && Texto(cfrt.classificacao).Find(prefixo) != 0)
    return false;
  // These three request fields serve as the category filters of levels 1 to 3, here as in
  // LePosicaoFinanceira; 0 lets any category through.
  const WORD filtros[3] = {m_regVEDROLPS.iPonteiroCarteira, m_regVEDROLPS.iPonteiroCFRT,
                           m_regVEDROLPS.iPonteiroDocumento};
  for (int nivel = 0; nivel < 3; ++nivel)
    if (filtros[nivel] != 0 && Categoria(cfrt, nivel) != filtros[nivel])
      return false;
  return true;
}

HRESULT CRelCadastroCFRT::LePosicaoFinanceira(WORD codigo, REG_POSICAO_FINANCEIRA& posicao)
{
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  REG_FILTRO_FINANCEIRO filtro{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.codigo = codigo;
  filtro.opcoes = 32;
  filtro.considerarJuros = m_regVEDROLPS.cConsiderarJuros;
  filtro.categoria1 = m_regVEDROLPS.iPonteiroCarteira;
  filtro.categoria2 = m_regVEDROLPS.iPonteiroCFRT;
  filtro.categoria3 = m_regVEDROLPS.iPonteiroDocumento;
  posicao = REG_POSICAO_FINANCEIRA{};
  const HRESULT hr = m_pRecPag->BuscaPosicaoFinanceira(filtro, &posicao);
  // Positive success codes become S_OK, because the caller ends the report on anything else.
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CRelCadastroCFRT::SomaChequesTerceiros(CString& posteriores, CString& situacoes5a7, WORD codigo)
{
  REG_FILTRO_CHEQUES filtro{};
  filtro.cliente = codigo;
  m_recPagTes.SetChequesTerceiros(filtro);

  const WORD hoje = HojeDoRelatorio();
  const WORD posicao = m_regVEDROLPS.iDataFinal != 0 ? m_regVEDROLPS.iDataFinal : hoje;
  // With today at day 100, an end date of 90 gives position 90 and limit 90, while an end date of
  // 110 gives position 110 and limit 100. In the first case a cheque issued on day 95 is left out.
  const WORD limite = posicao < hoje ? posicao : hoje;
  CY totalPosteriores = Zero();
  CY totalSituacoes = Zero();
  const LONG quantidade = m_recPagTes.GetQuantidadeChequesTerceiros();
  for (LONG i = 0; i < quantidade; ++i) {
    const tagREG_CHEQUE_3PS cheque = m_recPagTes.GetChequeTerceiros(i);
    if (cheque.cliente != codigo || cheque.emissao > posicao)  // not (yet) received then
      continue;
    // The state is tested before the date, so a cheque in states 5 to 7 is never counted in both
    // totals.
    if (cheque.situacao >= 5 && cheque.situacao <= 7)
      totalSituacoes = totalSituacoes + cheque.valor;
    else if (cheque.vencimento > limite)
      totalPosteriores = totalPosteriores + cheque.valor;
  }
  posteriores = FormataValor(totalPosteriores);
  situacoes5a7 = FormataValor(totalSituacoes);
  // Gives up the selection made above before the next entry makes its own.
  m_recPagTes.RemoveChequesTerceiros();
  return S_OK;
}

WORD CRelCadastroCFRT::HojeDoRelatorio()
{
  // Keeping the first answer means a report that runs past midnight uses the same day for every
  // entry.
  if (m_hoje == 0)
    m_hoje = Hoje();
  return m_hoje;
}

// Maps a field number of the layout to one typed column: 101 to 120 come mostly from the
// registration data, 201 to 218 mostly from the financial position and cheques, 301 to 310 from
// both. A number not in the switch adds nothing, and only a failed category read returns an error.
HRESULT CRelCadastroCFRT::AdicionaCampo(WORD campo, const DadosLinha& dados, const CString (&titulos)[3])
{
  const QVCFRT& cfrt = dados.cfrt;
  const QVCFRT& vinculado = dados.vinculado;
  const REG_POSICAO_FINANCEIRA& financeiro = dados.financeiro;
  const auto texto = [this](std::string_view valor, WORD largura, const char* titulo = "") {
    AdicionaTrecho(valor, largura, false, titulo);
  };
  const auto valor = [this](CY quantia) { AdicionaValor(quantia, false); };
  const auto data = [this](WORD dia) { AdicionaData(dia, false); };
  const auto contador = [this](WORD numero) { AdicionaUSHORT(numero, false); };

  switch (campo) {
    case 101: texto(TextoDoCampo(cfrt.codigoTexto), 32); break;
    case 102: texto(TextoDoCampo(cfrt.nome), 52); break;
    case 103: texto(TextoDoCampo(cfrt.documento), 20); break;
    case 104: texto(TextoDoCampo(cfrt.numero308), 22); break;
    // The temporary string lives until the end of this statement, which is long enough for the
    // view passed to the lambda.
    case 105: texto(Endereco(cfrt).Texto(), 512); break;
    case 106: texto(TextoDoCampo(cfrt.texto1562), 42); break;
    case 107: texto(TextoDoCampo(cfrt.texto1948), 6); break;
    case 108: texto(TextoDoCampo(cfrt.cep), 18); break;
    case 109: texto(TextoDoCampo(cfrt.telefone1), 12); break;
    case 110: texto(TextoDoCampo(cfrt.fax), 12); break;
    case 111: texto(TextoDoCampo(cfrt.texto1968), 66); break;
    case 112: texto(TextoLivre(cfrt).Texto(), 512); break;
    case 113:
    case 114:
    case 115: {
      // Fields 113, 114 and 115 give levels 0, 1 and 2; the column title is the one read for that
      // level.
      const int nivel = campo - 113;
      REG_CATEGORIA categoria{};
      if (const HRESULT hr = LeCategoria(Categoria(cfrt, nivel), &categoria); FAILED(hr))
        return hr;
      texto(TextoDoCampo(categoria.nome), 66, titulos[nivel]);
      break;
    }
    case 116: texto(TextoDoCampo(cfrt.texto1752), 32); break;
    case 117: texto(TextoDoCampo(vinculado.codigoTexto), 32); break;
    case 118: texto(TextoDoCampo(vinculado.nome), 52); break;
    case 119: texto(TextoDoCampo(vinculado.documento), 20); break;
    case 120: texto(TextoDoCampo(cfrt.ddd1), 8); break;
    case 201: valor(financeiro.limiteCredito); break;
    case 202: data(financeiro.dataUltimaBaixa); break;
    case 203:
      // Credit still available: a limit of 1000 with 200 overdue, 300 falling due, 100 in cheques
      // and 50 in advances leaves 450. The result may be negative, but without a limit it is shown
      // as 0.
      valor(financeiro.limiteCredito.int64 > 0
                ? financeiro.limiteCredito - (financeiro.vencido + financeiro.aVencer + financeiro.chequesEmMaos) +
                      financeiro.saldoAdiantamentos
                : Zero());
      break;
    case 204: valor(financeiro.aVencer); break;
    case 205: valor(financeiro.juros); break;
    case 206: data(financeiro.vencimentoMaisAntigo); break;
    case 207: contador(financeiro.titulosVencidos); break;
    case 208: valor(financeiro.vencido); break;
    case 209: contador(financeiro.titulosAVencer); break;
    case 210: valor(financeiro.baixado); break;
    case 211: contador(financeiro.titulosPagosComAtraso); break;
    case 212: valor(financeiro.baixadoComAtraso); break;
    case 213: valor(financeiro.vencido + financeiro.aVencer); break;
    case 214: valor(financeiro.chequesEmMaos); break;
    case 215: texto(cfrt.opcao82 != 0 ? "BLOQUEADA" : "AUTORIZADA", 128); break;
    case 216: texto(dados.chequesPosteriores.Texto(), 20); break;
    case 217: {
      const CString saldo = FormataValor(financeiro.saldoAdiantamentos);
      texto(saldo.Texto(), static_cast<WORD>(saldo.GetLength()));
      break;
    }
    case 218: texto(dados.chequesSituacoes.Texto(), 20); break;
    case 301: data(cfrt.valor2168); break;
    case 302: valor(financeiro.emitido); break;
    case 303: data(financeiro.dataMaiorTitulo); break;
    case 304: valor(financeiro.maiorTitulo); break;
    case 305: data(financeiro.dataUltimoTitulo); break;
    case 306: contador(financeiro.titulosEmitidos); break;
    case 307: valor(financeiro.ultimoTitulo); break;
    case 308: valor(financeiro.mediaTitulos); break;
    case 309: texto(Situacao(cfrt), 8); break;
    case 310: data(DataSituacao(cfrt)); break;
    default: break;
  }
  return S_OK;
}

HRESULT CRelCadastroCFRT::AdicionaLinha(const DadosLinha& dados, const CString (&titulos)[3])
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    if (const HRESULT hr = AdicionaCampo(m_wCampoAtual, dados, titulos); hr != S_OK)
      return hr;
  }
  m_pMontaRelatorio->FinalizaLinha();
  // Lowered only once the first line is complete, so all its columns are written with the flag up.
  if (m_bPrimeiraLinha == 1)
    m_bPrimeiraLinha = 0;
  return S_OK;
}

HRESULT CRelCadastroCFRT::CadastroCFRT(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelCadastroCFRT::CadastroCFRT");
  m_regVEDROLPS = *pRegVEDROLps;
  // The object may be used for another report, which must read the day afresh.
  m_hoje = 0;
  // No end date: the position is taken today, and the header says so.
  if (m_regVEDROLPS.iDataFinal == 0)
    m_regVEDROLPS.iDataFinal = HojeDoRelatorio();
  if (m_regVEDROLPS.iDataInicial > m_regVEDROLPS.iDataFinal)
    return E_INVALIDARG;  // a period that ends before it starts

  // Codes and titles are read before the builder is opened, so a failure in either leaves no
  // report begun.
  std::vector<LONG> codigos;
  CString prefixo;
  if (const HRESULT hr = ListaCodigos(codigos, prefixo); hr != S_OK)
    return hr;
  CString titulos[3];
  if (const HRESULT hr = LeTitulosCategorias(titulos); hr != S_OK)
    return hr;
  if (const HRESULT hr = InicializaMontaRelatorio("PZR"); FAILED(hr))
    return hr;
  m_pMontaRelatorio->SetListarDetalhesNoTotal(1);

  for (const LONG codigo : codigos) {
    // Built anew for each entry, so an entry without a linked one does not show the previous
    // entry's in fields 117 to 119.
    DadosLinha dados{};
    if (const HRESULT hr = LeCFRT(codigo, &dados.cfrt); hr != S_OK)
      return hr;
    if (dados.cfrt.valor2058 != 0)
      if (const HRESULT hr = LeCFRT(dados.cfrt.valor2058, &dados.vinculado); hr != S_OK)
        return hr;
    // An account that is no person of the register (cash, revenue) is not
    // listed whatever kind of entries was asked.
    if (dados.cfrt.codigoCadastro == 0 || !DeveListar(dados.cfrt, prefixo))
      continue;
    // The position and cheque calls take the code as a WORD, so it has to fit in 16 bits.
    const WORD codigoEntrada = static_cast<WORD>(codigo);
    if (const HRESULT hr = LePosicaoFinanceira(codigoEntrada, dados.financeiro); hr != S_OK)
      return hr;
    SomaChequesTerceiros(dados.chequesPosteriores, dados.chequesSituacoes, codigoEntrada);
    if (const HRESULT hr = AdicionaLinha(dados, titulos); hr != S_OK)
      return hr;
  }
  return m_pMontaRelatorio->GeraRelatorio();
}
