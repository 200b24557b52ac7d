// CRecPagTes: the title list and the details of a title (fatura, invoices
// and highlights, commissions, accounting lines, occurrences).
#include "data/CRecPagTes.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/BlocosServidor.h"
#include "data/ListaSelecaoRecPagTes.h"
#include "data/TiposLinhaValor.h"
#include "framework/CopiaLimitada.h"
#include "framework/Datas.h"
#include "win32/CodePage.h"

namespace {

constexpr LOCAL_CHAMADA kSetFiltro{"m_pIRecPag->SetFiltro", 268640, FONTE_RECPAG, 438};
constexpr LOCAL_CHAMADA kBuscaQuantidade{"m_pIRecPag->BuscaQuantidade", 268658, FONTE_RECPAG, 447};
constexpr LOCAL_CHAMADA kBuscaPonteiros{"m_pIRecPag->BuscaPonteiros", 268666, FONTE_RECPAG, 458};
constexpr LOCAL_CHAMADA kBuscaRegistros{"m_pIRecPag->BuscaRegistros", 268674, FONTE_RECPAG, 467};
constexpr LOCAL_CHAMADA kBuscaValores{"m_pIRecPag->BuscaValores", 268747, FONTE_RECPAG, 102};
constexpr LOCAL_CHAMADA kBuscaDestaque{"m_pIRecPag->BuscaDestaque", 268763, FONTE_RECPAG, 146};
constexpr LOCAL_CHAMADA kBuscaQuantidadeComissao{"m_pIRecPag->BuscaQuantidadeComissao", 268909, FONTE_RECPAG, 595};
constexpr LOCAL_CHAMADA kBuscaRegistrosComissao{"m_pIRecPag->BuscaRegistrosComissao", 268917, FONTE_RECPAG, 604};
constexpr LOCAL_CHAMADA kGetOcorrencia{"m_pIRecPag->GetOcorrencia_1", 270512, FONTE_RECPAG, 699};
constexpr std::size_t OCORRENCIA_TEXTO = 14;  // the text slot of an occurrence

using REG_NOTA = CRecPagTes::REG_NOTA;

// Amounts of the packed server records are read as scalars (CyDe(x.int64)):
// binding a reference to a misaligned CY is undefined.

// A server text field (terminated or filling its width) into a terminated
// field of the cache, cut to fit.
template <std::size_t N, std::size_t M>
void CopiaCampo(const char (&origem)[N], char (&destino)[M])
{
  CopiaLimitada(std::string_view(origem, strnlen(origem, N)), destino, M);
}

// The taxes that carry a code, a base, a rate and a post flag.
struct IMPOSTO_NOTA {
  char (REG_NOTA::*codigo)[6];
  CY REG_NOTA::*valor;
  CY REG_NOTA::*base;
  CY REG_NOTA::*aliquota;
  char REG_NOTA::*contabiliza;
};
// Matched through EhIrrf in AplicaLinhaNota rather than by a type number, hence outside the table.
constexpr IMPOSTO_NOTA kIrrf{&REG_NOTA::codigoIrrf, &REG_NOTA::valorIrrf, &REG_NOTA::baseIrrf,
                             &REG_NOTA::aliquotaIrrf, &REG_NOTA::contabilizaIrrf};
constexpr struct {
  BYTE tipo;
  IMPOSTO_NOTA imposto;
} kImpostos[] = {
    {7, {&REG_NOTA::codigoPis, &REG_NOTA::valorPis, &REG_NOTA::basePis, &REG_NOTA::aliquotaPis,
         &REG_NOTA::contabilizaPis}},
    {8, {&REG_NOTA::codigoCofins, &REG_NOTA::valorCofins, &REG_NOTA::baseCofins, &REG_NOTA::aliquotaCofins,
         &REG_NOTA::contabilizaCofins}},
    {10, {&REG_NOTA::codigoCsll, &REG_NOTA::valorCsll, &REG_NOTA::baseCsll, &REG_NOTA::aliquotaCsll,
          &REG_NOTA::contabilizaCsll}},
    {16, {&REG_NOTA::codigoPisCofinsCsll, &REG_NOTA::valorPisCofinsCsll, &REG_NOTA::basePisCofinsCsll,
          &REG_NOTA::aliquotaPisCofinsCsll, &REG_NOTA::contabilizaPisCofinsCsll}},
};

// The line types that carry only a value.
constexpr struct {
  BYTE tipo;
  CY REG_NOTA::*valor;
} kValores[] = {
    {5, &REG_NOTA::valorInss},     {6, &REG_NOTA::valorIss},      {9, &REG_NOTA::valorIrpj},
    {11, &REG_NOTA::valorFunrural}, {12, &REG_NOTA::valorIcms},    {13, &REG_NOTA::valorIpi},
    {17, &REG_NOTA::valorCaucao},  {18, &REG_NOTA::valorOutros1}, {19, &REG_NOTA::valorOutros2},
    {52, &REG_NOTA::valorTipo52},  {53, &REG_NOTA::valorTipo53},  {54, &REG_NOTA::valorTipo54},
    {55, &REG_NOTA::valorTipo55},
};

// Fills one tax through the member pointers. The code is terminated in the invoice, and the flag
// that comes as contabilizaNaBaixa is kept with the amounts.
void AplicaImposto(REG_NOTA& nota, const IMPOSTO_NOTA& imposto, const tagREG_VALORES_RECPAGPS& linha)
{
  CopiaCampo(linha.codigoImposto, nota.*imposto.codigo);
  nota.*imposto.valor = CyDe(linha.valor.int64);
  nota.*imposto.base = CyDe(linha.base.int64);
  nota.*imposto.aliquota = CyDe(linha.aliquota.int64);
  nota.*imposto.contabiliza = linha.contabilizaNaBaixa;
}

// A tax or value line of an invoice into the invoice; other types change
// nothing.
void AplicaLinhaNota(REG_NOTA& nota, const tagREG_VALORES_RECPAGPS& linha)
{
  const BYTE tipo = linha.tipo;
  if (EhIrrf(tipo)) {
    AplicaImposto(nota, kIrrf, linha);
    nota.tipoIrrf = tipo;
    return;
  }
  for (const auto& imposto : kImpostos)
    if (imposto.tipo == tipo) {
      AplicaImposto(nota, imposto.imposto, linha);
      return;
    }
  for (const auto& valor : kValores)
    if (valor.tipo == tipo) {
      nota.*valor.valor = CyDe(linha.valor.int64);
      return;
    }
}

// A new invoice from its type-2 line; its description is the first line of
// `descricoes`, which loses that line (none when no line feed is left).
REG_NOTA IniciaNota(const tagREG_VALORES_RECPAGPS& linha, CString& descricoes)
{
  REG_NOTA nota{};
  CopiaCampo(linha.numero, nota.numero);
  CopiaCampo(linha.serie, nota.serie);
  nota.data = linha.data;
  nota.valorBruto = CyDe(linha.valor.int64);
  nota.valorLiquido = CyDe(linha.valorLiquido.int64);
  const int fim = descricoes.Find('\n');
  if (fim >= 0) {
    const CString descricao = descricoes.Left(fim);
    CopiaLimitada(std::string_view(descricao, static_cast<std::size_t>(descricao.GetLength())), nota.descricao,
                  sizeof nota.descricao);
    // fim + 1 drops the line feed as well, or the next invoice would find an empty line.
    descricoes.Delete(0, fim + 1);
  }
  return nota;
}

// The length comes from SysStringLen, not from a terminator, and the text is turned into code page
// 1252; a null BSTR gives an empty string.
CString TextoDoBstr(BSTR texto)
{
  if (texto == nullptr)
    return CString();
  const std::string narrow = Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  return CString(narrow.data(), static_cast<int>(narrow.size()));
}

}  // namespace

