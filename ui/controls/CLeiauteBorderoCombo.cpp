/*
 * Reads a bank's layout names from the server as one text, splits it at "|" into m_nomes and
 * rebuilds the drop-down list from there. Inicializa drives the load, the refill and the
 * reselection. A name counts as known when it is in m_nomes, not because the list shows it. The
 * server object is created by the first load and reused by later ones.
 */
#include "ui/controls/CLeiauteBorderoCombo.h"

#include <algorithm>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/ItemNenhum.h"

namespace {

constexpr std::size_t MAXIMO_EMPRESA = 23;
constexpr DWORD SEVERIDADE = 30;
constexpr const char* FONTE = "LeiauteBorderoCombo";
constexpr DWORD ERRO_CRIACAO = 234745;
constexpr DWORD ERRO_ABERTURA = 234753;
constexpr DWORD ERRO_NOMES = 234761;

// The pieces between "|", trimmed; empty ones dropped.
std::vector<CString> SeparaNomes(const CString& texto)
{
  std::vector<CString> nomes;
  int inicio = 0;
  // The bound is inclusive, and a text without a further "|" ends the loop by moving inicio to the
  // length plus 1. "A| B||C" gives "A", "B" and "C".
  while (inicio <= texto.GetLength()) {
    int fim = texto.Find('|', inicio);
    if (fim < 0) fim = texto.GetLength();
    CString nome = texto.Mid(inicio, fim - inicio);
    nome.TrimLeft();
    nome.TrimRight();
    if (!nome.IsEmpty()) nomes.push_back(nome);
    inicio = fim + 1;
  }
  return nomes;
}

}  // namespace

LONG CLeiauteBorderoCombo::Inicializa(const char* empresa, WORD usuario, LONG sessao, const char* banco)
{
  m_usuario = usuario;
  m_sessao = sessao;
  m_empresa = std::string(empresa != nullptr ? empresa : "").substr(0, MAXIMO_EMPRESA);
  CString mostrado;
  // Read before MontaCombo, whose ResetContent clears the selection and its text.
  GetWindowText(mostrado);
  std::vector<CString> nomes;
  // Another bank's layouts never stay on the list.
  if (SUCCEEDED(LeNomes(banco, nomes))) m_nomes = std::move(nomes);
  MontaCombo();
  // A reload keeps the layout shown when the bank still has it.
  if (!mostrado.IsEmpty()) SetLeiaute(mostrado);
  return 0;
}

HRESULT CLeiauteBorderoCombo::LeNomes(const char* banco, std::vector<CString>& nomes)
{
  // Returns the failure it reports, so a failed step can report and leave in one statement;
  // __LINE__ is passed by the caller to identify that step.
  const auto reporta = [this](HRESULT resultado, DWORD erro, int linha) {
    QVTrataErro2(resultado, erro, SEVERIDADE, m_empresa.c_str(), FONTE, linha, __DATE__ " " __TIME__);
    return resultado;
  };
  const BstrPtr bstrBanco(CString(banco).AllocSysString());
  const BstrPtr bstrTipo(CString(TIPO_BORDERO).AllocSysString());
  if (m_servidor.GetInterfacePtr() == nullptr) {
    const HRESULT criado = m_servidor.CreateInstance(CLSID_QVLeiautesModelo, nullptr, CLSCTX_SERVER, CRIACAO_REGISTRA_EVENTO);
    if (FAILED(criado)) return reporta(criado, ERRO_CRIACAO, __LINE__);
  }
  if (const HRESULT aberto = m_servidor->Inicializa(bstrBanco.get(), bstrTipo.get()); FAILED(aberto))
    return reporta(aberto, ERRO_ABERTURA, __LINE__);
  BSTR texto = nullptr;
  const HRESULT lidos = m_servidor->BuscaLeiautes(&texto);
  // Takes ownership before the result is tested, so the text is released on the failure path too.
  const BstrPtr dono(texto);
  if (FAILED(lidos)) return reporta(lidos, ERRO_NOMES, __LINE__);
  nomes = SeparaNomes(CString(texto));
  return S_OK;
}

void CLeiauteBorderoCombo::SetUtlizaNenhum(int usa)
{
  AjustaNenhum(*this, usa != 0);
  m_usaNenhum = usa != 0;
}

void CLeiauteBorderoCombo::MontaCombo()
{
  SetRedraw(FALSE);
  ResetContent();
  for (const CString& nome : m_nomes) AddString(nome);
  // Inserted after the names because InsertString ignores a sorted style, which keeps it at index
  // 0.
  if (m_usaNenhum) InsertString(0, TEXTO_NENHUM);
  SetRedraw(TRUE);
}

BOOL CLeiauteBorderoCombo::SetLeiaute(const char* nome)
{
  const CString procurado(nome);
  if (std::find(m_nomes.begin(), m_nomes.end(), procurado) != m_nomes.end())
    return SelectString(0, procurado) != CB_ERR ? TRUE : FALSE;
  if (m_usaNenhum && PrimeiroEhNenhum(*this))
    SetCurSel(0);
  else
    SetCurSel(-1);
  return FALSE;
}

BOOL CLeiauteBorderoCombo::GetLeiaute(CString& nome)
{
  // Must run before the copy, since it refreshes m_escolhido from the window text.
  if (!ValidaLeiaute()) return FALSE;
  nome = m_escolhido;
  return TRUE;
}

BOOL CLeiauteBorderoCombo::ValidaLeiaute()
{
  CString texto;
  GetWindowText(texto);
  if (texto == TEXTO_NENHUM) return FALSE;
  if (std::find(m_nomes.begin(), m_nomes.end(), texto) != m_nomes.end()) m_escolhido = texto;
  return TRUE;
}
