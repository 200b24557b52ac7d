// CFeriados: the suite's holiday calendars, whether a date is a holiday and
// which date lies n business days away. The calendars come from the holiday
// server; the calendar of a branch is the calendar byte of its branch record
// (branch server), 0 meaning calendar 1. The movable feasts (Carnival, Good
// Friday, Easter Sunday, Corpus Christi) are computed here from Easter.
//
// Two ways of use: calendars by branch (InicializaCalendarios, then
// SomaDiasUteis and EhFeriado with a branch key; each branch's calendar is
// loaded on first use and kept), or one calendar (CarregaFeriados, then a
// period selection, lookups and additions). Dates are compact dates
// (Datas.h) unless stated. Every server creation and call is repeated while
// the server is unavailable (0x800706BA), at most 500 times with 100 ms
// after each such answer; a failing step writes its error code to `erro`.
// A call that needs a server that was never created answers E_UNEXPECTED.
//
//   CFeriados feriados;
//   LONG erro = 0;
//   if (feriados.InicializaCalendarios("EMPRESA", &erro) == S_OK)
//     vencimento = feriados.SomaDiasUteis(2, data, FALSE, FALSE, 0);   // first business day from `data`
#pragma once

#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVFeriados.h"
#include "servers/interfaces/IQVYH_Filial.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Error codes written to `erro`.
constexpr LONG ERRO_REGRAVA_FERIADO = 55506;
constexpr LONG ERRO_INCLUI_FERIADO = 55514;
constexpr LONG ERRO_CRIA_SERVIDOR_FERIADOS = 55531;
constexpr LONG ERRO_INICIALIZA_CALENDARIOS = 55549;
constexpr LONG ERRO_ABRE_CALENDARIOS = 55557;
constexpr LONG ERRO_QUANTIDADE_CALENDARIOS = 55565;
constexpr LONG ERRO_LE_CALENDARIOS = 55573;
constexpr LONG ERRO_INICIALIZA_CALENDARIO = 55581;
constexpr LONG ERRO_SELECIONA_CALENDARIO = 55590;
constexpr LONG ERRO_QUANTIDADE_FERIADOS = 55603;
constexpr LONG ERRO_LE_FERIADOS = 55611;
constexpr LONG ERRO_FILIAL_CARREGA = 55638;
constexpr LONG ERRO_FILIAL_INICIALIZA = 55646;
constexpr LONG ERRO_FILIAL_CALENDARIO = 55654;

// Calls made at most while a server is unavailable, the pause after each
// such answer, and the days read per call.
constexpr int MAXIMO_TENTATIVAS_FERIADOS = 500;
constexpr DWORD PAUSA_TENTATIVA_FERIADOS_MS = 100;
constexpr LONG DIAS_POR_LEITURA = 455;

// Easter Sunday of a four-digit Gregorian year.
void CalculaPascoa(int ano, int* mes, int* dia);

class CFeriados {
 public:
  CFeriados();
  ~CFeriados();
  CFeriados(const CFeriados&) = delete;
  CFeriados& operator=(const CFeriados&) = delete;
  void Finaliza() {}

  // Calendars by branch.
  HRESULT InicializaCalendarios(const CString& servidor, LONG* erro);
  // One calendar: that of `filial` with `porFilial`, else only the list of
  // calendars. Answers 0 at once when the holiday server already exists.
  HRESULT CarregaFeriados(const CString& servidor, LONG filial, LONG* erro, BYTE porFilial);
  HRESULT CarregaCalendarioFilial(LONG filial, LONG* erro);
  HRESULT LeCalendario(const CString& servidor, LONG codigo, LONG* erro);
  HRESULT LeCalendarios(const CString& servidor, LONG* erro);
  // The position in the calendar index of the branch's calendar, loaded
  // when absent.
  HRESULT LocalizaCalendario(LONG filial, LONG* posicao);
  bool EhFeriadoNaFaixa(WORD data, LONG primeiro, LONG ultimo);
  // `absoluta` is an absolute date.
  bool EhFeriado(WORD absoluta, LONG filial, BYTE ignoraMarcados);
  // The n-th business day after the first one on or after `data` (before it
  // with `paraTras`); n <= 0 walks backwards from that first one. 0 when the
  // walk leaves the compact-date range.
  WORD SomaDiasUteis(LONG filial, WORD data, BYTE sabadoUtil, BYTE paraTras, LONG n);

