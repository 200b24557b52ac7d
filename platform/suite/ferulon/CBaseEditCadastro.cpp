/*
 * Ties the text of a lookup edit to an item of a register. Typed codes arrive through Existe and
 * keys through DefinePosicao; both read the item with the derived class's methods, keep it in
 * m_atual and set the state to VALIDADO. GetNome and LePosicao then answer from that item without
 * reading again. The query list works from m_listados, filled just before the list runs and read
 * back row by row in F4.
 */
#include "ferulon/CBaseEditCadastro.h"

#include <algorithm>

#include "mfc/AfxMensagem.h"
#include "pelmora/QVTrataErro.h"

namespace {

constexpr DWORD CLASSE_ERRO = 202;

}  // namespace

bool CBaseEditCadastro::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_atual.reset();
  m_listados.clear();
  return CBaseEditExPQ::Inicializa(empresa, usuario, sessao);
}

// S_FALSE is a success code, so a missing item returns false without an error report; only real
// failures are reported.
bool CBaseEditCadastro::Achou(HRESULT resultado, int linha)
{
  if (FAILED(resultado))
    QVTrataErro2(resultado, 0, CLASSE_ERRO, GetEmpresa(), Fonte(), linha, __DATE__ " " __TIME__);
  return resultado == S_OK;
}

BOOL CBaseEditCadastro::Existe(CString* texto)
{
  // Dropped before the lookup, so a code that is not found leaves no earlier item behind.
  m_atual.reset();
  if (texto == nullptr || !Inicializado()) return FALSE;
  ItemCadastro item;
  if (!Achou(LePorCodigo(*texto, item), __LINE__)) return FALSE;
  m_atual = std::move(item);
  // Set here because the base's ValidaValor leaves the state alone on success; otherwise each loss
  // of focus would look the code up again.
  m_nEstado = VALIDADO;
  return TRUE;
}

BOOL CBaseEditCadastro::ValidaValor()
{
  if (m_nEstado == VALIDADO) return TRUE;
  m_nEstado = A_VALIDAR;
  return CBaseEditExPQ::ValidaValor();
}

CString CBaseEditCadastro::GetNome()
{
  // The text is checked too, since m_atual can outlive a text that has since been emptied.
  if (m_nEstado != VALIDADO || GetText().IsEmpty() || !m_atual) return CString();
  return m_atual->nome;
}

CString CBaseEditCadastro::GetStaticText() { return GetNome(); }

void CBaseEditCadastro::MandaMensagem() { AfxMessageBox(MensagemInexistente(), MB_OK | MB_ICONEXCLAMATION); }

bool CBaseEditCadastro::DefinePosicao(LONG chave)
{
  m_nEstado = A_VALIDAR;
  m_atual.reset();
  ItemCadastro item;
  // The order of the tests keeps key 0 and an edit without a company from reaching the read.
  const bool achou = chave != 0 && Inicializado() && Achou(LePorChave(chave, item), __LINE__);
  if (achou) {
    m_atual = std::move(item);
    // The state is set after the text is written, and the label is refreshed last because GetNome
    // depends on both.
    CBaseEditExPQ::SetText(m_atual->codigo);
    m_nEstado = VALIDADO;
  } else {
    CBaseEditExPQ::SetText("");
    m_nEstado = LIMPO;
  }
  SetStaticText();
  return achou || chave == 0;
}

bool CBaseEditCadastro::LePosicao(LONG& chave)
{
  chave = 0;
  if (!Inicializado() || m_nEstado == A_VALIDAR) return false;
  // Reached in state LIMPO with a text, this validates at once and can therefore show the message
  // for an unknown code.
  if (m_nEstado != VALIDADO && (GetText().IsEmpty() || !ValidaValor())) return false;
  if (!m_atual) return false;
  chave = m_atual->chave;
  return true;
}

void CBaseEditCadastro::OnConsulta(CConsulta* consulta)
{
  DescreveConsulta(*consulta);
  m_listados.clear();
  if (Inicializado()) Achou(Lista(m_listados), __LINE__);
  std::vector<LONG> chaves;
  for (const ItemCadastro& item : m_listados) chaves.push_back(item.chave);
  consulta->Conecta(&CBaseEditCadastro::F4, reinterpret_cast<LPARAM>(this));
  // The list gets only keys; the texts are asked for through F4, so m_listados must stay unchanged
  // while Executa runs.
  consulta->SetChaves(static_cast<LONG>(chaves.size()), chaves.data());
  int escolhida = -1;
  // The index starts at -1, so a list closed without a choice keeps the current item.
  if (consulta->Executa(&escolhida) != 0 && escolhida >= 0 && escolhida < static_cast<int>(chaves.size()))
    DefinePosicao(chaves[static_cast<std::size_t>(escolhida)]);
}

void CBaseEditCadastro::F4(LPARAM usuario, WORD operacao, LONG chave, WORD colunas, CString* textos)
{
  if (operacao != CConsulta::OPERACAO_PREENCHE_LINHA || textos == nullptr) return;
  const auto& listados = reinterpret_cast<const CBaseEditCadastro*>(usuario)->m_listados;
  const auto item = std::find_if(listados.begin(), listados.end(), [chave](const ItemCadastro& i) { return i.chave == chave; });
  if (item == listados.end()) return;
  // Bounded by both sides: an item with 3 texts fills 3 of 5 requested columns, and only 2 when
  // the list asks for 2.
  const std::size_t quantas = std::min<std::size_t>(colunas, item->colunas.size());
  for (std::size_t c = 0; c < quantas; ++c) textos[c] = item->colunas[c];
}
