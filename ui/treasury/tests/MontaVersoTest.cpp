#include "ui/treasury/CMontaVerso.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "com/FabricaClasses.h"
#include "com/MemoriaTarefa.h"
#include "com/ObjetoCom.h"
#include "framework/Datas.h"
#include "servers/EntregaBloco.h"
#include "servers/fixtures/ArmazemDeTeste.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RecPagSemServicos.h"
#include "servers/interfaces/TesourariaSemServicos.h"
#include "servers/store/TextoCampo.h"
#include "win32/CodePage.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/ArquivoEsperado.h"

namespace {

CY Reais(LONGLONG reais, LONGLONG centavos = 0)
{
  CY valor{};
  // Cents are scaled to CY's ten-thousandths: 1520 reais give (152000 + 0) * 100 = 15,200,000.
  valor.int64 = (reais * 100 + centavos) * 100;
  return valor;
}

using Chave = std::pair<WORD, LONG>;

// What the receivables/payables and treasury servers of a test hold, and
// the calls they are told to fail.
struct DadosServidores {
  // The complement is kept as a plain string and turned into a new BSTR at each delivery, so the
  // test data owns no COM memory.
  struct Titulo {
    tagREG_RECPAGPS registro{};
    std::string complemento;
  };
  struct Lancamento {
    tagREG_TESOURARIAPS registro{};
    std::string complemento;
  };
  // The key puts the month before the number, while the lookup calls take the number first.
  std::map<Chave, Titulo> titulos;
  std::map<Chave, Lancamento> lancamentos;
  std::map<Chave, std::vector<tagREG_BAIXAPS>> baixasDoLancamento;
  // The titles selected by the cheque-key filter and the settlements of them.
  std::vector<REG_PONTEIRO_PS> titulosDoCheque;
  std::vector<tagREG_BAIXAPS> baixasDosTitulos;
  // Names of the calls that must return E_FAIL; a name that no fake asks about has no effect.
  std::set<std::string> falhas;
  REG_FILTRO_RECPAGPS ultimoFiltro{};

  bool Falha(const std::string& chamada) const { return falhas.count(chamada) != 0; }
};

// The narrow text is read as code page 1252. The returned BSTR belongs to the caller.
BSTR NovoBstr(const std::string& texto)
{
  const std::u16string largo = Cp1252ParaUtf16(texto);
  return SysAllocStringLen(largo.data(), static_cast<UINT>(largo.size()));
}

// Each settlement handed out carries a text of its own, as the server's do.
HRESULT EntregaBaixas(std::vector<tagREG_BAIXAPS> baixas, BLOCO_LISTA<tagREG_BAIXAPS>** bloco)
{
  // The vector is a copy, so the new texts never touch the test's own records. On success the
  // delivered block carries the texts on to the caller; on failure nobody else would free them, so
  // they are released here.
  for (tagREG_BAIXAPS& baixa : baixas) baixa.texto.Guarda(NovoBstr("texto da baixa"));
  const HRESULT hr = EntregaBloco(std::span<const tagREG_BAIXAPS>(baixas), bloco);
  if (FAILED(hr))
    for (tagREG_BAIXAPS& baixa : baixas) baixa.texto.Libera();
  return hr;
}

// Keeps a reference to the test's data, which must outlive every instance. Calls not overridden
// here fall to the base class.
class RecPagDoTeste final : public ObjetoCom<RecPagDoTeste, RecPagSemServicos> {
 public:
  explicit RecPagDoTeste(DadosServidores& dados) : dados_(dados) {}
  static const IID& IidInterface() { return IID_IQVZR_RecPag; }

