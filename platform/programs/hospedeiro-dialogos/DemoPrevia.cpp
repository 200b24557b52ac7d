/*
 * Shows the preview of marked settlements, the list of one title's settlements and the third-party
 * cheque grid, each under a scripted user. Two servers are created for the company: receivables
 * supplies titles settled in parts, which the first two dialogs share, and treasury supplies the
 * cheques. Scripts are registered before their dialogs run, and the dialogs' results are checked
 * against the data read at the start. Server creation throws on failure, while a title that can't
 * be read is left out.
 */
#include "DemoPrevia.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogoCheques.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "grid/CGXGridWnd.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/ArgumentosServidor.h"
#include "servers/demo/GeradorDemo.h"
#include "servers/demo/GeradorDemoPrevia.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "ui/titles/DlgConsultaBaixas.h"
#include "ui/titles/DlgPrevia.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr unsigned short PAGAMENTO = 3;
constexpr char MODO_SELECAO = 2;
constexpr char MODO_CONSULTA = 6;
constexpr WORD DIAS_DE_CHEQUES = 45;

std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};
template <class Interface>
using Servidor = std::unique_ptr<Interface, LiberaServidor>;

// The server of the class, initialised for the company.
template <class Interface>
Servidor<Interface> Cria(REFCLSID classe, REFIID interface, const std::string& empresa)
{
  Interface* servidor = nullptr;
  if (FAILED(CoCreateInstance(classe, nullptr, CLSCTX_INPROC_SERVER, interface, reinterpret_cast<void**>(&servidor))))
    throw std::runtime_error("um servidor da demonstração não foi criado");
  // Owned from here on, so a failed Inicializa releases the server as the exception leaves.
  Servidor<Interface> criado(servidor);
  const BstrPtr bstrEmpresa(NovoBstr(empresa));
  if (FAILED(criado->Inicializa(bstrEmpresa.get(), USUARIO, SESSAO)))
    throw std::runtime_error("um servidor da demonstração não foi inicializado");
  return criado;
}

struct TituloEmPartes {
  tagREG_RECPAGPS titulo{};
  std::vector<tagREG_BAIXAPS> baixas;  // texts freed
};

// Reads each title with all its settlements. A title is added only after its three reads succeed;
// a failure in any of them skips that title and goes on with the next.
std::vector<TituloEmPartes> LeTitulosEmPartes(const ContextoDemo& contexto, IQVZR_RecPag& recPag)
{
  std::vector<TituloEmPartes> titulos;
  for (const REG_PONTEIRO_PS& chave : TitulosEmPartesDemo(contexto.dados, contexto.empresa)) {
    TituloEmPartes lido;
    BSTR complemento = nullptr;
    if (recPag.BuscaTitulo(chave.numero, chave.mesAno, &lido.titulo, &complemento) != S_OK) continue;
    // The extra text comes back as a separate string owned by the caller, and nothing here uses
    // it.
    SysFreeString(complemento);
    WORD quantidade = 0;
    if (recPag.BuscaQuantidadeBaixas(chave.mesAno, chave.numero, &quantidade, nullptr) != S_OK) continue;
    // The server fills an array supplied by the caller, so the vector must have its full size
    // before the call.
    lido.baixas.resize(quantidade);
    if (recPag.BuscaRegistrosBaixa(chave.mesAno, chave.numero, quantidade, lido.baixas.data()) != S_OK) continue;
    // The texts are released here, because the records are later copied into other arrays and none
    // of those copies should have a text to free.
    for (tagREG_BAIXAPS& baixa : lido.baixas) baixa.texto.Libera();
    titulos.push_back(std::move(lido));
  }
  return titulos;
}

