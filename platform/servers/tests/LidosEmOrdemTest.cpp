// What the servers read ahead in key order for a report's titles (receipts,
// title complements, commissions, signatures) and persons (their accounts,
// their main records with the sub-records) answers exactly what a read of
// that one key answers: keys ascending, skipping, back and forth,
// descending, across blocks (a block cut inside a title's commissions),
// and after a write by another connection once a block was read. Keys
// asked out of order read few blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureCadastro.h"
#include "servers/fixtures/FixtureRecPagMestre.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVCadastroCFRT.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/LidosEmOrdem.h"
#include "servers/tests/ArmazemTemporario.h"
#include "win32/SqliteDb.h"

namespace {

const WORD EMISSAO = DataCompacta(5, 3, 2026);
const WORD MES_ANO = MesAnoDaData(EMISSAO);
// More keys than two blocks hold.
constexpr LONG CHAVES = 2 * static_cast<LONG>(LidosEmOrdem<LONG, int>::LIMITE) + 40;
constexpr std::size_t AVULSAS = LidosEmOrdem<LONG, int>::AVULSAS;

std::string Bytes(const void* dados, std::size_t tamanho)
{
  return std::string(static_cast<const char*>(dados), tamanho);
}

// Every seventh title has no complement; every third, no commission; the
// others one to five; every fourth, no signature. Every sixth receipt is
// missing; the others carry up to two items.
tagREG_RECPAGPS Titulo(LONG numero) { return NovoTitulo(numero, 'R', EMISSAO, 1000 * numero); }
std::string Complemento(LONG numero) { return numero % 7 == 0 ? std::string() : "c" + std::to_string(numero); }

void GravaLoja(const std::string& caminho)
{
  {
    Fixture f(caminho, "EMPRESA");
    for (LONG numero = 1; numero <= CHAVES; ++numero) {
      const tagREG_RECPAGPS titulo = Titulo(numero);
      f.Titulo(titulo, Complemento(numero));
      for (LONG representante = 1; numero % 3 != 0 && representante <= numero % 5 + 1; ++representante) {
        tagREG_RECPAGPS comissao = NovoTitulo(numero, 'C', EMISSAO, 10 * representante);
        comissao.clienteFornecedor = representante;
        f.Comissao(titulo, comissao);
      }
      if (numero % 6 == 0)
        continue;
      tagREG_RECIBOPS recibo{};
      recibo.reservado0[0] = static_cast<BYTE>(numero);
      const std::u16string texto = u"Recibo " + std::u16string(1, static_cast<char16_t>(u'A' + numero % 26));
      recibo.textos[numero % 3].Guarda(SysAllocString(texto.c_str()));
      const REG_ITEM_RECIBO itens[2] = {{numero, MES_ANO, 'T', 0}, {numero + 1, MES_ANO, 'L', 0}};
      f.Recibo(numero, recibo, std::span(itens, static_cast<std::size_t>(numero % 3)));
      for (BstrSlot& slot : recibo.textos)
        slot.Libera();
    }
    ASSERT_TRUE(f.Conclui());
  }
  FixtureRecPagMestre mestre(caminho, "EMPRESA");
  for (LONG numero = 1; numero <= CHAVES; ++numero)
    for (WORD vez = 1; numero % 4 != 0 && vez <= numero % 2 + 1; ++vez)
      mestre.Assinatura(Titulo(numero), NovaAssinatura(static_cast<WORD>(numero), vez));
  ASSERT_TRUE(mestre.Conclui());
}

// Every seventh code has no person and no account; every fifth person has
// only its main record (its sub-records were never written).
void GravaCadastro(const std::string& caminho)
{
  {
    FixtureCadastro f(caminho, "EMPRESA");
    for (LONG codigo = 1; codigo <= CHAVES; ++codigo) {
      if (codigo % 7 == 0)
        continue;
      const std::string texto = std::to_string(codigo);
      f.Conta(PLANO_CONTABIL, NovaConta(codigo, "1.1." + texto, "Conta " + texto, CONTA_ANALITICA));
      PessoaCadastro pessoa{};
      auto* const bytes = reinterpret_cast<BYTE*>(&pessoa);
      for (std::size_t i = 0; i < sizeof pessoa; ++i)
        bytes[i] = static_cast<BYTE>(codigo + i * 7);
      f.Pessoa(codigo, pessoa);
    }
    ASSERT_TRUE(f.Conclui());
  }
  const SqliteDb db(caminho, SqliteDb::Abertura::Grava);
  ASSERT_EQ(db.Execute("UPDATE cfrt SET empresa_dados = X'', pessoa = X'', pessoa2 = X'', endereco = X'',"
                       " textos = X'', registro23 = X'', registro29 = X'' WHERE codigo % 5 = 0"),
            SQLITE_OK);
}

// One server object and what it answers for a key, as text.
struct Leitor {
  std::function<IUnknown*()> cria;
  std::function<std::string(IUnknown*, LONG)> le;
};

IUnknown* CriaRecPag() { return CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag); }
IUnknown* CriaTesouraria()
{
  return CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
}

