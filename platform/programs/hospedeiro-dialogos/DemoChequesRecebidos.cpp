/*
 * Drives four cheque dialogs in turn, each with a user script written before DoModal, and turns
 * the steps into gallery pictures. One treasury server is created first and serves the inclusion
 * and selection runs; the filter and the payment field run without being handed it. Cheque records
 * carry notes that must be released by hand, so each run that receives records frees the notes
 * before it drops the array. A run succeeds when the dialog ended as expected, the script had no
 * failures and any count or total it checks is right.
 */
#include "DemoChequesRecebidos.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "DialogoCampoCheques.h"
#include "data/BlocosServidor.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "ui/treasury/DlgChequeTerceiro.h"
#include "ui/treasury/DlgFiltroChequeTerceiro.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
// Bank 001, branch 1234, cheque 123456, account 012345-7.
constexpr const char* BANDA[] = {"00112348", "0001234565", "200001234574"};
constexpr std::size_t CHEQUES_MOSTRADOS = 12;

// Gives up the server through Release, since a COM object is counted by reference and must not be
// deleted. unique_ptr calls this only for a pointer that is not null.
struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};
using Tesouraria = std::unique_ptr<IQVZR_Tesouraria, LiberaServidor>;

// Returns a server already initialised for the company, or throws runtime_error, so callers need
// no check for null.
Tesouraria CriaTesouraria(const std::string& empresa)
{
  IQVZR_Tesouraria* servidor = nullptr;
  if (FAILED(CoCreateInstance(CLSID_QVZR_Tesouraria, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_Tesouraria,
                              reinterpret_cast<void**>(&servidor))))
    throw std::runtime_error("o servidor de tesouraria não foi criado");
  // Owned from here on, before Inicializa is tried: if that fails and the function throws, the
  // server is still released.
  Tesouraria tesouraria(servidor);
  const std::u16string largo = Cp1252ParaUtf16(empresa);
  // The length is passed explicitly, and the owner keeps the text alive through the Inicializa
  // call below.
  const BstrPtr bstrEmpresa(SysAllocStringLen(largo.c_str(), static_cast<UINT>(largo.size())));
  if (FAILED(tesouraria->Inicializa(bstrEmpresa.get(), USUARIO, SESSAO)))
    throw std::runtime_error("o servidor de tesouraria não foi inicializado");
  return tesouraria;
}

// The first cheques of the store, their notes the caller's.
std::vector<tagREG_CHEQUE_3PS> ChequesDoArmazem(IQVZR_Tesouraria& tesouraria)
{
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
  const REG_FILTRO_CHEQUES todos{};
  // A failed search gives an empty list rather than an error, and the selection demo has to cope
  // with that.
  if (FAILED(tesouraria.BuscaChequeTerceiro(todos, &bloco))) return {};
  std::vector<tagREG_CHEQUE_3PS> cheques = SoltaItens(bloco);
  // Notes past the twelfth cheque are released before resize drops their records, because
  // afterwards nothing could reach them. With 15 cheques this frees those at indexes 12, 13 and
  // 14; with 12 or fewer the loop does not run.
  for (std::size_t i = CHEQUES_MOSTRADOS; i < cheques.size(); ++i) cheques[i].observacoes.Libera();
  if (cheques.size() > CHEQUES_MOSTRADOS) cheques.resize(CHEQUES_MOSTRADOS);
  return cheques;
}

