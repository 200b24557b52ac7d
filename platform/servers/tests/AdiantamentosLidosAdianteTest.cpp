// What the servers read ahead for the per-row calls of the advance and
// credit dialogs (a person's advances with their entries, value lines,
// settlement lines and reversals; a customer's credits with their uses)
// answers exactly what a read of that one key answers: in any order of
// keys, after a write by another connection, and a failed read of the
// batch is the call's failure, never an empty list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureAdiantamentos.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/FalhaArmazem.h"
#include "servers/store/LeituraRetida.h"
#include "servers/tesouraria/AdiantamentosLidosAdiante.h"
#include "servers/tesouraria/ArmazemTesouraria.h"
#include "servers/tests/ArmazemDanificado.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

constexpr LONG PESSOA = 500;
constexpr LONG OUTRA_PESSOA = 510;
constexpr BYTE TRANSACAO_FORNECEDOR = 5;
constexpr BYTE TRANSACAO_REPRESENTANTE = 22;
constexpr BYTE TRANSACAO_COMUM = 1;
const WORD DATA = DataCompacta(1, 2, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
// The person's advances 1..ADIANTAMENTOS; then the other person's, one of
// the person under another advance transaction, an entry that is no
// advance; the numbers after those name nothing.
constexpr LONG ADIANTAMENTOS = 12;
constexpr LONG DA_OUTRA_PESSOA = 20;
constexpr LONG DE_REPRESENTANTE = 21;
constexpr LONG NAO_ADIANTAMENTO = 30;
constexpr LONG ULTIMO = 33;

tagREG_TESOURARIAPS Entrada(LONG numero, LONG pessoa, BYTE transacao)
{
  tagREG_TESOURARIAPS lancamento = NovoLancamento(numero, DATA, transacao, 1000 * 10000LL + numero);
  lancamento.clienteFornecedor = pessoa;
  return lancamento;
}

tagREG_ADIANTAMENTO_TESPS Linha(LONGLONG valor, LONG numero) { return NovaLinhaAdiantamento(valor, MES_ANO, numero); }

template <class Registro>
std::string Bytes(const std::vector<Registro>& registros)
{
  std::string bytes;
  for (const Registro& registro : registros)
    bytes.append(reinterpret_cast<const char*>(&registro), sizeof registro);
  return bytes;
}

// "result|bytes of the items" of a list answer; the block is freed.
template <class Registro>
std::string Lista(HRESULT resultado, BLOCO_LISTA<Registro>* bloco)
{
  std::vector<Registro> itens;
  if (bloco != nullptr) {
    itens.assign(bloco->itens.Resolve(), bloco->itens.Resolve() + bloco->quantidade);
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  return std::to_string(resultado) + "|" + Bytes(itens);
}

std::string Texto(const BstrSlot& texto) { return texto.Resolve() == nullptr ? std::string() : TextoCp1252(texto.Resolve()); }

// The treasury server's four answers for one key, as one text.
std::string Respostas(IQVZR_Tesouraria* servidor, LONG numero)
{
  std::string respostas;
  {
    tagREG_TESOURARIAPS lancamento{};
    BSTR complemento = nullptr;
    const HRESULT lido = servidor->BuscaLancamento(numero, MES_ANO, &lancamento, &complemento);
    const BstrPtr guarda(complemento);
    respostas += "lancamento " + std::to_string(lido);
    if (lido == S_OK)
      respostas += "|" + Bytes(std::vector{lancamento}) + "|" + TextoCp1252(complemento);
  }
  {
    REG_BLOCO_VALORES* valores = nullptr;
    const HRESULT lido = servidor->BuscaValores(MES_ANO, numero, &valores);
    respostas += "\nvalores " + std::to_string(lido);
    if (valores != nullptr) {
      const std::vector<tagREG_VALORES_RECPAGPS> linhas(valores->linhas.Resolve(),
                                                         valores->linhas.Resolve() + valores->quantidade);
      respostas += "|" + Texto(valores->descricoes) + "|" + Bytes(linhas);
      valores->descricoes.Libera();
      CoTaskMemFree(valores->linhas.Solta());
      CoTaskMemFree(valores);
    }
  }
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* bloco = nullptr;
  HRESULT lido = servidor->BuscaBaixasAdiantamento(MES_ANO, numero, &bloco);
  respostas += "\nbaixas " + Lista(lido, bloco);
  bloco = nullptr;
  lido = servidor->BuscaEstornosAdiantamento(MES_ANO, numero, &bloco);
  respostas += "\nestornos " + Lista(lido, bloco);
  return respostas;
}

// The same answers as the store's reads of that one key give them.
std::string RespostasDaChave(const std::string& caminho, LONG numero)
{
  const SqliteDb db(caminho, SqliteDb::Abertura::Le);
  const ArmazemTesouraria tesouraria(db, "EMPRESA");
  const ArmazemRecPag recPag(db, "EMPRESA");
  const REG_PONTEIRO_PS chave{MES_ANO, numero};
  const std::optional<tagREG_TESOURARIAPS> lancamento = tesouraria.LeLancamento(chave);
  std::string respostas = "lancamento " + std::to_string(lancamento ? S_OK : S_FALSE);
  if (lancamento)
    respostas += "|" + Bytes(std::vector{*lancamento}) + "|" + *tesouraria.LeComplemento(chave);
  respostas += "\nvalores " + std::to_string(lancamento ? S_OK : S_FALSE);
  if (lancamento) {
    const ValoresGuardados valores =
        recPag.LeValores(DonoValores::Lancamento, MES_ANO, numero).value_or(ValoresGuardados{});
    respostas += "|" + valores.descricoes + "|" + Bytes(valores.linhas);
  }
  respostas += "\nbaixas 0|" + Bytes(tesouraria.LeBaixasAdiantamento(chave));
  respostas += "\nestornos 0|" + Bytes(tesouraria.LeEstornosAdiantamento(chave));
  return respostas;
}

std::vector<LONG> Ordens(const char* ordem)
{
  std::vector<LONG> numeros;
  if (std::strcmp(ordem, "saltos") == 0) {
    for (const LONG numero : std::initializer_list<LONG>{5, 1, NAO_ADIANTAMENTO, 12, DA_OUTRA_PESSOA, 2, DE_REPRESENTANTE, 7, ULTIMO, 5})
      numeros.push_back(numero);
    return numeros;
  }
  for (LONG numero = 0; numero <= ULTIMO; ++numero)
    numeros.push_back(numero);
  if (std::strcmp(ordem, "decrescente") == 0)
    std::reverse(numeros.begin(), numeros.end());
  return numeros;
}

class AdiantamentosLidosAdianteTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    {
      Fixture f(armazem_.Caminho(), "EMPRESA");
      for (LONG numero = 1; numero <= ADIANTAMENTOS; ++numero) {
        const tagREG_TESOURARIAPS adiantamento = Entrada(numero, PESSOA, TRANSACAO_FORNECEDOR);
        tagREG_VALORES_RECPAGPS valor{};
        valor.valor.int64 = numero * 100;
        const std::vector<tagREG_VALORES_RECPAGPS> valores(numero % 3, valor);
        f.Lancamento(adiantamento, "compl " + std::to_string(numero), "",
                     valores, numero % 2 == 0 ? "Fatura " + std::to_string(numero) + "\n" : std::string());
        for (LONG linha = 0; linha < numero % 4; ++linha)
          f.BaixaAdiantamento(adiantamento, Linha(10 * (linha + 1), 40 + linha));
      }
      const tagREG_TESOURARIAPS daOutra = Entrada(DA_OUTRA_PESSOA, OUTRA_PESSOA, TRANSACAO_FORNECEDOR);
      f.Lancamento(daOutra, "outra");
      f.BaixaAdiantamento(daOutra, Linha(5, 41));
      const tagREG_TESOURARIAPS representante = Entrada(DE_REPRESENTANTE, PESSOA, TRANSACAO_REPRESENTANTE);
      f.Lancamento(representante, "representante");
      f.BaixaAdiantamento(representante, Linha(7, 42));
      f.Lancamento(Entrada(NAO_ADIANTAMENTO, PESSOA, TRANSACAO_COMUM), "estorno");
      ASSERT_TRUE(f.Conclui());
    }
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    for (const LONG numero : std::initializer_list<LONG>{1, 5, 9, DE_REPRESENTANTE})
      adiantamentos.EstornoAdiantamento(Entrada(numero, PESSOA, TRANSACAO_FORNECEDOR),
                                        Entrada(NAO_ADIANTAMENTO, PESSOA, TRANSACAO_COMUM), numero * 3);
    ASSERT_TRUE(adiantamentos.Conclui());
  }

  IQVZR_Tesouraria* Tesouraria() const
  {
    return CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
  }

  ArmazemTemporario armazem_;
};

