// The host program of the Calvimo library that `make run` starts: with its
// main window as the dialogs' owner, it drives each dialog of the library
// over the demo store with a scripted user, as the suite's hosts call them,
// and writes the gallery of what a user would see: <pasta>/index.html, a
// section per dialog with a picture after each step and the step in words.
//
//   TRAVESSOL_DADOS=build/demo/dados.sqlite3 hospedeiro-dialogos build/demo/dialogos [DEMO]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "CJanelaHospedeira.h"
#include "ContextoDemo.h"
#include "DemoAdiantamentos.h"
#include "DemoAmostra.h"
#include "DemoChequesRecebidos.h"
#include "DemoClassificacao.h"
#include "DemoCompensacao.h"
#include "DemoControles.h"
#include "DemoConsultaAdiantamento.h"
#include "DemoCreditos.h"
#include "DemoEstornoAdiantamento.h"
#include "DemoEtiquetas.h"
#include "DemoDuplicacao.h"
#include "DemoEncargos.h"
#include "DemoOcorrencias.h"
#include "DemoPreferencias.h"
#include "DemoPrevia.h"
#include "DemoRetencaoBaixa.h"
#include "DemoRetencoesPessoaFisica.h"
#include "DemoTabelaProgressiva.h"
#include "GaleriaDialogos.h"
#include "mfc/CWinThread.h"
#include "mfc/Recursos.h"
#include "servers/Servidores.h"
#include "ui/resources/RecursosCalvimo.h"
#include "win32/CodePage.h"

namespace {

namespace fs = std::filesystem;

// Each dialog the host drives, in the gallery's order.
constexpr bool (*DEMOS[])(const ContextoDemo&) = {
    &DemoCompensacao,
    &DemoAmostra,
    &DemoControles,
    &DemoPrevia,
    &DemoAdiantamentos,
    &DemoCreditos,
    &DemoOcorrencias,
    &DemoDuplicacao,
    &DemoTitulosExclusao,
    &DemoSubstituicao,
    &DemoTabelaProgressiva,
    &DemoRetencoesPessoaFisica,
    &DemoRetencaoBaixa,
    &DemoEncargos,
    &DemoPreferencias,
    &DemoChequesRecebidos,
    &DemoClassificacao,
    &DemoConsultaAdiantamento,
    &DemoEstornoAdiantamento,
    &DemoEtiquetas,
};

int Executa(const fs::path& pasta, const std::string& empresa)
{
  const char* const dados = std::getenv("TRAVESSOL_DADOS");
  if (dados == nullptr) throw std::runtime_error("TRAVESSOL_DADOS não está definido");

  CWinApp aplicacao("Hospedeiro");
  const RecursosDoModulo recursos(TabelaCalvimo());
  RegistraServidores();
  CJanelaHospedeira principal;
  if (!principal.Cria("Hospedeiro dos diálogos")) throw std::runtime_error("a janela principal não foi criada");
  aplicacao.m_pMainWnd = &principal;

  GaleriaDialogos galeria(pasta, "Diálogos do módulo financeiro");
  const ContextoDemo contexto{dados, empresa, principal, galeria};
  bool todos = true;
  for (const auto demo : DEMOS) todos = demo(contexto) && todos;
  const fs::path pagina = galeria.Grava();
  aplicacao.m_pMainWnd = nullptr;
  std::printf("  galeria: %s\n", pagina.c_str());
  return todos ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
  // Line by line, so the lines keep their order among those of the viewer
  // a print starts.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "uso: hospedeiro-dialogos <pasta da galeria> [empresa]\n");
    return 2;
  }
  try {
    return Executa(argv[1], argc == 3 ? argv[2] : "DEMO");
  } catch (const std::exception& erro) {
    std::fprintf(stderr, "hospedeiro-dialogos: %s\n", Cp1252ParaUtf8(erro.what()).c_str());
    return 1;
  }
}
