#include "ui/titles/CBaixaCreditoDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AmbienteCredito.h"
#include "framework/CodigoMensal.h"
#include "grid/CGXGridWnd.h"
#include "mfc/RoteiroUsuario.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/titles/CCreditoGrid.h"

namespace credito {
namespace {

using Linhas = std::vector<std::vector<CString>>;

std::string TextoJanela(CWnd& dialogo, UINT id)
{
  char texto[256] = {};
  dialogo.GetDlgItem(static_cast<int>(id))->GetWindowText(texto, sizeof texto);
  return texto;
}

bool Habilitado(CWnd& dialogo, UINT id) { return dialogo.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

// The middle of row `linha` (from 1) of a grid, in the grid's coordinates.
CPoint NaLinha(int linha)
{
  return CPoint(40, CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

REG_CREDITO_PS Credito(LONG chave, WORD data, const char* documento, LONGLONG valor, LONGLONG saldo)
{
  REG_CREDITO_PS credito{};
  credito.chave = chave;
  credito.codigoMensal = static_cast<LONG>(MontaCodigoMensal(MesAnoDaData(data), static_cast<DWORD>(chave)));
  std::strncpy(credito.documento, documento, sizeof credito.documento - 1);
  credito.data = data;
  credito.valor.int64 = Centavos(valor).int64;
  credito.saldo.int64 = Centavos(saldo).int64;
  return credito;
}

// Three open credits of Andrade: 300,00 untouched, 450,00 of which 400,00
// is left, 100,00 of which 40,00 is left.
const std::vector<REG_CREDITO_PS>& Creditos()
{
  static const std::vector<REG_CREDITO_PS> creditos{
      Credito(31, DataCompacta(10, 3, 2026), "DEV 0031", 30000, 30000),
      Credito(32, DataCompacta(14, 4, 2026), "DEV 0032", 45000, 40000),
      Credito(33, DataCompacta(2, 5, 2026), "DEV 0033", 10000, 4000),
  };
  return creditos;
}

class CBaixaCreditoDlgTest : public AmbienteCredito {
protected:
  // As the host sets the dialog up: a settlement of 500,00 net, all of it
  // still to receive.
  void Prepara(CBaixaCreditoDlg& dlg, LONGLONG liquido = 50000)
  {
    QVCFRT cliente;
    std::memset(&cliente, 0, sizeof cliente);
    std::strcpy(cliente.codigoTexto, "C01015");
    std::strcpy(cliente.nome, "Comercial Andrade Ltda");
    std::strcpy(cliente.documento, "12.345.678/0001-95");
    dlg.Inicializa("EMPRESA", 7, 99);
    dlg.SetCFRT(cliente);
    dlg.SetSaldoFornecedor(Centavos(74000));
    dlg.SetDados(Centavos(liquido), Centavos(liquido));
    tagREG_BAIXAPS baixa{};
    baixa.numeroBaixa = 77;
    dlg.SetBaixa(baixa);
    dlg.SetCreditos(static_cast<unsigned>(Creditos().size()), Creditos().data());
  }

  // "Total Marcado", "Total a Receber", "Valor do Crédito" and the button.
  static std::vector<std::string> Estado(CWnd& janela)
  {
    return {TextoJanela(janela, CBaixaCreditoDlg::IDC_TOTAL_MARCADO),
            TextoJanela(janela, CBaixaCreditoDlg::IDC_TOTAL_RECEBER),
            TextoJanela(janela, CBaixaCreditoDlg::IDC_VALOR_CREDITO), TextoJanela(janela, CBaixaCreditoDlg::IDC_MARCAR)};
  }
};

TEST_F(CBaixaCreditoDlgTest, MarcaPropoeEDesmarcaComOsTotais)
{
  CBaixaCreditoDlg dlg;
  Prepara(dlg);
  std::vector<std::vector<std::string>> estados;
  Linhas grade;
  const auto anota = [&](CWnd& janela) { estados.push_back(Estado(janela)); };
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_CLIENTE),
                  "C01015 - Comercial Andrade Ltda - 12.345.678/0001-95");
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_SALDO_CREDITO), "740,00");
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_VALOR_LIQUIDO), "500,00");
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_TOTAL_RECEBER), "500,00");
        Retrato("baixa_credito_inicial", janela);
      })
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Executa(anota)  // 0: proposes the whole credit
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa(anota)  // 1: marked
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(2))
      .Executa(anota)  // 2: proposes what is left to receive
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa([&](CWnd& janela) {
        anota(janela);  // 3
        grade = dlg.GetGrid()->LeTextosVisiveis();
        Retrato("baixa_credito_marcados", janela);
      })
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Executa([&](CWnd& janela) {
        anota(janela);  // 4: a marked credit offers to unmark
        Retrato("baixa_credito_desmarcar", janela);
      })
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa(anota)  // 5: unmarked
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());

  const std::vector<std::vector<std::string>> esperados{
      {"", "500,00", "300,00", "Marcar"},
      {"300,00", "200,00", "0,00", "Marcar"},
      {"300,00", "200,00", "200,00", "Marcar"},
      {"500,00", "0,00", "0,00", "Marcar"},
      {"500,00", "0,00", "0,00", "Desmarcar"},
      {"200,00", "300,00", "0,00", "Marcar"},
  };
  EXPECT_EQ(estados, esperados);
  const Linhas esperada{
      {"Crédito", "Nro NF", "Data", "Crédito ", "Crédito Baixado", "Marcado", "Saldo"},
      {"0326-000031", "DEV 0031", "10/03/26", "300,00", "0,00", "300,00", "300,00"},
      {"0426-000032", "DEV 0032", "14/04/26", "450,00", "50,00", "200,00", "400,00"},
      {"0526-000033", "DEV 0033", "02/05/26", "100,00", "60,00", "0,00", "40,00"},
  };
  EXPECT_EQ(grade, esperada);
  EXPECT_TRUE(mensagens_.Mostradas().empty());

  LONG quantidade = -1;
  tagREG_ADIANTAMENTOSPS* usos = nullptr;
  EXPECT_EQ(dlg.GetCreditos(quantidade, usos), 0);
  const std::unique_ptr<tagREG_ADIANTAMENTOSPS[]> dono(usos);
  ASSERT_EQ(quantidade, 1);
  tagREG_ADIANTAMENTOSPS esperado{};
  const CY valor = Centavos(20000);
  const LONG chave = 32;
  const WORD mesAno = MesAnoDaData(DataCompacta(14, 4, 2026));
  std::memcpy(reinterpret_cast<BYTE*>(&esperado), &valor, sizeof valor);
  std::memcpy(reinterpret_cast<BYTE*>(&esperado) + 20, &chave, sizeof chave);
  std::memcpy(reinterpret_cast<BYTE*>(&esperado) + 24, &mesAno, sizeof mesAno);
  EXPECT_EQ(std::memcmp(&usos[0], &esperado, sizeof esperado), 0) << "amount @0, credit @20, month/year @24, zeros";
  EXPECT_EQ(dlg.GetTotalMarcado().int64, valor.int64);
}

