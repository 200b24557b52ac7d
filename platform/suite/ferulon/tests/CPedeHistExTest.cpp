/*
 * Types codes into the history edit, gives it text from code and opens its search, checking the
 * number, name, label and messages that result. The base class stores histories 10 and 25, and
 * DigitaESai hosts a fresh edit for each typed case. The other tests host the edit themselves and
 * call Inicializa before giving it text.
 */
#include "ferulon/CPedeHistEx.h"

#include "EditsMestresTeste.h"
#include "ferulon/DlgConsulta.h"

namespace {

class CPedeHistExTest : public teste::EditsMestresTeste {};

TEST_F(CPedeHistExTest, CodigoDigitadoMostraOModelo)
{
  const struct {
    const char* digitado;
    const char* rotulo;
    const char* mensagem;
  } casos[] = {{"25", "Recebimento de *", ""}, {"11", "", "Histórico não cadastrado."}, {"", "", ""}};
  for (const auto& caso : casos) {
    CPedeHistEx historico;
    const Resultado resultado = DigitaESai(historico, caso.digitado);
    EXPECT_EQ(resultado.rotulo, caso.rotulo) << caso.digitado;
    EXPECT_EQ(resultado.mensagem, caso.mensagem) << caso.digitado;
  }
}

TEST_F(CPedeHistExTest, TextoDadoPeloProgramaEConferidoSemMensagem)
{
  CPedeHistEx historico;
  teste::HospedeEdicao hospede(historico);
  historico.Inicializa("EMPRESA", 1, 5);
  historico.SetText("10");
  EXPECT_EQ(historico.GetIndhis(), 10);
  EXPECT_EQ(historico.GetNome(), "Pagamento da NF *");
  EXPECT_EQ(hospede.Rotulo(), "Pagamento da NF *");

  // Code 12 is not stored, so the number reads back as 0 and the previous name goes, with no
  // message box.
  historico.SetText("12");
  EXPECT_EQ(historico.GetIndhis(), 0);
  EXPECT_EQ(historico.GetNome(), "");
  historico.SetText("");
  EXPECT_EQ(historico.GetIndhis(), 0);
  EXPECT_TRUE(m_caixas.Mostradas().empty());
}

TEST_F(CPedeHistExTest, ConsultaListaOsHistoricos)
{
  CPedeHistEx historico;
  teste::HospedeEdicao hospede(historico);
  historico.Inicializa("EMPRESA", 1, 5);
  // The script must be in place before F4 opens the search. Entry 1 counts from zero, so it picks
  // history 25.
  m_usuario.AoAbrir(CDlgConsulta::IDD).Escolhe(CDlgConsulta::ID_LISTA, 1).Tecla(VK_RETURN);
  hospede.Digita("");
  hospede.Tecla(VK_F4);
  EXPECT_EQ(historico.GetIndhis(), 25);
  EXPECT_EQ(hospede.Rotulo(), "Recebimento de *");
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

}  // namespace
