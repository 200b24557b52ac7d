/*
 * Gathers the settlements of each compensation reached from the titles of a period and prints them
 * number by number. Compensacoes drives it: CarregaInfoRelatorio walks the titles and hands each
 * new compensation number to PegaCompensados, which fills m_primeira and m_segunda;
 * MostraCompensados then sorts, groups and prints them, and the builder writes the result. Loading
 * has to finish before printing starts, because the grouped view holds pointers into those two
 * vectors.
 */
#include "reportserver/receivables/CRelCompensacoes.h"

#include <algorithm>
#include <map>

#include "data/BlocosServidor.h"
#include "framework/Formatacao.h"
#include "reportserver/core/TextoCampo.h"
#include "servers/interfaces/BlocosLista.h"

namespace {

constexpr WORD LARGURA_TEXTO = 128;

// Name of the chart-of-accounts entry, settlement date, the settlement's
// number text: the texts ignoring case.
bool AntesNaListagem(const tagREG_BAIXAPS& a, const REG_DADOS_CFRT& contaA, const tagREG_BAIXAPS& b,
                     const REG_DADOS_CFRT& contaB)
{
  if (const int nome = TextoCampo(contaA.nome).CompareNoCase(TextoCampo(contaB.nome)); nome != 0)
    return nome < 0;
  if (a.dataBaixa != b.dataBaixa)
    return a.dataBaixa < b.dataBaixa;
  return TextoCampo(a.numero).CompareNoCase(TextoCampo(b.numero)) < 0;
}

}  // namespace

HRESULT CRelCompensacoes::Compensacoes(REG_VEDROLPS* pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CRelCompensacoes::Compensacoes");
  if (const HRESULT hr = PreparaPedido(pRegVEDROLps); hr != S_OK)
    return hr;

  LONG titulos = 0;
  {
    SelecaoTitulos selecao;
    FiltroDoPeriodo(selecao);
    // Options are kept by code less 201, so code 211 is slot 10 of the table.
    selecao.reg.filtro.opcoes[211 - 201] = 'S';
    if (const HRESULT hr = CarregaInfoRelatorio(selecao, titulos); hr != S_OK)
      return hr;
  }
  if (titulos <= 0) {
    FinalizaServidores();
    return NADA_A_IMPRIMIR;
  }
  // Titles were read, yet none led to a first-side settlement. MostraCompensados skips a number
  // without a first side, so there would be no line to print even if m_segunda had rows.
  if (m_primeira.empty()) {
    FinalizaServidores();
    return NADA_A_IMPRIMIR;
  }
  if (const HRESULT hr = MostraCompensados(); hr != S_OK)
    return hr;
  if (const HRESULT hr = m_pMontaRelatorio->GeraRelatorio(); hr != S_OK)
    return hr;
  FinalizaServidores();
  return S_OK;
}

HRESULT CRelCompensacoes::CarregaInfoRelatorio(const SelecaoTitulos& selecao, LONG& titulos)
{
  CTimerAuto rastreio(&m_timer, "CRelCompensacoes::CarregaInfoRelatorio");
  m_primeira.clear();
  m_segunda.clear();
  const HRESULT resultado = PercorreSelecao(
      selecao,
      [this](const tagREG_RECPAGPS& titulo) -> HRESULT {
        if (titulo.temOcorrencias == 'N' || MarcaForaDoRelatorio(titulo) == 'S' || titulo.substituido == 'S')
          return S_OK;
        if (TemListaClientes() && !NaListaClientes(titulo.clienteFornecedor))
          return S_OK;
        m_leitorOcorrencias.RemoveTitulos();
        m_leitorOcorrencias.SetTitulo(titulo, -1);
        const WORD ocorrencias = m_leitorOcorrencias.GetQuantidadeOcorrencias(0);
        for (WORD j = 0; j < ocorrencias; ++j) {
          const tagREG_OCORRENCIA_1_PS ocorrencia = m_leitorOcorrencias.GetOcorrencia(0, j);
          // One compensation can be reached from several titles: if titles A and B both carry
          // number 12, A's occurrence loads it and B's finds 12 in the set and is skipped. The
          // text shown is therefore that of the first occurrence met.
          if (TipoOcorrencia(ocorrencia) != OCORRENCIA_COMPENSACAO ||
              m_setNumerosLidos.count(NumeroCompensacaoOcorrencia(ocorrencia)) != 0)
            continue;
          if (const HRESULT hr =
                  PegaCompensados(NumeroCompensacaoOcorrencia(ocorrencia), TextoOcorrencia(ocorrencia));
              FAILED(hr))
            return hr;
        }
        return S_OK;
      },
      titulos);
  m_leitorOcorrencias.RemoveTitulos();
  return resultado;
}

