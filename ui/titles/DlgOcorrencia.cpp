/*
 * Shows recorded occurrences one at a time, or takes the reason and annotations of a single one.
 * The setters run before DoModal and choose between the two through m_navegando. The navigation
 * buttons go through VaiPara to AtualizaDados, which fills the controls from the record at
 * m_indice; OnDetalhes uses the same index to load both sides of a compensation and open them in
 * CDlgCompensacao. The character counter is refreshed from idle processing, not from edit
 * notifications.
 */
#include "ui/titles/DlgOcorrencia.h"

#include <algorithm>
#include <memory>

#include "com/MemoriaTarefa.h"
#include "ferulon/InicializaFerulon.h"
#include "framework/DataHoraAtual.h"
#include "framework/ui/Ajuda.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "mfc/Mensagens.h"
#include "pelmora/QVTrataErro.h"
#include "ui/titles/CamposOcorrencia.h"
#include "ui/titles/DlgCompensacao.h"
#include "ui/titles/TextoBstr.h"

namespace {

// How far type 7 moves the annotations up, and shortens the window.
constexpr int RECOLHIMENTO_PIXELS = 110;

// The list block of a side, freed entries first, then the block.
struct LiberaLado {
  // The pointer to the entries lives inside the block, so freeing the block first would lose it.
  // unique_ptr skips the deleter for a null side.
  void operator()(BLOCO_LISTA<REG_PONTEIRO_PS>* lado) const
  {
    CoTaskMemFree(lado->itens.Solta());
    CoTaskMemFree(lado);
  }
};
using LadoLido = std::unique_ptr<BLOCO_LISTA<REG_PONTEIRO_PS>, LiberaLado>;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgOcorrencia, CDialog)
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
  ON_UPDATE_COMMAND_UI(IDC_CONTADOR, OnUpdateControls)
  ON_BN_CLICKED(IDC_NV_PRIMEIRO, OnNvPrimeiro)
  ON_BN_CLICKED(IDC_NV_ANTERIOR, OnNvAnterior)
  ON_BN_CLICKED(IDC_NV_PROXIMO, OnNvProximo)
  ON_BN_CLICKED(IDC_NV_ULTIMO, OnNvUltimo)
  ON_BN_CLICKED(IDC_DETALHES, OnDetalhes)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgOcorrencia::CDlgOcorrencia(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

void CDlgOcorrencia::Inicializa(CString empresa, WORD usuario, LONG sessao, int enterComoTab)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_enterComoTab = enterComoTab;
}

void CDlgOcorrencia::SetTipoOcorrencia(char tipo, int navegando)
{
  m_tipo = static_cast<BYTE>(tipo);
  m_navegando = navegando;
}

// Forgets earlier occurrences and hides the navigation. Each of the four setters from
// SetTipoOcorrencia to SetOcorrencias overwrites m_navegando, so the last one called decides the
// mode.
void CDlgOcorrencia::SetBaixa(BYTE tipo, tagREG_BAIXAPS baixa)
{
  m_tipo = tipo;
  m_baixa = baixa;
  m_ocorrencias.clear();
  m_navegando = FALSE;
}

void CDlgOcorrencia::SetTitulo(tagREG_RECPAGPS titulo)
{
  m_titulo = titulo;
  m_navegando = TRUE;
}

void CDlgOcorrencia::SetOcorrencias(WORD quantidade, const tagREG_OCORRENCIA_1_PS* ocorrencias)
{
  // A null array counts as empty whatever quantidade says, which keeps the pointer arithmetic
  // below valid and turns navigation off.
  if (ocorrencias == nullptr) quantidade = 0;
  m_ocorrencias.assign(ocorrencias, ocorrencias + quantidade);
  m_navegando = quantidade > 0;
}

void CDlgOcorrencia::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ANOTACOES, m_editAnotacoes);
  DDX_Control(pDX, IDC_DATA, m_data);
  DDX_Text(pDX, IDC_MOTIVO, m_motivo);
  DDX_Text(pDX, IDC_ANOTACOES, m_anotacoes);
  // Has to follow the DDX_Text of the annotations directly, because it acts on the control
  // exchanged last. When the controls are being filled MFC also sets the edit's text limit here,
  // and the counter reads it back through GetLimitText.
  DDV_MaxChars(pDX, m_anotacoes, MAXIMO_ANOTACOES);
}

