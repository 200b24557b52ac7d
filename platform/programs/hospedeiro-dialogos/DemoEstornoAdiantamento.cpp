/*
 * Runs a scripted reversal of advances and reports whether the dialog gave back two lines. The
 * supplier comes from an advance in the store, and a separate reading of that supplier's advances
 * fixes the amount to reverse before any window opens. The script is registered first, because
 * DoModal returns only once the dialog has closed. The lines are then taken from the dialog,
 * written to a text file in the gallery folder and counted for the result.
 */
#include "DemoEstornoAdiantamento.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CDadosSarvo.h"
#include "framework/CodigoMensal.h"
#include "framework/Formatacao.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemoAdiantamentos.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "ui/titles/CAdiantamentoDataHolder.h"
#include "ui/titles/DlgEstorno.h"
#include "win32/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr char SUBPASTA[] = "estorno_adiantamento";

std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// The supplier of the store's first advance to settle.
std::optional<LONG> FornecedorComAdiantamentos(const std::string& dados, const std::string& empresa)
{
  const Armazem armazem(dados);
  if (!armazem.Aberto()) return std::nullopt;
  Consulta consulta(armazem.Db(),
                    "SELECT imagem FROM lancamento WHERE empresa = ? AND transacao = ? AND numero >= ? ORDER BY numero"
                    " LIMIT 1",
                    empresa, TRANSACAO_ADIANTAMENTO_TESOURARIA, PRIMEIRO_LANCAMENTO_ADIANTAMENTOS_DEMO);
  // The number floor in the query leaves out treasury entries below the demo's own advances, and
  // the ordering picks the lowest number left. A store that doesn't open and a query without rows
  // both end as no supplier.
  if (!consulta.Proxima()) return std::nullopt;
  return RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Blob(0)).clienteFornecedor;
}

// The supplier as the register gives it.
QVCFRT Fornecedor(const std::string& empresa, LONG codigo)
{
  CDadosSarvo dados;
  dados.Inicializa(empresa.c_str(), USUARIO, SESSAO);
  dados.SetMostraErro(0);
  QVCFRT fornecedor{};
  // A failed read may leave the record partly filled, so it is cleared again. The type and account
  // number are set after this in either case, so the dialog still gets a record that points to the
  // supplier.
  if (dados.LeCFRT(static_cast<DWORD>(codigo), &fornecedor) != S_OK) fornecedor = QVCFRT{};
  fornecedor.tipo = 'F';
  fornecedor.numeroConta = codigo;
  return fornecedor;
}

// What the first two open advances can give back, as the dialog lists them.
std::vector<LONGLONG> Reversiveis(const std::string& empresa, LONG fornecedor)
{
  CAdiantamentoDataHolder holder;
  holder.Inicializa(empresa.c_str(), USUARIO, SESSAO);
  holder.SetPonteiroRecPag(nullptr);
  holder.SetPonteiroTesouraria(nullptr);
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  holder.LeAdiantamentos(fornecedor, 0, lancamentos, adiantamentos);
  std::vector<LONGLONG> valores;
  // One value per advance, in the order the holder lists them. DemoEstornoAdiantamento relies on
  // that order: entries 0 and 1 stand for the rows its script clicks.
  for (const tagREG_ADIANTAMENTOSPS& adiantamento : adiantamentos) {
    const LONGLONG reversivel = adiantamento.saldo.int64;
    valores.push_back(reversivel);
  }
  return valores;
}

// Rows count from 0. The point lies 4 pixels below the row's top edge, so row 1 is the header
// height plus one item height plus 4.
CPoint PontoDaLinha(int linha) { return CPoint(20, ALTURA_CABECALHO_LISTA + linha * ALTURA_ITEM_LISTA + 4); }

