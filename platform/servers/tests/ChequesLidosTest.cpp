#include "servers/tesouraria/ChequesLidos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "com/MemoriaTarefa.h"
#include "com/OleAuto.h"
#include "servers/fixtures/Fixture.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

// Enough rows that the table is read in several ranges of rowids.
constexpr int LINHAS = 6000;

// A row of cheque_terceiro as the test files it.
struct Linha {
  std::string empresa;
  LONG ordem;
  LONG cliente;
  BYTE situacao;
  LONGLONG valor;
  RegistroArmazenado armazenado;
};

// Rows of EMPRESA and of another company interleaved, of customers 7 to 11
// and situations 1 to 7, with no text, an empty one or texts of many sizes;
// EMPRESA's keys rise with the file's order, or fall.
std::vector<Linha> LinhasDeTeste(bool chavesEmOrdem)
{
  std::vector<Linha> linhas;
  for (int i = 0; i < LINHAS; ++i) {
    tagREG_CHEQUE_3PS cheque{};
    cheque.valor.int64 = i;
    cheque.cliente = 7 + i % 5;
    cheque.situacao = static_cast<BYTE>(1 + i % 7);
    const std::u16string texto(static_cast<std::size_t>(i % 37), static_cast<char16_t>(u'a' + i % 26));
    cheque.observacoes.Guarda(i % 4 == 0 ? nullptr : SysAllocString(texto.c_str()));
    const bool daEmpresa = i % 3 != 2;
    linhas.push_back({daEmpresa ? "EMPRESA" : "OUTRA", chavesEmOrdem ? i : LINHAS - i, cheque.cliente,
                      cheque.situacao, i, ImagemDe(cheque)});
    cheque.observacoes.Libera();
  }
  return linhas;
}

void Grava(const std::string& caminho, const std::vector<Linha>& linhas)
{
  const SqliteDb db(caminho, SqliteDb::Abertura::Grava);
  ASSERT_EQ(db.Execute("BEGIN"), SQLITE_OK);
  for (const Linha& linha : linhas)
    ASSERT_TRUE(Consulta(db, "INSERT INTO cheque_terceiro (empresa, ordem, imagem, textos) VALUES (?, ?, ?, ?)",
                         linha.empresa, linha.ordem, linha.armazenado.imagem, linha.armazenado.textos)
                    .Executa());
  ASSERT_EQ(db.Execute("COMMIT"), SQLITE_OK);
}

// EMPRESA's rows that `aceita` takes, in key order.
template <class Aceita>
std::vector<Linha> Esperadas(std::vector<Linha> linhas, Aceita aceita)
{
  std::erase_if(linhas, [&](const Linha& linha) { return linha.empresa != "EMPRESA" || !aceita(linha); });
  std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.ordem < b.ordem; });
  return linhas;
}

// "valor:cliente:textos" of each row, texts in the store's form.
std::vector<std::string> Descritas(const std::vector<Linha>& linhas)
{
  std::vector<std::string> descritas;
  for (const Linha& linha : linhas)
    descritas.push_back(std::to_string(linha.valor) + ":" + std::to_string(linha.cliente) + ":" +
                        linha.armazenado.textos);
  return descritas;
}

std::vector<std::string> Descritos(const ChequesLidos& lidos)
{
  std::vector<std::string> descritos;
  for (std::size_t i = 0; i < lidos.Quantos(); ++i)
    descritos.push_back(std::to_string(lidos.Registro(i).valor.int64) + ":" +
                        std::to_string(lidos.Registro(i).cliente) + ":" + std::string(lidos.Textos(i)));
  return descritos;
}

// Hands `confere` each reading of the company's cheques, and the rows it
// should give in key order: from a file that keeps them in key order and
// from one that does not, on one connection and on several, all of them
// and a customer's alone.
template <class Confere>
void ComCadaLeitura(Confere confere)
{
  for (const bool chavesEmOrdem : {true, false}) {
    const ArmazemTemporario armazem;
    const std::vector<Linha> linhas = LinhasDeTeste(chavesEmOrdem);
    Grava(armazem.Caminho(), linhas);
    const SqliteDb db(armazem.Caminho(), SqliteDb::Abertura::Le);
    for (const std::size_t leitores : {1, 4})
      for (const std::optional<LONG> cliente : {std::optional<LONG>(), std::optional<LONG>(9)}) {
        SCOPED_TRACE("em ordem " + std::to_string(chavesEmOrdem) + " leitores " + std::to_string(leitores) +
                     " cliente " + std::to_string(cliente.value_or(0)));
        confere(LeChequesDaEmpresa(db, "EMPRESA", cliente, leitores),
                Esperadas(linhas, [&](const Linha& linha) { return !cliente || linha.cliente == *cliente; }));
      }
  }
}

// The company's cheques read in ranges on several connections are those
// read on one, in key order whether the file keeps them so or not, with
// each one's texts; a customer's alone when asked for.
TEST(ChequesLidos, RangesOnSeveralConnectionsReadAsOne)
{
  ComCadaLeitura([](const ChequesLidos& lidos, const std::vector<Linha>& esperadas) {
    EXPECT_EQ(Descritos(lidos), Descritas(esperadas));
  });
}

// "numero:valor" of each row, and of each cheque read.
std::vector<std::string> Numeradas(const std::vector<Linha>& linhas)
{
  std::vector<std::string> numeradas;
  for (const Linha& linha : linhas)
    numeradas.push_back(std::to_string(linha.ordem) + ":" + std::to_string(linha.valor));
  return numeradas;
}

