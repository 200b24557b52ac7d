/*
 * Fills a combo from a server list and turns its text back into a record of that list. Inicializa
 * stores the session, reads the records and calls MontaCombo, which rebuilds the items from
 * m_destaques. Reading the current text goes through ValidaDestaque, which leaves the match in
 * m_atual and may write a new record to the server, so GetPosicao and the one-argument
 * GetDescricao are not plain queries. The server object is obtained on demand through Servidor.
 */
#include "ui/controls/CDestaqueCombo.h"

#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/ConversaoCaracteres.h"
#include "pelmora/QVTrataErro.h"
#include "ui/controls/ItemNenhum.h"

namespace {

constexpr std::size_t MAXIMO_EMPRESA = 25;
constexpr DWORD SEVERIDADE = 200;
constexpr const char* FONTE = "DestaqueCombo";
constexpr DWORD ERRO_CRIACAO = 234508;
constexpr DWORD ERRO_INICIALIZACAO = 234516;
constexpr DWORD ERRO_LEITURA = 234524;
constexpr DWORD ERRO_GRAVACAO = 234532;
constexpr int ITENS_A_MAIS = 10;

// The length is bounded by the field size because a name that fills the whole array has no
// terminator.
CString Descricao(const tagREG_DESTAQUEPS& destaque)
{
  return CString(destaque.nome, static_cast<int>(strnlen(destaque.nome, sizeof destaque.nome)));
}

bool EmBranco(CString texto)
{
  texto.TrimLeft(' ');
  texto.TrimRight(' ');
  return texto.IsEmpty();
}

}  // namespace

void CDestaqueCombo::Reporta(HRESULT resultado, DWORD erro, int linha) const
{
  QVTrataErro2(resultado, erro, SEVERIDADE, m_empresa.c_str(), FONTE, linha, __DATE__ " " __TIME__);
}

// Works in two steps, creation and then session start, and remembers each. If only the second
// fails, the object is kept and the next call retries just that step; a null result has already
// been reported.
IQVZR_RecPag* CDestaqueCombo::Servidor()
{
  if (m_servidor.GetInterfacePtr() == nullptr) {
    m_servidorIniciado = false;
    const HRESULT criado = m_servidor.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(criado)) {
      Reporta(criado, ERRO_CRIACAO, __LINE__);
      return nullptr;
    }
  }
  if (!m_servidorIniciado) {
    const BstrPtr empresa(CString(m_empresa.c_str()).AllocSysString());
    const HRESULT iniciado = m_servidor->Inicializa(empresa.get(), m_usuario, m_sessao);
    if (FAILED(iniciado)) {
      Reporta(iniciado, ERRO_INICIALIZACAO, __LINE__);
      return nullptr;
    }
    m_servidorIniciado = true;
  }
  return m_servidor;
}

void CDestaqueCombo::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_usuario = usuario;
  m_sessao = sessao;
  m_empresa = std::string(empresa != nullptr ? empresa : "").substr(0, MAXIMO_EMPRESA);
  // A server object kept from an earlier call must be started again with the new session.
  m_servidorIniciado = false;
  m_destaques.clear();
  if (IQVZR_RecPag* const servidor = Servidor()) {
    BLOCO_LISTA<tagREG_DESTAQUEPS>* bloco = nullptr;
    const HRESULT lidos = servidor->BuscaDestaque(&bloco);
    if (FAILED(lidos)) Reporta(lidos, ERRO_LEITURA, __LINE__);
    if (bloco != nullptr) {
      // The item array is detached before the block gets its own owner, so each is released once,
      // on every path, including a failed read that still returned a block.
      const MemoriaTarefaPtr<tagREG_DESTAQUEPS> itens(bloco->itens.Solta());
      const MemoriaTarefaPtr<BLOCO_LISTA<tagREG_DESTAQUEPS>> dono(bloco);
      if (SUCCEEDED(lidos) && itens != nullptr) m_destaques.assign(itens.get(), itens.get() + bloco->quantidade);
    }
  }
  MontaCombo();
}

void CDestaqueCombo::SetUtilizaNenhum(int usa)
{
  m_usaNenhum = usa != 0;
  AjustaNenhum(*this, m_usaNenhum);
}