bool Previa(const ContextoDemo& contexto, const std::vector<TituloEmPartes>& titulos)
{
  // Settlements of the payable titles (type P) are joined into one vector, since MostraPrevia
  // takes a single contiguous array and its count.
  std::vector<tagREG_BAIXAPS> marcadas;
  for (const TituloEmPartes& titulo : titulos)
    if (titulo.titulo.tipo == 'P') marcadas.insert(marcadas.end(), titulo.baixas.begin(), titulo.baixas.end());
  std::printf("%s: %zu %s\n", Terminal("Prévia das baixas").c_str(), marcadas.size(), Terminal("baixa(s) marcada(s)").c_str());

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("previa", "Prévia das Baixas Marcadas");
  CDlgPrevia dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, PAGAMENTO);
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgPrevia::IDD)
      .Executa(galeria.Passo("Abre a prévia do pagamento dos títulos marcados: uma linha por conta, com o saldo de hoje, "
                             "o que será pago, o saldo que resulta e o que está agendado"))
      .Redimensiona(820, 360)
      .Executa(galeria.Passo("Aumenta a janela: a lista cresce e os botões acompanham"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.MostraPrevia(static_cast<unsigned short>(marcadas.size()), marcadas.data(), 1);
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: a prévia se fecha e guarda o tamanho e as colunas");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == IDOK && usuario.Falhas().empty();
}

bool ConsultaBaixas(const ContextoDemo& contexto, IQVZR_RecPag& recPag, const std::vector<TituloEmPartes>& titulos)
{
  // The first title is used below, so an empty list has to end here, as a failed demo.
  if (titulos.empty()) return false;
  const TituloEmPartes& escolhido = titulos.front();
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("consulta-baixas", "Consulta de baixas do título");
  CDlgConsultaBaixas dlg(&contexto.principal);
  RoteiroUsuario usuario;
  // One header plus one item height reaches the top of the second row, and 4 more pixels land
  // inside it.
  const CPoint segunda(30, ALTURA_CABECALHO_LISTA + ALTURA_ITEM_LISTA + 4);
  usuario.AoAbrir(CDlgConsultaBaixas::IDD)
      .Executa(galeria.Passo("Abre as baixas de um título pago em três partes: o residual cai a cada parte"))
      .Clica(CDlgConsultaBaixas::IDC_LISTA, segunda)
      .Executa(galeria.Passo("Clica na segunda baixa"))
      .Clica(IDOK);
  tagREG_BAIXAPS baixa{};
  const unsigned short tipo = escolhido.titulo.tipo == 'P' ? CDlgConsultaBaixas::TITULO_PAGAR : CDlgConsultaBaixas::TITULO_RECEBER;
  const INT_PTR resultado = dlg.ConsultaBaixas(tipo, escolhido.titulo, baixa, &recPag, contexto.empresa.c_str());
  // The dialog fills this record with the chosen settlement; its text is released once the dialog
  // is done, and the number compared below doesn't depend on it.
  baixa.texto.Libera();
  // The click on the second row must give back the second settlement as the server listed it. The
  // size test comes first so that index 1 exists.
  const bool certa = escolhido.baixas.size() > 1 && baixa.numeroBaixa == escolhido.baixas[1].numeroBaixa;
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o título recebe de volta a baixa escolhida");
  std::printf("  %s %ld\n", Terminal("baixa escolhida:").c_str(), static_cast<long>(baixa.numeroBaixa));
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == IDOK && certa && usuario.Falhas().empty();
}

// The cheques received in the last days, their notes the caller's.
std::vector<tagREG_CHEQUE_3PS> LeCheques(IQVZR_Tesouraria& tesouraria)
{
  REG_FILTRO_CHEQUES filtro{};
  // Only the start date is set; the rest of the filter stays zero. The window begins 45 days
  // before the demo's today.
  filtro.emissaoInicial = static_cast<WORD>(HojeDemo() - DIAS_DE_CHEQUES);
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
  if (tesouraria.BuscaChequeTerceiro(filtro, &bloco) != S_OK || bloco == nullptr) return {};
  const tagREG_CHEQUE_3PS* itens = bloco->itens.Resolve();
  // Copies the records but not the texts they point to. The array and the block are freed next,
  // while the texts live on and pass to the caller, who must release them.
  std::vector<tagREG_CHEQUE_3PS> cheques(itens, itens + bloco->quantidade);
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  // Those that went beyond available or cleared first, so the pictures show
  // the other situations.
  std::stable_partition(cheques.begin(), cheques.end(),
                        [](const tagREG_CHEQUE_3PS& cheque) { return cheque.situacao != 1 && cheque.situacao != 11; });
  return cheques;
}

// Rows count from 1, below the column header. The point is at half the row's height: with rows of
// 20 pixels, row 3 is the header plus 40 plus 10.
CPoint PontoDaLinha(int linha)
{
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 40,
                CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

// The first row (from 1) whose cheque has the situation; 0 when none.
int LinhaNaSituacao(const std::vector<tagREG_CHEQUE_3PS>& cheques, BYTE situacao)
{
  for (std::size_t i = 0; i < cheques.size(); ++i)
    if (cheques[i].situacao == situacao) return static_cast<int>(i + 1);
  return 0;
}

bool Cheques(const ContextoDemo& contexto, IQVZR_Tesouraria& tesouraria)
{
  std::vector<tagREG_CHEQUE_3PS> cheques = LeCheques(tesouraria);
  std::printf("%s: %zu\n", Terminal("Cheques de terceiros").c_str(), cheques.size());
  // Not used by name again, but it is declared before both dialogs and so stays alive until they
  // are gone.
  const RecursosDoModulo recursos(TabelaHospedeiroCheques());
  GaleriaDialogos& galeria = contexto.galeria;
  // The script clicks the third row, so fewer than three cheques can't count as success. The
  // dialogs still run.
  bool certo = cheques.size() >= 3;

  galeria.AdicionaDialogo("cheques-selecao", "Cheques de Terceiros: seleção");
  {
    CDlgHospedeiroCheques dlg(&contexto.principal, contexto.empresa.c_str(), MODO_SELECAO, cheques);
    RoteiroUsuario usuario;
    usuario.AoAbrir(CDlgHospedeiroCheques::IDD)
        .Executa(galeria.Passo("Abre a seleção de cheques recebidos de clientes"))
        .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(1))
        .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(3), true)
        .Executa(galeria.Passo("Clica no primeiro cheque e, com Ctrl, no terceiro"))
        .Tecla(VK_SPACE)
        .Executa(galeria.Passo("Tecla espaço: os dois ficam marcados e o total marcado soma os valores"))
        .Clica(IDOK);
    // DoModal comes first in the chain and the earlier result last, so the dialog opens even when
    // certo is already false.
    certo = dlg.DoModal() == IDOK && dlg.Marcados().size() == 2 && usuario.Falhas().empty() && certo;
    galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: os cheques marcados voltam ao diálogo que os pediu");
  }

  galeria.AdicionaDialogo("cheques-consulta", "Cheques de Terceiros: consulta");
  // The script needs a cheque in situation 1, the available one in its caption. LeCheques moved
  // those towards the end, so the row has to be searched for.
  const int linha = LinhaNaSituacao(cheques, 1);
  {
    CDlgHospedeiroCheques dlg(&contexto.principal, contexto.empresa.c_str(), MODO_CONSULTA, cheques);
    RoteiroUsuario usuario;
    // The menu choice is prepared before the script, because the right click opens the menu while
    // the dialog is running.
    usuario.EscolheMenu(CGridChequeTerceiro::ID_PAGO);
    usuario.AoAbrir(CDlgHospedeiroCheques::IDD)
        .Executa(galeria.Passo("Abre a consulta de cheques: a coluna Situação mostra onde cada um está"))
        .Clica(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(linha))
        .CliqueDireito(CDlgHospedeiroCheques::IDC_GRID, PontoDaLinha(linha))
        .Executa(galeria.Passo("Clica com o botão direito num cheque disponível e escolhe \"Pago\" no menu"))
        .Clica(IDOK);
    // With no available cheque the row is 0 and the dialog isn't opened at all. Otherwise just one
    // cheque must come back marked, its situation now 9 after choosing "Pago".
    certo = linha > 0 && dlg.DoModal() == IDOK && dlg.Marcados().size() == 1 && dlg.Marcados()[0].situacao == 9 &&
            usuario.Falhas().empty() && certo;
    galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o cheque volta marcado com a nova situação, Pago");
  }
  // Both dialogs were given these cheques, so their notes are released only after the second one
  // is gone.
  for (tagREG_CHEQUE_3PS& cheque : cheques) cheque.observacoes.Libera();
  return certo;
}

}  // namespace

bool DemoPrevia(const ContextoDemo& contexto)
{
  const auto recPag = Cria<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag, contexto.empresa);
  const auto tesouraria = Cria<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria, contexto.empresa);
  const std::vector<TituloEmPartes> titulos = LeTitulosEmPartes(contexto, *recPag);
  // Each result is kept in its own variable, so all three demos run whatever the earlier ones
  // returned.
  const bool previa = Previa(contexto, titulos);
  const bool baixas = ConsultaBaixas(contexto, *recPag, titulos);
  const bool cheques = Cheques(contexto, *tesouraria);
  return previa && baixas && cheques;
}
