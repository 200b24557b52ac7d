#include "ferulon/CPedeContaEx.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ArmazemTeste.h"
#include "HospedeEdicao.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/CListCtrl.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/Servidores.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "win32/MessageBox.h"

namespace {

using teste::HospedeEdicao;

_RegContaPS Conta(LONG numero, const char* classificacao, const char* chave, const char* nome, BYTE tipo,
                  std::initializer_list<int> flags = {})
{
  _RegContaPS conta = NovaConta(numero, classificacao, nome, tipo);
  std::strncpy(conta.chave, chave, sizeof conta.chave - 1);
  std::strncpy(conta.documento, "12.345.678/0001-95", sizeof conta.documento - 1);
  for (const int flag : flags) conta.flags[flag] = 'S';
  return conta;
}

// A small chart: a customers' group with two customers, a supplier and a
// synthetic bank account; one management account.
class CPedeContaExTest : public ::testing::Test {
protected:
  CPedeContaExTest()
  {
    {
      FixtureCadastro fixture(m_armazem.Caminho(), "EMPRESA");
      fixture.Conta('C', Conta(10, "1.1", "CLI", "Clientes", CONTA_GRUPO, {FLAG_CONTA_CLIENTE}));
      fixture.Conta('C', Conta(11, "1.1.1", "C001", "Padaria Aurora", CONTA_ANALITICA, {FLAG_CONTA_CLIENTE}));
      fixture.Conta('C', Conta(12, "1.1.2", "C002", "Mercado Boa Vista", CONTA_ANALITICA, {FLAG_CONTA_CLIENTE_PAR}));
      fixture.Conta('C', Conta(20, "2.1.1", "F001", "Moinho Serrano", CONTA_ANALITICA, {FLAG_CONTA_FORNECEDOR}));
      fixture.Conta('C', Conta(30, "1.2", "BCO", "Bancos", CONTA_SINTETICA));
      fixture.Conta('G', Conta(11, "9.1", "G11", "Vendas gerenciais", CONTA_ANALITICA));
    }
    m_conta.Inicializa("EMPRESA", 2, 40, 'C');
  }

