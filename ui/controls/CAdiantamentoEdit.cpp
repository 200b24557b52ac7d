/*
 * Edit control for the advances used to settle a title. OnConsulta lets the user mark them in a
 * dialog, and CalculoAdiantamento takes them without asking; both leave the rows in m_escolhidos
 * and their sum in the field, and GetDados hands the rows out. Open advances are read through
 * LeAbertos, which also drops the branches that are not active. Inicializa must run before any
 * read, and SetBaixa before the title is used, since the monthly code is built from m_baixa.
 */
#include "ui/controls/CAdiantamentoEdit.h"

#include <cstring>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Historico.h"
#include "mfc/CDialog.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "ui/titles/DlgAdiantamentos.h"

namespace {

constexpr DWORD SEVERIDADE_LEITURA = 201;
constexpr DWORD SEVERIDADE_SALDO = 200;
constexpr DWORD SEVERIDADE_HISTORICO = 2;

}  // namespace

bool CAdiantamentoEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao, IQVZR_RecPag* recPag,
                                   IQVZR_Tesouraria* tesouraria)
{
  // The text limit needs an existing window, so a call made before the control is created skips
  // it.
  if (m_hWnd != nullptr) LimitText(MAXIMO_CARACTERES);
  m_holder.Inicializa(empresa, usuario, sessao);
  m_holder.SetPonteiroRecPag(recPag);
  m_holder.SetPonteiroTesouraria(tesouraria);
  // Cached histories and loaded rows belong to the previous company and session, so they are
  // dropped here.
  m_cacheHistoricos.clear();
  m_dados.Inicializa(empresa, usuario, sessao);
  m_dados.SetMostraErro(0);
  m_carregados.clear();
  return CBaseEditExPQ::Inicializa(empresa, usuario, sessao);
}

BOOL CAdiantamentoEdit::EhCFRT() const
{
  const char tipo = m_cfrt.tipo;
  return tipo == 'C' || tipo == 'F' || tipo == 'R' || tipo == 'T';
}

void CAdiantamentoEdit::SetBaixa(const tagREG_BAIXAPS& baixa)
{
  // Must precede the assignment, because LimpaDados also resets m_baixa.
  LimpaDados();
  m_baixa = baixa;
}

void CAdiantamentoEdit::LimpaDados()
{
  SetValor(CY{});
  m_baixa = tagREG_BAIXAPS{};
  m_carregados.clear();
  m_escolhidos.clear();
}

void CAdiantamentoEdit::SetDados(CY valorLiquido, CY demais, CY aPagar)
{
  m_valorLiquido = valorLiquido;
  m_demais = demais;
  m_aPagar = aPagar;
}

// The array still belongs to the control: the pointer holds until the choice is cleared or
// replaced. With nothing chosen the caller gets a count of zero and a null pointer.
LONG CAdiantamentoEdit::GetDados(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& adiantamentos)
{
  quantidade = static_cast<LONG>(m_escolhidos.size());
  adiantamentos = m_escolhidos.empty() ? nullptr : m_escolhidos.data();
  return 0;
}

LONG CAdiantamentoEdit::CodigoMensalTitulo() const
{
  return static_cast<LONG>(MontaCodigoMensal(m_baixa.mesAno, static_cast<DWORD>(m_baixa.numeroTitulo)));
}

// The line number comes from the caller, so the report points to the read that failed and not to
// this helper.
void CAdiantamentoEdit::Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const
{
  QVTrataErro2(resultado, erro, severidade, GetEmpresa(), FONTE, linha, __DATE__ " " __TIME__);
}

// A failure is reported here and the filter still runs, so the callers in this class work from the
// two vectors and not from the result.
HRESULT CAdiantamentoEdit::LeAbertos(std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                     std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos, DWORD erro, int linha)
{
  const HRESULT resultado = m_holder.LeAdiantamentos(m_cfrt.numeroConta, CodigoMensalTitulo(), lancamentos, adiantamentos);
  if (FAILED(resultado)) Relata(resultado, erro, SEVERIDADE_LEITURA, linha);
  // Advances of branches the user may not use are never offered nor chosen.
  FiltraFiliais(lancamentos, adiantamentos);
  return resultado;
}

// Both vectors are parallel: entry i of one describes the same advance as entry i of the other, so
// they are filtered and replaced together.
void CAdiantamentoEdit::FiltraFiliais(std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                      std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos)
{
  if (adiantamentos.empty()) return;
  FILIAIS_ATIVAS filiais{};
  // If the branches cannot be read, the zeroed table makes none of them active and both lists end
  // up empty.
  if (FAILED(m_dados.LeFiliaisAtivas(&filiais))) std::memset(&filiais, 0, sizeof filiais);
  std::vector<tagREG_TESOURARIAPS> lancamentosMantidos;
  std::vector<tagREG_ADIANTAMENTOSPS> mantidos;
  for (std::size_t i = 0; i < adiantamentos.size() && i < lancamentos.size(); ++i) {
    const WORD filial = lancamentos[i].filial;
    // The range test has to come first, as it guards the array access after it.
    if (filial >= QUANTIDADE_FILIAIS_ATIVAS || filiais.ativa[filial] != 1) continue;
    lancamentosMantidos.push_back(lancamentos[i]);
    mantidos.push_back(adiantamentos[i]);
  }
  lancamentos = std::move(lancamentosMantidos);
  adiantamentos = std::move(mantidos);
}

