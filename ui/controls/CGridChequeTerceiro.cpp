/*
 * Lists the cheques of an owner and keeps the user's marks in two maps keyed by cheque code:
 * m_marcas holds the record index, m_novasSituacoes the situation picked in the menu. Cells and
 * returned copies reach a cheque through Cheque(), which checks the index against the owner's
 * current list. The row count comes from m_linhas, which the update message changes, capped by the
 * owner's count. Double click, space bar and menu commands change marks and redraw the row, but
 * the menu commands report no amount to the owner.
 */
#include "ui/controls/CGridChequeTerceiro.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "servers/interfaces/QVCFRT.h"
#include "framework/CodigoMensal.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ui/CQVBitmapCell.h"
#include "mfc/CMenu.h"
#include "servers/interfaces/RegistrosPortador.h"
#include "servers/store/TextoCampo.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/resources/RecursosCalvimo.h"
#include "ui/treasury/TextosTesouraria.h"
#include "win32/CodePage.h"

namespace {

// The owner's modes as the grid sees them.
constexpr char MODO_VARIAS_LINHAS_1 = 2;
constexpr char MODO_VARIAS_LINHAS_2 = 3;
constexpr char MODO_UM_MARCADO_1 = 4;
constexpr char MODO_UM_MARCADO_2 = 5;
constexpr char MODO_CONSULTA = 6;
constexpr char MODO_INCLUSAO = 7;

// Logical columns.
enum Coluna {
  // The order is that of COLUNAS, because one index serves both; a new column needs its place in
  // each, and a case in TextoCelula.
  MARCA, CPF_CNPJ, BANCO, CONTA, NUMERO, VALOR, VENCIMENTO, EMISSAO, SITUACAO, CORRENTISTA, OBSERVACOES, FORNECEDOR, CLIENTE,
};

struct DescricaoColuna {
  const char* titulo;
  int alinhamento;
  int largura;
  BYTE quarto;
  bool someNaInclusao;
};

constexpr DescricaoColuna COLUNAS[CGridChequeTerceiro::NUMERO_COLUNAS] = {
    {"   ", 1, 15, 3, false},          {"CPF/CNPJ", 0, 110, 3, false},  {"Banco", 0, 110, 3, false},
    {"C/C", 0, 60, 3, false},          {"N. Cheque", 2, 60, 3, false},  {"Valor", 2, 80, 2, false},
    {"Vencimento", 1, 60, 3, false},   {"Emissão", 1, 60, 3, true},     {"Situação", 0, 50, 3, true},
    {"Correntista", 0, 80, 3, false},  {"Observações", 0, 80, 3, true}, {"Fornecedor", 0, 80, 3, true},
    {"Cliente", 0, 80, 3, true},
};
// In mode 7 five columns with a total width of 60 + 50 + 80 + 80 + 80 = 350 are hidden, and
// Correntista takes up 140 of it, going from 80 to 220.
constexpr int LARGURA_CORRENTISTA_INCLUSAO = 220;

// The tick image of the strip, and a value past it that draws nothing.
constexpr char COM_MARCA[] = "0";
constexpr char SEM_MARCA[] = "1";

struct Situacao {
  BYTE codigo;
  const char* texto;
};
constexpr Situacao SITUACOES[] = {
    {1, "C. Disponível"}, {2, "C. Indisponível"}, {3, "1ª Apresentação"}, {4, "2ª Apresentação"},
    {5, "Contra-Ordem"},  {6, "Devolvido"},       {7, "Em Cobrança"},     {8, "Substituído"},
    {9, "Pago"},          {10, "Pagto. Fornecedor"}, {11, "Compensado"},
};

// The situations the popup menu is offered for.
constexpr BYTE SITUACOES_COM_MENU[] = {1, 2, 3, 5, 6, 7, 8, 9};

// The new situation of each command; 0 marks without one.
BYTE SituacaoDoComando(UINT comando)
{
  switch (comando) {
    case CGridChequeTerceiro::ID_PAGO: return 9;
    case CGridChequeTerceiro::ID_SUBSTITUIDO: return 8;
    case CGridChequeTerceiro::ID_CAIXA_DISPONIVEL: return 1;
    case CGridChequeTerceiro::ID_CAIXA_INDISPONIVEL: return 2;
    case CGridChequeTerceiro::ID_PRIMEIRA_APRESENTACAO: return 3;
    case CGridChequeTerceiro::ID_EM_COBRANCA: return 7;
    default: return 0;
  }
}

// The detour through std::string gives CString the null-terminated text it needs.
template <std::size_t N>
CString TextoCelulaDoCampo(const char (&campo)[N])
{
  return CString(std::string(TextoDoCampo(campo)).c_str());
}

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

// A null BSTR is a valid empty string, hence the test; the length comes from the BSTR itself and
// not from a search for its end.
CString TextoDoBstr(BSTR texto)
{
  if (texto == nullptr) return CString();
  return CString(Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto))).c_str());
}

}  // namespace

