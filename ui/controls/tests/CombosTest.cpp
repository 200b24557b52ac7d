/*
 * Exercises three combos in one scripted test dialog: the index names, the layouts of a bank and
 * the highlights. A shared base runs the dialog, and each combo has a fixture that subclasses and
 * fills its control before the script starts. The index combo is fed from a table in memory, the
 * layout combo from a fake COM server registered for the test, and the highlight combo from the
 * test store. Steps capture lists, selections and answers while the dialog is open; expectations
 * compare them after it closes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DialogoControles.h"
#include "com/FabricaClasses.h"
#include "com/ObjetoCom.h"
#include "pelmora/QVTrataErro.h"
#include "servers/fixtures/Fixture.h"
#include "ui/controls/CDestaqueCombo.h"
#include "ui/controls/CIndiceCombo.h"
#include "ui/controls/CLeiauteBorderoCombo.h"
#include "ui/testes/AmbienteDialogo.h"

namespace {

// Reads the items in list order, so comparisons check order and duplicates as well as content.
std::vector<CString> Itens(const CComboBox& combo)
{
  std::vector<CString> itens;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString texto;
    combo.GetLBText(i, texto);
    itens.push_back(texto);
  }
  return itens;
}

// No selection gives an empty text, which the tests tell apart from the blank item " " and from
// "(Nenhum)".
CString Selecionado(const CComboBox& combo)
{
  CString texto;
  if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), texto);
  return texto;
}

using Textos = std::vector<CString>;

// Runs the test dialog; `aoIniciar` subclasses what the test needs and
// `roteiro` scripts the user (the dialog closes after it).
class CombosTest : public AmbienteDialogo {
protected:
  // Each fixture hides this with a shorter Executa that supplies its own aoIniciar. The script is
  // registered before DoModal because that call returns only after the closing IDCANCEL.
  void Executa(const std::function<void(DialogoControles&)>& aoIniciar, const std::function<void(Roteiro&)>& roteiro)
  {
    DialogoControles dlg(aoIniciar);
    Roteiro& passos = usuario_.AoAbrir(DialogoControles::IDD);
    roteiro(passos);
    passos.Clica(IDCANCEL);
    dlg.DoModal();
    EXPECT_TRUE(usuario_.Falhas().empty());
  }

  ModeloDialogoControles modelo_;
  GravadorErros erros_;
};

// ---- Index combo ----

REG_NOMES_INDICES TabelaIndices()
{
  // Zeroing the record leaves the positions not named below empty. The gap at 3 makes item and
  // position differ: "Dólar" is item 3 of the list but position 4 of the table.
  REG_NOMES_INDICES tabela{};
  std::strcpy(tabela.nomes[1], "IGPM");
  std::strcpy(tabela.nomes[2], "INPC");
  std::strcpy(tabela.nomes[4], "Dólar");
  // A name filling its field without a terminator is read up to the field's end.
  std::memset(tabela.nomes[14], 'X', TAMANHO_NOME_INDICE);
  return tabela;
}

class CIndiceComboTest : public CombosTest {
protected:
  void Executa(const std::function<void(Roteiro&)>& roteiro)
  {
    CombosTest::Executa(
        [&](DialogoControles& d) {
          indice_.SubclassDlgItem(DialogoControles::ID_INDICE, &d);
          // The table lives only until this lambda returns, so nothing may read it through this
          // pointer when the scripted steps run later.
          const REG_NOMES_INDICES tabela = TabelaIndices();
          indice_.SetIndices(&tabela);
        },
        roteiro);
  }
  CIndiceCombo indice_;
};

TEST_F(CIndiceComboTest, PrimeiroNomeVazioViraBrancoNaPosicaoZero)
{
  Textos itens;
  LONG inicial = -1, escolhida = -1;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      itens = Itens(indice_);
      inicial = indice_.GetPosicao();
    });
    // Item 2 is "INPC", whose table position is also 2; the blank item stands for position 0.
    r.Escolhe(DialogoControles::ID_INDICE, 2).Executa([&](CWnd&) { escolhida = indice_.GetPosicao(); });
  });
  EXPECT_EQ(itens, (Textos{" ", "IGPM", "INPC", "Dólar", CString('X', TAMANHO_NOME_INDICE)}));
  EXPECT_EQ(inicial, 0);
  EXPECT_EQ(escolhida, 2);
}

struct CasoPosicao {
  const char* nome;
  LONG posicao;
  BOOL achou;
  const char* selecionado;
};

class CIndiceComboPosicaoTest : public CIndiceComboTest, public ::testing::WithParamInterface<CasoPosicao> {};

TEST_P(CIndiceComboPosicaoTest, SetPosicao)
{
  // Starts as neither TRUE nor FALSE, so an answer that was not written cannot match.
  BOOL achou = -1;
  CString selecionado;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      achou = indice_.SetPosicao(GetParam().posicao);
      selecionado = Selecionado(indice_);
    });
  });
  EXPECT_EQ(achou, GetParam().achou);
  EXPECT_EQ(selecionado, GetParam().selecionado);
}

// The three refused positions leave the blank item of position 0 selected. Position 15 is just
// past 14, the last one the table fills.
INSTANTIATE_TEST_SUITE_P(Casos, CIndiceComboPosicaoTest,
                         ::testing::Values(CasoPosicao{"Usada", 4, TRUE, "Dólar"}, CasoPosicao{"Negativa", -1, FALSE, " "},
                                           CasoPosicao{"ForaDaTabela", 15, FALSE, " "},
                                           // An unused position used to select whatever item the search met first.
                                           CasoPosicao{"SemNomeNaoSelecionaOutra", 3, FALSE, " "}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- Layout combo ----

// The layouts server: the names of each bank, and the calls it got.
struct EstadoLeiautes {
  // Kept in the fixture rather than in the server object, so the calls can be read after the
  // object is gone and the answers changed between two loads.
  std::map<std::string, std::string> nomes;
  std::vector<std::string> aberturas;  // "bank kind"
  HRESULT falhaBusca = S_OK;
};

class LeiautesFalsos final : public ObjetoCom<LeiautesFalsos, IQVLeiautesModelo> {
public:
  static const IID& IidInterface() { return IID_IQVLeiautesModelo; }
  explicit LeiautesFalsos(EstadoLeiautes& estado) : m_estado(estado) {}
  // Remembers the bank for the later BuscaLeiautes and records the opening, as in "341 BOP". The
  // first argument is the bank, the second the kind.
  HRESULT Inicializa(BSTR primeiro, BSTR tipo) override
  {
    m_banco = static_cast<const char*>(CString(primeiro));
    m_estado.aberturas.push_back(m_banco + " " + static_cast<const char*>(CString(tipo)));
    return S_OK;
  }
  HRESULT BuscaLeiautes(BSTR* nomes) override
  {
    // A configured failure returns before the output is touched. Otherwise the names go out as one
    // newly allocated BSTR, which by COM convention the caller frees.
    if (FAILED(m_estado.falhaBusca)) return m_estado.falhaBusca;
    *nomes = CString(m_estado.nomes[m_banco].c_str()).AllocSysString();
    return S_OK;
  }

private:
  EstadoLeiautes& m_estado;
  std::string m_banco;
};

class CLeiauteBorderoComboTest : public CombosTest {
protected:
  CLeiauteBorderoComboTest()
      : m_classe(CLSID_QVLeiautesModelo, [this](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
          // The factory runs whenever the class is instantiated, and this fake cannot be part of
          // an aggregate.
          if (externo != nullptr) return CLASS_E_NOAGGREGATION;
          auto* falso = new LeiautesFalsos(estado_);
          const HRESULT hr = falso->QueryInterface(iid, objeto);
          // Gives up the creation reference. After a successful QueryInterface the caller's own
          // reference keeps the object alive; after a failed one nothing does.
          falso->Release();
          return hr;
        })
  {
    // The names are separated by '|'. The stray blanks and the empty entry between "Resumido" and
    // "Detalhado" are there to be dropped, leaving three layouts.
    estado_.nomes["341"] = "  Padrão |Resumido||Detalhado ";
    estado_.nomes["237"] = "Bradesco";
  }

  void Executa(const std::function<void(Roteiro&)>& roteiro)
  {
    CombosTest::Executa(
        [&](DialogoControles& d) {
          leiaute_.SubclassDlgItem(DialogoControles::ID_LEIAUTE, &d);
          leiaute_.Inicializa("EMPRESA", 3, 9, "341");
        },
        roteiro);
  }

  EstadoLeiautes estado_;
  CLeiauteBorderoCombo leiaute_;

private:
  // Declared after estado_, so it is destroyed first and the registration ends while the state its
  // factory refers to still exists.
  ClasseRegistrada m_classe;
};

TEST_F(CLeiauteBorderoComboTest, NomesAparadosComNenhumNoTopo)
{
  Textos itens;
  Executa([&](Roteiro& r) { r.Executa([&](CWnd&) { itens = Itens(leiaute_); }); });
  EXPECT_EQ(itens, (Textos{"(Nenhum)", "Padrão", "Resumido", "Detalhado"}));
  // A single entry also shows that one Inicializa opens the server once.
  EXPECT_EQ(estado_.aberturas, std::vector<std::string>{"341 BOP"});
}

TEST_F(CLeiauteBorderoComboTest, EscolhaDoUsuarioENenhum)
{
  BOOL achouConhecido = FALSE, achouDesconhecido = TRUE, leuNenhum = TRUE, leuEscolhido = FALSE;
  CString escolhido, depoisDoDesconhecido;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      // A known layout is selected first so that the unknown one has a selection to replace. It
      // falls back to "(Nenhum)", for which GetLeiaute answers FALSE.
      achouConhecido = leiaute_.SetLeiaute("Detalhado");
      achouDesconhecido = leiaute_.SetLeiaute("Outro");
      depoisDoDesconhecido = Selecionado(leiaute_);
      CString lido;
      leuNenhum = leiaute_.GetLeiaute(lido);
    });
    // With "(Nenhum)" as item 0, item 2 is "Resumido".
    r.Escolhe(DialogoControles::ID_LEIAUTE, 2).Executa([&](CWnd&) { leuEscolhido = leiaute_.GetLeiaute(escolhido); });
  });
  EXPECT_TRUE(achouConhecido);
  EXPECT_FALSE(achouDesconhecido);
  EXPECT_EQ(depoisDoDesconhecido, "(Nenhum)");
  EXPECT_FALSE(leuNenhum);
  EXPECT_TRUE(leuEscolhido);
  EXPECT_EQ(escolhido, "Resumido");
}

TEST_F(CLeiauteBorderoComboTest, LigaEDesligaNenhum)
{
  Textos duasVezes, desligado, semSelecao;
  BOOL achou = TRUE;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      // Each setting is applied twice: the repeated 1 must not add a second "(Nenhum)", and the
      // repeated 0 must not take away "Padrão", by then the first item.
      leiaute_.SetUtlizaNenhum(1);
      leiaute_.SetUtlizaNenhum(1);
      duasVezes = Itens(leiaute_);
      leiaute_.SetUtlizaNenhum(0);
      leiaute_.SetUtlizaNenhum(0);
      desligado = Itens(leiaute_);
      // With "(Nenhum)" off there is nothing to fall back to, so an unknown layout leaves no
      // selection and Selecionado gives "".
      achou = leiaute_.SetLeiaute("Outro");
      semSelecao.push_back(Selecionado(leiaute_));
    });
  });
  EXPECT_EQ(duasVezes, (Textos{"(Nenhum)", "Padrão", "Resumido", "Detalhado"}));
  EXPECT_EQ(desligado, (Textos{"Padrão", "Resumido", "Detalhado"}));
  EXPECT_FALSE(achou);
  EXPECT_EQ(semSelecao, Textos{""});
}

TEST_F(CLeiauteBorderoComboTest, RecargaMantemAEscolha)
{
  CString selecionado, lido;
  Executa([&](Roteiro& r) {
    // Item 3 is "Detalhado". Loading the same bank again refills the list, and both the selection
    // and GetLeiaute must still give it.
    r.Escolhe(DialogoControles::ID_LEIAUTE, 3).Executa([&](CWnd&) {
      leiaute_.Inicializa("EMPRESA", 3, 9, "341");
      selecionado = Selecionado(leiaute_);
      leiaute_.GetLeiaute(lido);
    });
  });
  EXPECT_EQ(selecionado, "Detalhado");
  EXPECT_EQ(lido, "Detalhado");
}

// A second Inicializa for another bank used to keep the first bank's
// layouts on the list.
TEST_F(CLeiauteBorderoComboTest, OutroBancoMostraSoSeusLeiautes)
{
  Textos itens;
  CString selecionado;
  Executa([&](Roteiro& r) {
    // Item 1 is "Padrão", which bank 237 does not have, so the selection falls back to "(Nenhum)"
    // instead of being kept.
    r.Escolhe(DialogoControles::ID_LEIAUTE, 1).Executa([&](CWnd&) {
      leiaute_.Inicializa("EMPRESA", 3, 9, "237");
      itens = Itens(leiaute_);
      selecionado = Selecionado(leiaute_);
    });
  });
  EXPECT_EQ(itens, (Textos{"(Nenhum)", "Bradesco"}));
  EXPECT_EQ(selecionado, "(Nenhum)");
}

TEST_F(CLeiauteBorderoComboTest, FalhaDoServidorERelatadaEMantemALista)
{
  Textos itens;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      // Set only now, after the setup has loaded bank 341, so there is a filled list to keep when
      // the load for 237 fails.
      estado_.falhaBusca = E_FAIL;
      leiaute_.Inicializa("EMPRESA", 3, 9, "237");
      itens = Itens(leiaute_);
    });
  });
  EXPECT_EQ(itens, (Textos{"(Nenhum)", "Padrão", "Resumido", "Detalhado"}));
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, 234761u);
  EXPECT_EQ(relatos[0].numeroClasse, 30u);
  EXPECT_EQ(relatos[0].fonte, "LeiauteBorderoCombo");
}

// ---- Highlight combo ----

class CDestaqueComboTest : public CombosTest {
protected:
  CDestaqueComboTest()
  {
    // The codes are not in alphabetical order, so a sorted list differs from one in code order:
    // "Cliente" has code 4 but comes before code 1. Code 3 has only blanks and must not be listed.
    Fixture fixture = armazem_.NovaFixture<Fixture>();
    fixture.Destaque(1, "Cliente VIP");
    fixture.Destaque(2, "Crédito Vencidos");
    fixture.Destaque(3, "   ");
    fixture.Destaque(4, "Cliente");
  }

  void Executa(const std::function<void(Roteiro&)>& roteiro, bool usaNenhum = true)
  {
    CombosTest::Executa(
        [&](DialogoControles& d) {
          destaque_.SubclassDlgItem(DialogoControles::ID_DESTAQUE, &d);
          destaque_.SetUtilizaNenhum(usaNenhum);
          destaque_.Inicializa("EMPRESA", 3, 9);
        },
        roteiro);
  }

  // Counts the recording calls that reached the server, which tells a match with an existing
  // highlight from a new one.
  int Gravacoes() const { return falhas_->ContaChamadas(SERVIDOR_RECPAG, "GravaDestaque"); }

  CDestaqueCombo destaque_;
};

TEST_F(CDestaqueComboTest, ListaOrdenadaSemDescricoesEmBranco)
{
  Textos itens;
  Executa([&](Roteiro& r) { r.Executa([&](CWnd&) { itens = Itens(destaque_); }); });
  EXPECT_EQ(itens, (Textos{"(Nenhum)", "Cliente", "Cliente VIP", "Crédito Vencidos"}));
}

struct CasoDigitado {
  const char* nome;
  const char* digitado;
  BOOL achou;
  WORD codigo;
};

class CDestaqueComboDigitadoTest : public CDestaqueComboTest, public ::testing::WithParamInterface<CasoDigitado> {};

TEST_P(CDestaqueComboDigitadoTest, CasaSemAcentoCaixaEspacosNemPlural)
{
  BOOL achou = -1;
  // 999 is no stored code; a FALSE answer must leave it as it is.
  WORD codigo = 999;
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_DESTAQUE).Digita(GetParam().digitado).Executa([&](CWnd&) { achou = destaque_.GetPosicao(codigo); });
  });
  EXPECT_EQ(achou, GetParam().achou);
  EXPECT_EQ(codigo, GetParam().codigo);
  EXPECT_EQ(Gravacoes(), 0);
}

// Both sides are compared in reduced form: "credito vencido" and "Crédito Vencidos" become
// "creditovencido", code 2. The whole text has to match, so "Clientes" becomes "cliente" and finds
// code 4, not "Cliente VIP".
INSTANTIATE_TEST_SUITE_P(
    Casos, CDestaqueComboDigitadoTest,
    ::testing::Values(CasoDigitado{"SemAcentoNemPlural", "credito vencido", TRUE, 2},
                      CasoDigitado{"CaixaEEspacos", "CLIENTEVIP", TRUE, 1}, CasoDigitado{"Plural", "Clientes", TRUE, 4},
                      CasoDigitado{"Nenhum", "(Nenhum)", FALSE, 999},
                      // A blank text used to be recorded as a new highlight.
                      CasoDigitado{"EmBrancoNaoGrava", "  ", FALSE, 999}),
    [](const auto& info) { return std::string(info.param.nome); });

// After recording a new highlight the combo used to show nothing, so a
// host asking for the description next recorded a second, blank one.
TEST_F(CDestaqueComboTest, TextoNovoEGravadoUmaVezEFicaSelecionado)
{
  BOOL achou = FALSE, achouDescricao = FALSE;
  WORD codigo = 0;
  CString descricao, selecionado;
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_DESTAQUE).Digita("Brinde de Natal").Executa([&](CWnd&) {
      // GetPosicao itself records an unknown text and answers with its new code, 5 after the
      // stored 1 to 4. GetDescricao must then find that item, which the single recording confirms.
      achou = destaque_.GetPosicao(codigo);
      selecionado = Selecionado(destaque_);
      achouDescricao = destaque_.GetDescricao(descricao);
    });
  });
  EXPECT_TRUE(achou);
  EXPECT_EQ(codigo, 5);
  EXPECT_EQ(selecionado, "Brinde de Natal");
  EXPECT_TRUE(achouDescricao);
  EXPECT_EQ(descricao, "Brinde de Natal");
  EXPECT_EQ(Gravacoes(), 1);

  // A second combo reads the list anew from the store. It sits on the index control because
  // Executa already puts destaque_ on its own, and as SetUtilizaNenhum is not called for it, its
  // list has no "(Nenhum)".
  CDestaqueCombo releitura;
  Textos itens;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd& dialogo) {
      releitura.SubclassDlgItem(DialogoControles::ID_INDICE, &dialogo);
      releitura.Inicializa("EMPRESA", 3, 9);
      itens = Itens(releitura);
    });
  });
  EXPECT_EQ(itens, (Textos{"Brinde de Natal", "Cliente", "Cliente VIP", "Crédito Vencidos"}));
}

TEST_F(CDestaqueComboTest, TextoLongoEGravadoCom29Caracteres)
{
  CString descricao;
  Executa([&](Roteiro& r) {
    // The typed text has 33 characters; cut to 29 it ends in "anteci".
    r.Clica(DialogoControles::ID_DESTAQUE).Digita("Desconto por pagamento antecipado").Executa([&](CWnd&) {
      destaque_.GetDescricao(descricao);
    });
  });
  EXPECT_EQ(descricao, "Desconto por pagamento anteci");
  EXPECT_EQ(descricao.GetLength(), CDestaqueCombo::MAXIMO_DESCRICAO);
}

// A failed recording used to answer true with code 0 and list the text.
TEST_F(CDestaqueComboTest, GravacaoQueFalhaNaoDaCodigoNemEntraNaLista)
{
  // Only the recording fails; the load of the list still works. The code must stay 77 and the
  // typed "Brinde" must not join the items.
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "GravaDestaque", E_FAIL);
  BOOL achou = TRUE;
  WORD codigo = 77;
  Textos itens;
  Executa([&](Roteiro& r) {
    r.Clica(DialogoControles::ID_DESTAQUE).Digita("Brinde").Executa([&](CWnd&) {
      achou = destaque_.GetPosicao(codigo);
      itens = Itens(destaque_);
    });
  });
  EXPECT_FALSE(achou);
  EXPECT_EQ(codigo, 77);
  EXPECT_EQ(itens, (Textos{"(Nenhum)", "Cliente", "Cliente VIP", "Crédito Vencidos"}));
  const std::vector<RelatoErro> relatos = erros_.Relatos();
  ASSERT_EQ(relatos.size(), 1u);
  EXPECT_EQ(relatos[0].numeroErro, 234532u);
  EXPECT_EQ(relatos[0].fonte, "DestaqueCombo");
}

TEST_F(CDestaqueComboTest, SetPosicao)
{
  BOOL conhecido = FALSE, desconhecido = TRUE, semNenhum = TRUE;
  CString selConhecido, selDesconhecido, selSemNenhum;
  Executa([&](Roteiro& r) {
    r.Executa([&](CWnd&) {
      // The argument is the highlight's code, not its place in the list: code 2 is "Crédito
      // Vencidos", which is item 3.
      conhecido = destaque_.SetPosicao(2);
      selConhecido = Selecionado(destaque_);
      desconhecido = destaque_.SetPosicao(42);
      selDesconhecido = Selecionado(destaque_);
      // Repeats the unknown code without "(Nenhum)", where the combo must end with no selection
      // instead of falling back to it.
      destaque_.SetUtilizaNenhum(0);
      semNenhum = destaque_.SetPosicao(42);
      selSemNenhum = Selecionado(destaque_);
    });
  });
  EXPECT_TRUE(conhecido);
  EXPECT_EQ(selConhecido, "Crédito Vencidos");
  EXPECT_FALSE(desconhecido);
  EXPECT_EQ(selDesconhecido, "(Nenhum)");
  EXPECT_FALSE(semNenhum);
  EXPECT_EQ(selSemNenhum, "");
}

TEST(FiltraString, ComparaSemAcentoCaixaEspacosNemSFinal)
{
  // Blanks go from inside the text too, and a run of final "s" is removed whole: "Juross" gives
  // "juro", not "juros".
  EXPECT_EQ(CDestaqueCombo::FiltraString("Crédito Vencidos"), "creditovencido");
  EXPECT_EQ(CDestaqueCombo::FiltraString("  Cliente  VIP "), "clientevip");
  EXPECT_EQ(CDestaqueCombo::FiltraString("Juross"), "juro");
}

}  // namespace
