// "Amostra de controles" driven only by a user's keys and clicks: what each
// control shows after the step that changed it, and golden pictures of the
// sample opened, with a tip shown, with the query list open and at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "brastiel/tests/PastaRelatorios.h"
#include "programs/hospedeiro-dialogos/AmostraControles.h"
#include "programs/hospedeiro-dialogos/PassosAmostra.h"
#include "servers/fixtures/Fixture.h"
#include "mfc/ArvoreJanelas.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Dlg = CDlgAmostraControles;

// What the user sees after a step.
struct Estado {
  // The step's words, by which Apos finds this state again.
  std::string palavras;
  std::map<UINT, CString> textos;  // of the sample's edits, labels and combo
  CString dica;                    // the tip shown ("" when none)
  std::vector<int> ordemLista;
  // Index from 0; -1 when no row is selected or the dialog has no such list.
  int linhaLista = -1;
  CString itemArvore;
  // The grid's heading row is read too, so the first entry is the heading itself.
  std::vector<CString> valoresGrade;  // the "Valor" column, top to bottom
};

// Looks among the dialog's child windows for a tooltip that is visible now; one that exists but is
// hidden does not count.
CString DicaMostrada(HWND dialogo)
{
  for (HWND filho : FilhosDe(dialogo))
    if (ClasseDe(filho) == "tooltips_class32" && EstaVisivel(filho)) return TextoDe(filho);
  return "";
}

// Copies everything into an Estado, so the checks can run after the dialog has closed. The dialog
// may be the query list instead of the sample: a control it lacks gets no entry in `textos`, and
// the other fields keep their defaults.
Estado Le(CWnd& dialogo, const std::string& palavras)
{
  Estado estado;
  estado.palavras = palavras;
  for (UINT id : {Dlg::IDC_VALOR, Dlg::IDC_PERCENTUAL, Dlg::IDC_SALDO, Dlg::IDC_DATA, Dlg::IDC_MES_ANO, Dlg::IDC_ARQUIVO,
                  Dlg::IDC_BANCO, Dlg::IDC_NOME_BANCO, Dlg::IDC_FILIAL, Dlg::IDC_NOME_FILIAL, Dlg::IDC_TIPO,
                  Dlg::IDC_CPF, Dlg::IDC_CNPJ, Dlg::IDC_OBSERVACAO, Dlg::IDC_IMPRESSAO})
    if (HWND controle = DescendenteComId(dialogo.m_hWnd, id)) estado.textos[id] = TextoDe(controle);
  estado.dica = DicaMostrada(dialogo.m_hWnd);
  if (auto* lista = dynamic_cast<CListCtrl*>(dialogo.GetDlgItem(Dlg::IDC_LISTA))) {
    // GetColumnOrderArray writes into the caller's buffer, so the vector needs its two places
    // beforehand.
    estado.ordemLista.resize(2);
    lista->GetColumnOrderArray(estado.ordemLista.data(), 2);
    estado.linhaLista = lista->GetNextItem(-1, LVNI_SELECTED);
  }
  // With no item selected there is no handle to ask the text of, and `itemArvore` stays empty.
  if (auto* arvore = dynamic_cast<CTreeCtrl*>(dialogo.GetDlgItem(Dlg::IDC_ARVORE)); arvore && arvore->GetSelectedItem())
    estado.itemArvore = arvore->GetItemText(arvore->GetSelectedItem());
  if (auto* grade = dynamic_cast<CGradeAmostra*>(dialogo.GetDlgItem(Dlg::IDC_GRADE)))
    for (const auto& linha : grade->LeTextosVisiveis()) estado.valoresGrade.push_back(linha.back());
  return estado;
}

// Runs the sample over a store with one branch, and keeps the states gathered during the run for
// the checks that follow it.
class AmostraControlesTest : public AmbienteDialogo {
protected:
  AmostraControlesTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN))
  {
    ApontaPastaRelatorios(pasta_);
    // Branch 1 is what the later check on the branch name finds as "Matriz".
    armazem_.NovaFixture<Fixture>().Filial(1, "Matriz");
  }
  // The state after the step whose words begin so.
  const Estado& Apos(const std::string& inicio) const
  {
    // rfind with position 0 matches at the very start, so "Clica no valor" finds words that begin
    // so and not words that contain it further on. The first such step wins.
    const auto it = std::find_if(m_estados.begin(), m_estados.end(),
                                 [&](const Estado& e) { return e.palavras.rfind(inicio, 0) == 0; });
    // An unknown beginning throws with its text, which tells a renamed step apart from a wrong
    // value.
    if (it == m_estados.end()) throw std::out_of_range("no step \"" + inicio + "\"");
    return *it;
  }

  RecursosDoModulo m_amostra{RecursosAmostra()};
  std::vector<Estado> m_estados;
};

