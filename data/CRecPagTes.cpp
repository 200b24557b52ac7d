/*
 * Connects to the receivables/payables and treasury servers and keeps the accounting
 * classification of titles, settlements and treasury entries in local caches. Inicializa must come
 * first, as it creates the servers. BuscaContas then works out which element is meant, reads its
 * classification text from the server, and splits it into accounting lines and their managerial
 * lines through GuardaContabeis. SetContasLancamento takes the same path with a text the caller
 * already has. The lines are kept in maps keyed by list position, while the element's own record
 * holds their count.
 */
#include "data/CRecPagTes.h"

#include "com/BstrPtr.h"
#include "data/CContaFin.h"
#include "data/ChamadaRecPagTes.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/Datas.h"
#include "win32/CodePage.h"

namespace {

constexpr LOCAL_CHAMADA kCriaRecPag{"m_pIRecPag.CoCreateInstance", 268623, FONTE_RECPAG, 49};
constexpr LOCAL_CHAMADA kInicializaRecPag{"m_pIRecPag->Inicializa", 268631, FONTE_RECPAG, 57};
constexpr LOCAL_CHAMADA kSetFiltroInicial{"m_pIRecPag->SetFiltro", 285153, FONTE_RECPAG, 68};
constexpr LOCAL_CHAMADA kCriaTesouraria{"m_pITesouraria.CoCreateInstance", 268721, FONTE_TESOURARIA, 76};
constexpr LOCAL_CHAMADA kInicializaTesouraria{"m_pITesouraria->Inicializa", 268739, FONTE_TESOURARIA, 84};
constexpr LOCAL_CHAMADA kBuscaContas{"m_pIRecPag->BuscaContas", 268755, FONTE_RECPAG, 311};

// Origin codes of BuscaContas.
constexpr LONG ORIGEM_CONTAS_LANCAMENTO = 1;
constexpr LONG ORIGEM_CONTAS_PAGAR = 2;
constexpr LONG ORIGEM_CONTAS_BAIXA_PAGAR = 3;
constexpr LONG ORIGEM_CONTAS_RECEBER = 4;
constexpr LONG ORIGEM_CONTAS_BAIXA_RECEBER = 5;

// What the classification read of one element needs.
struct ELEMENTO_CONTAS {
  WORD mesAno = 0;
  LONG numero = 0;
  LONG origem = 0;
  WORD filial = 0;
  bool le = false;  // titles and entries without accounting lines are not read
};

// Describes the read for a title or for one of its settlements. Any kind other than 'R' counts as
// payable: a title of kind 'R' gives origin 4 and its settlement 5, other titles give 2 and 3.
// Month and branch come from the title in both cases.
ELEMENTO_CONTAS ElementoDoTitulo(const tagREG_RECPAGPS& titulo, bool baixa, LONG numeroBaixa)
{
  const bool receber = titulo.tipo == 'R';
  ELEMENTO_CONTAS elemento;
  elemento.mesAno = DataParaMesAno(titulo.emissao);
  elemento.filial = titulo.filial;
  if (baixa) {
    elemento.numero = numeroBaixa;
    elemento.origem = receber ? ORIGEM_CONTAS_BAIXA_RECEBER : ORIGEM_CONTAS_BAIXA_PAGAR;
    // The title's line count says nothing about the settlement's lines, so a settlement is always
    // read.
    elemento.le = true;
  } else {
    elemento.numero = titulo.numero;
    elemento.origem = receber ? ORIGEM_CONTAS_RECEBER : ORIGEM_CONTAS_PAGAR;
    elemento.le = titulo.quantidadeContabeis > 0;
  }
  return elemento;
}

ELEMENTO_CONTAS ElementoDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  ELEMENTO_CONTAS elemento;
  elemento.mesAno = DataParaMesAno(lancamento.dataLancamento);
  elemento.numero = lancamento.numero;
  // A treasury entry has a single origin code, with no receivable or payable side.
  elemento.origem = ORIGEM_CONTAS_LANCAMENTO;
  elemento.filial = lancamento.filial;
  elemento.le = lancamento.quantidadeContabeis > 0;
  return elemento;
}

// The accounting lines of a classification text, those without a branch
// given the element's.
CContaFin LeContas(BSTR texto, WORD filial)
{
  CContaFin contas;
  contas.SetTexto(texto);
  contas.SetFilialPadrao(filial);
  return contas;
}

// A narrow text as a new BSTR owned by the cache.
CTextoCache TextoParaCache(const CString& texto) { return CTextoCache(ConverteParaBSTR(texto, texto.GetLength())); }

}  // namespace

CRecPagTes::CRecPagTes()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::CRecPagTes");
}