std::string LeComplemento(IUnknown* objeto, LONG numero)
{
  BSTR texto = nullptr;
  const HRESULT hr = static_cast<IQVZR_RecPag*>(objeto)->BuscaComplemento(MES_ANO, numero, &texto);
  const BstrPtr guarda(texto);
  return std::to_string(hr) + "|" + (texto == nullptr ? "(nulo)" : TextoCp1252(texto));
}

std::string LeComissoes(IUnknown* objeto, LONG numero)
{
  auto* const servidor = static_cast<IQVZR_RecPag*>(objeto);
  WORD quantidade = 0;
  const HRESULT hr = servidor->BuscaQuantidadeComissao(MES_ANO, numero, &quantidade);
  std::vector<tagREG_RECPAGPS> comissoes(quantidade);
  const HRESULT registros = servidor->BuscaRegistrosComissao(quantidade, comissoes.data());
  return std::to_string(hr) + "|" + std::to_string(registros) + "|" +
         Bytes(comissoes.data(), comissoes.size() * sizeof(tagREG_RECPAGPS));
}

std::string LeAssinaturas(IUnknown* objeto, LONG numero)
{
  BLOCO_LISTA<tagREG_ASSINATURAPS>* bloco = nullptr;
  const HRESULT hr = static_cast<IQVZR_RecPag*>(objeto)->BuscaAssinaturas(MES_ANO, numero, 0, &bloco);
  std::string lido = std::to_string(hr) + "|";
  if (bloco != nullptr) {
    lido += Bytes(bloco->itens.Resolve(), bloco->quantidade * sizeof(tagREG_ASSINATURAPS));
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  return lido;
}

std::string LeRecibo(IUnknown* objeto, LONG numero)
{
  REG_SELECAO_RECIBO selecao{};
  selecao.numeroRecibo = numero;
  BLOCO_LISTA<tagREG_RECIBOPS>* recibos = nullptr;
  BLOCO_LISTA<BYTE>* itens = nullptr;
  const HRESULT hr = static_cast<IQVZR_Tesouraria*>(objeto)->BuscaRecibo(selecao, &recibos, &itens);
  std::string lido = std::to_string(hr) + "|";
  if (recibos != nullptr) {
    for (tagREG_RECIBOPS& recibo : std::span(recibos->itens.Resolve(), recibos->quantidade)) {
      lido += Bytes(recibo.reservado0, sizeof recibo.reservado0);
      for (BstrSlot& texto : recibo.textos) {
        lido += "|" + (texto.Resolve() == nullptr ? std::string("(nulo)") : TextoCp1252(texto.Resolve()));
        texto.Libera();
      }
    }
    CoTaskMemFree(recibos->itens.Solta());
    CoTaskMemFree(recibos);
  }
  if (itens != nullptr) {
    lido += "|" + Bytes(itens->itens.Resolve(), itens->quantidade);
    CoTaskMemFree(itens->itens.Solta());
    CoTaskMemFree(itens);
  }
  return lido;
}

IUnknown* CriaPlano()
{
  IQVPQ_Plano* const plano = CriaServidor<IQVPQ_Plano>(CLSID_QVPQ_Plano, IID_IQVPQ_Plano);
  REG_INICIALIZA_PS sessao{};
  std::memcpy(sessao.empresa, "EMPRESA", 7);
  sessao.tipo = PLANO_CONTABIL;
  EXPECT_EQ(plano->Inicializa(sessao), S_OK);
  return plano;
}
IUnknown* CriaCadastro() { return CriaInicializado<ICadastroCFRT>(CLSID_CadastroCFRT, IID_ICadastroCFRT); }

std::string LeConta(IUnknown* objeto, LONG numero)
{
  _RegContaPS conta;
  std::memset(&conta, 0xA5, sizeof conta);
  const HRESULT hr = static_cast<IQVPQ_Plano*>(objeto)->Le(numero, &conta);
  return std::to_string(hr) + "|" + Bytes(&conta, sizeof conta);
}

// The main record, then every sub-record, as a report reads a person.
std::string LePessoa(IUnknown* objeto, LONG codigo)
{
  auto* const cadastro = static_cast<ICadastroCFRT*>(objeto);
  PessoaCadastro pessoa;
  std::memset(static_cast<void*>(&pessoa), 0xA5, sizeof pessoa);
  std::string lido = std::to_string(cadastro->LePrincipal(codigo, &pessoa.principal));
  for (const HRESULT hr : {cadastro->LeEmpresa(0, &pessoa.empresa), cadastro->LePessoa(0, &pessoa.pessoa),
                           cadastro->LePessoa2(0, &pessoa.pessoa2), cadastro->LeEndereco(0, &pessoa.endereco),
                           cadastro->LeTextos(0, &pessoa.textos), cadastro->LeRegistro23(0, &pessoa.registro23),
                           cadastro->LeRegistro29(0, &pessoa.registro29)})
    lido += "|" + std::to_string(hr);
  return lido + "|" + Bytes(&pessoa, sizeof pessoa);
}

// The record alone: a record the call must overwrite whole.
std::string LeReciboSemTextos(IUnknown* objeto, LONG numero)
{
  tagREG_RECIBOPS recibo;
  std::memset(&recibo, 0xA5, sizeof recibo);
  const HRESULT hr = static_cast<IQVZR_Tesouraria*>(objeto)->LeReciboSemTextos(numero, &recibo);
  return std::to_string(hr) + "|" + Bytes(&recibo, sizeof recibo);
}

const struct {
  const char* nome;
  Leitor leitor;
} LEITORES[] = {
    {"receipts", {CriaTesouraria, LeRecibo}},
    {"receipts without texts", {CriaTesouraria, LeReciboSemTextos}},
    {"complements", {CriaRecPag, LeComplemento}},
    {"commissions", {CriaRecPag, LeComissoes}},
    {"signatures", {CriaRecPag, LeAssinaturas}},
    {"accounts", {CriaPlano, LeConta}},
    {"persons", {CriaCadastro, LePessoa}},
};

class LidosEmOrdemTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    GravaLoja(armazem_.Caminho());
    GravaCadastro(armazem_.Caminho());
  }

  // What a fresh object answers for that one key: a read of it alone.
  static std::string Sozinha(const Leitor& leitor, LONG numero)
  {
    IUnknown* const objeto = leitor.cria();
    const std::string lido = leitor.le(objeto, numero);
    objeto->Release();
    return lido;
  }
  // The calls an object answers key by key, made on a key past the others.
  static void PassaDasAvulsas(const Leitor& leitor, IUnknown* objeto)
  {
    for (std::size_t vez = 0; vez < AVULSAS; ++vez)
      leitor.le(objeto, CHAVES + 5);
  }

  ArmazemTemporario armazem_;
};