  teste::ArmazemTeste m_armazem;
  CPedeContaEx m_conta;
  HospedeEdicao m_hospede{m_conta};
  RoteiroMensagens m_caixas;
  RoteiroUsuario m_usuario;
};

TEST_F(CPedeContaExTest, FiltrosDeCaracteristicaETipo)
{
  const struct {
    DWORD caracteristica;
    const char* tipos;  // null: not set
    bool exigeAnalitica;
    const char* digitado;
    const char* rotulo;
  } casos[] = {
      {68, "AS", true, "C001", "Padaria Aurora"},
      {68, "AS", true, "C002", "Mercado Boa Vista"},  // the flag at 170
      {68, "AS", true, "F001", ""},
      {68, "AS", true, "CLI", ""},  // a group is not of the types
      {68, "TAS", true, "1.1", ""},
      {136, "AS", true, "F001", "Moinho Serrano"},
      {0, nullptr, true, "BCO", ""},
      {0, nullptr, false, "BCO", "Bancos"},
      {0, nullptr, true, "2.1.1", "Moinho Serrano"},
      {0, nullptr, true, "X", ""},
  };
  for (const auto& caso : casos) {
    CPedeContaEx conta;
    HospedeEdicao hospede(conta);
    conta.Inicializa("EMPRESA", 2, 40, 'C');
    conta.SetCaracteristica(caso.caracteristica);
    if (caso.tipos != nullptr) conta.SetTipoConta(caso.tipos);
    conta.SetExigirContaAnalitica(caso.exigeAnalitica);
    m_usuario.RespondeCaixa(IDOK);  // the box of an account refused
    hospede.Digita(caso.digitado);
    hospede.SaiDoCampo();
    EXPECT_EQ(hospede.Rotulo(), caso.rotulo) << caso.digitado << " " << caso.caracteristica;
  }
  const auto caixas = m_caixas.Mostradas();
  ASSERT_FALSE(caixas.empty());
  EXPECT_EQ(caixas.back().texto, "Conta inválida.");
}

TEST_F(CPedeContaExTest, ContaEscolhidaPeloPrograma)
{
  m_conta.SetCaracteristica(68);
  m_conta.SetTipoConta("TAS");
  EXPECT_TRUE(m_conta.SetPosicao(11));
  EXPECT_EQ(m_conta.GetText(), "C001");
  EXPECT_EQ(m_hospede.Rotulo(), "Padaria Aurora");
  const _RegContaPS conta = m_conta.GetConta();
  EXPECT_STREQ(conta.chave, "C001");
  EXPECT_STREQ(conta.nome, "Padaria Aurora");
  EXPECT_STREQ(conta.documento, "12.345.678/0001-95");
  EXPECT_EQ(m_conta.GetTipo(), "A");
  EXPECT_EQ(m_conta.GetIndcon(), 11);

  EXPECT_FALSE(m_conta.SetPosicao(20));  // a supplier
  EXPECT_EQ(m_conta.GetIndcon(), 0);
  EXPECT_EQ(m_conta.GetConta().numero, 0);
  EXPECT_EQ(m_conta.GetTipo(), "");
}

TEST_F(CPedeContaExTest, DadosCadastraisDaContaEscolhida)
{
  {
    FixtureCadastro fixture(m_armazem.Caminho(), "EMPRESA");
    _RegContaPS conta = Conta(13, "1.1.3", "C003", "Armazém Central", CONTA_ANALITICA, {FLAG_CONTA_CLIENTE});
    conta.codigoCadastro = 5;
    fixture.Conta('C', conta);
    PessoaCadastro pessoa{};
    pessoa.principal.tipo = CFRT_TIPO_CLIENTE;
    fixture.Pessoa(5, pessoa);
  }
  EXPECT_EQ(LONG{m_conta.GetDadosCadastrais().numeroConta}, 0);  // none chosen

  ASSERT_TRUE(m_conta.SetPosicao(13));
  const QVCFRT pessoa = m_conta.GetDadosCadastrais();
  EXPECT_EQ(LONG{pessoa.numeroConta}, 13);
  EXPECT_EQ(LONG{pessoa.codigoCadastro}, 5);
  EXPECT_STREQ(pessoa.nome, "Armazém Central");
  EXPECT_STREQ(pessoa.documento, "12.345.678/0001-95");
  EXPECT_EQ(pessoa.tipo, 'C');
  EXPECT_EQ(pessoa.tipoPessoa, 'J');

  // An account with no person of the register reads its own identity.
  ASSERT_TRUE(m_conta.SetPosicao(11));
  EXPECT_STREQ(m_conta.GetDadosCadastrais().nome, "Padaria Aurora");

  CPedeContaEx gerencial;
  HospedeEdicao hospede(gerencial);
  gerencial.Inicializa("EMPRESA", 2, 40, 'G');
  ASSERT_TRUE(gerencial.SetPosicao(11));
  EXPECT_EQ(LONG{gerencial.GetDadosCadastrais().numeroConta}, 0);
}

TEST_F(CPedeContaExTest, SubordinadasDeUmGrupo)
{
  m_conta.SetExigirContaAnalitica(false);
  ASSERT_TRUE(m_conta.SetPosicao(10));
  EXPECT_EQ(m_conta.GetTipo(), "G");
  std::vector<LONG> numeros;
  for (const _RegContaPS& conta : m_conta.GetArraySubordinadas()) numeros.push_back(conta.numero);
  EXPECT_EQ(numeros, (std::vector<LONG>{11, 12}));
}

TEST_F(CPedeContaExTest, PlanoGerencialEConsulta)
{
  CPedeContaEx gerencial;
  HospedeEdicao hospede(gerencial);
  gerencial.Inicializa("EMPRESA", 2, 40, 'G');
  std::vector<CString> codigos;
  m_usuario.AoAbrir(CDlgConsulta::IDD)
      .Executa([&](CWnd& dlg) {
        const auto& lista = *static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgConsulta::ID_LISTA));
        for (int i = 0; i < lista.GetItemCount(); ++i) codigos.push_back(lista.GetItemText(i, 0));
      })
      .Tecla(VK_RETURN);
  hospede.Tecla(VK_F4);
  EXPECT_EQ(codigos, (std::vector<CString>{"G11"}));
  EXPECT_EQ(gerencial.GetIndcon(), 11);
  EXPECT_EQ(hospede.Rotulo(), "Vendas gerenciais");
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

TEST_F(CPedeContaExTest, ServidorDoPlanoComASessao)
{
  RegistraServidores();
  IQVPQ_Plano* plano = m_conta.GetPlano();
  ASSERT_NE(plano, nullptr);
  EXPECT_EQ(m_conta.GetPlano(), plano);
  _RegContaPS conta{};
  ASSERT_EQ(plano->Le(20, &conta), S_OK);
  EXPECT_STREQ(conta.nome, "Moinho Serrano");
  m_conta.Finaliza();

  CPedeContaEx semSessao;
  EXPECT_EQ(semSessao.GetPlano(), nullptr);
}

}  // namespace
