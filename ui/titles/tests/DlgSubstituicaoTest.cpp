/*
 * Runs the dialog that replaces a group of titles with new installments, checking how it splits
 * the amount, numbers the documents and sets due dates and charges. The fixture fills a store with
 * an account, a branch, a document type and the charge settings. Tests of this dialog call
 * Inicializa, then SetDadosGeral, queue the user's actions and run DoModal; new titles are read
 * back through Le and messages through mensagens_. With ready values in the input the dialog
 * builds the installments by itself, without them the user enters them. The last test covers the
 * small dialog that asks for a group number.
 */
#include "ui/titles/DlgSubstituicao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ProcuraControle.h"
#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "framework/Datas.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "ui/testes/AmbienteDialogo.h"
#include "ui/titles/MensagensTitulos.h"

namespace {

using Dlg = CDlgSubstituicao;
using Linha = std::vector<CString>;

constexpr LONG CONTA_ANDRADE = 501;
constexpr WORD FILIAL = 1;
constexpr WORD DUPLICATA = 3;

WORD D(WORD dia, WORD mes, WORD ano) { return MontaData(dia, mes, ano); }

// CY counts ten-thousandths, so a cent is 100 units: 33333 cents become 3333300, that is 333,33.
CY Centavos(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// Writes the raw bytes of a value at a byte offset. memcpy needs no alignment, but T must be
// trivially copyable. The size written follows from T, eight bytes for a CY, so the caller must
// pass the exact type of the field and an offset that leaves room for it.
template <class T>
void PoeNoMestre(REG_MESTRE_RECPAGPS& mestre, std::size_t posicao, T valor)
{
  std::memcpy(mestre.bytes + posicao, &valor, sizeof valor);
}

// Deleter for a COM pointer held by unique_ptr: the reference is given back with Release, since a
// COM object decides its own destruction.
struct LiberaServidor {
  void operator()(IUnknown* servidor) const { servidor->Release(); }
};

class DlgSubstituicaoTest : public AmbienteDialogo {
protected:
  // The clock stands at 05/03/2026, the same day Dados uses as occurrence date and the tests
  // expect as issue date.
  DlgSubstituicaoTest()
      : AmbienteDialogo(OpcoesAmbiente().Hoje(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0}).PastaRetratos(PASTA_GOLDEN))
  {
    {
      // Each fixture in braces is destroyed before the next one is opened on the same store.
      auto cadastro = armazem_.NovaFixture<FixtureCadastro>();
      _RegContaPS conta = NovaConta(CONTA_ANDRADE, "1.1.03.001", "Comercial Andrade Ltda", CONTA_ANALITICA);
      std::strcpy(conta.chave, "CLI01");
      conta.flags[FLAG_CONTA_CLIENTE] = 'S';
      cadastro.Conta(PLANO_CONTABIL, conta);
    }
    {
      auto fixture = armazem_.NovaFixture<Fixture>();
      fixture.Filial(FILIAL, "Matriz");
    }
    {
      auto mestres = armazem_.NovaFixture<FixtureMestres>();
      mestres.Documento(DUPLICATA, NovoDocumento("Duplicata", "DUP"));
    }
    // 3 % interest a month (simple), 2 % fine from the day after the due
    // date, 5 % discount up to 5 days before it.
    REG_MESTRE_RECPAGPS mestre{};
    // Rates are kept as amounts with four decimals: Centavos(300) is 30000, read as 3,00 %. The
    // first test finds the same 30000, 20000 and 50000 in the new titles.
    PoeNoMestre(mestre, 308, Centavos(300));
    PoeNoMestre(mestre, 316, Centavos(200));
    PoeNoMestre(mestre, 324, Centavos(500));
    mestre.bytes[567] = 5;
    mestre.bytes[587] = 'S';
    armazem_.NovaFixture<FixtureRecPagMestre>().Mestre(mestre);
  }

  static REG_DADOS_SUBSTITUICAO Dados(LONGLONG totalCentavos)
  {
    // Starting from zeros leaves quantidadeValores at 0 and the model blank, which is the manual
    // mode. Tests with ready values fill these in afterwards.
    REG_DADOS_SUBSTITUICAO dados{};
    dados.conta = CONTA_ANDRADE;
    dados.valorTitulos.int64 = Centavos(totalCentavos).int64;
    dados.totalSubstituir.int64 = Centavos(totalCentavos).int64;
    dados.quantidadeTitulos = 2;
    dados.dataOcorrencia = D(5, 3, 2026);
    dados.primeiroVencimento = D(10, 4, 2026);
    dados.filial = FILIAL;
    dados.tipoDocumento = DUPLICATA;
    return dados;
  }

  static std::vector<Linha> Linhas(CWnd& janela)
  {
    // A missing control, or one of another class, gives a null pointer, and the loop condition
    // then ends before the first row.
    auto* lista = dynamic_cast<CListCtrl*>(ProcuraControle(janela, Dlg::IDC_LISTA));
    std::vector<Linha> linhas;
    for (int i = 0; lista != nullptr && i < lista->GetItemCount(); ++i)
      linhas.push_back({lista->GetItemText(i, 0), lista->GetItemText(i, 1), lista->GetItemText(i, 2), lista->GetItemText(i, 3)});
    return linhas;
  }

  static std::string TextoDe(CWnd& janela, UINT id)
  {
    CString texto;
    janela.GetDlgItem(static_cast<int>(id))->GetWindowText(texto);
    return std::string(texto);
  }

  std::vector<std::string> Mensagens() const
  {
    // Collects the messages shown since the test began, so a test that opens several dialogs must
    // compare with a count taken beforehand.
    std::vector<std::string> textos;
    for (const MensagemMostrada& caixa : mensagens_.Mostradas()) textos.push_back(caixa.texto);
    return textos;
  }

  // The titles sit in a unique_ptr of array type, so they are freed with delete[] when the result
  // goes out of scope.
  struct Resultado {
    WORD quantidade = 0;
    std::unique_ptr<tagREG_RECPAGPS[]> titulos;
    CStringArray complementos;
    WORD data = 0;
    CString descricao;
  };
  static Resultado Le(const CDlgSubstituicao& dlg)
  {
    Resultado resultado;
    // Starts as null so that a call returning no titles leaves nothing to free. Otherwise the
    // array passes to the caller, and reset takes it over.
    tagREG_RECPAGPS* titulos = nullptr;
    EXPECT_EQ(dlg.GetTitulosSubstitutos(resultado.quantidade, &titulos, resultado.complementos, resultado.data,
                                        resultado.descricao),
              0);
    resultado.titulos.reset(titulos);
    return resultado;
  }

  std::unique_ptr<IQVZR_RecPag, LiberaServidor> RecPag()
  {
    IQVZR_RecPag* criado = nullptr;
    // These checks do not stop the test. If creation fails the pointer stays null, Inicializa is
    // skipped and an empty pointer is returned, so the caller must test it before use.
    EXPECT_EQ(CoCreateInstance(CLSID_QVZR_RecPag, nullptr, CLSCTX_INPROC_SERVER, IID_IQVZR_RecPag,
                               reinterpret_cast<void**>(&criado)),
              S_OK);
    const BstrPtr empresa(SysAllocString(u"EMPRESA"));
    if (criado != nullptr) {
      EXPECT_EQ(criado->Inicializa(empresa.get(), 7, 99), S_OK);
    }
    return std::unique_ptr<IQVZR_RecPag, LiberaServidor>(criado);
  }
};

TEST_F(DlgSubstituicaoTest, MilEmTresParcelasComEncargosDoMestreFechamNoArmazem)
{
  CDlgSubstituicao dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE, Dlg::TIPO_COM_ENCARGOS);
  dlg.SetDadosGeral(Dados(100000));
  std::vector<Linha> linhas;
  std::string variacao;
  // Set to the opposite of the expected value, so the test fails if the script step that reads the
  // button never runs.
  bool okAntes = true;
  // The count field is emptied before typing: End moves behind its single digit and one Backspace
  // removes it. Without that, the 3 would be added to the digit already there.
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) {
        okAntes = janela.GetDlgItem(IDOK)->IsWindowEnabled();
        Retrato("substituicao_inicial", janela);
      })
      .Clica(Dlg::IDC_DESCRICAO).Digita("Renegociação em três vezes")
      .Clica(Dlg::IDC_PARCELAS).Tecla(VK_END).Tecla(VK_BACK).Digita("3")
      .Clica(Dlg::IDC_DOCUMENTO).Digita("1500")
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa([&](CWnd& janela) {
        linhas = Linhas(janela);
        variacao = TextoDe(janela, Dlg::IDC_VARIACAO);
        Retrato("substituicao_parcelas", janela);
      })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(usuario_.Falhas().empty());
  EXPECT_TRUE(Mensagens().empty());
  EXPECT_FALSE(okAntes) << "OK waits for the group";

  // 1000,00 over 3 gives 333,33 and leaves one cent, which goes to the last installment: 333,33 +
  // 333,33 + 333,34. The document number grows by one from 1500 and the due date moves a month at
  // a time from 10/04.
  const std::vector<Linha> esperadas{
      {"1500-1/3", "05/03/26", "10/04/26", "333,33"},
      {"1501-2/3", "05/03/26", "10/05/26", "333,33"},
      {"1502-3/3", "05/03/26", "10/06/26", "333,34"},
  };
  EXPECT_EQ(linhas, esperadas);
  EXPECT_EQ(variacao, "0,00");

  Resultado novos = Le(dlg);
  ASSERT_EQ(novos.quantidade, 3);
  EXPECT_EQ(novos.data, D(5, 3, 2026));
  EXPECT_EQ(std::string(novos.descricao), "Renegociação em três vezes");
  ASSERT_EQ(novos.complementos.GetSize(), 3);
  for (WORD i = 0; i < 3; ++i) {
    const tagREG_RECPAGPS& titulo = novos.titulos[i];
    SCOPED_TRACE(i);
    // Unary plus turns the field into a temporary value, because EXPECT_EQ takes its arguments by
    // reference.
    EXPECT_EQ(+titulo.clienteFornecedor, CONTA_ANDRADE);
    EXPECT_EQ(+titulo.filial, FILIAL);
    EXPECT_EQ(+titulo.tipoDocumento, DUPLICATA);
    EXPECT_EQ(+titulo.emissao, D(5, 3, 2026));
    EXPECT_EQ(+titulo.dataEntSai, D(5, 3, 2026));
    EXPECT_EQ(+titulo.periodoJuros, 'M');
    EXPECT_EQ(+titulo.percJuros, 30000);
    // 3 % of 333,33 is 9,9999 a month; over 30 days that is 0,3333 a day, or 3333 in CY units. The
    // last installment, one cent larger, gives the same figure at four decimals.
    EXPECT_EQ(+titulo.valorJuros.int64, 3333) << "3 % a month on 333,33 a day";
    EXPECT_EQ(+titulo.percMulta, 20000);
    // For the first title, due on 10/04, the fine starts on 11/04 and the discount ends on 05/04.
    EXPECT_EQ(+titulo.inicioVigMulta, titulo.vencimento + 1);
    EXPECT_EQ(+titulo.percDescCondicional, 50000);
    EXPECT_EQ(+titulo.validadeDesconto, titulo.vencimento - 5);
  }

  // The host stores the substituted titles and the new ones: they balance.
  {
    auto fixture = armazem_.NovaFixture<Fixture>();
    // 600,00 and 400,00 make up the 1000,00 being replaced. These two are issued in January and
    // the new ones in March, which matters for the lookup below.
    tagREG_RECPAGPS substituido1 = NovoTitulo(11, 'R', D(10, 1, 2026), Centavos(60000).int64);
    tagREG_RECPAGPS substituido2 = NovoTitulo(12, 'R', D(10, 1, 2026), Centavos(40000).int64);
    fixture.Titulo(substituido1);
    fixture.Titulo(substituido2);
    for (WORD i = 0; i < 3; ++i) {
      // The test numbers the new titles 21 to 23 as it stores them, and the sum below relies on
      // the numbers running without gaps.
      novos.titulos[i].numero = 21 + i;
      fixture.Titulo(novos.titulos[i], std::string(novos.complementos[i]));
    }
  }
  const auto recPag = RecPag();
  ASSERT_NE(recPag, nullptr);
  // Adds up the titles as the server reads them back. A title is looked up by number together with
  // the month and year of issue, so those in one range must share the issue month.
  const auto soma = [&](LONG primeiro, LONG ultimo, WORD emissao) {
    LONGLONG total = 0;
    for (LONG numero = primeiro; numero <= ultimo; ++numero) {
      tagREG_RECPAGPS lido{};
      BSTR complemento = nullptr;
      EXPECT_EQ(recPag->BuscaTitulo(numero, DataParaMesAno(emissao), &lido, &complemento), S_OK) << numero;
      // SysFreeString accepts null, so a title without a complement or a failed lookup needs no
      // special case.
      SysFreeString(complemento);
      total += lido.valorTitulo.int64;
    }
    return total;
  };
  // The first check compares new with old, the second ties the sum to 1000,00, so two equally
  // wrong totals cannot pass.
  EXPECT_EQ(soma(21, 23, D(5, 3, 2026)), soma(11, 12, D(10, 1, 2026)));
  EXPECT_EQ(soma(21, 23, D(5, 3, 2026)), Centavos(100000).int64);
}

