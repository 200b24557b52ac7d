// The credit value field on a small host dialog, as a settlement dialog
// holds it: F4 opens the credit settlement with the customer's credits
// that still have a balance, and the credits marked there come back.
#include "ui/controls/CCreditoEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteCredito.h"
#include "grid/CGXGridWnd.h"
#include "mfc/CDialog.h"
#include "mfc/Recursos.h"
#include "mfc/RoteiroUsuario.h"
#include "pelmora/QVTrataErro.h"
#include "servers/Falhas.h"
#include "ui/titles/CBaixaCreditoDlg.h"
#include "ui/titles/CCreditoGrid.h"

namespace credito {
namespace {

constexpr UINT IDD_HOSPEDE = 30951;
constexpr UINT ID_CREDITO = 1001;
constexpr UINT ID_OUTRO = 1002;

const TabelaRecursos& RecursosHospede()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  static const TabelaRecursos tabela{
      "HospedeCredito.dll",
      {{IDD_HOSPEDE, "Baixa", 0, 0, 220, 40, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, "MS Shell Dlg", 8,
        {
            {0xFFFF, "Static", "Crédito:", 7, 8, 50, 8, WS_VISIBLE},
            {ID_CREDITO, "Edit", "", 60, 6, 60, 12, EDIT},
            {ID_OUTRO, "Edit", "", 60, 22, 60, 12, EDIT},
        }}},
      {},
      {},
      {}};
  return tabela;
}

// The middle of row `linha` (from 1) of a grid.
CPoint NaLinha(int linha)
{
  return CPoint(40, CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

QVCFRT Cliente(LONG conta)
{
  QVCFRT cliente{};
  cliente.tipo = 'C';
  cliente.numeroConta = conta;
  return cliente;
}

class CreditoEditTest : public AmbienteCredito {
protected:
  CreditoEditTest() : m_recursosHospede(RecursosHospede())
  {
    EXPECT_TRUE(m_hospede.Create(IDD_HOSPEDE));
    m_hospede.ShowWindow(SW_SHOW);
    EXPECT_TRUE(edicao_.SubclassDlgItem(ID_CREDITO, &m_hospede));
  }
  ~CreditoEditTest() override
  {
    if (edicao_.m_hWnd != nullptr) edicao_.UnsubclassWindow();
    if (m_hospede.m_hWnd != nullptr) m_hospede.DestroyWindow();
  }

  // The field as a settlement of the customer sets it up.
  void Prepara(LONG cliente)
  {
    edicao_.Inicializa("EMPRESA", 7, 99);
    edicao_.SetCFRT(Cliente(cliente));
    edicao_.SetDados(Centavos(50000), Centavos(50000));
  }
  // F4 on the field, as the keyboard gives it.
  void PressionaF4()
  {
    edicao_.SetFocus();
    edicao_.SendMessage(WM_KEYDOWN, VK_F4, 1);
    edicao_.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
    m_hospede.GetDlgItem(ID_OUTRO)->SetFocus();
  }
  std::vector<LONG> Escolhidos()
  {
    LONG quantidade = -1;
    tagREG_ADIANTAMENTOSPS* escolhidos = nullptr;
    EXPECT_EQ(edicao_.GetDados(quantidade, escolhidos), 0);
    std::vector<LONG> centavos;
    for (LONG i = 0; i < quantidade; ++i) centavos.push_back(static_cast<LONG>(escolhidos[i].valor.int64 / 100));
    return centavos;
  }
  bool SoLeitura() const { return (edicao_.GetStyle() & ES_READONLY) != 0; }

  CCreditoEdit edicao_;

private:
  RecursosDoModulo m_recursosHospede;
  CDialog m_hospede;
};

// Comercial Andrade's three credits with a balance are offered; the first
// marked whole comes back, its total is shown and the field is locked.
TEST_F(CreditoEditTest, F4MarcaUmCreditoEBloqueiaOCampo)
{
  Prepara(CLIENTE_ANDRADE);
  std::size_t linhas = 0;
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Executa([&](CWnd& janela) {
        linhas = static_cast<CBaixaCreditoDlg&>(janela).GetGrid()->LeTextosVisiveis().size();
      })
      .Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1))
      .Clica(CBaixaCreditoDlg::IDC_MARCAR)
      .Clica(IDOK);
  PressionaF4();
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_EQ(linhas, 4u) << "three credits and the header";
  const std::vector<LONG> escolhidos = Escolhidos();
  ASSERT_EQ(escolhidos.size(), 1u);
  EXPECT_GT(escolhidos[0], 0);
  EXPECT_EQ(edicao_.GetValor().int64, escolhidos[0] * 100LL);
  EXPECT_TRUE(SoLeitura());

  // A new settlement keeps the choice; LimpaDados forgets it.
  edicao_.SetBaixa(tagREG_BAIXAPS{});
  EXPECT_EQ(Escolhidos().size(), 1u);
  edicao_.LimpaDados();
  EXPECT_TRUE(Escolhidos().empty());
  EXPECT_EQ(edicao_.GetValor().int64, 0);
}

// Whether the field is locked after the dialog: by what is chosen, and
// never for client 2956.
TEST_F(CreditoEditTest, BloqueioPeloQueFoiEscolhido)
{
  const struct {
    const char* nome;
    int cliente;
    bool marca;
    UINT botao;
    bool soLeitura;
  } casos[] = {
      {"nadaMarcado", 0, false, IDOK, false},
      {"cancelado", 0, true, IDCANCEL, false},
      {"cliente2956", CCreditoEdit::CLIENTE_SEM_BLOQUEIO, true, IDOK, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    edicao_.LimpaDados();
    edicao_.SetReadOnly(FALSE);
    Prepara(CLIENTE_ANDRADE);
    edicao_.SetCodigoCliente(caso.cliente);
    RoteiroUsuario usuario;
    Roteiro& roteiro = usuario.AoAbrir(CBaixaCreditoDlg::IDD);
    if (caso.marca) roteiro.Clica(CBaixaCreditoDlg::IDC_GRID, NaLinha(1)).Clica(CBaixaCreditoDlg::IDC_MARCAR);
    roteiro.Clica(caso.botao);
    PressionaF4();
    EXPECT_TRUE(usuario.Falhas().empty());
    EXPECT_EQ(SoLeitura(), caso.soLeitura);
  }
}

// A customer whose credits are all used gets an empty list; the credit
// balance tells whether the customer has credit at all.
TEST_F(CreditoEditTest, CreditosUsadosEInformacao)
{
  Prepara(CLIENTE_DIAS);
  std::size_t linhas = 99;
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Executa([&](CWnd& janela) {
        linhas = static_cast<CBaixaCreditoDlg&>(janela).GetGrid()->LeTextosVisiveis().size();
      })
      .Clica(IDOK);
  PressionaF4();
  EXPECT_EQ(linhas, 1u) << "the header only";
  EXPECT_TRUE(Escolhidos().empty());
  EXPECT_FALSE(SoLeitura());

  int temCredito = -1;
  edicao_.GetInformacoesAdiantamento(temCredito);
  EXPECT_EQ(temCredito, 0);
  edicao_.SetCFRT(Cliente(CLIENTE_BRAGANCA));
  edicao_.GetInformacoesAdiantamento(temCredito);
  EXPECT_EQ(temCredito, 1);
}

// A failed read of the credits is reported under the field's name and the
// dialog opens with none.
TEST_F(CreditoEditTest, FalhaDeLeituraRelatada)
{
  Prepara(CLIENTE_ANDRADE);
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "BuscaCreditos", E_FAIL);
  const GravadorErros gravador;
  std::size_t linhas = 99;
  usuario_.AoAbrir(CBaixaCreditoDlg::IDD)
      .Executa([&](CWnd& janela) {
        linhas = static_cast<CBaixaCreditoDlg&>(janela).GetGrid()->LeTextosVisiveis().size();
      })
      .Clica(IDCANCEL);
  PressionaF4();
  EXPECT_EQ(linhas, 1u);
  const std::vector<RelatoErro> relatos = gravador.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, CCreditoEdit::ERRO_CREDITOS);
  EXPECT_EQ(relatos[0].fonte, CCreditoEdit::FONTE);
}

}  // namespace
}  // namespace credito