std::vector<LONG> De(LONG primeira, LONG ultima, LONG passo)
{
  std::vector<LONG> numeros;
  for (LONG numero = primeira; passo > 0 ? numero <= ultima : numero >= ultima; numero += passo)
    numeros.push_back(numero);
  return numeros;
}

TEST_F(LidosEmOrdemTest, AnswersWhatEachKeyReadAloneAnswersInAnyOrder)
{
  std::vector<LONG> vaiEVolta;
  for (LONG numero = 1; numero <= CHAVES; numero += 5)
    vaiEVolta.insert(vaiEVolta.end(), {numero + 3, numero, numero + 4});
  std::vector<LONG> saltos = De(2, CHAVES + 3, 97);
  saltos.insert(saltos.end(), {CHAVES, 1, CHAVES / 2, 2, CHAVES / 2 + 1});
  const struct {
    const char* ordem;
    std::vector<LONG> numeros;
  } casos[] = {{"ascending", De(0, CHAVES + 2, 1)},
               {"every third", De(1, CHAVES, 3)},
               {"back and forth", vaiEVolta},
               {"jumps", saltos},
               {"descending", De(CHAVES + 2, 0, -1)}};
  for (const auto& [nome, leitor] : LEITORES) {
    SCOPED_TRACE(nome);
    std::vector<std::string> sozinhas(CHAVES + 6);
    for (LONG numero = 0; numero <= CHAVES + 5; ++numero)
      sozinhas[numero] = Sozinha(leitor, numero);
    for (const auto& caso : casos) {
      SCOPED_TRACE(caso.ordem);
      IUnknown* const objeto = leitor.cria();
      PassaDasAvulsas(leitor, objeto);
      for (const LONG numero : caso.numeros)
        EXPECT_EQ(leitor.le(objeto, numero), sozinhas[numero]) << numero;
      objeto->Release();
    }
  }
}