TEST_F(DlgSubstituicaoTest, PrimeiraParcelaDadaRepartOResto)
{
  CDlgSubstituicao dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE, 4);
  dlg.SetDadosGeral(Dados(100000));
  std::vector<Linha> linhas;
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_PARCELAS).Tecla(VK_END).Tecla(VK_BACK).Digita("3")
      .Clica(Dlg::IDC_VALOR_PARCELA).Digita("500")
      .Clica(Dlg::IDC_DOCUMENTO).Digita("0012A-1/3")
      .Clica(Dlg::IDC_ADICIONAR)
      .Executa([&](CWnd& janela) { linhas = Linhas(janela); })
      .Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The typed 500,00 stays as the first installment and the other 500,00 is halved. In the
  // document the digits before the letter count up and keep their leading zeros, while the ending
  // is rewritten: 0012A-1/3, then 0013A-2/3.
  const std::vector<Linha> esperadas{
      {"0012A-1/3", "05/03/26", "10/04/26", "500,00"},
      {"0013A-2/3", "05/03/26", "10/05/26", "250,00"},
      {"0014A-3/3", "05/03/26", "10/06/26", "250,00"},
  };
  EXPECT_EQ(linhas, esperadas);
  const Resultado novos = Le(dlg);
  ASSERT_EQ(novos.quantidade, 3);
  EXPECT_EQ(+novos.titulos[0].percJuros, 0) << "only kind 5 takes the master's charges";
}

