// The movement report's request, set-up, selection, the loop over the
// titles and the end of the report; the helpers that add one value.
#include "reportserver/receivables/CRecPagRelBase.h"

#include "reportserver/receivables/CRecPagRelBaseAjudantes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "framework/DataHoraAtual.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/CodigoMensal.h"
#include "reportserver/core/TextoCampo.h"
#include "servers/recpag/FiltroTitulos.h"
#include "win32/CodePage.h"
#include "win32/LeituraDoPedido.h"

namespace {

// The high bit is clear, so FAILED does not catch this code: a caller must compare the value to
// tell an empty report from a finished one.
constexpr HRESULT NENHUM_TITULO = 0x00040078;
constexpr std::size_t TAMANHO_TEXTO_COMPLEMENTAR = 4086;
constexpr WORD TAMANHO_VALOR = 512;

// Byte positions of the company master record.
constexpr std::size_t MESTRE_MOEDA_LOCAL = 432;
constexpr std::size_t MESTRE_JUROS_RECEBER = 587;
constexpr std::size_t MESTRE_FORMATO_DATA = 595;
constexpr std::size_t MESTRE_JUROS_PAGAR = 598;
constexpr std::size_t MESTRE_OPCAO_RECEBER = 600;
constexpr std::size_t MESTRE_OPCAO_PAGAR = 601;
// The names lie one after another from the start of the master record: 15 of 20 bytes, 300 in all.
constexpr int QUANTIDADE_INDICES = 15;
constexpr int TAMANHO_NOME_INDICE = 20;
// Places in an occurrence record, and the kind of the general ones.
constexpr std::size_t OCORRENCIA_TEXTO = 14;
constexpr std::size_t OCORRENCIA_TIPO = 18;
constexpr BYTE OCORRENCIA_GERAL = 7;

// The programs a click on a title or settlement identifier opens, and the
// arguments the builder fills. Stored with the report; never run here.
constexpr char PROGRAMA_TITULO_RECEBER[] = "ZRTituloReceber.exe";
constexpr char PROGRAMA_BAIXA_RECEBER[] = "ZRBaixaReceber.exe";
constexpr char PROGRAMA_TITULO_PAGAR[] = "ZRTituloPagar.exe";
constexpr char PROGRAMA_BAIXA_PAGAR[] = "ZRBaixaPagar.exe";
constexpr char ARGUMENTOS_PROGRAMA[] = " -E\"%1\" -U%2 -L%3 -P\"%4\"";

CString TextoDoSlot(const BstrSlot& slot) { return CRecPagRelBase::TextoBstr(slot.Resolve()); }

// The portador list: first character dropped, then numbers each ended by a
// line feed; a number without its line feed, and what follows an empty
// number, are ignored.
std::set<WORD> ListaPortadores(const CString& lista)
{
  std::set<WORD> portadores;
  if (lista.GetLength() < 1)
    return portadores;
  // With "x12\n7\n" the x is dropped and 12 and 7 are kept. With "x12\n\n7\n" the empty number
  // ends the loop after 12.
  std::string resto = lista.Texto().substr(1);
  for (std::size_t fim = resto.find('\n'); fim != std::string::npos && fim >= 1; fim = resto.find('\n')) {
    portadores.insert(static_cast<WORD>(std::atol(resto.substr(0, fim).c_str())));
    resto.erase(0, fim + 1);
  }
  return portadores;
}

bool EntreCampos(WORD campo, WORD primeiro, WORD ultimo) { return campo >= primeiro && campo <= ultimo; }

}  // namespace

CRecPagRelBase::CRecPagRelBase() = default;

CString CRecPagRelBase::TextoEm(const void* registro, std::size_t posicao, std::size_t largura)
{
  // At most `largura` bytes are read, so a packed field without a terminator does not run into the
  // next one.
  const char* const inicio = static_cast<const char*>(registro) + posicao;
  return CString(inicio, static_cast<int>(strnlen(inicio, largura)));
}

CString CRecPagRelBase::TextoBstr(BSTR texto)
{
  if (texto == nullptr)
    return CString();
  // The length comes from the BSTR itself rather than from a terminator, and a null BSTR, which is
  // a valid empty string, has been handled above.
  const std::string estreito = Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  return CString(estreito.c_str(), static_cast<int>(estreito.size()));
}

CRecPagRelBase::~CRecPagRelBase() { Finaliza(); }

// Values of one field --------------------------------------------------------

void CRecPagRelBase::Poe(const void* valor, WORD tamanho, WORD tipo, bool subordinada, WORD tamanhoDeclarado,
                         const char* detalhe)
{
  // Main and subordinate lines have separate column declarations. Each column is declared along
  // with its value while the first line of its kind is being built, so a column skipped on that
  // line would stay undeclared. Values are kept by GuardaValor for main lines alone.
  if (subordinada) {
    m_pMontaRelatorio->AdicionaSubordinada(valor, tamanho);
    if (m_bPrimeiraLinhaSubordinada == 1)
      m_pMontaRelatorio->AdicionaDetalheSubordinada(m_wCampoAtual, tipo, tamanhoDeclarado, 0, TRUE);
  } else {
    m_pMontaRelatorio->Adiciona(valor, tamanho);
    if (m_bPrimeiraLinha == 1)
      m_pMontaRelatorio->AdicionaDetalhe(m_wCampoAtual, tipo, tamanhoDeclarado, 0, detalhe, TRUE);
    if (m_bGravaValores)
      GuardaValor(valor, tamanho, tipo, tamanhoDeclarado);
  }
}