// Sends the filter, then counts, in that order because BuscaQuantidade is not given the filter.
// With falha, a failed filter or count is written there, but success writes nothing, so the caller
// must start it at S_OK. Without falha, a failed filter does not stop the count.
LONG CRecPagTes::ContaSelecao(REG_SELECAO_TITULOS& selecao, HRESULT* falha)
{
  IQVZR_RecPag* const recPag = m_pIRecPag.GetInterfacePtr();
  selecao.filtro.marcaFiltro = 'S';
  const HRESULT filtrou =
      Chama(recPag, kSetFiltro, [&](IQVZR_RecPag* servidor) { return servidor->SetFiltro(selecao.filtro); });
  if (falha != nullptr && FAILED(filtrou)) {
    *falha = filtrou;
    return 0;
  }

  LONG quantidade = 0;
  const HRESULT contou = Chama(recPag, kBuscaQuantidade, [&](IQVZR_RecPag* servidor) {
    return servidor->BuscaQuantidade(selecao.tipoTitulo.Resolve(), selecao.data1, selecao.data2, selecao.quarto,
                                     selecao.pessoa, selecao.tipoData.Resolve(), &quantidade);
  });
  if (falha != nullptr && FAILED(contou))
    *falha = contou;
  // A success code other than S_OK also counts as 0, though the FAILED test above does not put it
  // in falha.
  return contou == S_OK ? quantidade : 0;
}

