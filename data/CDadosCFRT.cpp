/*
 * Sits between the dialogs' one-at-a-time reads and two automation servers, the plan and the
 * cadastro, that deliver in bulk. Inicializa creates and opens the servers and has to come before
 * any read. List items and query codes are fetched into buffers and then served one per call, with
 * a flag saying whether more follow. A failed read releases the servers, after which reads report
 * CFRT_NAO_INICIALIZADO until Inicializa runs again.
 */
#include "data/CDadosCFRT.h"

#include <cctype>
#include <cstring>

#include "com/BstrPtr.h"
#include "data/FormatacaoCFRT.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CopiaLimitada.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/RepeteChamada.h"
#include "win32/Crt.h"

namespace {

// A one-character automation string.
BstrPtr TextoDeUmCaractere(char caractere) { return BstrPtr(ConverteParaBSTR(&caractere, 1)); }

}  // namespace

CDadosCFRT::CDadosCFRT() = default;

CDadosCFRT::~CDadosCFRT() {
  m_cadastro.Release();
  m_plano.Release();
}

// False as well when the plan is not in use, even with the cadastro server open.
bool CDadosCFRT::Inicializado() const {
  return m_usaPlano && m_plano.GetInterfacePtr() != nullptr && m_cadastro.GetInterfacePtr() != nullptr;
}

// Wraps a server call and passes its result on. Only failure codes drop the servers; a success
// code other than S_OK leaves them open.
HRESULT CDadosCFRT::LiberaSeFalhou(HRESULT resultado) {
  if (FAILED(resultado))
    LiberaServidores();
  return resultado;
}

HRESULT CDadosCFRT::Inicializa(const char* empresa, WORD usuario, LONG sessao) {
  m_usuario = usuario;
  m_sessao = sessao;
  CopiaLimitada(empresa != nullptr ? empresa : "", m_empresa, sizeof m_empresa);

  // Servers already held are kept, so a second call only opens the session again with the new
  // company, user and session.
  if (m_plano.GetInterfacePtr() == nullptr && m_usaPlano) {
    const HRESULT criacao = m_plano.CreateInstance(CLSID_QVPQ_Plano, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(criacao))
      return criacao;
  }
  if (m_cadastro.GetInterfacePtr() == nullptr) {
    const HRESULT criacao = m_cadastro.CreateInstance(CLSID_CadastroCFRT, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(criacao))
      return criacao;
  }

  REG_INICIALIZA_PS registroSessao{};
  CopiaLimitada(m_empresa, registroSessao.empresa, sizeof registroSessao.empresa);
  registroSessao.usuario = usuario;
  registroSessao.sessao = sessao;
  registroSessao.tipo = PLANO_CONTABIL;

  if (m_plano.GetInterfacePtr() != nullptr) {
    // The plan is opened, restarted, configured and then asked for its parameters, in that order.
    // Any result but S_OK ends the method before the cadastro server is opened; the result of
    // Reinicia is not looked at.
    HRESULT resultado = RepeteLiberando([&] { return m_plano->Inicializa(registroSessao); });
    if (resultado != S_OK)
      return resultado;
    m_plano->Reinicia();
    resultado = RepeteLiberando([&] { return m_plano->Configura(0, 0); });
    if (resultado != S_OK)
      return resultado;
    resultado = RepeteLiberando([&] { return m_plano->BuscaParametros(&m_parametros); });
    if (resultado != S_OK)
      return resultado;
  }

  // Owns the string until the call has returned, then frees it.
  const BstrPtr nomeEmpresa(ConverteParaBSTR(m_empresa));
  return RepeteLiberando([&] { return m_cadastro->Inicializa(nomeEmpresa.get(), usuario, sessao); });
}

void CDadosCFRT::Finaliza() {
  m_plano.Release();
  m_cadastro.Release();
}

// Unlike Finaliza, leaves the plan pointer alone when the plan is not in use.
void CDadosCFRT::LiberaServidores() {
  m_cadastro = nullptr;
  if (m_usaPlano)
    m_plano = nullptr;
}

// An empty list is what makes ProximoItemLista fetch again, so this also serves to restart the
// reading.
void CDadosCFRT::EncerraLista() {
  m_lista.clear();
  m_lista.shrink_to_fit();
  m_indiceLista = 0;
}

HRESULT CDadosCFRT::ProximoItemLista(char chave, ITEM_LISTA_CFRT* item) {
  // The item is blanked before any check, so every early return leaves an empty text and 'N'.
  item->texto[0] = '\0';
  item->byte30 = 0;
  item->byte31 = 0;
  item->continua = 'N';
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;

  // `chave` counts only when a list is fetched. While items remain, a call with another key
  // continues the old list; EncerraLista has to come first to switch.
  if (m_lista.empty()) {
    const BstrPtr textoChave = TextoDeUmCaractere(chave);
    WORD quantidade = 0;
    const HRESULT contagem = LiberaSeFalhou(m_cadastro->BuscaQuantidadeLista(textoChave.get(), &quantidade));
    // An empty list returns S_OK, so the caller must tell it from a real item by the empty text.
    if (contagem != S_OK || quantidade == 0)
      return contagem;
    m_lista.resize(quantidade);
    const HRESULT leitura = m_cadastro->BuscaLista(textoChave.get(), quantidade, m_lista.data());
    if (leitura != S_OK) {
      // Without this the next call would find a filled vector and serve its blank entries as
      // items.
      EncerraLista();
      return LiberaSeFalhou(leitura);
    }
    m_indiceLista = 0;
  }

  const REG_CFRT_ITEM_LISTA& atual = m_lista[m_indiceLista];
  // The length is bounded by the field, which may lack a closing zero.
  CopiaLimitada(std::string_view(atual.texto, strnlen(atual.texto, sizeof atual.texto)), item->texto,
                sizeof item->texto);
  item->byte30 = atual.byte30;
  item->byte31 = atual.byte31;
  item->continua = 'S';
  // Three items come back with 'S', 'S' and 'N'. Closing the list destroys the entry `atual`
  // refers to, so its fields are copied out first.
  if (++m_indiceLista >= m_lista.size()) {
    EncerraLista();
    item->continua = 'N';
  }
  return S_OK;
}