void CRecPagRelBase::PoeTexto(const CString& texto, WORD largura, bool subordinada, WORD tipo, const char* detalhe)
{
  // The builder keeps a value's first 8 bytes, then up to its zero, and
  // copies them: one buffer serves every text of the report, zeroed only
  // where the builder may read past the text.
  constexpr std::size_t PRIMEIROS_GUARDADOS = 8;
  const std::size_t tamanho = largura;
  const std::size_t escritos = std::min<std::size_t>(static_cast<std::size_t>(texto.GetLength()), tamanho);
  // For a width of 52, a 3-character text has bytes 3 to 8 zeroed and a 10-character text just
  // byte 10. A text of 52 or more is cut and gets no terminator, so the width passed on must bound
  // it. A width of 0 still gives one zero byte.
  const std::size_t zeros =
      std::min(std::max<std::size_t>(tamanho, 1), std::max(escritos, std::min(tamanho, PRIMEIROS_GUARDADOS)) + 1);
  // The buffer grows but does not shrink. It may hold the tail of an earlier, longer text beyond
  // the zeros written below.
  if (m_bufferTexto.size() < std::max<std::size_t>(tamanho, 1))
    m_bufferTexto.resize(std::max<std::size_t>(tamanho, 1));
  std::memcpy(m_bufferTexto.data(), static_cast<const char*>(texto), escritos);
  std::fill(m_bufferTexto.begin() + static_cast<std::ptrdiff_t>(escritos),
            m_bufferTexto.begin() + static_cast<std::ptrdiff_t>(zeros), '\0');
  Poe(m_bufferTexto.data(), largura, tipo, subordinada, largura, detalhe);
}

// The address of a parameter is handed over, so the value must be copied before the call returns.
void CRecPagRelBase::PoeMoeda(CY valor, bool subordinada) { Poe(&valor, sizeof valor, CAMPO_MOEDA, subordinada, sizeof valor, ""); }

void CRecPagRelBase::PoeData(WORD data, bool subordinada) { Poe(&data, sizeof data, CAMPO_DATA, subordinada, sizeof data, ""); }

void CRecPagRelBase::PoeUShort(WORD valor, bool subordinada)
{
  Poe(&valor, sizeof valor, CAMPO_USHORT, subordinada, sizeof valor, "");
}

void CRecPagRelBase::PoeLong(LONG valor, bool subordinada) { Poe(&valor, sizeof valor, CAMPO_LONG, subordinada, sizeof valor, ""); }

// A whole text of kind 7, declared with size 4. The builder takes the text
// itself up to its zero (size 0) on either kind of line: it holds no
// pointer to a text of ours.
void CRecPagRelBase::PoeTextoLivre(const CString& texto, bool subordinada)
{
  Poe(static_cast<const char*>(texto), 0, CAMPO_TEXTO_LIVRE, subordinada, 4, "");
}

// The year's width follows m_bQuatroDigitos, which Prepara takes from the company master record;
// before that the result does not reflect the company's format.
CString CRecPagRelBase::TextoData(WORD data) const
{
  char texto[16] = {};
  DataParaString(data, texto, m_bQuatroDigitos);
  return texto;
}

CString CRecPagRelBase::TextoMesAno(WORD data) const
{
  char texto[16] = {};
  MesAnoParaString(DataParaMesAno(data), texto, m_bQuatroDigitos);
  return texto;
}

CString CRecPagRelBase::Identificador(WORD emissao, LONG numero) const
{
  char mesAno[16] = {};
  // The short year is fixed here, whatever the company's date format, so identifiers look the same
  // in every report. With "03/24" and number 57, the text goes from "03/24-000057" to
  // "0324-000057".
  MesAnoParaString(DataParaMesAno(emissao), mesAno, FALSE);
  CString texto;
  texto.Format("%s-%06d", mesAno, static_cast<int>(numero));
  texto.Remove('/');
  return texto;
}

// Branches are kept by code in the base's map: every code, 1,000 and above
// too, is read once.
HRESULT CRecPagRelBase::CodigoFilial(WORD filial, WORD& codigo)
{
  // Cleared first, so branch 0 and a failed read both leave 0 and not the caller's previous code.
  codigo = 0;
  if (filial == 0)
    return S_OK;
  REG_FILIAL registro{};
  const HRESULT hr = GetDadosFilial(filial, &registro);
  if (FAILED(hr))
    return hr;
  codigo = registro.codigo;
  return S_OK;
}

CString CRecPagRelBase::NomeFilial(WORD filial, HRESULT& falha)
{
  falha = S_OK;
  if (filial == 0)
    return CString();
  REG_FILIAL registro{};
  falha = GetDadosFilial(filial, &registro);
  if (FAILED(falha))
    return CString();
  // Other success codes are reduced to S_OK, so the caller can test `falha` either way.
  falha = S_OK;
  return TextoCampo(registro.nome);
}

HRESULT CRecPagRelBase::DadosHistorico(WORD historico, REG_HISTORICO& registro)
{
  // History 0 means none and gives an empty record without a read.
  registro = REG_HISTORICO{};
  if (historico == 0)
    return S_OK;
  if (const auto achado = m_mapHistoricosTitulo.find(historico); achado != m_mapHistoricosTitulo.end()) {
    registro = achado->second;
    return S_OK;
  }
  if (const HRESULT hr = PonteiroHistorico(); FAILED(hr))
    return hr;
  const HRESULT hr = m_pHistorico->Le(historico, &registro);
  if (FAILED(hr))
    return hr;
  // Successful reads alone are kept; after a failure the next request for this code goes to the
  // server again.
  m_mapHistoricosTitulo[historico] = registro;
  return S_OK;
}

HRESULT CRecPagRelBase::TextoHistorico(WORD historico, const CString& complemento, CString& texto)
{
  REG_HISTORICO registro{};
  if (const HRESULT hr = DadosHistorico(historico, registro); FAILED(hr))
    return hr;
  const CString modelo = TextoCampo(registro.modelo);
  // With history 0 the template is empty, but the complement still goes through MontaHistorico.
  // Line feeds are then removed so the text stays on one line.
  texto = MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr);
  texto.Remove('\n');
  return S_OK;
}

