/*
 * Runs three title dialogs over open receivables read from the store: duplication, the list of
 * titles blocked for exclusion, and substitution by installments. Each function reads its titles
 * with LeTitulosDemo, registers a script for the dialog's id, makes the modal call that plays it
 * and checks the outcome. Duplication and substitution also take back an array of new titles,
 * which they own, write to a text file and count against the number the script should produce. The
 * functions share no state and can run in any order.
 */
#include "DemoDuplicacao.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TitulosDemo.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/demo/GeradorDemo.h"
#include "ui/titles/DlgDadosDuplicar.h"
#include "ui/titles/DlgDadosSacado.h"
#include "ui/titles/DlgDuplicar.h"
#include "ui/titles/DlgSubstituicao.h"
#include "ui/titles/DlgTitulosExclusao.h"
#include "ui/titles/Duplicar.h"
#include "win32/CodePage.h"

namespace {

namespace fs = std::filesystem;

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
// One title for each of the three reasons listed in DemoTitulosExclusao, so each reason shows once
// when the store has enough titles.
constexpr std::size_t TITULOS = 3;
// The demo's document type "Nota fiscal".
constexpr WORD TIPO_NOTA_FISCAL = 1;

std::string Terminal(std::string_view texto) { return Cp1252ParaUtf8(texto); }

// Turns a compact date into text, both for the files and for typing into a date field, as
// DemoSubstituicao does.
std::string Data(WORD data)
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, TRUE);
  return texto;
}

std::string Numero(const tagREG_RECPAGPS& titulo)
{
  // Reads no further than the field's size, so a number that fills it without a terminator is
  // still taken whole and nothing beyond it is.
  return std::string(titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo));
}

// One line per title: number, customer, issue, due date, value.
void GravaTitulos(const fs::path& arquivo, const std::string& cabecalho, const tagREG_RECPAGPS* titulos, std::size_t quantidade)
{
  // Binary mode keeps the line ends as written. With a quantity of 0 only the heading is written
  // and the array is not touched, which lets callers pass a null pointer.
  std::ofstream saida(arquivo, std::ios::binary);
  saida << Terminal(cabecalho) << "\n";
  for (std::size_t i = 0; i < quantidade; ++i) {
    const tagREG_RECPAGPS& titulo = titulos[i];
    saida << Terminal(Numero(titulo)) << "  " << titulo.clienteFornecedor << "  " << Data(titulo.emissao) << "  "
          << Data(titulo.vencimento) << "  " << Terminal(static_cast<const char*>(FormataValorDecimais(CyDe(titulo.valorTitulo.int64), 2)))
          << "\n";
  }
}

std::string Chave(const _RegContaPS& conta) { return std::string(conta.chave, strnlen(conta.chave, sizeof conta.chave)); }

}  // namespace

