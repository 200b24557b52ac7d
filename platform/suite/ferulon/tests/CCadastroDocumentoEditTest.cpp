#include "ferulon/CCadastroDocumentoEdit.h"

#include "EditsMestresTeste.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/CListCtrl.h"

namespace {

class CCadastroDocumentoEditTest : public teste::EditsMestresTeste {};

TEST_F(CCadastroDocumentoEditTest, CodigoDigitadoMostraONome)
{
  const struct {
    const char* digitado;
    const char* rotulo;
    const char* mensagem;
  } casos[] = {{"8", "Nota promissória", ""}, {"4", "", "Tipo de documento não cadastrado."}};
  for (const auto& caso : casos) {
    CCadastroDocumentoEdit documento;
    const Resultado resultado = DigitaESai(documento, caso.digitado);
    EXPECT_EQ(resultado.rotulo, caso.rotulo) << caso.digitado;
    EXPECT_EQ(resultado.mensagem, caso.mensagem) << caso.digitado;
  }
}

TEST_F(CCadastroDocumentoEditTest, PosicaoEConsulta)
{
  CCadastroDocumentoEdit documento;
  teste::HospedeEdicao hospede(documento);
  documento.SetTipoCadastro(2);
  documento.Inicializa("EMPRESA", 1, 5);
  DWORD codigo = 0;
  EXPECT_TRUE(documento.SetPosicao(3));
  EXPECT_TRUE(documento.GetPosicao(codigo));
  EXPECT_EQ(codigo, 3u);
  EXPECT_EQ(hospede.Rotulo(), "Duplicata");

  std::vector<CString> siglas;
  m_usuario.AoAbrir(CDlgConsulta::IDD)
      .Executa([&](CWnd& dlg) {
        const auto& lista = *static_cast<CListCtrl*>(dlg.GetDlgItem(CDlgConsulta::ID_LISTA));
        for (int i = 0; i < lista.GetItemCount(); ++i) siglas.push_back(lista.GetItemText(i, 2));
      })
      .Escolhe(CDlgConsulta::ID_LISTA, 1)
      .DuploClique(CDlgConsulta::ID_LISTA, teste::PontoDaLinha(1));
  hospede.Tecla(VK_F4);
  EXPECT_EQ(siglas, (std::vector<CString>{"DP", "NP"}));
  EXPECT_TRUE(documento.GetPosicao(codigo));
  EXPECT_EQ(codigo, 8u);
  EXPECT_TRUE(m_usuario.Falhas().empty());
}

}  // namespace
