// CRecPagTes: the settlements of a title with their accounting lines and
// receipts, the receipt reader shared with the entries, and the emptying of
// the title list.
#include "data/CRecPagTes.h"

#include <span>
#include <vector>

#include "data/BlocosServidor.h"
#include "framework/Datas.h"

namespace {

constexpr LOCAL_CHAMADA kBuscaRegistrosBaixa{"m_pIRecPag->BuscaRegistrosBaixa", 268704, FONTE_RECPAG, 747};
constexpr LOCAL_CHAMADA kBuscaRecibo{"m_pITesouraria->BuscaRecibo", 281786, FONTE_TESOURARIA, 416};

}  // namespace

// Fills `baixas` with one zeroed record per settlement counted in the title itself, then lets the
// server write over them in a single call. The result is not looked at here, so after a failed
// call the callers still get `quantidadeBaixas` records, holding whatever was written, zeros
// otherwise.
void CRecPagTes::LeBaixasDoServidor(const tagREG_RECPAGPS& titulo, std::vector<tagREG_BAIXAPS>& baixas) const
{
  baixas.clear();
  // A CY holds ten-thousandths, so even 0.0001 settled gives int64 = 1 and passes; zero or a
  // negative amount leaves the vector empty without asking the server.
  if (titulo.valorBaixado.int64 <= 0)
    return;
  const WORD quantidade = titulo.quantidadeBaixas;
  baixas.assign(quantidade, tagREG_BAIXAPS{});
  Chama(m_pIRecPag.GetInterfacePtr(), kBuscaRegistrosBaixa, [&](IQVZR_RecPag* servidor) {
    // The title is named by the month/year of its issue date plus its number. The array must
    // already have `quantidade` elements, since the server writes straight into it.
    return servidor->BuscaRegistrosBaixa(DataParaMesAno(titulo.emissao), titulo.numero, quantidade, baixas.data());
  });
}

WORD CRecPagTes::GetQuantidadeBaixas(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeBaixas");
  REG_TITULO& elemento = m_aTitulos[indice];
  if (elemento.baixasCarregadas != 0)
    return elemento.quantidadeBaixas;
  std::vector<tagREG_BAIXAPS> baixas;
  LeBaixasDoServidor(TituloDaLista(indice), baixas);
  if (!baixas.empty()) {
    elemento.quantidadeBaixas = static_cast<WORD>(baixas.size());
    for (WORD i = 0; i < elemento.quantidadeBaixas; ++i) {
      REG_BAIXA& registro = m_mapBaixas[MontaChave(indice, i)];
      // Starts the slot from a blank record, so that contasCarregadas and reciboCarregado are 0
      // and the details of this settlement are read afresh.
      registro = REG_BAIXA{};
      registro.baixa = baixas[i];
      // Only a settlement that holds a text needs an owner of it.
      if (baixas[i].texto.Handle() != 0)
        registro.textosBaixa = CTextosRegistro<tagREG_BAIXAPS>(baixas[i]);
    }
  }
  // Set even when the read failed or nothing was settled, so the server is asked once per title
  // while it stays in the list.
  elemento.baixasCarregadas = 1;
  return elemento.quantidadeBaixas;
}

// The uncached path leaves baixasCarregadas at 0, so a later GetQuantidadeBaixas reads the same
// settlements again. `trata` must not keep a record's text after it returns, nor start another
// uncached walk on this object: both would use m_baixasPercorridas.
void CRecPagTes::PercorreBaixas(LONG indice, const std::function<void(const tagREG_BAIXAPS&)>& trata)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::PercorreBaixas");
  const REG_TITULO& elemento = m_aTitulos[indice];
  if (elemento.baixasCarregadas != 0) {
    for (WORD i = 0; i < elemento.quantidadeBaixas; ++i)
      trata(GetBaixa(indice, i));
    return;
  }
  // The texts the server gave go with the walk.
  struct Libera {
    std::vector<tagREG_BAIXAPS>& baixas;
    ~Libera() { LiberaTextos(std::span(baixas)); }
  };
  LeBaixasDoServidor(TituloDaLista(indice), m_baixasPercorridas);
  // Declared after the read and before the loop, so the texts are released on leaving the
  // function, also when `trata` throws.
  const Libera libera{m_baixasPercorridas};
  for (const tagREG_BAIXAPS& baixa : m_baixasPercorridas)
    trata(baixa);
}

// The text in the returned copy stays owned by the cache entry; the caller must not free it.
tagREG_BAIXAPS CRecPagTes::GetBaixa(LONG indice, WORD baixa) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetBaixa");
  const REG_BAIXA* const registro = m_mapBaixas.Procura(MontaChave(indice, baixa));
  return registro != nullptr ? registro->baixa : tagREG_BAIXAPS{};
}

