// The cheque value field on a small host dialog, as a payment dialog holds
// it: F4 opens the received cheques still open, in selection mode, and the
// cheques marked there come back with their total.
#include "ui/controls/CChequeTerceiroEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Datas.h"
#include "grid/CGXGridWnd.h"
#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/store/TextoCampo.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/treasury/DlgChequeTerceiro.h"

namespace {

using Dlg = CDlgChequeTerceiro;

constexpr UINT IDD_HOSPEDE = 30952;
constexpr UINT ID_CHEQUES = 1001;
constexpr UINT ID_OUTRO = 1002;

const TabelaRecursos& RecursosHospede()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  static const TabelaRecursos tabela{
      "HospedeCheques.dll",
      {{IDD_HOSPEDE, "Pagamento", 0, 0, 220, 40, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0,
        "MS Shell Dlg", 8,
        {
            {0xFFFF, "Static", "Cheques:", 7, 8, 50, 8, WS_VISIBLE},
            {ID_CHEQUES, "Edit", "", 60, 6, 60, 12, EDIT},
            {ID_OUTRO, "Edit", "", 60, 22, 60, 12, EDIT},
        }}},
      {},
      {},
      {}};
  return tabela;
}

CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// A row's point in the grid (rows from 1).
CPoint NaLinha(int linha)
{
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 40,
                CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

std::string Texto(CWnd& janela, int id)
{
  CString texto;
  janela.GetDlgItemText(id, texto);
  return texto.Texto();
}

// The values column of the dialog's grid, top to bottom.
std::vector<std::string> ValoresDaGrade(CWnd& janela)
{
  constexpr std::size_t COLUNA_VALOR = 5;
  std::vector<std::string> valores;
  auto* const grade = dynamic_cast<CGXGridWnd*>(janela.GetDlgItem(Dlg::IDC_GRID));
  if (grade == nullptr) return valores;
  const std::vector<std::vector<CString>> linhas = grade->LeTextosVisiveis();
  for (std::size_t i = 1; i < linhas.size(); ++i) valores.push_back(linhas[i][COLUNA_VALOR].Texto());
  return valores;
}

class ChequeTerceiroEditTest : public AmbienteDialogo {
protected:
  ChequeTerceiroEditTest() : m_recursosHospede(RecursosHospede())
  {
    armazem_.NovaFixture<FixtureMestres>().Portador(1, NovoPortador("001", "Banco do Brasil"));
    EXPECT_TRUE(m_hospede.Create(IDD_HOSPEDE));
    m_hospede.ShowWindow(SW_SHOW);
    EXPECT_TRUE(edicao_.SubclassDlgItem(ID_CHEQUES, &m_hospede));
    edicao_.Inicializa("EMPRESA", 7, 99);
  }
  ~ChequeTerceiroEditTest() override
  {
    if (edicao_.m_hWnd != nullptr) edicao_.UnsubclassWindow();
    if (m_hospede.m_hWnd != nullptr) m_hospede.DestroyWindow();
  }

  // A cheque received, in the situation, due on the day of April 2026.
  void Guarda(LONGLONG centavos, WORD diaVencimento, BYTE situacao)
  {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor = Centavos(centavos);
    cheque.sequencia = ++m_sequencia;
    cheque.emissao = MontaData(5, 3, 2026);
    cheque.vencimento = MontaData(diaVencimento, 4, 2026);
    cheque.situacao = situacao;
    cheque.banco = 1;
    PoeTexto(cheque.cpfCnpj, "52998224725");
    PoeTexto(cheque.correntista, "Maria Aparecida Souza");
    PoeTexto(cheque.numeroCheque, std::to_string(850000 + m_sequencia));
    armazem_.NovaFixture<Fixture>().ChequeTerceiro(cheque);
  }
  // F4 on the field, as the keyboard gives it.
  void PressionaF4()
  {
    edicao_.SetFocus();
    edicao_.SendMessage(WM_KEYDOWN, VK_F4, 1);
    edicao_.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
    SaiDoCampo();
  }
  void SaiDoCampo() { m_hospede.GetDlgItem(ID_OUTRO)->SetFocus(); }
  // The values in cents of the cheques the field hands out.
  std::vector<LONGLONG> Marcados() const
  {
    WORD quantidade = 99;
    tagREG_CHEQUE_3PS* cheques = nullptr;
    edicao_.GetChequesMarcados(quantidade, cheques);
    std::vector<LONGLONG> centavos;
    for (WORD i = 0; i < quantidade; ++i) {
      centavos.push_back(cheques[i].valor.int64 / 100);
      cheques[i].observacoes.Libera();
    }
    delete[] cheques;
    return centavos;
  }
  // Marks the rows in the dialog and confirms it.
  void MarcaEConfirma(std::initializer_list<int> linhas)
  {
    Roteiro& roteiro = usuario_.AoAbrir(Dlg::IDD);
    bool primeira = true;
    for (const int linha : linhas) {
      roteiro.Clica(Dlg::IDC_GRID, NaLinha(linha), !primeira);
      primeira = false;
    }
    roteiro.Clica(Dlg::IDC_MARCAR).Clica(IDOK);
    PressionaF4();
  }

  CChequeTerceiroEdit edicao_;

private:
  RecursosDoModulo m_recursosHospede;
  CDialog m_hospede;
  DWORD m_sequencia = 0;
};

// Only the open cheques are offered, by situation, due date and value; the
// ones marked come back with their amounts and their total is shown.
TEST_F(ChequeTerceiroEditTest, F4OfereceOsAbertosEDevolveOsMarcados)
{
  Guarda(30000, 20, 1);
  Guarda(12000, 10, 2);
  Guarda(50000, 10, 3);  // deposited: not offered
  Guarda(4500, 20, 1);
  Guarda(9900, 15, 1);
  edicao_.SetValorMarcado(Centavos(40000));
  std::vector<std::string> valores;
  std::string aPagar;
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        valores = ValoresDaGrade(janela);
        aPagar = Texto(janela, Dlg::IDC_TOTAL_PAGAR);
      })
      .Clica(Dlg::IDC_GRID, NaLinha(1))
      .Clica(Dlg::IDC_GRID, NaLinha(3), true)
      .Clica(Dlg::IDC_MARCAR)
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(valores, (std::vector<std::string>{"99,00", "45,00", "300,00", "120,00"}));
  EXPECT_EQ(aPagar, "Total Marcado para Pagamento com Cheques de Terceiros: 400,00");
  EXPECT_EQ(Marcados(), (std::vector<LONGLONG>{9900, 30000}));
  EXPECT_EQ(edicao_.GetValor().int64, Centavos(39900).int64);
  EXPECT_EQ(edicao_.GetText(), "399,00");
}