// The day of issue does not enter the key: cheques issued on the 3rd and the 20th of one month
// with sequence 7 would share a mark, so the sequence has to tell apart the cheques of a month.
DWORD CodigoCheque(const tagREG_CHEQUE_3PS& cheque)
{
  return MontaCodigoMensal(DataParaMesAno(cheque.emissao), cheque.sequencia);
}

// The range entry sends seven consecutive ids, 34774 to 34780, to OnSituacao, so a new situation
// command must lie between its two ends. WM_ATUALIZA_GRID is caught here ahead of the base class
// so that m_linhas can be updated first.
BEGIN_MESSAGE_MAP(CGridChequeTerceiro, CQVBrowserWnd)
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGridCheques)
  ON_COMMAND_RANGE(ID_SUBSTITUIDO, ID_EM_COBRANCA, OnSituacao)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

const char* CGridChequeTerceiro::TextoSituacao(BYTE situacao)
{
  for (const Situacao& s : SITUACOES)
    if (s.codigo == situacao) return s.texto;
  return "";
}

void CGridChequeTerceiro::Inicializa(const CString& empresa, WORD usuario, LONG sessao)
{
  m_dados.Inicializa(static_cast<const char*>(empresa), usuario, sessao);
}

// Looks up each given code in the owner's list and stores the index found there, so the owner must
// have its cheques loaded before the call. Codes it does not find are dropped, and the old marks
// are gone even if none is found. The owner's marked total is not touched.
void CGridChequeTerceiro::SetChequesMarcados(WORD quantidade, const tagREG_CHEQUE_3PS* cheques)
{
  if (quantidade == 0 || cheques == nullptr) return;
  m_marcas.Esvazia();
  const LONG doDono = QuantidadeDoDono();
  const tagREG_CHEQUE_3PS* const lista = m_dono != nullptr ? m_dono->GetChequesTerceiro() : nullptr;
  for (WORD i = 0; i < quantidade; ++i) {
    const DWORD codigo = CodigoCheque(cheques[i]);
    // The search runs on after a match, so a later record with the same code replaces the index
    // stored by an earlier one.
    for (LONG registro = 0; lista != nullptr && registro < doDono; ++registro)
      if (CodigoCheque(lista[registro]) == codigo) m_marcas.Poe(codigo, registro);
  }
}

void CGridChequeTerceiro::GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const
{
  quantidade = 0;
  cheques = nullptr;
  std::vector<tagREG_CHEQUE_3PS> marcados;
  m_marcas.ParaCada([&](DWORD codigo, LONG registro) {
    const tagREG_CHEQUE_3PS* const cheque = Cheque(registro);
    // Skips just this mark, since the return leaves the lambda and not the method.
    if (cheque == nullptr) return;
    tagREG_CHEQUE_3PS copia = *cheque;
    // Outside mode 6 the copy keeps the cheque's own situation. In mode 6 it carries the chosen
    // one, so a cheque in situation 1 marked with ID_PAGO comes back with 9, and one marked with
    // ID_NENHUM with 0.
    if (Modo() == MODO_CONSULTA) {
      const BYTE* const nova = m_novasSituacoes.Busca(codigo);
      copia.situacao = nova != nullptr && *nova > 0 ? *nova : 0;
    }
    const BSTR notas = cheque->observacoes.Resolve();
    // The plain copy of the record also copied its reference to the owner's notes. It is cleared
    // before a new string goes in; otherwise a caller freeing the notes of its copy would free the
    // owner's.
    std::memset(&copia.observacoes, 0, sizeof copia.observacoes);
    if (notas != nullptr) copia.observacoes.Guarda(SysAllocStringLen(notas, SysStringLen(notas)));
    marcados.push_back(copia);
  });
  if (marcados.empty()) return;
  cheques = new tagREG_CHEQUE_3PS[marcados.size()]();
  std::copy(marcados.begin(), marcados.end(), cheques);
  quantidade = static_cast<WORD>(marcados.size());
}

