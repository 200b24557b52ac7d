/*
 * Checks the comparison of two records field by field and the dialog that lists the differences
 * for confirmation. The comparison tests go through tables of cases, each changing a copy of one
 * base record. The dialog tests queue the user's steps and then call Confirma, which returns 1 for
 * OK or when nothing differs and 0 for Cancel. Dialog and tests share the stored user preference:
 * it is written, or left missing, before the dialog opens and read back after it closes.
 */
#include "ui/titles/DlgConfirmacaoAlteracao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CWinThread.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

using Linhas = std::vector<std::vector<std::string>>;

// Names made of the kind and the code.
class NomesDeTeste : public NomesCodigos {
public:
  CString Nome(Exibicao tipo, LONG codigo) override
  {
    // Code 0 has no name, so a field that was not set shows an empty text, as in the change from
    // "" to "nome 5/310".
    if (codigo == 0) return CString();
    CString nome;
    // The casts are needed because Format takes variable arguments and %d reads an int.
    nome.Format("nome %d/%d", static_cast<int>(tipo), static_cast<int>(codigo));
    return nome;
  }
};

// Turns the changes into plain strings in the order field, original, altered, so that a whole list
// can be compared at once.
Linhas Alteracoes(const std::vector<Alteracao>& alteracoes)
{
  Linhas linhas;
  for (const Alteracao& a : alteracoes) linhas.push_back({a.campo.Texto(), a.original.Texto(), a.alterada.Texto()});
  return linhas;
}

// The base record of the title tests. Fields not set here are zero, so a change to one of them
// shows an empty or zero original.
tagREG_RECPAGPS Titulo()
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = 42;
  // Amounts count ten-thousandths: 10000000 is 1.000,00.
  titulo.valorTitulo.int64 = 10000000;
  titulo.vencimento = DataCompacta(10, 5, 2026);
  titulo.contaContabil = 301;
  titulo.filialConta = 1;
  titulo.previsao = 'N';
  std::strcpy(titulo.numeroTitulo, "NF 10");
  return titulo;
}

TEST(ComparacaoAlteracaoTest, TitulosCampoACampo)
{
  // The raw values decide whether a field is listed, not their texts: adding 50 ten-thousandths
  // gives a row with "1.000,00" on both sides. Texts are compared up to the terminator, so a byte
  // changed behind it does not count, while a change of case does.
  const struct {
    const char* caso;
    std::function<void(tagREG_RECPAGPS&)> altera;
    Linhas esperado;
  } casos[] = {
      {"nada", [](tagREG_RECPAGPS&) {}, {}},
      {"conta contábil para 0 não conta", [](tagREG_RECPAGPS& t) { t.contaContabil = 0; }, {}},
      {"filial da conta sem conta contábil nova não conta",
       [](tagREG_RECPAGPS& t) {
         // An account set to 0 is not listed, and it also hides the change of its branch from 1 to
         // 2.
         t.contaContabil = 0;
         t.filialConta = 2;
       },
       {}},
      {"filial da conta com conta", [](tagREG_RECPAGPS& t) { t.filialConta = 2; },
       {{"Filial Conta", "nome 6/1", "nome 6/2"}}},
      {"texto só na caixa", [](tagREG_RECPAGPS& t) { std::strcpy(t.numeroTitulo, "nf 10"); },
       {{"Número Título", "NF 10", "nf 10"}}},
      {"texto igual até o zero", [](tagREG_RECPAGPS& t) { t.numeroTitulo[10] = 'x'; }, {}},
      {"menos de um centavo", [](tagREG_RECPAGPS& t) { t.valorTitulo.int64 += 50; },
       {{"Valor Título", "1.000,00", "1.000,00"}}},
      {"na ordem da tabela",
       [](tagREG_RECPAGPS& t) {
         // The due date is set before the amount but listed after it, so the order comes from the
         // comparison. The amount of 1.234,5678 is cut to "1.234,56".
         t.vencimento = DataCompacta(17, 5, 2026);
         t.valorTitulo.int64 = 12345678;
         t.percJuros = -15;
         t.previsao = 'S';
         t.clienteFornecedor = 310;
       },
       {{"Valor Título", "1.000,00", "1.234,56"},
        {"Cliente/Fornecedor", "", "nome 5/310"},
        {"Perc. Juros", "0", "-15"},
        {"Vencimento", "10/05/26", "17/05/26"},
        {"Previsão", "Não", "Sim"}}},
  };
  for (const auto& caso : casos) {
    // A new copy for each case keeps one case's change out of the next.
    tagREG_RECPAGPS novo = Titulo();
    caso.altera(novo);
    NomesDeTeste nomes;
    EXPECT_EQ(Alteracoes(ComparaTitulos(Titulo(), novo, nomes)), caso.esperado) << caso.caso;
  }
}

