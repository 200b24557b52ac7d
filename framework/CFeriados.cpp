/*
 * Answers holiday and business-day questions from calendars read in batches from the holiday
 * server, with the feasts tied to Easter computed locally. Branch use caches days per calendar
 * code in one vector with an index of ranges; single-calendar use keeps one sorted vector and a
 * selected window over it. LeCalendario fills that single vector for both uses, so loading a
 * branch's calendar replaces the single calendar and resets its selection. Lookups are binary
 * searches that need date order, and a miss falls back to the feast test, which may overwrite the
 * current day. A load must come before lookups for stored holidays to count.
 */
#include "framework/CFeriados.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "com/BstrPtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/Datas.h"
#include "framework/RepeteChamada.h"
#include "win32/Clock.h"
#include "win32/Pascoa.h"

namespace {

// Repeated holidays are stored as one record per year, so this bounds how many records
// IncluiFeriado writes: repetition 1 from 2020 covers 2020 to 2026, seven years.
constexpr WORD ULTIMO_ANO = 2026;
constexpr WORD PRIMEIRO_ANO_REPETIDO = 1970;
constexpr int DOMINGO = 1;
constexpr int SABADO = 7;

struct FeriadoMovel {
  int diasDaPascoa;
  int tipo;
  const char* descricao;
};
// Offsets are days from Easter Sunday. For 2024, Easter is 31 March, so the entries give 13
// February, 29 March, 31 March and 30 May.
constexpr std::array<FeriadoMovel, 4> FERIADOS_MOVEIS = {{
    {-47, 4, "Carnaval"},
    {-2, 1, "Sexta-Feira Santa"},
    {0, 1, "Domingo de Páscoa"},
    {60, 4, "Corpus Christi"},
}};

// The call again while it answers 0x800706BA, at most 500 calls, with a
// pause after each such answer.
template <class Chamada>
HRESULT RepeteIndisponivel(Chamada&& chamada)
{
  // The callable may run up to 500 times, so it must be repeatable: anything it fills has to be
  // reset or overwritten on each attempt. The pauses alone can hold the caller for about 50
  // seconds.
  return RepeteChamada(chamada, MAXIMO_TENTATIVAS_FERIADOS, PAUSA_TENTATIVA_FERIADOS_MS);
}

// Accepts a null pointer for callers that want no code. It is reached on failure paths, so a
// successful operation leaves the caller's variable as it was.
void AnotaErro(LONG* erro, LONG codigo)
{
  if (erro != nullptr)
    *erro = codigo;
}

// One step of a load: the call under the retry rule; anything but 0 writes
// the step's code.
template <class Chamada>
HRESULT Passo(LONG codigoErro, LONG* erro, Chamada&& chamada)
{
  const HRESULT resultado = RepeteIndisponivel(chamada);
  // The comparison is with S_OK rather than FAILED, so a success code such as S_FALSE also counts
  // as a failed step and stops the caller.
  if (resultado != S_OK)
    AnotaErro(erro, codigoErro);
  return resultado;
}

// Reads `quantidade` records in calls of at most DIAS_POR_LEITURA, appending
// them to `destino`; stops at the first failing call.
template <class Registro, class Leitura>
HRESULT LeEmLotes(LONG quantidade, std::vector<Registro>& destino, LONG codigoErro, LONG* erro, Leitura&& leitura)
{
  std::vector<Registro> lote(static_cast<std::size_t>(std::min(quantidade, DIAS_POR_LEITURA)));
  // A count of 1000 is read as 455, 455 and 90 records, starting at 0, 455 and 910. A count of
  // zero makes no call and answers S_OK.
  for (LONG lidos = 0; lidos < quantidade;) {
    const LONG pedidos = std::min(quantidade - lidos, DIAS_POR_LEITURA);
    if (const HRESULT hr = Passo(codigoErro, erro, [&] { return leitura(lidos, pedidos, lote.data()); }); hr != S_OK)
      return hr;
    // Appending after the call has succeeded keeps repeated attempts from duplicating records.
    // Batches read before a failing one stay in the destination.
    destino.insert(destino.end(), lote.begin(), lote.begin() + pedidos);
    lidos += pedidos;
  }
  return S_OK;
}

template <class Interface, IID iid>
HRESULT CriaComRepeticao(CInterfacePtr<Interface, iid>& ponteiro, REFCLSID clsid)
{
  return RepeteIndisponivel([&] { return ponteiro.CreateInstance(clsid, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO); });
}

template <std::size_t N>
void CopiaCampo(char (&campo)[N], const CString& texto)
{
  // Zeroing first and copying at most N - 1 characters guarantees a terminator; longer text is
  // cut.
  std::memset(campo, 0, N);
  std::memcpy(campo, texto.Texto().data(), std::min<std::size_t>(texto.Texto().size(), N - 1));
}

template <std::size_t N>
CString TextoDoCampo(const char (&campo)[N])
{
  // The length is bounded by the field size, so a record whose text fills the whole field without
  // a terminator is still read within its limits.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

WORD AnoDaData(WORD data)
{
  WORD ano = 0;
  DesmontaData(data, nullptr, nullptr, &ano);
  return ano;
}

WORD PascoaDoAno(WORD ano)
{
  int mes = 0;
  int dia = 0;
  CalculaPascoa(ano, &mes, &dia);
  return MontaData(static_cast<WORD>(dia), static_cast<WORD>(mes), ano);
}

}  // namespace

void CalculaPascoa(int ano, int* mes, int* dia)
{
  const DiaDePascoa pascoa = DomingoDePascoa(ano);
  *mes = pascoa.mes;
  *dia = pascoa.dia;
}

CFeriados::CFeriados() = default;
CFeriados::~CFeriados() = default;

HRESULT CFeriados::CriaServidorFeriados(LONG* erro)
{
  const HRESULT resultado = CriaComRepeticao(m_feriados, CLSID_Feriados);
  if (FAILED(resultado))
    AnotaErro(erro, ERRO_CRIA_SERVIDOR_FERIADOS);
  return resultado;
}

// Prepares use by branch: the list of calendars is read now, the days of each one later by
// LocalizaCalendario. The by-branch mode is switched on at the very end, so a failure on the way
// leaves EhFeriado in the mode it had.
HRESULT CFeriados::InicializaCalendarios(const CString& servidor, LONG* erro)
{
  if (!m_feriados) {
    if (const HRESULT hr = CriaServidorFeriados(erro); FAILED(hr))
      return hr;
  }
  if (const HRESULT hr = LeCalendarios(servidor, erro); hr != S_OK)
    return hr;
  // The index holds positions into m_diasCarregados, so the two must be emptied together; clearing
  // one alone would leave ranges pointing at the wrong days.
  m_indice.clear();
  m_indice.reserve(m_calendarios.size());
  m_diasCarregados.clear();
  m_servidorFiliais = servidor;
  if (!m_filiais) {
    if (const HRESULT hr = CriaComRepeticao(m_filiais, CLSID_QVYH_Filial); FAILED(hr)) {
      AnotaErro(erro, ERRO_FILIAL_INICIALIZA);
      return hr;
    }
  }
  const BstrPtr texto(ConverteParaBSTR(servidor));
  if (const HRESULT hr = Passo(ERRO_FILIAL_INICIALIZA, erro, [&] { return m_filiais->Inicializa(texto.get(), 1, 0); });
      hr != S_OK)
    return hr;
  m_porFilial = true;
  return S_OK;
}

// A success here switches EhFeriado to the single calendar. The early answer depends on the
// holiday server existing, whoever created it: after InicializaCalendarios this returns S_OK
// without loading anything or changing the mode.
HRESULT CFeriados::CarregaFeriados(const CString& servidor, LONG filial, LONG* erro, BYTE porFilial)
{
  // A load that failed is made again with the server already created.
  if (m_feriados && !m_cargaFalhou)
    return S_OK;
  if (!m_feriados) {
    if (const HRESULT hr = CriaServidorFeriados(erro); FAILED(hr))
      return hr;
  }
  m_servidorUnico = servidor;
  HRESULT resultado = S_OK;
  if (!porFilial) {
    resultado = LeCalendarios(servidor, erro);
  } else {
    LONG codigo = 0;
    resultado = CodigoCalendarioNovoServidor(servidor, filial, ERRO_FILIAL_CARREGA, &codigo, erro);
    if (resultado == S_OK)
      resultado = LeCalendario(servidor, codigo, erro);
  }
  // Remembered because the server now exists: without this flag the next call would take the early
  // exit and report success over a failed load.
  m_cargaFalhou = resultado != S_OK;
  if (resultado == S_OK)
    m_porFilial = false;
  return resultado;
}

// Replaces the single calendar with that of another branch, using the server name kept by
// CarregaFeriados, which therefore has to come first. The mode is left unchanged.
HRESULT CFeriados::CarregaCalendarioFilial(LONG filial, LONG* erro)
{
  if (!m_feriados) {
    if (const HRESULT hr = CriaServidorFeriados(erro); FAILED(hr))
      return hr;
  }
  LONG codigo = 0;
  if (const HRESULT hr = CodigoCalendarioNovoServidor(m_servidorUnico, filial, ERRO_FILIAL_CALENDARIO, &codigo, erro);
      hr != S_OK)
    return hr;
  return LeCalendario(m_servidorUnico, codigo, erro);
}

HRESULT CFeriados::CodigoCalendario(IQVYH_Filial* filiais, LONG filial, LONG* codigo)
{
  // Key 0 is answered before the server pointer is checked, so it works without a branch server.
  if (filial == 0) {
    *codigo = 1;
    return S_OK;
  }
  if (filiais == nullptr)
    return E_UNEXPECTED;
  REG_FILIAL registro{};
  const HRESULT resultado = RepeteIndisponivel([&] {
    // Each attempt starts from a blank record, so nothing a failed attempt wrote can pass for the
    // branch's data.
    registro = REG_FILIAL{};
    return filiais->Le(static_cast<WORD>(filial), &registro);
  });
  if (resultado != S_OK)
    return resultado;
  *codigo = std::max<LONG>(registro.calendario, 1);
  return S_OK;
}

// Uses a local branch server, so m_filiais, which belongs to the by-branch use, is not touched.
// The caller chooses the error code, which tells the two loading paths apart.
HRESULT CFeriados::CodigoCalendarioNovoServidor(const CString& servidor, LONG filial, LONG erroFilial, LONG* codigo,
                                                LONG* erro)
{
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> filiais;
  if (const HRESULT hr = CriaComRepeticao(filiais, CLSID_QVYH_Filial); FAILED(hr)) {
    AnotaErro(erro, erroFilial);
    return hr;
  }
  const BstrPtr texto(ConverteParaBSTR(servidor));
  if (const HRESULT hr = Passo(erroFilial, erro, [&] { return filiais->Inicializa(texto.get(), 1, 0); }); hr != S_OK)
    return hr;
  const HRESULT resultado = CodigoCalendario(filiais, filial, codigo);
  if (resultado != S_OK)
    AnotaErro(erro, erroFilial);
  return resultado;
}

HRESULT CFeriados::LeCalendario(const CString& servidor, LONG codigo, LONG* erro)
{
  m_calendario.clear();
  // The selection is reset along with the vector; otherwise its bounds would index days that no
  // longer exist if a later step returned early.
  SelecionaTudo();
  if (!m_feriados) {
    AnotaErro(erro, ERRO_INICIALIZA_CALENDARIO);
    return E_UNEXPECTED;
  }
  const BstrPtr texto(ConverteParaBSTR(servidor));
  if (const HRESULT hr = Passo(ERRO_INICIALIZA_CALENDARIO, erro, [&] { return m_feriados->Inicializa(texto.get()); });
      hr != S_OK)
    return hr;
  if (const HRESULT hr =
          Passo(ERRO_SELECIONA_CALENDARIO, erro, [&] { return m_feriados->SelecionaCalendario(codigo); });
      hr != S_OK)
    return hr;
  LONG quantidade = 0;
  if (const HRESULT hr =
          Passo(ERRO_QUANTIDADE_FERIADOS, erro, [&] { return m_feriados->BuscaQuantidade(&quantidade); });
      hr != S_OK)
    return hr;
  const HRESULT resultado =
      LeEmLotes(quantidade, m_calendario, ERRO_LE_FERIADOS, erro, [&](LONG primeiro, LONG pedidos, REG_DIA_FERIADO* dias) {
        return m_feriados->BuscaRegistros(primeiro, pedidos, dias);
      });
  // Runs even when a batch failed: the days already read are sorted and selected, so lookups still
  // meet an ordered calendar, while the failure goes back to the caller.
  OrdenaCalendario();
  SelecionaTudo();
  return resultado;
}

HRESULT CFeriados::LeCalendarios(const CString& servidor, LONG* erro)
{
  m_calendarios.clear();
  m_quantidadeCalendarios = 0;
  m_cursorCalendario = 0;
  if (!m_feriados) {
    AnotaErro(erro, ERRO_INICIALIZA_CALENDARIOS);
    return E_UNEXPECTED;
  }
  const BstrPtr texto(ConverteParaBSTR(servidor));
  if (const HRESULT hr =
          Passo(ERRO_INICIALIZA_CALENDARIOS, erro, [&] { return m_feriados->InicializaCalendarios(texto.get()); });
      hr != S_OK)
    return hr;
  if (const HRESULT hr = Passo(ERRO_ABRE_CALENDARIOS, erro, [&] { return m_feriados->AbreCalendarios(); }); hr != S_OK)
    return hr;
  if (const HRESULT hr = Passo(ERRO_QUANTIDADE_CALENDARIOS, erro,
                               [&] { return m_feriados->BuscaQuantidadeCalendarios(&m_quantidadeCalendarios); });
      hr != S_OK)
    return hr;
  return LeEmLotes(m_quantidadeCalendarios, m_calendarios, ERRO_LE_CALENDARIOS, erro,
                   [&](LONG primeiro, LONG pedidos, REG_CALENDARIO* calendarios) {
                     return m_feriados->BuscaCalendarios(primeiro, pedidos, calendarios);
                   });
}

// Entries are kept by calendar code, not by branch, so branches sharing a calendar share one load.
// A failed load adds no entry and the next call tries again. The error code stays local; callers
// see just the result.
HRESULT CFeriados::LocalizaCalendario(LONG filial, LONG* posicao)
{
  LONG codigo = 0;
  if (const HRESULT hr = CodigoCalendario(m_filiais, filial, &codigo); hr != S_OK)
    return hr;
  const auto achado = std::find_if(m_indice.begin(), m_indice.end(),
                                   [&](const IndiceCalendario& entrada) { return entrada.codigo == codigo; });
  if (achado != m_indice.end()) {
    *posicao = static_cast<LONG>(achado - m_indice.begin());
    return S_OK;
  }
  LONG erro = 0;
  if (const HRESULT hr = LeCalendario(m_servidorFiliais, codigo, &erro); hr != S_OK)
    return hr;
  // Taken before the insertion, so it is the first position of the new block. With 12 days already
  // kept and 15 loaded, the entry is 12 to 26; a calendar without days gives 12 to 11, which
  // searches treat as empty.
  const auto primeiro = static_cast<LONG>(m_diasCarregados.size());
  m_diasCarregados.insert(m_diasCarregados.end(), m_calendario.begin(), m_calendario.end());
  m_indice.push_back(IndiceCalendario{codigo, primeiro, static_cast<LONG>(m_diasCarregados.size()) - 1});
  *posicao = static_cast<LONG>(m_indice.size()) - 1;
  return S_OK;
}

// Searches the inclusive range first to last, cut to the vector, which must be in date order
// there. An empty range such as 0 to -1 answers not found with its start as insertion point.
CFeriados::Busca CFeriados::BuscaNaFaixa(const std::vector<REG_DIA_FERIADO>& dias, WORD data, LONG primeiro,
                                         LONG ultimo) const
{
  const LONG inicio = std::max<LONG>(primeiro, 0);
  const LONG fim = std::min<LONG>(ultimo + 1, static_cast<LONG>(dias.size()));
  if (inicio >= fim)
    return Busca{false, inicio};
  const auto posicao = std::lower_bound(dias.begin() + inicio, dias.begin() + fim, data,
                                        [](const REG_DIA_FERIADO& dia, WORD valor) { return dia.data < valor; });
  const auto indice = static_cast<LONG>(posicao - dias.begin());
  // The bound is tested before the element is read, because the search may stop at the end of the
  // range, where there is no day or one of another calendar.
  return Busca{indice < fim && posicao->data == data, indice};
}

// A stored day wins over the computed feast: a record of type 0 on Corpus Christi makes it a
// business day. The fallback can change the current day, which is why this method is not const.
bool CFeriados::EhFeriadoNaFaixa(WORD data, LONG primeiro, LONG ultimo)
{
  const Busca busca = BuscaNaFaixa(m_diasCarregados, data, primeiro, ultimo);
  if (busca.achou)
    return TipoDoDia(m_diasCarregados[busca.posicao].indicadores) != 0;
  return VerificaFeriadoMovel(data);
}

// The date passes through text to turn an absolute date into the compact form the calendars use.
// The marked-day option acts on records of the single calendar; by branch, and for computed
// feasts, it has no effect.
bool CFeriados::EhFeriado(WORD absoluta, LONG filial, BYTE ignoraMarcados)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataAbsolutaParaString(absoluta, texto);
  const WORD data = StringParaData(texto);
  if (m_porFilial) {
    LONG posicao = 0;
    // When the branch's calendar cannot be loaded, the empty range leaves the movable feasts as
    // the one test.
    if (LocalizaCalendario(filial, &posicao) != S_OK)
      return EhFeriadoNaFaixa(data, 0, -1);
    return EhFeriadoNaFaixa(data, m_indice[posicao].primeiro, m_indice[posicao].ultimo);
  }
  LONG posicao = 0;
  if (!BuscaData(data, &posicao))
    return m_ultimaResposta;
  const REG_DIA_FERIADO& dia = m_calendario[posicao];
  if (TipoDoDia(dia.indicadores) == 0)
    return false;
  return !(ignoraMarcados && (dia.indicadores & INDICADOR_MARCADO) != 0);
}

