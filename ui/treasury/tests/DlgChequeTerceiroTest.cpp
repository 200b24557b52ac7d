/*
 * Plays scripted clicks and keys against the cheque dialog and checks its fields, totals, message
 * boxes and the array it hands back. A test first queues its script on usuario_, then calls Abre,
 * which passes the inputs to the dialog and blocks in DoModal while the script runs, so the checks
 * inside Executa see the dialog still open. Cheques made by Guarda go both to the store and to
 * cheques_, the list Abre passes to the dialog. After the dialog closes, Resultado fetches the
 * returned cheques and frees them.
 */
#include "ui/treasury/DlgChequeTerceiro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "com/Criacao.h"
#include "framework/Datas.h"
#include "mfc/Mensagens.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/store/TextoCampo.h"
#include "ui/testes/AmbienteDialogo.h"
#include "win32/CodePage.h"

namespace {

using Dlg = CDlgChequeTerceiro;

std::string Texto(CWnd& dialogo, int id)
{
  CString texto;
  dialogo.GetDlgItemText(id, texto);
  return texto.Texto();
}

// Reads the control's own style bit, because IsWindowVisible would also depend on its parent
// windows being visible.
bool Visivel(CWnd& dialogo, int id) { return (dialogo.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
// A row's point in the grid's client area (rows from 1).
CPoint PontoDaLinha(int linha)
{
  // Aims at the middle of the row, 40 units past the row header so that the click lands on a cell.
  // Row 1 is half a row below the column header and row 2 one and a half rows.
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 40,
                CGXGridWnd::ALTURA_CABECALHO + (linha - 1) * CGXGridWnd::ALTURA_LINHA + CGXGridWnd::ALTURA_LINHA / 2);
}

bool Habilitado(CWnd& dialogo, int id) { return dialogo.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

CY Reais(LONGLONG reais)
{
  CY valor{};
  // CY counts ten-thousandths, so 100 reais are stored as 1000000.
  valor.int64 = reais * 10000;
  return valor;
}

// Bank 001, branch 1234, cheque 123456, account 012345-7, in the three parts
// of the band; a valid CPF and CNPJ.
const std::string BANDA[] = {"00112348", "0001234565", "200001234574"};
constexpr char CPF[] = "52998224725";
constexpr char CNPJ[] = "11222333000181";

// The result of a dialog, its notes and array freed at the end.
struct Resultado {
  // The default member initializers run before this body, so the call starts from 0 and a null
  // pointer. The object then owns the array and the notes in it.
  explicit Resultado(const Dlg& dlg) { dlg.GetChequesMarcados(quantidade, cheques); }
  ~Resultado()
  {
    // The notes are released one record at a time before delete[], after which their handles could
    // no longer be reached.
    for (WORD i = 0; i < quantidade; ++i) cheques[i].observacoes.Libera();
    delete[] cheques;
  }
  // A copy would release the same notes and array a second time.
  Resultado(const Resultado&) = delete;
  Resultado& operator=(const Resultado&) = delete;

  std::string Notas(WORD i) const
  {
    // Null notes read as empty text. Others are converted from UTF-16 to code page 1252, so that
    // they compare with the narrow literals of the tests.
    const BSTR notas = cheques[i].observacoes.Resolve();
    return notas == nullptr ? std::string() : Utf16ParaCp1252(std::u16string_view(notas, SysStringLen(notas)));
  }

  WORD quantidade = 0;
  tagREG_CHEQUE_3PS* cheques = nullptr;
};

// Holds what the dialog is given: the treasury server, the cheques and the additional information.
// The dialogs are locals of the test bodies, so they are gone before these members are destroyed.
class DlgChequeTerceiroTest : public AmbienteDialogo {
protected:
  DlgChequeTerceiroTest()
  {
    {
      FixtureMestres mestres = armazem_.NovaFixture<FixtureMestres>();
      // Key 1 carries bank code 001, which matches both the band typed by the tests and the banco
      // that Guarda stores.
      mestres.Portador(1, NovoPortador("001", "Banco do Brasil"));
      mestres.Portador(2, NovoPortador("341", "Banco Itaú"));
    }
    informacao_.vencimentoLivre = 1;
  }
  ~DlgChequeTerceiroTest() override
  {
    // Notes are released through cheques_ only, so code that empties the vector earlier must
    // release them first.
    for (tagREG_CHEQUE_3PS& cheque : cheques_) cheque.observacoes.Libera();
  }

  // Creates the server on the first call and hands out the same one afterwards. The pointer stays
  // owned by tesouraria_, and callers must not release it.
  IQVZR_Tesouraria* Tesouraria()
  {
    if (!tesouraria_) {
      void* criada = nullptr;
      EXPECT_EQ(CoCreateInstance(CLSID_QVZR_Tesouraria, nullptr, CLSCTX_ALL, IID_IQVZR_Tesouraria, &criada), S_OK);
      tesouraria_.reset(static_cast<IQVZR_Tesouraria*>(criada));
      const std::u16string empresa = u"EMPRESA";
      // The caller keeps ownership of a BSTR passed as input, so it is freed once Inicializa
      // returns.
      BSTR texto = SysAllocStringLen(empresa.data(), static_cast<UINT>(empresa.size()));
      tesouraria_->Inicializa(texto, 1, 1);
      SysFreeString(texto);
    }
    return tesouraria_.get();
  }

  // A cheque received and kept in the store in the situation, with its
  // history of situations.
  tagREG_CHEQUE_3PS Guarda(LONGLONG reais, const char* documento, std::initializer_list<BYTE> situacoes)
  {
    // The list of situations must not be empty, because its first entry is read unconditionally as
    // the situation the cheque is stored with.
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor = Reais(reais);
    // Numbering follows the size of cheques_, so it starts again at 1 when a test clears the
    // vector.
    cheque.sequencia = static_cast<DWORD>(cheques_.size() + 1);
    cheque.emissao = MontaData(5, 3, 2026);
    cheque.vencimento = MontaData(5, 4, 2026);
    cheque.banco = 1;
    PoeTexto(cheque.cpfCnpj, documento);
    PoeTexto(cheque.correntista, "Maria Aparecida Souza");
    PoeTexto(cheque.numeroCheque, std::to_string(850000 + cheques_.size()));
    cheque.situacao = *situacoes.begin();
    Fixture fixture = armazem_.NovaFixture<Fixture>();
    const LONG numero = fixture.ChequeTerceiro(cheque);
    WORD dia = 10;
    // Later situations are recorded one day apart from 10 March 2026. With {1, 6, 9} the cheque is
    // stored in 1, moves to 6 on the 10th and to 9 on the 11th, and the kept record ends with 9.
    for (auto situacao = situacoes.begin() + 1; situacao != situacoes.end(); ++situacao) {
      fixture.SituacaoCheque(numero, MontaData(dia++, 3, 2026), *situacao);
      cheque.situacao = *situacao;
    }
    const std::u16string notas = u"recebido no balcão";
    // The notes are added after the cheque went to the store, so the stored one has none. Notes
    // that come back from the dialog therefore stem from the list passed by Abre.
    cheque.observacoes.Guarda(SysAllocStringLen(notas.data(), static_cast<UINT>(notas.size())));
    cheques_.push_back(cheque);
    return cheque;
  }

  // Everything is set before DoModal, which returns only when the script has closed the dialog.
  // Without comServidor the dialog gets no treasury pointer at all.
  int Abre(Dlg& dlg, char modo, bool comServidor = true)
  {
    dlg.Inicializa("EMPRESA", 1, 1, 0);
    dlg.SetModoCT(modo);
    if (comServidor) dlg.SetPonteiroTesouraria(Tesouraria());
    dlg.SetChequesTerceiro(static_cast<WORD>(cheques_.size()), cheques_.data());
    dlg.SetInformacaoAdicional(informacao_);
    return static_cast<int>(dlg.DoModal());
  }

  // Types a whole cheque: the band, the value, the CPF and the holder.
  static Roteiro& DigitaCheque(Roteiro& roteiro, const char* valor, const char* documento = CPF)
  {
    // Leaves the focus on the holder and adds nothing by itself; the caller appends the click on
    // IDC_ADICIONAR. For a CNPJ the person type has to be chosen before this runs.
    return roteiro.Clica(Dlg::IDC_BANDA)
        .Digita(BANDA[0].c_str()).Digita(BANDA[1].c_str()).Digita(BANDA[2].c_str())
        .Clica(Dlg::IDC_VALOR).Digita(valor)
        .Clica(Dlg::IDC_CPF_CNPJ).Digita(documento)
        .Clica(Dlg::IDC_CORRENTISTA).Digita("José da Silva");
  }

  // The list grows over the whole test, so tests that open several dialogs compare it with the
  // count taken before each one.
  std::vector<std::string> Mensagens() const
  {
    std::vector<std::string> textos;
    for (const MensagemMostrada& caixa : mensagens_.Mostradas()) textos.push_back(caixa.texto);
    return textos;
  }

  // A COM object is given back with Release, never with delete.
  struct Libera {
    void operator()(IQVZR_Tesouraria* servidor) const { servidor->Release(); }
  };
  std::unique_ptr<IQVZR_Tesouraria, Libera> tesouraria_;
  std::vector<tagREG_CHEQUE_3PS> cheques_;
  REG_INFO_CHEQUE_TERCEIRO informacao_{};
};

// The parts split as 001 1234 8, 000 123456 5 and 2 0000123457 4. The account field gets 012345
// and the last account digit, 7, goes to its own field. The click on the notes takes the focus off
// the band before the fields are read.
TEST_F(DlgChequeTerceiroTest, BandaDigitadaPreencheOsCampos)
{
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_BANDA).Digita(BANDA[0].c_str()).Digita(BANDA[1].c_str()).Digita(BANDA[2].c_str())
      .Clica(Dlg::IDC_OBSERVACOES)
      .Executa([](CWnd& janela) {
        EXPECT_EQ(Texto(janela, Dlg::IDC_BANCO), "001");
        EXPECT_EQ(Texto(janela, Dlg::IDC_AGENCIA), "1234");
        EXPECT_EQ(Texto(janela, Dlg::IDC_CONTA), "012345");
        EXPECT_EQ(Texto(janela, Dlg::IDC_DIGITO), "7");
        EXPECT_EQ(Texto(janela, Dlg::IDC_NUMERO_CHEQUE), "123456");
      })
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgChequeTerceiroTest, BandaComDigitoErradoEmCadaPosicaoNaoMudaNada)
{
  struct Caso {
    int parte;
    std::size_t posicao;
  };
  // These are the three check digits: 8 ends the first part, 2 opens the third and 4 ends it. By
  // the modulo 10 rule, 8 checks 0001234565, 2 checks 0011234 and 4 checks 0000123457.
  const Caso casos[] = {{0, 7}, {2, 0}, {2, 11}};
  for (const Caso& caso : casos) {
    std::string partes[] = {BANDA[0], BANDA[1], BANDA[2]};
    char& digito = partes[caso.parte][caso.posicao];
    // The result is still a digit and always differs from the right one: 8 becomes 9, 2 becomes 3,
    // 4 becomes 5, and a 9 would wrap to 0.
    digito = digito == '9' ? '0' : static_cast<char>(digito + 1);
    Dlg dlg(&Hospedeiro());
    usuario_.AoAbrir(Dlg::IDD)
        .Clica(Dlg::IDC_BANDA).Digita(partes[0].c_str()).Digita(partes[1].c_str()).Digita(partes[2].c_str())
        .Clica(Dlg::IDC_OBSERVACOES)
        .Executa([](CWnd& janela) {
          for (const int id : {Dlg::IDC_BANCO, Dlg::IDC_AGENCIA, Dlg::IDC_CONTA, Dlg::IDC_NUMERO_CHEQUE})
            EXPECT_EQ(Texto(janela, id), "") << "field " << id;
        })
        .Clica(IDCANCEL);
    EXPECT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDCANCEL) << caso.parte << "/" << caso.posicao;
  }
  // A band that fails its check is ignored silently, with no message box.
  EXPECT_TRUE(mensagens_.Mostradas().empty());
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgChequeTerceiroTest, TresChequesMenosOSegundoDaoTotalDe400)
{
  Dlg dlg(&Hospedeiro());
  Roteiro& roteiro = usuario_.AoAbrir(Dlg::IDD);
  // The three cheques share the same band and so the same number; the total of 600 shows that such
  // repeats are accepted.
  for (const char* valor : {"100", "200", "300"}) DigitaCheque(roteiro, valor).Clica(Dlg::IDC_ADICIONAR);
  roteiro.Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "600,00"); })
      .Clica(Dlg::IDC_GRID, PontoDaLinha(2))
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_VALOR), "200,00"); })
      .Clica(Dlg::IDC_REMOVER)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "400,00"); })
      .Clica(IDOK);
  // An ASSERT, so that the result is read only from a dialog that was confirmed.
  ASSERT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDOK);
  const Resultado resultado(dlg);
  ASSERT_EQ(resultado.quantidade, 2);
  EXPECT_EQ(resultado.cheques[0].valor.int64, Reais(100).int64);
  EXPECT_EQ(resultado.cheques[1].valor.int64, Reais(300).int64);
  EXPECT_STREQ(resultado.cheques[0].cpfCnpj, CPF);
  EXPECT_STREQ(resultado.cheques[0].agencia, "1234");
  EXPECT_EQ(resultado.cheques[0].banco, 1);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// Each wrong field must give one message, put the focus back on that field and leave the total at
