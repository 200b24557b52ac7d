/*
 * Checks how CAdiantamentoDataHolder reads advances with their treasury entries, remembers
 * complements and handles failing servers. Two tests hand it fake servers, one answering a chosen
 * list of states and one an entry per advance, so that order, server reads and reference counts
 * can be checked. The other two pass null, which makes the holder create its servers over the
 * fixture's store. In each test Inicializa comes first, then the server pointers, then the reads.
 */
#include "ui/titles/CAdiantamentoDataHolder.h"

#include <gtest/gtest.h>

#include <vector>

#include "AmbienteAdiantamentos.h"
#include "com/MemoriaTarefa.h"
#include "com/OleAuto.h"
#include "framework/ConverteParaBSTR.h"
#include "servers/Falhas.h"
#include "servers/interfaces/RecPagSemServicos.h"
#include "servers/interfaces/TesourariaSemServicos.h"

namespace adiantamentos {
namespace {

// A receivables/payables server answering advances of the states given,
// numbered from 1; it counts the complement reads.
class RecPagComEstados : public RecPagSemServicos {
public:
  explicit RecPagComEstados(std::vector<BYTE> estados) : m_estados(std::move(estados)) {}
  HRESULT QueryInterface(REFIID, void** objeto) override
  {
    *objeto = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++referencias; }
  // Only counts: the fakes live on the test's stack, so reaching 0 must not delete them.
  ULONG Release() override { return --referencias; }
  HRESULT BuscaAdiantamentos(LONG, LONG, BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>** bloco) override
  {
    // Task memory, since under COM rules the caller frees what the server returns.
    auto* lista = static_cast<BLOCO_LISTA<tagREG_ADIANTAMENTOSPS>*>(CoTaskMemAlloc(sizeof **bloco));
    auto* itens = static_cast<tagREG_ADIANTAMENTOSPS*>(CoTaskMemAlloc(sizeof(tagREG_ADIANTAMENTOSPS) * m_estados.size()));
    for (std::size_t i = 0; i < m_estados.size(); ++i) {
      // The allocation is raw, so each record is cleared before its fields are set.
      itens[i] = tagREG_ADIANTAMENTOSPS{};
      // Numbers follow the input position, which lets a test tell where each advance went after
      // sorting.
      itens[i].numero = static_cast<LONG>(i + 1);
      itens[i].mesAno = MesAnoDosAdiantamentos();
      itens[i].estado = m_estados[i];
    }
    lista->quantidade = static_cast<WORD>(m_estados.size());
    lista->itens.Guarda(itens);
    *bloco = lista;
    return S_OK;
  }
  HRESULT BuscaComplemento(WORD, LONG, BSTR* complemento) override
  {
    // Shows whether a complement came from the server or from the holder's memory.
    ++complementosLidos;
    *complemento = SysAllocString(u"lido do servidor");
    return S_OK;
  }

  // Starts at 1, the reference the test hands over to the holder; 0 at the end means it was
  // released.
  ULONG referencias = 1;
  int complementosLidos = 0;

private:
  std::vector<BYTE> m_estados;
};

// A treasury server giving each advance's entry, with a complement naming it;
// the entry of `falha` fails.
class TesourariaDeEntradas : public TesourariaSemServicos {
public:
  HRESULT QueryInterface(REFIID, void** objeto) override
  {
    *objeto = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++referencias; }
  ULONG Release() override { return --referencias; }
  HRESULT BuscaLancamento(LONG numero, WORD, tagREG_TESOURARIAPS* lancamento, BSTR* complemento) override
  {
    // Fails before touching the record, so what the holder leaves there can be checked.
    if (numero == falha) return E_FAIL;
    lancamento->numero = numero;
    *complemento = ConverteParaBSTR(("Adto " + std::to_string(numero)).c_str());
    return S_OK;
  }