TEST(ComparacaoAlteracaoTest, LancamentosCampoACampo)
{
  tagREG_TESOURARIAPS antigo{};
  antigo.filialConta = 3;
  antigo.contaContabil = 301;
  const struct {
    const char* caso;
    std::function<void(tagREG_TESOURARIAPS&)> altera;
    Linhas esperado;
  } casos[] = {
      {"filial da conta para 0 não conta", [](tagREG_TESOURARIAPS& l) { l.filialConta = 0; }, {}},
      {"filial da conta sem conta contábil conta",
       [](tagREG_TESOURARIAPS& l) {
         // Unlike in a title, the branch is listed here although the account goes to 0; the
         // account's own change is still left out.
         l.contaContabil = 0;
         l.filialConta = 4;
       },
       {{"Filial Conta", "nome 6/3", "nome 6/4"}}},
      {"transação e valor moeda",
       [](tagREG_TESOURARIAPS& l) {
         // Again listed in the comparison's order: the document number, set last, comes first.
         l.transacao = 4;
         l.valorMoeda.int64 = 10000;
         std::strcpy(l.numeroDocumento, "CH 12");
       },
       {{"Nro. Documento", "", "CH 12"}, {"Transação", "", "nome 16/4"}, {"Valor Moeda", "0,00", "1,00"}}},
  };
  for (const auto& caso : casos) {
    tagREG_TESOURARIAPS novo = antigo;
    caso.altera(novo);
    NomesDeTeste nomes;
    EXPECT_EQ(Alteracoes(ComparaLancamentos(antigo, novo, nomes)), caso.esperado) << caso.caso;
  }
}

class DlgConfirmacaoAlteracaoTest : public AmbienteDialogo {
protected:
  DlgConfirmacaoAlteracaoTest() : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)) {}

  static Linhas LeLista(CWnd& janela)
  {
    // The cast gives null if the control is missing or of another class. ASSERT cannot be used in
    // a function that returns a value, so the check is followed by an explicit return.
    auto* lista = dynamic_cast<CListCtrl*>(janela.GetDlgItem(CDlgConfirmacaoAlteracao::IDC_LISTA));
    EXPECT_NE(lista, nullptr);
    Linhas linhas;
    if (lista == nullptr) return linhas;
    for (int i = 0; i < lista->GetItemCount(); ++i)
      linhas.push_back({lista->GetItemText(i, 0).Texto(), lista->GetItemText(i, 1).Texto(),
                        lista->GetItemText(i, 2).Texto()});
    return linhas;
  }

  static void GravaPreferencias(char confirma)
  {
    BYTE preferencias[24] = {};
    // The other bytes get a letter that is neither 'S' nor 'N', so the answer can come from byte
    // 13 alone.
    std::memset(preferencias, 'X', sizeof preferencias);
    preferencias[13] = static_cast<BYTE>(confirma);
    AfxGetApp()->WriteProfileBinary("Preferencias", "Usuario", preferencias, sizeof preferencias);
  }

  // Byte 13 of the stored record; 0 when there is none.
  static char PreferenciaGravada()
  {
    BYTE* dados = nullptr;
    UINT tamanho = 0;
    AfxGetApp()->GetProfileBinary("Preferencias", "Usuario", &dados, &tamanho);
    // GetProfileBinary allocates the buffer with new[] and leaves it to the caller, so the array
    // form of unique_ptr releases it.
    const std::unique_ptr<BYTE[]> preferencias(dados);
    return preferencias != nullptr && tamanho == 24 ? static_cast<char>(preferencias[13]) : '\0';
  }
};

