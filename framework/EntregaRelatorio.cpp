/*
 * Sends a report file to a server in blocks and shows it in the viewer. MostraRelatorioEntregue
 * decides whether the server is needed; if so, the server is created and initialised, the file is
 * opened, and its blocks go out as byte-array variants under one generated name, which the viewer
 * then receives instead of the local name. Failures in these steps are reported where they occur,
 * with message numbers supplied by the caller, and the HRESULT is passed up.
 */
#include "framework/EntregaRelatorio.h"

#include <cstring>
#include <vector>

#include "com/BstrPtr.h"
#include "com/SafeArray.h"
#include "com/Variant.h"
#include "framework/ArquivoTemporario.h"
#include "framework/CInterfacePtr.h"
#include "framework/Caminhos.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CaminhoServidorLocal.h"
#include "framework/Visualizador.h"
#include "mfc/CFile.h"
#include "pelmora/QVTrataErro.h"
#include "servers/interfaces/IQVZR_RecPag.h"

namespace {

using RecPagPtr = CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag>;

constexpr UINT PRIMEIRO_SUCESSO_EXECUCAO = 32;

void Relata(HRESULT resultado, DWORD numeroErro, DWORD severidade, const SessaoEntrega& sessao,
            const ErrosEntrega& erros) {
  QVTrataErro2(resultado, numeroErro, severidade, sessao.empresa, erros.fonte, erros.linha, erros.dataCompilacao);
}

// A variant that owns its byte array.
class BlocoVariant {
 public:
  // Starts as VT_EMPTY, so the destructor can clear it even if no array was ever stored.
  BlocoVariant() { VariantInit(&m_variant); }
  ~BlocoVariant() { VariantClear(&m_variant); }
  // A copy would hold the same array pointer, and both destructors would free it.
  BlocoVariant(const BlocoVariant&) = delete;
  BlocoVariant& operator=(const BlocoVariant&) = delete;

  // A one-dimensional array of the bytes, bounds (tamanho, 0); false when
  // there is no memory for it.
  bool Preenche(const BYTE* dados, ULONG tamanho) {
    SAFEARRAYBOUND limite{tamanho, 0};
    SAFEARRAY* const array = SafeArrayCreate(VT_UI1, 1, &limite);
    if (array == nullptr) return false;
    // The variant takes the array before its data is accessed, so a failed access still frees it
    // through the destructor.
    m_variant.vt = VT_ARRAY | VT_UI1;
    m_variant.parray = array;
    void* destino = nullptr;
    if (FAILED(SafeArrayAccessData(array, &destino))) return false;
    std::memcpy(destino, dados, tamanho);
    // Unlocks the array; while it is locked, VariantClear could not destroy it.
    SafeArrayUnaccessData(array);
    return true;
  }
  const VARIANT& Valor() const { return m_variant; }

 private:
  VARIANT m_variant;
};

// The server, made and initialised; null after a failure (reported).
HRESULT CriaServidorInicializado(RecPagPtr& recPag, const SessaoEntrega& sessao, const ErrosEntrega& erros) {
  if (const HRESULT hr = recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
      FAILED(hr)) {
    Relata(hr, erros.criacao, SEVERIDADE_SERVIDOR_ENTREGA, sessao, erros);
    return hr;
  }
  const BstrPtr empresa(ConverteParaBSTR(sessao.empresa));
  // Anything other than S_OK counts as failure here, success codes such as S_FALSE included.
  if (const HRESULT hr = recPag->Inicializa(empresa.get(), sessao.usuario, sessao.sessao); hr != S_OK) {
    Relata(hr, erros.inicializacao, SEVERIDADE_SERVIDOR_ENTREGA, sessao, erros);
    recPag.Release();
    return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT EnviaBlocosRelatorio(IQVZR_RecPag* recPag, CFile& arquivo, BSTR nome, const SessaoEntrega& sessao,
                             const ErrosEntrega& erros, DWORD severidade) {
  const ULONGLONG tamanhoArquivo = arquivo.GetLength();
  std::vector<BYTE> bloco(TAMANHO_BLOCO_ENTREGA);
  for (;;) {
    const UINT lidos = arquivo.Read(bloco.data(), TAMANHO_BLOCO_ENTREGA);
    // Reached at once for an empty file, which therefore succeeds without any GravaArquivo call.
    if (lidos == 0) return S_OK;
    // Declared inside the loop so that each block's array is freed before the next one is made.
    BlocoVariant variant;
    if (!variant.Preenche(bloco.data(), lidos)) {
      Relata(E_OUTOFMEMORY, erros.memoria, severidade, sessao, erros);
      return E_OUTOFMEMORY;
    }
    if (const HRESULT hr = recPag->GravaArquivo(0, nome, variant.Valor()); hr != S_OK) {
      Relata(hr, erros.envio, severidade, sessao, erros);
      return hr;
    }
    // A short block is the last one, and the length comparison spares a file of exactly one full
    // block a second read. Longer exact multiples end at the zero read above.
    if (lidos < TAMANHO_BLOCO_ENTREGA || lidos == tamanhoArquivo) return S_OK;
  }
}

HRESULT EntregaRelatorioServidor(const char* caminhoArquivo, const SessaoEntrega& sessao, const ErrosEntrega& erros,
                                 CString& nomeServidor) {
  nomeServidor.Empty();
  RecPagPtr recPag;
  if (const HRESULT hr = CriaServidorInicializado(recPag, sessao, erros); hr != S_OK) return hr;

  CFile arquivo;
  CFileException erroAbertura;
  // Denying writers keeps the contents and length steady while the blocks are sent.
  if (!arquivo.Open(caminhoArquivo, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &erroAbertura)) {
    const HRESULT hr = HRESULT_FROM_WIN32(static_cast<DWORD>(erroAbertura.m_lOsError));
    Relata(hr, erros.envio, SEVERIDADE_TRANSFERENCIA_ENTREGA, sessao, erros);
    return hr;
  }
  const CString nome = GeraNomeArquivoTemporario(PREFIXO_RELATORIO_SERVIDOR);
  const BstrPtr bstrNome(ConverteParaBSTR(nome));
  if (const HRESULT hr = EnviaBlocosRelatorio(recPag, arquivo, bstrNome.get(), sessao, erros, SEVERIDADE_TRANSFERENCIA_ENTREGA); hr != S_OK) return hr;
  // Set only after the last block is accepted, so a failed delivery leaves the name empty.
  nomeServidor = nome;
  return S_OK;
}

bool MostraRelatorioEntregue(const char* caminhoArquivo, const SessaoEntrega& sessao, const ErrosEntrega& erros) {
  CString nome = NomeArquivo(caminhoArquivo);
  if (GetCaminhoServidorLocal(PROGRAMA_ARMAZENA_RELATORIOS) &&
      EntregaRelatorioServidor(caminhoArquivo, sessao, erros, nome) != S_OK)
    return false;
  return ExecutaVisualizadorPeloNome(nome) >= PRIMEIRO_SUCESSO_EXECUCAO;
}
