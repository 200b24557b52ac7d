/*
 * Keeps a typed abbreviation and a collection-server record in step. A text reaches the server
 * through Existe and a code through SetPosicao; both first empty the stored record, and Torna
 * fills it again only on a hit. m_nEstado records whether the text has been matched, so the
 * reading methods test it before using m_codigo or m_carteira. The query list works from
 * m_listadas, which LeAtivas must fill before the list runs, because F4 searches it for each row.
 */
#include "ui/controls/CCarteiraCobrancaEdit.h"

#include <algorithm>
#include <iterator>

#include "com/BstrPtr.h"
#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"
#include "pelmora/QVTrataErro.h"
#include "servers/store/TextoCampo.h"

namespace {

constexpr DWORD SEVERIDADE = 202;
constexpr const char* FONTE = "CarteiraCobrancaEdit";
constexpr DWORD ERRO_CRIACAO = 250007;
constexpr DWORD ERRO_INICIALIZACAO = 250015;
constexpr DWORD ERRO_EXISTE = 250023;
constexpr DWORD ERRO_QUANTIDADE = 250031;
constexpr DWORD ERRO_LEITURA = 250040;
constexpr DWORD ERRO_POSICAO = 250066;

template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  const std::string_view texto = TextoDoCampo(campo);
  return CString(texto.data(), static_cast<int>(texto.size()));
}

}  // namespace

CCarteiraCobrancaEdit::~CCarteiraCobrancaEdit()
{
  Finaliza();
  m_listadas.clear();
  m_dados.Finaliza();
}

// Only failure codes are reported, yet only S_OK counts as a hit: S_FALSE gives false silently,
// while E_FAIL gives false with a report.
bool CCarteiraCobrancaEdit::Achou(HRESULT resultado, DWORD erro, int linha)
{
  if (FAILED(resultado)) QVTrataErro2(resultado, erro, SEVERIDADE, GetEmpresa(), FONTE, linha, __DATE__ " " __TIME__);
  return resultado == S_OK;
}

bool CCarteiraCobrancaEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  LimitText(MAXIMO_SIGLA);
  // An instance from an earlier call is kept; clearing the flag makes the next
  // GetInterfaceCobranca initialise it again for the new company, user and session.
  m_servidorIniciado = false;
  Limpa();
  m_dados.Inicializa(empresa, usuario, sessao);
  return CBaseEditExPQ::Inicializa(empresa, usuario, sessao);
}

IQVZR_Cobranca* CCarteiraCobrancaEdit::GetInterfaceCobranca()
{
  if (m_servidor.GetInterfacePtr() == nullptr) {
    m_servidorIniciado = false;
    const HRESULT criado = m_servidor.CreateInstance(CLSID_QVZR_Cobranca, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(criado)) {
      Achou(criado, ERRO_CRIACAO, __LINE__);
      return nullptr;
    }
  }
  // Creation and opening are tracked apart: when only the opening failed, the instance stays and
  // the next call retries just this step.
  if (!m_servidorIniciado) {
    const BstrPtr empresa(GetEmpresa().AllocSysString());
    const HRESULT iniciado = m_servidor->Inicializa(empresa.get(), GetUsuario(), GetSessao());
    if (FAILED(iniciado)) {
      Achou(iniciado, ERRO_INICIALIZACAO, __LINE__);
      return nullptr;
    }
    m_servidorIniciado = true;
  }
  return m_servidor;
}

void CCarteiraCobrancaEdit::Finaliza()
{
  m_servidor.Release();
  m_servidorIniciado = false;
}

void CCarteiraCobrancaEdit::Limpa()
{
  m_codigo = 0;
  m_carteira = REG_CARTEIRA_COBRANCA{};
}

void CCarteiraCobrancaEdit::Torna(const REG_CARTEIRA_COBRANCA& carteira)
{
  m_carteira = carteira;
  m_codigo = carteira.codigo;
}

BOOL CCarteiraCobrancaEdit::Existe(CString* texto)
{
  Limpa();
  IQVZR_Cobranca* const servidor = texto != nullptr ? GetInterfaceCobranca() : nullptr;
  if (servidor == nullptr) return FALSE;
  const BstrPtr sigla(texto->AllocSysString());
  REG_CARTEIRA_COBRANCA carteira{};
  WORD codigo = 0;
  // A failed read finds nothing (it is reported).
  if (!Achou(servidor->LeSigla(sigla.get(), 0, &codigo, &carteira), ERRO_EXISTE, __LINE__) || carteira.inativa != 0)
    return FALSE;
  Torna(carteira);
  m_nEstado = VALIDADO;
  return TRUE;
}

// Unlike Existe, this does not test inativa, so the code of an inactive portfolio still shows its
// abbreviation. Code 0 skips the server and ends in LIMPO with TRUE; a code not found ends in
// LIMPO with FALSE.
BOOL CCarteiraCobrancaEdit::SetPosicao(WORD codigo)
{
  m_nEstado = A_VALIDAR;
  Limpa();
  REG_CARTEIRA_COBRANCA carteira{};
  IQVZR_Cobranca* const servidor = codigo != 0 ? GetInterfaceCobranca() : nullptr;
  const bool achou = servidor != nullptr && Achou(servidor->Le(codigo, &carteira), ERRO_POSICAO, __LINE__);
  if (achou) {
    Torna(carteira);
    m_nEstado = VALIDADO;
    SetText(Texto(carteira.sigla));
  } else {
    m_nEstado = LIMPO;
    SetText("");
  }
  // Comes after the state is settled, because GetStaticText goes through GetNome, which gives the
  // name only in VALIDADO.
  SetStaticText();
  return achou || codigo == 0 ? TRUE : FALSE;
}

