#include "DemoEtiquetas.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/CChaveRegistro.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemoLeiautes.h"
#include "servers/demo/PessoasDemo.h"
#include "ui/treasury/DlgLeiauteEtiquetas.h"
#include "win32/Caminhos.h"
#include "win32/CodePage.h"

namespace fs = std::filesystem;

namespace {

constexpr char SUBPASTA[] = "etiquetas";
constexpr char PASTA_PRODUTO[] = "C:\\Apps\\PQ";
constexpr int CLIENTES = 7;
using Dlg = CDlgLeiauteEtiquetas;

// A label layout of `colunas` × `linhas` labels a page: the name, the
// street line and the district and postal code of each label.
std::string Leiaute(int colunas, int linhas)
{
  std::string texto = "# etiquetas " + std::to_string(colunas) + "x" + std::to_string(linhas) + "\n";
  const int largura = 190 / colunas;
  for (int linha = 0; linha < linhas; ++linha)
    for (int coluna = 0; coluna < colunas; ++coluna) {
      const int esquerda = 10 + largura * coluna;
      const int topo = 12 + 27 * linha;
      for (const auto& [campo, deslocamento] : {std::pair{18, 0}, std::pair{9, 6}, std::pair{1, 12}, std::pair{3, 18}})
        texto += std::to_string(campo) + ";" + std::to_string(esquerda) + ";" + std::to_string(topo + deslocamento) + "\n";
    }
  return texto;
}

constexpr char CHAVE_PRODUTO[] = "SOFTWARE\\Travessol\\Sarvo Empresarial";

// The base product's folder as the registry had it before the demo, put
// back at the end, so the demos after this one (and the next run) find
// their programs where they were.
class PastaProdutoRestaurada {
public:
  PastaProdutoRestaurada() : m_anterior(CChaveRegistro::LeStringDe(HKEY_LOCAL_MACHINE, CHAVE_PRODUTO, "Path")) {}
  ~PastaProdutoRestaurada()
  {
    if (m_anterior.IsEmpty())
      CChaveRegistro::ApagaValorDe(HKEY_LOCAL_MACHINE, CHAVE_PRODUTO, "Path");
    else
      CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_PRODUTO, "Path", m_anterior);
  }
  PastaProdutoRestaurada(const PastaProdutoRestaurada&) = delete;
  PastaProdutoRestaurada& operator=(const PastaProdutoRestaurada&) = delete;

private:
  const CString m_anterior;
};

// The layout program and its layouts in the base product's folder, which
// the registry then names; false when there is no drive root.
bool InstalaProgramaDeLeiautes()
{
  const std::optional<std::string> pasta = ParaCaminhoLinux(PASTA_PRODUTO);
  if (!pasta) return false;
  std::error_code erro;
  fs::create_directories(*pasta + "/Leiautes", erro);
  fs::copy_file(PROGRAMA_TESQUEL, *pasta + "/Tesquel", fs::copy_options::overwrite_existing, erro);
  if (erro) return false;
  std::ofstream(*pasta + "/Leiautes/" + LEIAUTES_ETIQUETAS_DEMO[0] + ".txt") << Leiaute(3, 10);
  std::ofstream(*pasta + "/Leiautes/" + LEIAUTES_ETIQUETAS_DEMO[1] + ".txt") << Leiaute(2, 8);
  return CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, CHAVE_PRODUTO, "Path", PASTA_PRODUTO) == ERROR_SUCCESS;
}

}  // namespace

bool DemoEtiquetas(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Impressão de Etiquetas");
  const PastaProdutoRestaurada pastaProduto;
  if (!InstalaProgramaDeLeiautes()) {
    std::fprintf(stderr, "etiquetas: o programa de leiautes não pôde ser instalado\n");
    return false;
  }
  std::string codigos;
  for (LONG indice = 0; indice < CLIENTES; ++indice) codigos += std::to_string(CodigoClienteDemo(indice)) + "\n";

  RoteiroUsuario usuario;
  usuario.RespondeCaixa(IDOK);
  usuario.AoAbrir(Dlg::IDD)
      .Executa(galeria.Passo("Abre a impressão de etiquetas de sete clientes"))
      .Clica(Dlg::IDC_VISUALIZAR)
      .Executa(galeria.Passo("Clica em Visualizar sem escolher: \"Selecione o Leiaute das Etiquetas.\""))
      .Escolhe(Dlg::IDC_LEIAUTE, 0)
      .Executa(galeria.Passo(std::string("Escolhe o leiaute ") + LEIAUTES_ETIQUETAS_DEMO[0] + " na lista dos leiautes de etiquetas"))
      .Clica(Dlg::IDC_VISUALIZAR);

  Dlg dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), 1, 1);
  dlg.SetCodigos(codigos.c_str());
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(fs::path(), "Clica em Visualizar: as etiquetas vão para a visualização do programa de leiautes");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  std::printf("  etiquetas: %s\n", resultado == IDOK ? "visualizadas" : "não impressas");
  return resultado == IDOK && usuario.Falhas().empty();
}