WORD CRecPagTes::GetQuantidadeContabeisBaixa(LONG indice, WORD baixa)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeContabeisBaixa");
  const CHAVE_CACHE chave = MontaChave(indice, baixa);
  const REG_BAIXA* registro = m_mapBaixas.Procura(chave);
  if (registro == nullptr || registro->contasCarregadas == 0) {
    BuscaContas(indice, baixa, CONTAS_BAIXA);
    // Looked up again because BuscaContas works on the caches, and the earlier pointer may be null
    // or out of date.
    registro = m_mapBaixas.Procura(chave);
  }
  return registro != nullptr ? registro->quantidadeContabeis : 0;
}

// Answers from the cache only: until GetQuantidadeContabeisBaixa or BuscaContas has read the
// lines, the result is zeros. The key parts go title, settlement, line, and the management lines
// add their own position as a fourth.
CRecPagTes::REG_CONTABIL CRecPagTes::GetContabilBaixa(LONG indice, WORD baixa, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContabilBaixa");
  return ValorOuZeros(m_mapContabeisBaixa, MontaChave(indice, baixa, linha)).contabil;
}

WORD CRecPagTes::GetQuantidadeGerenciaisBaixa(LONG indice, WORD baixa, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeGerenciaisBaixa");
  return ValorOuZeros(m_mapContabeisBaixa, MontaChave(indice, baixa, linha)).quantidadeGerenciais;
}

CRecPagTes::REG_GERENCIAL CRecPagTes::GetGerencialBaixa(LONG indice, WORD baixa, WORD linha, WORD gerencial) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetGerencialBaixa");
  return ValorOuZeros(m_mapGerenciaisBaixa, MontaChave(indice, baixa, linha, gerencial));
}

BSTR CRecPagTes::GetContasBaixa(LONG indice, WORD baixa) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContasBaixa");
  // The cache keeps its own owner of the text: it outlives this copy.
  const REG_BAIXA* const registro = m_mapBaixas.Procura(MontaChave(indice, baixa));
  return registro != nullptr ? registro->contas.Get() : nullptr;
}

// Receipts are cached by number, not by settlement: if settlements 0 and 1 both carry receipt 120,
// the first call reads it and the second finds it. A non-zero number missing from the cache is
// asked for whatever reciboCarregado says, so a failed read is tried again at the next call.
tagREG_RECIBOPS CRecPagTes::GetReciboBaixa(LONG indice, WORD baixa)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetReciboBaixa");
  const CHAVE_CACHE chave = MontaChave(indice, baixa);
  REG_BAIXA registro = ValorOuZeros(m_mapBaixas, chave);
  const LONG numero = registro.baixa.numeroRecibo;
  // A receipt already cached (read for another settlement or an entry) is
  // not read again; one read before and gone from the shared cache (emptied
  // with the treasury entries) is.
  if (!TemReciboEmCache(numero) && (registro.reciboCarregado == 0 || numero != 0))
    BuscaRecibo(numero);
  if (registro.reciboCarregado == 0) {
    registro.reciboCarregado = 1;
    m_mapBaixas.SetAt(chave, registro);
  }
  return ReciboEmCache(numero);
}

void CRecPagTes::BuscaRecibo(LONG numero)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::BuscaRecibo");
  if (numero == 0)
    return;
  REG_SELECAO_RECIBO selecao{};
  selecao.numeroRecibo = numero;
  BLOCO_LISTA<tagREG_RECIBOPS>* primeiro = nullptr;
  BLOCO_LISTA<BYTE>* segundo = nullptr;
  const HRESULT leu = Chama(m_pITesouraria.GetInterfacePtr(), kBuscaRecibo, [&](IQVZR_Tesouraria* servidor) {
    return servidor->BuscaRecibo(selecao, &primeiro, &segundo);
  });
  // Both lists get an owner before the result is tested, so they are released on every path; the
  // second is received only to be released.
  const BlocoListaPtr<tagREG_RECIBOPS> recibos(primeiro);
  const BlocoListaPtr<BYTE> descartado(segundo);
  std::span<tagREG_RECIBOPS> lidos = ItensDoBloco(recibos.get());
  if (leu == S_OK && !lidos.empty()) {
    m_mapRecibos.SetAt(numero, ComTextos(lidos.front()));
    // The cache now owns the first record's texts, so that record leaves the span before the
    // release below. With three receipts returned, one is kept and the texts of two are freed;
    // after a failure, those of whatever came back are freed.
    lidos = lidos.subspan(1);
  }
  LiberaTextos(lidos);
}

// Tells a receipt that is cached from the zeros ReciboEmCache gives for one that is not.
bool CRecPagTes::TemReciboEmCache(LONG numero) const
{
  REGISTRO_COM_TEXTOS<tagREG_RECIBOPS> recibo;
  return m_mapRecibos.Lookup(numero, recibo) != FALSE;
}

tagREG_RECIBOPS CRecPagTes::ReciboEmCache(LONG numero) const
{
  return ValorOuZeros(m_mapRecibos, static_cast<LONGLONG>(numero)).registro;
}

