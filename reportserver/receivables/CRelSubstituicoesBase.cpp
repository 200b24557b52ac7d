/*
 * Prepares the request, walks the selected titles and turns raw values into text for the report
 * class built on it. PreparaPedido must run first, because it sets the dates and customer list
 * that FiltroDoPeriodo and NaListaClientes use. PercorreSelecao then hands the titles read to a
 * callback, block by block. The free functions parse lists of numbers and take fields out of the
 * occurrence bytes at fixed offsets.
 */
#include "reportserver/receivables/CRelSubstituicoesBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/Datas.h"

namespace {

// Byte offsets of the 52-byte occurrence.
constexpr std::size_t POSICAO_TEXTO = 14;
constexpr std::size_t POSICAO_TIPO = 18;
constexpr std::size_t POSICAO_COMPENSACAO = 20;
constexpr std::size_t POSICAO_SUBSTITUICAO = 32;
constexpr std::size_t POSICAO_SUBTIPO = 36;

// The inline document number of the title filter.
constexpr std::size_t FILTRO_DOCUMENTO = 114;
constexpr std::size_t TAMANHO_DOCUMENTO = 22;

// Byte 595 of the company master record: 4 for four-digit years.
constexpr std::size_t MESTRE_FORMATO_DATA = 595;

template <class Valor>
Valor Le(const tagREG_OCORRENCIA_1_PS& ocorrencia, std::size_t posicao)
{
  Valor valor;
  // Copying the bytes avoids reading through a misaligned pointer: the text slot, for one, starts
  // at offset 14.
  std::memcpy(&valor, ocorrencia.bytes + posicao, sizeof valor);
  return valor;
}

// A decimal number of the text, 0 when it holds none.
LONG NumeroDoTexto(const CString& texto)
{
  return static_cast<LONG>(std::strtol(static_cast<const char*>(texto), nullptr, 10));
}

}  // namespace

// Accepts ranges in either direction and raises the lower end to 1. "5-3,8" gives 3 to 5 and 8 to
// 8, and "-4" gives 1 to 4. An empty element or "0" becomes 1 to 0 and is dropped.
std::vector<FaixaNumeros> LeFaixasPedidas(const CString& texto)
{
  std::vector<FaixaNumeros> faixas;
  const char* parte = texto;
  while (true) {
    const char* const fim = std::strchr(parte, ',');
    const CString elemento(parte, fim != nullptr ? static_cast<int>(fim - parte) : static_cast<int>(std::strlen(parte)));
    LONG a = NumeroDoTexto(elemento);
    LONG b = a;
    if (const int traco = elemento.Find('-'); traco >= 0) {
      a = NumeroDoTexto(elemento.Left(traco));
      b = NumeroDoTexto(elemento.Mid(traco + 1));
    }
    const FaixaNumeros faixa{std::max<LONG>(std::min(a, b), 1), std::max(a, b)};
    if (faixa.primeiro <= faixa.ultimo)
      faixas.push_back(faixa);
    if (fim == nullptr)
      break;
    parte = fim + 1;
  }
  return faixas;
}

std::vector<LONG> LeNumerosPedidos(const CString& texto)
{
  std::vector<LONG> numeros;
  for (const FaixaNumeros& faixa : LeFaixasPedidas(texto))
    for (LONG numero = faixa.primeiro;; ++numero) {
      numeros.push_back(numero);
      // The end is tested before the increment, so a range that ends at the largest LONG does not
      // overflow. Numbers repeated across ranges are kept.
      if (numero == faixa.ultimo)
        break;
    }
  return numeros;
}

bool NasFaixas(const std::vector<FaixaNumeros>& faixas, LONG numero)
{
  return std::any_of(faixas.begin(), faixas.end(),
                     [numero](const FaixaNumeros& faixa) { return numero >= faixa.primeiro && numero <= faixa.ultimo; });
}

// The number is padded to six digits, so 123 ends the code as "-000123"; longer numbers are not
// cut. Only the month of the date goes in, so two dates in one month with the same number give the
// same code, which the report also uses as its duplicate key.
CString CodigoMensalTexto(WORD data, LONG numero)
{
  char mesAno[TAMANHO_TEXTO_DATA] = {};
  MesAnoParaString(DataParaMesAno(data), mesAno, FALSE);
  CString codigo;
  codigo.Format("%s-%06d", mesAno, static_cast<int>(numero));
  codigo.Remove('/');
  return codigo;
}

BYTE TipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return ocorrencia.bytes[POSICAO_TIPO]; }

LONG NumeroCompensacaoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  return Le<LONG>(ocorrencia, POSICAO_COMPENSACAO);
}

LONG NumeroSubstituicaoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  return Le<LONG>(ocorrencia, POSICAO_SUBSTITUICAO);
}

