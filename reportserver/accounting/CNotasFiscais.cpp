// CNotasFiscais: the main method, the servers, the request's lists and the
// selection of the titles.
#include "reportserver/accounting/CNotasFiscais.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brastiel/CRelatorioInfoExtra.h"
#include "framework/CTimer.h"
#include "reportserver/accounting/TitulosDoPeriodo.h"
#include "win32/CodePage.h"

namespace {

// Titles read from the server per call.
constexpr LONG BLOCO_TITULOS = 4096;

// The request's builder code and title side by kind.
struct TipoRelatorio {
  // The title side is handed to the server's title search; the code goes to the report builder.
  const char* codigo;
  char16_t lado;
};
// Indexed by cTipoRelatorio, so the order must follow the kinds. Kind 3 returns before its code
// would be used, but its side still serves the search.
constexpr TipoRelatorio kTipos[] = {{"NFR", u'R'}, {"NFP", u'P'}, {"DRE", u'P'}, {"", u'P'}};

// The length comes from the BSTR itself, not from a terminator, and a null string reads as empty
// text.
std::string TextoDoBstr(BSTR texto)
{
  if (texto == nullptr)
    return {};
  return Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
}

// The items of a list separated by commas or line feeds, blanks around
// them left out; empty items are skipped.
std::vector<std::string> Itens(std::string_view texto)
{
  std::vector<std::string> itens;
  std::size_t inicio = 0;
  // The bound includes the end of the text, so an empty last item is met and skipped. "A, ,B\r\n"
  // gives "A" and "B": the second item is blank and the carriage return is trimmed from the third.
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find_first_of(",\n", inicio);
    if (fim == std::string_view::npos)
      fim = texto.size();
    std::string_view item = texto.substr(inicio, fim - inicio);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\r'))
      item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\r'))
      item.remove_suffix(1);
    if (!item.empty())
      itens.emplace_back(item);
    inicio = fim + 1;
  }
  return itens;
}

// The non-zero numbers of a list.
std::set<LONG> Numeros(std::string_view texto)
{
  // Text that does not start with a number reads as zero and is dropped, and repeats merge:
  // "12,abc,12" gives just 12.
  std::set<LONG> numeros;
  for (const std::string& item : Itens(texto))
    if (const LONG numero = std::atol(item.c_str()); numero != 0)
      numeros.insert(numero);
  return numeros;
}

}  // namespace