TEST_F(DlgConfirmacaoAlteracaoTest, ListaAsAlteracoesDeTrasParaFrenteEGuardaAPreferencia)
{
  // Stored before Confirma opens the dialog: 'N' shows the box unchecked, the click checks it, and
  // OK writes 'S'.
  GravaPreferencias('N');
  tagREG_RECPAGPS novo = Titulo();
  novo.valorTitulo.int64 = 12345678;
  novo.vencimento = DataCompacta(17, 5, 2026);
  CDlgConfirmacaoAlteracao dlg;
  dlg.Inicializa("EMPRESA", 7, 99);
  Linhas linhas;
  usuario_.AoAbrir(CDlgConfirmacaoAlteracao::IDD)
      .Executa([&](CWnd& janela) {
        linhas = LeLista(janela);
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO), 0u);
        Retrato("confirmacao_alteracao", janela);
      })
      .Clica(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO)
      .Clica(IDOK);
  EXPECT_EQ(dlg.Confirma(Titulo(), novo), 1);
  EXPECT_TRUE(usuario_.Falhas().empty());
  // The comparison puts the amount before the due date; the list shows them the other way round.
  EXPECT_EQ(linhas, (Linhas{{"Vencimento", "10/05/26", "17/05/26"}, {"Valor Título", "1.000,00", "1.234,56"}}));
  EXPECT_EQ(PreferenciaGravada(), 'S');
}

TEST_F(DlgConfirmacaoAlteracaoTest, CancelarDevolveZeroENaoGuarda)
{
  // The click unchecks the box, so a dialog that saved on Cancel would leave 'N' here.
  GravaPreferencias('S');
  tagREG_RECPAGPS novo = Titulo();
  novo.previsao = 'S';
  CDlgConfirmacaoAlteracao dlg;
  dlg.Inicializa("EMPRESA", 7, 99);
  usuario_.AoAbrir(CDlgConfirmacaoAlteracao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO), 1u);
      })
      .Clica(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO)
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.Confirma(Titulo(), novo), 0);
  EXPECT_EQ(PreferenciaGravada(), 'S');
}

TEST_F(DlgConfirmacaoAlteracaoTest, SemDiferencaNaoMostraNada)
{
  CDlgConfirmacaoAlteracao dlg;
  dlg.Inicializa("EMPRESA", 7, 99);
  tagREG_RECPAGPS novo = Titulo();
  // An account set to 0 does not count as a change, so Confirma returns 1 without opening the
  // dialog, just as for two equal titles.
  novo.contaContabil = 0;
  EXPECT_EQ(dlg.Confirma(Titulo(), Titulo()), 1);
  EXPECT_EQ(dlg.Confirma(Titulo(), novo), 1);
  EXPECT_TRUE(usuario_.DialogosAbertos().empty());
}

// Without the user's preference record the titles' default ('S') shows;
// the record belongs to the preferences, so OK does not make one.
TEST_F(DlgConfirmacaoAlteracaoTest, SemRegistroDePreferenciasACaixaMostraOPadrao)
{
  // No preference is stored beforehand, and the '\0' read at the end shows that OK did not create
  // the record.
  tagREG_RECPAGPS novo = Titulo();
  novo.previsao = 'S';
  CDlgConfirmacaoAlteracao dlg;
  dlg.Inicializa("EMPRESA", 7, 99);
  usuario_.AoAbrir(CDlgConfirmacaoAlteracao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO), 1u);
      })
      .Clica(IDOK);
  EXPECT_EQ(dlg.Confirma(Titulo(), novo), 1);
  EXPECT_EQ(PreferenciaGravada(), '\0');
}

TEST_F(DlgConfirmacaoAlteracaoTest, LancamentosGuardamAPreferenciaInteira)
{
  tagREG_TESOURARIAPS antigo{};
  tagREG_TESOURARIAPS novo{};
  // 250000 ten-thousandths are 25,00, the one difference in the list.
  novo.valor.int64 = 250000;
  CDlgConfirmacaoAlteracao dlg;
  dlg.Inicializa("EMPRESA", 7, 99);
  usuario_.AoAbrir(CDlgConfirmacaoAlteracao::IDD)
      .Executa([&](CWnd& janela) {
        EXPECT_EQ(LeLista(janela), (Linhas{{"Valor", "0,00", "25,00"}}));
        EXPECT_EQ(janela.IsDlgButtonChecked(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO), 1u) << "default 1";
      })
      .Clica(CDlgConfirmacaoAlteracao::IDC_PEDIR_CONFIRMACAO)
      .Clica(IDOK);
  EXPECT_EQ(dlg.Confirma(antigo, novo), 1);
  // Entries keep their preference as a number of its own, not in byte 13 of the titles' record.
  // The default of 7 is neither 0 nor 1, so reading 0 proves that the unchecked box was written.
  EXPECT_EQ(AfxGetApp()->GetProfileInt("Preferencias", "Confirma_Alteracao", 7), 0u);
}

}  // namespace