// Rebuilds m_aTitulos with fresh elements, one per record of m_titulos, so that the same index
// reaches the record in one and its counts and flags in the other. The records must be in
// m_titulos before the call.
void CRecPagTes::CarregaTitulos()
{
  m_aTitulos.RemoveAll();
  m_aTitulos.SetSize(static_cast<int>(m_titulos.size()));
  const UINT baldes = static_cast<UINT>(m_titulos.size());
  m_mapFaturas.InitHashTable(baldes);
  m_mapNotas.InitHashTable(baldes);
  m_mapTextosDestaque.InitHashTable(baldes);
  m_mapDestaques.InitHashTable(baldes);
  m_mapComissoes.InitHashTable(baldes);
  m_mapContabeisTitulo.InitHashTable(baldes);
  m_mapGerenciaisTitulo.InitHashTable(baldes);
  m_mapOcorrencias.InitHashTable(baldes);
  // As many as the titles have settlements, so reading them never grows it.
  std::size_t baixas = 0;
  // Titles with nothing settled add 0, whatever their quantidadeBaixas. Three titles that add 4, 0
  // and 2 give 6 buckets; were the sum only 2, the 3 titles would decide.
  for (const tagREG_RECPAGPS& titulo : m_titulos)
    baixas += titulo.valorBaixado.int64 > 0 ? titulo.quantidadeBaixas : 0;
  m_mapBaixas.InitHashTable(static_cast<UINT>(std::max(baixas, m_titulos.size())));
  m_mapContabeisBaixa.InitHashTable(baldes);
  m_mapGerenciaisBaixa.InitHashTable(baldes);
  m_mapRetencoes.InitHashTable(baldes);
}

// Returns nothing, so to the caller a failed count looks like an empty selection, and both leave
// the current titles in place.
void CRecPagTes::SetTitulos(REG_SELECAO_TITULOS selecao)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetTitulos");
  const LONG quantidade = ContaSelecao(selecao);
  if (quantidade <= 0)
    return;
  m_titulos = LeItensSelecao<tagREG_RECPAGPS>(m_pTimer, m_strEmpresa, m_pIRecPag.GetInterfacePtr(), quantidade,
                                              kBuscaPonteiros, kBuscaRegistros);
  CarregaTitulos();
}

// Walks a selection with one block loaded at a time, which trata reads through the getters from
// index 0. With FalhaLeitura::Termina the first failed server call ends the walk and is returned;
// otherwise a failed record read leaves zeroed records and the walk goes on. A result other than
// S_OK from trata ends it in both modes. The titles held before are dropped.
HRESULT CRecPagTes::PercorreTitulos(REG_SELECAO_TITULOS selecao, LONG porBloco,
                                    const std::function<HRESULT()>& trata, FalhaLeitura falha)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::PercorreTitulos");
  EsvaziaTitulos();
  const bool termina = falha == FalhaLeitura::Termina;
  HRESULT resultado = S_OK;
  // In the other mode no pointer is given, so a failed count gives 0 and the method ends with
  // S_OK.
  const LONG quantidade = ContaSelecao(selecao, termina ? &resultado : nullptr);
  if (quantidade <= 0 || porBloco <= 0)
    return resultado;
  IQVZR_RecPag* const recPag = m_pIRecPag.GetInterfacePtr();
  // A failed call's result when it ends the read.
  const auto falhou = [&](HRESULT hr) {
    // resultado is still S_OK whenever this is called, so the return value tells only of the call
    // just made.
    if (termina && FAILED(hr))
      resultado = hr;
    return resultado != S_OK;
  };
  std::vector<REG_PONTEIRO_PS> ponteiros(static_cast<std::size_t>(quantidade));
  if (falhou(Chama(recPag, kBuscaPonteiros,
                   [&](IQVZR_RecPag* servidor) { return servidor->BuscaPonteiros(quantidade, ponteiros.data()); })))
    return resultado;
  for (LONG inicio = 0; inicio < quantidade && resultado == S_OK; inicio += porBloco) {
    const LONG noBloco = std::min(porBloco, quantidade - inicio);
    // The old block must go before the resize, since resize zeroes only the elements it adds, and
    // before its details meet the same indices again.
    EsvaziaTitulos(MemoriaLista::GuardaMemoria);
    m_titulos.resize(static_cast<std::size_t>(noBloco));  // zeros where a read fails
    if (falhou(Chama(recPag, kBuscaRegistros, [&](IQVZR_RecPag* servidor) {
          return servidor->BuscaRegistros(noBloco, ponteiros.data() + inicio, m_titulos.data());
        })))
      break;
    CarregaTitulos();
    resultado = trata();
  }
  EsvaziaTitulos();
  return resultado;
}

