#include "ui/titles/DlgEstorno.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AmbienteAdiantamentos.h"
#include "mfc/ControlesPadrao.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"

namespace adiantamentos {
namespace {

using Linhas = std::vector<std::vector<std::string>>;

// The point of a list row (0-based) in the list's client area.
CPoint PontoDaLinhaLista(int linha) { return CPoint(20, ALTURA_CABECALHO_LISTA + linha * ALTURA_ITEM_LISTA + 4); }

std::string TextoJanela(CWnd& janela, UINT id)
{
  CString texto;
  janela.GetDlgItem(static_cast<int>(id))->GetWindowText(texto);
  return texto.Texto();
}

Linhas LinhasDaLista(CWnd& janela)
{
  auto& lista = *static_cast<CListCtrl*>(janela.GetDlgItem(CDlgEstorno::IDC_LISTA));
  Linhas linhas;
  for (int i = 0; i < lista.GetItemCount(); ++i) {
    std::vector<std::string> linha;
    for (int coluna = 0; coluna < lista.GetColumnCount(); ++coluna) linha.push_back(lista.GetItemText(i, coluna).Texto());
    linhas.push_back(linha);
  }
  return linhas;
}

// What the user reads below the list: marked and the amount proposed.
void ConfereValores(CWnd& janela, const char* marcado, const char* proposto)
{
  EXPECT_EQ(TextoJanela(janela, CDlgEstorno::IDC_TOTAL_MARCADO), marcado);
  EXPECT_EQ(TextoJanela(janela, CDlgEstorno::IDC_VALOR_A_ESTORNAR), proposto);
}

struct Linha {
  LONG numero;
  LONGLONG reais;
};

class DlgEstornoTest : public AmbienteAdiantamentos {
protected:
  // The dialog as a host sets it up: supplier 500, an amount to reverse.
  void Prepara(LONGLONG reais)
  {
    dlg_.Inicializa("EMPRESA", USUARIO, 99);
    dlg_.SetCFRT(Fornecedor());
    dlg_.SetValorEstorno(Reais(reais));
  }

  // The lines handed back, as numbers and whole reais.
  std::vector<Linha> Estorno()
  {
    WORD quantidade = 99;
    tagREG_ADIANTAMENTO_TESPS* linhas = nullptr;
    dlg_.GetEstorno(quantidade, linhas);
    const std::unique_ptr<tagREG_ADIANTAMENTO_TESPS[]> dono(linhas);
    std::vector<Linha> lidas;
    for (WORD i = 0; i < quantidade; ++i) {
      EXPECT_EQ(WORD{linhas[i].mesAno}, MesAnoDosAdiantamentos());
      lidas.push_back({LONG{linhas[i].numero}, LONGLONG{linhas[i].valor.int64} / 10000});
    }
    return lidas;
  }

  static Roteiro& Escolhe(Roteiro& roteiro, int linha)
  {
    return roteiro.Clica(CDlgEstorno::IDC_LISTA, PontoDaLinhaLista(linha));
  }