// The cheques marked before come marked again; Cancel keeps the field and
// its cheques as they were.
TEST_F(ChequeTerceiroEditTest, CancelarMantemOCampo)
{
  Guarda(12000, 10, 1);
  Guarda(30000, 20, 1);
  MarcaEConfirma({2});
  ASSERT_EQ(Marcados(), (std::vector<LONGLONG>{30000}));

  std::string totalMarcado;
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) { totalMarcado = Texto(janela, Dlg::IDC_TOTAL); })
      .Clica(Dlg::IDC_GRID, NaLinha(1))
      .Clica(Dlg::IDC_MARCAR)
      .Clica(IDCANCEL);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(totalMarcado, "300,00");
  EXPECT_EQ(Marcados(), (std::vector<LONGLONG>{30000}));
  EXPECT_EQ(edicao_.GetValor().int64, Centavos(30000).int64);
}

// Setting the value to 0 forgets the cheques and the amount to pay.
TEST_F(ChequeTerceiroEditTest, ValorZeroEsqueceOsCheques)
{
  Guarda(12000, 10, 1);
  edicao_.SetValorMarcado(Centavos(12000));
  MarcaEConfirma({1});
  ASSERT_EQ(Marcados().size(), 1u);

  edicao_.SetValor(CY{});
  EXPECT_TRUE(Marcados().empty());
  std::string aPagar, totalMarcado;
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        aPagar = Texto(janela, Dlg::IDC_TOTAL_PAGAR);
        totalMarcado = Texto(janela, Dlg::IDC_TOTAL);
      })
      .Clica(IDCANCEL);
  PressionaF4();
  EXPECT_EQ(aPagar, "Total Marcado para Pagamento com Cheques de Terceiros: 0,00");
  EXPECT_EQ(totalMarcado, "0,00");
}

// Without open cheques, or when they cannot be read, F4 opens nothing; the
// failed read is reported under the field's name.
TEST_F(ChequeTerceiroEditTest, SemChequesAbertosNadaSeAbre)
{
  Guarda(50000, 10, 3);
  PressionaF4();
  EXPECT_TRUE(usuario_.DialogosAbertos().empty());

  Guarda(12000, 10, 1);
  falhas_->FalhaNaChamada(SERVIDOR_TESOURARIA, "BuscaChequeTerceiro", E_FAIL);
  const GravadorErros gravador;
  PressionaF4();
  EXPECT_TRUE(usuario_.DialogosAbertos().empty());
  const std::vector<RelatoErro> relatos = gravador.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, CChequeTerceiroEdit::ERRO_CHEQUES);
  EXPECT_EQ(relatos[0].fonte, CChequeTerceiroEdit::FONTE);
  EXPECT_TRUE(Marcados().empty());
}

// A typed text that is not an amount is refused with a message on leaving
// the field; an amount (":" for ",") is taken.
TEST_F(ChequeTerceiroEditTest, TextoQueNaoEValorERecusado)
{
  const struct {
    const char* digitado;
    bool aceito;
  } casos[] = {
      {"12a", false},
      {"1:5", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.digitado);
    RoteiroUsuario usuario;
    if (!caso.aceito) usuario.RespondeCaixa(IDOK);
    edicao_.SetFocus();
    edicao_.SetSel(0, -1);
    for (const char* c = caso.digitado; *c != '\0'; ++c) edicao_.SendMessage(WM_CHAR, static_cast<WPARAM>(*c), 1);
    SaiDoCampo();
    EXPECT_TRUE(usuario.Falhas().empty());
    if (caso.aceito) {
      EXPECT_TRUE(usuario.Perguntas().empty());
      EXPECT_EQ(edicao_.GetValor().int64, Centavos(150).int64);
    } else {
      ASSERT_EQ(usuario.Perguntas().size(), 1u);
      EXPECT_EQ(usuario.Perguntas()[0].texto, "Valor inválido.");
      EXPECT_EQ(edicao_.GetEstado(), CBaseEditExPQ::A_VALIDAR);
    }
  }
}

}  // namespace
