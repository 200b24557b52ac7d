/*
 * Builds an editor window with two classification panels, one for a payable title and one for a
 * treasury entry, and lets a scripted user fill both. The panels are initialised, loaded, driven
 * and read back in that order; the entry's panel is driven from inside the title's script. The
 * title's lines are then stored as text under a key made from its month and number, loaded into
 * the same panel and read again. Success needs both documents accepted, no script failures and
 * equal text before and after the round trip.
 */
#include "DemoClassificacao.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "mfc/CWinThread.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemo.h"
#include "ui/classification/DlgClassificacao.h"
#include "ui/classification/DlgClassificacaoHospedeiro.h"
#include "win32/CodePage.h"

namespace {

namespace fs = std::filesystem;
using Painel = CDlgClassificacao;

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr WORD FILIAL = 1;
constexpr LONG NUMERO_GRAVADO = 9001;
constexpr char SUBPASTA[] = "classificacao";

// Whole reais as CY, which counts ten-thousandths: 1250 becomes 12500000.
CY Reais(LONGLONG reais)
{
  CY valor{};
  valor.int64 = reais * 10000;
  return valor;
}

// The editor's window is the main window while the demo runs: the panels
// ask it for the stored lines.
class JanelaPrincipalTemporaria {
public:
  // The initialiser saves the old main window before the body replaces it; the destructor depends
  // on that order.
  explicit JanelaPrincipalTemporaria(CWnd& janela) : m_anterior(AfxGetThread()->m_pMainWnd)
  {
    AfxGetThread()->m_pMainWnd = &janela;
  }
  // Restores the old window on every way out, early returns included. Copying is disabled because
  // a second object would restore it again at another moment.
  ~JanelaPrincipalTemporaria() { AfxGetThread()->m_pMainWnd = m_anterior; }
  JanelaPrincipalTemporaria(const JanelaPrincipalTemporaria&) = delete;
  JanelaPrincipalTemporaria& operator=(const JanelaPrincipalTemporaria&) = delete;

private:
  CWnd* m_anterior;
};

// Types a line: the account, "Valor" and a click on "Adicionar".
Roteiro& DigitaLinha(Roteiro& roteiro, const char* conta, const char* valor)
{
  // Returns the script after the value is typed, so the caller chains what follows, such as a
  // picture or the click on Adicionar.
  return roteiro.Clica(Painel::IDC_CONTA).Digita(conta).Clica(Painel::IDC_VALOR).Digita(valor);
}

void GravaTexto(const fs::path& arquivo, const std::string& texto)
{
  std::ofstream saida(arquivo, std::ios::binary);
  // Makes line ends visible: each CR or LF is written as a tag followed by a real line break, so
  // "A", CR, LF, "B" gives the lines "A<CR>", "<LF>" and "B". Binary mode keeps those breaks as
  // written.
  for (const char c : texto) saida << (c == '\r' ? std::string("<CR>\n") : c == '\n' ? std::string("<LF>\n") : std::string(1, c));
}

}  // namespace

