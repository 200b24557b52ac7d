#include <gtest/gtest.h>

#include "HospedeEdicao.h"
#include "ferulon/CBaseEditExPQ.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/RoteiroUsuario.h"
#include "win32/MessageBox.h"

namespace {

using teste::HospedeEdicao;

// A lookup of one item: "12" is "Doze"; the query list offers 11 and 12.
class CEditDoze : public CBaseEditExPQ {
public:
  BOOL Existe(CString* texto) override
  {
    ++m_existe;
    const bool existe = *texto == "12";
    if (existe) m_nEstado = VALIDADO;
    return existe ? TRUE : FALSE;
  }
  CString GetStaticText() override { return m_nEstado == VALIDADO ? "Doze" : ""; }
  void MandaMensagem() override { ++m_mensagens; }
  void OnConsulta(CConsulta* consulta) override
  {
    ++m_consultas;
    consulta->AdicionaColuna("Número", 50, 0, 3);
    const LONG chaves[] = {11, 12};
    consulta->Conecta(&Linha, 0);
    consulta->SetChaves(2, chaves);
    int escolhida = -1;
    if (consulta->Executa(&escolhida) == 0) return;
    SetText(escolhida == 1 ? "12" : "11");
    m_nEstado = escolhida == 1 ? VALIDADO : A_VALIDAR;
  }
  static void Linha(LPARAM, WORD, LONG chave, WORD, CString* textos) { textos[0].Format("%d", static_cast<int>(chave)); }

  int m_existe = 0;
  int m_mensagens = 0;
  int m_consultas = 0;
};

class CBaseEditExPQTest : public ::testing::Test {
protected:
  CEditDoze m_edit;
  HospedeEdicao m_hospede{m_edit};
  RoteiroMensagens m_caixas;
  RoteiroUsuario m_usuario;
};

TEST_F(CBaseEditExPQTest, SairDoCampoValidaOTextoDigitado)
{
  const struct {
    const char* digitado;
    int existe, mensagens;
    LONG estado;
    const char* rotulo;
  } casos[] = {
      {"12", 1, 0, CBaseEditExPQ::VALIDADO, "Doze"},
      {"13", 1, 1, CBaseEditExPQ::A_VALIDAR, ""},
      {"", 0, 0, CBaseEditExPQ::A_VALIDAR, ""},
  };
  for (const auto& caso : casos) {
    CEditDoze edit;
    HospedeEdicao hospede(edit);
    hospede.Digita(caso.digitado);
    hospede.SaiDoCampo();
    EXPECT_EQ(edit.m_existe, caso.existe) << caso.digitado;
    EXPECT_EQ(edit.m_mensagens, caso.mensagens) << caso.digitado;
    EXPECT_EQ(edit.GetEstado(), caso.estado) << caso.digitado;
    EXPECT_EQ(hospede.Rotulo(), caso.rotulo) << caso.digitado;
  }
}

TEST_F(CBaseEditExPQTest, TextoJaValidadoNaoEConsultadoDeNovoAteSerDigitado)
{
  m_hospede.Digita("12");
  m_hospede.SaiDoCampo();
  m_hospede.Digita("");
  m_hospede.SaiDoCampo();
  EXPECT_EQ(m_edit.m_existe, 1);

  m_hospede.Digita("3");  // "123"
  EXPECT_EQ(m_edit.GetEstado(), CBaseEditExPQ::A_VALIDAR);
  m_hospede.SaiDoCampo();
  EXPECT_EQ(m_edit.m_existe, 2);
  EXPECT_EQ(m_edit.m_mensagens, 1);
  EXPECT_EQ(m_hospede.Rotulo(), "");
}

TEST_F(CBaseEditExPQTest, F4AbreAConsultaEAEscolhaVaiParaOCampo)
{
  CString titulo;
  m_usuario.AoAbrir(CDlgConsulta::IDD).Escolhe(CDlgConsulta::ID_LISTA, 1).Tecla(VK_RETURN);
  m_hospede.Digita("");
  m_hospede.Tecla(VK_F4);
  EXPECT_EQ(m_edit.m_consultas, 1);
  EXPECT_EQ(m_edit.GetText(), "12");
  EXPECT_EQ(m_hospede.Rotulo(), "Doze");
  EXPECT_EQ(CWnd::GetFocus()->m_hWnd, m_edit.m_hWnd);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CBaseEditExPQTest, BotaoDeConsultaAbreAConsultaSemValidarOCampo)
{
  m_usuario.AoAbrir(CDlgConsulta::IDD).Clica(IDCANCEL);
  m_hospede.Digita("99");
  const HWND botao = m_edit.GetBotaoConsulta();
  ASSERT_NE(botao, nullptr);
  ::SendMessage(botao, WM_LBUTTONDOWN, 0, 0);
  ::SendMessage(botao, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(m_edit.m_consultas, 1);
  EXPECT_EQ(m_edit.m_existe, 0);
  EXPECT_EQ(m_edit.GetText(), "99");
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CBaseEditExPQTest, CampoSomenteLeituraOuDesabilitadoNaoConsulta)
{
  m_edit.SetReadOnly(TRUE);
  m_hospede.Tecla(VK_F4);
  m_edit.SetReadOnly(FALSE);
  m_edit.EnableWindow(FALSE);
  EXPECT_FALSE(EstaHabilitada(m_edit.GetBotaoConsulta()));
  ::SendMessage(m_edit.GetBotaoConsulta(), WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(m_edit.m_consultas, 0);
}

TEST_F(CBaseEditExPQTest, InicializaGuardaASessao)
{
  EXPECT_FALSE(m_edit.Inicializado());
  EXPECT_TRUE(m_edit.Inicializa("EMPRESA", 7, 1234));
  EXPECT_EQ(m_edit.GetEmpresa(), "EMPRESA");
  EXPECT_EQ(m_edit.GetUsuario(), 7);
  EXPECT_EQ(m_edit.GetSessao(), 1234);
}

}  // namespace