// An amount above what is left of the credit, or above what is still to
// receive, shows message 2199 and changes nothing. (The second refusal is
// this system's: a mark beyond what is to receive would use more of the
// customer's credit than the settlement needs.)
TEST_F(CBaixaCreditoDlgTest, ValorAcimaDoSaldoOuDoQueFaltaReceberERecusado)
{
  const struct {
    const char* caso;
    LONGLONG liquido;
    int linha;
    const char* digitado;
  } casos[] = {
      {"acima do saldo do crédito", 50000, 1, "350,00"},
      {"acima do saldo de um crédito já usado em parte", 50000, 3, "40,01"},
      {"acima do que falta receber", 25000, 2, "300,00"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CBaixaCreditoDlg dlg;
    Prepara(dlg, caso.liquido);
    std::vector<std::string> antes, depois;
    Linhas gradeAntes, gradeDepois;
    RoteiroUsuario usuario;
    usuario.RespondeCaixa(IDOK);
    usuario.AoAbrir(CBaixaCreditoDlg::IDD)
        .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(caso.linha))
        .Clica(CBaixaCreditoDlg::IDC_VALOR_CREDITO)
        .Digita(caso.digitado)
        .Executa([&](CWnd& janela) {
          antes = Estado(janela);
          gradeAntes = dlg.GetGrid()->LeTextosVisiveis();
        })
        .Clica(CBaixaCreditoDlg::IDC_MARCAR)
        .Executa([&](CWnd& janela) {
          depois = Estado(janela);
          gradeDepois = dlg.GetGrid()->LeTextosVisiveis();
        })
        .Clica(IDOK);
    const std::size_t caixasAntes = mensagens_.Mostradas().size();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const auto caixas = mensagens_.Mostradas();
    ASSERT_EQ(caixas.size(), caixasAntes + 1);
    EXPECT_EQ(caixas.back().texto, CBaixaCreditoDlg::TEXTO_VALOR_EXCEDE);
    EXPECT_EQ(depois[0], antes[0]) << "Total Marcado";
    EXPECT_EQ(depois[1], antes[1]) << "Total a Receber";
    EXPECT_EQ(gradeDepois, gradeAntes);
    EXPECT_EQ(dlg.GetTotalMarcado().int64, 0);
    LONG quantidade = -1;
    tagREG_ADIANTAMENTOSPS* usos = nullptr;
    dlg.GetCreditos(quantidade, usos);
    delete[] usos;
    EXPECT_EQ(quantidade, 0);
  }
}

