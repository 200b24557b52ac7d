#include <gtest/gtest.h>

#include "ferulon/CConsulta.h"
#include "HospedeEdicao.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWinThread.h"
#include "mfc/tests/ConfereRetrato.h"
#include "mfc/RoteiroUsuario.h"

namespace {

// Three banks; the row callback writes the code and the name.
struct Banco {
  LONG codigo;
  const char* nome;
};
constexpr Banco BANCOS[] = {{1, "Banco do Brasil"}, {237, "Bradesco"}, {341, "Itaú Unibanco"}};

void LinhaBanco(LPARAM usuario, WORD operacao, LONG chave, WORD colunas, CString* textos)
{
  ++*reinterpret_cast<int*>(usuario);
  if (operacao != CConsulta::OPERACAO_PREENCHE_LINHA || colunas != 2) return;
  for (const Banco& banco : BANCOS)
    if (banco.codigo == chave) {
      textos[0].Format("%03d", static_cast<int>(chave));
      textos[1] = banco.nome;
    }
}

class CConsultaTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_consulta.AdicionaColuna("Código", 50, 0, 3);
    m_consulta.AdicionaColuna("Nome", 200, 0, 3);
    m_consulta.SetTitulo("Bancos");
    m_consulta.SetIDConsulta("Bancos");
    m_consulta.HabilitaInclusao(0);
    m_consulta.Conecta(&LinhaBanco, reinterpret_cast<LPARAM>(&m_chamadas));
    const LONG chaves[] = {1, 237, 341};
    m_consulta.SetChaves(3, chaves);
  }

  CWinApp m_aplicacao{"Teste"};
  RoteiroUsuario m_usuario;
  CConsulta m_consulta;
  int m_chamadas = 0;
};

TEST_F(CConsultaTest, GuardaColunasTituloEChaves)
{
  ASSERT_EQ(m_consulta.GetColunas().size(), 2u);
  EXPECT_EQ(m_consulta.GetColunas()[1].titulo, "Nome");
  EXPECT_EQ(m_consulta.GetColunas()[1].largura, 200);
  EXPECT_EQ(m_consulta.GetTitulo(), "Bancos");
  EXPECT_FALSE(m_consulta.GetInclusao());
  EXPECT_EQ(m_consulta.GetChaves(), (std::vector<LONG>{1, 237, 341}));
}

TEST_F(CConsultaTest, ListaUmaLinhaPorChaveComOsTextosDaFuncao)
{
  std::vector<std::vector<CString>> linhas;
  m_usuario.AoAbrir(CDlgConsulta::IDD).Executa([&](CWnd& dlg) {
    CString titulo;
    dlg.GetWindowText(titulo);
    EXPECT_EQ(titulo, "Bancos");
    const auto& lista = *static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgConsulta::ID_LISTA));
    for (int i = 0; i < lista.GetItemCount(); ++i) linhas.push_back({lista.GetItemText(i, 0), lista.GetItemText(i, 1)});
  }).Clica(IDCANCEL);
  int escolhida = 7;
  EXPECT_EQ(m_consulta.Executa(&escolhida), 0);
  EXPECT_EQ(escolhida, -1);
  EXPECT_EQ(m_chamadas, 3);
  const std::vector<std::vector<CString>> esperadas = {
      {"001", "Banco do Brasil"}, {"237", "Bradesco"}, {"341", "Itaú Unibanco"}};
  EXPECT_EQ(linhas, esperadas);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CConsultaTest, EscolhaPorDuploCliqueOuEnter)
{
  const struct {
    int linha;
    bool duploClique;
  } casos[] = {{2, true}, {1, false}, {0, false}};
  for (const auto& caso : casos) {
    Roteiro& roteiro = m_usuario.AoAbrir(CDlgConsulta::IDD);
    if (caso.linha > 0) roteiro.Escolhe(CDlgConsulta::ID_LISTA, caso.linha);
    if (caso.duploClique)
      roteiro.DuploClique(CDlgConsulta::ID_LISTA, teste::PontoDaLinha(caso.linha));
    else
      roteiro.Tecla(VK_RETURN);
    int escolhida = -1;
    EXPECT_NE(m_consulta.Executa(&escolhida), 0) << caso.linha;
    EXPECT_EQ(escolhida, caso.linha);
  }
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CConsultaTest, ListaVaziaSoSeFechaCancelando)
{
  m_consulta.SetChaves(0, nullptr);
  m_usuario.AoAbrir(CDlgConsulta::IDD).Tecla(VK_RETURN).Clica(IDCANCEL);
  int escolhida = 0;
  EXPECT_EQ(m_consulta.Executa(&escolhida), 0);
  EXPECT_EQ(escolhida, -1);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CConsultaTest, RetratoDaListaAberta)
{
  m_usuario.AoAbrir(CDlgConsulta::IDD)
      .Escolhe(CDlgConsulta::ID_LISTA, 1)
      .Executa([](CWnd& dlg) { ConfereRetrato(PASTA_GOLDEN, "consulta_aberta", dlg.m_hWnd); })
      .Clica(IDCANCEL);
  int escolhida = 0;
  m_consulta.Executa(&escolhida);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

}  // namespace
