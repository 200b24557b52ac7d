// The settlements and titles read with a customer's credit uses answer
// BuscaBaixa and BuscaTitulo exactly as a read of that one key does (a
// server object that never read the uses ahead): settlements of no title,
// keys of no settlement, a settlement number filed under two titles, keys
// never read ahead, and after writes by another connection.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "servers/ArgumentosServidor.h"
#include "servers/Falhas.h"
#include "servers/SessaoServidor.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureOperacoes.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/recpag/UsosCreditoLidosAdiante.h"
#include "servers/store/LeituraRetida.h"
#include "servers/tests/ArmazemTemporario.h"

namespace {

constexpr LONG PESSOA = 300;
constexpr LONG OUTRA_PESSOA = 310;
const WORD DATA = DataCompacta(3, 4, 2026);
const WORD MES_ANO = MesAnoDaData(DATA);
const WORD OUTRO_MES_ANO = MesAnoDaData(DataCompacta(3, 5, 2026));

// Settlement numbers: 101 and 102 of title 1 (101 with a text), 103 of a
// title never filed, 105 both second of title 2 and first of title 3, 104
// of the other customer's use; 199 names no settlement.
constexpr LONG SEM_BAIXA = 199;

REG_USO_CREDITO Uso(WORD mesAno, LONG numeroBaixa, LONGLONG valor)
{
  REG_USO_CREDITO uso{};
  uso.valorUsado.int64 = valor;
  uso.numeroBaixa = numeroBaixa;
  uso.mesAno = mesAno;
  return uso;
}


tagREG_RECPAGPS Titulo(LONG numero)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, 'R', DATA, numero * 1000 * 10000LL);
  std::snprintf(titulo.numeroTitulo, sizeof titulo.numeroTitulo, "NF %ld", static_cast<long>(numero));
  return titulo;
}

// Files settlement `numeroBaixa` of the title, with the text when given.
void Baixa(Fixture& f, LONG titulo, LONG numeroBaixa, const char* texto = nullptr)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = numeroBaixa;
  baixa.dataBaixa = DATA;
  baixa.valorPrincipal.int64 = numeroBaixa * 10000LL;
  if (texto != nullptr)
    baixa.texto.Guarda(NovoBstr(texto));
  f.Baixa(Titulo(titulo), baixa);
  baixa.texto.Libera();
}

// "result|bytes|text" of BuscaBaixa, then of BuscaTitulo on the title the
// settlement names, as the credit query asks them; outputs freed.
std::string Respostas(IQVZR_RecPag* servidor, WORD mesAno, LONG numeroBaixa)
{
  tagREG_BAIXAPS baixa{};
  const HRESULT baixaLida = servidor->BuscaBaixa(mesAno, numeroBaixa, &baixa);
  const std::string texto = baixa.texto.Resolve() != nullptr ? TextoCp1252(baixa.texto.Resolve()) : "(none)";
  baixa.texto.Libera();
  std::string respostas = "baixa " + std::to_string(baixaLida) + "|" +
                          std::string(reinterpret_cast<const char*>(&baixa), sizeof baixa) + "|" + texto;
  tagREG_RECPAGPS titulo{};
  BSTR complemento = nullptr;
  const HRESULT tituloLido = servidor->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &titulo, &complemento);
  const BstrPtr guarda(complemento);
  respostas += "\ntitulo " + std::to_string(tituloLido) + "|" +
               std::string(reinterpret_cast<const char*>(&titulo), sizeof titulo) + "|" +
               (complemento != nullptr ? TextoCp1252(complemento) : "(none)");
  return respostas;
}

// The uses of the credit read through the server (which reads the
// customer's ahead); the block freed.
HRESULT LeUsos(IQVZR_RecPag* servidor, LONG credito)
{
  BLOCO_LISTA<REG_USO_CREDITO>* bloco = nullptr;
  const HRESULT lido = servidor->BuscaBaixasCredito(credito, &bloco);
  if (bloco != nullptr) {
    CoTaskMemFree(bloco->itens.Solta());
    CoTaskMemFree(bloco);
  }
  return lido;
}