// Finds the first business day, then counts |n| more from it. With no holidays and Saturday not
// worked, Friday and n = 2 count Friday as 0, Monday as 1 and return Tuesday; n = 0 returns Friday
// itself.
WORD CFeriados::SomaDiasUteis(LONG filial, WORD data, BYTE sabadoUtil, BYTE paraTras, LONG n)
{
  // These defaults are an empty range, kept if the calendar cannot be loaded; the walk then skips
  // weekends and movable feasts alone.
  LONG primeiro = 0;
  LONG ultimo = -1;
  if (LONG posicao = 0; LocalizaCalendario(filial, &posicao) == S_OK) {
    primeiro = m_indice[posicao].primeiro;
    ultimo = m_indice[posicao].ultimo;
  }
  // Widened before taking the absolute value, since the lowest LONG has no positive counterpart in
  // its own type.
  const LONGLONG alvo = std::llabs(static_cast<LONGLONG>(n));
  LONGLONG contador = -1;
  int passo = paraTras ? -1 : 1;
  // Held as int so that stepping past either end of the WORD range fails the loop test instead of
  // wrapping round.
  int dia = data;
  // The walk ends at the range's ends: a calendar of holidays only, or a
  // date out of range, gives 0.
  while (dia >= GetDataMinima() && dia <= GetDataMaxima()) {
    const auto atual = static_cast<WORD>(dia);
    const int semana = GetDiaSemana(atual, FALSE);
    if (EhFeriadoNaFaixa(atual, primeiro, ultimo) || semana == DOMINGO || (semana == SABADO && !sabadoUtil)) {
      dia += passo;
      continue;
    }
    if (++contador == alvo)
      return atual;
    // From the first business day on, the sign of n sets the direction; paraTras matters just for
    // reaching that day. Thus paraTras with n = 1 goes back to a business day and then forward
    // one.
    passo = n >= 1 ? 1 : -1;
    dia += passo;
  }
  return 0;
}