bool DemoClassificacao(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Classificação Contábil (painel do editor)");
  CJanelaHospedeira editor;
  if (!editor.Cria("Editor de título e lançamento")) return false;
  // Declared after the editor, so it is destroyed first and the thread is not left pointing at a
  // window already gone.
  const JanelaPrincipalTemporaria principal(editor);
  ClassificacoesDoHospedeiro guardadas;
  // Captures the store by reference, so lines put into it later by Guarda are found when a panel
  // asks.
  editor.Responde(WM_BUSCA_CLASSIFICACAO, [&](WPARAM w, LPARAM l) { return guardadas.Responde(w, l); });

  const char* const empresa = contexto.empresa.c_str();
  Painel titulo;
  Painel lancamento;
  if (!editor.IncluiPainel(titulo, Painel::IDD, "Classificação") ||
      !editor.IncluiPainel(lancamento, Painel::IDD, "Classificação do Lançamento") || !editor.IncluiBotoes())
    return false;
  titulo.Inicializa(empresa, USUARIO, SESSAO, Painel::TIPO_PAGAR, FALSE, REG_MESTRE_RECPAGPS{}, TRUE, 0, TRUE, TRUE, FALSE);
  lancamento.Inicializa(empresa, USUARIO, SESSAO, Painel::TIPO_LANCAMENTO, FALSE, REG_MESTRE_RECPAGPS{}, TRUE, 0, TRUE,
                        TRUE, FALSE);

  tagREG_RECPAGPS pagar{};
  // The script's two lines, 750,00 and 500,00, add up to this value.
  pagar.valorTitulo = Reais(1250);
  pagar.filial = FILIAL;
  pagar.emissao = HojeDemo();
  pagar.tipo = 'P';
  titulo.SetDados(pagar, 1);
  tagREG_TESOURARIAPS entrada{};
  entrada.valor = Reais(80);
  entrada.filial = FILIAL;
  entrada.dataLancamento = HojeDemo();
  entrada.transacao = 2;
  entrada.previsao = 'N';
  lancamento.SetDados(entrada);

  const HWND janela = editor.m_hWnd;
  INT_PTR resultadoLancamento = 0;
  // The words are copied into the step because it runs later, when the argument no longer exists.
  // The picture is of the whole editor window, not of the page the step receives.
  const auto passo = [&](std::string palavras) {
    return [&galeria, janela, palavras](CWnd&) { galeria.AdicionaPasso(janela, palavras); };
  };
  RoteiroUsuario usuario;
  // Answers message boxes with OK; a box left open would hold up the script.
  usuario.RespondeCaixa(IDOK);
  // Both panels share one dialog id, so their scripts are registered in the order the panels are
  // driven: the title first, the entry second.
  Roteiro& roteiroTitulo = usuario.AoAbrir(Painel::IDD);
  roteiroTitulo.Executa(passo("Abre o editor de um título a pagar de 1.250,00 na página Classificação"));
  // The refused account is completed rather than retyped: End moves the caret behind "4.1" and
  // ".01" makes it "4.1.01".
  DigitaLinha(roteiroTitulo, "4.1", "100")
      .Executa(passo("Digita a conta 4.1, que não aceita títulos a pagar: \"Conta inválida.\" e nada entra"))
      .Clica(Painel::IDC_CONTA)
      .Tecla(VK_END)
      .Digita(".01")
      .Clica(Painel::IDC_VALOR)
      .Digita("750")
      .Executa(passo("Corrige para 4.1.01 Material de Escritório e digita 750,00"))
      .Clica(Painel::IDC_ADICIONAR)
      .Executa(passo("Clica em Adicionar: a linha entra na grade e faltam 500,00"));
  // Putting the focus on the last field lets a single Tab leave the page. Conduz then runs the
  // entry's whole script inside this step, and only after it returns does the space key end the
  // title's own run.
  DigitaLinha(roteiroTitulo, "4.1.02", "500")
      .Clica(Painel::IDC_ADICIONAR)
      .Executa(passo("Adiciona 4.1.02 Aluguel com 500,00: o valor informado fecha o documento"))
      .Executa([&](CWnd&) { titulo.GetLastDlgTabItem()->SetFocus(); })
      .Tecla(VK_TAB)
      .Executa(passo("Tab no último campo da página passa à classificação do lançamento"))
      .Executa([&](CWnd&) { resultadoLancamento = editor.Conduz(lancamento); })
      .Tecla(VK_SPACE);
  Roteiro& roteiroLancamento = usuario.AoAbrir(Painel::IDD);
  DigitaLinha(roteiroLancamento, "4.2.01", "80")
      .Clica(Painel::IDC_ADICIONAR)
      .Executa(passo("Classifica o lançamento de 80,00 em 4.2.01 Tarifas Bancárias"))
      .Executa([&](CWnd&) { lancamento.GetLastDlgTabItem()->SetFocus(); })
      .Tecla(VK_TAB)
      .Executa(passo("Tab na última página leva ao OK do editor"))
      .Tecla(VK_SPACE);
  const INT_PTR resultadoTitulo = editor.Conduz(titulo);
  galeria.AdicionaPasso(fs::path(), "Aperta OK: o editor lê a classificação dos dois painéis");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  CContaFin contaTitulo;
  CContaFin contaLancamento;
  // The panels are read only if both ended with OK. Otherwise the two accounts keep their initial
  // state, and the steps below still run and write their files.
  const bool aceitos = resultadoTitulo == IDOK && resultadoLancamento == IDOK &&
                       titulo.GetDados(&pagar, contaTitulo, TRUE) && lancamento.GetDados(&entrada, CString(), contaLancamento);

  // The title as stored: its number, its two lines kept as the server keeps them.
  pagar.numero = NUMERO_GRAVADO;
  pagar.quantidadeContabeis = contaTitulo.GetQtdeContabeis();
  // The key joins the month of issue and the number. Storing, reopening and both text comparisons
  // must use this same key.
  const DWORD codigo = MontaCodigoMensal(DataParaMesAno(pagar.emissao), NUMERO_GRAVADO);
  // Every line gets the number and month of the title it belongs to, in place of what the unsaved
  // title had.
  for (WORD i = 0; i < contaTitulo.GetQtdeContabeis(); ++i) {
    contaTitulo.GetContabeis()[i].lNumero = NUMERO_GRAVADO;
    contaTitulo.GetContabeis()[i].iMesAno = DataParaMesAno(pagar.emissao);
  }
  // Must come before SetDados, because the reopened panel asks the editor for the lines and the
  // answer comes from this store.
  guardadas.Guarda(codigo, contaTitulo);
  titulo.SetDados(pagar, 1);
  // The walk ended on the entry's page, so the title's page is brought forward before the picture.
  editor.SelecionaPainel(0);
  galeria.AdicionaPasso(janela, "Reabre o título gravado: as linhas voltam do texto que o servidor guarda");
  CContaFin relida;
  const bool relido = titulo.GetDados(&pagar, relida, TRUE);
  ClassificacoesDoHospedeiro devolvida;
  // The lines read again are turned to text in a separate store, so the first text stays untouched
  // for the comparison.
  devolvida.Guarda(codigo, relida);

  const fs::path pasta = galeria.Pasta() / SUBPASTA;
  GravaTexto(pasta / "titulo.txt", guardadas.Texto(codigo));
  ClassificacoesDoHospedeiro textoLancamento;
  // The entry has no number here, so zero serves as the key; Guarda and Texto only have to agree
  // on it.
  textoLancamento.Guarda(0, contaLancamento);
  GravaTexto(pasta / "lancamento.txt", textoLancamento.Texto(0));
  const bool igual = relido && devolvida.Texto(codigo) == guardadas.Texto(codigo);
  std::printf("  %s: %s\n", Cp1252ParaUtf8("classificação relida byte a byte").c_str(), Cp1252ParaUtf8(igual ? "sim" : "NÃO").c_str());
  return aceitos && igual && usuario.Falhas().empty();
}