TEST_F(AmostraControlesTest, CadaControleMostraOQueOUsuarioFezComTeclasECliques)
{
  // Beginning of a step's words, and the golden picture taken after that step.
  const std::map<std::string, std::string> retratos = {{"Abre a amostra", "amostra_inicial"},
                                                       {"Para o mouse sobre o saldo", "amostra_dica"},
                                                       {"Escolhe Itaú Unibanco", "amostra_consulta"},
                                                       {"Clica em Imprimir", "amostra_final"}};
  // The script is queued before DoModal, which does not return until the dialog ends. The callback
  // runs in the meantime, while the windows still exist to be drawn and read; it holds `retratos`
  // by reference, so the map has to outlive the run.
  RoteiroAmostra(usuario_, [&](CWnd& dialogo, const std::string& palavras) {
    for (const auto& [inicio, nome] : retratos)
      if (palavras.rfind(inicio, 0) == 0) Retrato(nome, dialogo);
    m_estados.push_back(Le(dialogo, palavras));
  });
  Dlg dlg("EMPRESA", 1, 1, &Hospedeiro());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Script failures are compared as a list, so a failing run prints what went wrong.
  EXPECT_EQ(usuario_.Falhas(), std::vector<std::string>{});

  const Estado& inicial = Apos("Abre a amostra");
  EXPECT_EQ(inicial.textos.at(Dlg::IDC_SALDO), "1.234,56");
  EXPECT_EQ(inicial.textos.at(Dlg::IDC_VALOR), "");
  EXPECT_EQ(inicial.dica, "");
  EXPECT_EQ(Apos("Clica no valor").textos.at(Dlg::IDC_VALOR), "-1234,5") << "plain while typed";
  // Leaving the field formats it: "-1234,5" gains the thousands point and a second decimal place.
  const Estado& formatados = Apos("Passa ao percentual");
  EXPECT_EQ(formatados.textos.at(Dlg::IDC_VALOR), "-1.234,50");
  EXPECT_EQ(formatados.textos.at(Dlg::IDC_PERCENTUAL), "12,50");
  EXPECT_EQ(Apos("Para o mouse sobre o saldo").dica, "Saldo calculado: somente leitura");
  EXPECT_EQ(inicial.textos.at(Dlg::IDC_DATA), "");
  const Estado& datas = Apos("Clica na data");
  EXPECT_EQ(datas.dica, "") << "a click hides the tip";
  EXPECT_EQ(datas.textos.at(Dlg::IDC_DATA), "05/03/26");
  EXPECT_EQ(datas.textos.at(Dlg::IDC_MES_ANO), "03/2026");
  EXPECT_EQ(Apos("Clica no arquivo").textos.at(Dlg::IDC_ARQUIVO), "C:\\Relatorios\\amostra.txt");
  // The state after the query list was confirmed: both the code and the name have reached the
  // sample's fields.
  const Estado& banco = Apos("Confirma com Enter");
  EXPECT_EQ(banco.textos.at(Dlg::IDC_BANCO), "341");
  EXPECT_EQ(banco.textos.at(Dlg::IDC_NOME_BANCO), "Itaú Unibanco");
  EXPECT_EQ(Apos("Clica na filial").textos.at(Dlg::IDC_NOME_FILIAL), "Matriz");
  EXPECT_EQ(Apos("Clica no tipo").textos.at(Dlg::IDC_TIPO), "Boleto");
  EXPECT_EQ(Apos("Clica no CPF").textos.at(Dlg::IDC_CPF), "111.444.777-35");
  EXPECT_EQ(Apos("Clica no CNPJ").textos.at(Dlg::IDC_CNPJ), "12.ABC.345/01DE-35");
  EXPECT_EQ(Apos("Clica na observação").textos.at(Dlg::IDC_OBSERVACAO), "Primeira linha\r\nSegunda linha");
  // The array gives column indexes from left to right: {1, 0} means the second column now stands
  // first.
  EXPECT_EQ(Apos("Arrasta o cabeçalho").ordemLista, (std::vector<int>{1, 0}));
  EXPECT_EQ(Apos("Clica no segundo título").linhaLista, 1);
  EXPECT_EQ(Apos("Escolhe Bancos").itemArvore, "Bancos");
  // The order is by amount: sorted as text, "1.500,00" would come before "80,50".
  EXPECT_EQ(Apos("Clica no cabeçalho Valor").valoresGrade,
            (std::vector<CString>{"Valor", "80,50", "310,25", "1.500,00", "12.000,00"}));
  EXPECT_EQ(Apos("Clica em Imprimir").textos.at(Dlg::IDC_IMPRESSAO), "Grade entregue ao visualizador.");

  std::vector<std::string> impressos;
  // The printed file's name is not known beforehand, so the folder is listed, leaving out its
  // ".keep" placeholder.
  for (const auto& arquivo : std::filesystem::directory_iterator(pasta_.Raiz() + "/c/Relatorios"))
    if (arquivo.path().filename() != ".keep") impressos.push_back(arquivo.path().filename().string());
  // Exactly one file must be there; the assertion also guards the index below.
  ASSERT_EQ(impressos.size(), 1u);
  const std::string impresso = pasta_.LeArquivo("c/Relatorios/" + impressos[0]);
  EXPECT_NE(impresso.find("*T|Amostra de controles - Títulos"), std::string::npos) << impresso;
  EXPECT_LT(impresso.find("80,50"), impresso.find("12.000,00")) << "printed in the order shown";
}

}  // namespace