// Position -1 appends to both lists, which must stay the same length. Any other position replaces
// the record alone, and what was already read for that index stays; a position outside the list
// makes at() throw.
void CRecPagTes::SetTitulo(tagREG_RECPAGPS titulo, LONG posicao)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetTitulo");
  if (posicao == -1) {
    m_titulos.push_back(titulo);
    m_aTitulos.Add(REG_TITULO{});
  } else {
    m_titulos.at(static_cast<std::size_t>(posicao)) = titulo;
  }
}

LONG CRecPagTes::GetQuantidadeTitulos() const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeTitulos");
  return static_cast<LONG>(m_titulos.size());
}

tagREG_RECPAGPS CRecPagTes::GetTitulo(LONG indice) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetTitulo");
  return TituloDaLista(indice);
}

// The reference points into m_titulos, so it holds only until the list grows or is reloaded.
const tagREG_RECPAGPS& CRecPagTes::TituloDaLista(LONG indice) const
{
  return m_titulos.at(static_cast<std::size_t>(indice));  // a negative index is past the end
}

// Turns the flat run of value lines into a fatura, invoices and highlights. A LINHA_NOTA line
// opens an invoice, and the lines after it belong to it until the next one. The lines fatura,
// invoice, type 7, discount, invoice give one fatura and two invoices, the first with its PIS
// fields filled and one highlight. The method adds to quantidadeNotas, so it must run once per
// title, which CarregaValores sees to.
void CRecPagTes::BuscaValores(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::BuscaValores");
  const tagREG_RECPAGPS& titulo = TituloDaLista(indice);
  if (titulo.temValores != 'S')
    return;

  REG_BLOCO_VALORES* resposta = nullptr;
  const HRESULT leu = Chama(m_pIRecPag.GetInterfacePtr(), kBuscaValores, [&](IQVZR_RecPag* servidor) {
    return servidor->BuscaValores(DataParaMesAno(titulo.emissao), titulo.numero, &resposta);
  });
  const BlocoValoresPtr bloco(resposta);
  if (leu != S_OK || bloco == nullptr)
    return;
  // The text is copied before Libera gives up the slot; the lines of the block are still needed
  // afterwards.
  CString descricoes = TextoDoBstr(bloco->descricoes.Resolve());
  bloco->descricoes.Libera();

  bool emNota = false;
  NOTA_CACHE nota{};
  const auto fechaNota = [&] {
    WORD& quantidadeNotas = m_aTitulos[indice].quantidadeNotas;
    // The key takes the count before it grows, so the first invoice is stored at position 0.
    m_mapNotas.SetAt(MontaChave(indice, quantidadeNotas), nota);
    ++quantidadeNotas;
  };
  for (const tagREG_VALORES_RECPAGPS& linha : LinhasDoBloco(bloco.get())) {
    const BYTE tipo = linha.tipo;
    if (tipo == LINHA_NOTA) {
      if (emNota)
        fechaNota();
      nota = NOTA_CACHE{};
      nota.nota = IniciaNota(linha, descricoes);
      emNota = true;
    } else if (!emNota) {
      // Before the first invoice only the fatura line counts; any other type is skipped there.
      if (tipo == LINHA_FATURA) {
        REG_FATURA fatura{};
        CopiaCampo(linha.numero, fatura.numero);
        fatura.valor = CyDe(linha.valor.int64);
        m_mapFaturas.SetAt(indice, fatura);
      }
    } else if (tipo == LINHA_DESCONTO) {
      // The empty map serves as the mark that the names are unread. They are fetched at first
      // need, and a read that brought nothing is tried again at the next discount line.
      if (m_mapTextosDestaque.IsEmpty())
        LeTextosDestaque();
      REG_DESTAQUE destaque{};
      const CString nome = ValorOuZeros(m_mapTextosDestaque, static_cast<LONGLONG>(linha.destaque));
      CopiaLimitada(std::string_view(nome, static_cast<std::size_t>(nome.GetLength())), destaque.nome,
                    sizeof destaque.nome);
      destaque.valor = CyDe(linha.valor.int64);
      destaque.natureza = linha.natureza;
      destaque.conta = linha.conta;
      // The open invoice is not stored yet, but quantidadeNotas is already the position fechaNota
      // will give it, so highlight and invoice agree on title and invoice position.
      m_mapDestaques.SetAt(MontaChave(indice, m_aTitulos[indice].quantidadeNotas, nota.quantidadeDestaques), destaque);
      ++nota.quantidadeDestaques;
    } else {
      AplicaLinhaNota(nota.nota, linha);
    }
  }
  // The last invoice has no following LINHA_NOTA line to close it.
  if (emNota)
    fechaNota();
}

