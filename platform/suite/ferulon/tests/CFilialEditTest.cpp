#include "ferulon/CFilialEdit.h"

#include <gtest/gtest.h>

#include "ArmazemTeste.h"
#include "HospedeEdicao.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/CListCtrl.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/tests/ConfereRetrato.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "win32/MessageBox.h"

namespace {

using teste::HospedeEdicao;

constexpr WORD USUARIO = 3;

// Branches 1, 2 and 5; the user works in 1 and 5.
class CFilialEditTest : public ::testing::Test {
protected:
  CFilialEditTest()
  {
    {
      Fixture fixture(m_armazem.Caminho(), "EMPRESA");
      fixture.Filial(1, "Matriz");
      fixture.Filial(2, "Filial Sul");
      fixture.Filial(5, "Filial Norte");
    }
    AtivaFiliais({1, 5});
    m_filial.Inicializa("EMPRESA", USUARIO, 77);
  }
  void AtivaFiliais(std::initializer_list<WORD> filiais)
  {
    FixtureMestres fixture(m_armazem.Caminho(), "EMPRESA");
    const std::vector<WORD> lista(filiais);
    fixture.Usuario(USUARIO, NovoUsuario("Ana", "ana@empresa.com.br"), NovasFiliaisAtivas(lista));
  }

  teste::ArmazemTeste m_armazem;
  CFilialEdit m_filial;
  HospedeEdicao m_hospede{m_filial};
  RoteiroMensagens m_caixas;
  RoteiroUsuario m_usuario;
};

TEST_F(CFilialEditTest, CodigoDigitadoEConferidoNoCadastro)
{
  const struct {
    const char* digitado;
    const char* rotulo;
    bool valida;
  } casos[] = {{"2", "Filial Sul", true}, {" 5", "Filial Norte", true}, {"3", "", false}, {"x1", "", false}};
  for (const auto& caso : casos) {
    CFilialEdit filial;
    HospedeEdicao hospede(filial);
    filial.Inicializa("EMPRESA", USUARIO, 77);
    const std::size_t caixasAntes = m_caixas.Mostradas().size();
    if (!caso.valida) m_usuario.RespondeCaixa(IDOK);
    hospede.Digita(caso.digitado);
    hospede.SaiDoCampo();
    EXPECT_EQ(hospede.Rotulo(), caso.rotulo) << caso.digitado;
    WORD codigo = 99;
    EXPECT_EQ(filial.GetPosicaoFilial(codigo), caso.valida) << caso.digitado;
    EXPECT_EQ(filial.GetEstado(), caso.valida ? CBaseEditExPQ::VALIDADO : CBaseEditExPQ::A_VALIDAR);
    const auto caixas = m_caixas.Mostradas();
    ASSERT_EQ(caixas.size(), caixasAntes + (caso.valida ? 0 : 1)) << caso.digitado;
    if (!caso.valida) {
      EXPECT_EQ(caixas.back().texto, "Filial não cadastrada.");
    }
  }
}

TEST_F(CFilialEditTest, PosicaoDadaPeloPrograma)
{
  WORD codigo = 0;
  EXPECT_TRUE(m_filial.SetPosicaoFilial(2));
  EXPECT_EQ(m_filial.GetText(), "2");
  EXPECT_EQ(m_hospede.Rotulo(), "Filial Sul");
  EXPECT_TRUE(m_filial.GetPosicaoFilial(codigo));
  EXPECT_EQ(codigo, 2);

  EXPECT_FALSE(m_filial.SetPosicaoFilial(4));
  EXPECT_EQ(m_filial.GetText(), "");
  EXPECT_EQ(m_hospede.Rotulo(), "");
  EXPECT_FALSE(m_filial.GetPosicaoFilial(codigo));
  EXPECT_EQ(codigo, 0);

  EXPECT_TRUE(m_filial.SetPosicaoFilial(0));
  EXPECT_EQ(m_filial.GetEstado(), CBaseEditExPQ::LIMPO);
  EXPECT_TRUE(m_caixas.Mostradas().empty());
}

TEST_F(CFilialEditTest, SemInicializaNadaEValido)
{
  CFilialEdit filial;
  HospedeEdicao hospede(filial);
  WORD codigo = 9;
  EXPECT_FALSE(filial.SetPosicaoFilial(2));
  EXPECT_FALSE(filial.GetPosicaoFilial(codigo));
  EXPECT_FALSE(filial.CriaServidor());
  EXPECT_TRUE(m_filial.CriaServidor());
}

TEST_F(CFilialEditTest, ConsultaListaAsFiliaisAtivasDoUsuario)
{
  std::vector<CString> linhas;
  m_usuario.AoAbrir(CDlgConsulta::IDD)
      .Executa([&](CWnd& dlg) {
        const auto& lista = *static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgConsulta::ID_LISTA));
        for (int i = 0; i < lista.GetItemCount(); ++i) linhas.push_back(lista.GetItemText(i, 0) + " " + lista.GetItemText(i, 1));
      })
      .Escolhe(CDlgConsulta::ID_LISTA, 1)
      .DuploClique(CDlgConsulta::ID_LISTA, teste::PontoDaLinha(1));
  m_hospede.Digita("");
  m_hospede.Tecla(VK_F4);
  EXPECT_EQ(linhas, (std::vector<CString>{"1 Matriz", "5 Filial Norte"}));
  EXPECT_EQ(m_filial.GetText(), "5");
  EXPECT_EQ(m_hospede.Rotulo(), "Filial Norte");
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CFilialEditTest, SoUmaFilialAtiva)
{
  EXPECT_FALSE(m_filial.GetSoTemUmaFilialAtiva());
  AtivaFiliais({2});
  EXPECT_TRUE(m_filial.GetSoTemUmaFilialAtiva());
  AtivaFiliais({2, 7});  // 7 is not a branch of the register
  EXPECT_TRUE(m_filial.GetSoTemUmaFilialAtiva());
}

TEST_F(CFilialEditTest, FalhaDeLeituraERelatadaENaoValida)
{
  GravadorErros erros;
  ::setenv("TRAVESSOL_DADOS", "", 1);
  m_usuario.RespondeCaixa(IDOK);
  m_hospede.Digita("2");
  m_hospede.SaiDoCampo();
  EXPECT_EQ(m_hospede.Rotulo(), "");
  ASSERT_EQ(erros.Relatos().size(), 1u);
  EXPECT_EQ(erros.Relatos()[0].fonte, "FilialEdit");
}

TEST_F(CFilialEditTest, RetratoDaEdicaoComORotulo)
{
  m_hospede.Digita("2");
  m_hospede.SaiDoCampo();
  ConfereRetrato(PASTA_GOLDEN, "edicao_filial", m_hospede.Dialogo().m_hWnd);
}

}  // namespace