HRESULT CRecPagRelBase::LeBaixas(TituloEmCurso& emCurso)
{
  if (emCurso.baixasLidas)
    return S_OK;
  // Set before the read, so it is tried once per title. After a failure a second call returns S_OK
  // with an empty list, so the first failure must be acted on by whoever receives it.
  emCurso.baixasLidas = true;
  emCurso.baixas.clear();
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  // The count comes from the title, which ConfereBaixaUnica may have filled in or set back to 0.
  // It must therefore run before the settlements are read.
  if (titulo.quantidadeBaixas == 0)
    return S_OK;
  std::vector<tagREG_BAIXAPS> baixas(titulo.quantidadeBaixas);
  const HRESULT hr =
      m_pRecPag->BuscaRegistrosBaixa(DataParaMesAno(titulo.emissao), titulo.numero, titulo.quantidadeBaixas, baixas.data());
  if (FAILED(hr))
    return hr;
  // The list is handed over after a successful read, so a partly filled one is not seen.
  emCurso.baixas = std::move(baixas);
  return S_OK;
}

std::optional<_REG_DOCUMENTOPS> CRecPagRelBase::FormaCobranca(BYTE codigo)
{
  if (const auto achada = m_mapFormasCobranca.find(codigo); achada != m_mapFormasCobranca.end())
    return achada->second;
  std::optional<_REG_DOCUMENTOPS> forma;
  _REG_DOCUMENTOPS registro{};
  if (SUCCEEDED(PonteiroIDocumento()) && m_pIDocumento->Le(codigo, &registro) == S_OK)
    forma = registro;
  // A missing or unreadable record is cached as an empty optional too, so a bad code costs one
  // attempt and not one per title.
  m_mapFormasCobranca[codigo] = forma;
  return forma;
}

// The title's occurrences, read once; their texts are copied at once (the
// reader frees them with its titles).
const std::vector<CRecPagRelBase::OcorrenciaLida>& CRecPagRelBase::Ocorrencias(TituloEmCurso& emCurso)
{
  if (emCurso.ocorrencias)
    return *emCurso.ocorrencias;
  // The shared reader is emptied and given this title alone, which is why index 0 is used below.
  // Whatever it held for another purpose is lost.
  m_recPagTes.RemoveTitulos();
  m_recPagTes.SetTitulo(emCurso.titulo, -1);
  std::vector<OcorrenciaLida> ocorrencias;
  const WORD quantidade = m_recPagTes.GetQuantidadeOcorrencias(0);
  for (WORD i = 0; i < quantidade; ++i) {
    OcorrenciaLida lida;
    lida.registro = m_recPagTes.GetOcorrencia(0, i);
    BstrSlot slot;
    // The slot sits at byte 14 of a packed record, so it is copied out rather than read through a
    // pointer that might be misaligned.
    std::memcpy(&slot, lida.registro.bytes + OCORRENCIA_TEXTO, sizeof slot);
    lida.texto = TextoDoSlot(slot);
    // The reference is wiped from the kept copy, because the text it names goes away with the
    // reader's titles while the record stays in emCurso.
    std::memset(lida.registro.bytes + OCORRENCIA_TEXTO, 0, sizeof slot);
    ocorrencias.push_back(lida);
  }
  // The reference returned points into emCurso and lasts as long as its list does.
  return emCurso.ocorrencias.emplace(std::move(ocorrencias));
}

// The end of the days-late count: iDataFinal, or today without it or for
// the date kinds that select by the filter alone.
WORD CRecPagRelBase::DataFinalAtraso() const
{
  const char tipoData = static_cast<char>(m_pPedido->cTipoData);
  if (m_pPedido->iDataFinal == 0 || tipoData == 'B' || tipoData == 'S' || tipoData == 'I' || tipoData == 'O')
    return m_wHoje;
  return m_pPedido->iDataFinal;
}

// The request ------------------------------------------------------------------

HRESULT CRecPagRelBase::Movimentacao(BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo, REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRecPagRelBase::Movimentacao");
  if (m_quantosAjudantes > 0) {
    // The request's reads so far (its company's check) end: every read of
    // the report begins after the mark.
    LeituraDoPedido::AntesDeEscrever();
    m_pMarca = std::make_unique<MarcaDoArmazem>();
  }
  m_regVEDROLPS = *pRegVEDROLps;
  m_leitorParcelas.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  m_mapParcelas.reserve(10000);
  m_portadores = ListaPortadores(TextoDoSlot(pRegVEDROLps->bsTrans));
  // The caller's record is kept by pointer and read throughout the run, so it must stay alive and
  // unchanged until this call returns.
  m_pPedido = pRegVEDROLps;

  const CString tipoData = pRegVEDROLps->cTipoData == 'V' ? "V" : "L";
  CString tipo;
  switch (pRegVEDROLps->cTipoRelatorio) {
    case 1:
      m_strCodigoRelatorio = "MRE";
      tipo = "R";
      break;
    case 2:
      m_strCodigoRelatorio = "MPA";
      tipo = "P";
      // For payables, cSepararFilial 1 limits the report to titles with a line under one
      // management account. The classification is looked up once here and tested per title in
      // TituloSelecionado.
      if (pRegVEDROLps->cSepararFilial == 1) {
        m_bFiltroGerencial = 1;
        _RegContaPS conta{};
        GetDadosGerencial(static_cast<LONG>(pRegVEDROLps->lRepresentante), &conta);
        m_strFiltroGerencial = TextoCampo(conta.classificacao);
      }
      break;
    // Another report type leaves `tipo` empty, and the title count then receives a null kind.
    default:
      break;
  }
  // The result counts only if no repeat was asked for: when the data changed under the helpers, it
  // is S_OK without a report behind it.
  const HRESULT resultado = ProcessaMovimentacao(tipo, tipoData, bsArquivo, bsRazaoSocial, bsModelo);
  if (!m_bRefazSemAjudantes)
    return resultado;
  // Something was committed while the helpers read: the report is made
  // again on this thread alone, every read begun anew.
  LeituraDoPedido::AntesDeEscrever();
  // A new object starts with empty maps and lists, so nothing read in the discarded pass finds its
  // way into the second one.
  const auto sozinho = std::make_unique<CRecPagRelBase>();
  sozinho->Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  sozinho->UsaAjudantes(0);
  return sozinho->Movimentacao(bsArquivo, bsRazaoSocial, bsModelo, pRegVEDROLps);
}

