/*
 * Finds the order or invoice behind a title's origin and reads it from the commercial documents
 * server. CodigoComercialDaOrigem turns the origin key into a monthly code by way of the origin's
 * text, and Busca takes such a code once Cria has succeeded. Answers are kept by code, so a
 * repeated query does not reach the server.
 */
#include "reportserver/receivables/CDocumentosComerciais.h"

#include <cstring>

#include <cstdlib>

#include "com/MemoriaTarefa.h"
#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Origem.h"

namespace {

// The origin texts of the commercial module and where the month/year and
// the number stand in them.
struct TextoOrigem {
  const char* prefixo;
  int posicaoMesAno;
  int posicaoNumero;
  OrigemComercial origem;
};
// The first position is the length of the prefix, 37 or 42 with one byte per accented letter, and
// the number starts 15 characters further on. A change to a text must move both positions.
constexpr TextoOrigem TEXTOS_ORIGEM[] = {
    {"Módulo Comercial - Pedido - Mês/Ano: ", 37, 52, OrigemComercial::Pedido},
    {"Módulo Comercial - Nota Fiscal - Mês/Ano: ", 42, 57, OrigemComercial::NotaFiscal},
};

}  // namespace

DWORD CodigoComercialDaOrigem(DWORD chaveOrigem, BYTE modulo, OrigemComercial& origem)
{
  origem = OrigemComercial::Nenhuma;
  REG_ORIGEM referencia{};
  MontaOrigem(&referencia, GetNumeroCodigoMensal(chaveOrigem), modulo, GetMesAnoCodigoMensal(chaveOrigem));
  const CString texto = GetDescricaoOrigem(referencia.palavra, referencia.mesano);
  for (const TextoOrigem& conhecido : TEXTOS_ORIGEM) {
    // The prefix has to open the text; finding it further in does not count.
    if (texto.Find(conhecido.prefixo) != 0)
      continue;
    origem = conhecido.origem;
    const WORD mesAno = StringParaMesAno(texto.Mid(conhecido.posicaoMesAno, 5));
    const long numero = std::atol(texto.Mid(conhecido.posicaoNumero, 6));
    return MontaCodigoMensal(mesAno, static_cast<DWORD>(numero));
  }
  return 0;
}

HRESULT CDocumentosComerciais::Cria(const char* empresa, WORD usuario, LONG sessao)
{
  m_servidor.Release();
  HRESULT resultado = m_servidor.CreateInstance(CLSID_QVDocumentosComerciais, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
  if (FAILED(resultado))
    return resultado;
  REG_INICIALIZA_COMERCIAL registro{};
  // The record is zeroed and one byte is held back, so a long company name is cut but stays
  // terminated.
  std::strncpy(registro.empresa, empresa, sizeof registro.empresa - 1);
  registro.usuario = usuario;
  registro.sessao = sessao;
  resultado = m_servidor->Inicializa(registro);
  // Even a success code other than S_OK leaves the server unavailable.
  if (resultado != S_OK)
    m_servidor.Release();
  return resultado;
}

HRESULT CDocumentosComerciais::Busca(LONG codigoMensal, DocumentoComercialLido& documento)
{
  documento = DocumentoComercialLido{};
  if (!Disponivel())
    return E_UNEXPECTED;
  if (const auto lido = m_lidos.find(codigoMensal); lido != m_lidos.end()) {
    documento = lido->second.second;
    return lido->second.first;
  }
  const HRESULT hr = LeDoServidor(codigoMensal, documento);
  // S_FALSE counts as success, so "no document" is remembered too, while a failure is asked again
  // next time.
  if (SUCCEEDED(hr))
    m_lidos.emplace(codigoMensal, std::make_pair(hr, documento));
  return hr;
}

HRESULT CDocumentosComerciais::LeDoServidor(LONG codigoMensal, DocumentoComercialLido& documento)
{
  REG_CHAVE_DOCUMENTO_COMERCIAL chave{};
  chave.codigoMensal = codigoMensal;
  REG_DOCUMENTO_COMERCIAL* resultado = nullptr;
  const HRESULT hr = m_servidor->BuscaDocumento(chave, &resultado);
  // S_OK without a record becomes S_FALSE, so callers can rely on a document whenever they get
  // S_OK.
  if (resultado == nullptr)
    return hr == S_OK ? S_FALSE : hr;
  const LONG* const codigos = resultado->codigos.Resolve();
  if (codigos != nullptr)
    documento.codigos.assign(codigos, codigos + resultado->quantidadeCodigos);
  // The codes are copied before their block is freed, and the slots are emptied before the record
  // is copied, so the copy holds no pointer to freed memory.
  CoTaskMemFree(resultado->codigos.Solta());
  CoTaskMemFree(resultado->itens.Solta());
  std::memcpy(static_cast<void*>(&documento.registro), resultado, sizeof documento.registro);
  CoTaskMemFree(resultado);
  return hr;
}