// zero. OK then closes the dialog with no cheque in the result.
TEST_F(DlgChequeTerceiroTest, CampoErradoERecusadoSemGravarNada)
{
  struct Caso {
    const char* nome;
    const char* valor;
    const char* documento;
    bool juridica;
    UINT foco;
  };
  const Caso casos[] = {
      {"valor zero", "0", CPF, false, Dlg::IDC_VALOR},
      {"CPF com digito errado", "100", "52998224724", false, Dlg::IDC_CPF_CNPJ},
      {"CNPJ com digito errado", "100", "11222333000182", true, Dlg::IDC_CPF_CNPJ},
  };
  for (const Caso& caso : casos) {
    const std::size_t antes = mensagens_.Mostradas().size();
    Dlg dlg(&Hospedeiro());
    Roteiro& roteiro = usuario_.AoAbrir(Dlg::IDD);
    // The person type comes first, so that the typed number is checked as a CNPJ and not as a CPF.
    if (caso.juridica) roteiro.Escolhe(Dlg::IDC_TIPO_PESSOA, 1);
    DigitaCheque(roteiro, caso.valor, caso.documento)
        .Clica(Dlg::IDC_ADICIONAR)
        .Executa([&caso](CWnd& janela) {
          EXPECT_EQ(CWnd::GetFocus(), janela.GetDlgItem(static_cast<int>(caso.foco))) << caso.nome;
          EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "0,00") << caso.nome;
        })
        .Clica(IDOK);
    // The answer is queued before Abre, because the message box appears while DoModal is still
    // running.
    usuario_.RespondeCaixa(IDOK);
    ASSERT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDOK) << caso.nome;
    EXPECT_EQ(mensagens_.Mostradas().size(), antes + 1) << caso.nome;
    const Resultado resultado(dlg);
    EXPECT_EQ(resultado.quantidade, 0) << caso.nome;
  }
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgChequeTerceiroTest, PendenciasDoCpfPerguntamAntesDeIncluir)
{
  struct Caso {
    const char* nome;
    std::initializer_list<BYTE> situacoes;
    const char* pergunta;  // null: no question
    int resposta;
    WORD incluidos;
  };
  const Caso casos[] = {
      {"devolvido, nao", {1, 6}, "Há pendências com cheques para este CPF/CNPJ. Deseja realmente incluir o cheque?",
       IDNO, 0},
      {"devolvido e pago, sim", {1, 6, 9},
       "Houveram pendências com cheques para este CPF/CNPJ, já substituídos ou pagos. Deseja realmente incluir o "
       "cheque?",
       IDYES, 1},
      {"sempre em dia", {1, 11}, nullptr, 0, 1},
  };
  int indice = 0;
  for (const Caso& caso : casos) {
    // Each case has a document of its own, since the cheques of earlier cases stay in the store
    // and their history would raise questions here too.
    const std::string documento = indice == 0 ? CPF : indice == 1 ? "11144477735" : "39053344705";
    ++indice;
    Guarda(80, documento.c_str(), caso.situacoes);
    const std::size_t antes = mensagens_.Mostradas().size();
    Dlg dlg(&Hospedeiro());
    DigitaCheque(usuario_.AoAbrir(Dlg::IDD), "150", documento.c_str()).Clica(Dlg::IDC_ADICIONAR).Clica(IDOK);
    if (caso.pergunta != nullptr) usuario_.RespondeCaixa(caso.resposta);
    // Only the store should know the old cheque. Emptying the list makes the dialog open without
    // rows, so the result counts just the typed cheque, and the notes must go first because the
    // destructor no longer sees them.
    cheques_.back().observacoes.Libera();
    cheques_.clear();
    ASSERT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDOK) << caso.nome;
    const std::vector<std::string> mostradas = Mensagens();
    ASSERT_EQ(mostradas.size(), antes + (caso.pergunta != nullptr ? 1 : 0)) << caso.nome;
    if (caso.pergunta != nullptr) {
      EXPECT_EQ(mostradas.back(), caso.pergunta) << caso.nome;
    }
    const Resultado resultado(dlg);
    EXPECT_EQ(resultado.quantidade, caso.incluidos) << caso.nome;
  }
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// The holder is never typed: the name expected is the one Guarda saved under the same CNPJ, filled
// in once the focus leaves the number.
TEST_F(DlgChequeTerceiroTest, CorrentistaVemDosChequesDoMesmoCpf)
{
  Guarda(80, CNPJ, {1});
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Escolhe(Dlg::IDC_TIPO_PESSOA, 1)
      .Clica(Dlg::IDC_CPF_CNPJ).Digita(CNPJ)
      .Clica(Dlg::IDC_OBSERVACOES)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_CORRENTISTA), "Maria Aparecida Souza"); })
      .Clica(IDCANCEL);
  EXPECT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDCANCEL);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