HRESULT CRecPagRelBase::Prepara(const CString& tipo, BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo)
{
  m_strTipo = tipo;
  m_bsArquivo = bsArquivo;
  m_bsRazaoSocial = bsRazaoSocial;
  m_bsModelo = bsModelo;
  m_cyJuros = m_cyMulta = m_cyDesconto = CY{};
  m_pMontaRelatorio = std::make_unique<CMontaRelatorio>();
  m_pMontaRelatorio->GetRelatorioInfoExtras()->SetProcesso(m_strCodigoRelatorio == "MRE" ? 0 : 1);
  const HRESULT iniciado = m_pMontaRelatorio->Inicializa(
      m_strEmpresa, m_wUsuario, m_lSessao, TextoBstr(bsRazaoSocial), "ZR", m_strCodigoRelatorio, TextoBstr(bsArquivo),
      TextoBstr(bsModelo), 0);
  // The builder did not start, so it is dropped without Finaliza. Once it has started, the exits
  // below must close it first.
  if (iniciado != S_OK) {
    m_pMontaRelatorio.reset();
    return iniciado;
  }
  m_wQtdeCamposEscolhidos = m_pMontaRelatorio->GetQtdeCampos();
  m_pMontaRelatorio->SetListarDetalhesNoTotal(1);
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr)) {
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    return hr;
  }
  if (const HRESULT hr = GetMestre(&m_regMestre); FAILED(hr)) {
    Finaliza();
    return hr;
  }
  const BYTE* const mestre = m_regMestre.bytes;
  // The format byte sets two things: 4 asks for four-digit years, and 2 selects builder format 0
  // where other values select 1.
  m_bQuatroDigitos = mestre[MESTRE_FORMATO_DATA] == 4 ? 1 : 0;
  m_pMontaRelatorio->SetFormatoData(mestre[MESTRE_FORMATO_DATA] == 2 ? 0 : 1);

  if (m_pMontaRelatorio->GetListarPeriodoEmissao()) {
    WORD inicio = m_pPedido->iDataInicial;
    WORD fim = m_pPedido->iDataFinal;
    // A missing limit alone is filled from the branch period: with a start of 0 and a given end,
    // the start becomes primeiraData and the end stays as requested.
    if (inicio == 0 || fim == 0) {
      if (const HRESULT hr = PonteiroFilial(); FAILED(hr))
        return hr;
      REG_PERIODO_FILIAL periodo{};
      if (const HRESULT hr = m_pFilial->BuscaPeriodo(&periodo); FAILED(hr))
        return hr;
      if (inicio == 0)
        inicio = periodo.primeiraData;
      if (fim == 0)
        fim = periodo.ultimaData;
    }
    m_pMontaRelatorio->SetCabecalhoPeriodo(inicio, fim, 0);
  }

  // The local currency names index 0.
  char* const nomes = reinterpret_cast<char*>(m_regMestre.bytes);
  // This overwrites bytes 0 to 19 of the member copy of the record, so it must come before the
  // index names are read or loaded. The source starts at byte 432, so the ranges do not overlap
  // and the option bytes read later are untouched.
  std::memcpy(nomes, nomes + MESTRE_MOEDA_LOCAL, TAMANHO_NOME_INDICE);
  const CString moedaLocal = TextoEm(nomes, 0, TAMANHO_NOME_INDICE);
  m_cFormulaJuros = static_cast<char>(tipo == "P" ? mestre[MESTRE_JUROS_PAGAR] : mestre[MESTRE_JUROS_RECEBER]);

  // A pointer of 15 or more falls back to index 0, which keeps the read inside the name table.
  // Index 3, for example, is read from bytes 60 to 79.
  const BYTE indice = m_pPedido->cPonteiroIndice < QUANTIDADE_INDICES ? m_pPedido->cPonteiroIndice : 0;
  m_strIndiceEscolhido = TextoEm(nomes, static_cast<std::size_t>(indice) * TAMANHO_NOME_INDICE, TAMANHO_NOME_INDICE);
  m_strIndiceEscolhido.MakeUpper();
  // Conversion is also switched on for index 0 when cCorrigirValores asks for corrected amounts.
  m_bConverteIndice = m_pPedido->cPonteiroIndice != 0 || m_pPedido->cCorrigirValores != 0 ? 1 : 0;
  if (m_bConverteIndice) {
    m_zrIndices.CarregaIndices(QUANTIDADE_INDICES, QUANTIDADE_INDICES * TAMANHO_NOME_INDICE, nomes, moedaLocal);
    m_zrIndices.SetIndiceConversao(m_strIndiceEscolhido);
    m_zrIndices.SetOpcoes(m_pPedido->cPonteiroIndice, static_cast<char>(mestre[MESTRE_OPCAO_RECEBER]),
                          static_cast<char>(mestre[MESTRE_OPCAO_PAGAR]), m_pPedido->iDataFinal);
  }
  if (const HRESULT hr = InicializaCfrt(); FAILED(hr))
    return hr;

  CString cabecalho;
  if (m_pPedido->iPonteiroRepresentante != 0) {
    QVCFRT representante{};
    // If the representative cannot be read, the report goes on without that part of the heading.
    if (LeCFRT(m_pPedido->iPonteiroRepresentante, &representante) == S_OK)
      cabecalho = "Representante: " + TextoEm(&representante, 169, 32) + " - " +
                  TextoEm(&representante, 137, 32) + " - " + TextoEm(&representante, 85, 52);
  }
  // The chosen index name was put in upper case above, so the local currency must be too, or the
  // comparison would miss and print an index heading for the local currency.
  CString moedaMaiuscula = moedaLocal;
  moedaMaiuscula.MakeUpper();
  if (m_pPedido->cPonteiroIndice == 0 || m_strIndiceEscolhido == moedaMaiuscula) {
    if (!cabecalho.IsEmpty())
      m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);
  } else {
    cabecalho += cabecalho.IsEmpty() ? "Índice: " : "     -     Índice: ";
    cabecalho += m_strIndiceEscolhido;
    m_pMontaRelatorio->SetCabecalhoAdicional(cabecalho);
    m_wIndiceConversao = indice;
  }
  return S_OK;
}

