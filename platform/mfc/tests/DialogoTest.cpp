// A dialog driven by a scripted user: what each action does to the dialog,
// and the order of the events it causes (one table per action).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "DialogoTeste.h"
#include "mfc/FilaJanelas.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/EspiaoMensagens.h"
#include "mfc/Mouse.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"

namespace teste {
namespace {

class DialogoTest : public ::testing::Test {
protected:
  RecursosDoModulo m_recursos{RecursosDeTeste()};
  RelogioVirtual m_relogio{SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}};
  RoteiroUsuario m_usuario;
  RoteiroMensagens m_caixas;
};

CString Texto(CWnd& dialogo, UINT id)
{
  CString texto;
  dialogo.GetDlgItemText(static_cast<int>(id), texto);
  return texto;
}

int Foco() { return CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0; }

TEST_F(DialogoTest, UmUsuarioPreencheODialogoAninhaOutroEOkLeTudoDeVolta)
{
  CDlgTeste dlg;
  m_usuario.AoAbrir(IDD_TESTE)
      .Digita("Ana")
      .Tecla(VK_RETURN)  // Enter as Tab
      .Digita("150")
      .Tecla(VK_TAB)     // refused: the quantity keeps the focus
      .Executa([](CWnd& d) {
        EXPECT_EQ(Foco(), static_cast<int>(ID_QUANTIDADE));
        EXPECT_EQ(Texto(d, ID_QUANTIDADE), "150");
      })
      .Digita("\b\b\b42")
      .Tecla(VK_TAB)
      .Escolhe(ID_TIPO, 1)
      .Escolhe(ID_LISTA, 2)
      .Executa([](CWnd& d) { EXPECT_FALSE(d.GetDlgItem(ID_DETALHES)->IsWindowEnabled()); })
      .Clica(ID_MARCA)
      .Executa([](CWnd& d) { EXPECT_TRUE(d.GetDlgItem(ID_DETALHES)->IsWindowEnabled()); })
      .Clica(ID_DETALHES)
      .Espera(300)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_TEMPO), "Tempo esgotado"); })
      .Clica(ID_CALCULA)
      .AguardaOutraThread()
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_RESULTADO), "7: 4200"); })
      .Clica(IDOK);
  m_usuario.AoAbrir(IDD_INTERNO)
      .Executa([&dlg](CWnd&) { EXPECT_FALSE(dlg.IsWindowEnabled()) << "the owner is disabled while the nested dialog runs"; })
      .Digita("Observação interna")
      .Tecla(VK_RETURN);
  m_usuario.RespondeCaixa(IDOK);

  ASSERT_EQ(dlg.DoModal(), IDOK);

  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
  EXPECT_EQ(m_usuario.DialogosAbertos(), (std::vector<UINT>{IDD_TESTE, IDD_INTERNO}));
  EXPECT_EQ(dlg.m_nome, "Ana");
  EXPECT_EQ(dlg.m_quantidade, 42);
  EXPECT_EQ(dlg.m_tipo, 1);
  EXPECT_EQ(dlg.m_linha, 2);
  EXPECT_EQ(dlg.m_marcado, 1);
  EXPECT_EQ(dlg.m_observacao, "Observação interna");
  ASSERT_EQ(m_caixas.Mostradas().size(), 1u);
  EXPECT_EQ(m_caixas.Mostradas()[0].texto, "Quantidade acima de 100.");
  EXPECT_EQ(dlg.m_hWnd, nullptr) << "the dialog's window is gone after DoModal";
}

TEST_F(DialogoTest, OkComCampoInvalidoMostraOErroDeixaOFocoNoCampoENaoFecha)
{
  CDlgTeste dlg;
  m_usuario.AoAbrir(IDD_TESTE)
      .Digita("Um nome comprido demais para o campo")
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_NOME), "Um nome comprido dem") << "the limit set by DDV_MaxChars"; })
      .Tecla(VK_TAB)
      .Digita("\b")  // the quantity's "0", selected by the Tab, erased
      .Clica(IDOK)
      .Executa([](CWnd& d) {
        EXPECT_EQ(Foco(), static_cast<int>(ID_QUANTIDADE));
        EXPECT_TRUE(d.IsWindowVisible());
      })
      .Clica(IDCANCEL);
  m_usuario.RespondeCaixa(IDOK);

  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(m_caixas.Mostradas().size(), 1u);
  EXPECT_EQ(m_caixas.Mostradas()[0].texto, "Digite um número inteiro.");
  EXPECT_EQ(dlg.m_nome, "Um nome comprido dem") << "members read before the failure keep what was read";
}