  CDlgEstorno dlg_;
};

// 500,00 over the advances reversible 300,00 (13) and 600,00 (11): the
// first proposes 300,00, the second what is left, 200,00; OK hands back
// both lines in the list's order, and a second GetEstorno nothing.
TEST_F(DlgEstornoTest, DistribuiOValorPelosAdiantamentos)
{
  Prepara(500);
  Linhas lista;
  std::string cabecalho, saldo, valorEstorno;
  Roteiro& roteiro = usuario_.AoAbrir(CDlgEstorno::IDD).Executa([&](CWnd& janela) {
    lista = LinhasDaLista(janela);
    cabecalho = TextoJanela(janela, CDlgEstorno::IDC_CFRT);
    saldo = TextoJanela(janela, CDlgEstorno::IDC_SALDO_ADIANTAMENTOS);
    valorEstorno = TextoJanela(janela, CDlgEstorno::IDC_VALOR_ESTORNO);
    Retrato("estorno_inicial", janela);
  });
  Escolhe(roteiro, 2)
      .Executa([](CWnd& janela) {
        ConfereValores(janela, "0,00", "300,00");
        EXPECT_EQ(TextoJanela(janela, CDlgEstorno::IDC_MARCAR), "Marcar");
      })
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([](CWnd& janela) { ConfereValores(janela, "300,00", "0,00"); });
  Escolhe(roteiro, 0)
      .Executa([](CWnd& janela) { ConfereValores(janela, "300,00", "200,00"); })
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([this](CWnd& janela) {
        ConfereValores(janela, "500,00", "0,00");
        EXPECT_EQ(LinhasDaLista(janela)[0][5], "200,00");
        EXPECT_EQ(LinhasDaLista(janela)[2][5], "300,00");
        Retrato("estorno_marcado", janela);
      })
      .Clica(IDOK);
  EXPECT_EQ(dlg_.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(usuario_.Perguntas().empty());

  EXPECT_EQ(cabecalho, "2.01.500 - Transportes Aurora Ltda - 12.345.678/0001-95");
  EXPECT_EQ(saldo, "1.600,00");
  EXPECT_EQ(valorEstorno, "500,00");
  const Linhas esperada{
      {"0226-000011", "", "03/02/26", "800,00", "600,00", "0,00", "Adiantamento de frete"},
      {"0226-000012", "", "10/02/26", "700,00", "700,00", "0,00", "Adto. frete NF 77"},
      {"0226-000013", "", "12/02/26", "300,00", "300,00", "0,00", "Filial 3"},
  };
  EXPECT_EQ(lista, esperada);
  const std::vector<Linha> linhas = Estorno();
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].numero, 11);
  EXPECT_EQ(linhas[0].reais, 200);
  EXPECT_EQ(linhas[1].numero, 13);
  EXPECT_EQ(linhas[1].reais, 300);
  EXPECT_TRUE(Estorno().empty()) << "the lines are handed over once";
}

// What the user cannot do: mark more than is left (2197), more than the
// advance gives back (nothing happens), mark twice without selecting again,
// or confirm a total that differs from the amount (2276, the dialog stays).
// Unmarking gives the amount back.
TEST_F(DlgEstornoTest, RecusasEDesmarcar)
{
  Prepara(500);
  usuario_.RespondeCaixa(IDOK);
  usuario_.RespondeCaixa(IDOK);
  Roteiro& roteiro = usuario_.AoAbrir(CDlgEstorno::IDD);
  // 350,00 on the advance that gives back only 300,00: ignored.
  Escolhe(roteiro, 2)
      .Clica(CDlgEstorno::IDC_VALOR_A_ESTORNAR)
      .Digita("350")
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([](CWnd& janela) { ConfereValores(janela, "0,00", "350,00"); });
  // 450,00 on advance 11; then "Marcar" again without a new selection.
  Escolhe(roteiro, 0)
      .Clica(CDlgEstorno::IDC_VALOR_A_ESTORNAR)
      .Digita("450")
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Clica(CDlgEstorno::IDC_VALOR_A_ESTORNAR)
      .Digita("10")
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([](CWnd& janela) { ConfereValores(janela, "450,00", "10,00"); });
  // 50,00 left to mark: 300,00 is refused with 2197.
  Escolhe(roteiro, 2)
      .Clica(CDlgEstorno::IDC_VALOR_A_ESTORNAR)
      .Digita("300")
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([](CWnd& janela) { ConfereValores(janela, "450,00", "300,00"); })
      .Clica(IDOK)  // 450,00 against 500,00: 2276, still open
      .Executa([](CWnd& janela) { EXPECT_NE(janela.m_hWnd, nullptr); });
  // Unmarking advance 11 gives its 450,00 back.
  Escolhe(roteiro, 0)
      .Executa([](CWnd& janela) { EXPECT_EQ(TextoJanela(janela, CDlgEstorno::IDC_MARCAR), "Desmarcar"); })
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Executa([](CWnd& janela) {
        ConfereValores(janela, "0,00", "50,00");
        EXPECT_EQ(LinhasDaLista(janela)[0][5], "0,00");
        EXPECT_EQ(TextoJanela(janela, CDlgEstorno::IDC_MARCAR), "Marcar");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg_.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
  const auto perguntas = usuario_.Perguntas();
  ASSERT_EQ(perguntas.size(), 2u);
  EXPECT_EQ(perguntas[0].texto, CDlgEstorno::TEXTO_2197);
  EXPECT_EQ(perguntas[1].texto, CDlgEstorno::TEXTO_2276);
  EXPECT_TRUE(Estorno().empty());
}

// A failed read of the advances is reported and the dialog opens empty;
// OK with nothing marked against a non-zero amount is still refused.
TEST_F(DlgEstornoTest, FalhaDeLeituraRelatada)
{
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaAdiantamentos", E_FAIL);
  const GravadorErros gravador;
  Prepara(100);
  usuario_.RespondeCaixa(IDOK);
  std::size_t linhas = 99;
  usuario_.AoAbrir(CDlgEstorno::IDD)
      .Executa([&](CWnd& janela) { linhas = LinhasDaLista(janela).size(); })
      .Clica(CDlgEstorno::IDC_MARCAR)
      .Clica(IDOK)
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg_.DoModal(), IDCANCEL);
  EXPECT_EQ(linhas, 0u);
  const std::vector<RelatoErro> relatos = gravador.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].resultado, E_FAIL);
  EXPECT_EQ(relatos[0].fonte, CDlgEstorno::FONTE);
  ASSERT_EQ(usuario_.Perguntas().size(), 1u);
  EXPECT_EQ(usuario_.Perguntas()[0].texto, CDlgEstorno::TEXTO_2276);
}

}  // namespace
}  // namespace adiantamentos