CRecPagTes::~CRecPagTes()
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::~CRecPagTes");
  // The cached records go before the servers are released, all within the time measured by guarda.
  EsvaziaTitulos();
  m_aLancamentos.RemoveAll();
  m_mapValoresLancamento.RemoveAll();
  m_mapContabeisLancamento.RemoveAll();
  m_mapGerenciaisLancamento.RemoveAll();
  m_mapTitulosLancamento.RemoveAll();
  m_mapBaixasAdiantamento.RemoveAll();
  m_mapRetencoesLancamento.RemoveAll();
  m_aChequesTerceiros.Esvazia();
  m_pITesouraria.Release();
  m_pIRecPag.Release();
}

// Sets up two independent servers: if one cannot be created, the other is still tried. Nothing is
// returned, so a caller cannot tell from this method whether they are ready.
void CRecPagTes::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::Inicializa");
  m_strEmpresa = empresa;

  const HRESULT criouRecPag = ExecutaChamada(m_pTimer, m_strEmpresa, kCriaRecPag, [&] {
    return m_pIRecPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  });
  // Initialisation and filter are sent only after a creation that answered exactly S_OK.
  if (criouRecPag == S_OK) {
    Chama(m_pIRecPag.GetInterfacePtr(), kInicializaRecPag, [&](IQVZR_RecPag* servidor) {
      // The string is made inside the callable and freed when it ends, after the server call has
      // used it.
      const BstrPtr textoEmpresa(ConverteParaBSTR(m_strEmpresa, m_strEmpresa.GetLength()));
      return servidor->Inicializa(textoEmpresa.get(), usuario, sessao);
    });
    // Sent after Inicializa: a filter that is zero everywhere except for marcaFiltro.
    REG_FILTRO_RECPAGPS filtro{};
    filtro.marcaFiltro = 'S';
    Chama(m_pIRecPag.GetInterfacePtr(), kSetFiltroInicial,
          [&](IQVZR_RecPag* servidor) { return servidor->SetFiltro(filtro); });
  }

  const HRESULT criouTesouraria = ExecutaChamada(m_pTimer, m_strEmpresa, kCriaTesouraria, [&] {
    return m_pITesouraria.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  });
  if (criouTesouraria == S_OK) {
    Chama(m_pITesouraria.GetInterfacePtr(), kInicializaTesouraria, [&](IQVZR_Tesouraria* servidor) {
      const BstrPtr textoEmpresa(ConverteParaBSTR(m_strEmpresa, m_strEmpresa.GetLength()));
      return servidor->Inicializa(textoEmpresa.get(), usuario, sessao);
    });
  }
}

// Reads one element's classification and stores it twice: as text in the element's record and as
// separate lines in the maps. indice is the position in the title or entry list; baixa matters
// only for CONTAS_BAIXA.
void CRecPagTes::BuscaContas(LONG indice, WORD baixa, BYTE tipo)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::BuscaContas");
  const CHAVE_CACHE chaveBaixa = MontaChave(indice, baixa);
  // Declared outside the switch because the second switch completes this same copy and writes it
  // back.
  REG_BAIXA registroBaixa{};
  ELEMENTO_CONTAS elemento;
  switch (tipo) {
    case CONTAS_TITULO:
      elemento = ElementoDoTitulo(TituloDaLista(indice), false, 0);
      break;
    case CONTAS_BAIXA:
      registroBaixa = ValorOuZeros(m_mapBaixas, chaveBaixa);
      elemento = ElementoDoTitulo(TituloDaLista(indice), true, registroBaixa.baixa.numeroBaixa);
      break;
    case CONTAS_LANCAMENTO:
      elemento = ElementoDoLancamento(m_aLancamentos[indice].lancamento);
      break;
    // An unknown kind leaves before anything is read or stored, so the default branch of the
    // second switch can only mean CONTAS_LANCAMENTO.
    default:
      return;
  }
  // Nothing is changed for such an element, neither its count nor its text.
  if (!elemento.le)
    return;

  // Starts null so that the owner below takes a valid value even if the call never sets it.
  BSTR lido = nullptr;
  Chama(m_pIRecPag.GetInterfacePtr(), kBuscaContas, [&](IQVZR_RecPag* servidor) {
    return servidor->BuscaContas(elemento.mesAno, elemento.numero, elemento.origem, &lido);
  });
  // A BSTR handed out by a server belongs to the caller, so it is taken over here and freed at the
  // end of the method.
  const BstrPtr textoServidor(lido);

  CContaFin contas = LeContas(textoServidor.get(), elemento.filial);
  BSTR refeito = nullptr;
  // The text is rebuilt from the parsed lines instead of keeping the server's, because the lines
  // now carry the default branch.
  contas.MontaTexto(&refeito);
  const CTextoCache textoContas(refeito);
  const WORD quantidade = GuardaContabeis(contas, indice, baixa, tipo);

  switch (tipo) {
    case CONTAS_TITULO: {
      REG_TITULO& titulo = m_aTitulos[indice];
      titulo.quantidadeContabeis = quantidade;
      titulo.contas = textoContas;
      break;
    }
    case CONTAS_BAIXA:
      registroBaixa.quantidadeContabeis = quantidade;
      registroBaixa.contas = textoContas;
      registroBaixa.contasCarregadas = 1;
      // The settlement record is a copy and has to be put back; title and entry are changed in
      // place through references.
      m_mapBaixas.SetAt(chaveBaixa, registroBaixa);
      break;
    default: {
      REG_LANCAMENTO& lancamento = m_aLancamentos[indice];
      lancamento.quantidadeContabeis = quantidade;
      lancamento.contas = textoContas;
      break;
    }
  }
}