// Kinds 0 and 1 go from the gathered invoices straight to printing. Kinds 2 and 3 turn invoices
// and treasury entries into retention entries and totals first, and kind 3 leaves before the
// report builder is set up.
HRESULT CNotasFiscais::NotasFiscais(REG_VEDROLPS* pedido)
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::NotasFiscais");
  m_regVEDROLPS = *pedido;
  const BYTE tipo = m_regVEDROLPS.cTipoRelatorio;
  // Must come before any use of kTipos, which has four entries.
  if (tipo > 3)
    return E_INVALIDARG;
  m_totais = CTotaisRetencao(tipo == 3 ? PeriodoTotais::MesAno : PeriodoTotais::Mes);
  if (const HRESULT hr = InicializaServidores(); FAILED(hr))
    return hr;

  for (const std::string& codigo : Itens(TextoDoBstr(m_regVEDROLPS.bsListaNiveis.Resolve())))
    m_listas.codigos.insert(codigo);
  m_listas.cfrt = Numeros(TextoDoBstr(m_regVEDROLPS.bsContas.Resolve()));
  const std::string tiposTitulo = TextoDoBstr(m_regVEDROLPS.bsTipoTitulo.Resolve());
  const std::string contas = TextoDoBstr(m_regVEDROLPS.bsTrans.Resolve());
  m_listas.tiposTitulo = Numeros(tiposTitulo);
  m_listas.contas = Numeros(contas);
  // Taken from the text and not from the numbers, so a list naming no valid number still counts as
  // given. AdicionaBasesTitulos then finds no title kind that matches.
  m_listas.temTiposTitulo = !tiposTitulo.empty();
  m_listas.temContas = !contas.empty();

  {
    // The titles read go once their invoices are gathered: the object keeps its own copies.
    TitulosLidos titulos;
    if (const HRESULT hr = BuscaTitulos(titulos); FAILED(hr))
      return hr;
    // The retention kinds gather by date and number, the invoice kinds in the order read. Both
    // orders are positions in titulos, so the gathering must finish inside this block.
    if (const HRESULT hr = ColetaNotas(titulos, Retencoes() ? titulos.PorDataENumero() : titulos.NaOrdemLida()); FAILED(hr))
      return hr;
  }
  if (Retencoes()) {
    if (const HRESULT hr = CorrigeCodigoValor(); FAILED(hr))
      return hr;
    if (const HRESULT hr = ColetaLancamentos(); FAILED(hr))
      return hr;
    if (const HRESULT hr = AdicionaRetencoes(); FAILED(hr))
      return hr;
    // A success code, so a caller testing with FAILED alone does not notice that nothing was
    // selected.
    if (m_retencoes.empty())
      return S_NOTAS_SEM_DADOS;
    if (const HRESULT hr = SelecionaTotais(); FAILED(hr))
      return hr;
    // Has to follow the last step that reads titles or entries. Kinds 0 and 1 do not come here,
    // since their invoices still refer to titles by index when printed.
    LiberaColeta();
  } else if (m_notas.empty()) {
    return S_NOTAS_SEM_DADOS;
  }
  if (tipo == 3)
    return GeraDIRF(pedido);

  if (const HRESULT hr = InicializaMontaRelatorio(kTipos[tipo].codigo); FAILED(hr))
    return hr;
  if (tipo <= 1)
    m_pMontaRelatorio->GetRelatorioInfoExtras()->SetProcesso(tipo);
  m_pMontaRelatorio->SetListarDetalhesNoTotal(1);
  if (tipo == 2) {
    ImprimeDemonstrativo();
  } else {
    if (const HRESULT hr = ImprimeNotas(); FAILED(hr))
      return hr;
    RegistraProgramas();
  }
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  // Other success codes of the builder become S_OK, so they cannot be taken for S_NOTAS_SEM_DADOS.
  return gerado < 0 ? gerado : S_OK;
}

HRESULT CNotasFiscais::InicializaServidores()
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::InicializaServidores");
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  if (const HRESULT hr = PonteiroFilial(); FAILED(hr))
    return hr;
  return PonteiroDocumento();
}

REG_FILTRO_RECPAGPS CNotasFiscais::FiltroTitulos() const
{
  const BYTE tipo = m_regVEDROLPS.cTipoRelatorio;
  const bool retencoes = tipo >= 2;
  REG_FILTRO_RECPAGPS filtro{};
  filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  filtro.contas = m_regVEDROLPS.bsContas;  // the caller's string, read by the server
  // The retention kinds replace both 'E' and 'V' by 'B'; date kinds 1 and 3 map alike for every
  // report, and unknown ones fall back to 'B'.
  switch (m_regVEDROLPS.cTipoData) {
    case 0:
      filtro.tipoData = retencoes ? 'B' : 'E';
      break;
    case 1:
      filtro.tipoData = 'S';
      break;
    case 2:
      filtro.tipoData = retencoes ? 'B' : 'V';
      break;
    case 3:
      filtro.tipoData = 'I';
      break;
    default:
      filtro.tipoData = 'B';
      break;
  }
  // The options are addressed by record position less 201, so 206 - 201 is index 5. A situation
  // other than 0, 1 or 2 sets none of the three.
  switch (m_regVEDROLPS.cSituacao) {
    case 0:
      filtro.opcoes[206 - 201] = 'S';
      break;
    case 1:
      filtro.opcoes[203 - 201] = 'S';
      break;
    case 2:
      filtro.opcoes[205 - 201] = 'S';
      break;
    default:
      break;
  }
  if (retencoes) {
    filtro.opcoes[211 - 201] = 'S';
    // Date kind 0 was sent as 'B' above, the same as kind 2; this option is what still tells the
    // two apart for the server.
    if (m_regVEDROLPS.cTipoData == 0)
      filtro.opcoes[223 - 201] = 3;
  }
  return filtro;
}