BOOL CDlgOcorrencia::OnInitDialog()
{
  CDialog::OnInitDialog();
  if (m_tipo == OCORRENCIA_GERAL) {
    RecolheParaAnotacoes();
  } else {
    m_data.SetData(m_baixa.dataBaixa);
  }

  const char* legenda = LegendaTipoOcorrencia(m_tipo);
  if (legenda == nullptr) legenda = m_navegando || !m_anotacoes.IsEmpty() ? "Consulta de Ocorrências" : "";
  SetWindowText(legenda);

  const int mostra = m_navegando ? SW_SHOW : SW_HIDE;
  for (const int id : {IDC_NV_PRIMEIRO, IDC_NV_ANTERIOR, IDC_POSICAO, IDC_NV_PROXIMO, IDC_NV_ULTIMO, IDC_ROTULO_TIPO,
                       IDC_NOME_TIPO})
    GetDlgItem(id)->ShowWindow(mostra);

  // Comes after the base OnInitDialog, which attaches the controls that AtualizaDados writes to.
  // The first record's date replaces the settlement date set above.
  if (m_navegando && !m_ocorrencias.empty()) VaiPara(0);
  return TRUE;
}

// The moves are relative to the current positions, so this may run just once per window; a second
// call would shift everything another 110 pixels.
void CDlgOcorrencia::RecolheParaAnotacoes()
{
  for (const int id : {IDC_ROTULO_DATA, IDC_DATA, IDC_ROTULO_MOTIVO, IDC_MOTIVO, IDC_DETALHES})
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_CONTADOR)->ShowWindow(SW_SHOW);
  m_data.SetData(GetDataAtualComoNumero(FALSE));

  CRect janela;
  GetWindowRect(&janela);
  MoveWindow(janela.left, janela.top, janela.Width(), janela.Height() - RECOLHIMENTO_PIXELS);
  for (const int id : {int{IDC_ROTULO_ANOTACOES}, int{IDC_ANOTACOES}, IDOK, IDCANCEL, int{IDC_CONTADOR}}) {
    CWnd* const controle = GetDlgItem(id);
    CRect posicao;
    controle->GetWindowRect(&posicao);
    // GetWindowRect answers in screen coordinates while a child's MoveWindow expects the parent's
    // client coordinates. After the conversion a control at top 200 goes to 90.
    ScreenToClient(&posicao);
    posicao.OffsetRect(0, -RECOLHIMENTO_PIXELS);
    controle->MoveWindow(&posicao);
  }
}

void CDlgOcorrencia::VaiPara(WORD indice)
{
  m_indice = indice;
  AtualizaDados();
}

void CDlgOcorrencia::AtualizaDados()
{
  // With no records the controls stay as they are. For the rest the position counts from 1, so
  // index 0 of 3 reads "1 de 3".
  if (m_indice >= m_ocorrencias.size()) return;
  const tagREG_OCORRENCIA_1_PS& ocorrencia = m_ocorrencias[m_indice];
  CString posicao;
  posicao.Format("%i de %i", m_indice + 1, static_cast<int>(m_ocorrencias.size()));
  SetDlgItemText(IDC_POSICAO, posicao);
  // A type without a name shows none, not the name of the one shown before.
  const char* nome = NomeTipoOcorrencia(TipoOcorrencia(ocorrencia));
  SetDlgItemText(IDC_NOME_TIPO, nome != nullptr ? nome : "");
  GetDlgItem(IDC_DETALHES)->EnableWindow(TipoOcorrencia(ocorrencia) == OCORRENCIA_COMPENSACAO);
  m_data.SetData(DataOcorrencia(ocorrencia));
  m_motivo = TextoDoBstr(MotivoOcorrencia(ocorrencia));
  // Writes back the annotations as well as the reason, so their box receives whatever m_anotacoes
  // last held.
  UpdateData(FALSE);
}

void CDlgOcorrencia::OnNvPrimeiro() { VaiPara(0); }

void CDlgOcorrencia::OnNvAnterior() { VaiPara(m_indice > 0 ? m_indice - 1 : 0); }

// Stops at the last record: with 3 records, index 2 plus 1 gives 3 and is held at 2. An empty list
// gives 0, which AtualizaDados then ignores.
void CDlgOcorrencia::OnNvProximo()
{
  const WORD ultimo = m_ocorrencias.empty() ? 0 : static_cast<WORD>(m_ocorrencias.size() - 1);
  VaiPara(std::min<WORD>(m_indice + 1, ultimo));
}

void CDlgOcorrencia::OnNvUltimo() { VaiPara(m_ocorrencias.empty() ? 0 : static_cast<WORD>(m_ocorrencias.size() - 1)); }

// MFC's modal loop sends this message when its queue runs empty, and the call below is what leads
// to OnUpdateControls. FALSE keeps controls without an update handler enabled, and the 0 result
// ends idle work until the next message.
LRESULT CDlgOcorrencia::OnKickIdle(WPARAM, LPARAM)
{
  UpdateDialogControls(this, FALSE);
  return 0;
}