TEST_F(AdiantamentosLidosAdianteTest, AnswersWhatEachKeyReadAloneAnswersInAnyOrder)
{
  for (const char* ordem : {"crescente", "decrescente", "saltos"}) {
    SCOPED_TRACE(ordem);
    IQVZR_Tesouraria* const servidor = Tesouraria();
    for (const LONG numero : Ordens(ordem))
      EXPECT_EQ(Respostas(servidor, numero), RespostasDaChave(armazem_.Caminho(), numero)) << numero;
    servidor->Release();
  }
}

// One advance of a person is read alone (by the caller); the read ahead of
// the person's advances starts with a second one of the same transaction, so
// a report meeting one advance of each of many persons reads only those.
TEST_F(AdiantamentosLidosAdianteTest, ReadsAPersonAheadFromTheSecondAdvanceAsked)
{
  SessaoServidor sessao(SERVIDOR_TESOURARIA);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  AdiantamentosLidosAdiante adiantamentos;
  EXPECT_EQ(adiantamentos.Le(sessao, {MES_ANO, 1}), nullptr);
  EXPECT_EQ(adiantamentos.Le(sessao, {MES_ANO, 1}), nullptr) << "the same advance again";
  EXPECT_EQ(adiantamentos.Le(sessao, {MES_ANO, DE_REPRESENTANTE}), nullptr) << "another transaction";
  EXPECT_EQ(adiantamentos.Le(sessao, {MES_ANO, DA_OUTRA_PESSOA}), nullptr) << "another person";
  EXPECT_EQ(adiantamentos.JaLido(sessao, {MES_ANO, 3}), nullptr);
  ASSERT_NE(adiantamentos.Le(sessao, {MES_ANO, 2}), nullptr);
  for (LONG numero = 1; numero <= ADIANTAMENTOS; ++numero)
    EXPECT_NE(adiantamentos.JaLido(sessao, {MES_ANO, numero}), nullptr) << numero;
  EXPECT_EQ(adiantamentos.JaLido(sessao, {MES_ANO, DA_OUTRA_PESSOA}), nullptr);
}