std::vector<std::string> Numerados(const ChequesLidos& lidos)
{
  std::vector<std::string> numerados;
  for (std::size_t i = 0; i < lidos.Quantos(); ++i)
    numerados.push_back(std::to_string(lidos.Numero(i)) + ":" + std::to_string(lidos.Registro(i).valor.int64));
  return numerados;
}

// Each cheque keeps its own number (its key, that its changes of state are
// kept by) when the ranges are put in key order and when the cheques are
// put in another order.
TEST(ChequesLidos, EachChequeKeepsItsNumberInAnyOrder)
{
  ComCadaLeitura([](const ChequesLidos& lidos, std::vector<Linha> esperadas) {
    EXPECT_EQ(Numerados(lidos), Numeradas(esperadas));
    std::vector<std::size_t> invertida(lidos.Quantos());
    std::iota(invertida.rbegin(), invertida.rend(), std::size_t{0});
    std::reverse(esperadas.begin(), esperadas.end());
    EXPECT_EQ(Numerados(lidos.NaOrdem(invertida)), Numeradas(esperadas));
  });
}

TEST(ChequesLidos, EmptyTableAndNoneOfTheCompany)
{
  const ArmazemTemporario armazem;
  const SqliteDb db(armazem.Caminho(), SqliteDb::Abertura::Le);
  EXPECT_EQ(LeChequesDaEmpresa(db, "EMPRESA", std::nullopt, 4).Quantos(), 0u);
  std::vector<Linha> linhas = LinhasDeTeste(true);
  std::erase_if(linhas, [](const Linha& linha) { return linha.empresa == "EMPRESA"; });
  Grava(armazem.Caminho(), linhas);
  EXPECT_EQ(LeChequesDaEmpresa(db, "EMPRESA", std::nullopt, 4).Quantos(), 0u);
}

// "valor:cliente:textos" of each cheque answered, texts in the store's
// form; the answer's memory freed.
std::vector<std::string> Busca(IQVZR_Tesouraria* servidor, LONG cliente, BYTE situacao = 0)
{
  REG_FILTRO_CHEQUES filtro{};
  filtro.cliente = cliente;
  filtro.situacoes[0] = situacao;
  BLOCO_LISTA<tagREG_CHEQUE_3PS>* bloco = nullptr;
  EXPECT_EQ(servidor->BuscaChequeTerceiro(filtro, &bloco), S_OK);
  std::vector<std::string> achados;
  if (bloco == nullptr)
    return achados;
  for (LONG i = 0; i < bloco->quantidade; ++i) {
    tagREG_CHEQUE_3PS& cheque = bloco->itens.Resolve()[i];
    achados.push_back(std::to_string(cheque.valor.int64) + ":" + std::to_string(cheque.cliente) + ":" +
                      ImagemDe(cheque).textos);
    cheque.observacoes.Libera();
  }
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return achados;
}

// A treasury server on a store read in ranges answers as on a small one:
// the first customer asked about from that customer's rows, the next from
// the company's kept ones, every cheque and those of a situation in key
// order; a cheque written after that is in the next answer.
TEST(ChequesLidos, ServerAnswersFromRangesInKeyOrder)
{
  const LONG bstrsAntes = BstrsVivos();
  {
    const ArmazemTemporario armazem;
    const std::vector<Linha> linhas = LinhasDeTeste(false);
    Grava(armazem.Caminho(), linhas);
    IQVZR_Tesouraria* const servidor =
        CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
    ASSERT_NE(servidor, nullptr);
    const auto doCliente = [&](LONG cliente) {
      return Descritas(Esperadas(linhas, [cliente](const Linha& linha) { return linha.cliente == cliente; }));
    };
    EXPECT_EQ(Busca(servidor, 9), doCliente(9));
    EXPECT_EQ(Busca(servidor, 11), doCliente(11));
    EXPECT_EQ(Busca(servidor, 9), doCliente(9));
    EXPECT_EQ(Busca(servidor, 12), std::vector<std::string>{});
    EXPECT_EQ(Busca(servidor, 0), Descritas(Esperadas(linhas, [](const Linha&) { return true; })));
    const std::vector<std::string> daSituacao3 =
        Descritas(Esperadas(linhas, [](const Linha& linha) { return linha.situacao == 3; }));
    EXPECT_EQ(Busca(servidor, 0, 3), daSituacao3);
    // Asked in the other order: the situations' before a customer's, and after.
    IQVZR_Tesouraria* const outro = CriaInicializado<IQVZR_Tesouraria>(CLSID_QVZR_Tesouraria, IID_IQVZR_Tesouraria);
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(Busca(outro, 0, 3), daSituacao3);
    EXPECT_EQ(Busca(outro, 10), doCliente(10));
    EXPECT_EQ(Busca(outro, 0, 3), daSituacao3);
    outro->Release();
    {
      Fixture fixture(armazem.Caminho(), "EMPRESA");
      tagREG_CHEQUE_3PS cheque{};
      cheque.valor.int64 = LINHAS;
      cheque.cliente = 11;
      fixture.ChequeTerceiro(cheque);
    }
    std::vector<std::string> com = doCliente(11);
    com.push_back(std::to_string(LINHAS) + ":11:" + ImagemDe(tagREG_CHEQUE_3PS{}).textos);  // the last key
    EXPECT_EQ(Busca(servidor, 11), com);
    servidor->Release();
  }
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
}

}  // namespace
