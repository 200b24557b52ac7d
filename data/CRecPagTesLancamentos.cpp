// CRecPagTes: the treasury-entry list and the details of an entry (values,
// accounting lines, paid titles, advance settlements, receipt).
#include "data/CRecPagTes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/BlocosServidor.h"
#include "data/ListaSelecaoRecPagTes.h"
#include "data/TiposLinhaValor.h"
#include "framework/Datas.h"

namespace {

constexpr LOCAL_CHAMADA kBuscaQuantidade{"m_pITesouraria->BuscaQuantidade", 268771, FONTE_TESOURARIA, 887};
constexpr LOCAL_CHAMADA kBuscaPonteiros{"m_pITesouraria->BuscaPonteiros", 268780, FONTE_TESOURARIA, 898};
constexpr LOCAL_CHAMADA kBuscaRegistros{"m_pITesouraria->BuscaRegistros", 268798, FONTE_TESOURARIA, 907};
constexpr LOCAL_CHAMADA kBuscaValores{"m_pITesouraria->BuscaValores", 268976, FONTE_TESOURARIA, 966};
constexpr LOCAL_CHAMADA kBuscaQuantidadeTitulos{"m_pIRecPag->BuscaQuantidadeTitulosTesouraria", 275301, FONTE_RECPAG,
                                                1118};
constexpr LOCAL_CHAMADA kBuscaRegistrosTitulos{"m_pIRecPag->BuscaRegistrosTitulosTesouraria", 275310, FONTE_RECPAG,
                                               1129};
constexpr LOCAL_CHAMADA kBuscaBaixasAdiantamento{"m_pITesouraria->BuscaBaixasAdiantamento", 278289, FONTE_TESOURARIA,
                                                 1173};

// Transaction codes of the entries that pay titles.
constexpr BYTE TRANSACAO_PAGA_TITULOS_1 = 2;
constexpr BYTE TRANSACAO_PAGA_TITULOS_2 = 3;

using REG_VALORES_LANCAMENTO = CRecPagTes::REG_VALORES_LANCAMENTO;

// The withholdings that carry a tax code, a base and a rate.
struct IMPOSTO_LANCAMENTO {
  // Pointers to members, so AplicaImposto can fill the fields of whichever tax a table row names.
  char (REG_VALORES_LANCAMENTO::*codigo)[6];
  CY REG_VALORES_LANCAMENTO::*valor;
  CY REG_VALORES_LANCAMENTO::*base;
  CY REG_VALORES_LANCAMENTO::*aliquota;
};
// Kept out of kImpostos because EhIrrf decides the match instead of one type number.
constexpr IMPOSTO_LANCAMENTO kIrrf{&REG_VALORES_LANCAMENTO::codigoIrrf, &REG_VALORES_LANCAMENTO::valorIrrf,
                                   &REG_VALORES_LANCAMENTO::baseIrrf, &REG_VALORES_LANCAMENTO::aliquotaIrrf};
// A new tax of this shape needs only a row here, but its type must not be one that AplicaLinha
// handles earlier: one that EhIrrf accepts, or 24 to 26.
constexpr struct {
  BYTE tipo;
  IMPOSTO_LANCAMENTO imposto;
} kImpostos[] = {
    {7, {&REG_VALORES_LANCAMENTO::codigoPis, &REG_VALORES_LANCAMENTO::valorPis, &REG_VALORES_LANCAMENTO::basePis,
         &REG_VALORES_LANCAMENTO::aliquotaPis}},
    {8, {&REG_VALORES_LANCAMENTO::codigoCofins, &REG_VALORES_LANCAMENTO::valorCofins,
         &REG_VALORES_LANCAMENTO::baseCofins, &REG_VALORES_LANCAMENTO::aliquotaCofins}},
    {10, {&REG_VALORES_LANCAMENTO::codigoCsll, &REG_VALORES_LANCAMENTO::valorCsll, &REG_VALORES_LANCAMENTO::baseCsll,
          &REG_VALORES_LANCAMENTO::aliquotaCsll}},
    {16, {&REG_VALORES_LANCAMENTO::codigoPisCofinsCsll, &REG_VALORES_LANCAMENTO::valorPisCofinsCsll,
          &REG_VALORES_LANCAMENTO::basePisCofinsCsll, &REG_VALORES_LANCAMENTO::aliquotaPisCofinsCsll}},
};

// The line types that carry only an amount.
constexpr struct {
  BYTE tipo;
  CY REG_VALORES_LANCAMENTO::*valor;
} kValores[] = {
    {LINHA_ADIANTAMENTO, &REG_VALORES_LANCAMENTO::valorAdiantamento},
    {5, &REG_VALORES_LANCAMENTO::valorInss},
    {6, &REG_VALORES_LANCAMENTO::valorIss},
    {17, &REG_VALORES_LANCAMENTO::valorCaucao},
    {18, &REG_VALORES_LANCAMENTO::valorOutros1},
    {19, &REG_VALORES_LANCAMENTO::valorOutros2},
};

// The further amounts: types 24, 25 and 26 in that order.
constexpr BYTE PRIMEIRO_TIPO_24_A_26 = 24;
// Together with the first type this bounds the index into valoresTipos24a26: type 24 goes to 0 and
// type 26 to 2.
constexpr BYTE ULTIMO_TIPO_24_A_26 = 26;

void AplicaImposto(REG_VALORES_LANCAMENTO& valores, const IMPOSTO_LANCAMENTO& imposto,
                   const tagREG_VALORES_RECPAGPS& linha)
{
  std::memcpy(valores.*imposto.codigo, linha.codigoImposto, sizeof linha.codigoImposto);
  valores.*imposto.valor = linha.valor;
  valores.*imposto.base = linha.base;
  valores.*imposto.aliquota = linha.aliquota;
}

// One value line into the entry's values; a later line of a type overwrites
// an earlier one, and the other types change nothing.
void AplicaLinha(REG_VALORES_LANCAMENTO& valores, const tagREG_VALORES_RECPAGPS& linha)
{
  const BYTE tipo = linha.tipo;
  if (EhIrrf(tipo)) {
    AplicaImposto(valores, kIrrf, linha);
    // Keeps which type EhIrrf accepted, since the fields of kIrrf are filled the same way for any
    // of them.
    valores.tipoIrrf = tipo;
    return;
  }
  if (tipo >= PRIMEIRO_TIPO_24_A_26 && tipo <= ULTIMO_TIPO_24_A_26) {
    valores.valoresTipos24a26[tipo - PRIMEIRO_TIPO_24_A_26] = linha.valor;
    return;
  }
  for (const auto& imposto : kImpostos)
    if (imposto.tipo == tipo) {
      AplicaImposto(valores, imposto.imposto, linha);
      return;
    }
  for (const auto& valor : kValores)
    if (valor.tipo == tipo) {
      valores.*valor.valor = linha.valor;
      return;
    }
}

// Stores item n of `itens` under key (indice, n).
template <class Mapa, class Itens>
void GuardaItens(Mapa& mapa, LONG indice, const Itens& itens)
{
  // The getters later pass this position to MontaChave, so the order of the server's answer
  // becomes the numbering the caller sees, from 0.
  WORD posicao = 0;
  for (const auto& item : itens)
    mapa.SetAt(MontaChave(indice, posicao++), item);
}

}  // namespace