// S_OK means the settlement is filled in; another success code means it is not there and must be
// left out; a failure ends the load. Once the settlement is found, only a failure of the title
// read matters, as other success codes are turned into S_OK.
HRESULT CRelCompensacoes::LeBaixaListada(REG_PONTEIRO_PS chave, BaixaListada& listada)
{
  tagREG_BAIXAPS& baixa = listada.baixa;
  HRESULT hr = m_pRecPag->BuscaBaixa(chave.mesAno, chave.numero, &baixa);
  // Freed before the result is tested, so the early return below cannot leak it; the stored record
  // keeps an empty text slot.
  baixa.texto.Libera();
  if (hr != S_OK)
    return hr;  // a failure, or no such settlement
  GetDadosCFRT(baixa.clienteFornecedor, &listada.conta);
  BSTR complemento = nullptr;
  hr = m_pRecPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &listada.titulo, &complemento);
  listada.complemento = CString(complemento);
  SysFreeString(complemento);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CRelCompensacoes::PegaCompensados(LONG numero, const CString& texto)
{
  CTimerAuto rastreio(&m_timer, "CRelCompensacoes::PegaCompensados");
  if (const HRESULT hr = PonteiroRecPag(); FAILED(hr))
    return hr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* primeira = nullptr;
  BLOCO_LISTA<REG_PONTEIRO_PS>* segunda = nullptr;
  const HRESULT lido = m_pRecPag->BuscaCompensacao(numero, &primeira, &segunda);
  const std::vector<REG_PONTEIRO_PS> lados[2] = {SoltaItens(primeira), SoltaItens(segunda)};
  if (FAILED(lido))
    return lido;

  Listadas* const listas[2] = {&m_primeira, &m_segunda};
  for (int lado = 0; lado < 2; ++lado)
    for (const REG_PONTEIRO_PS chave : lados[lado]) {
      BaixaListada listada;
      const HRESULT hr = LeBaixaListada(chave, listada);
      if (FAILED(hr))
        return hr;
      if (hr != S_OK)
        continue;  // a settlement no longer there
      listada.textoOcorrencia = texto;
      listada.numero = numero;
      listas[lado]->push_back(std::move(listada));
    }
  // Marked only once both sides are read in full. The set keeps the vector free of repeats, and a
  // number whose settlements are all gone is still recorded; printing passes over it later.
  if (m_setNumerosLidos.insert(numero).second)
    m_numerosLidos.push_back(numero);
  return S_OK;
}

// Copies the numbers read and drops those outside the ranges asked for; an empty request keeps
// them all. With 1, 5 and 12 read, "1,12" leaves 1 and 12. A number asked for but not read is not
// added.
HRESULT CRelCompensacoes::MontaNumeroCompensacoes(std::vector<LONG>& numeros)
{
  numeros = m_numerosLidos;
  const CString pedidos = TextoDoPedido(m_regVEDROLPS.bsTrans);
  if (!pedidos.IsEmpty()) {
    // Tested against the ranges: a wide range costs nothing.
    const std::vector<FaixaNumeros> faixas = LeFaixasPedidas(pedidos);
    std::erase_if(numeros, [&](LONG numero) { return !NasFaixas(faixas, numero); });
  }
  if (numeros.empty()) {
    // The caller returns at once on this code, so the servers are finalised here.
    FinalizaServidores();
    return NADA_A_IMPRIMIR;
  }
  return S_OK;
}

