/*
 * Finds a customer with a used credit in the store and drives two dialogs over that customer: the
 * credit query, then the settlement that pays with credits. Both follow one pattern: a script is
 * registered for the dialog's id, the modal call plays it, and the exit code and the script's
 * failures decide the result. The settlement first reads the open credits, the balance and the
 * customer's record through the receivables server and a connection, and hands them to the dialog.
 * After OK the marked credits are read back from the dialog object and written to a text file.
 */
#include "DemoCreditos.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/CInterfacePtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/Formatacao.h"
#include "grid/CGXGridWnd.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "ui/titles/CBaixaCreditoDlg.h"
#include "ui/titles/CCreditoDlg.h"
#include "davrelio/CConexaoCFRTGrupo.h"
#include "win32/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr char RAZAO_SOCIAL[] = "Travessol Comércio e Indústria Ltda";
// The settlement the credits pay part of: its net value, in CY units.
constexpr LONGLONG LIQUIDO_BAIXA = 1500 * 10000LL;

// The program's texts are in code page 1252, so what goes to the console or to a text file is
// converted to UTF-8 here.
std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// The middle of row `linha` (from 1) of a grid.
CPoint NaLinha(int linha)
{
  // Half a row is added so the click lands inside the row and not on its border. Row 1 gives the
  // header height plus half a row, row 2 the header plus one and a half. It holds only while the
  // grid is not scrolled.
  return CPoint(40, CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

struct ClienteComCredito {
  LONG conta = 0;
  std::string chave;  // the text a user types in the customer field
};

// The customer of the latest credit that has been used in part.
std::optional<ClienteComCredito> ClienteComCreditoUsado(const std::string& dados, const std::string& empresa)
{
  const Armazem armazem(dados);
  // EXISTS matches uses to credits by company and key, so a credit used several times still counts
  // once. The descending key with LIMIT 1 leaves the used credit with the highest key.
  Consulta consulta(armazem.Db(),
                    "SELECT c.pessoa FROM credito c WHERE c.empresa = ?1 AND EXISTS (SELECT 1 FROM uso_credito u"
                    " WHERE u.empresa = c.empresa AND u.chave = c.chave) ORDER BY c.chave DESC LIMIT 1",
                    empresa);
  if (!consulta.Proxima()) return std::nullopt;
  ClienteComCredito cliente;
  cliente.conta = static_cast<LONG>(consulta.Inteiro(0));
  const std::optional<_RegContaPS> conta = ArmazemPlano(armazem.Db(), empresa).LeConta(cliente.conta);
  // A customer whose account cannot be read ends like an empty query, since without its key the
  // script would have nothing to type.
  if (!conta) return std::nullopt;
  // strnlen bounds the read to the field, so a key that fills it with no terminator is still
  // copied correctly.
  cliente.chave.assign(conta->chave, strnlen(conta->chave, sizeof conta->chave));
  return cliente;
}

using RecPagPtr = CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag>;

// The customer's credits as a host reads them for a settlement, the open
// ones only.
std::vector<REG_CREDITO_PS> CreditosAbertos(IQVZR_RecPag& recPag, LONG cliente)
{
  REG_FILTRO_CREDITOS filtro{};
  filtro.pessoa = cliente;
  REG_QUANTIDADE_CREDITOS resposta{};
  const HRESULT contou = recPag.BuscaQuantidadeCreditos(filtro, &resposta);
  // Takes over the pointer block before the result is tested, so it is released on every return,
  // the early ones included. The same pointers are then passed to BuscaCreditos to read the
  // records they stand for.
  const MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros(resposta.ponteiros.Solta());
  if (FAILED(contou) || resposta.quantidade <= 0) return {};
  std::vector<REG_CREDITO_PS> creditos(static_cast<std::size_t>(resposta.quantidade));
  if (FAILED(recPag.BuscaCreditos(resposta.quantidade, ponteiros.get(), creditos.data(), MODO_CREDITOS_EDICAO)))
    return {};
  // Drops credits with nothing left. The grid rows clicked by DemoBaixa and its test for a second
  // credit both count on this filtered list.
  std::erase_if(creditos, [](const REG_CREDITO_PS& credito) { return credito.saldo.int64 <= 0; });
  return creditos;
}

// Plays the query from opening to Cancel. The two tabs pass over the period fields, leaving the
// dates as they opened, and the third leaves the customer field, which is what makes the list
// load. Cancel is the expected way out, so IDCANCEL means success here.
bool DemoConsulta(const ContextoDemo& contexto, const ClienteComCredito& cliente)
{
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("consulta_credito", "Consulta de Créditos por Devolução");
  RoteiroUsuario usuario;
  usuario.AoAbrir(CCreditoDlg::IDD)
      .Executa(galeria.Passo("Abre a consulta de créditos: a data final é hoje, a inicial fica vazia"))
      .Tecla(VK_TAB)
      .Tecla(VK_TAB)
      .Digita(cliente.chave.c_str())
      .Executa(galeria.Passo("Digita o cliente " + cliente.chave))
      .Tecla(VK_TAB)
      .Executa(galeria.Passo("Sai do campo do cliente: os créditos e as baixas que os usaram aparecem com o saldo"))
      .Clica(CCreditoDlg::IDC_IMPRIMIR)
      .Executa(galeria.Passo("Clica em Imprimir: a lista vai para o visualizador de relatórios"))
      .Clica(IDCANCEL);
  const int resultado = ZRConsultaCreditoDlg(contexto.empresa.c_str(), USUARIO, SESSAO, RAZAO_SOCIAL);
  galeria.AdicionaPasso(fs::path(), "Clica em Cancelar: a consulta se fecha");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == IDCANCEL && usuario.Falhas().empty();
}

void GravaCreditosUsados(const fs::path& arquivo, const CBaixaCreditoDlg& dlg)
{
  LONG quantidade = 0;
  tagREG_ADIANTAMENTOSPS* usos = nullptr;
  dlg.GetCreditos(quantidade, usos);
  // The array handed out by GetCreditos belongs to the caller; this releases it with delete[] when
  // the function ends.
  const std::unique_ptr<tagREG_ADIANTAMENTOSPS[]> dono(usos);
  std::ofstream saida(arquivo, std::ios::binary);
  saida << Terminal("Créditos usados: ") << quantidade << "\n";
  for (LONG i = 0; i < quantidade; ++i) {
    CY valor{};
    LONG credito = 0;
    WORD mesAno = 0;
    // The fields are taken by byte position: the 8-byte value at 0, the 4-byte credit number at 20
    // and the 2-byte month/year at 24. memcpy is used because those positions need not suit the
    // types' alignment. A change in the record's layout would shift these values without a compile
    // error.
    const auto* bytes = reinterpret_cast<const BYTE*>(&usos[i]);
    std::memcpy(&valor, bytes, sizeof valor);
    std::memcpy(&credito, bytes + 20, sizeof credito);
    std::memcpy(&mesAno, bytes + 24, sizeof mesAno);
    saida << Terminal("  crédito ") << credito << Terminal(" (mês/ano ") << mesAno << "): "
          << Terminal(static_cast<const char*>(FormataValor(valor))) << "\n";
  }
  saida << "Total marcado: " << Terminal(static_cast<const char*>(FormataValor(dlg.GetTotalMarcado()))) << "\n";
}

// Server failures throw, while a script that goes wrong only returns false. The server must be
// initialized with company, user and session before the credits and the balance are read.
bool DemoBaixa(const ContextoDemo& contexto, const ClienteComCredito& cliente)
{
  RecPagPtr recPag;
  if (FAILED(recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO)))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi criado");
  const BstrPtr empresa(ConverteParaBSTR(contexto.empresa.c_str()));
  if (FAILED(recPag->Inicializa(empresa.get(), USUARIO, SESSAO)))
    throw std::runtime_error("o servidor de contas a receber/pagar não foi inicializado");
  const std::vector<REG_CREDITO_PS> creditos = CreditosAbertos(*recPag, cliente.conta);
  CY saldo{};
  if (FAILED(recPag->BuscaSaldoCreditos(cliente.conta, &saldo)))
    throw std::runtime_error("o saldo de créditos do cliente não foi lido");
  QVCFRT registro;
  std::memset(&registro, 0, sizeof registro);
  CConexaoCFRTGrupo conexao;
  conexao.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO);
  conexao.Le(cliente.conta, registro);
  std::printf("%s %s: %zu %s\n", Terminal("Baixa com créditos de").c_str(), cliente.chave.c_str(), creditos.size(),
              Terminal("crédito(s) em aberto").c_str());

  // The host's calling order.
  CY liquido{};
  // CY counts ten-thousandths, so 1,500.00 is stored as 15,000,000.
  liquido.int64 = LIQUIDO_BAIXA;
  CBaixaCreditoDlg dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO);
  dlg.SetCFRT(registro);
  dlg.SetSaldoFornecedor(saldo);
  dlg.SetDados(liquido, liquido);
  dlg.SetBaixa(tagREG_BAIXAPS{});
  dlg.SetCreditos(static_cast<unsigned>(creditos.size()), creditos.data());

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("baixa_credito", "Baixa de Créditos por Devolução");
  RoteiroUsuario usuario;
  // The reference is kept so that later steps can be appended to the same script, the middle ones
  // only when there is a second credit. All of them must be added before DoModal, which plays
  // them.
  Roteiro& roteiro = usuario.AoAbrir(CBaixaCreditoDlg::IDD)
                         .Executa(galeria.Passo("Abre a baixa de 1.500,00 com os créditos em aberto do cliente"))
                         .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
                         .Executa(galeria.Passo("Clica no primeiro crédito: o valor proposto é o que resta dele"))
                         .Clica(CBaixaCreditoDlg::IDC_MARCAR)
                         .Executa(galeria.Passo("Clica em Marcar: o total marcado sobe e o total a receber desce"));
  if (creditos.size() > 1)
    roteiro.Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(2))
        .Executa(galeria.Passo("Clica no segundo crédito: o valor proposto é o menor entre o saldo e o que falta"))
        .Clica(CBaixaCreditoDlg::IDC_MARCAR)
        .Executa(galeria.Passo("Clica em Marcar"));
  roteiro.Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Executa(galeria.Passo("Clica de novo no primeiro crédito: o botão passa a Desmarcar"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o programa lê os créditos marcados");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  // The folder name repeats the one given to AdicionaDialogo, so the file lands beside the
  // pictures. An ofstream creates no folders, so it must exist by now.
  const fs::path arquivo = galeria.Pasta() / "baixa_credito" / "creditos.txt";
  GravaCreditosUsados(arquivo, dlg);
  std::printf("  %s: %s\n", Terminal("créditos lidos de volta").c_str(), arquivo.c_str());
  return resultado == IDOK && usuario.Falhas().empty();
}

}  // namespace

bool DemoCreditos(const ContextoDemo& contexto)
{
  const std::optional<ClienteComCredito> cliente = ClienteComCreditoUsado(contexto.dados, contexto.empresa);
  if (!cliente) {
    std::fprintf(stderr, "%s\n", Terminal("nenhum cliente com crédito usado na base").c_str());
    return false;
  }
  // Each result goes to its own variable so that the settlement still runs, and leaves its
  // pictures, when the query fails.
  const bool consulta = DemoConsulta(contexto, *cliente);
  const bool baixa = DemoBaixa(contexto, *cliente);
  return consulta && baixa;
}