const tagREG_CHEQUE_3PS* CGridChequeTerceiro::Cheque(LONG registro) const
{
  if (m_dono == nullptr || registro < 0 || registro >= m_dono->GetQuantidadeCheques()) return nullptr;
  return &m_dono->GetChequesTerceiro()[registro];
}

// m_linhas and the owner's list change at different moments. With 10 rows announced and 8 cheques
// left, the grid reports 8 and no row points past the list.
LONG CGridChequeTerceiro::OnGetRecordCount() { return std::min(m_linhas, QuantidadeDoDono()); }

// The bits are handled in this order so that one message with both the clear and the include bit
// ends with exactly n rows. After a removal the count is taken from the owner, which must
// therefore have dropped the cheque before sending the message. The base handler comes last and so
// works with the new count.
LRESULT CGridChequeTerceiro::OnAtualizaGridCheques(WPARAM bits, LPARAM n)
{
  if ((bits & ATUALIZA_LIMPA) != 0) m_linhas = 0;
  if ((bits & ATUALIZA_INCLUI_LINHAS) != 0 && n >= 1) m_linhas += static_cast<LONG>(n);
  if ((bits & ATUALIZA_LINHA_REMOVIDA) != 0) m_linhas = QuantidadeDoDono();
  return OnAtualizaGrid(bits, n);
}

void CGridChequeTerceiro::OnInitialUpdate()
{
  // Selection type and saving are settled here from the owner's mode, so SetDono has to come
  // before Initialize; without an owner the mode is 0.
  const char modo = Modo();
  SetGridID(ID_GRID);
  SetTipoSelecao(modo == MODO_VARIAS_LINHAS_1 || modo == MODO_VARIAS_LINHAS_2 ? SelecaoVariasLinhas : SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  // Mode 7 hides columns and widens another under the same grid id as the other modes, so its
  // layout is not saved.
  SetGravarConfiguracoes(modo != MODO_INCLUSAO);
  SetPodeOrdenar(true);
  SetPodeConfigurar(true);
  SetSelecionaAoArrastar(true);
  SetNumeroColunas(NUMERO_COLUNAS);
  CQVBrowserWnd::OnInitialUpdate();
  m_celulaMarca = new CQVBitmapCell(this);
  m_celulaMarca->SetBitmap(IDB_MARCA_CHEQUE, 1);
  // The number registered must be the one OnLoadCellStyle sets on the cells of the first column.
  RegisterControl(CONTROLE_MARCA, m_celulaMarca);
}

void CGridChequeTerceiro::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  if (coluna < 0 || coluna >= NUMERO_COLUNAS) return;
  const DescricaoColuna& descricao = COLUNAS[coluna];
  const bool inclusao = Modo() == MODO_INCLUSAO;
  info.m_strTitulo = descricao.titulo;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = inclusao && coluna == CORRENTISTA ? LARGURA_CORRENTISTA_INCLUSAO : descricao.largura;
  info.m_bMostrada = inclusao && descricao.someNaInclusao ? 0 : 1;
  info.m_byte3 = coluna == MARCA ? 1 : 0;
  info.m_byte4 = descricao.quarto;
}

void CGridChequeTerceiro::OnLoadCellStyle(ROWCOL linha, ROWCOL coluna, CGXStyle& estilo, LPCSTR valorExistente)
{
  CQVBrowserWnd::OnLoadCellStyle(linha, coluna, estilo, valorExistente);
  if (linha == 0 || coluna == 0 || IsColHidden(coluna)) return;
  const TravaLiberada semTrava(GetParam());
  const tagREG_CHEQUE_3PS* const cheque = Cheque(GetRecordFromRow(linha));
  // The header text is turned back into the logical column, which keeps cells right after columns
  // are moved. The titles in COLUNAS must therefore differ from one another, the three blanks of
  // the first one included.
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  if (cheque == nullptr || logica < 0) return;
  if (logica == MARCA) {
    estilo.SetControl(CONTROLE_MARCA);
    // The mark is looked up by code and not by row, so the tick stays with its cheque when the
    // rows are sorted.
    estilo.SetValue(m_marcas.Busca(CodigoCheque(*cheque)) != nullptr ? COM_MARCA : SEM_MARCA);
    return;
  }
  estilo.SetValue(TextoCelula(*cheque, logica));
}