void CDlgOcorrencia::OnUpdateControls(CCmdUI* cmdUI)
{
  // Read without validation: a box on every idle pass would stop the user.
  GetDlgItemText(IDC_MOTIVO, m_motivo);
  GetDlgItemText(IDC_ANOTACOES, m_anotacoes);
  CString restantes;
  restantes.Format("Caracteres Restantes: %i",
                   static_cast<int>(m_editAnotacoes.GetLimitText()) - m_anotacoes.GetLength());
  CString atual;
  GetDlgItemText(IDC_CONTADOR, atual);
  // Written only when it differs, so the counter does not flicker on each idle pass. With a limit
  // of 500 and 120 characters typed it shows 380.
  if (atual != restantes) cmdUI->SetText(restantes);
}

// The caller passes its own __LINE__, since one taken here would be the same for each report.
void CDlgOcorrencia::Relata(HRESULT resultado, DWORD erro, int linha) const
{
  QVTrataErro2(resultado, erro, SEVERIDADE, m_empresa, FONTE, linha, __DATE__);
}

// Turns one side's keys into settlement and title pairs. A key whose settlement or title cannot be
// read is reported and skipped, so one failure does not lose the rest of the side.
void CDlgOcorrencia::LeLado(const BLOCO_LISTA<REG_PONTEIRO_PS>* lado, CGrupoBaixas& grupo, DWORD erroBaixa,
                            DWORD erroTitulo)
{
  if (lado == nullptr) return;
  const REG_PONTEIRO_PS* chaves = lado->itens.Resolve();
  for (WORD i = 0; chaves != nullptr && i < lado->quantidade; ++i) {
    tagREG_BAIXAPS baixa{};
    HRESULT resultado = m_recPag->BuscaBaixa(chaves[i].mesAno, chaves[i].numero, &baixa);
    if (resultado < 0) {
      Relata(resultado, erroBaixa, __LINE__);
      continue;
    }
    tagREG_RECPAGPS titulo{};
    BSTR complemento = nullptr;
    resultado = m_recPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
    // Only the title is wanted, so the complement is freed at once, before the result is tested,
    // and a failed read does not leak it. SysFreeString accepts null.
    SysFreeString(complemento);
    if (resultado < 0) {
      Relata(resultado, erroTitulo, __LINE__);
      continue;
    }
    baixa.marcaCompensacao = 'S';
    grupo.AdicionaTitulo(baixa, titulo);
  }
}

void CDlgOcorrencia::OnDetalhes()
{
  if (m_indice >= m_ocorrencias.size()) return;
  const tagREG_OCORRENCIA_1_PS& ocorrencia = m_ocorrencias[m_indice];
  if (m_recPag == nullptr) {
    Relata(E_POINTER, ERRO_COMPENSACAO, __LINE__);
    return;
  }
  BLOCO_LISTA<REG_PONTEIRO_PS>* primeira = nullptr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* segunda = nullptr;
  const HRESULT resultado = m_recPag->BuscaCompensacao(NumeroCompensacao(ocorrencia), &primeira, &segunda);
  // Ownership is taken before the result is looked at, so the blocks are freed on each path out of
  // the method.
  const LadoLido ladoPrimeiro(primeira);
  const LadoLido ladoSegundo(segunda);
  // A failure is reported but does not end the method: a side that stayed null adds nothing to its
  // group, and the compensation dialog still opens with the occurrence's own data.
  if (resultado < 0) Relata(resultado, ERRO_COMPENSACAO, __LINE__);

  CGrupoBaixas receber;
  CGrupoBaixas pagar;
  LeLado(ladoPrimeiro.get(), receber, ERRO_BAIXA_PRIMEIRA, ERRO_TITULO_PRIMEIRA);
  LeLado(ladoSegundo.get(), pagar, ERRO_BAIXA_SEGUNDA, ERRO_TITULO_SEGUNDA);

  CDlgCompensacao compensacao;
  compensacao.SetPonteiroRecPag(m_recPag);
  compensacao.Inicializa(m_empresa, m_usuario, m_sessao, m_enterComoTab);
  compensacao.SetRegistroCompensacao(ComoCompensacao(ocorrencia));
  compensacao.SetDados(receber, pagar);
  compensacao.DoModal();
}

BOOL CDlgOcorrencia::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}

void CDlgOcorrencia::PostNcDestroy()
{
  m_ocorrencias.clear();
  // clear keeps the vector's capacity, and this asks for it back. Another showing needs
  // SetOcorrencias again to have records to browse.
  m_ocorrencias.shrink_to_fit();
  CDialog::PostNcDestroy();
}
