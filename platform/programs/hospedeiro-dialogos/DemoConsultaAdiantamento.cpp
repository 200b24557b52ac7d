/*
 * Finds a customer with an advance in the store and shows that customer's advances in the query
 * dialog, with a scripted user. The account key and the entry date are read from the store first,
 * because the script types both. The script queries by account, then again with a start date,
 * prints and leaves with Cancel, which is the expected end. The grid's lines are counted during
 * the script to prove that the query found something.
 */
#include "DemoConsultaAdiantamento.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "framework/Datas.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemoConsultaAdiantamento.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "ui/controls/CGridConsultaAdiantamento.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/titles/DlgConsultaAdiantamento.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;

std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// The customer of the store's first customer advance: the key text a user
// types, and the day the advance was entered.
struct Cliente {
  // Text in the system's code page, typed into the account field as it is.
  std::string chave;
  WORD dataAdiantamento = 0;
};

// Gives nothing when the store does not open, when no advance matches or when the advance's
// account is not in the plan; the caller treats the three alike.
std::optional<Cliente> ClienteComAdiantamento(const std::string& dados, const std::string& empresa)
{
  const Armazem armazem(dados);
  if (!armazem.Aberto()) return std::nullopt;
  // Takes the lowest number at or above the demo's first query entry, so the same store gives the
  // same customer on each run.
  Consulta consulta(armazem.Db(),
                    "SELECT imagem FROM lancamento WHERE empresa = ? AND transacao = ? AND numero >= ? ORDER BY numero"
                    " LIMIT 1",
                    empresa, static_cast<LONG>(TRANSACAO_ADIANTAMENTO_CLIENTE),
                    PRIMEIRO_LANCAMENTO_CONSULTA_ADIANTAMENTO_DEMO);
  if (!consulta.Proxima()) return std::nullopt;
  const auto adiantamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Blob(0));
  const std::optional<_RegContaPS> conta = ArmazemPlano(armazem.Db(), empresa).LeConta(adiantamento.clienteFornecedor);
  if (!conta) return std::nullopt;
  Cliente cliente;
  // The key is a fixed array that may be filled to its end without a terminator, so the search for
  // one stops at the array's size.
  cliente.chave.assign(conta->chave, strnlen(conta->chave, sizeof conta->chave));
  cliente.dataAdiantamento = adiantamento.dataLancamento;
  return cliente;
}

}  // namespace

bool DemoConsultaAdiantamento(const ContextoDemo& contexto)
{
  // Checked before the gallery entry is added, so a store without advances leaves no empty dialog
  // there.
  const std::optional<Cliente> cliente = ClienteComAdiantamento(contexto.dados, contexto.empresa);
  if (!cliente) {
    std::fprintf(stderr, "%s\n", Terminal("consulta de adiantamentos: o armazém não tem adiantamentos de clientes").c_str());
    return false;
  }
  // The start date is the advance's own day, so the second query still includes it.
  const std::string inicio = DataCurta(cliente->dataAdiantamento).Texto();
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("consulta_adiantamento", "Consulta de Adiantamentos");
  CDlgConsultaAdiantamento dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, 0);
  std::size_t linhas = 0;
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgConsultaAdiantamento::IDD)
      .Executa(galeria.Passo("Abre a consulta de adiantamentos: Cliente vem marcado, a lista está vazia"))
      .Clica(CDlgConsultaAdiantamento::IDC_CONTA)
      .Digita(cliente->chave.c_str())
      .Executa(galeria.Passo("Digita a conta do cliente " + cliente->chave))
      .Tecla(VK_TAB)
      .Executa([&](CWnd& janela) {
        // Counted here, after Tab has left the account field and run the query, because the grid
        // can be read only while the dialog is open. The later query with the period does not
        // change this count.
        linhas = dlg.GetGrid()->LeTextosVisiveis().size();
        galeria.Passo("Sai do campo da conta: o adiantamento, as baixas feitas com ele e o estorno aparecem com o "
                      "saldo, e os totais embaixo")(janela);
      })
      .Clica(CDlgConsultaAdiantamento::IDC_DATA_INICIAL)
      .Digita(inicio.c_str())
      .Executa(galeria.Passo("Digita a data inicial " + inicio + ", o dia do adiantamento"))
      .Clica(CDlgConsultaAdiantamento::IDC_CONTA)
      .Tecla(VK_TAB)
      .Executa(galeria.Passo("Volta à conta e sai dela: a consulta se refaz com o período"))
      .Clica(CDlgConsultaAdiantamento::IDC_IMPRIMIR)
      .Executa(galeria.Passo("Clica em Imprimir: a lista vai para o visualizador de relatórios"))
      .Clica(IDCANCEL);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em Cancelar: a consulta se fecha");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  // Cancel is the right result here, as the dialog only shows data. One visible line or none
  // counts as failure, even if the script ran without faults.
  return resultado == IDCANCEL && linhas > 1 && usuario.Falhas().empty();
}