void CAdiantamentoEdit::OnConsulta(CConsulta*)
{
  CDlgAdiantamentos dlg;
  dlg.Inicializa(GetEmpresa(), GetUsuario(), GetSessao());
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  CY saldo{};
  // A settlement that already has a number is shown for consultation, with its own advances.
  // Otherwise the open ones are offered for marking.
  if (m_baixa.numeroBaixa != 0) {
    if (const HRESULT resultado = m_holder.LeAdiantamentosBaixa(m_baixa, lancamentos, adiantamentos); FAILED(resultado))
      Relata(resultado, ERRO_ADIANTAMENTOS_BAIXA, SEVERIDADE_LEITURA, __LINE__);
    dlg.SetSomenteConsulta(1);
    if (const HRESULT resultado = m_holder.GetSaldoAdiantamentos(m_cfrt.numeroConta, &saldo); FAILED(resultado))
      Relata(resultado, ERRO_SALDO_ADIANTAMENTOS, SEVERIDADE_SALDO, __LINE__);
  } else {
    LeAbertos(lancamentos, adiantamentos, ERRO_ADIANTAMENTOS_CONSULTA, __LINE__);
    // Summed from the filtered rows, so the balance shown matches the advances on offer and leaves
    // out the other branches.
    for (const tagREG_ADIANTAMENTOSPS& adiantamento : adiantamentos) saldo.int64 += adiantamento.saldo.int64;
    m_carregados = adiantamentos;
    dlg.SetSomenteConsulta(0);
  }

  dlg.SetAdiantamentos(static_cast<LONG>(lancamentos.size()), lancamentos.data());
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos) dlg.AdicionaHistorico(HistoricoDoLancamento(lancamento));
  dlg.SetSaldoAdiantamentos(saldo);
  dlg.SetDados(m_valorLiquido, m_demais, m_aPagar);
  // An earlier choice goes in along with the available rows, so the dialog can start from it.
  if (!m_escolhidos.empty()) {
    dlg.SetDadosAdiantamentos(static_cast<WORD>(adiantamentos.size()), adiantamentos.data(),
                              static_cast<WORD>(m_escolhidos.size()), m_escolhidos.data());
  } else {
    dlg.SetDadosAdiantamentos(static_cast<LONG>(adiantamentos.size()), adiantamentos.data());
  }
  dlg.SetCFRT(m_cfrt);
  dlg.SetBaixa(m_baixa);
  // Leaving without OK keeps the previous choice and the value of the field.
  if (dlg.DoModal() != IDOK) return;
  m_escolhidos = dlg.GetAdiantamentos();
  SetValor(dlg.GetTotalMarcado());
  SetEstado(VALIDADO);
}

CString CAdiantamentoEdit::HistoricoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  CString complemento;
  m_holder.GetHistorico(false, lancamento.numero, DataParaMesAno(lancamento.dataLancamento), &complemento);
  REG_HISTORICO historico{};
  if (lancamento.historico > 0 && GetDadosHistorico(lancamento.historico, historico)) {
    // The length is bounded by the field size, so a model that fills the whole array without a
    // terminator is not read past its end.
    const CString modelo(historico.modelo, static_cast<int>(strnlen(historico.modelo, sizeof historico.modelo)));
    return MontaHistorico(modelo, complemento, nullptr, nullptr, nullptr, nullptr);
  }
  return complemento;
}

bool CAdiantamentoEdit::GetDadosHistorico(LONG codigo, REG_HISTORICO& historico)
{
  std::memset(&historico, 0, sizeof historico);
  if (codigo == 0) return false;
  if (const auto achado = m_cacheHistoricos.find(codigo); achado != m_cacheHistoricos.end()) {
    historico = achado->second;
    return true;
  }
  if (const HRESULT resultado = m_dados.LeHistorico(codigo, &historico); FAILED(resultado))
    Relata(resultado, ERRO_HISTORICO, SEVERIDADE_HISTORICO, __LINE__);
  // Stored after a failed read too, so the same code is not read or reported again until
  // Inicializa clears the cache.
  m_cacheHistoricos[codigo] = historico;
  return true;
}

// The results are flags of 0 or 1, not counts, and both can be set at once. Rows already loaded
// are reused; an empty list is read again on each call.
void CAdiantamentoEdit::GetInformacoesAdiantamento(int& vinculados, int& livres)
{
  vinculados = 0;
  livres = 0;
  if (m_carregados.empty()) {
    std::vector<tagREG_TESOURARIAPS> lancamentos;
    LeAbertos(lancamentos, m_carregados, ERRO_ADIANTAMENTOS_INFORMACOES, __LINE__);
  }
  for (const tagREG_ADIANTAMENTOSPS& adiantamento : m_carregados) {
    if (adiantamento.estado == 1 || adiantamento.estado == 2) vinculados = 1;
    if (adiantamento.estado == 0) livres = 1;
  }
}

void CAdiantamentoEdit::CalculoAdiantamento()
{
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  LeAbertos(lancamentos, adiantamentos, ERRO_ADIANTAMENTOS_CALCULO, __LINE__);
  // With no open advance the earlier choice and the value stay as they were.
  if (adiantamentos.empty()) return;
  std::vector<tagREG_ADIANTAMENTOSPS> escolhidos;
  CY total{};
  // Each row is copied, then taken in full: its balance becomes zero and its whole value joins the
  // total. Values of 100.00, 0 and 50.00 give two chosen rows and a field of 150.00.
  for (tagREG_ADIANTAMENTOSPS adiantamento : adiantamentos) {
    if (adiantamento.valor.int64 <= 0) continue;
    total.int64 += adiantamento.valor.int64;
    adiantamento.saldo.int64 = 0;
    adiantamento.estado = 0;
    escolhidos.push_back(adiantamento);
  }
  m_escolhidos = std::move(escolhidos);
  SetValor(total);
}

