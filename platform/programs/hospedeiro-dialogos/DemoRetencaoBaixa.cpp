/*
 * Drives three settlement dialogs with scripted users and tells the caller whether each script ran
 * clean and the dialog gave the expected result. Each demo opens a gallery section, queues the
 * clicks and typing in a RoteiroUsuario, loads the dialog's data and only then calls DoModal,
 * because that call blocks until the script presses OK. The demos share no state beyond the
 * context and its gallery.
 */
#include "DemoRetencaoBaixa.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemoRetencaoBaixa.h"
#include "ui/classification/DlgComposicaoRetencao.h"
#include "ui/classification/DlgEncargoBaixaEdit.h"
#include "ui/classification/DlgTipoRetencao.h"
#include "ui/classification/TiposRetencao.h"
#include "win32/CodePage.h"

namespace {


// Builds a CY from cents. CY counts ten-thousandths, hence the factor of 100: 1250000 cents become
// 125000000, which is 12.500,00. Callers must pass cents, not whole reais.
CY Reais(long long centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// Prints each script failure to stderr and returns true only when there are none. The demos call
// it first in their return expressions, so failures are printed even when the dialog's own result
// is wrong.
bool Relata(const RoteiroUsuario& usuario)
{
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return usuario.Falhas().empty();
}

bool DemoTipo(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("tipo-retencao", "Tipo de Retenção");
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgTipoRetencao::IDD)
      .Executa(galeria.Passo("Abre a escolha do tipo: IRRF e PIS/COFINS/CSLL já estão na nota e não aparecem"))
      .Escolhe(CDlgTipoRetencao::IDC_TIPOS, 1)
      .Executa(galeria.Passo("Escolhe INSS/FUNRURAL na lista"))
      .Clica(IDOK);
  CDlgTipoRetencao dlg(&contexto.principal);
  dlg.SetProcesso(2);
  // The mask joins the two kinds the note already has, which leaves INSS/FUNRURAL as the kind the
  // script picks and the result must equal.
  dlg.SetRetencoes(MASCARA_IRRF | MASCARA_PCC);
  const bool escolheu = dlg.DoModal() == IDOK && dlg.GetRetencaoEscolhida() == MASCARA_INSS;
  // The dialog is closed by now, so this last step is added with an empty path instead of through
  // Passo.
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: a retenção de INSS/FUNRURAL é registrada");
  return Relata(usuario) && escolheu;
}

bool DemoComposicao(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("composicao-retencao", "Composição da Retenção na Baixa");
  tagREG_RECPAGPS titulo{};
  std::strcpy(titulo.numeroTitulo, "NF 2026/118");
  titulo.valorTitulo = Reais(1250000);
  titulo.tipo = 'P';
  titulo.temValores = 'S';
  QVCFRT fornecedor{};
  fornecedor.numero = 318;
  std::strcpy(fornecedor.nome, "Transportes Vale Verde Ltda");

  RoteiroUsuario usuario;
  // After typing 62,5 the script clicks another field, which takes the focus out of the edited one
  // before the picture of the recalculated total.
  usuario.AoAbrir(CDlgComposicaoRetencao::IDD)
      .Executa(galeria.Passo("Abre a composição: 4,65% de PIS/COFINS/CSLL e 1,5% de IRRF retidos na baixa"))
      .Clica(CDlgComposicaoRetencao::IDC_OUTRAS)
      .Digita("62,5")
      .Clica(CDlgComposicaoRetencao::IDC_IRRF)
      .Executa(galeria.Passo("Informa 62,50 de outras retenções: o total da baixa é recalculado"))
      .Clica(IDOK);
  CDlgComposicaoRetencao dlg(&contexto.principal);
  dlg.SetDados(titulo, fornecedor);
  // The amounts follow from the title's 12.500,00: 4,65% is 581,25 (58125 cents) and 1,5% is
  // 187,50 (18750 cents). The four parts between them start at zero.
  dlg.SetValoresRetencao(Reais(58125), CY{}, CY{}, CY{}, CY{}, Reais(18750));
  const bool confirmado = dlg.DoModal() == IDOK;
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: as seis parcelas vão para a baixa");
  return Relata(usuario) && confirmado;
}

// Builds an accounting line of the title itself, with cTipo 2. The line already apportioned starts
// from the same helper and then changes cTipo to 3 and sets cAuxiliar.
REG_ZR_CONTABIL LinhaTitulo(WORD conta, long long centavos)
{
  REG_ZR_CONTABIL linha{};
  linha.vValor = Reais(centavos);
  linha.iConta = conta;
  linha.cTipo = 2;
  return linha;
}

// A click on the first cell of a row of the dialog's grid, as the mouse gives it.
std::function<void(CWnd&)> ClicaLinha(const CDlgEncargoBaixaEdit& dlg, ROWCOL linha)
{
  // The grid is looked up when the step runs, not when the script is written, since the dialog has
  // not been opened at that point. The lambda keeps a reference to the dialog, which must
  // therefore outlive the script.
  return [&dlg, linha](CWnd&) {
    CGridEncargoBaixa* const grade = dlg.GetGrid();
    const CRect area = grade->RetanguloCelula(linha, 1);
    // Two pixels in from the corner, so that the point falls inside the cell and not on its
    // border.
    const LPARAM ponto = MAKELPARAM(static_cast<WORD>(area.left + 2), static_cast<WORD>(area.top + 2));
    grade->SendMessage(WM_LBUTTONDOWN, 0, ponto);
    grade->SendMessage(WM_LBUTTONUP, 0, ponto);
  };
}

bool DemoEncargo(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("rateio-devolucao", "Rateio de Devolução");
  // The two lines, 8.000,00 and 4.500,00, add up to a title of 12.500,00.
  const REG_ZR_CONTABIL linhas[] = {LinhaTitulo(CONTA_COMPRAS_DEMO, 800000), LinhaTitulo(CONTA_FRETES_COMPRAS_DEMO, 450000)};
  CContaFin classificacao;
  classificacao.SetContabeis(2, linhas);
  REG_ZR_CONTABIL jaRateada = LinhaTitulo(CONTA_COMPRAS_DEMO, 30000);
  jaRateada.cTipo = 3;
  jaRateada.cAuxiliar = CDlgEncargoBaixaEdit::DEVOLUCAO;
  CContaFin rateio;
  rateio.SetContabeis(1, &jaRateada);

  // Declared before the script, unlike in the other demos, because ClicaLinha needs the dialog
  // while the script is being built.
  CDlgEncargoBaixaEdit dlg(&contexto.principal);
  RoteiroUsuario usuario;
  // The apportionment starts with 300,00 on purchases. The script adds 120,00 on account 4.6.03,
  // puts 80,00 on the freight line (row 2), then removes the amount on purchases (row 1). Two
  // lines with a value remain, 120,00 and 80,00, and the final check expects that count. Changing
  // a step means updating the count.
  usuario.AoAbrir(CDlgEncargoBaixaEdit::IDD)
      .Executa(galeria.Passo("Abre o rateio da devolução: 300,00 já estão nas compras de materiais"))
      .Clica(CDlgEncargoBaixaEdit::IDC_CONTA)
      .Digita("4.6.03")
      .Clica(CDlgEncargoBaixaEdit::IDC_VALOR)
      .Digita("120")
      .Executa(galeria.Passo("Digita a conta Devoluções de Compras e 120,00"))
      .Clica(CDlgEncargoBaixaEdit::IDC_ADICIONAR)
      .Executa(galeria.Passo("Clica em Adicionar: a conta entra como nova linha e o total utilizado sobe"))
      .Executa(ClicaLinha(dlg, 2))
      .Executa(galeria.Passo("Clica nos fretes sobre compras: conta e valor da linha vão para os campos"))
      .Clica(CDlgEncargoBaixaEdit::IDC_VALOR)
      .Digita("80")
      .Clica(CDlgEncargoBaixaEdit::IDC_ADICIONAR)
      .Executa(galeria.Passo("Digita 80,00 e clica em Adicionar: a devolução cai também nessa linha"))
      .Executa(ClicaLinha(dlg, 1))
      .Clica(CDlgEncargoBaixaEdit::IDC_REMOVER)
      .Executa(galeria.Passo("Seleciona as compras de materiais e clica em Remover: o total é refeito"))
      .Clica(IDOK);
  dlg.Inicializa(contexto.empresa.c_str(), 1, 1, 0);
  dlg.SetDados(CDlgEncargoBaixaEdit::DEVOLUCAO, classificacao, rateio);
  const bool confirmado = dlg.DoModal() == IDOK;
  WORD quantidade = 0;
  std::unique_ptr<REG_ZR_CONTABIL[]> rateadas;
  // The result is read from the dialog object after DoModal returns.
  dlg.GetDados(quantidade, rateadas);
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: as linhas com valor voltam para a baixa");
  std::printf("  %s: %u linhas\n", Cp1252ParaUtf8("rateio da devolução").c_str(), static_cast<unsigned>(quantidade));
  return Relata(usuario) && confirmado && quantidade == 2;
}

}  // namespace

bool DemoRetencaoBaixa(const ContextoDemo& contexto)
{
  // The results go to variables so that a failure in one demo does not stop the next; chaining the
  // calls with && would skip the rest.
  const bool tipo = DemoTipo(contexto);
  const bool composicao = DemoComposicao(contexto);
  return DemoEncargo(contexto) && tipo && composicao;
}