void CFeriados::SelecionaTudo()
{
  m_primeiro = 0;
  m_tamanhoSelecao = static_cast<LONG>(m_calendario.size());
  m_ultimo = m_tamanhoSelecao - 1;
  m_cursor = 0;
  m_inicioPeriodo = 0;
  m_fimPeriodo = std::numeric_limits<WORD>::max();
}

LONG CFeriados::SelecionaPeriodo(WORD de, WORD ate)
{
  // Must precede the searches, because inserting feasts shifts positions in the calendar.
  AdicionaFeriadosMoveis(de, ate);
  const LONG ultimoDoCalendario = static_cast<LONG>(m_calendario.size()) - 1;
  m_primeiro = BuscaNaFaixa(m_calendario, de, 0, ultimoDoCalendario).posicao;
  const Busca fim = BuscaNaFaixa(m_calendario, ate, 0, ultimoDoCalendario);
  // When the end date has no record, the search gives the first later day, so the last selected is
  // the one before. If the period starts at position 3 and the search for its end gives 6, the
  // selection is 3 to 5. A period without records gives size 0.
  m_ultimo = fim.achou ? fim.posicao : fim.posicao - 1;
  m_tamanhoSelecao = std::max<LONG>(m_ultimo - m_primeiro + 1, 0);
  m_cursor = m_primeiro;
  m_inicioPeriodo = de;
  m_fimPeriodo = ate;
  return ContaFeriados();
}