// Counts the selection, then reads keys and records for that count. The key read is given no
// filter, so it depends on the count having been made first on the same interface. A count of 0
// returns S_OK and leaves the current list as it was.
HRESULT CRecPagTes::SetLancamentos(REG_SELECAO_LANCAMENTOS selecao)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetLancamentos");
  IQVZR_Tesouraria* const tesouraria = m_pITesouraria.GetInterfacePtr();
  LONG quantidade = 0;
  const HRESULT contados = Chama(tesouraria, kBuscaQuantidade, [&](IQVZR_Tesouraria* servidor) {
    return servidor->BuscaQuantidade(selecao.filtro, selecao.contas.Resolve(), selecao.transacoes.Resolve(),
                                     &quantidade);
  });
  if (contados != S_OK)
    return contados;
  if (quantidade <= 0)
    return S_OK;
  HRESULT lidos = S_OK;
  // The rows are loaded before lidos is looked at, so the list can change even when a read failed;
  // only the returned value tells the caller.
  CarregaLancamentos(LeItensSelecao<tagREG_TESOURARIAPS>(m_pTimer, m_strEmpresa, tesouraria, quantidade,
                                                         kBuscaPonteiros, kBuscaRegistros, &lidos));
  return lidos;
}

// Fills the list and gives each detail map of the entries one bucket per entry. Code that loads a
// second time must clear the old details first, as PercorreLancamentos does with
// RemoveLancamentos.
void CRecPagTes::CarregaLancamentos(const std::vector<tagREG_TESOURARIAPS>& lancamentos)
{
  PreencheLista(m_aLancamentos, &REG_LANCAMENTO::lancamento, lancamentos);
  const UINT baldes = static_cast<UINT>(lancamentos.size());
  m_mapValoresLancamento.InitHashTable(baldes);
  m_mapContabeisLancamento.InitHashTable(baldes);
  m_mapGerenciaisLancamento.InitHashTable(baldes);
  m_mapTitulosLancamento.InitHashTable(baldes);
  m_mapBaixasAdiantamento.InitHashTable(baldes);
  m_mapRecibos.InitHashTable(baldes);
  m_mapRetencoesLancamento.InitHashTable(baldes);
}