// After the person's advances were read ahead, a settlement line, a
// reversal, a new advance and a changed entry written by another connection
// are all in the next answers.
TEST_F(AdiantamentosLidosAdianteTest, AWriteAfterTheReadAheadIsSeen)
{
  IQVZR_Tesouraria* const servidor = Tesouraria();
  for (LONG numero = 1; numero <= 3; ++numero)
    ASSERT_EQ(Respostas(servidor, numero), RespostasDaChave(armazem_.Caminho(), numero));
  const std::string antes = Respostas(servidor, 4);
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.BaixaAdiantamento(Entrada(4, PESSOA, TRANSACAO_FORNECEDOR), Linha(77, 50));
    f.Lancamento(Entrada(ADIANTAMENTOS + 1, PESSOA, TRANSACAO_FORNECEDOR), "nova");
    f.Lancamento(Entrada(6, PESSOA, TRANSACAO_FORNECEDOR), "mudou");
    ASSERT_TRUE(f.Conclui());
  }
  {
    FixtureAdiantamentos adiantamentos(armazem_.Caminho(), "EMPRESA");
    adiantamentos.EstornoAdiantamento(Entrada(7, PESSOA, TRANSACAO_FORNECEDOR),
                                      Entrada(NAO_ADIANTAMENTO, PESSOA, TRANSACAO_COMUM), 99);
    ASSERT_TRUE(adiantamentos.Conclui());
  }
  const std::string depois = Respostas(servidor, 4);
  EXPECT_NE(depois, antes);
  EXPECT_EQ(depois, RespostasDaChave(armazem_.Caminho(), 4));
  for (const LONG numero : std::initializer_list<LONG>{6, 7, ADIANTAMENTOS + 1})
    EXPECT_EQ(Respostas(servidor, numero), RespostasDaChave(armazem_.Caminho(), numero)) << numero;
  servidor->Release();
}

