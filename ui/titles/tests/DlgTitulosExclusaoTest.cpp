/*
 * Runs the title-exclusion dialog under a scripted user and checks its rows, its resizing and the
 * layout it keeps in the profile. The script has to be queued with AoAbrir before DoModal, because
 * DoModal does not return until the dialog closes; the queued steps then act on the open window.
 * Mostra wraps that sequence and hands back the rows it saw. The profile tests rely on what one
 * dialog wrote, or on bytes planted beforehand, being read when the next dialog opens.
 */
#include "ui/titles/DlgTitulosExclusao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcuraControle.h"
#include "mfc/CWinThread.h"
#include "mfc/PosicaoJanela.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Linha = std::vector<CString>;

class DlgTitulosExclusaoTest : public AmbienteDialogo {
protected:
  DlgTitulosExclusaoTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)) {}

  static CListCtrl& Lista(CWnd& janela)
  {
    auto* lista = dynamic_cast<CListCtrl*>(ProcuraControle(janela, CDlgTitulosExclusao::IDC_LISTA));
    EXPECT_NE(lista, nullptr);
    return *lista;
  }
  static std::vector<Linha> Linhas(CWnd& janela)
  {
    CListCtrl& lista = Lista(janela);
    std::vector<Linha> linhas;
    for (int i = 0; i < lista.GetItemCount(); ++i) {
      Linha linha;
      for (int coluna = 0; coluna < 5; ++coluna) linha.push_back(lista.GetItemText(i, coluna));
      linhas.push_back(linha);
    }
    return linhas;
  }
  // Shows the lines, runs `olha` on the open dialog and closes it with OK.
  std::vector<Linha> Mostra(const std::vector<CString>& linhas, std::function<void(CWnd&)> olha = {})
  {
    // The dialog gets a count and a bare pointer into the caller's vector, which therefore has to
    // outlive DoModal. An empty vector gives a count of 0.
    CDlgTitulosExclusao dlg(static_cast<WORD>(linhas.size()), linhas.data());
    std::vector<Linha> vistas;
    usuario_.AoAbrir(CDlgTitulosExclusao::IDD)
        .Executa([&](CWnd& janela) {
          // The rows are copied out here because the list control is gone once DoModal returns.
          vistas = Linhas(janela);
          if (olha) olha(janela);
        })
        .Clica(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(usuario_.Falhas().empty());
    return vistas;
  }
  static void GravaBinario(const char* valor, const std::vector<BYTE>& bytes)
  {
    AfxGetApp()->WriteProfileBinary(CDlgTitulosExclusao::SECAO_PERFIL, valor, bytes.data(), static_cast<UINT>(bytes.size()));
  }
};

TEST_F(DlgTitulosExclusaoTest, CadaLinhaViraCincoColunas)
{
  // Fields are split at line feeds. Trailing commas, blanks and carriage returns are cut from the
  // last one, so "vírgulas no fim,,  \r" becomes "vírgulas no fim", while a comma inside the text
  // stays. Absent fields give empty cells.
  struct Caso {
    const char* linha;
    Linha colunas;
  } const casos[] = {
      {"0326-000015\nComercial Andrade Ltda\n1.500,00\nRecPag\nTítulo com valor baixado\n",
       {"0326-000015", "Comercial Andrade Ltda", "1.500,00", "RecPag", "Título com valor baixado"}},
      {"0326-000016\nBragança & Filhos\n80,00\nTesouraria\nTítulo compensado, \n",
       {"0326-000016", "Bragança & Filhos", "80,00", "Tesouraria", "Título compensado"}},
      {"1\n2\n3\n4\nvírgulas no fim,,  \r\n\n", {"1", "2", "3", "4", "vírgulas no fim"}},
      {"1\n2\n3\n4\nlinha, com vírgula no meio", {"1", "2", "3", "4", "linha, com vírgula no meio"}},
      {"só o código\n", {"só o código", "", "", "", ""}},
  };
  std::vector<CString> linhas;
  std::vector<Linha> esperadas;
  for (const Caso& caso : casos) {
    linhas.emplace_back(caso.linha);
    esperadas.push_back(caso.colunas);
  }
  EXPECT_EQ(Mostra(linhas, [this](CWnd& janela) { Retrato("titulos_exclusao", janela); }), esperadas);
}

TEST_F(DlgTitulosExclusaoTest, SemLinhasListaVazia) { EXPECT_TRUE(Mostra({}).empty()); }