// Multiplies one title 2 times for each of 2 customers, so exactly 4 copies must come back. The
// first open title and the first two customers from LeTitulosDemo are used, so the store has to
// hold them.
bool DemoDuplicacao(const ContextoDemo& contexto)
{
  const TitulosDemo demo = LeTitulosDemo(contexto.dados, contexto.empresa, 1);
  const tagREG_RECPAGPS& titulo = demo.abertos.front();
  std::printf("%s %s, %s %s\n", Terminal("Multiplicação do título").c_str(), Terminal(Numero(titulo)).c_str(),
              Terminal("vencimento").c_str(), Data(titulo.vencimento).c_str());

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("duplicar", "Multiplicar Lançamento");
  const std::string conta1 = Chave(demo.contas[0]);
  const std::string conta2 = Chave(demo.contas[1]);
  using Pagina = CDlgDadosDuplicar;
  RoteiroUsuario usuario;
  // END followed by one BACK removes a single character, so the number fields are expected to open
  // with one digit. Unit 1 with an interval of 1 is one period of ten days, as the caption says.
  // The customer fields sit on the second tab, so that page is selected before they are used.
  usuario.AoAbrir(CDlgDuplicar::IDD)
      .Executa(galeria.Passo("Abre a multiplicação do título " + Numero(titulo)))
      .Clica(Pagina::IDC_VEZES).Tecla(VK_END).Tecla(VK_BACK).Digita("2")
      .Clica(Pagina::IDC_INTERVALO_VENCIMENTO).Tecla(VK_END).Tecla(VK_BACK).Digita("1")
      .Escolhe(Pagina::IDC_UNIDADE_VENCIMENTO, 1)
      .Executa(galeria.Passo("Digita 2 vezes e o intervalo de uma dezena de dias no vencimento"))
      .Escolhe(CDlgDuplicar::IDC_PASTAS, 1)
      .Executa(galeria.Passo("Abre a pasta Sacado"))
      .Clica(CDlgDadosSacado::IDC_CONTA).Digita(conta1.c_str()).Clica(CDlgDadosSacado::IDC_ADICIONAR)
      .Clica(CDlgDadosSacado::IDC_CONTA).Digita(conta2.c_str()).Clica(CDlgDadosSacado::IDC_ADICIONAR)
      .Executa(galeria.Passo("Adiciona os sacados " + conta1 + " e " + conta2))
      .Escolhe(CDlgDuplicar::IDC_PASTAS, 0)
      .Clica(IDOK);

  CDuplicar duplicar;
  duplicar.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, 0, CDlgDuplicar::TIPO_RECEBER);
  // From the lowest to the highest date, so the period itself leaves no due date out.
  REG_PERIODO_FILIAL periodo{};
  periodo.primeiraData = GetDataMinima();
  periodo.ultimaData = GetDataMaxima();
  WORD quantidade = 0;
  tagREG_RECPAGPS* copias = nullptr;
  // This call opens the dialog and plays the script above; there is no separate DoModal. A result
  // of 0 is taken as success, and the new array comes back through the last argument.
  const LONG resultado = duplicar.Duplica(titulo, 0, periodo, 0, REG_MESTRE_RECPAGPS{}, quantidade, &copias);
  // Owns the copies from here on, so they are released on return; a null pointer is fine.
  const std::unique_ptr<tagREG_RECPAGPS[]> dono(copias);
  galeria.AdicionaPasso(fs::path(), "Clica em OK: as cópias são montadas para os dois sacados");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  const fs::path arquivo = galeria.Pasta() / "duplicar" / "copias.txt";
  GravaTitulos(arquivo, "Título " + Numero(titulo) + " multiplicado:", copias, copias != nullptr ? quantidade : 0);
  std::printf("  %u %s: %s\n", static_cast<unsigned>(quantidade), Terminal("cópia(s)").c_str(), arquivo.c_str());
  // Two times for two customers gives 4; a changed script needs this number changed too.
  return resultado == 0 && quantidade == 4 && usuario.Falhas().empty();
}

bool DemoTitulosExclusao(const ContextoDemo& contexto)
{
  const TitulosDemo demo = LeTitulosDemo(contexto.dados, contexto.empresa, TITULOS);
  const std::string nome(demo.contas[0].nome, strnlen(demo.contas[0].nome, sizeof demo.contas[0].nome));
  const char* const motivos[] = {"Título com valor baixado", "Título contabilizado em mês encerrado, ",
                                 "Título com ocorrência de prorrogação"};
  std::vector<CString> linhas;
  for (std::size_t i = 0; i < demo.abertos.size(); ++i) {
    const tagREG_RECPAGPS& titulo = demo.abertos[i];
    // The displayed code joins the month and year of issue with the title's number, so the same
    // number in two months gives two different codes.
    const CString codigo = FormataCodigoMensal(MontaCodigoMensal(DataParaMesAno(titulo.emissao), static_cast<DWORD>(titulo.numero)));
    // Each row is one string whose columns end in a line feed: code, customer, value, origin and
    // reason. The order must match the list's columns. The reason index wraps at 3, so a fourth
    // title would repeat the first reason.
    linhas.emplace_back((std::string(codigo) + "\n" + nome + "\n" + std::string(FormataValorDecimais(CyDe(titulo.valorTitulo.int64), 2)) +
                         "\nContas a Receber\n" + motivos[i % 3] + "\n")
                            .c_str());
  }
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("titulos-exclusao", "Relação de títulos que estão bloqueados para exclusão");
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgTitulosExclusao::IDD)
      .Executa(galeria.Passo("Mostra os títulos que a exclusão não processou"))
      .Redimensiona(820, 300)
      .Executa(galeria.Passo("Alarga a janela: a lista e o OK acompanham"))
      .Clica(IDOK);
  // The dialog gets a raw pointer into the vector and its count, so the rows must all be added
  // before this point and the vector must outlive the dialog.
  CDlgTitulosExclusao dlg(static_cast<WORD>(linhas.size()), linhas.data(), &contexto.principal);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o tamanho e as colunas ficam guardados para a próxima vez");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == IDOK && usuario.Falhas().empty();
}