TEST_F(DialogoTest, OTemporizadorSoDisparaQuandoOPeriodoPassaNoRelogio)
{
  CDlgTeste dlg;
  m_usuario.AoAbrir(IDD_TESTE)
      .Espera(299)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_TEMPO), ""); })
      .Espera(1)
      .Executa([](CWnd& d) { EXPECT_EQ(Texto(d, ID_TEMPO), "Tempo esgotado"); })
      .Tecla(VK_ESCAPE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{});
}

TEST_F(DialogoTest, UmDialogoSemRoteiroFechaComCancelarEFalhaOTeste)
{
  CDlgTeste dlg;
  ::testing::TestPartResultArray falhas;
  {
    const ::testing::ScopedFakeTestPartResultReporter relator(&falhas);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(m_usuario.Falhas(), std::vector<std::string>{"dialog 9001 ran without a script"});
  ASSERT_EQ(falhas.size(), 1);
  EXPECT_NE(std::string(falhas.GetTestPartResult(0).message()).find("scripted user: dialog 9001 ran without a script"),
            std::string::npos);
}

TEST_F(DialogoTest, TabEShiftTabSeguemAOrdemDoModeloPulandoDesabilitados)
{
  CDlgTeste dlg;
  std::vector<int> focos;
  const auto anota = [&focos](CWnd&) { focos.push_back(Foco()); };
  Roteiro& r = m_usuario.AoAbrir(IDD_TESTE).Executa(anota);
  for (int i = 0; i < 7; ++i) r.Tecla(VK_TAB).Executa(anota);
  r.Tecla(VK_TAB, true).Executa(anota).Tecla(VK_ESCAPE);
  dlg.DoModal();
  EXPECT_EQ(focos, (std::vector<int>{ID_NOME, ID_QUANTIDADE, ID_TIPO, ID_LISTA, ID_MARCA, ID_CALCULA, IDOK, IDCANCEL, IDOK}));
}

// ---- Event order: one table per action ----

// A row of a table: wParam as the recorder gives it (for a focus message,
// the other window's id) and, for WM_NOTIFY, the notification code.
struct Esperado {
  Evento tipo;
  UINT janela;
  UINT mensagem;
  WPARAM wParam = 0;
  UINT codigo = 0;
};

// What the tables leave out: the dialog manager's questions to the controls,
// selection of a field's text and key releases (their idle pass stays).
std::vector<EventoMensagem> Relevantes(const std::vector<EventoMensagem>& eventos)
{
  std::vector<EventoMensagem> relevantes;
  for (const EventoMensagem& e : eventos)
    if (e.mensagem != WM_GETDLGCODE && e.mensagem != EM_SETSEL && e.mensagem != WM_KEYUP && e.mensagem != WM_GETTEXT &&
        e.mensagem != WM_GETTEXTLENGTH && e.mensagem != BM_GETCHECK)
      relevantes.push_back(e);
  return relevantes;
}

void ConfereSequencia(const std::vector<EventoMensagem>& obtidos, const std::vector<Esperado>& esperados)
{
  const std::vector<EventoMensagem> eventos = Relevantes(obtidos);
  std::string todos;
  for (const EventoMensagem& e : eventos) todos += DescreveEvento(e) + "\n";
  ASSERT_EQ(eventos.size(), esperados.size()) << todos;
  for (std::size_t i = 0; i < eventos.size(); ++i) {
    const Esperado& x = esperados[i];
    const EventoMensagem& e = eventos[i];
    EventoMensagem esperado;
    esperado.tipo = x.tipo;
    esperado.janela = x.janela;
    esperado.mensagem = x.mensagem;
    esperado.wParam = x.wParam;
    esperado.codigo = x.codigo;
    ASSERT_TRUE(e == esperado) << "first difference at row " << i << ": " << DescreveEvento(e) << "\n" << todos;
  }
}

// Only windows with an object of the class library take part in the
// PreTranslate chain: here the dialog and the list it subclassed.

// Runs the dialog, records the events of the one action and cancels.
std::vector<EventoMensagem> EventosDe(CDlgTeste& dlg, RoteiroUsuario& usuario,
                                      const std::function<void(Roteiro&)>& preparo,
                                      const std::function<void(Roteiro&)>& acao)
{
  EspiaoMensagens espiao;
  std::vector<EventoMensagem> eventos;
  Roteiro& r = usuario.AoAbrir(IDD_TESTE);
  preparo(r);
  r.Executa([&espiao](CWnd&) { espiao.Limpa(); });
  acao(r);
  r.Executa([&](CWnd&) { eventos = espiao.Eventos(); }).Executa([](CWnd& d) { static_cast<CDialog&>(d).EndDialog(IDCANCEL); });
  dlg.DoModal();
  // The idle pass after the recorder was emptied comes before the action.
  while (!eventos.empty() && (eventos.front().mensagem == WM_KICKIDLE || eventos.front().tipo == Evento::Atualizacao))
    eventos.erase(eventos.begin());
  return eventos;
}

std::vector<EventoMensagem> EventosDe(RoteiroUsuario& usuario, const std::function<void(Roteiro&)>& preparo,
                                      const std::function<void(Roteiro&)>& acao)
{
  CDlgTeste dlg;
  return EventosDe(dlg, usuario, preparo, acao);
}

constexpr WPARAM Comando(UINT id, WORD codigo) { return MAKEWPARAM(static_cast<WORD>(id), codigo); }

// The idle update after a user action.
const std::vector<Esperado> OCIOSO = {
    {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
    {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
};

std::vector<Esperado> operator+(std::vector<Esperado> a, const std::vector<Esperado>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The key pressed in the name field, then the focus passing to the quantity
// and the idle update, and the idle update after the key comes up: Tab, and
// Enter, which the dialog turns into Tab (no character: the dialog took it).
std::vector<Esperado> FocoDoNomeParaAQuantidade(WPARAM tecla)
{
  return std::vector<Esperado>{
             {Evento::PreTraducao, IDD_TESTE, WM_KEYDOWN, tecla},
             {Evento::Enviada, ID_NOME, WM_KILLFOCUS, ID_QUANTIDADE},
             {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_NOME, EN_KILLFOCUS)},
             {Evento::Enviada, ID_QUANTIDADE, WM_SETFOCUS, ID_NOME},
             {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_QUANTIDADE, EN_SETFOCUS)},
         } +
         OCIOSO + OCIOSO;
}

TEST_F(DialogoTest, SequenciaDeUmaTeclaDigitada)
{
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Digita("a"); });
  // The key goes down, its translation adds the character; the key comes up
  // after the idle pass.
  ConfereSequencia(eventos, std::vector<Esperado>{
                                {Evento::PreTraducao, IDD_TESTE, WM_KEYDOWN, 'A'},
                                {Evento::Postada, ID_NOME, WM_KEYDOWN, 'A'},
                                {Evento::PreTraducao, IDD_TESTE, WM_CHAR, 'a'},
                                {Evento::Postada, ID_NOME, WM_CHAR, 'a'},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_NOME, EN_CHANGE)},
                            } + OCIOSO + OCIOSO);
}