void CRecPagTes::RemoveTitulos()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::RemoveTitulos");
  EsvaziaTitulos();
}

// Only the last title can go this way: the index is part of every cache key, and removing one from
// the middle would shift the others off their keys. The stored counts serve to rebuild each key.
// Receipts stay, being shared by number.
void CRecPagTes::RemoveUltimoTitulo()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::RemoveUltimoTitulo");
  const LONG indice = m_aTitulos.GetSize() - 1;
  if (indice < 0)
    return;
  const REG_TITULO& elemento = m_aTitulos[indice];
  // The accounting lines of the title (baixa < 0) or of one settlement, with
  // their management lines.
  const auto removeContabeis = [&](CMapaChave<CONTABIL_CACHE>& contabeis, CMapaChave<REG_GERENCIAL>& gerenciais,
                                   WORD quantidade, int baixa) {
    for (WORD linha = 0; linha < quantidade; ++linha) {
      const CHAVE_CACHE chave = baixa < 0 ? MontaChave(indice, linha) : MontaChave(indice, WORD(baixa), linha);
      CONTABIL_CACHE contabil{};
      if (!contabeis.Lookup(chave, contabil))
        continue;
      // The management lines go first, as their count is known only from the accounting line.
      for (WORD g = 0; g < contabil.quantidadeGerenciais; ++g)
        gerenciais.RemoveKey(baixa < 0 ? MontaChave(indice, linha, g) : MontaChave(indice, WORD(baixa), linha, g));
      contabeis.RemoveKey(chave);
    }
  };
  m_mapFaturas.RemoveKey(indice);
  for (WORD n = 0; n < elemento.quantidadeNotas; ++n) {
    NOTA_CACHE nota{};
    if (m_mapNotas.Lookup(MontaChave(indice, n), nota))
      for (WORD d = 0; d < nota.quantidadeDestaques; ++d)
        m_mapDestaques.RemoveKey(MontaChave(indice, n, d));
    m_mapNotas.RemoveKey(MontaChave(indice, n));
  }
  for (WORD c = 0; c < elemento.quantidadeComissoes; ++c)
    m_mapComissoes.RemoveKey(MontaChave(indice, c));
  removeContabeis(m_mapContabeisTitulo, m_mapGerenciaisTitulo, elemento.quantidadeContabeis, -1);
  for (WORD o = 0; o < elemento.quantidadeOcorrencias; ++o)
    m_mapOcorrencias.RemoveKey(MontaChave(indice, o));
  for (WORD b = 0; b < elemento.quantidadeBaixas; ++b) {
    // The settlement's record gives the number of its accounting lines, so it is read before its
    // key is removed.
    if (const REG_BAIXA* const baixa = m_mapBaixas.Procura(MontaChave(indice, b)))
      removeContabeis(m_mapContabeisBaixa, m_mapGerenciaisBaixa, baixa->quantidadeContabeis, b);
    m_mapBaixas.RemoveKey(MontaChave(indice, b));
  }
  for (WORD r = 0; r < elemento.quantidadeRetencoes; ++r)
    m_mapRetencoes.RemoveKey(MontaChave(indice, r));
  // Shrunk last, since `elemento` refers into this array and its counts drive the loops above.
  // Both lists must keep the same length.
  m_aTitulos.SetSize(indice);
  m_titulos.pop_back();
}

// The caches are keyed by title index, and the next list starts again at 0; anything left in them
// would be answered as a detail of a new title.
void CRecPagTes::EsvaziaTitulos(MemoriaLista memoria)
{
  if (memoria == MemoriaLista::GuardaMemoria) {
    // clear() keeps the vector's capacity, so the next block of a walk can reuse it.
    m_titulos.clear();
    m_aTitulos.RemoveAll();
  } else {
    m_titulos = {};
    m_aTitulos = CArray<REG_TITULO>();
  }
  m_mapFaturas.RemoveAll();
  m_mapNotas.RemoveAll();
  m_mapTextosDestaque.RemoveAll();
  m_mapDestaques.RemoveAll();
  m_mapComissoes.RemoveAll();
  m_mapContabeisTitulo.RemoveAll();
  m_mapGerenciaisTitulo.RemoveAll();
  m_mapOcorrencias.RemoveAll();
  // Ends the life of the occurrence texts: record copies handed out earlier must not be used for
  // their text after this.
  for (BstrSlot& texto : m_textosOcorrencias)
    texto.Libera();
  m_textosOcorrencias.clear();
  m_mapBaixas.RemoveAll();
  m_mapContabeisBaixa.RemoveAll();
  m_mapGerenciaisBaixa.RemoveAll();
  // Also drops receipts read for treasury entries, which share this map.
  m_mapRecibos.RemoveAll();
  m_mapRetencoes.RemoveAll();
}
