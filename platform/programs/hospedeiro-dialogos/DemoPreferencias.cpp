/*
 * Plays a scripted user through the preferences sheet for the receivables settlement screen and
 * checks the answers it leaves behind. The script is registered before the sheet is shown, since
 * showing it blocks until it closes. Afterwards the record is read back from the same preferences
 * object, printed, and compared with what the clicks should have produced.
 */
#include "DemoPreferencias.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "mfc/CPropertySheet.h"
#include "mfc/RoteiroUsuario.h"
#include "ui/treasury/CZRPreferencias.h"
#include "ui/treasury/DlgPPDadosBaixa.h"
#include "ui/treasury/DlgPPTreeCFRT.h"
#include "win32/CodePage.h"

namespace {

constexpr char SUBPASTA[] = "preferencias";
constexpr UINT LIMPAR_OS_CAMPOS = 2053;
using Baixa = CDlgPPDadosBaixa;
using Arvore = CDlgPPTreeCFRT;

}  // namespace

bool DemoPreferencias(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Preferências");
  RoteiroUsuario usuario;
  usuario.AoAbrir(IDD_FOLHA_PROPRIEDADES)
      .Executa(galeria.Passo("Abre as preferências da tela de baixa de contas a receber"))
      .Clica(LIMPAR_OS_CAMPOS)
      .Clica(Baixa::IDC_DEVOLUCAO)
      .Executa(galeria.Passo("Escolhe limpar os campos e marca a ocorrência de devolução na baixa"))
      .Escolhe(AFX_IDC_TAB_CONTROL, 1)
      .Executa(galeria.Passo("Passa para a pasta Árvore: o exemplo mostra os sacados pelo nome"))
      .Clica(Arvore::IDC_MOSTRA_CODIGO)
      .Clica(Arvore::IDC_ORDEM_CODIGO)
      .Clica(Arvore::IDC_DECRESCENTE)
      .Executa(galeria.Passo("Mostra também o código e ordena pelo código, decrescente"))
      .Clica(Arvore::IDC_ORDEM_NENHUMA)
      .Executa(galeria.Passo("Escolhe nenhuma ordenação: a forma de ordenação fica desabilitada"))
      .Clica(IDOK);

  CZRPreferencias preferencias;
  preferencias.Inicializa(contexto.empresa.c_str(), 1, CZRPreferencias::TIPO_BAIXA_RECEBER);
  const INT_PTR resultado = preferencias.MostraDlgPreferencias();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: as preferências são gravadas");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  // Zeroed beforehand, so fields that GetPreferencias doesn't fill print as zero.
  REG_ZR_PREFERENCIAS registro{};
  preferencias.GetPreferencias(registro);
  char linha[160];
  std::snprintf(linha, sizeof linha, "  preferências: %s, baixa %u, devolução %u, ordem %u, código %c, nome %c",
                resultado == IDOK ? "IDOK" : "IDCANCEL", unsigned{registro.cDadosBaixa},
                unsigned{registro.cOcorrenciaDevolucao}, unsigned{registro.cOrdemArvore}, registro.cMostraCodigo,
                registro.cMostraNome);
  std::printf("%s\n", Cp1252ParaUtf8(linha).c_str());
  // An OK alone isn't enough: the record must show the chosen settlement option as 3, no ordering,
  // and the code displayed. The ordering by code clicked earlier must have been replaced by the
  // later choice of none.
  return resultado == IDOK && usuario.Falhas().empty() && registro.cDadosBaixa == 3 &&
         registro.cOrdemArvore == ORDEM_NENHUMA && registro.cMostraCodigo == 'S';
}