  // The single calendar and its selection.
  void SelecionaTudo();
  // Adds the movable feasts of the period and selects it; answers the
  // holidays in it.
  LONG SelecionaPeriodo(WORD de, WORD ate);
  LONG ContaDiasUteis() const;
  LONG ContaFeriados() const;
  bool PrimeiroFeriado();
  // Binary search within the selection; `posicao` receives the position or
  // the insertion point. A date not found gets the movable-feast test.
  bool BuscaData(WORD data, LONG* posicao);
  bool Posiciona(WORD data);
  bool Posiciona(const CString& texto);
  WORD GetData() const { return m_diaAtual.data; }
  CString GetDataTexto() const;
  CString GetDescricao() const;
  int GetTipo() const;
  int GetIndicador() const;
  void SetTipo(int tipo);
  void SetDescricao(const CString& descricao);

  // The list of calendars.
  bool PrimeiroCalendario();
  bool ProximoCalendario();
  LONG GetCodigoCalendario() const { return m_calendarioAtual.codigo; }
  CString GetNomeCalendario() const;
  LONG GetQuantidadeCalendarios() const { return m_quantidadeCalendarios; }

  // Adds or changes a holiday in the single calendar and on the server:
  // `repeticao` 0 that year, 1 that year to 2026, other values 1970 to 2026.
  HRESULT IncluiFeriado(WORD data, const CString& descricao, int tipo, int repeticao, LONG* erro, BYTE marcado);

  // Whether the date is a movable feast; then the current day holds it.
  bool VerificaFeriadoMovel(WORD data);
  void AdicionaFeriadosMoveis(WORD de, WORD ate);

 private:
  struct IndiceCalendario {
    LONG codigo;
    LONG primeiro;
    LONG ultimo;
  };
  struct Busca {
    bool achou;
    LONG posicao;  // the day's, or the insertion point
  };

  HRESULT CriaServidorFeriados(LONG* erro);
  // The calendar code of the branch through `filiais` (key 0: calendar 1).
  static HRESULT CodigoCalendario(IQVYH_Filial* filiais, LONG filial, LONG* codigo);
  // A branch server of its own, initialised, asked for the branch's code.
  HRESULT CodigoCalendarioNovoServidor(const CString& servidor, LONG filial, LONG erroFilial, LONG* codigo,
                                       LONG* erro);
  HRESULT GravaDia(REG_DIA_FERIADO& dia, LONG erroGravacao, LONG* erro);
  Busca BuscaNaFaixa(const std::vector<REG_DIA_FERIADO>& dias, WORD data, LONG primeiro, LONG ultimo) const;
  void OrdenaCalendario();

  bool m_porFilial = false;
  bool m_ultimaResposta = false;
  bool m_cargaFalhou = false;  // the last CarregaFeriados failed after creating the server
  std::vector<IndiceCalendario> m_indice;
  CString m_servidorFiliais;
  CString m_servidorUnico;
  std::vector<REG_DIA_FERIADO> m_diasCarregados;
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> m_filiais;
  CInterfacePtr<IQVFeriados, IID_IFeriados> m_feriados;
  LONG m_cursor = 0;
  LONG m_primeiro = 0;
  LONG m_ultimo = -1;
  LONG m_tamanhoSelecao = 0;
  WORD m_inicioPeriodo = 0;
  WORD m_fimPeriodo = 0xFFFF;  // the whole calendar: every date
  LONG m_cursorCalendario = 0;
  LONG m_quantidadeCalendarios = 0;
  std::vector<REG_DIA_FERIADO> m_calendario;
  REG_DIA_FERIADO m_diaAtual{};
  std::vector<REG_CALENDARIO> m_calendarios;
  REG_CALENDARIO m_calendarioAtual{};
};