// Bank, supplier and customer names are read through m_dados each time such a cell is drawn. A
// code of 0 or a failed read leaves the cell empty.
CString CGridChequeTerceiro::TextoCelula(const tagREG_CHEQUE_3PS& cheque, int logica)
{
  switch (logica) {
    case CPF_CNPJ: return FormataCPFCNPJ(TextoCelulaDoCampo(cheque.cpfCnpj));
    case BANCO: {
      REG_PORTADOR portador{};
      if (cheque.banco != 0 && m_dados.LePortador(cheque.banco, &portador) == S_OK) return TextoCelulaDoCampo(portador.nome);
      return CString();
    }
    case CONTA: return TextoCelulaDoCampo(cheque.conta) + "-" + TextoCelulaDoCampo(cheque.digitoConta);
    case NUMERO: return TextoCelulaDoCampo(cheque.numeroCheque);
    case VALOR: {
      CY valor{};
      valor.int64 = cheque.valor.int64;
      return FormataValorDecimais(valor, 2);
    }
    case VENCIMENTO: return Data(cheque.vencimento);
    case EMISSAO: return Data(cheque.emissao);
    case SITUACAO: return TextoSituacao(cheque.situacao);
    case CORRENTISTA: return TextoCelulaDoCampo(cheque.correntista);
    case OBSERVACOES: return TextoDoBstr(cheque.observacoes.Resolve());
    case FORNECEDOR:
    case CLIENTE: {
      const LONG codigo = logica == FORNECEDOR ? cheque.fornecedor : cheque.cliente;
      QVCFRT pessoa{};
      if (codigo > 0 && m_dados.LeCFRT(static_cast<DWORD>(codigo), &pessoa) == S_OK) return TextoCelulaDoCampo(pessoa.nome);
      return CString();
    }
    default: return CString();
  }
}

void CGridChequeTerceiro::OnLinhaSelecionada(int registro)
{
  if (registro < 0 || m_dono == nullptr) return;
  if (const tagREG_CHEQUE_3PS* cheque = Cheque(registro)) m_dono->SetDados(*cheque);
}

BOOL CGridChequeTerceiro::ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags)
{
  if (mensagem == WM_KEYDOWN && tecla == VK_TAB) {
    CWnd* const dono = GetParent();
    // The high bit of GetKeyState tells that Shift is down; the low bit is only the toggle state.
    const bool volta = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (dono != nullptr)
      if (CWnd* destino = dono->GetDlgItem(volta ? IDCANCEL : static_cast<int>(ID_PRIMEIRA_BANDA))) destino->SetFocus();
    return TRUE;
  }
  if (mensagem == WM_KEYDOWN && tecla == VK_SPACE) {
    // The point 0, 0 does not matter for marking, as OnLButtonDblClk works from the selected rows.
    SendMessage(WM_LBUTTONDBLCLK, 0, 0);
    return TRUE;
  }
  return CQVBrowserWnd::ProcessKeys(origem, mensagem, tecla, repeticoes, flags);
}

void CGridChequeTerceiro::OnLButtonDblClk(UINT flags, CPoint ponto)
{
  CQVBrowserWnd::OnLButtonDblClk(flags, ponto);
  CDWordArray linhas;
  const char modo = Modo();
  // Mode 6 stops here, since its marks come from the menu commands; a first row below 1 is the
  // header.
  if (GetLinhasSelecionadas(linhas) == 0 || modo == MODO_CONSULTA || linhas[0] < 1) return;
  const ROWCOL primeira = linhas[0];
  if (modo == MODO_UM_MARCADO_1 || modo == MODO_UM_MARCADO_2) {
    const LONG registro = GetRecordFromRow(primeira);
    bool outroMarcado = false;
    // Just a mark on another record blocks the change. With record 4 marked, a double click on 4
    // unmarks it, while one on 7 does nothing until 4 is unmarked.
    m_marcas.ParaCada([&](DWORD, LONG marcado) { outroMarcado = outroMarcado || marcado != registro; });
    if (outroMarcado) return;
  }
  if (modo == MODO_VARIAS_LINHAS_1 || modo == MODO_VARIAS_LINHAS_2) {
    // Each selected row is switched on its own: if rows 2 and 3 are selected and only 3 is marked,
    // 2 ends up marked and 3 unmarked.
    for (int i = 0; i < linhas.GetSize(); ++i) AlternaMarca(linhas[i]);
  } else {
    AlternaMarca(primeira);
  }
}