// A block read and found current answers with no read of the table; a
// commit by another connection is seen by the next answer, whether it
// changed, added or removed what the block holds.
TEST_F(LidosEmOrdemTest, AWriteByAnotherConnectionIsSeen)
{
  const struct {
    const char* nome;
    const char* muda;
  } escritas[] = {
      {"receipts", "DELETE FROM recibo_item WHERE numero = 20; UPDATE recibo SET imagem = x'FF' WHERE numero = 21;"
                   " DELETE FROM recibo WHERE numero = 22;"},
      // After the writes above: receipt 22 comes back.
      {"receipts without texts", "UPDATE recibo SET imagem = x'FF' WHERE numero = 20; UPDATE recibo SET imagem = x'01'"
                                 " WHERE numero = 21; INSERT INTO recibo SELECT empresa, 22, imagem, textos FROM recibo"
                                 " WHERE numero = 23;"},
      {"complements", "UPDATE titulo SET complemento = 'mudou' WHERE numero IN (20, 21); DELETE FROM titulo WHERE numero = 22;"},
      {"commissions", "DELETE FROM comissao WHERE numero = 20; UPDATE comissao SET imagem = x'01' WHERE numero = 22;"
                      " INSERT INTO comissao SELECT empresa, mesano, 21, ordem, imagem FROM comissao WHERE numero = 23;"},
      {"signatures", "DELETE FROM assinatura WHERE numero = 21; UPDATE assinatura SET imagem = x'0102' WHERE numero = 22;"
                     " INSERT INTO assinatura SELECT empresa, mesano, 20, tipo, ordem, imagem FROM assinatura WHERE numero = 23;"},
      // Code 21 had none.
      {"accounts", "UPDATE conta SET imagem = x'01' WHERE numero = 20; DELETE FROM conta WHERE numero = 22;"
                   " INSERT INTO conta SELECT empresa, plano, 21, classificacao, chave, cadastro, imagem FROM conta"
                   " WHERE numero = 23;"},
      {"persons", "UPDATE cfrt SET endereco = x'0102' WHERE codigo = 20; DELETE FROM cfrt WHERE codigo = 22;"
                  " INSERT INTO cfrt SELECT empresa, 21, tipo, principal, empresa_dados, pessoa, pessoa2, endereco,"
                  " textos, registro23, registro29, endereco_id FROM cfrt WHERE codigo = 23;"},
  };
  for (std::size_t i = 0; i < std::size(LEITORES); ++i) {
    const auto& [nome, leitor] = LEITORES[i];
    SCOPED_TRACE(nome);
    IUnknown* const objeto = leitor.cria();
    PassaDasAvulsas(leitor, objeto);
    for (LONG numero = 10; numero <= 19; ++numero)
      EXPECT_EQ(leitor.le(objeto, numero), Sozinha(leitor, numero)) << numero;
    const std::vector<std::string> antes = {Sozinha(leitor, 20), Sozinha(leitor, 21), Sozinha(leitor, 22)};
    {
      SqliteDb outro(armazem_.Caminho(), SqliteDb::Abertura::Grava);
      ASSERT_EQ(outro.Execute(escritas[i].muda), SQLITE_OK);
    }
    for (LONG numero = 20; numero <= 22; ++numero) {
      const std::string depois = Sozinha(leitor, numero);
      EXPECT_NE(depois, antes[numero - 20]) << numero;  // the write changed what the key reads
      EXPECT_EQ(leitor.le(objeto, numero), depois) << numero;
    }
    objeto->Release();
  }
}