// Walks a selection in blocks, putting one block at a time in the object's list so that trata can
// use the ordinary getters with indices from 0. With 250 entries and porBloco 100 it is called for
// 100, 100 and 50. The first result other than S_OK, from the server or from trata, ends the walk
// and is returned. The list is emptied before and after, so entries held earlier are lost.
HRESULT CRecPagTes::PercorreLancamentos(REG_SELECAO_LANCAMENTOS selecao, LONG porBloco,
                                        const std::function<HRESULT()>& trata,
                                        const std::function<bool(const REG_PONTEIRO_PS&)>& aceitaChave)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::PercorreLancamentos");
  RemoveLancamentos();
  IQVZR_Tesouraria* const tesouraria = m_pITesouraria.GetInterfacePtr();
  LONG quantidade = 0;
  HRESULT resultado = Chama(tesouraria, kBuscaQuantidade, [&](IQVZR_Tesouraria* servidor) {
    return servidor->BuscaQuantidade(selecao.filtro, selecao.contas.Resolve(), selecao.transacoes.Resolve(),
                                     &quantidade);
  });
  // porBloco must be positive, or the loop below would not advance. In these cases the result of
  // the count is returned, which is S_OK for an empty selection.
  if (resultado != S_OK || quantidade <= 0 || porBloco <= 0)
    return resultado;
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  resultado = Chama(tesouraria, kBuscaPonteiros, [&](IQVZR_Tesouraria* servidor) {
    return servidor->BuscaPonteiros(quantidade, ponteiros.data());
  });
  // Filtering the keys before any record is read spares the server the rejected ones and keeps the
  // blocks full: 250 keys with 30 refused leave 220, read as 100, 100 and 20.
  if (aceitaChave && resultado == S_OK) {
    std::erase_if(ponteiros, [&](const REG_PONTEIRO_PS& chave) { return !aceitaChave(chave); });
    quantidade = static_cast<LONG>(ponteiros.size());
  }
  std::vector<tagREG_TESOURARIAPS> bloco;
  // The test of resultado also keeps the loop from starting after a failed key read.
  for (LONG inicio = 0; inicio < quantidade && resultado == S_OK; inicio += porBloco) {
    const LONG noBloco = std::min(porBloco, quantidade - inicio);
    bloco.assign(static_cast<std::size_t>(noBloco), tagREG_TESOURARIAPS{});
    resultado = Chama(tesouraria, kBuscaRegistros, [&](IQVZR_Tesouraria* servidor) {
      return servidor->BuscaRegistros(noBloco, ponteiros.data() + inicio, bloco.data());
    });
    if (resultado != S_OK)
      break;
    // Index 0 of this block has the same keys as index 0 of the last one, so the old details must
    // go before the new entries arrive.
    RemoveLancamentos();
    CarregaLancamentos(bloco);
    resultado = trata();
  }
  RemoveLancamentos();
  return resultado;
}

// Appends an entry with its flags and counts at zero, so its details are read when first asked
// for; its index is the list size before the call.
void CRecPagTes::SetLancamento(tagREG_TESOURARIAPS lancamento)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetLancamento");
  REG_LANCAMENTO elemento{};
  elemento.lancamento = lancamento;
  m_aLancamentos.Add(elemento);
}

LONG CRecPagTes::GetQuantidadeLancamentos() const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeLancamentos");
  return m_aLancamentos.GetSize();
}