// Counts selected records of type 0, that is, stored days that are not holidays. Dates without a
// record are not counted, so this is not the number of business days in the period.
LONG CFeriados::ContaDiasUteis() const
{
  const auto inicio = m_calendario.begin() + m_primeiro;
  return static_cast<LONG>(std::count_if(inicio, inicio + m_tamanhoSelecao, [](const REG_DIA_FERIADO& dia) {
    return TipoDoDia(dia.indicadores) == 0;
  }));
}

LONG CFeriados::ContaFeriados() const { return m_tamanhoSelecao - ContaDiasUteis(); }

bool CFeriados::PrimeiroFeriado()
{
  for (LONG posicao = m_primeiro; posicao < m_primeiro + m_tamanhoSelecao; ++posicao) {
    if (TipoDoDia(m_calendario[posicao].indicadores) != 0) {
      m_cursor = posicao;
      m_diaAtual = m_calendario[posicao];
      return true;
    }
  }
  return false;
}

// On a miss, the feast test leaves its answer in m_ultimaResposta, which EhFeriado and Posiciona
// read right after. A hit does not refresh it, so it is meaningful just after a false result.
bool CFeriados::BuscaData(WORD data, LONG* posicao)
{
  const Busca busca = BuscaNaFaixa(m_calendario, data, m_primeiro, m_primeiro + m_tamanhoSelecao - 1);
  if (posicao != nullptr)
    *posicao = busca.posicao;
  if (!busca.achou)
    VerificaFeriadoMovel(data);
  return busca.achou;
}