void GravaEstorno(const fs::path& arquivo, WORD quantidade, const tagREG_ADIANTAMENTO_TESPS* linhas)
{
  std::ofstream saida(arquivo, std::ios::binary);
  saida << "Linhas do estorno: " << quantidade << "\n";
  for (WORD i = 0; i < quantidade; ++i) {
    const tagREG_ADIANTAMENTO_TESPS& linha = linhas[i];
    saida << "  " << Terminal(FormataCodigoMensal(MontaCodigoMensal(linha.mesAno, static_cast<DWORD>(linha.numero))).Texto())
          << ": " << Terminal(FormataValor(CyDe(linha.valor.int64)).Texto()) << "\n";
  }
}

}  // namespace

bool DemoEstornoAdiantamento(const ContextoDemo& contexto)
{
  const std::optional<LONG> fornecedor = FornecedorComAdiantamentos(contexto.dados, contexto.empresa);
  const std::vector<LONGLONG> reversiveis =
      fornecedor ? Reversiveis(contexto.empresa, *fornecedor) : std::vector<LONGLONG>{};
  // Both the amount below and the script need two advances. A missing supplier also ends here,
  // since it gives an empty list, and that is why the optional can be dereferenced further down.
  if (reversiveis.size() < 2) {
    std::fprintf(stderr, "%s\n", Terminal("estorno de adiantamentos: o armazém não tem dois adiantamentos abertos").c_str());
    return false;
  }
  // All of the first advance and half of what the second can give back.
  const CY valor = CyDe(reversiveis[0] + reversiveis[1] / 2 / 100 * 100);

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Estorno de Adiantamentos");
  CDlgEstorno dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO);
  dlg.SetCFRT(Fornecedor(contexto.empresa, *fornecedor));
  dlg.SetValorEstorno(valor);
  RoteiroUsuario usuario;
  // The first row is marked, unmarked and marked again, so both rows are marked at OK. The
  // selection moves to the second row and back before the last marking, which makes the dialog
  // handle the first row as a fresh selection.
  usuario.AoAbrir(CDlgEstorno::IDD)
      .Executa(galeria.Passo("Abre o estorno: os adiantamentos abertos do fornecedor e o valor a estornar"))
      .Clica(CDlgEstorno::IDC_LISTA, PontoDaLinha(0))
      .Executa(galeria.Passo("Clica no primeiro adiantamento: propõe tudo o que ele pode devolver"))
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Marcar: o total marcado sobe"))
      .Clica(CDlgEstorno::IDC_LISTA, PontoDaLinha(1))
      .Executa(galeria.Passo("Clica no segundo: propõe o que ainda falta estornar"))
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Marcar: o total marcado fica igual ao valor do estorno"))
      .Clica(CDlgEstorno::IDC_LISTA, PontoDaLinha(0))
      .Executa(galeria.Passo("Clica de novo no primeiro: o botão passa a Desmarcar"))
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Desmarcar: o valor volta a faltar"))
      .Clica(CDlgEstorno::IDC_LISTA, PontoDaLinha(1))
      .Clica(CDlgEstorno::IDC_LISTA, PontoDaLinha(0))
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa(galeria.Passo("Seleciona outro adiantamento e de novo o primeiro, e marca outra vez"))
      .Clica(IDOK);
  const INT_PTR resultado = dlg.DoModal();
  // DoModal has returned and the window is gone, so this step carries an empty path in place of a
  // picture.
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o estorno vai para quem abriu o diálogo");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  // Both start empty, so nothing is written beyond a count of zero if the dialog leaves them
  // untouched.
  WORD quantidade = 0;
  tagREG_ADIANTAMENTO_TESPS* linhas = nullptr;
  dlg.GetEstorno(quantidade, linhas);
  // The array passes to the caller and is freed with delete[] when the function ends. The raw
  // pointer stays usable until then, as GravaEstorno needs.
  const std::unique_ptr<tagREG_ADIANTAMENTO_TESPS[]> dono(linhas);
  const fs::path arquivo = galeria.Pasta() / SUBPASTA / "estorno.txt";
  GravaEstorno(arquivo, quantidade, linhas);
  std::printf("  %s: %s\n", Terminal("linhas do estorno").c_str(), arquivo.c_str());
  return resultado == IDOK && quantidade == 2 && usuario.Falhas().empty();
}