void CRecPagTes::LeTextosDestaque()
{
  BLOCO_LISTA<tagREG_DESTAQUEPS>* resposta = nullptr;
  const HRESULT leu = Chama(m_pIRecPag.GetInterfacePtr(), kBuscaDestaque,
                            [&](IQVZR_RecPag* servidor) { return servidor->BuscaDestaque(&resposta); });
  const BlocoListaPtr<tagREG_DESTAQUEPS> bloco(resposta);
  if (leu != S_OK)
    return;
  for (const tagREG_DESTAQUEPS& item : ItensDoBloco(bloco.get())) {
    // The local copy is terminated, as CString reads up to a terminator and the server's field may
    // fill its width.
    char nome[sizeof item.nome];
    CopiaCampo(item.nome, nome);
    const WORD codigo = item.codigo;
    m_mapTextosDestaque.SetAt(codigo, CString(nome));
  }
}

CRecPagTes::REG_FATURA CRecPagTes::GetFatura(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetFatura");
  CarregaValores(indice);
  return ValorOuZeros(m_mapFaturas, static_cast<LONGLONG>(indice));
}

WORD CRecPagTes::GetQuantidadeNotas(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeNotas");
  CarregaValores(indice);
  return m_aTitulos[indice].quantidadeNotas;
}

// The mark is set even after a failed read, so BuscaValores runs once per title. A second run
// would add the same invoices again after the first ones.
void CRecPagTes::CarregaValores(LONG indice)
{
  if (m_aTitulos[indice].valoresCarregados != 0)
    return;
  BuscaValores(indice);
  m_aTitulos[indice].valoresCarregados = 1;
}

// Looks only in the map, so GetFatura or GetQuantidadeNotas must have read the title's values
// first.
CRecPagTes::REG_NOTA CRecPagTes::GetNota(LONG indice, WORD nota) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetNota");
  return ValorOuZeros(m_mapNotas, MontaChave(indice, nota)).nota;
}

WORD CRecPagTes::GetQuantidadeDestaques(LONG indice, WORD nota) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeDestaques");
  return ValorOuZeros(m_mapNotas, MontaChave(indice, nota)).quantidadeDestaques;
}

CRecPagTes::REG_DESTAQUE CRecPagTes::GetDestaque(LONG indice, WORD nota, WORD destaque) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetDestaque");
  return ValorOuZeros(m_mapDestaques, MontaChave(indice, nota, destaque));
}

// Asks for the count, then for that many records; the second call names no title, so it depends on
// the first one made through the same interface.
WORD CRecPagTes::GetQuantidadeComissoes(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeComissoes");
  REG_TITULO& elemento = m_aTitulos[indice];
  if (elemento.comissoesCarregadas != 0)
    return elemento.quantidadeComissoes;
  const tagREG_RECPAGPS& titulo = TituloDaLista(indice);
  if (titulo.temComissoes == 'S') {
    IQVZR_RecPag* const recPag = m_pIRecPag.GetInterfacePtr();
    Chama(recPag, kBuscaQuantidadeComissao, [&](IQVZR_RecPag* servidor) {
      return servidor->BuscaQuantidadeComissao(DataParaMesAno(titulo.emissao), titulo.numero,
                                               &elemento.quantidadeComissoes);
    });
    const WORD quantidade = elemento.quantidadeComissoes;
    // The records start as zeros and are stored even if their read fails, so the positions below
    // the count have a key.
    std::vector<tagREG_RECPAGPS> comissoes(quantidade);
    Chama(recPag, kBuscaRegistrosComissao, [&](IQVZR_RecPag* servidor) {
      return servidor->BuscaRegistrosComissao(quantidade, comissoes.data());
    });
    for (WORD i = 0; i < quantidade; ++i)
      m_mapComissoes.SetAt(MontaChave(indice, i), comissoes[i]);
  }
  elemento.comissoesCarregadas = 1;
  return elemento.quantidadeComissoes;
}

