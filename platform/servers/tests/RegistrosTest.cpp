// Records and interfaces of the receivables/payables and treasury servers:
// slot numbers of the interfaces, their identifiers, and the byte images of
// the records with their handle slots.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "com/Guid.h"
#include "com/Handles.h"
#include "com/MemoriaTarefa.h"
#include "com/OleAuto.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/tests/SlotsInterface.h"

namespace {

// COM clients call a method by its position in the vtable, so adding, removing or moving one in
// IQVZR_RecPag shifts the methods after it and breaks clients built with the earlier order. A
// changed number here means a changed binary contract, even if everything still compiles.
TEST(InterfacesServidores, MetodosDoRecPagEmSeusSlots)
{
  using I = IQVZR_RecPag;
  // Each row gives a name, the slot worked out from the member pointer and the slot expected. Gaps
  // are positions the table leaves out: BuscaTitulo at 7 and SetFiltro at 9 mean that one more
  // slot lies between them and must stay there.
  ConfereSlots({
      {"QueryInterface", SlotDe(&I::QueryInterface), 0},
      {"Release", SlotDe(&I::Release), 2},
      {"Inicializa", SlotDe(&I::Inicializa), 5},
      {"GravaAlertaTitulo", SlotDe(&I::GravaAlertaTitulo), 6},
      {"BuscaTitulo", SlotDe(&I::BuscaTitulo), 7},
      {"SetFiltro", SlotDe(&I::SetFiltro), 9},
      {"FinalizaBusca", SlotDe(&I::FinalizaBusca), 10},
      {"BuscaParametros", SlotDe(&I::BuscaParametros), 11},
      {"BuscaQuantidadeBaixas", SlotDe(&I::BuscaQuantidadeBaixas), 15},
      {"BuscaRegistrosBaixa", SlotDe(&I::BuscaRegistrosBaixa), 16},
      {"BuscaQuantidade", SlotDe(&I::BuscaQuantidade), 21},
      {"BuscaPonteiros", SlotDe(&I::BuscaPonteiros), 22},
      {"BuscaRegistros", SlotDe(&I::BuscaRegistros), 23},
      {"BuscaQuantidadeComissao", SlotDe(&I::BuscaQuantidadeComissao), 25},
      {"BuscaRegistrosComissao", SlotDe(&I::BuscaRegistrosComissao), 26},
      {"GravaParametros", SlotDe(&I::GravaParametros), 28},
      {"BuscaDadosCobranca", SlotDe(&I::BuscaDadosCobranca), 30},
      {"BuscaQuantidadeTitulosTesouraria", SlotDe(&I::BuscaQuantidadeTitulosTesouraria), 31},
      {"BuscaRegistrosTitulosTesouraria", SlotDe(&I::BuscaRegistrosTitulosTesouraria), 32},
      {"BuscaContas", SlotDe(&I::BuscaContas), 37},
      {"BuscaComplemento", SlotDe(&I::BuscaComplemento), 39},
      {"GravaDestaque", SlotDe(&I::GravaDestaque), 40},
      {"BuscaDestaque", SlotDe(&I::BuscaDestaque), 41},
      {"BuscaValores", SlotDe(&I::BuscaValores), 42},
      {"BuscaBaixa", SlotDe(&I::BuscaBaixa), 43},
      {"BuscaPosicaoFinanceira", SlotDe(&I::BuscaPosicaoFinanceira), 44},
      {"GravaArquivo", SlotDe(&I::GravaArquivo), 46},
      {"BuscaAdiantamentosBaixa", SlotDe(&I::BuscaAdiantamentosBaixa), 47},
      {"BuscaAdiantamentos", SlotDe(&I::BuscaAdiantamentos), 48},
      {"BuscaBaixasLancamento", SlotDe(&I::BuscaBaixasLancamento), 51},
      {"GravaAssinatura", SlotDe(&I::GravaAssinatura), 52},
      {"BuscaAssinaturas", SlotDe(&I::BuscaAssinaturas), 53},
      {"GravaRegraAutorizacao", SlotDe(&I::GravaRegraAutorizacao), 54},
      {"BuscaRegrasAutorizacao", SlotDe(&I::BuscaRegrasAutorizacao), 55},
      {"BuscaProrrogacoes", SlotDe(&I::BuscaProrrogacoes), 56},
      {"GravaProrrogacao", SlotDe(&I::GravaProrrogacao), 57},
      {"BuscaSaldoAdiantamentos", SlotDe(&I::BuscaSaldoAdiantamentos), 61},
      {"GetOcorrencia_1", SlotDe(&I::GetOcorrencia_1), 63},
      {"BuscaSubstituicao", SlotDe(&I::BuscaSubstituicao), 67},
      {"BuscaLancamentosAutomaticos", SlotDe(&I::BuscaLancamentosAutomaticos), 70},
      {"BuscaRegistrosRetencoes", SlotDe(&I::BuscaRegistrosRetencoes), 72},
      {"BuscaCompensacao", SlotDe(&I::BuscaCompensacao), 79},
      {"BuscaBaixasTitulos", SlotDe(&I::BuscaBaixasTitulos), 81},
      {"GravaTabelaProgressiva", SlotDe(&I::GravaTabelaProgressiva), 84},
      {"BuscaTabelaProgressiva", SlotDe(&I::BuscaTabelaProgressiva), 85},
      {"GravaDocumentoEmitido", SlotDe(&I::GravaDocumentoEmitido), 86},
      {"BuscaDocumentosEmitidos", SlotDe(&I::BuscaDocumentosEmitidos), 87},
      {"BuscaQuantidadeCreditos", SlotDe(&I::BuscaQuantidadeCreditos), 94},
      {"BuscaBaixasCredito", SlotDe(&I::BuscaBaixasCredito), 95},
      {"BuscaCreditos", SlotDe(&I::BuscaCreditos), 96},
      {"BuscaSaldoCreditos", SlotDe(&I::BuscaSaldoCreditos), 97},
      {"BuscaBaixasPorChave", SlotDe(&I::BuscaBaixasPorChave), 98},
      {"SomaBaixasDosTitulos", SlotDe(&I::SomaBaixasDosTitulos), 99},
  });
}

// The numbering is separate from that of IQVZR_RecPag, even where names match: Inicializa is slot
// 3 here and 5 there, and BuscaRegistros is 19 here and 23 there. A slot number from one interface
// must not be reused for the other.
TEST(InterfacesServidores, MetodosDaTesourariaEmSeusSlots)
{
  using I = IQVZR_Tesouraria;
  // Slots 0 to 2 belong to the three IUnknown methods, so Inicializa at 3 is the first slot after
  // them.
  ConfereSlots({
      {"Inicializa", SlotDe(&I::Inicializa), 3},
      {"GravaAlertaLancamento", SlotDe(&I::GravaAlertaLancamento), 6},
      {"BuscaLancamento", SlotDe(&I::BuscaLancamento), 8},
      {"BuscaParametros", SlotDe(&I::BuscaParametros), 10},
      {"BuscaQuantidadeCheques", SlotDe(&I::BuscaQuantidadeCheques), 14},
      {"BuscaRegistrosCheques", SlotDe(&I::BuscaRegistrosCheques), 15},
      {"BuscaCheque", SlotDe(&I::BuscaCheque), 16},
      {"BuscaQuantidade", SlotDe(&I::BuscaQuantidade), 17},
      {"BuscaPonteiros", SlotDe(&I::BuscaPonteiros), 18},
      {"BuscaRegistros", SlotDe(&I::BuscaRegistros), 19},
      {"BuscaSaldo", SlotDe(&I::BuscaSaldo), 20},
      {"GravaAdiantamento", SlotDe(&I::GravaAdiantamento), 21},
      {"BuscaTexto", SlotDe(&I::BuscaTexto), 27},
      {"BuscaContas", SlotDe(&I::BuscaContas), 28},
      {"BuscaBaixasAdiantamento", SlotDe(&I::BuscaBaixasAdiantamento), 36},
      {"BuscaEstornosAdiantamento", SlotDe(&I::BuscaEstornosAdiantamento), 37},
      {"BuscaTitulosVinculados", SlotDe(&I::BuscaTitulosVinculados), 38},
      {"VerificaAdiantamento", SlotDe(&I::VerificaAdiantamento), 39},
      {"BuscaUsosAdiantamento", SlotDe(&I::BuscaUsosAdiantamento), 40},
      {"GravaRecibo", SlotDe(&I::GravaRecibo), 41},
      {"BuscaRecibo", SlotDe(&I::BuscaRecibo), 42},
      {"BuscaValores", SlotDe(&I::BuscaValores), 45},
      {"BuscaChequeTerceiro", SlotDe(&I::BuscaChequeTerceiro), 47},
      {"BuscaMovimentosCheque", SlotDe(&I::BuscaMovimentosCheque), 49},
      {"VerificaPendenciaCheque", SlotDe(&I::VerificaPendenciaCheque), 50},
      {"BuscaAdiantamentosViagem", SlotDe(&I::BuscaAdiantamentosViagem), 55},
      {"BuscaLancamentosAdiantamento", SlotDe(&I::BuscaLancamentosAdiantamento), 56},
      {"BuscaAbastecimentos", SlotDe(&I::BuscaAbastecimentos), 57},
      {"LeReciboSemTextos", SlotDe(&I::LeReciboSemTextos), 58},
  });
}

// Clients find the servers by these values, so they must stay fixed. The class and interface ids
// of RecPag differ only in the last digit of the first group (E and D), which makes a swap easy to
// miss by eye.
TEST(InterfacesServidores, IdentificadoresNaFormaDeTexto)
{
  // The text form is compared because a GUID's first three groups are integers: in little-endian
  // memory B249084E is stored as 4E 08 49 B2, so a raw byte dump would not read like the literals.
  const struct {
    const char* nome;
    GUID guid;
    const char* texto;
  } casos[] = {
      {"CLSID_QVZR_RecPag", CLSID_QVZR_RecPag, "{B249084E-AF79-11D2-B63D-00A0C9B6FAC6}"},
      {"IID_IQVZR_RecPag", IID_IQVZR_RecPag, "{B249084D-AF79-11D2-B63D-00A0C9B6FAC6}"},
      {"CLSID_QVZR_Tesouraria", CLSID_QVZR_Tesouraria, "{55EF0320-AFC4-11D2-804C-00A0C9EC1117}"},
      {"IID_IQVZR_Tesouraria", IID_IQVZR_Tesouraria, "{9A196189-B6D3-11D2-8057-00A0C9EC1117}"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(TextoDoGuid(caso.guid), caso.texto) << caso.nome;
}

// A byte image with a distinct value per position, so a field read from the
// wrong offset shows.
template <std::size_t N>
std::array<BYTE, N> Padrao()
{
  // The factor 7 is odd, so any 256 positions in a row hold 256 different values; after that the
  // sequence repeats. Position 328 gives 328 * 7 + 3 = 2299, which the cast to BYTE cuts to 251,
  // the same value as at position 72.
  std::array<BYTE, N> imagem{};
  for (std::size_t i = 0; i < N; ++i)
    imagem[i] = static_cast<BYTE>(i * 7 + 3);
  return imagem;
}

// Copies the record's raw bytes, padding and handle slots included. The array's length comes from
// sizeof, so assigning the result to an array of a fixed size also checks the record's size at
// compile time.
template <class Registro>
std::array<BYTE, sizeof(Registro)> ImagemDe(const Registro& registro)
{
  std::array<BYTE, sizeof(Registro)> imagem;
  std::memcpy(imagem.data(), &registro, sizeof registro);
  return imagem;
}

// The inverse of ImagemDe. The record type must be named by the caller, and the parameter then
// accepts only an image of exactly its size: a 572-byte image does not compile for a record of any
// other size.
template <class Registro>
Registro RegistroDe(const std::array<BYTE, sizeof(Registro)>& imagem)
{
  Registro registro;
  std::memcpy(&registro, imagem.data(), sizeof registro);
  return registro;
}

// Joins two bytes, low one first, as a little-endian WORD. Working byte by byte lets the offset be
// odd, which a cast to a WORD pointer would not allow portably. The caller must keep deslocamento
// + 1 inside the image.
WORD WordEm(const BYTE* imagem, std::size_t deslocamento)
{
  return static_cast<WORD>(imagem[deslocamento] | imagem[deslocamento + 1] << 8);
}

// The record is copied into the vector and out again, and must keep all its bytes, not just its
// named fields. The field checks then tie names to offsets.
TEST(RegistrosServidores, TituloGuardadoEmListaVoltaComTodosOsBytes)
{
  const auto imagem = Padrao<572>();
  std::vector<tagREG_RECPAGPS> lista;
  lista.push_back(RegistroDe<tagREG_RECPAGPS>(imagem));
  const tagREG_RECPAGPS copia = lista.front();

  EXPECT_EQ(ImagemDe(copia), imagem);
  // Bytes 328 and 329 of the pattern are 0xFB and 0x02, so emissao must read 0x02FB, or 763.
  EXPECT_EQ(copia.emissao, WordEm(imagem.data(), 328));
  EXPECT_EQ(copia.quantidadeBaixas, WordEm(imagem.data(), 368));
  EXPECT_EQ(copia.tipo, static_cast<char>(imagem[443]));
  // Byte 467 of the pattern is 200. It is compared without a cast, so a signed one-byte field
  // would read -56 and fail.
  EXPECT_EQ(copia.tipoRetencao, imagem[467]);
}

// Here the record is assigned over an existing middle element instead of being appended. Bytes 88
// and 89 of the pattern are 0x6B and 0x72, so dataLancamento must read 0x726B.
TEST(RegistrosServidores, LancamentoGuardadoEmListaVoltaComTodosOsBytes)
{
  const auto imagem = Padrao<174>();
  std::vector<tagREG_TESOURARIAPS> lista(3);
  lista[1] = RegistroDe<tagREG_TESOURARIAPS>(imagem);

  EXPECT_EQ(ImagemDe(lista[1]), imagem);
  EXPECT_EQ(lista[1].dataLancamento, WordEm(imagem.data(), 88));
  EXPECT_EQ(lista[1].transacao, imagem[124]);
}

// Base for tests that own handles, strings or task memory: each must finish with the live counts
// it started with, so a missed release fails the test even when its own checks pass.
class RegistrosComHandles : public ::testing::Test {
 protected:
  void TearDown() override
  {
    EXPECT_EQ(TabelaHandles::Vivos(), handlesAntes_);
    EXPECT_EQ(BstrsVivos(), bstrsAntes_);
    EXPECT_EQ(BlocosTarefaVivos(), blocosAntes_);
  }

 private:
  // These initializers run when the fixture is built, before the test body, and gtest builds a new
  // fixture for each test. Comparing with a starting count instead of zero keeps anything already
  // alive from affecting the result.
  const LONG handlesAntes_ = TabelaHandles::Vivos();
  const LONG bstrsAntes_ = BstrsVivos();
  const LONG blocosAntes_ = BlocosTarefaVivos();
};

// The image carries the handle, not the characters, so the text is reachable from the copy only
// while the handle is live. Both records then name one string, which must be released once.
TEST_F(RegistrosComHandles, TextoDaBaixaAtravessaAImagemDe316Bytes)
{
  tagREG_BAIXAPS baixa{};
  baixa.numeroBaixa = 77;
  baixa.texto.Guarda(SysAllocString(u"Remessa 12"));

  // This compiles only while the record is exactly 316 bytes long.
  const std::array<BYTE, 316> imagem = ImagemDe(baixa);
  tagREG_BAIXAPS recebida = RegistroDe<tagREG_BAIXAPS>(imagem);

  EXPECT_NE(recebida.texto.Handle(), 0u);
  EXPECT_EQ(std::u16string(recebida.texto.Resolve()), u"Remessa 12");
  const LONG numeroBaixa = recebida.numeroBaixa;  // packed: read by value
  EXPECT_EQ(numeroBaixa, 77);
  recebida.texto.Libera();
  // The original shares the handle, which now resolves to nothing.
  EXPECT_EQ(baixa.texto.Resolve(), nullptr);
}

TEST_F(RegistrosComHandles, BlocoDeValoresEntregaAsLinhasEOTexto)
{
  // CoTaskMemAlloc returns uninitialized memory, so both the lines and the block are zeroed before
  // any field is set.
  auto* linhas = static_cast<tagREG_VALORES_RECPAGPS*>(CoTaskMemAlloc(2 * sizeof(tagREG_VALORES_RECPAGPS)));
  std::memset(linhas, 0, 2 * sizeof(tagREG_VALORES_RECPAGPS));
  // Marking the second line makes the later read depend on the record's size: index 1 must land
  // one whole record past the start.
  linhas[1].tipo = 2;
  auto* bloco = static_cast<REG_BLOCO_VALORES*>(CoTaskMemAlloc(sizeof(REG_BLOCO_VALORES)));
  std::memset(bloco, 0, sizeof *bloco);
  bloco->descricoes.Guarda(SysAllocString(u"Nota A\n"));
  bloco->quantidade = 2;
  bloco->linhas.Guarda(linhas);

  // Reads the count through the raw bytes, fixing quantidade at offset 4 of the block.
  EXPECT_EQ(WordEm(reinterpret_cast<const BYTE*>(bloco), 4), 2);
  EXPECT_EQ(bloco->linhas.Resolve()[1].tipo, 2);
  EXPECT_EQ(std::u16string(bloco->descricoes.Resolve()), u"Nota A\n");

  // The caller's side: the text, the lines, then the block.
  bloco->descricoes.Libera();
  // Solta hands back the pointer so that it can be freed here; TearDown then expects the handle
  // count to be back where it began.
  CoTaskMemFree(bloco->linhas.Solta());
  // The block goes last because both handle slots are stored inside it.
  CoTaskMemFree(bloco);
}

}  // namespace
