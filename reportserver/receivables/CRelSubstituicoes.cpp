/*
 * Two routes lead to one print pass. Without numbers in the request, the titles of the period are
 * walked and the links of those that qualify lead to their substitutions; with numbers, each one
 * is read just before printing and kept if one of its titles meets the request. Both routes use
 * PegaSubstituidosSubstituto, which fills the two title lists and the sets that stop a title being
 * listed again under a later number. MostraSubstituicoes then sorts and groups the lists by number
 * and feeds the lines to the builder, and GeraRelatorio runs last, once the lines are in.
 */
#include "reportserver/receivables/CRelSubstituicoes.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "data/BlocosServidor.h"
#include "framework/Historico.h"
#include "reportserver/core/TextoCampo.h"
#include "servers/interfaces/BlocosLista.h"

namespace {

constexpr WORD LARGURA_TEXTO = 128;

bool Sim(char marca) { return marca == 'S'; }

// Name of the chart-of-accounts entry, issue date, document number: the
// texts ignoring case.
bool AntesNaListagem(const tagREG_RECPAGPS& a, const REG_DADOS_CFRT& contaA, const tagREG_RECPAGPS& b,
                     const REG_DADOS_CFRT& contaB)
{
  // Each key decides only when the ones before it are equal. Titles equal on all three give false
  // both ways, as the strict weak ordering required by std::stable_sort demands.
  if (const int nome = TextoCampo(contaA.nome).CompareNoCase(TextoCampo(contaB.nome)); nome != 0)
    return nome < 0;
  if (a.emissao != b.emissao)
    return a.emissao < b.emissao;
  return TextoCampo(a.numeroTitulo).CompareNoCase(TextoCampo(b.numeroTitulo)) < 0;
}

}  // namespace

HRESULT CRelSubstituicoes::Substituicoes(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelSubstituicoes::Substituicoes");
  if (const HRESULT hr = PreparaPedido(pRegVEDROLps); hr != S_OK)
    return hr;

  SelecaoTitulos selecao;
  FiltroDoPeriodo(selecao);
  // The options are counted from 201, so 225 and 226 land on indexes 24 and 25.
  selecao.reg.filtro.opcoes[225 - 201] = 'S';
  selecao.reg.filtro.opcoes[226 - 201] = 'S';
  m_bNumerosDados = !TextoDoPedido(m_regVEDROLPS.bsTrans).IsEmpty();
  LONG titulos = 0;
  if (!m_bNumerosDados) {
    if (const HRESULT hr = CarregaInfoRelatorio(selecao, titulos); hr != S_OK)
      return hr;
  } else {
    // No selection is walked on this route, so the filter is handed to the server here, ahead of
    // the BuscaSubstituicao calls made later through m_pRecPag.
    if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
      return hr;
    if (const HRESULT hr = m_pRecPag->SetFiltro(selecao.reg.filtro); FAILED(hr))
      return hr;
  }

  // titulos stays 0 when numbers were given, so that request passes both tests and
  // MostraSubstituicoes decides whether it is empty. For a period, titles read without one
  // substitute kept mean nothing to print, because a group is printed only for a number that has
  // substitutes.
  if (titulos > 0) {
    if (m_substitutos.empty()) {
      FinalizaServidores();
      return NADA_A_IMPRIMIR;
    }
  } else if (!m_bNumerosDados) {
    FinalizaServidores();
    return NADA_A_IMPRIMIR;
  }

  if (const HRESULT hr = MostraSubstituicoes(); hr != S_OK)
    return hr;
  if (const HRESULT hr = m_pMontaRelatorio->GeraRelatorio(); hr != S_OK)
    return hr;
  FinalizaServidores();
  return S_OK;
}