TEST_F(DlgChequeTerceiroTest, SelecaoSoMarcaEDevolveOsMarcadosComSuasNotas)
{
  Guarda(120, CPF, {1});
  Guarda(345, CPF, {1});
  Guarda(80, CPF, {1});
  // The amount to pay equals the two rows marked below, 120 + 345 = 465; the cheque of 80 stays
  // unmarked.
  informacao_.valorPagar = Reais(465);
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Executa([](CWnd& janela) {
        EXPECT_FALSE(Visivel(janela, Dlg::IDC_BANDA));
        EXPECT_FALSE(Visivel(janela, Dlg::IDC_ROTULO_BANDA));
        EXPECT_FALSE(Habilitado(janela, Dlg::IDC_VALOR));
        EXPECT_FALSE(Habilitado(janela, Dlg::IDC_ADICIONAR));
        EXPECT_TRUE(Visivel(janela, Dlg::IDC_MARCAR));
        EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL_PAGAR), "Total Marcado para Pagamento com Cheques de Terceiros: 465,00");
      })
      .Clica(Dlg::IDC_GRID, PontoDaLinha(1))
      .Clica(Dlg::IDC_GRID, PontoDaLinha(2), true)
      .Clica(Dlg::IDC_MARCAR)
      .Executa([](CWnd& janela) { EXPECT_EQ(Texto(janela, Dlg::IDC_TOTAL), "465,00"); })
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg, Dlg::MODO_SELECAO), IDOK);
  LONGLONG soma = 0;
  // The first Resultado frees its notes and array before the second call, so a second good result
  // shows that each call hands out copies independent of the previous ones.
  for (int vez = 0; vez < 2; ++vez) {
    const Resultado resultado(dlg);
    ASSERT_EQ(resultado.quantidade, 2) << "call " << vez;
    // Starts again on each pass; otherwise the sum would end at 930.
    soma = 0;
    for (WORD i = 0; i < resultado.quantidade; ++i) {
      soma += resultado.cheques[i].valor.int64;
      EXPECT_EQ(resultado.Notas(i), "recebido no balcão") << "call " << vez;
    }
  }
  EXPECT_EQ(soma, Reais(465).int64);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