TEST_F(DlgTitulosExclusaoTest, ListaEOkAcompanhamOTamanhoSemPassarDoMinimo)
{
  CDlgTitulosExclusao dlg;
  CRect janela, lista, ok;
  // The two controls are converted to client coordinates, but janela stays in screen coordinates,
  // so just its size is compared later.
  const auto mede = [&](CWnd& dialogo) {
    dialogo.GetWindowRect(&janela);
    Lista(dialogo).GetWindowRect(&lista);
    dialogo.ScreenToClient(&lista);
    dialogo.GetDlgItem(IDOK)->GetWindowRect(&ok);
    dialogo.ScreenToClient(&ok);
  };
  // Holds two groups of three: window, list and OK button, first after the large size and then
  // after the one below the minimum.
  std::vector<CRect> medidas;
  usuario_.AoAbrir(CDlgTitulosExclusao::IDD)
      .Redimensiona(700, 400)
      .Executa([&](CWnd& dialogo) {
        mede(dialogo);
        medidas = {janela, lista, ok};
      })
      .Redimensiona(100, 50)
      .Executa([&](CWnd& dialogo) {
        mede(dialogo);
        medidas.insert(medidas.end(), {janela, lista, ok});
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(medidas.size(), 6u);
  // At 700 by 400 the list must end at 682 across and 335 down, and OK must be (607, 339, 682,
  // 362). The second pass expects the same margins at the minimum size.
  for (int vez = 0; vez < 2; ++vez) {
    const CRect& j = medidas[static_cast<std::size_t>(vez * 3)];
    const CRect& l = medidas[static_cast<std::size_t>(vez * 3 + 1)];
    const CRect& o = medidas[static_cast<std::size_t>(vez * 3 + 2)];
    if (vez == 0) EXPECT_EQ(j.Size(), CSize(700, 400));
    else EXPECT_EQ(j.Size(), CSize(CDlgTitulosExclusao::LARGURA_MINIMA, CDlgTitulosExclusao::ALTURA_MINIMA));
    EXPECT_EQ(l.right, j.Width() - 18);
    EXPECT_EQ(l.bottom, j.Height() - 65);
    EXPECT_EQ(o, CRect(j.Width() - 18 - 75, j.Height() - 38 - 23, j.Width() - 18, j.Height() - 38));
  }
}

TEST_F(DlgTitulosExclusaoTest, LeiauteGuardadoNoPerfilVoltaNaProximaVez)
{
  // First run: the user widens a column and drags another to the front.
  Mostra({"1\n2\n3\n4\nmotivo\n"}, [](CWnd& janela) {
    CListCtrl& lista = Lista(janela);
    lista.SetColumnWidth(4, 300);
    const int ordem[] = {4, 0, 1, 2, 3};
    lista.SetColumnOrderArray(5, ordem);
    janela.MoveWindow(40, 30, 640, 300);
  });
  const CWinApp& perfil = *AfxGetApp();
  BYTE* dados = nullptr;
  UINT tamanho = 0;
  for (const char* valor : {"Dialog", "Header", "Column"}) {
    ASSERT_TRUE(perfil.GetProfileBinary(CDlgTitulosExclusao::SECAO_PERFIL, valor, &dados, &tamanho)) << valor;
    // The order and the widths are five 4-byte integers, hence 20 bytes.
    EXPECT_EQ(tamanho, std::string(valor) == "Dialog" ? 44u : 20u) << valor;
    // GetProfileBinary allocates the buffer with new[], so the caller frees it on each pass.
    delete[] dados;
  }

  Mostra({}, [](CWnd& janela) {
    CListCtrl& lista = Lista(janela);
    EXPECT_EQ(lista.GetColumnWidth(4), 300);
    // Column 0 was not touched in the first run and keeps its default width.
    EXPECT_EQ(lista.GetColumnWidth(0), 95);
    int ordem[5] = {};
    lista.GetColumnOrderArray(ordem, 5);
    EXPECT_EQ(std::vector<int>(ordem, ordem + 5), (std::vector<int>{4, 0, 1, 2, 3}));
    CRect retangulo;
    janela.GetWindowRect(&retangulo);
    EXPECT_EQ(retangulo.Size(), CSize(640, 300));
  });
}

TEST_F(DlgTitulosExclusaoTest, ValoresDoPerfilComTamanhoErradoSaoIgnorados)
{
  GravaBinario("Column", std::vector<BYTE>(16, 0x40));   // four columns' worth
  // Six integers' worth, one more than the five columns need.
  GravaBinario("Header", std::vector<BYTE>(24, 0));
  Mostra({}, [](CWnd& janela) {
    CListCtrl& lista = Lista(janela);
    // The default widths; had the planted bytes been used, the first four would be 0x40404040.
    const int larguras[] = {95, 140, 75, 105, 210};
    for (int coluna = 0; coluna < 5; ++coluna) EXPECT_EQ(lista.GetColumnWidth(coluna), larguras[coluna]) << coluna;
    int ordem[5] = {};
    lista.GetColumnOrderArray(ordem, 5);
    EXPECT_EQ(std::vector<int>(ordem, ordem + 5), (std::vector<int>{0, 1, 2, 3, 4}));
  });
}

}  // namespace