HRESULT CNotasFiscais::BuscaTitulos(TitulosLidos& titulos)
{
  CTimerAuto rastreio(&m_timer, "CNotasFiscais::BuscaTitulos");
  const BYTE tipo = m_regVEDROLPS.cTipoRelatorio;
  // The same condition that makes FiltroTitulos choose 'V', so a change to one needs the other.
  const char16_t letra = m_regVEDROLPS.cTipoData == 2 && tipo <= 1 ? u'V' : u'L';
  const HRESULT lidos =
      PercorreTitulosDoPeriodo(m_recPagTes, FiltroTitulos(), kTipos[tipo].lado, letra, m_regVEDROLPS.iDataFinal,
                               BLOCO_TITULOS, [&] {
                                 // Copies the titles m_recPagTes holds at the time of the call,
                                 // adding to those already in titulos.
                                 for (LONG i = 0, n = m_recPagTes.GetQuantidadeTitulos(); i < n; ++i)
                                   titulos.Acrescenta(m_recPagTes.GetTitulo(i));
                                 return S_OK;
                               });
  return FAILED(lidos) ? lidos : S_OK;
}

// After this the title indexes held elsewhere no longer lead to a title. The retention entries,
// the selected totals and m_notasGuardadas are left in place for printing.
void CNotasFiscais::LiberaColeta()
{
  m_recPagTes.RemoveTitulos();
  m_recPagTes.RemoveLancamentos();
  m_notas = {};
  m_mapNotas = {};
  m_faturas = {};
  m_numerosGuardados = {};
  m_lancamentos = {};
  m_titulosContados = {};
}

bool CNotasFiscais::CodigoNaLista(const std::string& codigo) const
{
  return m_listas.codigos.empty() || m_listas.codigos.contains(codigo);
}

bool CNotasFiscais::CfrtNaLista(LONG cfrt) const { return m_listas.cfrt.empty() || m_listas.cfrt.contains(cfrt); }

HRESULT CNotasFiscais::Pessoa(LONG cfrt, char& tipoPessoa, char& tipoCadastro)
{
  // Asked once per title and entry: the two bytes are kept apart from the whole register.
  const std::uint64_t chave = static_cast<std::uint32_t>(cfrt);
  // The code went through an unsigned 32-bit cast, so a negative one is not sign-extended in the
  // 64-bit key.
  if (const std::pair<char, char>* const lidos = m_tiposPessoa.Acha(chave)) {
    tipoPessoa = lidos->first;
    tipoCadastro = lidos->second;
    return S_OK;
  }
  QVCFRT registro{};
  // A failed read stores nothing and leaves both outputs as they were, so a later call asks again.
  if (const HRESULT hr = LeCFRT(cfrt, &registro); FAILED(hr))
    return hr;
  m_tiposPessoa[chave] = {registro.tipoPessoa, registro.tipo};
  tipoPessoa = registro.tipoPessoa;
  tipoCadastro = registro.tipo;
  return S_OK;
}

HRESULT CNotasFiscais::TipoPessoa(LONG cfrt, char& tipoPessoa)
{
  char tipoCadastro = 0;
  return Pessoa(cfrt, tipoPessoa, tipoCadastro);
}

bool CNotasFiscais::DentroDoPeriodo(WORD data) const
{
  // Both ends of the period count as inside.
  return data >= m_regVEDROLPS.iDataInicial && data <= m_regVEDROLPS.iDataFinal;
}

void CNotasFiscais::Celula(WORD campo, const CString& texto, WORD largura, bool subordinada)
{
  // The current field is set before the cell is added, an order the three helpers below keep too.
  m_wCampoAtual = campo;
  AdicionaString(texto, largura, subordinada, "");
}

void CNotasFiscais::CelulaValor(WORD campo, CY valor, bool subordinada)
{
  m_wCampoAtual = campo;
  AdicionaValor(valor, subordinada);
}

void CNotasFiscais::CelulaData(WORD campo, WORD data, bool subordinada)
{
  m_wCampoAtual = campo;
  AdicionaData(data, subordinada);
}

void CNotasFiscais::CelulaLONG(WORD campo, LONG valor, bool subordinada)
{
  m_wCampoAtual = campo;
  AdicionaLONG(valor, subordinada);
}