void CRecPagRelBase::MontaFiltro(REG_FILTRO_RECPAGPS& filtro) const
{
  const REG_VEDROLPS& pedido = *m_pPedido;
  filtro = REG_FILTRO_RECPAGPS{};
  PoeNoFiltro<LONG>(filtro, FILTRO_REPRESENTANTE, static_cast<LONG>(pedido.iPonteiroRepresentante));
  filtro.dataInicial = pedido.iDataInicial;
  filtro.dataFinal = pedido.iDataFinal;
  filtro.ponteiroCarteira = pedido.iPonteiroCarteira;
  filtro.ponteiroDocumento = pedido.iPonteiroDocumento;
  PoeNoFiltro<WORD>(filtro, FILTRO_OCORRENCIA_INICIAL, pedido.iDataOcorreInicial);
  PoeNoFiltro<WORD>(filtro, FILTRO_OCORRENCIA_FINAL, pedido.iDataOcorreFinal);
  const bool incluirHistorico = pedido.cIncluirHistorico == 1;
  // 0 excludes the given history and 1 keeps nothing else. Other values set neither field, and the
  // title kinds below follow the same rule.
  if (pedido.cIncluirHistorico == 0)
    PoeNoFiltro<WORD>(filtro, FILTRO_HISTORICO_FORA, pedido.iPonteiroHistorico);
  if (incluirHistorico)
    PoeNoFiltro<WORD>(filtro, FILTRO_HISTORICO_SOMENTE, pedido.iPonteiroHistorico);
  // The occurrence dates of the request serve here as the settlement period as well.
  if (pedido.cRelacionarContasFilial == 1) {
    PoeNoFiltro<WORD>(filtro, FILTRO_BAIXA_INICIAL, pedido.iDataOcorreInicial);
    PoeNoFiltro<WORD>(filtro, FILTRO_BAIXA_FINAL, pedido.iDataOcorreFinal);
    PoeNoFiltro<char>(filtro, FILTRO_COM_BAIXA, 'B');
  }
  // The caller's own texts: the filter only borrows them for the count.
  PoeNoFiltro<BstrSlot>(filtro, FILTRO_CONTAS, pedido.bsContas);
  if (pedido.cIncluirHistorico == 0)
    PoeNoFiltro<BstrSlot>(filtro, FILTRO_TIPOS_FORA, pedido.bsTipoTitulo);
  if (incluirHistorico)
    PoeNoFiltro<BstrSlot>(filtro, FILTRO_TIPOS_SOMENTE, pedido.bsTipoTitulo);
  filtro.tipoData = static_cast<char>(pedido.cTipoData);
  // Writes 'S' when the condition holds and otherwise leaves the zero from the reset above.
  // cTitulos and cTipoTitulo each hold one letter, so at most one mark of each group is set.
  const auto marca = [&](std::size_t posicao, bool ligada) {
    if (ligada)
      PoeNoFiltro<char>(filtro, posicao, 'S');
  };
  marca(FILTRO_ABERTOS, pedido.cTitulos == 'A');
  marca(FILTRO_VENCIDOS, pedido.cTitulos == 'V');
  marca(FILTRO_BAIXADOS, pedido.cTitulos == 'B');
  marca(FILTRO_PARCIAIS, pedido.cTitulos == 'P');
  marca(FILTRO_SEM_PREVISAO, pedido.cTipoTitulo == 'R');
  marca(FILTRO_SO_PREVISAO, pedido.cTipoTitulo == 'P');
  marca(FILTRO_SEM_COMISSAO, pedido.cComissao == 'O');
  marca(FILTRO_SO_COMISSAO, pedido.cComissao == 'S');
  marca(FILTRO_MARCA_222, true);
  marca(FILTRO_MARCA_224, true);
}

void CRecPagRelBase::NotaCamposEscolhidos()
{
  // The flags tell the title loop which costly reads the chosen columns need. They accumulate over
  // the fields, so they are cleared first, and this must run after Prepara has set the field
  // count.
  m_grupos = GruposEscolhidos{};
  m_camposEscolhidos.clear();
  CRelatorioInfoExtra* const extra = m_pMontaRelatorio->GetRelatorioInfoExtras();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    WORD campo = 0;
    m_pMontaRelatorio->GetCampoEscolhido(i, &campo);
    // Whether a field is an extra one is asked once here and remembered, instead of for each title
    // and column.
    m_camposEscolhidos.push_back({campo, extra->IsCampoInformacaoExtra(campo) != FALSE});
    m_grupos.origem |= EntreCampos(campo, 201, 299);
    m_grupos.itemNota |= campo == 222;
    m_grupos.titulosNota |= campo == 221;
    m_grupos.classificacao |= EntreCampos(campo, 401, 412);
    m_grupos.gerencial |= campo == 402 || campo == 404 || campo == 406 || campo == 408;
    // Fields 509 and 524 lie inside the range but do not set this flag.
    m_grupos.cfrt |= EntreCampos(campo, 501, 599) && campo != 509 && campo != 524;
    m_grupos.ocorrenciaGeral |= campo == 137;
    m_grupos.ocorrencias |= campo == 142 || campo == 143 || campo == 639;
    m_grupos.complemento144 |= campo == 144;
    m_grupos.complemento544 |= campo == 544;
    m_grupos.numeros148 |= campo == 148;
  }
  // One place per chosen column, in column order, so these lists must be rebuilt whenever the
  // chosen fields change.
  for (std::vector<ValorNaPassada>& valores : m_valoresNaPassada)
    valores.assign(m_camposEscolhidos.size(), VALOR_DESCONHECIDO);
  m_bDetalharBaixas = m_pPedido->cDetalharBaixas == 'S';
}

