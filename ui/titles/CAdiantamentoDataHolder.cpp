/*
 * Reads advances through two COM servers: receivables/payables gives the lists, treasury the entry
 * behind each advance. Both list reads end in CompletaAdiantamentos, which sorts, fetches the
 * entries and fills m_mapHistoricos, the cache GetHistorico looks in first. Inicializa must come
 * before a Set call that creates a server, since the new server is started with the stored
 * session. Lists and strings from the servers are handed to their owners before the result is
 * tested, so a failed call goes through the same clean-up.
 */
#include "ui/titles/CAdiantamentoDataHolder.h"

#include <algorithm>
#include <cstring>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/CodigoMensal.h"
#include "framework/ConverteParaBSTR.h"
#include "win32/LeituraDoPedido.h"

namespace {

// Any context: in-process, local or remote.
constexpr DWORD CONTEXTO_QUALQUER = 23;

// The order of the advances by state: 1, 0, 2, 3, then the others.
int OrdemDoEstado(BYTE estado)
{
  switch (estado) {
  case 1: return 0;
  case 0: return 1;
  case 2: return 2;
  case 3: return 3;
  default: return 4;
  }
}

CString TextoDoBstr(BSTR texto) { return CString(texto); }

}  // namespace

LONG CAdiantamentoDataHolder::Inicializa(CString empresa, WORD usuario, LONG sessao)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  // Texts cached under the former session must not answer for the new one. Servers already held
  // are not started again here; that takes new Set calls.
  m_mapHistoricos.clear();
  return 0;
}

template <class Interface, IID iid>
HRESULT CAdiantamentoDataHolder::AssumeServidor(CInterfacePtr<Interface, iid>& servidor, Interface* dado, REFCLSID clsid)
{
  if (dado != nullptr) {
    // Letting go first works even when dado is the pointer already held, because the reference the
    // caller hands over keeps the object alive meanwhile.
    servidor.Release();
    servidor = dado;
    dado->Release();  // the caller's reference is now the holder's
    return S_OK;
  }
  const HRESULT criacao = servidor.CreateInstance(clsid, nullptr, CONTEXTO_QUALQUER, 0);
  if (FAILED(criacao)) return criacao;
  const BstrPtr empresa(ConverteParaBSTR(m_empresa));
  const HRESULT inicio = servidor->Inicializa(empresa.get(), m_usuario, m_sessao);
  if (FAILED(inicio)) {
    // The reads take a non-null pointer as a server ready for use, so one that did not start must
    // not stay held.
    servidor.Release();
    return inicio;
  }
  return S_OK;
}

HRESULT CAdiantamentoDataHolder::SetPonteiroRecPag(IQVZR_RecPag* recPag)
{
  return AssumeServidor(m_recPag, recPag, CLSID_QVZR_RecPag);
}

HRESULT CAdiantamentoDataHolder::SetPonteiroTesouraria(IQVZR_Tesouraria* tesouraria)
{
  return AssumeServidor(m_tesouraria, tesouraria, CLSID_QVZR_Tesouraria);
}

HRESULT CAdiantamentoDataHolder::GetSaldoAdiantamentos(LONG posicao, CY* saldo)
{
  if (m_recPag == nullptr) return E_POINTER;
  const HRESULT resultado = m_recPag->BuscaSaldoAdiantamentos(posicao, 0, 0, saldo, 1);
  // Success codes other than S_OK, such as S_FALSE, are folded into S_OK.
  return resultado < 0 ? resultado : S_OK;
}

HRESULT CAdiantamentoDataHolder::LeAdiantamentos(LONG posicao, LONG codigoMensal,
                                                 std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                                 std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos)
{
  lancamentos.clear();
  adiantamentos.clear();
  if (m_recPag == nullptr) return E_POINTER;
  const LeituraDoPedido instantaneo;  // the list and the entries it names, as of one moment
  ListaAdiantamentos* lista = nullptr;
  const HRESULT leitura = m_recPag->BuscaAdiantamentos(posicao, codigoMensal, &lista);
  return CompletaAdiantamentos(leitura, lista, lancamentos, adiantamentos);
}

HRESULT CAdiantamentoDataHolder::LeAdiantamentosBaixa(const tagREG_BAIXAPS& baixa,
                                                      std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                                      std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos)
{
  lancamentos.clear();
  adiantamentos.clear();
  if (m_recPag == nullptr) return E_POINTER;
  const LeituraDoPedido instantaneo;  // the list and the entries it names, as of one moment
  ListaAdiantamentos* lista = nullptr;
  const HRESULT leitura = m_recPag->BuscaAdiantamentosBaixa(baixa.mesAno, baixa.numeroBaixa, &lista);
  return CompletaAdiantamentos(leitura, lista, lancamentos, adiantamentos);
}