struct ChaveBaixa {
  WORD mesAno;
  LONG numero;
};

class BaixasDosUsosCreditoTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    {
      Fixture f(armazem_.Caminho(), "EMPRESA");
      f.Titulo(Titulo(1), "complemento 1");
      f.Titulo(Titulo(2), "complemento 2");
      f.Titulo(Titulo(3), "");
      f.Titulo(Titulo(4), "complemento 4");
      Baixa(f, 1, 101, "Texto da baixa");
      Baixa(f, 1, 102);
      Baixa(f, 2, 106);
      Baixa(f, 2, 105);
      Baixa(f, 3, 105);
      Baixa(f, 9, 103);  // title 9 is never filed
      Baixa(f, 4, 104);
      ASSERT_TRUE(f.Conclui());
    }
    FixtureOperacoes f(armazem_.Caminho(), "EMPRESA");
    const struct {
      LONG pessoa;
      std::vector<REG_USO_CREDITO> usos;
    } creditos[] = {
        {PESSOA, {Uso(MES_ANO, 101, 10), Uso(MES_ANO, 102, 20)}},
        {PESSOA, {Uso(MES_ANO, 103, 30)}},
        {PESSOA, {Uso(MES_ANO, SEM_BAIXA, 40), Uso(OUTRO_MES_ANO, 101, 50)}},
        {PESSOA, {}},
        {PESSOA, {Uso(MES_ANO, 105, 60), Uso(MES_ANO, 101, 70)}},
        {OUTRA_PESSOA, {Uso(MES_ANO, 104, 80)}},
    };
    LONG chave = 0;
    for (const auto& credito : creditos) {
      REG_CREDITO_PS registro{};
      registro.chave = ++chave;
      registro.data = DATA;
      registro.valor.int64 = 1000 * 10000LL;
      f.Credito(credito.pessoa, registro);
      for (const REG_USO_CREDITO& uso : credito.usos)
        f.UsoCredito(chave, uso);
    }
    ASSERT_TRUE(f.Conclui());
  }

  static IQVZR_RecPag* Servidor() { return CriaInicializado<IQVZR_RecPag>(CLSID_QVZR_RecPag, IID_IQVZR_RecPag); }

  // What an object that never read the uses answers for the key.
  static std::string RespostasDaChave(ChaveBaixa chave)
  {
    IQVZR_RecPag* const servidor = Servidor();
    std::string respostas = Respostas(servidor, chave.mesAno, chave.numero);
    servidor->Release();
    return respostas;
  }

  // The settlements the customer's uses name, keys of other customers'
  // and of none, out of order and again.
  static std::vector<ChaveBaixa> Chaves()
  {
    return {{MES_ANO, 101}, {MES_ANO, 102}, {MES_ANO, 103}, {MES_ANO, SEM_BAIXA}, {OUTRO_MES_ANO, 101},
            {MES_ANO, 105}, {MES_ANO, 104}, {MES_ANO, 106},  {MES_ANO, 101},      {MES_ANO, 0}};
  }

  ArmazemTemporario armazem_;
};

TEST_F(BaixasDosUsosCreditoTest, AnswersWhatEachKeyReadAloneAnswers)
{
  IQVZR_RecPag* const servidor = Servidor();
  ASSERT_EQ(LeUsos(servidor, 1), S_OK);
  for (const ChaveBaixa& chave : Chaves())
    EXPECT_EQ(Respostas(servidor, chave.mesAno, chave.numero), RespostasDaChave(chave)) << chave.numero;
  // A null output is the slot's own answer.
  EXPECT_EQ(servidor->BuscaBaixa(MES_ANO, 101, nullptr), E_POINTER);
  EXPECT_EQ(servidor->BuscaTitulo(1, MES_ANO, nullptr, nullptr), E_POINTER);
  servidor->Release();
}