// Uses each title of the period only as a lead: the title itself is not stored, its whole
// substitution is read instead. Titles issued outside the period, or of customers not in the list,
// can therefore come in with it.
HRESULT CRelSubstituicoes::CarregaInfoRelatorio(const SelecaoTitulos& selecao, LONG& titulos)
{
  CTimerAuto rastreio(&m_timer, "CRelSubstituicoes::CarregaInfoRelatorio");
  m_substituidos.clear();
  m_substitutos.clear();
  return PercorreSelecao(
      selecao,
      [this](const tagREG_RECPAGPS& titulo) -> HRESULT {
        if (titulo.indicadorOcorrencia == 'N' && titulo.substituido == 'N')
          return S_OK;
        // A title with occurrences but a link of 0 names no number to look up.
        if (Sim(MarcaForaDoRelatorio(titulo)) || (Sim(titulo.indicadorOcorrencia) && titulo.vinculoSubstituicao == 0))
          return S_OK;
        if (TemListaClientes() && !NaListaClientes(titulo.clienteFornecedor))
          return S_OK;
        const LONG numero = titulo.vinculoSubstituicao;
        // Titles of the same substitution share its number, and the first one triggers the read.
        // Links 5, 5 and 8 cause two reads, not three.
        if (m_setNumerosLidos.count(numero) != 0)
          return S_OK;
        bool encontrado = false;
        const HRESULT hr = PegaSubstituidosSubstituto(numero, encontrado);
        // PercorreSelecao stops on anything but S_OK, so other success codes become S_OK here to
        // keep the walk going.
        return FAILED(hr) ? hr : S_OK;
      },
      titulos);
}

HRESULT CRelSubstituicoes::LeTitulo(REG_PONTEIRO_PS chave, TituloListado& listado, bool& existe)
{
  BSTR complemento = nullptr;
  const HRESULT hr = m_pRecPag->BuscaTitulo(chave.numero, chave.mesAno, &listado.titulo, &complemento);
  // The text is copied before the BSTR is freed. Both steps run whatever the result, as
  // SysFreeString accepts null.
  listado.complemento = CString(complemento);
  SysFreeString(complemento);
  // A success code other than S_OK counts as a title that is not there: the caller skips it and
  // the report goes on.
  existe = hr == S_OK;
  return FAILED(hr) ? hr : S_OK;
}

// A substituted title that is itself a substitute of another number: its
// occurrences say under which numbers it came and went.
void CRelSubstituicoes::LeNumerosDoSubstituido(LONG numero, TituloListado& listado)
{
  // MostraSubstituicoes groups substituted titles by primeiroNumero, so it starts as the number
  // being read and only an occurrence of subtype 2 changes it.
  listado.primeiroNumero = numero;
  const tagREG_RECPAGPS& titulo = listado.titulo;
  if (titulo.vinculoSubstituicao == numero || !Sim(titulo.indicadorOcorrencia))
    return;
  listado.segundoNumero = titulo.vinculoSubstituicao;
  // The reader is shared by both methods that study occurrences; it is emptied first so that this
  // title is the one at index 0 queried below.
  m_leitorOcorrencias.RemoveTitulos();
  m_leitorOcorrencias.SetTitulo(titulo, -1);
  const WORD quantidade = m_leitorOcorrencias.GetQuantidadeOcorrencias(0);
  // A later occurrence overwrites an earlier one of the same subtype. Reading 8 for a title linked
  // to 5, a subtype 1 carrying 5 and a subtype 2 carrying 8 leave segundoNumero 5 and
  // primeiroNumero 8, so the title is listed under 8.
  for (WORD i = 0; i < quantidade; ++i) {
    const tagREG_OCORRENCIA_1_PS ocorrencia = m_leitorOcorrencias.GetOcorrencia(0, i);
    if (TipoOcorrencia(ocorrencia) != OCORRENCIA_SUBSTITUICAO)
      continue;
    if (SubtipoOcorrencia(ocorrencia) == 1)
      listado.segundoNumero = NumeroSubstituicaoOcorrencia(ocorrencia);
    else if (SubtipoOcorrencia(ocorrencia) == 2)
      listado.primeiroNumero = NumeroSubstituicaoOcorrencia(ocorrencia);
  }
}