void CDestaqueCombo::MontaCombo()
{
  SetRedraw(FALSE);
  ResetContent();
  InitStorage(static_cast<int>(m_destaques.size()) + ITENS_A_MAIS, sizeof m_atual.nome);
  // Names compare byte by byte over the whole field, so upper case sorts before lower case; equal
  // names keep their previous order.
  std::stable_sort(m_destaques.begin(), m_destaques.end(), [](const tagREG_DESTAQUEPS& a, const tagREG_DESTAQUEPS& b) {
    return std::memcmp(a.nome, b.nome, sizeof a.nome) < 0;
  });
  for (const tagREG_DESTAQUEPS& destaque : m_destaques)
    if (const CString descricao = Descricao(destaque); !EmBranco(descricao)) AddString(descricao);
  if (m_usaNenhum) InsertString(0, TEXTO_NENHUM);
  SetRedraw(TRUE);
}

// Lower case comes before the trim so that a final "S" is dropped too, and spaces go first so that
// they cannot hide it: "Notas Pagas " becomes "notaspaga". Both sides of a comparison must pass
// through here.
CString CDestaqueCombo::FiltraString(const CString& texto)
{
  CString filtrado = RetiraAcentos(texto);
  filtrado.MakeLower();
  filtrado.Remove(' ');
  filtrado.TrimRight('s');
  return filtrado;
}

BOOL CDestaqueCombo::ValidaDestaque()
{
  CString texto;
  GetWindowText(texto);
  // Neither "(Nenhum)" nor a blank text names a highlight.
  if (texto == TEXTO_NENHUM || EmBranco(texto)) return FALSE;
  const CString procurado = FiltraString(texto);
  const auto igual = std::find_if(m_destaques.begin(), m_destaques.end(), [&](const tagREG_DESTAQUEPS& destaque) {
    return FiltraString(Descricao(destaque)) == procurado;
  });
  if (igual != m_destaques.end()) {
    m_atual = *igual;
    return TRUE;
  }
  return GravaNovo(texto) ? TRUE : FALSE;
}

bool CDestaqueCombo::GravaNovo(const CString& texto)
{
  IQVZR_RecPag* const servidor = Servidor();
  if (servidor == nullptr) return false;
  tagREG_DESTAQUEPS novo{};
  // A text of 40 characters is stored as its first 29; the zeroed record pads shorter ones.
  std::memcpy(novo.nome, static_cast<const char*>(texto), std::min(texto.GetLength(), MAXIMO_DESCRICAO));
  WORD codigo = 0;
  const HRESULT gravado = servidor->GravaDestaque(novo, 0, &codigo);
  if (FAILED(gravado)) {
    Reporta(gravado, ERRO_GRAVACAO, __LINE__);
    return false;
  }
  novo.codigo = codigo;
  // The record must be in the list, with the code the server gave, before MontaCombo refills the
  // combo from it. Selecting comes last because the refill drops the selection.
  m_destaques.push_back(novo);
  m_atual = novo;
  MontaCombo();
  SetPosicao(codigo);
  return true;
}

BOOL CDestaqueCombo::GetPosicao(WORD& codigo)
{
  if (!ValidaDestaque()) return FALSE;
  codigo = m_atual.codigo;
  return TRUE;
}

BOOL CDestaqueCombo::GetDescricao(CString& descricao)
{
  if (!ValidaDestaque()) return FALSE;
  descricao = Descricao(m_atual);
  return TRUE;
}

BOOL CDestaqueCombo::GetDescricao(WORD codigo, CString& descricao) const
{
  descricao.Empty();
  const auto achado = std::find_if(m_destaques.begin(), m_destaques.end(),
                                   [codigo](const tagREG_DESTAQUEPS& destaque) { return destaque.codigo == codigo; });
  if (achado == m_destaques.end()) return FALSE;
  descricao = Descricao(*achado);
  return TRUE;
}

BOOL CDestaqueCombo::SetPosicao(WORD codigo)
{
  CString descricao;
  if (GetDescricao(codigo, descricao)) return SelectString(0, descricao) != CB_ERR ? TRUE : FALSE;
  // Index 0 is used only when it really holds the "none" entry; -1 clears the selection.
  SetCurSel(m_usaNenhum && PrimeiroEhNenhum(*this) ? 0 : -1);
  return FALSE;
}