// Keys asked out of order read a few blocks, not one every few calls (the
// wait after a block read in vain went back to the shortest at each block);
// keys asked in order, with or without gaps, are all answered from blocks
// after the first calls, which start small and grow.
TEST(LidosEmOrdemLeituras, KeysOutOfOrderReadFewBlocksAndKeysInOrderReadBlocks)
{
  ArmazemTemporario armazem;
  SessaoServidor sessao(SERVIDOR_RECPAG);
  const BstrPtr empresa(SysAllocString(u"EMPRESA"));
  ASSERT_EQ(sessao.Inicializa(empresa.get(), ""), S_OK);
  constexpr LONG TOTAL = 4000;
  std::vector<LONG> embaralhadas(TOTAL);
  std::iota(embaralhadas.begin(), embaralhadas.end(), 0);
  std::shuffle(embaralhadas.begin(), embaralhadas.end(), std::mt19937(7));
  const struct {
    const char* ordem;
    std::vector<LONG> chaves;
    std::size_t blocosNoMaximo;
    std::size_t avulsasNoMaximo;
  } casos[] = {
      {"shuffled", embaralhadas, 12, TOTAL},
      {"ascending", De(0, TOTAL - 1, 1), TOTAL / 256 + 4, AVULSAS},
      {"every other key", De(0, TOTAL - 1, 2), TOTAL / 256 + 4, AVULSAS},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ordem);
    LidosEmOrdem<LONG, LONG> lidos(16, 256);
    std::size_t blocos = 0;
    std::size_t avulsas = 0;
    const auto leBloco = [&](LONG desde, std::size_t limite) {
      ++blocos;
      LidosEmOrdem<LONG, LONG>::Bloco bloco;
      for (LONG chave = desde; chave < TOTAL && bloco.valores.size() < limite; ++chave)
        bloco.valores.emplace_back(chave, 10 * chave);
      bloco.fim = bloco.valores.size() == limite ? bloco.valores.back().first : TOTAL;
      return bloco;
    };
    const auto leUma = [&](LONG chave) {
      ++avulsas;
      return std::optional<LONG>(10 * chave);
    };
    for (const LONG chave : caso.chaves)
      ASSERT_EQ(lidos.Le(sessao, chave, leBloco, leUma), 10 * chave) << chave;
    EXPECT_LE(blocos, caso.blocosNoMaximo);
    EXPECT_LE(avulsas, caso.avulsasNoMaximo);
  }
}

}  // namespace