// A substitute that was replaced in turn.
void CRelSubstituicoes::LeNumerosDoSubstituto(LONG numero, TituloListado& listado)
{
  tagREG_RECPAGPS& titulo = listado.titulo;
  if (!Sim(titulo.substituido))
    return;
  m_leitorOcorrencias.RemoveTitulos();
  m_leitorOcorrencias.SetTitulo(titulo, -1);
  const WORD quantidade = m_leitorOcorrencias.GetQuantidadeOcorrencias(0);
  int substituicoes = 0;
  bool substituido = false;
  for (WORD i = 0; i < quantidade; ++i) {
    const tagREG_OCORRENCIA_1_PS ocorrencia = m_leitorOcorrencias.GetOcorrencia(0, i);
    if (TipoOcorrencia(ocorrencia) != OCORRENCIA_SUBSTITUICAO)
      continue;
    ++substituicoes;
    if (SubtipoOcorrencia(ocorrencia) == 1) {
      listado.primeiroNumero = NumeroSubstituicaoOcorrencia(ocorrencia);
    } else if (SubtipoOcorrencia(ocorrencia) == 2) {
      listado.segundoNumero = NumeroSubstituicaoOcorrencia(ocorrencia);
      substituido = true;
    }
  }
  // Substitutes are grouped by vinculoSubstituicao. With exactly two substitution occurrences the
  // stored link stands; with any other count it becomes the number being read. Reading 8 with a
  // lone subtype 2 carrying 12 gives link 8, primeiroNumero 8 and segundoNumero 12, so the title
  // falls under 8.
  if (substituicoes != 2) {
    titulo.vinculoSubstituicao = numero;
    if (substituido)
      listado.primeiroNumero = numero;
  }
}

// Applied to titles read by number, where a match decides whether that number is printed. Both
// ends of the period are included, and an empty customer list or document number excludes nothing.
bool CRelSubstituicoes::AtendePedido(const tagREG_RECPAGPS& titulo) const
{
  if (titulo.emissao < m_regVEDROLPS.iDataInicial || titulo.emissao > m_regVEDROLPS.iDataFinal)
    return false;
  if (TemListaClientes() && !NaListaClientes(titulo.clienteFornecedor))
    return false;
  const CString documento = TextoDoPedido(m_regVEDROLPS.bsListaNiveis);
  return documento.IsEmpty() || TextoCampo(titulo.numeroTitulo).CompareNoCase(documento) == 0;
}

