/*
 * Scripts a user's session on the collection-controls dialog and runs it modally, with gallery
 * pictures taken along the way. Two scripts are queued by dialog id before DoModal: a long one for
 * the page and a short one for the query list that F4 opens on top of it. The script's lambdas
 * work on the page object directly, and that object is read once more after closing to print the
 * bar code.
 */
#include "DemoControles.h"

#include <cstdio>
#include <cstring>

#include "DlgControlesCobranca.h"
#include "ferulon/DlgConsulta.h"
#include "mfc/FilaJanelas.h"
#include "mfc/RoteiroUsuario.h"
#include "mfc/Teclado.h"
#include "win32/CodePage.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
// The step caption spells this number out as text, so both have to change together.
constexpr WORD CONTA_BANCARIA = 12;
constexpr char BANCO[] = "341";
constexpr char SUBPASTA[] = "controles";
// A collection bill of bank 341 due on 10/05/2026, R$ 1.520,75.
constexpr char LINHA_BOLETO[] = "34191790010101043510304791020151314420000152075";
constexpr char NOVO_DESTAQUE[] = "Cliente preferencial";
// How long, in real time, the page waits for the balance's worker.
constexpr DWORD ESPERA_SALDO_MS = 5000;

REG_NOMES_INDICES IndicesDemo()
{
  REG_NOMES_INDICES indices{};
  const char* const nomes[] = {"IGP-M", "INPC", "IPCA", "Dólar", "TR"};
  // Copying at most TAMANHO_NOME_INDICE - 1 characters into the zeroed record keeps a terminator
  // at the end. The order matters too: the script picks item 2 of the index combo and captions it
  // IPCA, which is position 2 here.
  for (std::size_t i = 0; i < std::size(nomes); ++i) std::strncpy(indices.nomes[i], nomes[i], TAMANHO_NOME_INDICE - 1);
  return indices;
}

}  // namespace

bool DemoControles(const ContextoDemo& contexto)
{
  const RecursosControlesCobranca recursos;
  // Declared before the script because two of its lambdas capture the dialog by reference.
  CDlgControlesCobranca dlg(&contexto.principal, contexto.empresa, USUARIO, SESSAO, IndicesDemo(), BANCO);

  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Controles de cobrança, saldo e código de barras");
  RoteiroUsuario usuario;
  usuario.AoAbrir(CDlgControlesCobranca::IDD)
      .Executa(galeria.Passo("Abre a amostra dos controles"))
      .Clica(CDlgControlesCobranca::IDC_CARTEIRA)
      .Digita("SIMPLES")
      .Tecla(VK_TAB)
      .Executa(galeria.Passo("Digita a sigla \"SIMPLES\" da carteira e sai do campo: o nome da carteira aparece ao lado"))
      .Clica(CDlgControlesCobranca::IDC_CARTEIRA)
      .Tecla(VK_F4)
      .Executa(galeria.Passo("Escolheu a segunda carteira na lista: a sigla e o nome mudam"))
      .Executa([&](CWnd&) { dlg.m_saldo.SetConta(CONTA_BANCARIA); })
      .Executa(galeria.Passo("Escolhe a conta 12: o saldo mostra \"#,##\" enquanto é buscado"))
      .Espera(CSaldoEdit::ESPERA_CONTA_MS)
      .Executa([](CWnd&) { AguardaMensagem(ESPERA_SALDO_MS); })
      .Executa(galeria.Passo("Depois de um instante o saldo da conta aparece"))
      .Clica(CDlgControlesCobranca::IDC_CODIGO_BARRAS)
      .Digita(LINHA_BOLETO)
      .Executa(galeria.Passo("Digita a linha digitável do boleto: cada parte cheia passa para a seguinte"))
      .Clica(CDlgControlesCobranca::IDC_DESTAQUE)
      .Digita(NOVO_DESTAQUE)
      .Executa([&](CWnd&) {
        // The call is made for its effect on the typed text; the code it gives back is not used.
        WORD codigo = 0;
        dlg.m_destaque.GetPosicao(codigo);
      })
      .Executa(galeria.Passo(std::string("Digita o destaque \"") + NOVO_DESTAQUE +
                             "\", que não existia: ele é gravado e fica escolhido"))
      .Escolhe(CDlgControlesCobranca::IDC_INDICE, 2)
      .Executa(galeria.Passo("Escolhe o índice IPCA"))
      .Clica(IDOK);
  // Runs while the page's own script is at its F4 step. Item 1, counting from 0, is the second
  // portfolio that the page's next caption speaks of.
  usuario.AoAbrir(CDlgConsulta::IDD)
      .Executa(galeria.Passo("Aperta F4: a lista das carteiras ativas se abre"))
      .Escolhe(CDlgConsulta::ID_LISTA, 1)
      .Tecla(VK_RETURN);
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: a amostra se fecha");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  std::printf("  %s: %s\n", Cp1252ParaUtf8("código de barras").c_str(),
              Cp1252ParaUtf8(static_cast<const char*>(dlg.m_codigoBarras.GetTexto(true))).c_str());
  // OK alone is not enough: a step that could not be carried out leaves a text in Falhas and turns
  // the result false.
  return resultado == IDOK && usuario.Falhas().empty();
}
