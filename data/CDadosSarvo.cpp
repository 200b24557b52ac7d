/*
 * Keeps a context of company, user and session together with the servers, helper objects and
 * cached data used under it. Inicializa stores the context and, when it changes, drops the caches
 * and the ready flags. GetDadosCFRT and InicializaRelacionamento initialise their member on first
 * use and set its flag only on S_OK. Finaliza releases the servers and empties the caches but
 * keeps the context.
 */
#include "data/CDadosSarvo.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "framework/RepeteChamada.h"
#include "suite/pelmora/QVTrataErro.h"

namespace {

// Copies `origem` into `destino` of `tamanho` bytes: at most tamanho - 1
// characters, always terminated, the rest zero.
void CopiaLimitada(char* destino, std::size_t tamanho, const char* origem)
{
  // tamanho must be at least 1, since tamanho - 1 would wrap at 0. A null origem leaves an empty
  // string.
  std::memset(destino, 0, tamanho);
  if (origem != nullptr)
    std::memcpy(destino, origem, strnlen(origem, tamanho - 1));
}

}  // namespace

CDadosSarvo::CDadosSarvo() = default;

CDadosSarvo::~CDadosSarvo() { Finaliza(); }

void CDadosSarvo::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  char novaEmpresa[sizeof m_empresa];
  CopiaLimitada(novaEmpresa, sizeof novaEmpresa, empresa);
  // Comparing the shortened copy lets a name too long for the field still match what was stored.
  // An unchanged context keeps caches, flags and the report setting.
  if (std::strcmp(novaEmpresa, m_empresa) == 0 && usuario == m_usuario && sessao == m_sessao)
    return;
  std::fill(std::begin(m_inicializado), std::end(m_inicializado), FALSE);
  LimpaCaches();
  std::memcpy(m_empresa, novaEmpresa, sizeof m_empresa);
  m_usuario = usuario;
  m_sessao = sessao;
}

// Must bear being repeated: FinalizaDadosSarvo calls it and the destructor then runs it again.
HRESULT CDadosSarvo::Finaliza()
{
  m_banco.Release();
  m_documento.Release();
  m_tipoCobranca.Release();
  m_filial.Release();
  m_historico.Release();
  m_planoContabil.Release();
  m_portador.Release();
  m_usuarioServidor.Release();
  m_vencimento.Release();
  m_planoGerencial.Release();
  m_mes.Release();
  m_integracao.Release();
  m_modulo.Release();
  m_veiculo.Release();
  m_relacionamento.Finaliza();
  EsvaziaDadosEmpresa();
  std::fill(std::begin(m_inicializado), std::end(m_inicializado), FALSE);
  return S_OK;
}

HRESULT CDadosSarvo::LimpaCaches()
{
  EsvaziaDadosEmpresa();
  m_mostraErro = 1;
  return S_OK;
}

// Leaves m_mostraErro alone, so Finaliza keeps the report setting that LimpaCaches would reset.
void CDadosSarvo::EsvaziaDadosEmpresa()
{
  m_caches.EsvaziaComContexto();
  m_nomesEmpresa.clear();
  m_dadosEmpresa = REG_EMPRESA_FILIAL{};
}

BYTE CDadosSarvo::SetMostraErro(BYTE mostraErro)
{
  // The previous setting is returned so that a caller can restore it.
  const BYTE anterior = m_mostraErro;
  m_mostraErro = mostraErro;
  return anterior;
}

void CDadosSarvo::Relata(HRESULT resultado, DWORD erro, DWORD classe, int linha) const
{
  QVTrataErro2(resultado, erro, classe, m_empresa, "DadosSarvo", linha, __DATE__ " " __TIME__);
}

void CDadosSarvo::RelataSeMostra(HRESULT resultado, DWORD erro, DWORD classe, int linha) const
{
  if (m_mostraErro)
    Relata(resultado, erro, classe, linha);
}

REG_INICIALIZA_PS CDadosSarvo::RegistroInicializacao(char tipo) const
{
  REG_INICIALIZA_PS registro{};
  CopiaLimitada(registro.empresa, sizeof registro.empresa, m_empresa);
  registro.usuario = m_usuario;
  registro.sessao = m_sessao;
  registro.tipo = tipo;
  return registro;
}

REG_SESSAO_PS CDadosSarvo::RegistroSessao() const
{
  REG_SESSAO_PS registro{};
  CopiaLimitada(registro.empresa, sizeof registro.empresa, m_empresa);
  registro.usuario = m_usuario;
  registro.sessao = m_sessao;
  return registro;
}

CDadosCFRT* CDadosSarvo::GetDadosCFRT()
{
  if (m_inicializado[MEMBRO_DADOS_CFRT])
    return &m_dadosCFRT;
  const HRESULT resultado = m_dadosCFRT.Inicializa(m_empresa, m_usuario, m_sessao);
  if (FAILED(resultado))
    Relata(resultado, 246352, 16, __LINE__);
  // A success code other than S_OK also gives null, but without a report; the flag stays FALSE, so
  // the next call tries again.
  if (resultado != S_OK)
    return nullptr;
  m_caches.cfrt.RemoveAll();
  m_caches.resumosPessoa.RemoveAll();
  m_inicializado[MEMBRO_DADOS_CFRT] = TRUE;
  return &m_dadosCFRT;
}

CRelacionamento* CDadosSarvo::InicializaRelacionamento()
{
  if (m_inicializado[MEMBRO_RELACIONAMENTO])
    return &m_relacionamento;
  const HRESULT resultado = m_relacionamento.Inicializa(CString(m_empresa));
  if (FAILED(resultado))
    Relata(resultado, 280682, 28, __LINE__);
  if (resultado != S_OK)
    return nullptr;
  m_inicializado[MEMBRO_RELACIONAMENTO] = TRUE;
  return &m_relacionamento;
}

HRESULT CDadosSarvo::LeDadosEmpresa(REG_EMPRESA_FILIAL* empresa)
{
  static constexpr REG_EMPRESA_FILIAL vazio{};
  *empresa = vazio;
  // An all-zero record stands for nothing cached, so an all-zero answer from the server would be
  // asked for again.
  if (std::memcmp(&m_dadosEmpresa, &vazio, sizeof vazio) != 0) {
    *empresa = m_dadosEmpresa;
    return S_OK;
  }
  REG_EMPRESA_FILIAL lido{};
  const HRESULT resultado = RepeteChamada([&] {
    // Obtained inside the lambda, so each run of it asks for the server anew; having none becomes
    // a result code instead of a null call.
    IQVYH_Filial* const filial = GetServidorFilial();
    return filial == nullptr ? SARVO_SEM_SERVIDOR : filial->BuscaEmpresa(&lido);
  });
  if (FAILED(resultado))
    RelataSeMostra(resultado, 246514, 8, __LINE__);
  // Only S_OK fills the cache and the caller's record; with any other result the caller keeps the
  // zero record set at the start.
  if (resultado == S_OK) {
    m_dadosEmpresa = lido;
    *empresa = lido;
  }
  return resultado;
}