HRESULT CRelCompensacoes::MostraCompensados()
{
  CTimerAuto rastreio(&m_timer, "CRelCompensacoes::MostraCompensados");
  std::vector<LONG> numeros;
  if (const HRESULT hr = MontaNumeroCompensacoes(numeros); hr != S_OK)
    return hr;
  std::sort(numeros.begin(), numeros.end());
  if (const HRESULT hr = InicializaMontaRelatorio("CPS"); FAILED(hr))
    return hr;
  if (const HRESULT hr = LeFormatoData(); FAILED(hr))
    return hr;

  // The groups point into m_primeira and m_segunda, so neither vector may grow or be sorted again
  // until the loop below is done.
  const PorNumero primeira = Agrupa(m_primeira);
  const PorNumero segunda = Agrupa(m_segunda);
  for (const LONG numero : numeros) {
    const auto primeiros = primeira.find(numero);
    if (primeiros == primeira.end())
      continue;  // nothing on the first side prints nothing
    InsereLado(primeiros->second, numero, nullptr);
    m_pMontaRelatorio->AdicionaLinhaEspecial(100);
    // Starts at zero for each number; only the second side is added to it, so a compensation
    // without one still gets its total line, showing zero.
    CY total{};
    if (const auto segundos = segunda.find(numero); segundos != segunda.end())
      InsereLado(segundos->second, numero, &total);

    m_pMontaRelatorio->InicializaLinha();
    for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
      m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
      if (i == 0) {
        CString texto;
        texto.Format("%c%c%s", 0xF3, 0xFE, "Total Compensado");
        AdicionaString(texto, LARGURA_TEXTO, false, CString());
      } else if (m_wCampoAtual == 107) {
        AdicionaValor(total, false);
      } else {
        AdicionaString(" ", LARGURA_TEXTO, false, CString());
      }
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_pMontaRelatorio->AdicionaLinhaEspecial(251);
  }
  return S_OK;
}

// Sorted, then by number (in that order): one pass over the side whatever
// the count of numbers.
CRelCompensacoes::PorNumero CRelCompensacoes::Agrupa(Listadas& lado)
{
  // Sorting comes before any address is taken: it moves rows within the vector, and a pointer
  // taken earlier would then show another row. Being stable, it leaves rows that tie on name, date
  // and number text in the order read.
  std::stable_sort(lado.begin(), lado.end(), [](const BaixaListada& a, const BaixaListada& b) {
    return AntesNaListagem(a.baixa, a.conta, b.baixa, b.conta);
  });
  PorNumero grupos;
  for (const BaixaListada& listada : lado)
    grupos[listada.numero].push_back(&listada);
  return grupos;
}

void CRelCompensacoes::InsereLado(const std::vector<const BaixaListada*>& lado, LONG numero, CY* total)
{
  for (const BaixaListada* listada : lado) {
    // CY counts ten-thousandths in int64, so the sum is exact: 10.50 and 2.00 are 105000 and
    // 20000, giving 125000, or 12.50.
    if (total != nullptr)
      total->int64 += listada->baixa.valorPrincipal.int64;
    InsereTitulo(*listada, numero);
  }
}

void CRelCompensacoes::InsereTitulo(const BaixaListada& listada, LONG numero)
{
  const tagREG_RECPAGPS& titulo = listada.titulo;
  const auto texto = [this](const CString& valor) { AdicionaString(valor, LARGURA_TEXTO, false, CString()); };
  m_pMontaRelatorio->InicializaLinha();
  // A cell is added per chosen field, in the order chosen; a code outside 101 to 110 adds none.
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    switch (m_wCampoAtual) {
      case 101: {
        CString numeroTexto;
        if (listada.numero == numero)
          numeroTexto.Format("%d", static_cast<int>(numero));
        texto(numeroTexto);
        break;
      }
      case 102: texto(CodigoMensalTexto(titulo.emissao, titulo.numero)); break;
      case 103: texto(TextoCampo(titulo.numeroTitulo)); break;
      case 104: texto(TextoData(titulo.emissao)); break;
      case 105: texto(TextoData(titulo.vencimento)); break;
      case 106: texto(FormataValor(CyDe(titulo.valorTitulo.int64))); break;
      case 107: AdicionaValor(CyDe(listada.baixa.valorPrincipal.int64), false); break;
      case 108: texto(titulo.tipo == 'R' ? "CRE" : "CPA"); break;
      case 109: texto(TextoCampo(listada.conta.nome)); break;
      case 110: texto(listada.textoOcorrencia); break;
      default: break;
    }
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}