// Stores a classification the caller already holds, without asking the server. The answer is the
// entry's line count, freshly set or as it was.
WORD CRecPagTes::SetContasLancamento(LONG indice, BSTR texto)
{
  CTimerAuto guarda(m_pTimer, "CRecPagTes::SetContasLancamento");
  REG_LANCAMENTO& lancamento = m_aLancamentos[indice];
  const ELEMENTO_CONTAS elemento = ElementoDoLancamento(lancamento.lancamento);
  // An entry without accounting lines ignores the text and keeps its count.
  if (elemento.le)
    lancamento.quantidadeContabeis = GuardaContabeis(LeContas(texto, elemento.filial), indice, 0, CONTAS_LANCAMENTO);
  // Set in both cases, so an entry without lines also counts as loaded.
  lancamento.contasCarregadas = 1;
  return lancamento.quantidadeContabeis;
}

// Splits a classification into the two maps of its kind and answers the number of accounting
// lines. Each accounting line is stored with the count of its managerial lines, which a reader
// needs to form their keys.
WORD CRecPagTes::GuardaContabeis(const CContaFin& contas, LONG indice, WORD baixa, BYTE tipo)
{
  const bool deBaixa = tipo == CONTAS_BAIXA;
  CMapaChave<CONTABIL_CACHE>& contabeis =
      deBaixa ? m_mapContabeisBaixa : (tipo == CONTAS_TITULO ? m_mapContabeisTitulo : m_mapContabeisLancamento);
  CMapaChave<REG_GERENCIAL>& gerenciais =
      deBaixa ? m_mapGerenciaisBaixa : (tipo == CONTAS_TITULO ? m_mapGerenciaisTitulo : m_mapGerenciaisLancamento);
  // Settlements add their position to every key.
  const auto chave = [&](WORD linha, WORD gerencial, bool deGerencial) {
    if (deBaixa)
      return deGerencial ? MontaChave(indice, baixa, linha, gerencial) : MontaChave(indice, baixa, linha);
    return deGerencial ? MontaChave(indice, linha, gerencial) : MontaChave(indice, linha);
  };

  const REG_ZR_CONTABIL* const linhas = contas.GetContabeis();
  const REG_ZR_GERENCIAL* const linhasGerenciais = contas.GetGerenciais();
  const WORD quantidade = contas.GetQtdeContabeis();
  for (WORD linha = 0; linha < quantidade; ++linha) {
    CONTABIL_CACHE guardado{};
    guardado.complemento = TextoParaCache(contas.GetComplemento(linha));
    guardado.contabil.iConta = linhas[linha].iConta;
    // The amount is copied through its 64-bit integer, which in a CY counts ten-thousandths: 12.34
    // is held as 123400. No rounding can occur.
    guardado.contabil.vValor = CyDe(linhas[linha].vValor.int64);
    guardado.contabil.iFilial = linhas[linha].iFilial;
    guardado.contabil.iHistorico = linhas[linha].iHistorico;
    // Only borrowed from complemento, which must therefore be filled first and keeps ownership;
    // this pointer must not be freed by itself.
    guardado.contabil.bsComplemento = guardado.complemento.Get();
    for (WORD g = 0; g < contas.GetQtdeGerenciais(); ++g) {
      const LONG dono = linhasGerenciais[g].lLinha;
      if (dono != static_cast<LONG>(linha) + 1)
        continue;
      REG_GERENCIAL gerencial{};
      gerencial.iContaGerencial = linhasGerenciais[g].iContaGerencial;
      gerencial.vValor = CyDe(linhasGerenciais[g].vValor.int64);
      gerenciais.SetAt(chave(linha, guardado.quantidadeGerenciais, true), gerencial);
      ++guardado.quantidadeGerenciais;
    }
    // Stored after the inner loop, when the count of managerial lines is complete.
    contabeis.SetAt(chave(linha, 0, false), guardado);
  }
  return quantidade;
}