// A row's point in the grid's client area (rows from 1).
CPoint PontoDaLinha(int linha)
{
  // Aims 40 pixels right of the row header and at the middle of the row's height. Row 1 lies half
  // a row below the column header and row 2 one and a half, which holds while the grid is not
  // scrolled.
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 40,
                CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

// Prints every script failure even when the dialog result is the expected one, since either alone
// makes the run fail.
bool Relata(const RoteiroUsuario& usuario, INT_PTR resultado, INT_PTR esperado)
{
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == esperado && usuario.Falhas().empty();
}

bool DemoInclusao(const ContextoDemo& contexto, IQVZR_Tesouraria& tesouraria)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("cheques-inclusao", "Inclusão de Cheques de Terceiros");
  // Starts zeroed, so the fields not set below reach the dialog as zero.
  REG_INFO_CHEQUE_TERCEIRO informacao{};
  informacao.vencimentoLivre = 1;
  CDlgChequeTerceiro dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO, 0);
  dlg.SetModoCT(CDlgChequeTerceiro::MODO_INCLUSAO);
  // Only a plain pointer is handed over; the server belongs to DemoChequesRecebidos, which keeps
  // it until all the dialogs have run.
  dlg.SetPonteiroTesouraria(&tesouraria);
  dlg.SetInformacaoAdicional(informacao);
  RoteiroUsuario usuario;
  // The three pieces of the band go one after another into the same field, and the click on the
  // value field then moves the focus out of it before the picture is taken. The value is typed
  // without separators, as 1250, and Adicionar has to come before OK because the host later
  // expects one cheque back.
  usuario.AoAbrir(CDlgChequeTerceiro::IDD)
      .Executa(galeria.Passo("Abre a inclusão de cheques de terceiros"))
      .Clica(CDlgChequeTerceiro::IDC_BANDA)
      .Digita(BANDA[0]).Digita(BANDA[1]).Digita(BANDA[2])
      .Clica(CDlgChequeTerceiro::IDC_VALOR)
      .Executa(galeria.Passo("Digita a banda magnética: banco, agência, conta e número do cheque se preenchem"))
      .Digita("1250")
      .Clica(CDlgChequeTerceiro::IDC_VENCIMENTO).Digita("15/08/26")
      .Clica(CDlgChequeTerceiro::IDC_CPF_CNPJ).Digita("52998224725")
      .Clica(CDlgChequeTerceiro::IDC_CORRENTISTA).Digita("José da Silva")
      .Clica(CDlgChequeTerceiro::IDC_OBSERVACOES).Digita("Entregue no balcão")
      .Executa(galeria.Passo("Digita o valor 1.250,00, o vencimento, o CPF, o correntista e a observação"))
      .Clica(CDlgChequeTerceiro::IDC_ADICIONAR)
      .Executa(galeria.Passo("Clica em Adicionar: o cheque entra na lista e o total marcado é 1.250,00"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o hospedeiro lê o cheque incluído");
  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* cheques = nullptr;
  // Hands over an array the caller must free: first the notes of each record, then the array
  // itself. If nothing was marked and the pointer stays null, the loop is skipped and delete[]
  // does nothing.
  dlg.GetChequesMarcados(quantidade, cheques);
  for (WORD i = 0; i < quantidade; ++i) cheques[i].observacoes.Libera();
  delete[] cheques;
  std::printf("  %s: %u\n", Cp1252ParaUtf8("cheques incluídos").c_str(), static_cast<unsigned>(quantidade));
  // Relata stands first so that script failures are printed even when the count is wrong.
  return Relata(usuario, resultado, IDOK) && quantidade == 1;
}

bool DemoSelecao(const ContextoDemo& contexto, IQVZR_Tesouraria& tesouraria)
{
  std::vector<tagREG_CHEQUE_3PS> cheques = ChequesDoArmazem(tesouraria);
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("cheques-selecao", "Seleção de Cheques de Terceiro");
  REG_INFO_CHEQUE_TERCEIRO informacao{};
  // The amount to pay is the sum of the two cheques the script marks, so the marked total meets it
  // exactly. CY counts ten-thousandths: 100,00 and 250,00 are 1000000 and 2500000, giving 3500000,
  // or 350,00. With fewer than two cheques it stays zero.
  if (cheques.size() >= 2) informacao.valorPagar.int64 = cheques[0].valor.int64 + cheques[1].valor.int64;
  CDlgChequeTerceiro dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO, 0);
  dlg.SetModoCT(CDlgChequeTerceiro::MODO_SELECAO);
  dlg.SetChequesTerceiro(static_cast<WORD>(cheques.size()), cheques.data());
  dlg.SetInformacaoAdicional(informacao);
  // Releases the notes obtained from ChequesDoArmazem, only after the records were passed to the
  // dialog. The vector keeps its size, which the final check needs.
  for (tagREG_CHEQUE_3PS& cheque : cheques) cheque.observacoes.Libera();
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgChequeTerceiro::IDD)
      .Executa(galeria.Passo("Abre a seleção de cheques de terceiros para pagar"))
      .Clica(CDlgChequeTerceiro::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgChequeTerceiro::IDC_MARCAR)
      .Clica(CDlgChequeTerceiro::IDC_GRID, PontoDaLinha(2))
      .Clica(CDlgChequeTerceiro::IDC_MARCAR)
      .Executa(galeria.Passo("Marca os dois primeiros cheques: o total marcado é o valor a pagar"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o hospedeiro lê os cheques marcados");
  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* marcados = nullptr;
  dlg.GetChequesMarcados(quantidade, marcados);
  for (WORD i = 0; i < quantidade; ++i) marcados[i].observacoes.Libera();
  delete[] marcados;
  // Exactly two marked cheques are required only when the store had at least two to offer.
  return Relata(usuario, resultado, IDOK) && (cheques.size() < 2 || quantidade == 2);
}

// Reads nothing back from the dialog: the run is judged by its result and by the script's failures
// alone.
bool DemoFiltro(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("cheques-filtro", "Relatório – Tesouraria – Relação de Cheques de Terceiros");
  CDlgFiltroChequeTerceiro dlg(&contexto.principal);
  dlg.Inicializa(CString(contexto.empresa.c_str()), USUARIO, SESSAO);
  // Called before DoModal, so the choice is made by the time the script uses the ordering
  // controls.
  dlg.ExibirOrdenacao();
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgFiltroChequeTerceiro::IDD)
      .Executa(galeria.Passo("Abre o filtro do acompanhamento de cheques de terceiros"))
      .Escolhe(CDlgFiltroChequeTerceiro::IDC_TIPO_DATA, 1)
      .Clica(CDlgFiltroChequeTerceiro::IDC_DATA_INICIAL).Digita("01/06/26")
      .Clica(CDlgFiltroChequeTerceiro::IDC_DATA_FINAL).Digita("30/06/26")
      .Escolhe(CDlgFiltroChequeTerceiro::IDC_SITUACAO, 6)
      .Escolhe(CDlgFiltroChequeTerceiro::IDC_SEGUNDO, 5)
      .Executa(galeria.Passo("Escolhe vencimento de 01/06/26 a 30/06/26, situação Devolvido e agrupa por banco e situação"))
      .Escolhe(CDlgFiltroChequeTerceiro::IDC_TIPO_PESSOA, 1)
      .Clica(CDlgFiltroChequeTerceiro::IDC_CPF_CNPJ).Digita("52998224725")
      .Executa(galeria.Passo("Escolhe pessoa física e digita o CPF"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: o filtro fica guardado para a próxima vez");
  return Relata(usuario, resultado, IDOK);
}

bool DemoCampo(const ContextoDemo& contexto)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("cheques-campo", "Campo de Cheques de Terceiros");
  const RecursosDoModulo recursos(TabelaHospedeiroCampoCheques());
  CY aPagar{};
  // 1.500,00 as CY, which keeps four decimals: 1500 times 10000 is 15000000.
  aPagar.int64 = 1500LL * 10000;
  CDlgHospedeiroCampoCheques dlg(&contexto.principal, CString(contexto.empresa.c_str()), aPagar);
  CY total{};
  RoteiroUsuario usuario;
  // F4 opens the cheque dialog on top of this one, so the steps after it run once that dialog has
  // closed. The total is read in a step before OK, while the payment dialog and its field are
  // still open.
  usuario.AoAbrir(CDlgHospedeiroCampoCheques::IDD)
      .Executa(galeria.Passo("Abre o pagamento com o campo de cheques de terceiros"))
      .Clica(CDlgHospedeiroCampoCheques::IDC_CHEQUES)
      .Tecla(VK_F4)
      .Executa(galeria.Passo("Marcados os cheques, o campo mostra o total deles"))
      .Executa([&](CWnd&) { total = dlg.GetCampo().GetValor(); })
      .Clica(IDOK);
  // Script for the dialog opened by the field, not by this function. It is registered before
  // DoModal as well, since no code here runs between F4 and the opening.
  usuario.AoAbrir(CDlgChequeTerceiro::IDD)
      .Executa(galeria.Passo("Tecla F4 no campo: abrem-se os cheques em aberto para marcar"))
      .Clica(CDlgChequeTerceiro::IDC_GRID, PontoDaLinha(1))
      .Clica(CDlgChequeTerceiro::IDC_MARCAR)
      .Clica(CDlgChequeTerceiro::IDC_GRID, PontoDaLinha(2))
      .Clica(CDlgChequeTerceiro::IDC_MARCAR)
      .Executa(galeria.Passo("Marca os dois primeiros cheques e clica em OK"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  // The total only has to be above zero; it is not compared with the amount to pay or with the
  // cheques marked.
  return Relata(usuario, resultado, IDOK) && total.int64 > 0;
}

}  // namespace

bool DemoChequesRecebidos(const ContextoDemo& contexto)
{
  // An exception from here is not caught, so without a server none of the four dialogs is shown.
  const Tesouraria tesouraria = CriaTesouraria(contexto.empresa);
  // Each result is stored before they are combined. Calling the functions inside one && expression
  // would skip the later dialogs after the first failure.
  const bool inclusao = DemoInclusao(contexto, *tesouraria);
  const bool selecao = DemoSelecao(contexto, *tesouraria);
  const bool filtro = DemoFiltro(contexto);
  const bool campo = DemoCampo(contexto);
  return inclusao && selecao && filtro && campo;
}
