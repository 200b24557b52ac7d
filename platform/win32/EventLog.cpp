/*
 * Keeps a table of open event sources and turns each report into an EntradaEvento that owns copies
 * of its texts and data. ReportEventA finds the source by its handle, checks and copies the
 * arguments, then hands the entry to the recorder in force or, without one, writes it as a single
 * syslog line. The source table and the recorder pointer are shared by the whole process: a mutex
 * guards the first, and the second is atomic.
 */
#include "win32/EventLog.h"

#include <syslog.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "win32/CodePage.h"
#include "win32/Crt.h"
#include "win32/LastError.h"

namespace {

// Constant initialization sets the null before any constructor runs, so a recorder built during
// static initialization is not overwritten.
constinit std::atomic<GravadorEventos*> g_gravador{nullptr};

// Each source has its own heap allocation, so its address, which is the handle, stays the same
// when the vector grows.
struct FonteEvento {
  std::string nome;
};

// The sources open in the process; a handle is the address of its source.
struct FontesAbertas {
  std::mutex mutex;
  std::vector<std::unique_ptr<FonteEvento>> fontes;
};

FontesAbertas& Fontes()
{
  static FontesAbertas fontes;
  return fontes;
}

bool Vazio(LPCSTR texto) { return texto == nullptr || *texto == '\0'; }

// Where the source of `handle` stands among the open ones; the caller holds
// the mutex.
auto Procura(FontesAbertas& abertas, HANDLE handle)
{
  // Only addresses are compared and the handle is never dereferenced, so a closed or made-up value
  // is simply not found.
  return std::find_if(abertas.fontes.begin(), abertas.fontes.end(),
                      [handle](const std::unique_ptr<FonteEvento>& fonte) { return fonte.get() == handle; });
}

// The name of an open source; false for a handle that is not one.
bool NomeDaFonte(HANDLE handle, std::string& nome)
{
  FontesAbertas& abertas = Fontes();
  const std::lock_guard<std::mutex> trava(abertas.mutex);
  const auto fonte = Procura(abertas, handle);
  if (fonte == abertas.fontes.end())
    return false;
  // The name is copied under the lock because DeregisterEventSource may free the source as soon as
  // the lock is released.
  nome = (*fonte)->nome;
  return true;
}

int PrioridadeSyslog(WORD tipo)
{
  switch (tipo) {
    case EVENTLOG_ERROR_TYPE:
    case EVENTLOG_AUDIT_FAILURE:
      return LOG_ERR;
    case EVENTLOG_WARNING_TYPE:
      return LOG_WARNING;
    default:
      return LOG_INFO;
  }
}

// One line for syslog: control characters become blanks, runs of blanks one.
std::string LinhaSyslog(const EntradaEvento& entrada)
{
  std::string linha = entrada.fonte + CrtFormat(" evento 0x%08X:", entrada.idEvento);
  for (const std::string& texto : entrada.textos) {
    linha += ' ';
    linha += texto;
  }
  std::string compacta;
  for (char c : linha) {
    // Windows-1252 bytes from 0x80 up are negative where char is signed; without the cast,
    // accented letters would count as control characters.
    const char letra = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    // With source "Travessol" and text "\n\nErro", the separator and both line breaks shrink to
    // one blank: "Travessol evento 0x800706BA: Erro".
    if (letra == ' ' && !compacta.empty() && compacta.back() == ' ')
      continue;
    compacta += letra;
  }
  while (!compacta.empty() && compacta.back() == ' ')
    compacta.pop_back();
  return Cp1252ParaUtf8(compacta);
}

}  // namespace

HANDLE RegisterEventSourceA(LPCSTR servidor, LPCSTR fonte)
{
  if (!Vazio(servidor) || Vazio(fonte)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Arguments are checked first, so a bad name answers ERROR_INVALID_PARAMETER even while the
  // recorder refuses openings.
  if (const GravadorEventos* gravador = g_gravador.load(); gravador != nullptr && gravador->RecusandoAbertura()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto nova = std::make_unique<FonteEvento>(FonteEvento{fonte});
  // The address is taken before the move below, which leaves `nova` null.
  HANDLE const handle = nova.get();
  FontesAbertas& abertas = Fontes();
  const std::lock_guard<std::mutex> trava(abertas.mutex);
  abertas.fontes.push_back(std::move(nova));
  return handle;
}

BOOL ReportEventA(HANDLE fonte, WORD tipo, WORD categoria, DWORD idEvento, PSID usuario, WORD quantosTextos,
                  DWORD tamanhoDados, LPCSTR* textos, LPVOID dados)
{
  EntradaEvento entrada;
  if (!NomeDaFonte(fonte, entrada.fonte)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if ((quantosTextos > 0 && textos == nullptr) || (tamanhoDados > 0 && dados == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (WORD i = 0; i < quantosTextos; ++i) {
    if (textos[i] == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    entrada.textos.emplace_back(textos[i]);
  }
  entrada.tipo = tipo;
  entrada.categoria = categoria;
  entrada.idEvento = idEvento;
  entrada.comUsuario = usuario != nullptr;
  const auto* bytes = static_cast<const BYTE*>(dados);
  // Null data with size 0 gives an empty range, so the entry simply has no data.
  entrada.dados.assign(bytes, bytes + tamanhoDados);

  // The entry is moved only in the recorder branch. In the other, the "%s" format keeps percent
  // signs in the texts from being read as syslog directives.
  if (GravadorEventos* const gravador = g_gravador.load())
    gravador->Registra(std::move(entrada));
  else
    syslog(LOG_USER | PrioridadeSyslog(tipo), "%s", LinhaSyslog(entrada).c_str());
  return TRUE;
}

BOOL DeregisterEventSource(HANDLE fonte)
{
  FontesAbertas& abertas = Fontes();
  const std::lock_guard<std::mutex> trava(abertas.mutex);
  const auto aberta = Procura(abertas, fonte);
  if (aberta == abertas.fontes.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  abertas.fontes.erase(aberta);
  return TRUE;
}

// m_anterior is declared last, so the mutex and the entries are already built when the exchange
// makes this object visible to other threads.
GravadorEventos::GravadorEventos() : m_anterior(g_gravador.exchange(this)) {}

// The earlier recorder is put back unconditionally, so nested recorders must be destroyed in the
// reverse order of their creation.
GravadorEventos::~GravadorEventos() { g_gravador.store(m_anterior); }

void GravadorEventos::RecusaAbertura(bool recusa)
{
  // Sources that are already open can still report, since ReportEventA does not look at this flag.
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_recusaAbertura = recusa;
}

bool GravadorEventos::RecusandoAbertura() const
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_recusaAbertura;
}

std::vector<EntradaEvento> GravadorEventos::Entradas() const
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_entradas;
}

void GravadorEventos::Registra(EntradaEvento entrada)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_entradas.push_back(std::move(entrada));
}