  HRESULT Inicializa(BSTR, WORD, LONG) override { return S_OK; }
  HRESULT BuscaTitulo(LONG numero, WORD mesAno, tagREG_RECPAGPS* titulo, BSTR* complemento) override
  {
    const auto achado = dados_.titulos.find({mesAno, numero});
    // An unknown title is S_FALSE, which passes SUCCEEDED, and both outputs are left untouched; a
    // caller must compare with S_OK.
    if (achado == dados_.titulos.end()) return S_FALSE;
    *titulo = achado->second.registro;
    *complemento = NovoBstr(achado->second.complemento);
    return S_OK;
  }
  HRESULT SetFiltro(REG_FILTRO_RECPAGPS filtro) override
  {
    // The filter is just recorded for the test to inspect. It selects nothing: the title calls
    // return the prepared lists whatever it says.
    dados_.ultimoFiltro = filtro;
    return S_OK;
  }
  HRESULT BuscaQuantidade(BSTR, WORD, WORD, WORD, LONG, BSTR, LONG* quantidade) override
  {
    if (dados_.Falha("BuscaQuantidade")) return E_FAIL;
    *quantidade = static_cast<LONG>(dados_.titulosDoCheque.size());
    return S_OK;
  }
  HRESULT BuscaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros) override
  {
    // The buffer must hold quantidade items, and the count may not exceed what BuscaQuantidade
    // reported, since the copy does not check it.
    std::memcpy(ponteiros, dados_.titulosDoCheque.data(), sizeof(REG_PONTEIRO_PS) * static_cast<std::size_t>(quantidade));
    return S_OK;
  }
  HRESULT BuscaBaixasTitulos(LONG, const REG_PONTEIRO_PS*, BLOCO_LISTA<tagREG_BAIXAPS>** bloco) override
  {
    // The pointers passed in are ignored and the whole list is returned, so settlements of another
    // cheque can be slipped in.
    return EntregaBaixas(dados_.baixasDosTitulos, bloco);
  }
  HRESULT BuscaBaixasLancamento(WORD mesAno, LONG numero, BLOCO_LISTA<tagREG_BAIXAPS>** bloco) override
  {
    if (dados_.Falha("BuscaBaixasLancamento")) return E_FAIL;
    // operator[] adds an empty list for an unknown key, so an entry without settlements is an
    // empty answer and not an error.
    return EntregaBaixas(dados_.baixasDoLancamento[{mesAno, numero}], bloco);
  }

 private:
  DadosServidores& dados_;
};

class TesourariaDoTeste final : public ObjetoCom<TesourariaDoTeste, TesourariaSemServicos> {
 public:
  explicit TesourariaDoTeste(DadosServidores& dados) : dados_(dados) {}
  static const IID& IidInterface() { return IID_IQVZR_Tesouraria; }

  HRESULT Inicializa(BSTR, WORD, LONG) override { return S_OK; }
  HRESULT BuscaLancamento(LONG numero, WORD mesAno, tagREG_TESOURARIAPS* lancamento, BSTR* complemento) override
  {
    // Tested before the lookup, so the failure also applies to an entry that exists.
    if (dados_.Falha("BuscaLancamento")) return E_FAIL;
    const auto achado = dados_.lancamentos.find({mesAno, numero});
    if (achado == dados_.lancamentos.end()) return S_FALSE;
    *lancamento = achado->second.registro;
    *complemento = NovoBstr(achado->second.complemento);
    return S_OK;
  }

 private:
  DadosServidores& dados_;
};

// Makes a class factory whose objects share the test's data by reference. QueryInterface takes the
// client's reference and Release gives up the creator's, so the client is left as sole owner; if
// the interface is refused, the same Release destroys the object.
template <class Servidor>
FabricaObjeto FabricaDoTeste(DadosServidores& dados)
{
  return [&dados](IUnknown*, REFIID iid, void** objeto) -> HRESULT {
    Servidor* const servidor = new Servidor(dados);
    const HRESULT hr = servidor->QueryInterface(iid, objeto);
    servidor->Release();
    return hr;
  };
}

PessoaCadastro Fornecedor(LONG codigo, const char* nome)
{
  PessoaCadastro pessoa;
  pessoa.principal.tipo = CFRT_TIPO_FORNECEDOR;
  pessoa.principal.numeroConta = static_cast<WORD>(codigo);
  PoeTexto(pessoa.principal.nome, nome);
  return pessoa;
}

const WORD LANCAMENTO_DATA = MontaData(20, 4, 2026);
// Derived from the cheque's entry date, so entries stored under this month are the ones the cheque
// points to.
const WORD LANCAMENTO_MES = DataParaMesAno(LANCAMENTO_DATA);
constexpr LONG LANCAMENTO = 77;
constexpr LONG CHAVE_CHEQUE = 5005;

