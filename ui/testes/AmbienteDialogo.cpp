/*
 * Builds and takes down the surroundings in which a dialog test runs. The constructor prepares
 * folders, clock, server store and resources, the host window is made only when a test asks for
 * it, and the destructor detaches that window from the application.
 */
#include "AmbienteDialogo.h"

#include <filesystem>
#include <stdexcept>

#include "mfc/tests/ConfereRetrato.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Makes the folder below the drive root and answers its path.
std::string Pasta(const PastaTemporaria& pasta, const char* relativa)
{
  const std::string caminho = pasta.Raiz() + "/" + relativa;
  std::filesystem::create_directories(caminho);
  return caminho;
}

}  // namespace

SYSTEMTIME HojeDoDemo()
{
  WORD dia = 0, mes = 0, ano = 0;
  DesmontaDataCompacta(HojeDemo(), &dia, &mes, &ano);
  // SYSTEMTIME puts the day of the week between month and day; it is left at 0 here, not
  // calculated.
  return SYSTEMTIME{ano, mes, 0, dia, 12, 0, 0, 0};
}

// Members are initialized in the order of the header, so pasta_ already exists when Pasta makes
// folders below it.
AmbienteDialogo::AmbienteDialogo(OpcoesAmbiente opcoes)
    : temporarios_("TRAVESSOL_TEMP", Pasta(pasta_, "c/Temp").c_str()),
      log_("TRAVESSOL_LOG", Pasta(pasta_, "log").c_str()),
      relogio_(opcoes.hoje),
      armazem_(opcoes.empresa),
      recursos_(TabelaCalvimo()),
      m_pastaRetratos(std::move(opcoes.pastaRetratos))
{
}

AmbienteDialogo::~AmbienteDialogo()
{
  // m_hospedeiro is declared after aplicacao_ and so destroyed before it; without this the
  // application would hold a dangling pointer.
  if (m_hospedeiro != nullptr) aplicacao_.m_pMainWnd = nullptr;
}

CJanelaHospedeira& AmbienteDialogo::Hospedeiro()
{
  if (m_hospedeiro == nullptr) {
    // Held locally until Cria succeeds, so after a failure the member is still null and a later
    // call tries again.
    auto hospedeiro = std::make_unique<CJanelaHospedeira>();
    if (!hospedeiro->Cria("Hospedeiro")) throw std::runtime_error("the host's main window was not made");
    m_hospedeiro = std::move(hospedeiro);
    aplicacao_.m_pMainWnd = m_hospedeiro.get();
  }
  return *m_hospedeiro;
}

void AmbienteDialogo::Retrato(const std::string& nome, const CWnd& janela) const
{
  // A failed ASSERT returns from this method, so no comparison runs without a folder.
  ASSERT_FALSE(m_pastaRetratos.empty()) << "no folder of golden pictures was given";
  ConfereRetrato(m_pastaRetratos, nome, janela.m_hWnd);
}