bool CFeriados::Posiciona(WORD data)
{
  LONG posicao = 0;
  // A computed feast also answers true: the current day then holds it, but the cursor stays put
  // because the feast has no position in the calendar.
  if (!BuscaData(data, &posicao))
    return m_ultimaResposta;
  m_cursor = posicao;
  m_diaAtual = m_calendario[posicao];
  return true;
}

bool CFeriados::Posiciona(const CString& texto) { return Posiciona(StringParaData(texto)); }

CString CFeriados::GetDataTexto() const
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(m_diaAtual.data, texto, FALSE);
  return CString(texto);
}

CString CFeriados::GetDescricao() const { return TextoDoCampo(m_diaAtual.descricao); }

int CFeriados::GetTipo() const { return TipoDoDia(m_diaAtual.indicadores); }

int CFeriados::GetIndicador() const { return (m_diaAtual.indicadores & INDICADOR_MARCADO) != 0 ? 1 : 0; }

// Replaces the type bits and keeps the others, including the mark. It changes the current day in
// memory; neither the calendar nor the server sees it.
void CFeriados::SetTipo(int tipo)
{
  m_diaAtual.indicadores = static_cast<WORD>((m_diaAtual.indicadores & ~MASCARA_TIPO_DIA) | BitsDoTipo(tipo));
}

