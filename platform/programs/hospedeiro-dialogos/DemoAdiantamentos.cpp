/*
 * Shows the settlement of supplier advances as a user reaches it: by pressing F4 in an advance
 * field. A case read from the store supplies the supplier and title that prepare the field, and a
 * scripted user then works the dialog while the gallery takes its pictures. The field is the link
 * between the parts: it opens the dialog, holds the choice afterwards and is read back for the
 * output file and for the verdict.
 */
#include "DemoAdiantamentos.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/CDadosSarvo.h"
#include "framework/CodigoMensal.h"
#include "framework/Formatacao.h"
#include "grid/CGXGridWnd.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemoAdiantamentos.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "ui/controls/CAdiantamentoEdit.h"
#include "ui/titles/DlgAdiantamentos.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
constexpr UINT ID_CAMPO = 4101;
constexpr char SUBPASTA[] = "adiantamentos";

namespace fs = std::filesystem;

std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// The first tied advance of the demo's advances to settle, and its title.
struct Caso {
  LONG fornecedor = 0;
  tagREG_RECPAGPS titulo{};
  REG_PONTEIRO_PS chave{};
};

// Returns the first advance, in number order, whose title can be read. A store that does not open
// gives the same empty answer as one without a suitable advance. The case is copied out by value,
// so it outlives the store opened here.
std::optional<Caso> LeCaso(const std::string& dados, const std::string& empresa)
{
  const Armazem armazem(dados);
  if (!armazem.Aberto()) return std::nullopt;
  // The lower bound on the number leaves out advances entered before the demo's own range.
  Consulta consulta(armazem.Db(),
                    "SELECT imagem FROM lancamento WHERE empresa = ? AND transacao = ? AND numero >= ? ORDER BY numero",
                    empresa, TRANSACAO_ADIANTAMENTO_TESOURARIA, PRIMEIRO_LANCAMENTO_ADIANTAMENTOS_DEMO);
  const ArmazemRecPag recPag(armazem.Db(), empresa);
  while (consulta.Proxima()) {
    const auto adiantamento = RegistroSemTextos<tagREG_TESOURARIAPS>(consulta.Blob(0));
    const DWORD codigo = static_cast<DWORD>(adiantamento.codigoMensalTitulo);
    // Zero means no title is tied to the advance.
    if (codigo == 0) continue;
    Caso caso;
    caso.fornecedor = adiantamento.clienteFornecedor;
    // The monthly code packs month/year and number together; the title is looked up by the two
    // parts.
    caso.chave = REG_PONTEIRO_PS{GetMesAnoCodigoMensal(codigo), static_cast<LONG>(GetNumeroCodigoMensal(codigo))};
    const std::optional<tagREG_RECPAGPS> titulo = recPag.LeTitulo(caso.chave.mesAno, caso.chave.numero);
    if (!titulo) continue;
    caso.titulo = *titulo;
    return caso;
  }
  return std::nullopt;
}

// The supplier as the register gives it; its code alone when it has none.
QVCFRT Fornecedor(const std::string& empresa, LONG codigo)
{
  CDadosSarvo dados;
  dados.Inicializa(empresa.c_str(), USUARIO, SESSAO);
  dados.SetMostraErro(0);
  QVCFRT fornecedor{};
  if (dados.LeCFRT(static_cast<DWORD>(codigo), &fornecedor) != S_OK) {
    // Cleared again so that nothing a failed read may have written remains. Code 57 then gives the
    // text "57" and the name "Fornecedor 57".
    fornecedor = QVCFRT{};
    std::snprintf(fornecedor.codigoTexto, sizeof fornecedor.codigoTexto, "%ld", static_cast<long>(codigo));
    std::snprintf(fornecedor.nome, sizeof fornecedor.nome, "Fornecedor %ld", static_cast<long>(codigo));
  }
  // Set on both paths, so the kind and account match the request even when the register had no
  // answer.
  fornecedor.tipo = 'F';
  fornecedor.numeroConta = codigo;
  return fornecedor;
}

// Rows count from 1: row 1 is hit 6 pixels below the column header and row 2 one row height
// further down. This holds while the grid is not scrolled and its rows have the standard height.
CPoint PontoDaLinha(ROWCOL linha)
{
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 6,
                CGXGridWnd::ALTURA_CABECALHO + static_cast<LONG>(linha - 1) * CGXGridWnd::ALTURA_LINHA + 6);
}