// Common end of both list reads. A failed list read leaves both outputs empty, as the callers
// cleared them; a failed entry read still hands over the sorted advances.
HRESULT CAdiantamentoDataHolder::CompletaAdiantamentos(HRESULT leitura, ListaAdiantamentos* lista,
                                                       std::vector<tagREG_TESOURARIAPS>& lancamentos,
                                                       std::vector<tagREG_ADIANTAMENTOSPS>& adiantamentos)
{
  std::vector<tagREG_ADIANTAMENTOSPS> lidos = SoltaItens(lista);
  if (FAILED(leitura)) return leitura;
  // The sort is stable, so advances of equal state keep the server's order: states 2, 0, 1, 0
  // become 1, 0, 0, 2.
  std::stable_sort(lidos.begin(), lidos.end(), [](const tagREG_ADIANTAMENTOSPS& a, const tagREG_ADIANTAMENTOSPS& b) {
    return OrdemDoEstado(a.estado) < OrdemDoEstado(b.estado);
  });
  adiantamentos = std::move(lidos);
  // Sized before the treasury server is tested, so that both vectors have equal length on every
  // return from here on.
  lancamentos.assign(adiantamentos.size(), tagREG_TESOURARIAPS{});
  if (adiantamentos.empty()) return S_OK;
  if (m_tesouraria == nullptr) return E_POINTER;
  for (std::size_t i = 0; i < adiantamentos.size(); ++i) {
    const WORD mesAno = adiantamentos[i].mesAno;
    const LONG numero = adiantamentos[i].numero;
    BSTR complemento = nullptr;
    const HRESULT resultado = m_tesouraria->BuscaLancamento(numero, mesAno, &lancamentos[i], &complemento);
    const BstrPtr texto(complemento);
    if (FAILED(resultado)) {
      // The failed call may have written part of the record; zeroing it again keeps half-read data
      // from the caller. With three advances and a failure on the second, entry 0 is filled and
      // entries 1 and 2 are zero.
      lancamentos[i] = tagREG_TESOURARIAPS{};
      return resultado;
    }
    // The key joins month/year and number, the same way GetHistorico builds it; a text read again
    // replaces the cached one.
    m_mapHistoricos[MontaCodigoMensal(mesAno, static_cast<DWORD>(numero))] = TextoDoBstr(texto.get());
  }
  return S_OK;
}

// A server failure returns before anything is cached or written to texto, so a later call asks
// again.
HRESULT CAdiantamentoDataHolder::GetHistorico(bool ler, LONG numero, WORD mesAno, CString* texto)
{
  if (numero == 0 || mesAno == 0 || texto == nullptr) return S_OK;
  const DWORD codigo = MontaCodigoMensal(mesAno, static_cast<DWORD>(numero));
  if (const auto achado = m_mapHistoricos.find(codigo); achado != m_mapHistoricos.end()) {
    *texto = achado->second;
    return S_OK;
  }
  CString lido;
  if (ler) {
    if (m_recPag == nullptr) return E_POINTER;
    BSTR complemento = nullptr;
    const HRESULT resultado = m_recPag->BuscaComplemento(mesAno, numero, &complemento);
    const BstrPtr dono(complemento);
    if (FAILED(resultado)) return resultado;
    lido = TextoDoBstr(dono.get());
  }
  *texto = lido;
  // With ler false the empty text is cached as well, and later calls for this code get it without
  // asking the server until a list read replaces it or Inicializa clears the cache.
  m_mapHistoricos[codigo] = lido;
  return S_OK;
}

HRESULT CAdiantamentoDataHolder::LeEstornos(WORD mesAno, LONG numero, std::vector<tagREG_ADIANTAMENTO_TESPS>& estornos)
{
  estornos.clear();
  if (m_tesouraria == nullptr) return E_POINTER;
  BLOCO_LISTA<tagREG_ADIANTAMENTO_TESPS>* lista = nullptr;
  const HRESULT resultado = m_tesouraria->BuscaEstornosAdiantamento(mesAno, numero, &lista);
  // Read into a local first, so estornos stays empty unless the call succeeded.
  std::vector<tagREG_ADIANTAMENTO_TESPS> lidos = SoltaItens(lista);
  if (FAILED(resultado)) return resultado;
  estornos = std::move(lidos);
  return S_OK;
}

HRESULT CAdiantamentoDataHolder::LeTitulo(LONG mesAno, LONG numero, tagREG_RECPAGPS* titulo, CString* complemento)
{
  if (titulo == nullptr) return E_POINTER;
  std::memset(titulo, 0, sizeof *titulo);
  if (m_recPag == nullptr) return E_POINTER;
  BSTR texto = nullptr;
  // The server takes the month/year as a WORD, so only the low 16 bits of mesAno count.
  const HRESULT resultado = m_recPag->BuscaTitulo(numero, static_cast<WORD>(mesAno), titulo, &texto);
  const BstrPtr dono(texto);
  if (FAILED(resultado)) return resultado;
  if (complemento != nullptr) *complemento = TextoDoBstr(dono.get());
  // Unlike the other reads, this one passes the server's own success code on, so S_FALSE reaches
  // the caller.
  return resultado;
}
