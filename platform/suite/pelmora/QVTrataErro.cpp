/*
 * Turns an error report into a structured record and sends it one of two ways: to the active
 * GravadorErros, kept in memory, or as a line appended to the log file. The global pointer
 * g_gravador makes the choice, and a recorder installs itself there on construction and puts the
 * previous one back on destruction. Recorders therefore nest and must be destroyed in reverse
 * order of creation.
 */
#include "pelmora/QVTrataErro.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "win32/Arquivos.h"
#include "win32/Caminhos.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Crt.h"

namespace {

constinit std::atomic<GravadorErros*> g_gravador{nullptr};

constexpr const char* kNomeLog = "QVErros.log";

// Building a std::string from a null pointer is undefined, so null becomes empty here.
std::string TextoOuVazio(LPCSTR texto) { return texto == nullptr ? std::string() : std::string(texto); }

std::string PastaTemporaria()
{
  char pasta[MAX_PATH];
  const DWORD tamanho = GetTempPathA(MAX_PATH, pasta);
  // Zero means failure, and a size of MAX_PATH or more means the buffer was too small, so its
  // content is not used.
  if (tamanho == 0 || tamanho >= MAX_PATH)
    return "/tmp";
  return ParaCaminhoLinux(pasta).value_or("/tmp");
}

std::string LinhaDoLog(const RelatoErro& relato)
{
  SYSTEMTIME agora{};
  GetLocalTime(&agora);
  const std::string linha =
      CrtFormat("%04u-%02u-%02u %02u:%02u:%02u HR 0x%08X erro %u classe %u contexto [%s] fonte [%s] linha %d "
                "compilado [%s]",
                agora.wYear, agora.wMonth, agora.wDay, agora.wHour, agora.wMinute, agora.wSecond,
                static_cast<DWORD>(relato.resultado), relato.numeroErro, relato.numeroClasse, relato.contexto.c_str(),
                relato.fonte.c_str(), relato.linha, relato.dataCompilacao.c_str());
  return Cp1252ParaUtf8(linha) + '\n';
}

// Appends the whole line in one write, so lines of several processes do not
// mix.
bool AcrescentaAoLog(const std::string& linha)
{
  const int descritor = open(CaminhoLogErros().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (descritor < 0)
    return false;
  ssize_t escritos;
  // Only an interrupted write that wrote nothing is repeated. A short write is not continued; it
  // makes the function return false.
  do
    escritos = write(descritor, linha.data(), linha.size());
  while (escritos < 0 && errno == EINTR);
  const bool fechou = close(descritor) == 0;
  return fechou && escritos == static_cast<ssize_t>(linha.size());
}

}  // namespace

std::string CaminhoLogErros()
{
  const char* const configurada = std::getenv("TRAVESSOL_LOG");
  // An empty TRAVESSOL_LOG counts as unset.
  std::string pasta = configurada != nullptr && *configurada != '\0' ? configurada : PastaTemporaria();
  if (pasta.empty() || pasta.back() != '/')
    pasta += '/';
  return pasta + kNomeLog;
}

bool QVTrataErro2(HRESULT resultado, DWORD numeroErro, DWORD numeroClasse, LPCSTR contexto, LPCSTR fonte, int linha,
                  LPCSTR dataCompilacao)
{
  RelatoErro relato{resultado, numeroErro, numeroClasse, TextoOuVazio(contexto), TextoOuVazio(fonte), linha,
                    TextoOuVazio(dataCompilacao)};
  if (GravadorErros* const gravador = g_gravador.load()) {
    // With a recorder active the log file is not touched and the result is true.
    gravador->Registra(std::move(relato));
    return true;
  }
  return AcrescentaAoLog(LinhaDoLog(relato));
}

GravadorErros::GravadorErros() : m_anterior(g_gravador.exchange(this)) {}

GravadorErros::~GravadorErros() { g_gravador.store(m_anterior); }

std::vector<RelatoErro> GravadorErros::Relatos() const
{
  // The copy is made under the lock, so the caller's list is unaffected by later reports.
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_relatos;
}

void GravadorErros::Registra(RelatoErro relato)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_relatos.push_back(std::move(relato));
}