void GravaEscolhidos(const fs::path& arquivo, INT_PTR resultado, CAdiantamentoEdit& campo)
{
  LONG quantidade = 0;
  tagREG_ADIANTAMENTOSPS* escolhidos = nullptr;
  campo.GetDados(quantidade, escolhidos);
  // Binary mode keeps the line ends the same on every platform.
  std::ofstream saida(arquivo, std::ios::binary);
  saida << "DoModal: " << (resultado == IDOK ? "IDOK" : "IDCANCEL") << "\n"
        << "Valor do campo: " << Terminal(campo.GetText().Texto()) << "\n";
  for (LONG i = 0; i < quantidade; ++i) {
    const tagREG_ADIANTAMENTOSPS& escolhido = escolhidos[i];
    // Each line pairs the formatted monthly code with the amount chosen for it.
    saida << Terminal(FormataCodigoMensal(MontaCodigoMensal(escolhido.mesAno, static_cast<DWORD>(escolhido.numero))).Texto())
          << ": " << Terminal(FormataValor(CyDe(escolhido.valor.int64)).Texto()) << "\n";
  }
}

}  // namespace

// Returns true only if the dialog opened, exactly one advance remained chosen and the script ran
// without failures. A store without a case is reported and gives false; a field that cannot be
// created throws.
bool DemoAdiantamentos(const ContextoDemo& contexto)
{
  const std::optional<Caso> caso = LeCaso(contexto.dados, contexto.empresa);
  if (!caso) {
    std::fprintf(stderr, "%s\n", Terminal("adiantamentos: o armazém não tem adiantamentos a baixar").c_str());
    return false;
  }
  std::printf("%s %ld\n", Terminal("Baixa de adiantamentos do fornecedor").c_str(), static_cast<long>(caso->fornecedor));

  // The settlement being entered of the tied title, and its advance field
  // as the settlement dialog has it.
  CAdiantamentoEdit campo;
  if (!campo.Create("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 110, 30),
                    &contexto.principal, ID_CAMPO))
    throw std::runtime_error("o campo de adiantamentos não foi criado");
  // The field gets its company and session first, then the supplier, the settlement and the
  // amounts, all before F4 can open the dialog.
  campo.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, nullptr, nullptr);
  campo.SetCFRT(Fornecedor(contexto.empresa, caso->fornecedor));
  // Starts zeroed; only the title's key and the supplier are filled in.
  tagREG_BAIXAPS baixa{};
  baixa.mesAno = caso->chave.mesAno;
  baixa.numeroTitulo = caso->chave.numero;
  baixa.clienteFornecedor = caso->fornecedor;
  campo.SetBaixa(baixa);
  const CY valor = CyDe(caso->titulo.valorTitulo.int64);
  // The title's full value goes in as first and last amount, with zero between them.
  campo.SetDados(valor, CY{}, valor);

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Baixa de Adiantamentos");
  RoteiroUsuario usuario;
  // The script must be in place before the key is sent, because the dialog opens and runs while
  // the message is being handled. It marks row 1, marks row 2 and then unmarks row 1, so one
  // advance should be left when OK is clicked; the final check counts on that.
  usuario.AoAbrir(CDlgAdiantamentos::IDD)
      .Executa(galeria.Passo("Tecla F4 no campo de adiantamentos: abre a baixa de adiantamentos do fornecedor"))
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
      .Executa(galeria.Passo("Clica no adiantamento vinculado ao título: o valor proposto aparece"))
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Marcar: o total marcado sobe e o total a pagar desce"))
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(2))
      .Executa(galeria.Passo("Clica no segundo adiantamento: propõe o que ainda falta pagar"))
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Marcar"))
      .Clica(CDlgAdiantamentos::IDC_GRID, PontoDaLinha(1))
      .Executa(galeria.Passo("Clica de novo no primeiro: o botão passa a Desmarcar"))
      .Clica(CDlgAdiantamentos::IDC_MARCAR)
      .Executa(galeria.Passo("Clica em Desmarcar: o valor volta ao total a pagar"))
      .Clica(IDOK);
  campo.SetFocus();
  // SendMessage returns only after the field has handled the key, so the lines below see the
  // outcome of the dialog. The parameter 1 is the repeat count.
  campo.SendMessage(WM_KEYDOWN, VK_F4, 1);
  // Bits 30 and 31 mark a key that was down and is now released, as Windows sets them for
  // WM_KEYUP; the low 1 is the repeat count.
  campo.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
  const bool abriu = !usuario.DialogosAbertos().empty();
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o campo mostra o total marcado");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  const fs::path pasta = galeria.Pasta() / SUBPASTA;
  LONG quantidade = 0;
  tagREG_ADIANTAMENTOSPS* escolhidos = nullptr;
  campo.GetDados(quantidade, escolhidos);
  // The field runs the dialog itself and its result is not returned here, so it is inferred: one
  // or more advances chosen counts as IDOK, none as IDCANCEL.
  GravaEscolhidos(pasta / "escolhidos.txt", quantidade > 0 ? IDOK : IDCANCEL, campo);
  std::printf("  %s: %s\n", Terminal("adiantamentos escolhidos").c_str(), (pasta / "escolhidos.txt").c_str());
  // The field is a child of the shared main window, so it is removed there once its contents have
  // been written.
  campo.DestroyWindow();
  return abriu && quantidade == 1 && usuario.Falhas().empty();
}