TEST_F(DlgSubstituicaoTest, ModoAutomaticoMontaEFechaSozinho)
{
  {
    // The complement text is given only to the stored title, not to dados.modelo, so finding it in
    // the result shows that it was read from the store.
    auto fixture = armazem_.NovaFixture<Fixture>();
    tagREG_RECPAGPS modelo = NovoTitulo(77, 'R', D(1, 3, 2026), Centavos(100000).int64);
    std::strcpy(modelo.numeroTitulo, "123");
    modelo.vencimento = D(1, 4, 2026);
    fixture.Titulo(modelo, "Parcelas do acordo");
  }
  // 400,00 + 300,00 + 300,00 is exactly the 1000,00 to replace, which lets the dialog close
  // without a click.
  CY valores[] = {Centavos(40000), Centavos(30000), Centavos(30000)};
  REG_DADOS_SUBSTITUICAO dados = Dados(100000);
  dados.quantidadeValores = 3;
  dados.valores.Guarda(valores);
  dados.modelo = NovoTitulo(77, 'R', D(1, 3, 2026), Centavos(100000).int64);
  std::strcpy(dados.modelo.numeroTitulo, "123");
  dados.modelo.vencimento = D(1, 4, 2026);
  // Any value but 0 would do: the 0 expected in the new titles shows that this field is not
  // carried over from the model.
  dados.modelo.gradeContabil = 9;

  CDlgSubstituicao dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE, 4);
  dlg.SetDadosGeral(dados);
  usuario_.AoAbrir(Dlg::IDD);   // the user does nothing
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // `valores` is a local array, so the pointer is let go here and not freed.
  dados.valores.Solta();
  EXPECT_TRUE(Mensagens().empty());

  const Resultado novos = Le(dlg);
  ASSERT_EQ(novos.quantidade, 3);
  // Ready values take the model's number with a letter added, not an ending such as -1/3.
  const char* const numeros[] = {"123A", "123B", "123C"};
  for (WORD i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(novos.titulos[i].numeroTitulo, numeros[i]);
    EXPECT_EQ(+novos.titulos[i].valorTitulo.int64, valores[i].int64);
    EXPECT_EQ(+novos.titulos[i].valorCobranca.int64, valores[i].int64);
    EXPECT_EQ(+novos.titulos[i].gradeContabil, 0);
    EXPECT_EQ(+novos.titulos[i].vencimento, D(1, 4, 2026)) << "without a customer the due date stays";
    EXPECT_EQ(std::string(novos.complementos[i]), "Parcelas do acordo");
  }
}