// The invoice server of the commercial module; without it the invoice
// fields stay empty.
void CRecPagRelBase::CriaServidorNotas()
{
  // Stays 0 on failure to create the server or to open its session, and neither failure stops the
  // report.
  m_bNotasProntas = 0;
  constexpr DWORD CONTEXTO_ATIVACAO = 23;
  constexpr int FLAGS_CRIACAO = 3;
  if (FAILED(m_pNotas.CreateInstance(CLSID_QVDocumentosComerciais, nullptr, CONTEXTO_ATIVACAO, FLAGS_CRIACAO)) ||
      !m_pNotas)
    return;
  REG_INICIALIZA_COMERCIAL sessao{};
  // The structure starts zeroed and the last byte is left out of the copy, so a long company code
  // is cut but still terminated.
  std::strncpy(sessao.empresa, m_strEmpresa, sizeof sessao.empresa - 1);
  sessao.usuario = m_wUsuario;
  sessao.sessao = m_lSessao;
  if (m_pNotas->Inicializa(sessao) == S_OK)
    m_bNotasProntas = 1;
}

// The tests run in turn and the first that fails drops the title: management account, commissions,
// then portador.
bool CRecPagRelBase::TituloSelecionado(const tagREG_RECPAGPS& titulo)
{
  if (m_bFiltroGerencial) {
    // The reader is emptied before and after, so the title is at index 0 and does not stay loaded
    // for the next use.
    m_leitorParcelas.RemoveTitulos();
    m_leitorParcelas.SetTitulo(titulo, -1);
    const bool achou = AlgumaGerencialSob(
        m_strFiltroGerencial, m_leitorParcelas.GetQuantidadeContabeisTitulo(0),
        [&](WORD linha) { return m_leitorParcelas.GetQuantidadeGerenciaisTitulo(0, linha); },
        [&](WORD linha, WORD g) { return m_leitorParcelas.GetGerencialTitulo(0, linha, g); });
    m_leitorParcelas.RemoveTitulos();
    if (!achou)
      return false;
  }
  if (m_pPedido->iPonteiroRepresentante != 0) {
    // A title marked 'N' is dropped without asking the server. For others a failed count is
    // treated like a count of 0.
    if (titulo.temComissoes == 'N')
      return false;
    WORD quantidade = 0;
    if (FAILED(m_pRecPag->BuscaQuantidadeComissao(DataParaMesAno(titulo.emissao), titulo.numero, &quantidade)) ||
        quantidade == 0)
      return false;
  }
  // An empty set means no portador was chosen, and then this test lets the title through.
  return m_portadores.empty() || m_portadores.count(static_cast<WORD>(titulo.portador)) != 0;
}

// A title with one settlement that is part of a group counts as not settled.
void CRecPagRelBase::ConfereBaixaUnica(tagREG_RECPAGPS& titulo)
{
  // A count already on the title is taken as it is; the server is asked only when it is 0.
  if (titulo.quantidadeBaixas != 0)
    return;
  WORD quantidade = 0;
  CY baixado{};
  if (m_pRecPag->BuscaQuantidadeBaixas(DataParaMesAno(titulo.emissao), titulo.numero, &quantidade, &baixado) != S_OK)
    return;
  // From here the title carries the server's count and amount, which the columns and LeBaixas use.
  // They stay unless the single settlement proves to belong to a group.
  titulo.quantidadeBaixas = quantidade;
  titulo.valorBaixado = baixado;
  if (quantidade != 1)
    return;
  REG_SELECAO_TITULOS selecao{};
  PoeNoFiltro<char>(selecao.filtro, FILTRO_MARCA_222, 'S');
  PoeNoFiltro<char>(selecao.filtro, FILTRO_MARCA_224, 'S');
  selecao.data1 = selecao.data2 = 65380;
  m_recPagTes.SetTitulos(selecao);
  // The reader is emptied after the selection is set, so that index 0 is this title and not one
  // the selection may have brought in.
  m_recPagTes.RemoveTitulos();
  m_recPagTes.SetTitulo(titulo, -1);
  if (m_recPagTes.GetQuantidadeBaixas(0) > 0 && m_recPagTes.GetBaixa(0, 0).tipoGrupo == 1) {
    titulo.quantidadeBaixas = 0;
    titulo.valorBaixado = CY{};
  }
  m_recPagTes.RemoveTitulos();
  // This replaces the filter set for the report's selection. The title pointers must therefore be
  // fetched before the first title is processed, as ProcessaMovimentacao does.
  m_pRecPag->SetFiltro(REG_FILTRO_RECPAGPS{});
}