// Member order matters: the registry and the store come first and the data precedes the two
// registered classes that refer to it, so destruction in reverse removes the classes while their
// data still exists.
class MontaVersoTest : public ::testing::Test {
 protected:
  MontaVersoTest()
  {
    {
      // Each fixture or writer lives in its own block, so it is closed before the next one opens
      // the same store and before the object under test reads it.
      FixtureCadastro cadastro = armazem_.NovaFixture<FixtureCadastro>();
      cadastro.Pessoa(15, Fornecedor(15, "Comercial Andrade Ltda"));
      cadastro.Pessoa(16, Fornecedor(16, "Papelaria Vitória"));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(15, "2.1.15", "Comercial Andrade Ltda", CONTA_ANALITICA));
      cadastro.Conta(PLANO_CONTABIL, NovaConta(16, "2.1.16", "Papelaria Vitória", CONTA_ANALITICA));
    }
    {
      REG_FILIAL filial{};
      filial.codigo = 1;
      PoeTexto(filial.nome, "Matriz");
      // Differs from the full name, so the composed text shows which of the two was used.
      PoeTexto(filial.nomeAbreviado, "Campinas");
      const Armazem escrita(armazem_.Caminho(), ModoArmazem::Gravacao);
      ArmazemFilial(escrita.Db(), armazem_.Empresa()).GravaFilial(filial);
    }
    {
      FixtureMestres mestres = armazem_.NovaFixture<FixtureMestres>();
      mestres.Historico(7, NovoHistorico("Pagamento *N", "PAG"));
      mestres.Historico(8, NovoHistorico("Aluguel de *N", "ALU"));
    }
    verso_.Inicializa("EMPRESA", 1, 1);
  }

  // With the default mark the settlements are looked up by the cheque's entry; 'S' sends the
  // search through the title filter.
  tagREG_CHEQUEPS Cheque(char marca = 0) const
  {
    tagREG_CHEQUEPS cheque{};
    cheque.valor = Reais(1520);
    cheque.chave = CHAVE_CHEQUE;
    cheque.numero = 850123;
    cheque.origem = LANCAMENTO;
    cheque.dataLancamento = LANCAMENTO_DATA;
    cheque.emissao = MontaData(21, 4, 2026);
    cheque.marcaOrigem = marca;
    return cheque;
  }

  // A title and its settlement, paid by the cheque.
  tagREG_BAIXAPS Titulo(LONG numero, const char* documento, LONG pessoa, CY valor, const char* complemento)
  {
    DadosServidores::Titulo titulo;
    titulo.registro.emissao = MontaData(10, 3, 2026);
    titulo.registro.vencimento = MontaData(10, 4, 2026);
    titulo.registro.historico = 7;
    titulo.registro.tipo = 'P';
    // The record is zeroed and one byte is held back, so a long document number is cut but still
    // terminated.
    std::strncpy(titulo.registro.numeroTitulo, documento, sizeof titulo.registro.numeroTitulo - 1);
    titulo.complemento = complemento;
    const WORD mesAno = DataParaMesAno(titulo.registro.emissao);
    dados_.titulos[{mesAno, numero}] = titulo;
    tagREG_BAIXAPS baixa{};
    baixa.mesAno = mesAno;
    baixa.numeroTitulo = numero;
    baixa.clienteFornecedor = pessoa;
    baixa.valorPrincipal = valor;
    baixa.filial = 1;
    // The cheque key is written straight at byte 26 of the settlement; the grouping test clears
    // the same bytes to make a settlement of another cheque.
    std::memcpy(reinterpret_cast<BYTE*>(&baixa) + 26, &CHAVE_CHEQUE, sizeof CHAVE_CHEQUE);
    return baixa;
  }

  // Stores the entry the cheque points to, always for supplier 16 and history 8. The origin is
  // kept as the entry's transaction, which is where a Gera call with origin 0 gets it.
  void Lancamento(BYTE origem, const char* complemento)
  {
    DadosServidores::Lancamento lancamento;
    lancamento.registro.clienteFornecedor = 16;
    lancamento.registro.filial = 1;
    lancamento.registro.historico = 8;
    lancamento.registro.transacao = origem;
    lancamento.complemento = complemento;
    dados_.lancamentos[{LANCAMENTO_MES, LANCAMENTO}] = lancamento;
  }

  // Origin 0 leaves the origin to be found from the cheque's entry; another value is taken as
  // given. A null guardado means there is no stored text.
  std::string Gera(const tagREG_CHEQUEPS& cheque, BYTE origem, BSTR guardado = nullptr, BYTE manter = FALSE)
  {
    return std::string(static_cast<const char*>(verso_.GeraVerso(cheque, guardado, manter, origem, 1000)));
  }

  static std::string Esperado(const char* nome) { return std::string(PASTA_VERSOS "/") + nome + ".txt"; }

  TemporaryRegistry registro_;
  ArmazemDeTeste armazem_{"EMPRESA"};
  DadosServidores dados_;
  ClasseRegistrada recPag_{CLSID_QVZR_RecPag, FabricaDoTeste<RecPagDoTeste>(dados_)};
  ClasseRegistrada tesouraria_{CLSID_QVZR_Tesouraria, FabricaDoTeste<TesourariaDoTeste>(dados_)};
  CMontaVerso verso_;
};