bool DemoSubstituicao(const ContextoDemo& contexto)
{
  const TitulosDemo demo = LeTitulosDemo(contexto.dados, contexto.empresa, 2);
  REG_DADOS_SUBSTITUICAO dados{};
  dados.conta = demo.contas[0].numero;
  // Summed as whole ten-thousandths, so no cent is lost to rounding. Two titles of 100.50 and
  // 200.25 give 3,007,500, that is 300.75, and the same sum becomes the total to substitute.
  for (const tagREG_RECPAGPS& titulo : demo.abertos) dados.valorTitulos.int64 += titulo.valorTitulo.int64;
  dados.totalSubstituir.int64 = dados.valorTitulos.int64;
  dados.quantidadeTitulos = static_cast<WORD>(demo.abertos.size());
  dados.dataOcorrencia = HojeDemo();
  // The compact dates end on 31/12/2026: the installments fall ten days apart.
  dados.primeiroVencimento = static_cast<WORD>(HojeDemo() + 5);
  dados.filial = demo.abertos.front().filial;
  // A title without a document type falls back to the fiscal note, so the dialog opens with a type
  // set.
  dados.tipoDocumento = demo.abertos.front().tipoDocumento != 0 ? demo.abertos.front().tipoDocumento : TIPO_NOTA_FISCAL;

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo("substituicao", "Substituição de Títulos");
  using Dlg = CDlgSubstituicao;
  RoteiroUsuario usuario;
  // Ten backspaces clear a full dd/mm/yyyy date before today's is typed. Three installments, an
  // interval of 10 and unit 0, which is days, put the due dates 5, 15 and 25 days from today,
  // given the first due date set above. The installments are built by Adicionar, so every field
  // they depend on is filled before that click.
  usuario.AoAbrir(Dlg::IDD)
      .Executa(galeria.Passo("Abre a substituição de dois títulos em aberto do cliente"))
      .Clica(Dlg::IDC_DESCRICAO).Digita("Renegociação em três parcelas")
      .Clica(Dlg::IDC_EMISSAO).Tecla(VK_END)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK).Tecla(VK_BACK)
      .Digita(Data(HojeDemo()).c_str())
      .Clica(Dlg::IDC_PARCELAS).Tecla(VK_END).Tecla(VK_BACK).Digita("3").Tecla(VK_TAB)
      .Clica(Dlg::IDC_INTERVALO).Tecla(VK_END).Tecla(VK_BACK).Digita("10")
      .Escolhe(Dlg::IDC_UNIDADE, 0)
      .Clica(Dlg::IDC_DOCUMENTO).Digita("7001")
      .Executa(galeria.Passo("Digita a descrição, a emissão de hoje, 3 parcelas de 10 em 10 dias e o primeiro número 7001"))
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa(galeria.Passo("Clica em Adicionar: as três parcelas somam o total a substituir"))
      .Clica(IDOK);
  CDlgSubstituicao dlg(&contexto.principal);
  dlg.Inicializa(contexto.empresa.c_str(), USUARIO, SESSAO, FALSE, 4);
  // The data must be set before DoModal, since the dialog opens already showing the titles to
  // substitute.
  dlg.SetDadosGeral(dados);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(fs::path(), "Clica em OK: o grupo de títulos novos volta para o programa");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());

  WORD quantidade = 0;
  tagREG_RECPAGPS* titulos = nullptr;
  CStringArray complementos;
  WORD data = 0;
  CString descricao;
  // Read after the dialog has closed, from the object that is still alive. The array passes to the
  // caller and is released by the holder below.
  dlg.GetTitulosSubstitutos(quantidade, &titulos, complementos, data, descricao);
  const std::unique_ptr<tagREG_RECPAGPS[]> dono(titulos);
  const fs::path arquivo = galeria.Pasta() / "substituicao" / "titulos-novos.txt";
  GravaTitulos(arquivo, std::string("Substitutos: ") + static_cast<const char*>(descricao), titulos, titulos != nullptr ? quantidade : 0);
  std::printf("  %s: %s\n", Terminal("títulos novos").c_str(), arquivo.c_str());
  // Checks the count against the 3 installments the script types.
  return resultado == IDOK && quantidade == 3 && usuario.Falhas().empty();
}
