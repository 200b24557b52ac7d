/*
 * Records what a scripted user does in the controls sample, without doing it: each call queues an
 * action that runs once the dialog is open. After a group of actions, passo queues a call of
 * depois with the dialog and the step's words, so the caller sees the state those actions left.
 * The lookup list opened by F4 is a dialog of its own and gets its own script.
 */
#include "PassosAmostra.h"

#include "AmostraControles.h"
#include "ferulon/DlgConsulta.h"

namespace {

using Dlg = CDlgAmostraControles;

// The rows of the sample's tree as shown: "Contas", "Ativo", "Caixa", "Bancos".
constexpr int LINHA_BANCOS = 3;
// Indices start at 0: the value is the third column of the grid, and Itaú the fourth bank of the
// list.
constexpr int COLUNA_VALOR = 2;
constexpr int LINHA_ITAU = 3;

}  // namespace

void RoteiroAmostra(RoteiroUsuario& usuario, const DepoisDoPasso& depois)
{
  Roteiro& amostra = usuario.AoAbrir(Dlg::IDD);
  const auto passo = [&depois](Roteiro& roteiro, std::string palavras) {
    // The action holds its own copies of depois and the words, since it may run after this
    // function has returned; only the outer lambda, used here alone, refers to the parameter.
    roteiro.Executa([depois, palavras = std::move(palavras)](CWnd& dialogo) { depois(dialogo, palavras); });
  };
  passo(amostra, "Abre a amostra de controles");
  amostra.Clica(Dlg::IDC_VALOR).Digita("-1234,5");
  passo(amostra, "Clica no valor e digita -1234,5");
  // The first Tab leaves the amount and the second the percentage, so both have lost the focus
  // when the next step is taken.
  amostra.Tecla(VK_TAB).Digita("12,5").Tecla(VK_TAB);
  passo(amostra, "Passa ao percentual com Tab, digita 12,5 e sai com Tab: os dois aparecem formatados");
  amostra.PassaOMouse(Dlg::IDC_SALDO);
  passo(amostra, "Para o mouse sobre o saldo, que é somente leitura: aparece a dica");
  amostra.Clica(Dlg::IDC_DATA).Digita("05/03/26").Clica(Dlg::IDC_MES_ANO).Digita("03/2026").Tecla(VK_TAB);
  passo(amostra, "Clica na data e digita 05/03/26, depois no mês/ano e digita 03/2026");
  amostra.Clica(Dlg::IDC_ARQUIVO).Digita("C:\\Relatorios\\amostra.txt");
  passo(amostra, "Clica no arquivo e digita C:\\Relatorios\\amostra.txt");
  amostra.Clica(Dlg::IDC_BANCO).Tecla(VK_F4);
  // amostra is still used after this call, so adding a second script must not invalidate the
  // reference to the first.
  Roteiro& consulta = usuario.AoAbrir(CDlgConsulta::IDD);
  passo(consulta, "Clica no banco e tecla F4: abre a lista de bancos");
  consulta.Escolhe(CDlgConsulta::ID_LISTA, LINHA_ITAU);
  passo(consulta, "Escolhe Itaú Unibanco na lista");
  consulta.Tecla(VK_RETURN);
  // This step belongs to amostra again: the dialog to show after Enter is the sample with the bank
  // filled in, not the list.
  passo(amostra, "Confirma com Enter: o código e o nome do banco aparecem");
  amostra.Clica(Dlg::IDC_FILIAL).Digita("1").Tecla(VK_TAB);
  passo(amostra, "Clica na filial, digita 1 e sai com Tab: aparece o nome da filial");
  // Boleto is not among the combo's three items; the CBS_DROPDOWN style in the template is what
  // lets it be typed.
  amostra.Clica(Dlg::IDC_TIPO).Digita("Boleto");
  passo(amostra, "Clica no tipo e digita Boleto na parte editável do combo");
  amostra.Clica(Dlg::IDC_CPF).Digita("11144477735");
  passo(amostra, "Clica no CPF da pasta Documentos e digita 11144477735: a máscara põe os pontos e o traço");
  amostra.Clica(Dlg::IDC_CNPJ).Digita("12ABC34501DE35");
  passo(amostra, "Clica no CNPJ e digita 12ABC34501DE35, um CNPJ com letras");
  // The page must be chosen before the next click, because the notes edit is on this second page.
  amostra.Escolhe(Dlg::IDC_PASTAS, 1);
  passo(amostra, "Escolhe a pasta Observação");
  amostra.Clica(Dlg::IDC_OBSERVACAO).Digita("Primeira linha").Tecla(VK_RETURN).Digita("Segunda linha");
  passo(amostra, "Clica na observação e digita duas linhas, com Enter entre elas");
  amostra.ArrastaColuna(Dlg::IDC_LISTA, 1, 0);
  passo(amostra, "Arrasta o cabeçalho Situação da lista para a primeira posição");
  amostra.Escolhe(Dlg::IDC_LISTA, 1);
  passo(amostra, "Clica no segundo título da lista");
  amostra.Escolhe(Dlg::IDC_ARVORE, LINHA_BANCOS);
  passo(amostra, "Escolhe Bancos na árvore");
  // The click point is computed from the original widths and order, so this must come before any
  // step that moves the grid's columns; the drag above was in the list, another control.
  amostra.Clica(Dlg::IDC_GRADE, CGradeAmostra::PontoNoCabecalho(COLUNA_VALOR));
  passo(amostra, "Clica no cabeçalho Valor da grade: os títulos ficam em ordem de valor");
  amostra.Clica(Dlg::IDC_IMPRIMIR);
  passo(amostra, "Clica em Imprimir: a grade vai para o visualizador");
  // No step follows OK, since the dialog closes and there is nothing left to picture.
  amostra.Clica(IDOK);
}