void CFeriados::SetDescricao(const CString& descricao) { CopiaCampo(m_diaAtual.descricao, descricao); }

bool CFeriados::PrimeiroCalendario()
{
  m_cursorCalendario = 0;
  if (m_calendarios.empty())
    return false;
  m_calendarioAtual = m_calendarios.front();
  return true;
}

bool CFeriados::ProximoCalendario()
{
  if (m_cursorCalendario + 1 >= static_cast<LONG>(m_calendarios.size()))
    return false;
  m_calendarioAtual = m_calendarios[++m_cursorCalendario];
  return true;
}

CString CFeriados::GetNomeCalendario() const { return TextoDoCampo(m_calendarioAtual.nome); }

HRESULT CFeriados::GravaDia(REG_DIA_FERIADO& dia, LONG erroGravacao, LONG* erro)
{
  if (!m_feriados) {
    AnotaErro(erro, erroGravacao);
    return E_UNEXPECTED;
  }
  const BstrPtr descricao(ConverteParaBSTR(TextoDoCampo(dia.descricao)));
  LONG identificador = dia.identificador;
  const HRESULT resultado = Passo(erroGravacao, erro, [&] {
    // Restored on each attempt, so a value left by a failed call is not sent back as the record's
    // identifier. The record takes the new one after success.
    identificador = dia.identificador;
    return m_feriados->GravaFeriado(dia.data, dia.indicadores, descricao.get(), &identificador);
  });
  if (resultado == S_OK)
    dia.identificador = identificador;
  return resultado;
}