HRESULT CRecPagRelBase::AdicionaColunas(TituloEmCurso& emCurso)
{
  CRelatorioInfoExtra* const extra = m_pMontaRelatorio->GetRelatorioInfoExtras();
  const tagREG_RECPAGPS& titulo = emCurso.titulo;
  for (const CampoEscolhido& escolhido : m_camposEscolhidos) {
    m_wCampoAtual = escolhido.campo;
    const WORD campo = m_wCampoAtual;
    if (escolhido.extra) {
      // Extra fields are looked up by title, with the issue month and the number packed into one
      // key.
      const LONG chave = static_cast<LONG>(MontaCodigoMensal(DataParaMesAno(titulo.emissao), titulo.numero));
      if (const int hr = extra->AdicionaPorInformacaoExtra(campo, chave); hr != 0)
        return hr;
      if (m_bPrimeiraLinha == 1)
        extra->AdicionaDetalhePorInformacaoExtra(campo);
      continue;
    }
    HRESULT hr = S_OK;
    // Field 544 is also inside the range of the next branch, so it must be tested here to reach
    // CampoTitulo. A field outside these ranges adds nothing.
    if (EntreCampos(campo, 101, 148) || EntreCampos(campo, 301, 321) || campo == 544)
      hr = CampoTitulo(campo, emCurso);
    else if (EntreCampos(campo, 501, 545))
      hr = ColunaCFRT(campo, emCurso);
    else if (EntreCampos(campo, 601, 652))
      hr = CampoResumoBaixas(campo, emCurso);
    if (FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CRecPagRelBase::ProcessaTitulo(TituloEmCurso& emCurso, bool& listado)
{
  tagREG_RECPAGPS& titulo = emCurso.titulo;
  // Becomes true once a line is begun, so the caller can tell a rejected title from a listed one
  // even though both may return S_OK.
  listado = false;
  if (!TituloSelecionado(titulo))
    return S_OK;
  const CY nao = Moeda(-1);
  // A raw -1, one ten-thousandth below zero, marks amounts of a title whose estadoCalculo is 0 or
  // 1, so they differ from a true zero.
  m_cyJuros = m_cyMulta = m_cyDesconto = titulo.estadoCalculo > 1 ? CY{} : nao;
  if (m_bConverteIndice) {
    // The original amount is saved first because the conversion changes the title in place.
    m_mapValoresOriginais[emCurso.posicao] = Moeda(titulo.valorTitulo.int64);
    if (const LONG hr = m_zrIndices.ConverteItemTitulo(&titulo); hr != 0)
      return hr;
  }
  if (const HRESULT hr = PreparaPessoa(titulo); FAILED(hr))
    return hr;
  m_pMontaRelatorio->InicializaLinha();
  listado = true;

  CString complementar;
  if (m_grupos.complemento144)
    for (const OcorrenciaLida& ocorrencia : Ocorrencias(emCurso))
      if (ocorrencia.registro.bytes[OCORRENCIA_TIPO] == OCORRENCIA_GERAL) {
        complementar = ocorrencia.texto;
        break;
      }
  // With both fields chosen, the person's note replaces the text taken from the occurrence.
  if (m_grupos.complemento544)
    complementar = NotaDaPessoa();
  if (m_grupos.complemento144 || m_grupos.complemento544) {
    // The room shrinks by one byte per chosen column: with 20 columns, 4086 - 20 leaves 4066
    // characters.
    const std::size_t limite = TAMANHO_TEXTO_COMPLEMENTAR - m_wQtdeCamposEscolhidos;
    m_pMontaRelatorio->SetTextoComplementarDaLinha(complementar.Left(static_cast<int>(limite)));
  }

  // Must come before the columns and the settlement details, which rely on the corrected count and
  // amount.
  ConfereBaixaUnica(titulo);
  if (const HRESULT hr = AdicionaColunas(emCurso); FAILED(hr))
    return hr;
  ConcluiPessoa(titulo);

  // These groups alone produce subordinate lines; without them the title's line is closed straight
  // away.
  const bool subordinadas = m_grupos.origem || m_grupos.itemNota || m_grupos.classificacao || m_bDetalharBaixas ||
                            m_grupos.ocorrenciaGeral || m_grupos.ocorrencias;
  if (subordinadas) {
    if (m_bDetalharBaixas && titulo.valorBaixado.int64 > 0)
      if (const HRESULT hr = LeBaixas(emCurso); FAILED(hr))
        return hr;
    if (const HRESULT hr = ProcessaSubordinada(emCurso); hr != S_OK)
      return hr;
  }
  m_pMontaRelatorio->FinalizaLinha();
  // Cleared after the first complete line, so later lines carry values without declaring the
  // columns again.
  m_bPrimeiraLinha = 0;
  return S_OK;
}

HRESULT CRecPagRelBase::LeTitulos(const std::vector<REG_PONTEIRO_PS>& ponteiros, std::size_t inicio,
                                  std::vector<tagREG_RECPAGPS>& titulos, HRESULT& lidos)
{
  // The last block may be shorter. `inicio` must be below the number of pointers, because the
  // subtraction is unsigned and would wrap round.
  const std::size_t bloco = std::min(TITULOS_POR_LEITURA, ponteiros.size() - inicio);
  titulos.assign(bloco, tagREG_RECPAGPS{});
  const HRESULT hr = m_pRecPag->BuscaRegistros(static_cast<LONG>(bloco), ponteiros.data() + inicio, titulos.data());
  // `lidos` takes the latest code other than S_OK until a failure arrives, and that failure is
  // then kept. The direct result still goes back for this block.
  if (hr != S_OK && !FAILED(lidos))
    lidos = hr;
  return hr;
}

void CRecPagRelBase::Termina()
{
  const bool receber = m_strCodigoRelatorio == "MRE";
  // Codes other than "MRE" get the payables programs. Field 103 opens the title and field 602 the
  // settlement.
  m_pMontaRelatorio->SetCmdCallbackCampoEx(
      103, CString(receber ? PROGRAMA_TITULO_RECEBER : PROGRAMA_TITULO_PAGAR) + ARGUMENTOS_PROGRAMA, 0);
  m_pMontaRelatorio->SetCmdCallbackCampoEx(
      602, CString(receber ? PROGRAMA_BAIXA_RECEBER : PROGRAMA_BAIXA_PAGAR) + ARGUMENTOS_PROGRAMA, 0);
}

HRESULT CRecPagRelBase::ProcessaMovimentacao(const CString& tipo, const CString& tipoData, BSTR bsArquivo,
                                             BSTR bsRazaoSocial, BSTR bsModelo)
{
  CTimerAuto rastreio(&m_timer, "CRecPagRelBase::ProcessaMovimentacao");
  if (const HRESULT hr = Prepara(tipo, bsArquivo, bsRazaoSocial, bsModelo); hr != S_OK)
    return hr;

  REG_FILTRO_RECPAGPS filtro{};
  MontaFiltro(filtro);
  m_pRecPag->SetFiltro(filtro);
  const char tipoSelecao = static_cast<char>(m_pPedido->cTipoData);
  // For these date kinds the count gets no limits of its own and the dates in the filter do the
  // selecting. The list of letters must match the one in DataFinalAtraso.
  const bool soFiltro = tipoSelecao == 'B' || tipoSelecao == 'S' || tipoSelecao == 'I' || tipoSelecao == 'O';
  const BstrPtr bstrTipo(tipo.IsEmpty() ? nullptr : tipo.AllocSysString());
  const BstrPtr bstrTipoData(tipoData.AllocSysString());
  LONG quantidade = 0;
  const HRESULT contagem =
      m_pRecPag->BuscaQuantidade(bstrTipo.get(), soFiltro ? 0 : m_pPedido->iDataInicial,
                                 soFiltro ? 0 : m_pPedido->iDataFinal, 0, 0, bstrTipoData.get(), &quantidade);
  if (FAILED(contagem)) {
    m_pMontaRelatorio->Finaliza();
    m_pMontaRelatorio.reset();
    return contagem;
  }
  // Finding no title is not a failure, but the builder is already open and has to be closed.
  if (quantidade <= 0) {
    Finaliza();
    return NENHUM_TITULO;
  }

  // Today is taken once, so a run that passes midnight still uses one date for its titles.
  m_wHoje = StringParaData(GetCurrentTime_CTime().Format("%d/%m/%y"));
  m_strDataAtual = GetDataAtual(m_bQuatroDigitos);
  WORD referencia = m_wHoje;
  // The end of the occurrence period is used when both of its dates are given, but not beyond
  // today: an end next week gives today, an end last month gives that date.
  if (m_pPedido->iDataOcorreInicial != 0 && m_pPedido->iDataOcorreFinal != 0)
    referencia = m_pPedido->iDataOcorreFinal;
  m_wDataReferencia = std::min(referencia, m_wHoje);

  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  // The count above sizes this list, and both calls depend on the filter set before them.
  if (const HRESULT hr = m_pRecPag->BuscaPonteiros(quantidade, ponteiros.data()); FAILED(hr)) {
    Finaliza();
    return hr;
  }
  // The titles are read a block at a time, into one zeroed buffer.
  std::vector<tagREG_RECPAGPS> titulos;
  HRESULT lidos = S_OK;
  // The first block is read before the columns are noted and the invoice server is created, so a
  // failure here ends the run early. Other success codes are accepted and remembered in `lidos`.
  if (const HRESULT hr = LeTitulos(ponteiros, 0, titulos, lidos); FAILED(hr)) {
    Finaliza();
    return hr;
  }

  NotaCamposEscolhidos();
  CriaServidorNotas();
  // No line is read or changed once handed over: they go to the file as they come.
  m_pMontaRelatorio->EscreveLinhasAoChegarem();
  m_bPrimeiraLinha = 1;
  m_bPrimeiraLinhaSubordinada = 1;
  if (m_grupos.numeros148)
    if (const HRESULT hr = MontaListaNumerosPorTitulo(m_mapNumeros, 2); hr != S_OK) {
      Finaliza();
      return hr;
    }

  bool algumListado = false;
  const HRESULT processados = ProcessaTitulos(ponteiros, titulos, lidos, algumListado);
  if (m_pAjudantes) {
    // The helpers must have stopped before the mark is compared; otherwise a read made after the
    // comparison could go unchecked.
    m_pAjudantes->Encerra();
    m_bRefazSemAjudantes = !m_pMarca->Inalterada();
  }
  m_pMarca.reset();
  // Tested before `processados`, because a failure may itself come from data that changed during
  // the reads. The S_OK is not final: Movimentacao sees the flag and makes the report again.
  if (m_bRefazSemAjudantes) {
    Finaliza();
    return S_OK;
  }
  if (const HRESULT hr = processados; hr != S_OK) {
    Finaliza();
    return hr;
  }
  m_pNotas.Release();
  m_pVendedores.Release();
  m_pTesourariaRecibos.Release();
  m_bTesourariaRecibosTentada = 0;

  // Titles were found, but TituloSelecionado may have turned them all down, so the result is the
  // same as for an empty selection.
  if (!algumListado) {
    Finaliza();
    return NENHUM_TITULO;
  }
  // The filter summary and the click programs are part of the report and must be set before it is
  // generated.
  ResumoDeFiltros();
  Termina();
  const HRESULT gerado = m_pMontaRelatorio->GeraRelatorio();
  m_pMontaRelatorio->Finaliza();
  m_pMontaRelatorio.reset();
  if (gerado != S_OK)
    return gerado;
  // The receivables server is let go last: the process's stores hand out
  // the one handed back last, so the next report's receivables server gets
  // this one's store, whose cache holds the pages it read.
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> recPag;
  recPag = m_pRecPag;
  Finaliza();
  recPag.Release();
  // A code other than S_OK from reading the titles reaches the caller even though the report was
  // generated.
  return lidos;
}