BYTE SubtipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return ocorrencia.bytes[POSICAO_SUBTIPO]; }

CString TextoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  return CString(Le<BstrSlot>(ocorrencia, POSICAO_TEXTO).Resolve());
}

HRESULT CRelSubstituicoesBase::PreparaPedido(REG_VEDROLPS* pedido)
{
  m_regVEDROLPS = *pedido;
  m_lSessao = static_cast<LONG>(m_regVEDROLPS.lNumeroSessao);

  if (const HRESULT hr = PonteiroFilial(); FAILED(hr))
    return hr;
  m_leitorOcorrencias.SetTimer(&m_timer);
  m_leitorOcorrencias.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);

  REG_PERIODO_FILIAL datas{};
  if (const HRESULT hr = m_pFilial->BuscaPeriodo(&datas); FAILED(hr))
    return hr;
  // A date of 0 means none was given. The default goes into both the working copy and the caller's
  // record, so the caller sees the period used.
  if (m_regVEDROLPS.iDataInicial == 0)
    pedido->iDataInicial = m_regVEDROLPS.iDataInicial = datas.primeiraData;
  if (m_regVEDROLPS.iDataFinal == 0)
    pedido->iDataFinal = m_regVEDROLPS.iDataFinal = datas.ultimaData;

  m_strListaClientes.Empty();
  CString contas = TextoDoPedido(m_regVEDROLPS.bsContas);
  if (!contas.IsEmpty()) {
    // "\r\n" is replaced before a lone '\n', or the '\r' would stay in the list. "12\r\n40\r\n"
    // becomes ",12,40,".
    contas.Replace("\r\n", ",");
    contas.Replace('\n', ',');
    m_strListaClientes = "," + contas;
  }
  return S_OK;
}

// Only the history pointer is released here; the other server pointers are kept.
void CRelSubstituicoesBase::FinalizaServidores() { m_pHistorico.Release(); }

void CRelSubstituicoesBase::FiltroDoPeriodo(SelecaoTitulos& selecao) const
{
  REG_SELECAO_TITULOS& reg = selecao.reg;
  reg.filtro.dataInicial = m_regVEDROLPS.iDataInicial;
  reg.filtro.dataFinal = m_regVEDROLPS.iDataFinal;
  reg.data1 = m_regVEDROLPS.iDataInicial;
  reg.data2 = m_regVEDROLPS.iDataFinal;
  reg.tipoData.Guarda(SysAllocString(u"L"));
  const CString documento = TextoDoPedido(m_regVEDROLPS.bsListaNiveis);
  // At most 21 of the 22 bytes are written, so a longer document number is cut. No terminator is
  // added: the text ends at whatever byte the filter already holds there.
  std::memcpy(reinterpret_cast<BYTE*>(&reg.filtro) + FILTRO_DOCUMENTO, static_cast<const char*>(documento),
              std::min<std::size_t>(static_cast<std::size_t>(documento.GetLength()), TAMANHO_DOCUMENTO - 1));
}

HRESULT CRelSubstituicoesBase::PercorreSelecao(const SelecaoTitulos& selecao,
                                               const std::function<HRESULT(const tagREG_RECPAGPS&)>& trata,
                                               LONG& lidos)
{
  lidos = 0;
  return m_recPagTes.PercorreTitulos(selecao.reg, TITULOS_POR_BLOCO, [&]() -> HRESULT {
    for (LONG i = 0, quantidade = m_recPagTes.GetQuantidadeTitulos(); i < quantidade; ++i) {
      // Counted before the callback, so titles it passes over are included. The count runs on
      // across blocks, and any result but S_OK ends the walk.
      ++lidos;
      if (const HRESULT hr = trata(m_recPagTes.GetTitulo(i)); hr != S_OK)
        return hr;
    }
    return S_OK;
  });
}

bool CRelSubstituicoesBase::NaListaClientes(LONG posicao) const
{
  CString procurado;
  // The commas on both sides make the match whole: searching for ",4," does not find 40 in
  // ",12,40,".
  procurado.Format(",%d,", static_cast<int>(posicao));
  return m_strListaClientes.Find(procurado) >= 0;
}

HRESULT CRelSubstituicoesBase::LeFormatoData()
{
  if (const HRESULT hr = GetMestre(&m_regMestre); FAILED(hr))
    return hr;
  // TextoData depends on this flag, so it must be set before dates are written; a byte other than
  // 4 leaves it at 0.
  m_bQuatroDigitos = m_regMestre.bytes[MESTRE_FORMATO_DATA] == 4 ? 1 : 0;
  return S_OK;
}

CString CRelSubstituicoesBase::TextoData(WORD data) const
{
  char texto[TAMANHO_TEXTO_DATA] = {};
  DataParaString(data, texto, m_bQuatroDigitos != 0 ? TRUE : FALSE);
  return CString(texto);
}