// Writes year by year, server first and memory after, so the calendar never shows a day the server
// refused. A failure stops the loop but keeps the years already written. The current day ends as
// the last one handled.
HRESULT CFeriados::IncluiFeriado(WORD data, const CString& descricao, int tipo, int repeticao, LONG* erro,
                                 BYTE marcado)
{
  if (!EhDataValida(data))
    return E_INVALIDARG;
  WORD dia = 0;
  WORD mes = 0;
  WORD ano = 0;
  DesmontaData(data, &dia, &mes, &ano);
  const WORD primeiroAno = repeticao == 0 || repeticao == 1 ? ano : PRIMEIRO_ANO_REPETIDO;
  const WORD ultimoAno = repeticao == 0 ? ano : ULTIMO_ANO;
  for (WORD cadaAno = primeiroAno; cadaAno <= ultimoAno; ++cadaAno) {
    char texto[TAMANHO_TEXTO_DATA] = {};
    FormataData(dia, mes, cadaAno, texto, FALSE);
    // Skips years in which the day does not exist, as 29 February in 2023.
    if (!ValidaData(texto, TRUE))
      continue;
    const WORD naquele = MontaData(dia, mes, cadaAno);
    const Busca busca = BuscaNaFaixa(m_calendario, naquele, 0, static_cast<LONG>(m_calendario.size()) - 1);
    // Type 0 without a description says nothing about a day with no record, so none is created; on
    // an existing record the same input clears its type and text.
    if (!busca.achou && BitsDoTipo(tipo) == 0 && descricao.IsEmpty())
      continue;
    // Starting from the stored record keeps its identifier, so the write refers to that record; a
    // new day starts with identifier 0.
    m_diaAtual = busca.achou ? m_calendario[busca.posicao] : REG_DIA_FERIADO{naquele, 0, {}, 0};
    SetTipo(tipo);
    SetDescricao(descricao);
    m_diaAtual.indicadores = static_cast<WORD>(marcado ? m_diaAtual.indicadores | INDICADOR_MARCADO
                                                       : m_diaAtual.indicadores & ~INDICADOR_MARCADO);
    if (const HRESULT hr = GravaDia(m_diaAtual, busca.achou ? ERRO_REGRAVA_FERIADO : ERRO_INCLUI_FERIADO, erro);
        hr != S_OK)
      return hr;
    if (busca.achou) {
      m_calendario[busca.posicao] = m_diaAtual;
      continue;
    }
    // The insertion point from the search keeps the date order without sorting again.
    m_calendario.insert(m_calendario.begin() + busca.posicao, m_diaAtual);
    // The selection keeps its period: a day before it moves it, a day
    // inside it grows it.
    if (naquele < m_inicioPeriodo)
      ++m_primeiro;
    else if (naquele <= m_fimPeriodo)
      ++m_tamanhoSelecao;
    m_ultimo = m_primeiro + m_tamanhoSelecao - 1;
  }
  return S_OK;
}

