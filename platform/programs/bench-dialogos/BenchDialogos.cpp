// The bench of the dialogs: opens one dialog over the store `TRAVESSOL_DADOS`
// names, headlessly under a host main window as the suite's hosts do, with
// the realistic choice and with one that shows no rows, `vezes` times each
// after one more, and prints one line of JSON: the choice, the rows shown,
// the median times of both openings and the program's own memory with the
// grid filled.
//
//   TRAVESSOL_DADOS=build/bench/1m/dados.sqlite3 bench-dialogos consulta_credito 5
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDialogo.h"
#include "CJanelaHospedeira.h"
#include "mfc/CWinThread.h"
#include "mfc/Recursos.h"
#include "servers/Servidores.h"
#include "ui/resources/RecursosCalvimo.h"
#include "win32/CodePage.h"

namespace {

using FabricaBench = std::unique_ptr<BenchDialogo> (*)(const ContextoBench&);

const std::map<std::string, FabricaBench> DIALOGOS = {
    {"adiantamentos", &BenchAdiantamentos},
    {"cheques_terceiros", &BenchChequeTerceiro},
    {"consulta_adiantamento", &BenchConsultaAdiantamento},
    {"consulta_baixas", &BenchConsultaBaixas},
    {"consulta_credito", &BenchConsultaCredito},
};

double Mediana(std::vector<double> valores)
{
  std::sort(valores.begin(), valores.end());
  const std::size_t meio = valores.size() / 2;
  return valores.size() % 2 == 1 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2;
}

// One opening that must have filled its grid.
Abertura Confere(const Abertura& abertura)
{
  if (!abertura.preenchida) throw std::runtime_error("o diálogo não chegou à grade preenchida");
  return abertura;
}

int Executa(const std::string& nome, int vezes)
{
  const auto fabrica = DIALOGOS.find(nome);
  if (fabrica == DIALOGOS.end()) throw std::runtime_error("diálogo desconhecido: " + nome);
  const char* const dados = std::getenv("TRAVESSOL_DADOS");
  if (dados == nullptr) throw std::runtime_error("TRAVESSOL_DADOS não está definido");

  CWinApp aplicacao("BenchDialogos");
  const RecursosDoModulo recursos(TabelaCalvimo());
  RegistraServidores();
  CJanelaHospedeira principal;
  if (!principal.Cria("Bench dos diálogos")) throw std::runtime_error("a janela principal não foi criada");
  aplicacao.m_pMainWnd = &principal;

  const ContextoBench contexto{dados, "DEMO", principal};
  const std::unique_ptr<BenchDialogo> bench = fabrica->second(contexto);
  // One more of each first: the store's pages and the servers' caches warm.
  Confere(bench->Abre(false));
  Abertura cheia = Confere(bench->Abre(true));
  std::vector<double> cheias, vazias;
  LONG propriaKb = cheia.propriaKb;
  for (int vez = 0; vez < vezes; ++vez) {
    vazias.push_back(Confere(bench->Abre(false)).segundos);
    cheia = Confere(bench->Abre(true));
    cheias.push_back(cheia.segundos);
    propriaKb = std::max(propriaKb, cheia.propriaKb);
  }
  aplicacao.m_pMainWnd = nullptr;

  std::string escolha;
  for (const ParametroEscolha& parametro : bench->Escolha())
    escolha += (escolha.empty() ? "" : ", ") + ("\"" + parametro.nome + "\": " + std::to_string(parametro.valor));
  std::printf("{\"dialogo\": \"%s\", \"escolha\": {%s}, \"linhas\": %ld, \"em_vista\": %ld, \"segundos\": %.6f,"
              " \"partida\": %.6f, \"propria_kb\": %ld}\n",
              nome.c_str(), escolha.c_str(), static_cast<long>(cheia.linhas), static_cast<long>(cheia.emVista),
              Mediana(cheias), Mediana(vazias), static_cast<long>(propriaKb));
  return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "uso: bench-dialogos <diálogo> [vezes]\n");
    return 2;
  }
  try {
    return Executa(argv[1], argc == 3 ? std::max(1, std::atoi(argv[2])) : 5);
  } catch (const std::exception& erro) {
    std::fprintf(stderr, "bench-dialogos: %s\n", Cp1252ParaUtf8(erro.what()).c_str());
    return 1;
  }
}