  ULONG referencias = 1;
  LONG falha = 0;
};

class AdiantamentoDataHolderTest : public AmbienteAdiantamentos {
protected:
  std::vector<LONG> Numeros(const std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos)
  {
    std::vector<LONG> numeros;
    for (const auto& adiantamento : adiantamentos) numeros.push_back(LONG{adiantamento.numero});
    return numeros;
  }
};

// States 2, 0, 1, 3, 0 come back as 1, 0, 0, 2, 3 with their entries at
// the same index; the complements read with them are answered from memory.
TEST_F(AdiantamentoDataHolderTest, OrdenaPorEstadoELembraOsComplementos)
{
  // The advances are numbered 1 to 5 in this order, so the sorted result begins with number 3
  // (state 1) and ends with 1 (state 2) and 4 (state 3).
  RecPagComEstados recPag({2, 0, 1, 3, 0});
  TesourariaDeEntradas tesouraria;
  {
    // The inner scope destroys the holder before the reference counts are read.
    CAdiantamentoDataHolder dados;
    dados.Inicializa("EMPRESA", USUARIO, 99);
    ASSERT_EQ(dados.SetPonteiroRecPag(&recPag), S_OK);
    ASSERT_EQ(dados.SetPonteiroTesouraria(&tesouraria), S_OK);
    std::vector<tagREG_TESOURARIAPS> lancamentos;
    std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
    ASSERT_EQ(dados.LeAdiantamentos(FORNECEDOR, 0, lancamentos, adiantamentos), S_OK);
    std::vector<BYTE> estados;
    for (const auto& adiantamento : adiantamentos) estados.push_back(adiantamento.estado);
    EXPECT_EQ(estados, (std::vector<BYTE>{1, 0, 0, 2, 3}));
    ASSERT_EQ(lancamentos.size(), adiantamentos.size());
    // Equal numbers at each index show that every entry sits beside its own advance.
    for (std::size_t i = 0; i < lancamentos.size(); ++i) EXPECT_EQ(LONG{lancamentos[i].numero}, LONG{adiantamentos[i].numero});

    // A text already there shows whether a call overwrites it.
    CString texto = "antes";
    EXPECT_EQ(dados.GetHistorico(false, 3, MesAnoDosAdiantamentos(), &texto), S_OK);
    EXPECT_EQ(texto, "Adto 3");
    EXPECT_EQ(dados.GetHistorico(false, 3, 0, &texto), S_OK);
    EXPECT_EQ(texto, "Adto 3") << "a month/year of 0 leaves the text";
    // Number 77 was not read; with false the answer is S_OK and an empty text, without asking the
    // server.
    EXPECT_EQ(dados.GetHistorico(false, 77, MesAnoDosAdiantamentos(), &texto), S_OK);
    EXPECT_EQ(texto, "");
    // With true an unknown number is read from the server, the one read counted below.
    EXPECT_EQ(dados.GetHistorico(true, 78, MesAnoDosAdiantamentos(), &texto), S_OK);
    EXPECT_EQ(texto, "lido do servidor");
    EXPECT_EQ(recPag.complementosLidos, 1);

    // A second Inicializa on the same holder drops the remembered complements, so number 3 is
    // unknown again.
    dados.Inicializa("EMPRESA", USUARIO, 99);
    EXPECT_EQ(dados.GetHistorico(false, 3, MesAnoDosAdiantamentos(), &texto), S_OK);
    EXPECT_EQ(texto, "") << "the cache is emptied";
  }
  EXPECT_EQ(recPag.referencias, 0u) << "the reference handed over is released";
  EXPECT_EQ(tesouraria.referencias, 0u);
}

// A failed entry read answers its code; the advances stay, the entries not
// read are zero.
TEST_F(AdiantamentoDataHolderTest, FalhaNaLeituraDoLancamento)
{
  RecPagComEstados recPag({1, 0, 0});
  TesourariaDeEntradas tesouraria;
  // The second of three entries fails; the third would succeed, so its zero below shows that
  // reading stops at the first failure.
  tesouraria.falha = 2;
  CAdiantamentoDataHolder dados;
  dados.Inicializa("EMPRESA", USUARIO, 99);
  dados.SetPonteiroRecPag(&recPag);
  dados.SetPonteiroTesouraria(&tesouraria);
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  EXPECT_EQ(dados.LeAdiantamentos(FORNECEDOR, 0, lancamentos, adiantamentos), E_FAIL);
  EXPECT_EQ(adiantamentos.size(), 3u);
  ASSERT_EQ(lancamentos.size(), 3u);
  EXPECT_EQ(LONG{lancamentos[0].numero}, 1);
  EXPECT_EQ(LONG{lancamentos[1].numero}, 0);
  EXPECT_EQ(LONG{lancamentos[2].numero}, 0);
}

// Servers the holder creates read the store: the supplier's open advances,
// those a settlement used, and a reversal-free advance.
TEST_F(AdiantamentoDataHolderTest, ServidoresCriadosLeemOArmazem)
{
  CAdiantamentoDataHolder dados;
  dados.Inicializa("EMPRESA", USUARIO, 99);
  // Null asks the holder to create the server itself.
  ASSERT_EQ(dados.SetPonteiroRecPag(nullptr), S_OK);
  ASSERT_EQ(dados.SetPonteiroTesouraria(nullptr), S_OK);
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  ASSERT_EQ(dados.LeAdiantamentos(FORNECEDOR, 0, lancamentos, adiantamentos), S_OK);
  EXPECT_EQ(Numeros(adiantamentos), (std::vector<LONG>{11, 12, 13}));
  EXPECT_EQ(WORD{lancamentos[2].filial}, 3);

  tagREG_BAIXAPS baixa = BaixaNova();
  // Settlement 41 is expected to have used advance 11 alone, with a value of 200.
  baixa.numeroBaixa = 41;
  ASSERT_EQ(dados.LeAdiantamentosBaixa(baixa, lancamentos, adiantamentos), S_OK);
  EXPECT_EQ(Numeros(adiantamentos), (std::vector<LONG>{11}));
  EXPECT_EQ(LONGLONG{adiantamentos[0].valor.int64}, Reais(200).int64);

  // Starts with one blank record, so the empty result proves that the call clears the vector.
  std::vector<tagREG_ADIANTAMENTO_TESPS> estornos{tagREG_ADIANTAMENTO_TESPS{}};
  EXPECT_EQ(dados.LeEstornos(MesAnoDosAdiantamentos(), 11, estornos), S_OK);
  EXPECT_TRUE(estornos.empty());

  CY saldo{};
  EXPECT_EQ(dados.GetSaldoAdiantamentos(FORNECEDOR, &saldo), S_OK);
  EXPECT_EQ(saldo.int64, Reais(1600).int64);
}

// A server that cannot be brought up is not kept: every read then fails.
TEST_F(AdiantamentoDataHolderTest, ServidorQueNaoIniciaNaoEhGuardado)
{
  // Makes the Inicializa call of the server the holder creates fail.
  falhas_->FalhaNaChamada(SERVIDOR_RECPAG, "Inicializa", E_FAIL);
  CAdiantamentoDataHolder dados;
  dados.Inicializa("EMPRESA", USUARIO, 99);
  EXPECT_EQ(dados.SetPonteiroRecPag(nullptr), E_FAIL);
  EXPECT_EQ(dados.GetPonteiroRecPag(), nullptr);
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  std::vector<tagREG_ADIANTAMENTOSPS> adiantamentos;
  // No exact code is required here, only a failure.
  EXPECT_TRUE(FAILED(dados.LeAdiantamentos(FORNECEDOR, 0, lancamentos, adiantamentos)));
  CY saldo{};
  EXPECT_TRUE(FAILED(dados.GetSaldoAdiantamentos(FORNECEDOR, &saldo)));
}

}  // namespace
}  // namespace adiantamentos