TEST_F(DialogoTest, SequenciaDoTabEntreDoisCampos)
{
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Tecla(VK_TAB); });
  ConfereSequencia(eventos, FocoDoNomeParaAQuantidade(VK_TAB));
}

TEST_F(DialogoTest, SequenciaDoEnterComoTab)
{
  // The dialog rewrites the key in its PreTranslateMessage: the chain then
  // goes on as for Tab.
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Tecla(VK_RETURN); });
  ConfereSequencia(eventos, FocoDoNomeParaAQuantidade(VK_RETURN));
}

TEST_F(DialogoTest, SequenciaDaValidacaoQueSeguraOFoco)
{
  m_usuario.RespondeCaixa(IDOK);
  m_usuario.RespondeCaixa(IDOK);
  const auto eventos = EventosDe(
      m_usuario, [](Roteiro& r) { r.Tecla(VK_TAB).Digita("150"); }, [](Roteiro& r) { r.Clica(ID_TIPO); });
  // The combo is the focus while the edit hears of losing it; the edit's
  // handler shows its box and takes the focus back, so the combo gets a
  // kill-focus without ever getting a set-focus.
  ConfereSequencia(eventos, {
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Postada, ID_TIPO, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Enviada, ID_QUANTIDADE, WM_KILLFOCUS, ID_TIPO},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_QUANTIDADE, EN_KILLFOCUS)},
                                {Evento::Enviada, ID_TIPO, WM_KILLFOCUS, ID_QUANTIDADE},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_KILLFOCUS)},
                                {Evento::Enviada, ID_QUANTIDADE, WM_SETFOCUS, ID_TIPO},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_QUANTIDADE, EN_SETFOCUS)},
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONUP},
                                {Evento::Postada, ID_TIPO, WM_LBUTTONUP},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                            });
  // The second box: closing the dialog takes the focus from the quantity,
  // which still holds 150.
  EXPECT_EQ(m_caixas.Mostradas().size(), 2u);
}