tagREG_TESOURARIAPS CRecPagTes::GetLancamento(LONG indice) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetLancamento");
  return m_aLancamentos[indice].lancamento;
}

// Reads the value lines at the first call and answers later ones from the map. The entry is marked
// read even when the server fails, so the failed call is not repeated while the entry stays in the
// list.
CRecPagTes::REG_VALORES_LANCAMENTO CRecPagTes::GetValoresLancamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetValoresLancamento");
  REG_LANCAMENTO& elemento = m_aLancamentos[indice];
  if (!elemento.valoresCarregados) {
    const WORD mesAno = DataParaMesAno(elemento.lancamento.dataLancamento);
    const LONG numero = elemento.lancamento.numero;
    REG_BLOCO_VALORES* resposta = nullptr;
    const HRESULT resultado = Chama(m_pITesouraria.GetInterfacePtr(), kBuscaValores, [&](IQVZR_Tesouraria* servidor) {
      return servidor->BuscaValores(mesAno, numero, &resposta);
    });
    const BlocoValoresPtr bloco(resposta);
    if (resultado == S_OK) {
      // Starts from zeros, so a type without a line stays at zero.
      REG_VALORES_LANCAMENTO valores{};
      for (const tagREG_VALORES_RECPAGPS& linha : LinhasDoBloco(bloco.get()))
        AplicaLinha(valores, linha);
      m_mapValoresLancamento.SetAt(indice, valores);
    }
    elemento.valoresCarregados = 1;
  }
  return ValorOuZeros(m_mapValoresLancamento, static_cast<LONGLONG>(indice));
}

// GetContabilLancamento and the getters of its management lines read only the maps, so this call
// comes first: it has BuscaContas fetch the lines once and marks them read without looking at a
// result.
WORD CRecPagTes::GetQuantidadeContabeisLancamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeContabeisLancamento");
  if (!m_aLancamentos[indice].contasCarregadas) {
    BuscaContas(indice, 0, CONTAS_LANCAMENTO);
    m_aLancamentos[indice].contasCarregadas = 1;
  }
  return m_aLancamentos[indice].quantidadeContabeis;
}

CRecPagTes::REG_CONTABIL CRecPagTes::GetContabilLancamento(LONG indice, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContabilLancamento");
  return ValorOuZeros(m_mapContabeisLancamento, MontaChave(indice, linha)).contabil;
}

// The count sits beside the accounting line under the same key, so it needs that line to have been
// read but no further call.
WORD CRecPagTes::GetQuantidadeGerenciaisLancamento(LONG indice, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeGerenciaisLancamento");
  return ValorOuZeros(m_mapContabeisLancamento, MontaChave(indice, linha)).quantidadeGerenciais;
}

// The key has three parts: entry, accounting line, and position within that line.
CRecPagTes::REG_GERENCIAL CRecPagTes::GetGerencialLancamento(LONG indice, WORD linha, WORD gerencial) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetGerencialLancamento");
  return ValorOuZeros(m_mapGerenciaisLancamento, MontaChave(indice, linha, gerencial));
}

BSTR CRecPagTes::GetContasLancamento(LONG indice) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContasLancamento");
  return m_aLancamentos[indice].contas.Get();
}

// Only transactions 2 and 3 ask the server; for the others the count stays as it was and the entry
// is marked read without a call.
WORD CRecPagTes::GetQuantidadeTitulosLancamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeTitulosLancamento");
  REG_LANCAMENTO& elemento = m_aLancamentos[indice];
  if (!elemento.titulosCarregados) {
    const BYTE transacao = elemento.lancamento.transacao;
    if (transacao == TRANSACAO_PAGA_TITULOS_1 || transacao == TRANSACAO_PAGA_TITULOS_2) {
      IQVZR_RecPag* const recPag = m_pIRecPag.GetInterfacePtr();
      const WORD mesAno = DataParaMesAno(elemento.lancamento.dataLancamento);
      const LONG numero = elemento.lancamento.numero;
      WORD quantidade = 0;
      if (Chama(recPag, kBuscaQuantidadeTitulos, [&](IQVZR_RecPag* servidor) {
            return servidor->BuscaQuantidadeTitulosTesouraria(mesAno, numero, &quantidade);
          }) == S_OK)
        elemento.quantidadeTitulos = quantidade;
      if (elemento.quantidadeTitulos > 0) {
        std::vector<tagREG_RECPAGPS> titulos(elemento.quantidadeTitulos);
        // No entry is named here, so the call relies on the count just made through the same
        // interface, and nothing may come between them. The zeroed vector is stored whatever the
        // call returns, which gives every position below the count a key.
        Chama(recPag, kBuscaRegistrosTitulos, [&](IQVZR_RecPag* servidor) {
          return servidor->BuscaRegistrosTitulosTesouraria(static_cast<WORD>(titulos.size()), titulos.data());
        });
        GuardaItens(m_mapTitulosLancamento, indice, titulos);
      }
    }
    elemento.titulosCarregados = 1;
  }
  return elemento.quantidadeTitulos;
}