// Before Inicializa the argument is left untouched; later refusals leave 0 in it. VALIDADO answers
// from m_codigo at once, A_VALIDAR is refused without a check, and in another state a non-empty
// text is validated first.
BOOL CCarteiraCobrancaEdit::GetPosicao(WORD& codigo)
{
  if (!Inicializado()) return FALSE;
  codigo = 0;
  if (m_nEstado == A_VALIDAR) return FALSE;
  if (m_nEstado != VALIDADO && (GetText().IsEmpty() || !ValidaValor())) return FALSE;
  codigo = m_codigo;
  return TRUE;
}

BOOL CCarteiraCobrancaEdit::GetDados(REG_CARTEIRA_COBRANCA* carteira)
{
  if (carteira == nullptr) return FALSE;
  *carteira = REG_CARTEIRA_COBRANCA{};
  if (m_nEstado == A_VALIDAR) return FALSE;
  if (m_nEstado == VALIDADO ? m_codigo == 0 : GetText().IsEmpty() || !ValidaValor()) return FALSE;
  *carteira = m_carteira;
  return TRUE;
}

CString CCarteiraCobrancaEdit::GetNome()
{
  if (m_nEstado != VALIDADO || GetText().IsEmpty() || !ValidaValor()) return CString();
  return Texto(m_carteira.nome);
}

// Drops to A_VALIDAR before the base's check; Existe raises the state to VALIDADO on a hit, and
// repeated calls then return without a server trip.
BOOL CCarteiraCobrancaEdit::ValidaValor()
{
  if (m_nEstado == VALIDADO) return TRUE;
  m_nEstado = A_VALIDAR;
  return CBaseEditExPQ::ValidaValor();
}

void CCarteiraCobrancaEdit::MandaMensagem()
{
  AfxMessageBox(GetMensagem(MENSAGEM_INEXISTENTE), MB_OK | MB_ICONEXCLAMATION);
}

// The count comes first because it sizes the buffer the server fills. The list is cleared before
// the reads, so a failure leaves it empty instead of showing old rows. Of 5 records with 2
// inactive, 3 are kept.
void CCarteiraCobrancaEdit::LeAtivas()
{
  m_listadas.clear();
  IQVZR_Cobranca* const servidor = GetInterfaceCobranca();
  if (servidor == nullptr) return;
  WORD quantidade = 0;
  if (!Achou(servidor->BuscaQuantidade(&quantidade), ERRO_QUANTIDADE, __LINE__) || quantidade < 1) return;
  std::vector<REG_CARTEIRA_COBRANCA> todas(quantidade);
  if (!Achou(servidor->BuscaRegistros(quantidade, todas.data()), ERRO_LEITURA, __LINE__)) return;
  std::copy_if(todas.begin(), todas.end(), std::back_inserter(m_listadas),
               [](const REG_CARTEIRA_COBRANCA& carteira) { return carteira.inativa == 0; });
}

void CCarteiraCobrancaEdit::OnConsulta(CConsulta* consulta)
{
  consulta->AdicionaColuna("Sigla", 50, 0, 3);
  consulta->AdicionaColuna("Descrição", 200, 0, 3);
  consulta->AdicionaColuna("Conta", 230, 0, 3);
  consulta->AdicionaColuna("Float", 40, 0, 3);
  consulta->AdicionaColuna("Aceite", 55, 0, 3);
  consulta->AdicionaColuna("Leiaute", 90, 0, 3);
  consulta->SetTitulo("Carteiras de cobrança");
  consulta->SetIDConsulta("CartCobranca");
  consulta->HabilitaInclusao(0);
  LeAtivas();
  // Keys keep the order of m_listadas, and the index from Executa is applied to them: with codes
  // 4, 7 and 9, index 1 selects portfolio 7.
  std::vector<LONG> chaves;
  for (const REG_CARTEIRA_COBRANCA& carteira : m_listadas) chaves.push_back(carteira.codigo);
  consulta->Conecta(&CCarteiraCobrancaEdit::F4, reinterpret_cast<LPARAM>(this));
  consulta->SetChaves(static_cast<LONG>(chaves.size()), chaves.data());
  int escolhida = -1;
  if (consulta->Executa(&escolhida) != 0 && escolhida >= 0 && escolhida < static_cast<int>(chaves.size())) {
    SetPosicao(static_cast<WORD>(chaves[static_cast<std::size_t>(escolhida)]));
    m_nEstado = VALIDADO;
  }
}

// Static, so the edit comes back as the pointer given to Conecta. The six texts must follow the
// column order set in OnConsulta; a key that is not listed leaves them untouched.
void CCarteiraCobrancaEdit::F4(LPARAM usuario, WORD operacao, LONG chave, WORD, CString* textos)
{
  if (operacao != CConsulta::OPERACAO_PREENCHE_LINHA || textos == nullptr) return;
  auto* const edit = reinterpret_cast<CCarteiraCobrancaEdit*>(usuario);
  const auto carteira = std::find_if(edit->m_listadas.begin(), edit->m_listadas.end(),
                                     [chave](const REG_CARTEIRA_COBRANCA& c) { return c.codigo == chave; });
  if (carteira == edit->m_listadas.end()) return;
  CString conta;
  edit->m_dados.GetDescricaoContaBancaria(LOWORD(carteira->contaBancaria), conta, CDadosSarvo::DESCRICAO_BANCO_CONTA_AGENCIA);
  textos[0] = Texto(carteira->sigla);
  textos[1] = Texto(carteira->nome);
  textos[2] = conta;
  textos[3] = Texto(carteira->floatDias);
  textos[4] = carteira->aceite != 0 ? "Sim" : "Não";
  textos[5] = Texto(carteira->leiaute);
}