// A count of a person's advances reads them ahead: it selects what the
// store's selection gives (the other person's and the other transaction's
// entries left out, every transaction listed merged in key order), each
// advance's answers are then its key's, and a write after the count is in
// the next count and answers.
TEST_F(AdiantamentosLidosAdianteTest, ACountOfAPersonsAdvancesSelectsAndAnswersAsTheStore)
{
  {
    // A representative's advance of the month before: first in key order.
    Fixture f(armazem_.Caminho(), "EMPRESA");
    tagREG_TESOURARIAPS anterior = NovoLancamento(15, DataCompacta(1, 1, 2026), TRANSACAO_REPRESENTANTE, 9 * 10000LL);
    anterior.clienteFornecedor = PESSOA;
    f.Lancamento(anterior, "anterior");
    ASSERT_TRUE(f.Conclui());
  }
  IQVZR_Tesouraria* const servidor = Tesouraria();
  const auto conta = [&](const char* transacoes) {
    REG_FILTRO_TESOURARIA filtro{};
    filtro.pessoaAdiantamento = PESSOA;
    const BstrPtr lista(SysAllocString(std::u16string(transacoes, transacoes + std::strlen(transacoes)).c_str()));
    LONG quantidade = 0;
    EXPECT_EQ(servidor->BuscaQuantidade(filtro, nullptr, lista.get(), &quantidade), S_OK);
    std::vector<REG_PONTEIRO_PS> chaves(static_cast<std::size_t>(quantidade));
    std::vector<tagREG_TESOURARIAPS> lidos(chaves.size());
    EXPECT_EQ(servidor->BuscaPonteiros(quantidade, chaves.data()), S_OK);
    EXPECT_EQ(servidor->BuscaRegistros(quantidade, chaves.data(), lidos.data()), S_OK);
    return Bytes(lidos);
  };
  const auto daSelecao = [&](std::vector<LONG> transacoes) {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    CriteriosLancamentos criterios;
    criterios.pessoaAdiantamento = PESSOA;
    criterios.transacoes = std::move(transacoes);
    return Bytes(ArmazemTesouraria(db, "EMPRESA").LancamentosSelecionados(criterios));
  };
  EXPECT_EQ(conta("5\n"), daSelecao({TRANSACAO_FORNECEDOR}));
  EXPECT_EQ(conta("22\n5\n"), daSelecao({TRANSACAO_REPRESENTANTE, TRANSACAO_FORNECEDOR}));
  for (LONG numero = ADIANTAMENTOS; numero >= 1; --numero)
    EXPECT_EQ(Respostas(servidor, numero), RespostasDaChave(armazem_.Caminho(), numero)) << numero;
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.BaixaAdiantamento(Entrada(3, PESSOA, TRANSACAO_FORNECEDOR), Linha(77, 50));
    f.Lancamento(Entrada(ADIANTAMENTOS + 1, PESSOA, TRANSACAO_FORNECEDOR), "nova");
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(conta("5\n"), daSelecao({TRANSACAO_FORNECEDOR}));
  for (const LONG numero : std::initializer_list<LONG>{3, ADIANTAMENTOS + 1, DA_OUTRA_PESSOA})
    EXPECT_EQ(Respostas(servidor, numero), RespostasDaChave(armazem_.Caminho(), numero)) << numero;
  servidor->Release();
}