// Reads into local lists and touches the members only after the last read has succeeded, so a
// failure part way leaves the lists, sets and numbers as they were. encontrado is raised but never
// lowered here: the caller must pass it in as false.
HRESULT CRelSubstituicoes::PegaSubstituidosSubstituto(LONG numero, bool& encontrado)
{
  CTimerAuto rastreio(&m_timer, "CRelSubstituicoes::PegaSubstituidosSubstituto");
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* blocoSubstituidos = nullptr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* blocoSubstitutos = nullptr;
  const HRESULT lido = m_pRecPag->BuscaSubstituicao(numero, &blocoSubstituidos, &blocoSubstitutos);
  // Both blocks go through SoltaItens before the result is tested, so the failure path does not
  // skip them.
  const std::vector<REG_PONTEIRO_PS> chavesSubstituidos = SoltaItens(blocoSubstituidos);
  const std::vector<REG_PONTEIRO_PS> chavesSubstitutos = SoltaItens(blocoSubstitutos);
  if (FAILED(lido))
    return lido;

  Listados substituidos;
  for (const REG_PONTEIRO_PS chave : chavesSubstituidos) {
    TituloListado listado;
    bool existe = false;
    if (const HRESULT hr = LeTitulo(chave, listado, existe); FAILED(hr))
      return hr;
    const tagREG_RECPAGPS& titulo = listado.titulo;
    // The set holds titles of numbers read earlier, so a substituted title reached through two
    // substitutions stays with the first one read.
    if (!existe || Sim(MarcaForaDoRelatorio(titulo)) ||
        (Sim(titulo.indicadorOcorrencia) && titulo.vinculoSubstituicao == 0) ||
        m_mapSubstituidos.count(CodigoMensalTexto(titulo.emissao, titulo.numero)) != 0)
      continue;
    GetDadosCFRT(titulo.clienteFornecedor, &listado.conta);
    LeNumerosDoSubstituido(numero, listado);
    substituidos.push_back(std::move(listado));
  }

  Listados substitutos;
  for (const REG_PONTEIRO_PS chave : chavesSubstitutos) {
    TituloListado listado;
    bool existe = false;
    if (const HRESULT hr = LeTitulo(chave, listado, existe); FAILED(hr))
      return hr;
    tagREG_RECPAGPS& titulo = listado.titulo;
    if (!existe || Sim(MarcaForaDoRelatorio(titulo)))
      continue;
    // A substituted title in this state is dropped above; a substitute is kept and takes the
    // number being read as its link, since the link is its grouping key.
    if (Sim(titulo.indicadorOcorrencia) && titulo.vinculoSubstituicao == 0)
      titulo.vinculoSubstituicao = numero;
    if (m_mapSubstitutos.count(CodigoMensalTexto(titulo.emissao, titulo.numero)) != 0)
      continue;
    GetDadosCFRT(titulo.clienteFornecedor, &listado.conta);
    LeNumerosDoSubstituto(numero, listado);
    substitutos.push_back(std::move(listado));
  }

  // One matching title, on either side, is enough to keep the whole substitution.
  if (m_bNumerosDados)
    for (const Listados* lista : {&substituidos, &substitutos})
      for (const TituloListado& listado : *lista)
        if (AtendePedido(listado.titulo))
          encontrado = true;

  // The set answers lookups and the vector keeps the reading order; testing the insertion stops a
  // number entering the vector twice.
  if (m_setNumerosLidos.insert(numero).second)
    m_numerosLidos.push_back(numero);
  for (TituloListado& listado : substituidos) {
    m_mapSubstituidos.insert(CodigoMensalTexto(listado.titulo.emissao, listado.titulo.numero));
    m_substituidos.push_back(std::move(listado));
  }
  for (TituloListado& listado : substitutos) {
    m_mapSubstitutos.insert(CodigoMensalTexto(listado.titulo.emissao, listado.titulo.numero));
    m_substitutos.push_back(std::move(listado));
  }
  return S_OK;
}

HRESULT CRelSubstituicoes::MontaNumeroSubstituicoes(std::vector<LONG>& numeros)
{
  numeros = m_numerosLidos;
  // Ranges are expanded here but nothing is read yet. A request such as "0" adds no number, and an
  // empty list ends the report before the builder is initialised.
  if (m_bNumerosDados)
    for (const LONG numero : LeNumerosPedidos(TextoDoPedido(m_regVEDROLPS.bsTrans)))
      numeros.push_back(numero);
  if (numeros.empty()) {
    FinalizaServidores();
    return NADA_A_IMPRIMIR;
  }
  return S_OK;
}

// Replaces the list with the numbers that had a matching title. "3,3" comes out as a single 3: on
// the second read its titles are already in the sets, so encontrado stays false.
HRESULT CRelSubstituicoes::CarregaInfoRelatorioPorNumeroSubstituicao(std::vector<LONG>& numeros)
{
  std::vector<LONG> encontrados;
  for (const LONG numero : numeros) {
    bool encontrado = false;
    if (const HRESULT hr = PegaSubstituidosSubstituto(numero, encontrado); FAILED(hr))
      return hr;
    if (encontrado)
      encontrados.push_back(numero);
  }
  numeros = std::move(encontrados);
  return S_OK;
}