TEST_F(DialogoTest, SequenciaDoCliqueNaCaixaDeMarcar)
{
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Clica(ID_MARCA); });
  ConfereSequencia(eventos, {
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Postada, ID_MARCA, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Enviada, ID_NOME, WM_KILLFOCUS, ID_MARCA},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_NOME, EN_KILLFOCUS)},
                                {Evento::Enviada, ID_MARCA, WM_SETFOCUS, ID_NOME},
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONUP},
                                {Evento::Postada, ID_MARCA, WM_LBUTTONUP},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_MARCA, BN_CLICKED)},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                                {Evento::Enviada, ID_DETALHES, WM_ENABLE, TRUE},
                            });
}

TEST_F(DialogoTest, SequenciaDaEscolhaDeUmaLinhaDaLista)
{
  const auto eventos = EventosDe(
      m_usuario, [](Roteiro& r) { r.Escolhe(ID_LISTA, 0); }, [](Roteiro& r) { r.Escolhe(ID_LISTA, 1); });
  // The click on the row: the list selects it as the button goes down.
  ConfereSequencia(eventos, {
                                {Evento::PreTraducao, ID_LISTA, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Postada, ID_LISTA, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Enviada, IDD_TESTE, WM_NOTIFY, ID_LISTA, LVN_ITEMCHANGING},  // item 0 deselected
                                {Evento::Enviada, IDD_TESTE, WM_NOTIFY, ID_LISTA, LVN_ITEMCHANGED},
                                {Evento::Enviada, IDD_TESTE, WM_NOTIFY, ID_LISTA, LVN_ITEMCHANGING},  // item 1 selected
                                {Evento::Enviada, IDD_TESTE, WM_NOTIFY, ID_LISTA, LVN_ITEMCHANGED},
                                {Evento::Enviada, IDD_TESTE, WM_NOTIFY, ID_LISTA, NM_CLICK},
                                {Evento::PreTraducao, ID_LISTA, WM_LBUTTONUP},
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONUP},
                                {Evento::Postada, ID_LISTA, WM_LBUTTONUP},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                            });
}

TEST_F(DialogoTest, SequenciaDoResultadoDeOutraThread)
{
  // The worker answers only once the recorder runs.
  CDlgTeste dlg;
  dlg.m_respostaLiberada.acquire();
  const auto eventos = EventosDe(
      dlg, m_usuario, [](Roteiro& r) { r.Clica(ID_CALCULA); },
      [&dlg](Roteiro& r) {
        r.Executa([&dlg](CWnd&) {
          dlg.m_respostaLiberada.release();
          EXPECT_TRUE(AguardaMensagem(10000)) << "the worker never answered";
        });
      });
  ConfereSequencia(eventos, {
                                {Evento::Enviada, IDD_TESTE, WM_RESULTADO, 7},
                                {Evento::Enviada, ID_RESULTADO, WM_SETTEXT},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                            });
}

}  // namespace
}  // namespace teste

namespace teste {
namespace {

TEST_F(DialogoTest, SequenciaDaEscolhaNoCombo)
{
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Escolhe(ID_TIPO, 1); });
  // The click drops the list once the combo has the focus; the pick then
  // changes the selection, ends it and closes the list.
  ConfereSequencia(eventos, {
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Postada, ID_TIPO, WM_LBUTTONDOWN, MK_LBUTTON},
                                {Evento::Enviada, ID_NOME, WM_KILLFOCUS, ID_TIPO},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_NOME, EN_KILLFOCUS)},
                                {Evento::Enviada, ID_TIPO, WM_SETFOCUS, ID_NOME},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_SETFOCUS)},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_DROPDOWN)},
                                {Evento::PreTraducao, IDD_TESTE, WM_LBUTTONUP},
                                {Evento::Postada, ID_TIPO, WM_LBUTTONUP},
                                {Evento::PreTraducao, IDD_TESTE, WM_ESCOLHA_USUARIO, 1},
                                {Evento::Postada, ID_TIPO, WM_ESCOLHA_USUARIO, 1},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_SELCHANGE)},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_SELENDOK)},
                                {Evento::Enviada, IDD_TESTE, WM_COMMAND, Comando(ID_TIPO, CBN_CLOSEUP)},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                            });
}

TEST_F(DialogoTest, SequenciaDoTemporizador)
{
  const auto eventos = EventosDe(m_usuario, [](Roteiro&) {}, [](Roteiro& r) { r.Espera(300); });
  ConfereSequencia(eventos, {
                                {Evento::PreTraducao, IDD_TESTE, WM_TIMER, 1},
                                {Evento::Postada, IDD_TESTE, WM_TIMER, 1},
                                {Evento::Enviada, ID_TEMPO, WM_SETTEXT},
                                {Evento::Enviada, IDD_TESTE, WM_KICKIDLE},
                                {Evento::Atualizacao, ID_DETALHES, WM_COMMAND, ID_DETALHES},
                            });
}

}  // namespace
}  // namespace teste