// The balance of one advance, asked key after key across persons: what the
// store's read of that key gives, and a use recorded after it is seen.
TEST_F(AdiantamentosLidosAdianteTest, TheBalanceOfEachAdvanceIsWhatItsKeyGives)
{
  IQVZR_RecPag* const recPag = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  const auto saldo = [&](LONG numero) {
    CY lido{};
    const HRESULT hr = recPag->BuscaSaldoAdiantamentos(0, MES_ANO, numero, &lido, 0);
    return std::to_string(hr) + "|" + std::to_string(lido.int64);
  };
  const auto saldoDaChave = [&](LONG numero) {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    const std::optional<CY> aberto = ArmazemTesouraria(db, "EMPRESA").SaldoAdiantamento(REG_PONTEIRO_PS{MES_ANO, numero});
    return std::to_string(aberto ? S_OK : S_FALSE) + "|" + std::to_string(aberto ? aberto->int64 : 0);
  };
  for (const LONG numero : Ordens("saltos"))
    EXPECT_EQ(saldo(numero), saldoDaChave(numero)) << numero;
  IQVZR_Tesouraria* const tesouraria = Tesouraria();
  CY uso{};
  uso.int64 = 123;
  ASSERT_EQ(tesouraria->GravaAdiantamento(uso, MES_ANO, DE_REPRESENTANTE, MES_ANO, NAO_ADIANTAMENTO, 1), S_OK);
  tesouraria->Release();
  EXPECT_EQ(saldo(DE_REPRESENTANTE), saldoDaChave(DE_REPRESENTANTE));
  // Its value less its settlement line, its reversal and the use.
  const LONGLONG valor = Entrada(DE_REPRESENTANTE, PESSOA, TRANSACAO_REPRESENTANTE).valor.int64;
  EXPECT_EQ(saldo(DE_REPRESENTANTE), "0|" + std::to_string(valor - 7 - 3 * DE_REPRESENTANTE - 123));
  recPag->Release();
}

// A customer's credits, every other one with uses; credits of another
// customer; keys of no credit.
class UsosCreditoLidosAdianteTest : public ::testing::Test {
 protected:
  static constexpr LONG CREDITOS = 9;

  void SetUp() override
  {
    FixtureOperacoes f(armazem_.Caminho(), "EMPRESA");
    for (LONG chave = 1; chave <= CREDITOS + 2; ++chave) {
      REG_CREDITO_PS credito{};
      credito.chave = chave;
      credito.data = DATA;
      credito.valor.int64 = 500 * 10000LL;
      f.Credito(chave <= CREDITOS ? PESSOA : OUTRA_PESSOA, credito);
      for (LONG uso = 0; uso < chave % 3; ++uso)
        f.UsoCredito(chave, Uso(chave * 10 + uso));
    }
    ASSERT_TRUE(f.Conclui());
  }

  static REG_USO_CREDITO Uso(LONG numeroBaixa)
  {
    REG_USO_CREDITO uso{};
    uso.valorUsado.int64 = numeroBaixa * 100;
    uso.numeroBaixa = numeroBaixa;
    uso.mesAno = MES_ANO;
    return uso;
  }