tagREG_RECPAGPS CRecPagTes::GetComissao(LONG indice, WORD comissao) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetComissao");
  return ValorOuZeros(m_mapComissoes, MontaChave(indice, comissao));
}

// Runs BuscaContas once per title and marks it whatever comes of it; GetContabilTitulo and
// GetGerencialTitulo only look up what was stored.
WORD CRecPagTes::GetQuantidadeContabeisTitulo(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeContabeisTitulo");
  if (m_aTitulos[indice].contasCarregadas == 0) {
    BuscaContas(indice, 0, CONTAS_TITULO);
    m_aTitulos[indice].contasCarregadas = 1;
  }
  return m_aTitulos[indice].quantidadeContabeis;
}

CRecPagTes::REG_CONTABIL CRecPagTes::GetContabilTitulo(LONG indice, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContabilTitulo");
  return ValorOuZeros(m_mapContabeisTitulo, MontaChave(indice, linha)).contabil;
}

WORD CRecPagTes::GetQuantidadeGerenciaisTitulo(LONG indice, WORD linha) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeGerenciaisTitulo");
  return ValorOuZeros(m_mapContabeisTitulo, MontaChave(indice, linha)).quantidadeGerenciais;
}

CRecPagTes::REG_GERENCIAL CRecPagTes::GetGerencialTitulo(LONG indice, WORD linha, WORD gerencial) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetGerencialTitulo");
  return ValorOuZeros(m_mapGerenciaisTitulo, MontaChave(indice, linha, gerencial));
}

BSTR CRecPagTes::GetContasTitulo(LONG indice) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetContasTitulo");
  return m_aTitulos[indice].contas.Get();
}

// Titles whose temOcorrencias is not 'S' are marked read without a server call, and a failed call
// leaves the count unchanged and is not repeated.
WORD CRecPagTes::GetQuantidadeOcorrencias(LONG indice)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetQuantidadeOcorrencias");
  REG_TITULO& elemento = m_aTitulos[indice];
  if (elemento.ocorrenciasCarregadas != 0)
    return elemento.quantidadeOcorrencias;
  const tagREG_RECPAGPS& titulo = TituloDaLista(indice);
  if (titulo.temOcorrencias == 'S') {
    BLOCO_LISTA<tagREG_OCORRENCIA_1_PS>* resposta = nullptr;
    const HRESULT leu = Chama(m_pIRecPag.GetInterfacePtr(), kGetOcorrencia, [&](IQVZR_RecPag* servidor) {
      return servidor->GetOcorrencia_1(DataParaMesAno(titulo.emissao), titulo.numero, nullptr, &resposta);
    });
    const BlocoListaPtr<tagREG_OCORRENCIA_1_PS> bloco(resposta);
    if (leu == S_OK) {
      const auto ocorrencias = ItensDoBloco(bloco.get());
      elemento.quantidadeOcorrencias = static_cast<WORD>(ocorrencias.size());
      for (std::size_t i = 0; i < ocorrencias.size(); ++i) {
        m_mapOcorrencias.SetAt(MontaChave(indice, static_cast<WORD>(i)), ocorrencias[i]);
        BstrSlot texto;
        // The slot lies inside raw bytes with no promise of alignment, hence memcpy. Only the slot
        // is copied, not the text, so the record in the map and m_textosOcorrencias refer to the
        // same text.
        std::memcpy(&texto, ocorrencias[i].bytes + OCORRENCIA_TEXTO, sizeof texto);
        m_textosOcorrencias.push_back(texto);
      }
    }
  }
  elemento.ocorrenciasCarregadas = 1;
  return elemento.quantidadeOcorrencias;
}

// The text slot in the returned copy is the one kept in m_textosOcorrencias, not a new text for
// the caller.
tagREG_OCORRENCIA_1_PS CRecPagTes::GetOcorrencia(LONG indice, WORD ocorrencia) const
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::GetOcorrencia");
  return ValorOuZeros(m_mapOcorrencias, MontaChave(indice, ocorrencia));
}