bool CRelSubstituicoes::EscolheuCampo(WORD campo) const
{
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    WORD escolhido = 0;
    m_pMontaRelatorio->GetCampoEscolhido(i, &escolhido);
    if (escolhido == campo)
      return true;
  }
  return false;
}

HRESULT CRelSubstituicoes::MostraSubstituicoes()
{
  CTimerAuto rastreio(&m_timer, "CRelSubstituicoes::MostraSubstituicoes");
  std::vector<LONG> numeros;
  if (const HRESULT hr = MontaNumeroSubstituicoes(numeros); hr != S_OK)
    return hr;
  if (m_bNumerosDados) {
    if (const HRESULT hr = CarregaInfoRelatorioPorNumeroSubstituicao(numeros); hr != S_OK)
      return hr;
    if (numeros.empty()) {
      FinalizaServidores();
      return NADA_A_IMPRIMIR;
    }
  }
  std::sort(numeros.begin(), numeros.end());

  // EscolheuCampo asks the builder for its columns, so this must come before it. LeFormatoData in
  // turn must run before the first date is written.
  if (const HRESULT hr = InicializaMontaRelatorio("SBT"); FAILED(hr))
    return hr;
  if (const HRESULT hr = LeFormatoData(); FAILED(hr))
    return hr;
  if (EscolheuCampo(112))
    if (const HRESULT hr = PonteiroHistorico(); FAILED(hr))
      return hr;

  // Each list sorted, then its titles by number (in that order): one pass
  // over each list whatever the count of numbers.
  using PorNumero = std::map<LONG, std::vector<const TituloListado*>>;
  // The groups hold pointers into m_substitutos and m_substituidos, so neither list may grow until
  // printing ends.
  const auto agrupa = [](const Listados& lista, auto numeroDe) {
    std::vector<const TituloListado*> ordem;
    for (const TituloListado& listado : lista)
      ordem.push_back(&listado);
    std::stable_sort(ordem.begin(), ordem.end(), [](const TituloListado* a, const TituloListado* b) {
      return AntesNaListagem(a->titulo, a->conta, b->titulo, b->conta);
    });
    PorNumero grupos;
    for (const TituloListado* listado : ordem)
      grupos[numeroDe(*listado)].push_back(listado);
    return grupos;
  };
  const PorNumero substitutos =
      agrupa(m_substitutos, [](const TituloListado& listado) { return LONG{listado.titulo.vinculoSubstituicao}; });
  const PorNumero substituidos =
      agrupa(m_substituidos, [](const TituloListado& listado) { return listado.primeiroNumero; });

  for (const LONG numero : numeros) {
    const auto novos = substitutos.find(numero);
    if (novos == substitutos.end())
      continue;  // a number without substitutes prints nothing
    for (const TituloListado* listado : novos->second)
      if (const HRESULT hr = InsereTitulo(*listado, numero); FAILED(hr))
        return hr;
    m_pMontaRelatorio->AdicionaLinhaEspecial(100);
    CY total{};
    if (const auto antigos = substituidos.find(numero); antigos != substituidos.end())
      for (const TituloListado* listado : antigos->second) {
        // CY counts ten-thousandths in an integer, so the sum has no rounding: 10.50 and 2.25 add
        // up as 105000 + 22500 = 127500, which is 12.75. Substitutes are left out of this total.
        total.int64 += listado->titulo.valorTitulo.int64;
        if (const HRESULT hr = InsereTitulo(*listado, numero); FAILED(hr))
          return hr;
      }
    InsereTotal(total);
    m_pMontaRelatorio->AdicionaLinhaEspecial(251);
  }
  return S_OK;
}

void CRelSubstituicoes::InsereTotal(CY total)
{
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    // The label takes the first column whatever its field; the amount goes under 107 when that
    // column comes later. Other columns get a blank so that the line has an entry for each one.
    if (i == 0) {
      CString texto;
      texto.Format("%c%c%s", 0xF3, 0xFE, "Total");
      AdicionaString(texto, LARGURA_TEXTO, false, CString());
    } else if (m_wCampoAtual == 107) {
      AdicionaValor(total, false);
    } else {
      AdicionaString(" ", LARGURA_TEXTO, false, CString());
    }
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}