  static std::string Usos(IQVZR_RecPag* servidor, LONG credito)
  {
    BLOCO_LISTA<REG_USO_CREDITO>* bloco = nullptr;
    const HRESULT lido = servidor->BuscaBaixasCredito(credito, &bloco);
    return Lista(lido, bloco);
  }
  std::string UsosDaChave(LONG credito) const
  {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    return "0|" + Bytes(ArmazemRecPag(db, "EMPRESA").LeUsosCredito(credito));
  }

  ArmazemTemporario armazem_;
};

TEST_F(UsosCreditoLidosAdianteTest, AnswersWhatEachKeyReadAloneAnswers)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  for (const LONG credito : std::initializer_list<LONG>{1, 2, 3, 11, 4, 0, 99, 10, 9, 5, 1})
    EXPECT_EQ(Usos(servidor, credito), UsosDaChave(credito)) << credito;
  servidor->Release();
}

TEST_F(UsosCreditoLidosAdianteTest, AWriteAfterTheReadAheadIsSeen)
{
  IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
  // Asked often enough that the uses read are then watched through a held read.
  for (int vez = 0; vez < 2 * LeituraRetida::CONFERENCIAS_QUE_PAGAM; ++vez)
    ASSERT_EQ(Usos(servidor, 1 + vez % 3), UsosDaChave(1 + vez % 3));
  {
    FixtureOperacoes f(armazem_.Caminho(), "EMPRESA");
    f.UsoCredito(3, Uso(333));
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Usos(servidor, 3), UsosDaChave(3));
  EXPECT_NE(UsosDaChave(3), "0|");
  servidor->Release();
}

// The count reads the customer's credits with their uses; the rows and uses
// asked after it answer as the store's reads of each key, also after a write
// between the count and the rows.
TEST_F(UsosCreditoLidosAdianteTest, TheRowsAndUsesAfterTheCountAnswerAsEachKeyReadAlone)
{
  const auto credito = [this](LONG chave, bool comSaldo) {
    const SqliteDb db(armazem_.Caminho(), SqliteDb::Abertura::Le);
    const ArmazemRecPag dados(db, "EMPRESA");
    REG_CREDITO_PS registro = dados.LeCredito(chave).value_or(REG_CREDITO_PS{});
    if (comSaldo && registro.chave != 0)
      registro.saldo = dados.LeSaldoCredito(chave);
    return Bytes(std::vector{registro});
  };
  for (const bool escreveAntes : {false, true}) {
    SCOPED_TRACE(escreveAntes ? "a write after the count" : "no write");
    IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
    REG_FILTRO_CREDITOS filtro{};
    filtro.pessoa = PESSOA;
    filtro.dataFinal = DATA;
    REG_QUANTIDADE_CREDITOS resposta{};
    ASSERT_EQ(servidor->BuscaQuantidadeCreditos(filtro, &resposta), S_OK);
    ASSERT_EQ(resposta.quantidade, CREDITOS);
    const MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros(resposta.ponteiros.Solta());
    if (escreveAntes) {
      FixtureOperacoes f(armazem_.Caminho(), "EMPRESA");
      f.UsoCredito(3, Uso(300 + CREDITOS));
      REG_CREDITO_PS mudado{};
      mudado.chave = 4;
      mudado.data = DATA;
      mudado.valor.int64 = 777 * 10000LL;
      f.Credito(PESSOA, mudado);
      ASSERT_TRUE(f.Conclui());
    }
    std::vector<REG_PONTEIRO_PS> chaves(ponteiros.get(), ponteiros.get() + CREDITOS);
    chaves.push_back({0, CREDITOS + 1});  // the other customer's
    chaves.push_back({0, 99});            // no credit
    for (const LONG modo : {LONG{0}, LONG{MODO_CREDITOS_EDICAO}}) {
      std::vector<REG_CREDITO_PS> linhas(chaves.size());
      EXPECT_EQ(servidor->BuscaCreditos(static_cast<LONG>(chaves.size()), chaves.data(), linhas.data(), modo), S_FALSE);
      for (std::size_t i = 0; i < chaves.size(); ++i)
        EXPECT_EQ(Bytes(std::vector{linhas[i]}), credito(chaves[i].numero, modo == MODO_CREDITOS_EDICAO))
            << "modo " << modo << ", chave " << chaves[i].numero;
    }
    for (const REG_PONTEIRO_PS& chave : chaves)
      EXPECT_EQ(Usos(servidor, chave.numero), UsosDaChave(chave.numero)) << chave.numero;
    servidor->Release();
  }
}