// Refusals keep the dialog open with nothing built; the user cancels.
TEST_F(DlgSubstituicaoTest, RecusasNaoMontamNada)
{
  // In the first case the first installment takes the whole 1000,00 and leaves nothing for the
  // other two. In the last, nine monthly installments from 10/04/2026 end on 10/12/2026 and the
  // tenth would fall in January 2027, so 12 are refused.
  struct Caso {
    const char* nome;
    const char* parcelas;
    const char* documento;
    bool primeiraIgualTotal;
    std::string mensagem;
  } const casos[] = {
      {"PrimeiraIgualAoTotal", "3", "1500", true, std::string(MENSAGENS_TITULOS.Texto(MENSAGEM_PRIMEIRA_IGUAL_TOTAL))},
      {"SemDocumento", "2", "", false, std::string(MENSAGENS_TITULOS.Texto(MENSAGEM_SEM_DOCUMENTO))},
      {"VencimentosAlemDe2026", "12", "1500", false,
       "O vencimento das parcelas passaria de 31/12/2026, a última data aceita."},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const std::size_t antes = mensagens_.Mostradas().size();
    CDlgSubstituicao dlg;
    dlg.Inicializa("EMPRESA", 7, 99, FALSE, 4);
    dlg.SetDadosGeral(Dados(100000));
    // A dummy row, so the list can be empty at the end only if the script step ran and replaced
    // it.
    std::vector<Linha> linhas{{"x"}};
    Roteiro& roteiro = usuario_.AoAbrir(Dlg::IDD);
    roteiro.Clica(Dlg::IDC_PARCELAS).Tecla(VK_END).Tecla(VK_BACK).Digita(caso.parcelas);
    roteiro.Clica(Dlg::IDC_DOCUMENTO).Digita(caso.documento);
    if (caso.primeiraIgualTotal) roteiro.Clica(Dlg::IDC_VALOR_PARCELA).Digita("1000");
    roteiro.Clica(Dlg::IDC_ADICIONAR).Executa([&](CWnd& janela) { linhas = Linhas(janela); }).Clica(IDCANCEL);
    // Answers the refusal box. It can be queued after the script as long as DoModal has not
    // started.
    usuario_.RespondeCaixa(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(linhas.empty());
    const std::vector<std::string> textos = Mensagens();
    ASSERT_EQ(textos.size(), antes + 1);
    EXPECT_EQ(textos.back(), caso.mensagem);
    // After a cancel the call still succeeds and reports 0 titles.
    EXPECT_EQ(Le(dlg).quantidade, 0);
  }
}

TEST_F(DlgSubstituicaoTest, ValoresProntosQueNaoSomamOTotalNaoFecham)
{
  // These add up to 900,00, 100,00 short of the total, which is the variation the dialog is
  // expected to show while it stays open.
  CY valores[] = {Centavos(40000), Centavos(30000), Centavos(20000)};
  REG_DADOS_SUBSTITUICAO dados = Dados(100000);
  dados.quantidadeValores = 3;
  dados.valores.Guarda(valores);
  std::strcpy(dados.modelo.numeroTitulo, "9");
  CDlgSubstituicao dlg;
  dlg.Inicializa("EMPRESA", 7, 99, FALSE, 4);
  dlg.SetDadosGeral(dados);
  std::string variacao;
  // The box comes up without any click, so its reply has to be waiting before DoModal.
  usuario_.RespondeCaixa(IDOK);
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([&](CWnd& janela) { variacao = TextoDe(janela, Dlg::IDC_VARIACAO); })
      .Clica(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  dados.valores.Solta();
  EXPECT_EQ(variacao, "100,00");
  ASSERT_EQ(Mensagens().size(), 1u);
  EXPECT_EQ(Mensagens()[0], std::string(MENSAGENS_TITULOS.Texto(MENSAGEM_VARIACAO_SUBSTITUICAO)));
}

TEST_F(DlgSubstituicaoTest, ConsultaDevolveONumeroDoGrupo)
{
  CDlgConsultaSubstituicao dlg;
  // The digits are typed with no click first, so the edit must have the focus when the dialog
  // opens.
  usuario_.AoAbrir(CDlgConsultaSubstituicao::IDD).Digita("4711").Clica(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetNumeroGrupo(), 4711);
  CDlgConsultaSubstituicao cancelada;
  usuario_.AoAbrir(CDlgConsultaSubstituicao::IDD).Digita("12").Clica(IDCANCEL);
  EXPECT_EQ(cancelada.DoModal(), IDCANCEL);
  // The typed 12 is dropped on cancel, and 0 tells the caller that no group was chosen.
  EXPECT_EQ(cancelada.GetNumeroGrupo(), 0);
}

}  // namespace