TEST_F(MontaVersoTest, UmaBaixaDoLancamentoComSuasParcelas)
{
  Lancamento(3, "");
  tagREG_BAIXAPS baixa = Titulo(101, "NF-1001", 15, Reais(1500), "março/2026\r\nparcela 2");
  // The parts add up to the cheque: 1500 + 30 - 10 = 1520.
  baixa.multa = Reais(30);
  baixa.desconto = Reais(10);
  dados_.baixasDoLancamento[{LANCAMENTO_MES, LANCAMENTO}] = {baixa};
  EXPECT_TRUE(IgualAoEsperado(Esperado("uma_baixa"), Gera(Cheque(), 0)));
}

TEST_F(MontaVersoTest, VariasBaixasDeUmFornecedorMaiorPrimeiro)
{
  dados_.titulosDoCheque = {{1, 101}, {1, 102}, {1, 103}};
  // The three amounts, 200 + 900 + 420, make the cheque's 1520, and they are listed out of order
  // so that the largest-first sorting shows.
  dados_.baixasDosTitulos = {Titulo(101, "NF-1001", 15, Reais(200), "janeiro"),
                             Titulo(102, "NF-1002", 15, Reais(900), "fevereiro"),
                             Titulo(103, "NF-1003", 15, Reais(420), "março")};
  tagREG_BAIXAPS outroCheque = Titulo(104, "NF-1004", 15, Reais(5000), "abril");
  // With its key cleared this settlement is not the cheque's and must be left out. At 5000 it
  // would head the list if it were let in.
  std::memset(reinterpret_cast<BYTE*>(&outroCheque) + 26, 0, sizeof(LONG));
  dados_.baixasDosTitulos.push_back(outroCheque);
  EXPECT_TRUE(IgualAoEsperado(Esperado("agrupado_um_fornecedor"), Gera(Cheque('S'), 0)));
  const REG_FILTRO_RECPAGPS& filtro = dados_.ultimoFiltro;
  // The fake ignores the filter, so these checks are what proves that the search was made by the
  // cheque's key.
  EXPECT_EQ(filtro.chaveCheque, CHAVE_CHEQUE);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&filtro)[222], 'S');
}

TEST_F(MontaVersoTest, VariasBaixasDeFornecedoresDiferentesUmaLinhaCada)
{
  Lancamento(2, "");
  tagREG_BAIXAPS semTitulo = Titulo(103, "NF-1003", 16, Reais(80), "");
  // No title 999 is stored, so the lookup gives S_FALSE and the line has to be composed from the
  // settlement alone.
  semTitulo.numeroTitulo = 999;
  dados_.baixasDoLancamento[{LANCAMENTO_MES, LANCAMENTO}] = {Titulo(101, "NF-1001", 15, Reais(300), "x"), semTitulo,
                                                            Titulo(102, "NF-1002", 16, Reais(700), "y")};
  EXPECT_TRUE(IgualAoEsperado(Esperado("agrupado_varios_fornecedores"), Gera(Cheque(), 2)));
}