void CDadosCFRT::EncerraPagina() {
  m_pagina.clear();
  m_pagina.shrink_to_fit();
  m_indicePagina = 0;
}

HRESULT CDadosCFRT::AbreConsulta(char chave1, const char* textoChave2, LONG* total) {
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  const BstrPtr primeira = TextoDeUmCaractere(static_cast<char>(std::toupper(static_cast<unsigned char>(chave1))));
  const BstrPtr segunda(ConverteParaBSTR(textoChave2));
  LONG quantidade = 0;
  const HRESULT resultado = LiberaSeFalhou(m_cadastro->IniciaConsulta(primeira.get(), segunda.get(), &quantidade));
  if (resultado != S_OK)
    return resultado;
  *total = quantidade;
  return S_OK;
}

HRESULT CDadosCFRT::IniciaConsultaCodigos(char chave1, char chave2, LONG* total) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // Kept as given, before upper-casing, because ProximoCodigo compares them with its own arguments
  // to decide whether it continues this query.
  m_chavesConsulta[0] = chave1;
  m_chavesConsulta[1] = chave2;
  char segunda[8] = "X";
  // The second key travels as a decimal number, so a byte of 12 is sent as "12"; 'X' alone goes as
  // the letter.
  if (chave2 != 'X')
    _itoa(static_cast<unsigned char>(chave2), segunda, 10);
  LONG quantidade = 0;
  const HRESULT resultado = AbreConsulta(chave1, segunda, &quantidade);
  if (resultado != S_OK)
    return resultado;
  // The old page goes only once the new query is open; left in place, its codes would be served as
  // the new query's.
  EncerraPagina();
  m_totalConsulta = quantidade;
  m_devolvidosConsulta = 0;
  *total = quantidade;
  m_consultaAtiva = true;
  return S_OK;
}

HRESULT CDadosCFRT::ProximoCodigo(char chave1, char chave2, LONG tamanhoPagina, CODIGO_CONSULTA_CFRT* codigo) {
  if (m_cadastro.GetInterfacePtr() == nullptr)
    return CFRT_NAO_INICIALIZADO;
  // Other keys than those of the open query mark it as ended, and a new one is opened below.
  if (chave1 != m_chavesConsulta[0] || chave2 != m_chavesConsulta[1]) {
    m_chavesConsulta[0] = chave1;
    m_chavesConsulta[1] = chave2;
    m_consultaAtiva = false;
  }
  codigo->codigo = 0;
  codigo->mais = 'N';
  if (tamanhoPagina <= 0)
    return E_INVALIDARG;

  // IniciaConsultaCodigos is optional: without an active query one is opened here. A query with no
  // codes returns S_OK with code 0 and 'N'.
  if (!m_consultaAtiva) {
    const char segunda[2] = {chave2, '\0'};
    LONG quantidade = 0;
    const HRESULT resultado = AbreConsulta(chave1, segunda, &quantidade);
    if (resultado != S_OK || quantidade == 0)
      return resultado;
    m_totalConsulta = quantidade;
    m_devolvidosConsulta = 0;
    m_consultaAtiva = true;
    EncerraPagina();
  }

  // Index 0 means no page is loaded, since EncerraPagina resets it and each served code raises it.
  // The page starts as zeros, so places the server does not fill read as code 0.
  if (m_indicePagina == 0) {
    m_pagina.assign(static_cast<std::size_t>(tamanhoPagina), 0);
    const HRESULT resultado = m_cadastro->BuscaPaginaCodigos(tamanhoPagina, m_pagina.data());
    if (resultado != S_OK) {
      EncerraPagina();
      return LiberaSeFalhou(resultado);
    }
  }

  codigo->codigo = m_pagina[static_cast<std::size_t>(m_indicePagina)];
  codigo->mais = 'S';
  ++m_indicePagina;
  ++m_devolvidosConsulta;
  // Code 0 ends the query early, even below the announced total, and is still returned with S_OK.
  // With 5 codes and pages of 2, calls 1, 3 and 5 fetch a page and the fifth answers 'N'.
  if (codigo->codigo == 0 || m_devolvidosConsulta >= m_totalConsulta) {
    codigo->mais = 'N';
    EncerraPagina();
    m_consultaAtiva = false;
  } else if (m_indicePagina >= tamanhoPagina || m_indicePagina >= static_cast<LONG>(m_pagina.size())) {
    // Testing the buffer's size as well as the argument keeps the index inside the page when a
    // later call passes a larger page size.
    EncerraPagina();
  }
  return S_OK;
}

// The leading :: selects the free function; without it the method would call itself without end.
void CDadosCFRT::FormataDocumento(char* texto, std::size_t tamanho, bool formata) {
  ::FormataDocumento(texto, tamanho, formata);
}

void CDadosCFRT::CompletaDigitos(char* texto, std::size_t tamanho) { ::CompletaDigitos(texto, tamanho); }

// Phone and CEP formatting depend on m_nacional, which is why these two are not independent of the
// object's state.
void CDadosCFRT::FormataTelefone(char* texto, std::size_t tamanho) const {
  ::FormataTelefone(texto, tamanho, m_nacional);
}

void CDadosCFRT::FormataCEP(char* texto, std::size_t tamanho) const { ::FormataCEP(texto, tamanho, m_nacional); }