// Only what the customer's uses name is kept: the settlement, its title,
// and the answer that the store has none.
TEST_F(BaixasDosUsosCreditoTest, KeepsTheSettlementsAndTitlesTheUsesName)
{
  SessaoServidor sessao(SERVIDOR_RECPAG);
  ASSERT_EQ(InicializaNaEmpresa(sessao), S_OK);
  UsosCreditoLidosAdiante usos;
  tagREG_BAIXAPS baixa{};
  tagREG_RECPAGPS titulo{};
  EXPECT_EQ(usos.Baixa(sessao, MES_ANO, 101, &baixa), std::nullopt) << "nothing read yet";
  ASSERT_NE(usos.Le(sessao, 5), nullptr);
  const struct {
    LONG numeroBaixa;
    std::optional<HRESULT> baixa;
  } baixas[] = {{101, S_OK}, {102, S_OK}, {103, S_OK}, {105, S_OK}, {SEM_BAIXA, S_FALSE}, {104, std::nullopt},
                {106, std::nullopt}};
  for (const auto& caso : baixas) {
    EXPECT_EQ(usos.Baixa(sessao, MES_ANO, caso.numeroBaixa, &baixa), caso.baixa) << caso.numeroBaixa;
    baixa.texto.Libera();
  }
  const struct {
    LONG numero;
    std::optional<HRESULT> titulo;
  } titulos[] = {{1, S_OK}, {3, S_OK}, {9, S_FALSE}, {2, std::nullopt}, {4, std::nullopt}};
  for (const auto& caso : titulos)
    EXPECT_EQ(usos.Titulo(sessao, caso.numero, MES_ANO, &titulo, nullptr), caso.titulo) << caso.numero;
}

// Asked often enough that what was read is watched through a held read;
// then another connection files the missing title and settlement and a
// new use: every answer is the store's again, and so after a settlement
// 102 filed first of a new title, with no read of the uses between.
TEST_F(BaixasDosUsosCreditoTest, AWriteByAnotherConnectionIsSeen)
{
  IQVZR_RecPag* const servidor = Servidor();
  ASSERT_EQ(LeUsos(servidor, 1), S_OK);
  for (int vez = 0; vez < 2 * LeituraRetida::CONFERENCIAS_QUE_PAGAM; ++vez)
    ASSERT_EQ(Respostas(servidor, MES_ANO, 101 + vez % 3), RespostasDaChave({MES_ANO, 101 + vez % 3}));
  std::vector<std::string> antes;
  for (const ChaveBaixa& chave : Chaves())
    antes.push_back(Respostas(servidor, chave.mesAno, chave.numero));
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Titulo(Titulo(9), "agora existe");
    Baixa(f, 1, SEM_BAIXA, "nova");
    ASSERT_TRUE(f.Conclui());
  }
  {
    FixtureOperacoes f(armazem_.Caminho(), "EMPRESA");
    f.UsoCredito(4, Uso(MES_ANO, 106, 90));
    ASSERT_TRUE(f.Conclui());
  }
  ASSERT_EQ(LeUsos(servidor, 2), S_OK);
  const std::vector<ChaveBaixa> chaves = Chaves();
  for (std::size_t i = 0; i < chaves.size(); ++i)
    EXPECT_EQ(Respostas(servidor, chaves[i].mesAno, chaves[i].numero), RespostasDaChave(chaves[i])) << chaves[i].numero;
  EXPECT_NE(Respostas(servidor, MES_ANO, 103), antes[2]) << "its title filed";
  EXPECT_NE(Respostas(servidor, MES_ANO, SEM_BAIXA), antes[3]) << "the settlement filed";
  {
    Fixture f(armazem_.Caminho(), "EMPRESA");
    f.Titulo(Titulo(5), "complemento 5");
    Baixa(f, 5, 102);
    ASSERT_TRUE(f.Conclui());
  }
  EXPECT_EQ(Respostas(servidor, MES_ANO, 102), RespostasDaChave({MES_ANO, 102}));
  EXPECT_NE(Respostas(servidor, MES_ANO, 102), antes[1]) << "the first settlement 102 is title 5's";
  servidor->Release();
}

}  // namespace
