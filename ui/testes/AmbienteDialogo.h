// The shared set-up of a dialog test, undone at its end: a machine of its
// own (a temporary folder holding drive C:, the temporary and log folders;
// a registry store), the platform clock fixed on a day (the demo company's
// "today" unless the test names another), a store of the servers built
// through the typed fixtures, the servers registered with their calls
// logged and failures on demand, the library's resources and application,
// scripted message boxes, the scripted user, the host's main window when
// the test asks for it, and the folder of the test's golden pictures.
//
//   class DlgExemploTest : public AmbienteDialogo {
//   protected:
//     DlgExemploTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)) {}
//   };
//   TEST_F(DlgExemploTest, Confirma) {
//     armazem_.NovaFixture<FixtureCadastro>().Pessoa(15, pessoa);
//     falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "GravaArquivo", E_FAIL);
//     CDlgExemplo dlg(&Hospedeiro());
//     usuario_.AoAbrir(CDlgExemplo::IDD).Clica(2340).Digita("Acordo")
//         .Executa([&](CWnd& janela) { Retrato("exemplo_motivo", janela); })
//         .Clica(IDOK);
//     EXPECT_EQ(dlg.DoModal(), IDOK);
//     EXPECT_TRUE(usuario_.Falhas().empty());
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "mfc/CWinThread.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "programs/hospedeiro-dialogos/CJanelaHospedeira.h"
#include "servers/Falhas.h"
#include "servers/fixtures/ArmazemDeTeste.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

// The demo company's "today" at noon.
SYSTEMTIME HojeDoDemo();

// What a test changes of the set-up, named one by one:
//   OpcoesAmbiente().Hoje(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}).PastaRetratos(PASTA_GOLDEN)
struct OpcoesAmbiente {
  OpcoesAmbiente& Hoje(const SYSTEMTIME& dia)
  {
    hoje = dia;
    return *this;
  }
  OpcoesAmbiente& Empresa(std::string nome)
  {
    empresa = std::move(nome);
    return *this;
  }
  // Where the golden pictures of Retrato are.
  OpcoesAmbiente& PastaRetratos(std::string pasta)
  {
    pastaRetratos = std::move(pasta);
    return *this;
  }

  SYSTEMTIME hoje = HojeDoDemo();
  std::string empresa = "EMPRESA";
  std::string pastaRetratos;
};

class AmbienteDialogo : public ::testing::Test {
protected:
  explicit AmbienteDialogo(OpcoesAmbiente opcoes = {});
  ~AmbienteDialogo() override;

  // The host's main window, made on first use and the application's main
  // window from then on (the owner of the dialogs made without a parent).
  CJanelaHospedeira& Hospedeiro();
  // Compares the window's picture with the golden one of the name.
  void Retrato(const std::string& nome, const CWnd& janela) const;

  PastaTemporaria pasta_;
  VariavelAmbiente temporarios_;
  VariavelAmbiente log_;
  TemporaryRegistry registro_;
  RelogioVirtual relogio_;
  ArmazemDeTeste armazem_;
  RecursosDoModulo recursos_;
  CWinApp aplicacao_{"Hospedeiro"};
  RoteiroMensagens mensagens_;
  EscopoFalhas falhas_;
  RoteiroUsuario usuario_;

private:
  const std::string m_pastaRetratos;
  std::unique_ptr<CJanelaHospedeira> m_hospedeiro;
};