bool CFeriados::VerificaFeriadoMovel(WORD data)
{
  m_ultimaResposta = false;
  if (!EhDataValida(data))
    return false;
  // The date's own year is enough: Easter falls between 22 March and 25 April, so offsets from -47
  // to 60 never cross into another year.
  const WORD pascoa = PascoaDoAno(AnoDaData(data));
  for (const FeriadoMovel& feriado : FERIADOS_MOVEIS) {
    if (data == pascoa + feriado.diasDaPascoa) {
      m_diaAtual = REG_DIA_FERIADO{data, BitsDoTipo(feriado.tipo), {}, 0};
      CopiaCampo(m_diaAtual.descricao, CString(feriado.descricao));
      m_ultimaResposta = true;
      return true;
    }
  }
  return false;
}

// Adds feasts to memory alone, not to the server. A date already present is left as it is, so
// repeating a period adds no duplicates. Selection bounds are not adjusted here; SelecionaPeriodo
// computes them afterwards.
void CFeriados::AdicionaFeriadosMoveis(WORD de, WORD ate)
{
  if (!EhDataValida(de) || !EhDataValida(ate))
    return;
  for (WORD ano = AnoDaData(de); ano <= AnoDaData(ate); ++ano) {
    const WORD pascoa = PascoaDoAno(ano);
    for (const FeriadoMovel& feriado : FERIADOS_MOVEIS) {
      const auto data = static_cast<WORD>(pascoa + feriado.diasDaPascoa);
      // A linear search is needed, since days appended in this loop stay out of order until the
      // sort at the end.
      const bool presente = std::any_of(m_calendario.begin(), m_calendario.end(),
                                        [&](const REG_DIA_FERIADO& dia) { return dia.data == data; });
      if (data < de || data > ate || presente)
        continue;
      REG_DIA_FERIADO dia{data, BitsDoTipo(feriado.tipo), {}, 0};
      CopiaCampo(dia.descricao, CString(feriado.descricao));
      m_calendario.push_back(dia);
    }
  }
  OrdenaCalendario();
}

void CFeriados::OrdenaCalendario()
{
  std::stable_sort(m_calendario.begin(), m_calendario.end(),
                   [](const REG_DIA_FERIADO& a, const REG_DIA_FERIADO& b) { return a.data < b.data; });
}