tagREG_RECPAGPS CRecPagTes::GetTituloLancamento(LONG indice, WORD titulo) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetTituloLancamento");
  return ValorOuZeros(m_mapTitulosLancamento, MontaChave(indice, titulo));
}

// Count and settlements are stored only on S_OK, while the mark is set in either case, so after a
// failure the count is unchanged and no second call is made.
WORD CRecPagTes::GetQuantidadeBaixasAdiantamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeBaixasAdiantamento");
  REG_LANCAMENTO& elemento = m_aLancamentos[indice];
  if (!elemento.baixasAdiantamentoCarregadas) {
    const WORD mesAno = DataParaMesAno(elemento.lancamento.dataLancamento);
    const LONG numero = elemento.lancamento.numero;
    BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* resposta = nullptr;
    const HRESULT resultado =
        Chama(m_pITesouraria.GetInterfacePtr(), kBuscaBaixasAdiantamento, [&](IQVZR_Tesouraria* servidor) {
          return servidor->BuscaBaixasAdiantamento(mesAno, numero, &resposta);
        });
    const BlocoListaPtr<tagREG_ADIANTAMENTO_TESPS> bloco(resposta);
    if (resultado == S_OK) {
      const auto baixas = ItensDoBloco(bloco.get());
      elemento.quantidadeBaixasAdiantamento = static_cast<WORD>(baixas.size());
      GuardaItens(m_mapBaixasAdiantamento, indice, baixas);
    }
    elemento.baixasAdiantamentoCarregadas = 1;
  }
  return elemento.quantidadeBaixasAdiantamento;
}

tagREG_ADIANTAMENTO_TESPS CRecPagTes::GetBaixaAdiantamento(LONG indice, WORD baixa) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetBaixaAdiantamento");
  return ValorOuZeros(m_mapBaixasAdiantamento, MontaChave(indice, baixa));
}

tagREG_RECIBOPS CRecPagTes::GetReciboLancamento(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetReciboLancamento");
  REG_LANCAMENTO& elemento = m_aLancamentos[indice];
  const LONG numero = elemento.lancamento.numeroRecibo;
  // A receipt read before is read again when it left the shared receipt
  // cache (emptied with the titles).
  const bool perdido = elemento.reciboCarregado != 0 && numero != 0 && !TemReciboEmCache(numero);
  // A receipt number of 0 is asked for once and is not counted as lost, so later calls go straight
  // to the cache.
  if (elemento.reciboCarregado == 0 || perdido) {
    BuscaRecibo(numero);
    elemento.reciboCarregado = 1;
  }
  return ReciboEmCache(numero);
}

// Works from the receipt number alone, with no entry needed in the list; BuscaRecibo is run on
// every call.
tagREG_RECIBOPS CRecPagTes::GetRecibo(LONG numero)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetRecibo");
  BuscaRecibo(numero);
  return ReciboEmCache(numero);
}

// The list and the maps must be emptied together: the keys of values, titles and settlements are
// built from the entry's index, so a detail left behind would be found by the next entry at that
// index. The flags that mark details as read go with the list.
void CRecPagTes::RemoveLancamentos()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::RemoveLancamentos");
  m_aLancamentos.RemoveAll();
  m_mapValoresLancamento.RemoveAll();
  m_mapContabeisLancamento.RemoveAll();
  m_mapGerenciaisLancamento.RemoveAll();
  m_mapTitulosLancamento.RemoveAll();
  m_mapBaixasAdiantamento.RemoveAll();
  m_mapRecibos.RemoveAll();
  m_mapRetencoesLancamento.RemoveAll();
}