// Keeps the owner's total in step with the marks: marking adds the cheque's value, unmarking adds
// its negative, so 150.00 is taken off as -150.00. m_dono needs no test here, because Cheque()
// gives null without an owner.
void CGridChequeTerceiro::AlternaMarca(ROWCOL linha)
{
  const LONG registro = GetRecordFromRow(linha);
  const tagREG_CHEQUE_3PS* const cheque = Cheque(registro);
  if (cheque == nullptr) return;
  const DWORD codigo = CodigoCheque(*cheque);
  if (const LONG* marcado = m_marcas.Busca(codigo)) {
    const tagREG_CHEQUE_3PS* const doMarcado = Cheque(*marcado);
    CY valor{};
    // The value is that of the record stored with the mark, or of the row's cheque if that index
    // has left the list. It is read before Remove, because marcado points to the entry about to
    // go.
    valor.int64 = (doMarcado != nullptr ? doMarcado : cheque)->valor.int64;
    m_marcas.Remove(codigo);
    m_dono->SetTotalMarcado(valor * -1.0);
  } else {
    m_marcas.Poe(codigo, registro);
    CY valor{};
    valor.int64 = cheque->valor.int64;
    m_dono->SetTotalMarcado(valor);
  }
  RedesenhaLinha(linha);
}

void CGridChequeTerceiro::RedesenhaLinha(ROWCOL linha) { SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, static_cast<LPARAM>(linha)); }

void CGridChequeTerceiro::OnRButtonDown(UINT flags, CPoint ponto)
{
  // The menu is for the selected row, not for the one under the pointer. With no row selected the
  // click goes to the base class.
  const int linha = GetLinhaSelecionada();
  if (linha < 1) {
    CQVBrowserWnd::OnRButtonDown(flags, ponto);
    return;
  }
  const tagREG_CHEQUE_3PS* const cheque = Cheque(GetRecordFromRow(static_cast<ROWCOL>(linha)));
  // Situations 4, 10 and 11 are not in the list, so a right click on such a cheque shows nothing.
  if (cheque == nullptr || std::find(std::begin(SITUACOES_COM_MENU), std::end(SITUACOES_COM_MENU), cheque->situacao) ==
                               std::end(SITUACOES_COM_MENU))
    return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_GRID_CHEQUE_TERCEIRO)) return;
  // The message gives the point in window coordinates, but TrackPopupMenu expects screen
  // coordinates. Passing this as the window brings the chosen command to OnSituacao.
  ClientToScreen(&ponto);
  if (CMenu* situacoes = menu.GetSubMenu(0)) situacoes->TrackPopupMenu(TPM_LEFTALIGN, ponto.x, ponto.y, this);
  menu.DestroyMenu();
}

// Works as a switch: on a marked cheque any command just removes the mark. Going from ID_PAGO to
// ID_SUBSTITUIDO thus takes two commands, one to unmark and one to mark anew.
void CGridChequeTerceiro::OnSituacao(UINT comando)
{
  const int linha = GetLinhaSelecionada();
  const tagREG_CHEQUE_3PS* const cheque = linha < 1 ? nullptr : Cheque(GetRecordFromRow(static_cast<ROWCOL>(linha)));
  if (cheque == nullptr) return;
  const DWORD codigo = CodigoCheque(*cheque);
  if (m_marcas.Busca(codigo) != nullptr) {
    m_marcas.Remove(codigo);
    // The situation goes together with the mark. If it stayed, marking again with ID_NENHUM, which
    // stores none, would bring the old one back in GetChequesMarcados.
    m_novasSituacoes.Remove(codigo);
  } else {
    m_marcas.Poe(codigo, GetRecordFromRow(static_cast<ROWCOL>(linha)));
    if (const BYTE nova = SituacaoDoComando(comando); nova != 0) m_novasSituacoes.Poe(codigo, nova);
  }
  RedesenhaLinha(static_cast<ROWCOL>(linha));
}