TEST_F(MontaVersoTest, LancamentoSemTitulos)
{
  // Origin 1 with no settlements: the text comes from the entry itself, whose complement ends in a
  // line break.
  Lancamento(1, "sala 3\r\n");
  EXPECT_TRUE(IgualAoEsperado(Esperado("lancamento"), Gera(Cheque(), 0)));
}

TEST_F(MontaVersoTest, TextoGuardadoVemPrimeiro)
{
  Lancamento(1, "");
  struct Caso {
    const char* guardado;
    BYTE manter;
    const char* esperado;  // null: the composed text
  };
  // Without manter the first line is dropped and the rest used; with it the text is kept whole.
  // When nothing follows the first line, whether the break is missing or is the last character,
  // the composed text is used instead.
  const Caso casos[] = {
      {"primeira\nsegunda linha", FALSE, "segunda linha"},
      {"primeira\nsegunda linha", TRUE, "primeira\nsegunda linha"},
      {"uma linha só", FALSE, nullptr},
      {"termina na quebra\n", FALSE, nullptr},
  };
  const std::string composto = Gera(Cheque(), 1);
  // An empty composed text would make the null cases compare nothing with nothing.
  ASSERT_FALSE(composto.empty());
  for (const Caso& caso : casos) {
    // Owns the BSTR for this iteration; Gera merely borrows it through get().
    const BstrPtr guardado(NovoBstr(caso.guardado));
    EXPECT_EQ(Gera(Cheque(), 1, guardado.get(), caso.manter), caso.esperado ? caso.esperado : composto)
        << caso.guardado << " manter=" << int(caso.manter);
  }
}

TEST_F(MontaVersoTest, FalhasDosServidoresViramTextoDoVerso)
{
  struct Caso {
    const char* nome;
    BYTE origem;
    const char* falha;
    const char* esperado;
  };
  // No entry is stored, so the first case meets S_FALSE with no failure set. With origin 0 a
  // missing entry and a failing lookup give the same text, because the origin itself is unknown;
  // with the origin given, the later failures produce the other text.
  const Caso casos[] = {
      {"lancamento_inexistente", 0, "", "Origem do cheque não identificada..."},
      {"lancamento_falha", 0, "BuscaLancamento", "Origem do cheque não identificada..."},
      {"baixas_falham", 3, "BuscaBaixasLancamento", "Não foi possível montar o verso ..."},
      {"lancamento_da_origem_falha", 1, "BuscaLancamento", "Não foi possível montar o verso ..."},
  };
  for (const Caso& caso : casos) {
    dados_.falhas = {caso.falha};
    EXPECT_EQ(Gera(Cheque(), caso.origem), caso.esperado) << caso.nome;
  }
}

// On the filter route a failure gives an empty text, unlike the entry route, which answers with a
// message.
TEST_F(MontaVersoTest, BaixasDoChequeComFalhaDaoVersoVazio)
{
  dados_.titulosDoCheque = {{1, 101}};
  dados_.baixasDosTitulos = {Titulo(101, "NF-1001", 15, Reais(200), "")};
  dados_.falhas = {"BuscaQuantidade"};
  EXPECT_EQ(Gera(Cheque('S'), 0), "");
}

TEST_F(MontaVersoTest, ChequeSemOrigemOuSemInicializarLevantaTexto)
{
  tagREG_CHEQUEPS semOrigem = Cheque();
  // The cheque names no entry, so an exception is raised even though the call itself passes origin
  // 1; its text is empty.
  semOrigem.origem = 0;
  try {
    Gera(semOrigem, 1);
    ADD_FAILURE() << "a cheque without origin composed a text";
  } catch (const ErroVerso& erro) {
    EXPECT_TRUE(erro.texto.IsEmpty());
  }
  // The entry exists, so the missing Inicializa is the only reason left for the second exception.
  Lancamento(1, "");
  CMontaVerso naoInicializado;
  try {
    naoInicializado.GeraVerso(Cheque(), nullptr, FALSE, 1, 1000);
    ADD_FAILURE() << "an uninitialised object composed a text";
  } catch (const ErroVerso& erro) {
    EXPECT_STREQ(erro.texto, "Falta inicializar CMontaVerso");
  }
}

}  // namespace