// With nothing marked, OK returns the rows selected in the grid. This mode is opened without a
// treasury server.
TEST_F(DlgChequeTerceiroTest, ConsultaSemMarcasDevolveAsLinhasEscolhidas)
{
  Guarda(120, CPF, {1});
  Guarda(345, CPF, {1});
  Dlg dlg(&Hospedeiro());
  usuario_.AoAbrir(Dlg::IDD)
      .Clica(Dlg::IDC_GRID, PontoDaLinha(2))
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg, Dlg::MODO_CONSULTA, false), IDOK);
  const Resultado resultado(dlg);
  ASSERT_EQ(resultado.quantidade, 1);
  EXPECT_EQ(resultado.cheques[0].valor.int64, Reais(345).int64);
  // Guarda leaves cliente at 0, so the 1 was set on the way through the dialog.
  EXPECT_EQ(resultado.cheques[0].cliente, 1);
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace

namespace {

TEST_F(DlgChequeTerceiroTest, TextosLongosSaoCortadosNoCampoDoRegistro)
{
  const std::string correntista(70, 'M');
  const std::string agencia(20, '4');
  Dlg dlg(&Hospedeiro());
  DigitaCheque(usuario_.AoAbrir(Dlg::IDD), "90")
      .Clica(Dlg::IDC_CORRENTISTA).Tecla(VK_END).Digita(correntista.c_str())
      .Clica(Dlg::IDC_AGENCIA).Tecla(VK_END).Digita(agencia.c_str())
      .Clica(Dlg::IDC_ADICIONAR)
      .Clica(IDOK);
  ASSERT_EQ(Abre(dlg, Dlg::MODO_INCLUSAO), IDOK);
  const Resultado resultado(dlg);
  ASSERT_EQ(resultado.quantidade, 1);
  const tagREG_CHEQUE_3PS& cheque = resultado.cheques[0];
  // The holder keeps 51 characters: the 13 of the typed name and 38 of the 70 letters M. The
  // branch keeps 7, the four from the band and three more.
  EXPECT_EQ(std::string(cheque.correntista), "José da Silva" + correntista.substr(0, 51 - 13));
  EXPECT_EQ(std::string(cheque.agencia), "1234444");
  EXPECT_STREQ(cheque.cpfCnpj, CPF) << "a cut field spilled into the next one";
  EXPECT_TRUE(usuario_.Falhas().empty());
}

}  // namespace