// Many advances and credits of one person, so that their lines fill many
// pages; a damaged page among them fails the call that reads them ahead (on
// the second advance, or the first credit), whose own lines are intact, as
// the read of them all met it.
TEST(LeituraAdiantadaDanificada, FailsTheCallInsteadOfAnsweringNoRows)
{
  ArmazemTemporario armazem;
  constexpr LONG MUITOS = 400;
  constexpr LONG LINHAS = 8;
  {
    Fixture f(armazem.Caminho(), "EMPRESA");
    for (LONG numero = 1; numero <= MUITOS; ++numero) {
      const tagREG_TESOURARIAPS adiantamento = Entrada(numero, PESSOA, TRANSACAO_FORNECEDOR);
      f.Lancamento(adiantamento);
      for (LONG linha = 0; linha < LINHAS; ++linha)
        f.BaixaAdiantamento(adiantamento, Linha(linha + 1, linha));
    }
    ASSERT_TRUE(f.Conclui());
  }
  {
    FixtureOperacoes f(armazem.Caminho(), "EMPRESA");
    for (LONG chave = 1; chave <= MUITOS; ++chave) {
      REG_CREDITO_PS credito{};
      credito.chave = chave;
      credito.valor.int64 = 100;
      f.Credito(PESSOA, credito);
      for (LONG uso = 0; uso < LINHAS; ++uso) {
        REG_USO_CREDITO linha{};
        linha.numeroBaixa = uso;
        f.UsoCredito(chave, linha);
      }
    }
    ASSERT_TRUE(f.Conclui());
  }
  const struct {
    const char* tabela;
    std::function<HRESULT()> chamada;
  } casos[] = {
      {"baixa_adiantamento",
       [] {
         IQVZR_Tesouraria* const servidor =
             CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
         BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* bloco = nullptr;
         const HRESULT primeiro = servidor->BuscaBaixasAdiantamento(MES_ANO, 1, &bloco);
         Lista(primeiro, bloco);
         EXPECT_EQ(primeiro, S_OK) << "the first advance is read alone";
         bloco = nullptr;
         const HRESULT lido = servidor->BuscaBaixasAdiantamento(MES_ANO, 2, &bloco);
         Lista(lido, bloco);
         servidor->Release();
         return lido;
       }},
      {"uso_credito",
       [] {
         IQVZR_RecPag* const servidor = CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag);
         BLOCO_LISTA<REG_USO_CREDITO>* bloco = nullptr;
         const HRESULT lido = servidor->BuscaBaixasCredito(1, &bloco);
         Lista(lido, bloco);
         servidor->Release();
         return lido;
       }},
  };
  const std::string intacto = (std::filesystem::path(armazem.Caminho()).parent_path() / "intacto.db").string();
  std::filesystem::copy_file(armazem.Caminho(), intacto);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tabela);
    std::filesystem::remove(armazem.Caminho() + "-wal");
    std::filesystem::remove(armazem.Caminho() + "-shm");
    std::filesystem::copy_file(intacto, armazem.Caminho(), std::filesystem::copy_options::overwrite_existing);
    DanificaPagina(armazem.Caminho(), caso.tabela);
    EXPECT_EQ(caso.chamada(), E_ARMAZEM_DANIFICADO);
  }
}

}  // namespace
