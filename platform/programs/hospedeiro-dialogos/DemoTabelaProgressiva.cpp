/*
 * Scripts a user through the progressive-table editor: a bracket that gets refused, a correction
 * to an existing one, and OK. The script and the answer to the message box are both set up before
 * MostraTabela, which returns only once the dialog has closed. Success needs a return of 1 from
 * that call and a script without failures.
 */
#include "DemoTabelaProgressiva.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "mfc/RoteiroUsuario.h"
#include "ui/classification/DlgTabelaProgressiva.h"
#include "win32/CodePage.h"

namespace {

constexpr char SUBPASTA[] = "tabela-progressiva";
using Dlg = CDlgTabelaProgressiva;

}  // namespace

bool DemoTabelaProgressiva(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Tabela Progressiva para Cálculo do IRRF");
  RoteiroUsuario usuario;
  // The typed bracket, 2.000,00 to 2.500,00, is meant to be refused. Index 4 is the fifth entry of
  // the list, so the script depends on the demo table having its last bracket there.
  usuario.AoAbrir(Dlg::IDD)
      .Executa(galeria.Passo("Abre a tabela progressiva do IRRF de 2026"))
      .Clica(Dlg::IDC_INICIO)
      .Digita("01/06/26")
      .Clica(Dlg::IDC_VALOR_DE)
      .Digita("2000")
      .Clica(Dlg::IDC_VALOR_ATE)
      .Digita("2500")
      .Clica(Dlg::IDC_ALIQUOTA)
      .Digita("5")
      .Executa(galeria.Passo("Digita uma faixa de 2.000,00 a 2.500,00 a partir de 01/06/26"))
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa(galeria.Passo("Clica em Adicionar: a faixa é recusada, pois se sobrepõe a outra"))
      .Escolhe(Dlg::IDC_LISTA, 4)
      .Executa(galeria.Passo("Escolhe a última faixa: os campos mostram seus valores"))
      .Clica(Dlg::IDC_PARCELA)
      .Digita("908,73")
      .Clica(Dlg::IDC_ALTERAR)
      .Executa(galeria.Passo("Confirma a parcela a deduzir e clica em Alterar"))
      .Clica(IDOK);
  // Registered ahead of time because a message box would hold up the script until somebody
  // answered it.
  usuario.RespondeCaixa(IDOK);

  REG_INICIALIZA_PS sessao{};
  // Copying one character less than the field's size into a zeroed record keeps the terminator.
  std::strncpy(sessao.empresa, contexto.empresa.c_str(), sizeof sessao.empresa - 1);
  sessao.usuario = 1;
  sessao.sessao = 1;
  Dlg dlg(&contexto.principal);
  const int gravada = dlg.MostraTabela(sessao);
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: a tabela é gravada");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  std::printf("  tabela progressiva: %zu faixa(s), %s\n", dlg.GetFaixas().size(),
              Cp1252ParaUtf8(gravada == 1 ? "gravada" : "não gravada").c_str());
  return gravada == 1 && usuario.Falhas().empty();
}