// Only digits and one decimal comma reach the amount: letters typed are
// not taken.
TEST_F(CBaixaCreditoDlgTest, LetrasNoValorNaoEntram)
{
  CBaixaCreditoDlg dlg;
  Prepara(dlg);
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Clica(CBaixaCreditoDlg::IDC_VALOR_CREDITO)
      .Digita("1a2b,5x0")
      .Executa([](CWnd& janela) { EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_VALOR_CREDITO), "12,50"); })
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa([](CWnd& janela) {
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_TOTAL_MARCADO), "12,50");
        EXPECT_EQ(TextoJanela(janela, CBaixaCreditoDlg::IDC_TOTAL_RECEBER), "487,50");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(mensagens_.Mostradas().empty());
}

// "Marcar" needs a selected credit and an amount above zero; "Desmarcar"
// is always available.
TEST_F(CBaixaCreditoDlgTest, BotaoMarcarSoComLinhaEValor)
{
  CBaixaCreditoDlg dlg;
  Prepara(dlg);
  std::vector<bool> habilitado;
  const auto anota = [&](CWnd& janela) { habilitado.push_back(Habilitado(janela, CBaixaCreditoDlg::IDC_MARCAR)); };
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Executa(anota)  // no row
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Executa(anota)  // row and proposal
      .Clica(CBaixaCreditoDlg::IDC_VALOR_CREDITO)
      .Digita("0")
      .Executa(anota)  // zero amount
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(2))
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa(anota)  // marked: the amount is zero again
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(3))
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(2))
      .Executa(anota)  // "Desmarcar"
      .Clica(IDCANCEL);
  dlg.DoModal();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(habilitado, (std::vector<bool>{false, true, false, false, true}));
}

// A credit already marked that is marked again with another amount gives
// back its first amount: what is left to receive and the total marked
// count the new amount once. (Counting both used to lower what was left to
// receive twice.)
TEST_F(CBaixaCreditoDlgTest, MarcarDeNovoSubstituiOValorSemContarDuasVezes)
{
  CBaixaCreditoDlg dlg;
  Prepara(dlg);
  std::vector<std::string> estado;
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Clica(CBaixaCreditoDlg::IDC_VALOR_CREDITO)
      .Digita("50")
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Executa([&](CWnd& janela) { estado = Estado(janela); })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(estado, (std::vector<std::string>{"50,00", "450,00", "0,00", "Marcar"}));
  EXPECT_EQ(dlg.GetTotalMarcado().int64, Centavos(5000).int64);
}

// Nothing marked: no record, but an array the caller frees all the same.
// Marks come back in the credits' order, and sum to the total marked.
TEST_F(CBaixaCreditoDlgTest, CreditosDevolvidosNaOrdemDaLista)
{
  const struct {
    const char* caso;
    std::vector<int> linhas;  // marked in this order, each with its proposal
    std::vector<LONG> chaves;
  } casos[] = {
      {"nada marcado", {}, {}},
      {"dois marcados fora de ordem", {3, 1}, {31, 33}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    CBaixaCreditoDlg dlg;
    Prepara(dlg);
    RoteiroUsuario usuario;
    Roteiro& roteiro = usuario.AoAbrir(CBaixaCreditoDlg::IDD);
    for (const int linha : caso.linhas)
      roteiro.Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(linha)).Clica(CBaixaCreditoDlg::IDC_MARCAR);
    roteiro.Clica(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    LONG quantidade = -1;
    tagREG_ADIANTAMENTOSPS* usos = nullptr;
    dlg.GetCreditos(quantidade, usos);
    const std::unique_ptr<tagREG_ADIANTAMENTOSPS[]> dono(usos);
    ASSERT_NE(usos, nullptr);
    ASSERT_EQ(quantidade, static_cast<LONG>(caso.chaves.size()));
    LONGLONG soma = 0;
    for (LONG i = 0; i < quantidade; ++i) {
      CY valor{};
      LONG chave = 0;
      std::memcpy(&valor, reinterpret_cast<const BYTE*>(&usos[i]), sizeof valor);
      std::memcpy(&chave, reinterpret_cast<const BYTE*>(&usos[i]) + 20, sizeof chave);
      EXPECT_EQ(chave, caso.chaves[static_cast<std::size_t>(i)]);
      soma += valor.int64;
    }
    EXPECT_EQ(soma, dlg.GetTotalMarcado().int64);
  }
}

}  // namespace
}  // namespace credito