HRESULT CRelSubstituicoes::AdicionaCampo(WORD campo, const TituloListado& listado, LONG numero,
                                         const REG_FILIAL& filial)
{
  const tagREG_RECPAGPS& titulo = listado.titulo;
  const auto texto = [this](const CString& valor) { AdicionaString(valor, LARGURA_TEXTO, false, CString()); };
  switch (campo) {
    case 101: {
      CString numeros;
      // With both marks set, the title shows the numbers found in its occurrences: 8 and 12 print
      // "8 e 12", and if only one is above zero it prints alone. Otherwise the number appears only
      // when the title's link is the group being printed.
      if (Sim(titulo.indicadorOcorrencia) && Sim(titulo.substituido)) {
        if (listado.primeiroNumero > 0 && listado.segundoNumero > 0)
          numeros.Format("%d e %d", static_cast<int>(listado.primeiroNumero), static_cast<int>(listado.segundoNumero));
        else
          numeros.Format("%d", static_cast<int>(listado.primeiroNumero > 0 ? listado.primeiroNumero
                                                                            : listado.segundoNumero));
      } else if (titulo.vinculoSubstituicao == numero) {
        numeros.Format("%d", static_cast<int>(numero));
      }
      texto(numeros);
      break;
    }
    case 102: texto(CodigoMensalTexto(titulo.emissao, titulo.numero)); break;
    case 103: texto(titulo.tipo == 'R' ? "CRE" : "CPA"); break;
    case 104: texto(TextoCampo(titulo.numeroTitulo)); break;
    case 105: texto(TextoData(titulo.emissao)); break;
    case 106: texto(TextoData(titulo.vencimento)); break;
    case 107: AdicionaValor(CyDe(titulo.valorTitulo.int64), false); break;
    case 108: texto(TextoCampo(listado.conta.nome)); break;
    case 109: texto(TextoCampo(listado.conta.codigo)); break;
    case 110: {
      LONG codigo = 0;
      // The branch code is read from the first bytes of REG_FILIAL, so that record must keep a
      // LONG at its start.
      std::memcpy(&codigo, &filial, sizeof codigo);
      CString numeroFilial;
      numeroFilial.Format("%d", static_cast<int>(codigo));
      texto(numeroFilial);
      break;
    }
    case 111: texto(TextoCampo(filial.nome)); break;
    case 112: {
      REG_HISTORICO historico{};
      if (const HRESULT hr = LeDadosHistorico(titulo.historico, &historico); FAILED(hr))
        return hr;
      CString linha;
      // The entry's own text, when present, goes before the built history, joined by " - ".
      // Carriage returns are then removed from the whole.
      if (const CString proprio = TextoCampo(historico.textoProprio); !proprio.IsEmpty())
        linha = proprio + " - ";
      linha += MontaHistorico(TextoCampo(historico.modelo), listado.complemento, nullptr, nullptr, nullptr, nullptr);
      linha.Remove('\r');
      texto(linha);
      break;
    }
    default: break;
  }
  return S_OK;
}

HRESULT CRelSubstituicoes::InsereTitulo(const TituloListado& listado, LONG numero)
{
  REG_FILIAL filial{};
  // The branch is read once per title, and only if one of its columns was chosen; otherwise filial
  // stays zeroed and cases 110 and 111 are not reached.
  if (EscolheuCampo(110) || EscolheuCampo(111))
    if (GetDadosFilial(listado.titulo.filial, &filial) != S_OK)
      return S_OK;  // nothing printed for the title
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    if (AdicionaCampo(m_wCampoAtual, listado, numero, filial) != S_OK)
      break;  // a failed history read ends the line
  }
  // Reached after an early break too, so a line that was started is also finished.
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  return S_OK;
}
