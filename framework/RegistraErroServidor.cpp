/*
 * Records trouble in creating a server in the Windows event log, as a title and one formatted
 * detail text, and turns a class identifier into text. The system's wording, the identifier and
 * the program's path may each come back empty without stopping the record; an event source that
 * cannot be opened does stop it.
 */
#include "framework/RegistraErroServidor.h"

#include <memory>
#include <string>

#include "com/MemoriaTarefa.h"
#include "win32/Arquivos.h"
#include "win32/Crt.h"
#include "win32/EventLog.h"
#include "win32/FormatMessage.h"
#include "win32/Modulo.h"

namespace {

constexpr const char* kFonteEventos = "Travessol";
constexpr const char* kFormatoDetalhe = "\nHR: 0x%X (%s)\nCLSID: %s\nPrograma: %s\n";
// The detail's buffer, terminator included.
constexpr std::size_t kTamanhoDetalhe = 1024;
// The system's text, terminator included.
constexpr DWORD kTamanhoTextoSistema = 256;

// unique_ptr skips the deleter for a null handle, so the early return in RegistraErroServidor
// closes nothing.
struct FechaFonte {
  void operator()(void* fonte) const { DeregisterEventSource(fonte); }
};
using FonteEventos = std::unique_ptr<void, FechaFonte>;

// The system's text for the result with its line breaks made blanks; empty
// when there is none or it does not fit.
std::string TextoDoSistema(HRESULT resultado)
{
  char texto[kTamanhoTextoSistema] = {};
  const DWORD tamanho = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                                       static_cast<DWORD>(resultado), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), texto,
                                       kTamanhoTextoSistema, nullptr);
  return tamanho == 0 ? std::string() : std::string(texto, tamanho);
}

std::string CaminhoDoPrograma()
{
  char caminho[MAX_PATH] = {};
  // A null module means the program of the running process.
  const DWORD tamanho = GetModuleFileNameA(nullptr, caminho, MAX_PATH);
  return tamanho == 0 ? std::string() : std::string(caminho);
}

}  // namespace

void RegistraErroServidor(REFCLSID clsid, HRESULT resultado, WORD tipoEvento, LPCSTR titulo)
{
  const CString textoClsid = CLSIDParaTexto(clsid);
  const FonteEventos fonte(RegisterEventSourceA(nullptr, kFonteEventos));
  if (!fonte)
    return;
  std::string detalhe = CrtFormat(kFormatoDetalhe, static_cast<DWORD>(resultado), TextoDoSistema(resultado).c_str(),
                                  static_cast<const char*>(textoClsid), CaminhoDoPrograma().c_str());
  if (detalhe.size() >= kTamanhoDetalhe)
    detalhe.resize(kTamanhoDetalhe - 1);
  // ReportEventA is told that this array has 2 texts, so the count and the array must change
  // together.
  LPCSTR textos[] = {titulo == nullptr ? "" : titulo, detalhe.c_str()};
  ReportEventA(fonte.get(), tipoEvento, 0, static_cast<DWORD>(resultado), nullptr, 2, 0, textos, nullptr);
}

CString CLSIDParaTexto(REFCLSID clsid)
{
  LPOLESTR texto = nullptr;
  if (FAILED(StringFromCLSID(clsid, &texto)))
    return CString();
  // StringFromCLSID hands over task memory that the caller must free; `dono` does so on return,
  // after `resultado` has taken the text.
  const MemoriaTarefaPtr<OLECHAR> dono(texto);
  CString resultado;
  resultado = static_cast<const OLECHAR*>(texto);
  return resultado;
}
