/*
 * Carries integers and texts between a program and the child it starts, over one pipe for each
 * direction. The parent creates both pipes, passes the child's ends on its command line and keeps
 * the other two; the child finds those ends in its arguments, or in debug builds the two can meet
 * through the registry. Every typed read and write comes down to LeDesde and Escreve, which call
 * AguardaPipe before touching a pipe. The object counts as open only with both ends set, and reads
 * must follow the order of the other side's writes, since nothing on the wire tells a text from an
 * integer.
 */
#include "framework/CCanalIpc.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/CChaveRegistro.h"
#include "win32/Clock.h"
#include "win32/ListaProcessos.h"
#include "win32/Pipes.h"
#include "win32/ProcessoAtual.h"
#include "win32/Processos.h"

namespace {

constexpr char kSemAnexar[] = "-NoAttach";
constexpr char kValorIdFilho[] = "IpcChildId";
constexpr char kValorLeituraPai[] = "IpcParentRead";
constexpr char kValorEscritaPai[] = "IpcParentWrite";
// A text arrives in blocks of at most this size.
constexpr int kBlocoTexto = 64 * 1024;
// What a pipe takes at once without blocking once poll says it has room.
constexpr DWORD kBlocoPipe = 4096;

constexpr char kVariavelEspera[] = "TRAVESSOL_ESPERA_FILHO";
// Every reply of the document programs comes at once, but a print may wait
// for the printer.
constexpr DWORD kEsperaPadraoSegundos = 300;
constexpr DWORD kMaiorEsperaSegundos = 86400;
constexpr DWORD kErroPrazoEsgotado = 1460;  // ERROR_TIMEOUT

// Keeps the low 32 bits, enough for a Windows handle, so that it fits the eight hexadecimal digits
// of the argument or a 4-byte registry value.
DWORD ValorDoHandle(HANDLE handle) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle)); }

// Nulling the handle makes a second call harmless, so the error paths can close everything without
// tracking what was opened.
void FechaSeAberto(HANDLE& handle)
{
  if (handle != nullptr)
    CloseHandle(handle);
  handle = nullptr;
}

// The lengths are compared first, because std::equal is given only the start of b and would
// otherwise read past its end.
bool IgualSemCaixa(const std::string& a, const char* b)
{
  return a.size() == std::strlen(b) &&
         std::equal(a.begin(), a.end(), b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                                        std::tolower(static_cast<unsigned char>(y)); });
}

}  // namespace

BOOL CCanalIpc::IniciaFilho(const char* programa)
{
  // Drops the previous connection first; this closes the handle of an earlier child but does not
  // end that child.
  Fecha();
  HANDLE filhoLeitura = nullptr;
  HANDLE filhoEscrita = nullptr;
  PROCESS_INFORMATION processo;
  // The ends cross over: the parent reads what is written to filhoEscrita, and the child reads
  // from filhoLeitura what goes into m_hEscrita. Only the child's two ends are made inheritable.
  BOOL iniciado = CreatePipe(&m_hLeitura, &filhoEscrita, nullptr, 0) &&
                  CreatePipe(&filhoLeitura, &m_hEscrita, nullptr, 0) && TornaHerdavel(filhoLeitura) &&
                  TornaHerdavel(filhoEscrita);
  if (iniciado) {
    char linha[32];
    // Handles 0x1C and 0x2C give "-pipe:0000001C;0000002C", 23 characters, which fits the buffer
    // with its terminator. This must follow TornaHerdavel, which replaces the handle values.
    std::snprintf(linha, sizeof linha, "-pipe:%08X;%08X", ValorDoHandle(filhoLeitura), ValorDoHandle(filhoEscrita));
    STARTUPINFOA inicio;
    inicio.cb = sizeof inicio;
    iniciado = CreateProcessA(programa, linha, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &inicio, &processo);
  }
  if (iniciado) {
    // Null when the child is already gone: there is nothing left to end.
    m_hFilho = OpenProcess(PROCESS_TERMINATE, FALSE, processo.dwProcessId);
    // Set only after a successful start, since Fecha clears it. On the child's side it stays
    // false, so a child waits for its next command without limit.
    m_esperaLimitada = true;
    m_esperaMs = EsperaDoFilhoMs();
  }
  // Saved before the closing calls below, which may change the last error.
  const DWORD erro = GetLastError();
  // The parent must give up its copies of the child's ends. With filhoEscrita still open here, the
  // pipe would keep a writer after the child ended, and a read would never see the end.
  FechaSeAberto(filhoLeitura);
  FechaSeAberto(filhoEscrita);
  FechaSeAberto(processo.hThread);
  FechaSeAberto(processo.hProcess);
  // Without a child nobody is at the other ends: the object stays closed.
  if (!iniciado)
    Fecha();
  SetLastError(iniciado ? ERROR_SUCCESS : erro);
  return iniciado;
}

// The arguments are taken in order and the first one that decides ends the search: "-NoAttach", in
// any letter case, or a pair of pipe values. A pair that cannot be adopted answers FALSE without
// falling back to the registry.
BOOL CCanalIpc::ConectaPai()
{
  Fecha();
  for (const std::string& argumento : ArgumentosProcessoAtual()) {
    if (IgualSemCaixa(argumento, kSemAnexar))
      return FALSE;
    unsigned leitura = 0;
    unsigned escrita = 0;
    if (std::sscanf(argumento.c_str(), "-pipe:%x;%x", &leitura, &escrita) == 2) {
      m_hLeitura = AdotaPipeHerdado(leitura);
      m_hEscrita = AdotaPipeHerdado(escrita);
      // One end may have been adopted without the other; Fecha releases it so that the object is
      // not left half open.
      if (!EstaAberto())
        Fecha();
      return EstaAberto() ? TRUE : FALSE;
    }
  }
  return IsDebuggerPresent() ? PublicaNoRegistro() : FALSE;
}

#ifdef NDEBUG

BOOL CCanalIpc::PublicaNoRegistro() { return FALSE; }
BOOL CCanalIpc::ConectaPeloRegistro() { return FALSE; }

#else

namespace {

HANDLE HandleDoValor(DWORD valor) { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(valor)); }

}  // namespace

// Makes the same crossed pair of pipes as IniciaFilho, but in the child, and leaves the parent's
// ends in the registry for ConectaPeloRegistro to collect.
BOOL CCanalIpc::PublicaNoRegistro()
{
  Fecha();
  // The parent's ends stay open in this process until it ends.
  HANDLE paiEscrita = nullptr;
  HANDLE paiLeitura = nullptr;
  if (!CreatePipe(&m_hLeitura, &paiEscrita, nullptr, 0) || !CreatePipe(&paiLeitura, &m_hEscrita, nullptr, 0)) {
    // Here the second pipe was not made, so paiEscrita is the one parent's end that may be open.
    FechaSeAberto(paiEscrita);
    Fecha();
    return FALSE;
  }
  CChaveRegistro chave;
  const DWORD escrita = ValorDoHandle(paiEscrita);
  const DWORD leitura = ValorDoHandle(paiLeitura);
  if (chave.CriaUsuario(nullptr) != ERROR_SUCCESS || chave.GravaDWORD(kValorIdFilho, GetCurrentProcessId()) != 0 ||
      chave.GravaBinario(kValorEscritaPai, reinterpret_cast<const BYTE*>(&escrita), sizeof escrita) != 0 ||
      chave.GravaBinario(kValorLeituraPai, reinterpret_cast<const BYTE*>(&leitura), sizeof leitura) != 0) {
    FechaSeAberto(paiEscrita);
    FechaSeAberto(paiLeitura);
    Fecha();
    return FALSE;
  }
  return TRUE;
}

BOOL CCanalIpc::ConectaPeloRegistro()
{
  Fecha();
  CChaveRegistro chave;
  // Opened for writing because the three values are deleted further down.
  if (chave.AbreUsuario(nullptr, TRUE) != ERROR_SUCCESS)
    return FALSE;
  // 0 stands for nothing published, so the parent gives up before touching the other values.
  const DWORD idFilho = chave.LeDWORD(kValorIdFilho, 0);
  if (idFilho == 0)
    return FALSE;
  DWORD leitura = 0;
  DWORD escrita = 0;
  DWORD tamanho = sizeof leitura;
  chave.LeBinario(kValorLeituraPai, reinterpret_cast<BYTE*>(&leitura), &tamanho);
  // LeBinario uses the size as input and output, so it is set again before the second read.
  tamanho = sizeof escrita;
  chave.LeBinario(kValorEscritaPai, reinterpret_cast<BYTE*>(&escrita), &tamanho);
  // Deleted before the pipes are opened, so that one publication serves one attempt, whether it
  // succeeds or not.
  chave.ApagaValor(kValorIdFilho);
  chave.ApagaValor(kValorLeituraPai);
  chave.ApagaValor(kValorEscritaPai);

  // Only pipes of a process of this user are taken, and never closed there.
  m_hLeitura = AbrePipeDeOutroProcesso(idFilho, HandleDoValor(leitura), false);
  m_hEscrita = AbrePipeDeOutroProcesso(idFilho, HandleDoValor(escrita), true);
  if (!EstaAberto())
    Fecha();
  return EstaAberto() ? TRUE : FALSE;
}

#endif

// The whole text must be a number within range: "30" gives 30000, while "30s", "0", "86401" and an
// unset variable all give 300000. The upper limit gives 86,400,000 ms, which still fits the int
// that poll takes.
DWORD CCanalIpc::EsperaDoFilhoMs()
{
  const char* valor = std::getenv(kVariavelEspera);
  const std::string_view texto(valor != nullptr ? valor : "");
  DWORD segundos = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), segundos);
  const bool valido = erro == std::errc() && fim == texto.data() + texto.size() && segundos >= 1 &&
                      segundos <= kMaiorEsperaSegundos;
  return (valido ? segundos : kEsperaPadraoSegundos) * 1000;
}

// Clearing the limit returns the object to its initial waiting mode; m_esperaMs may keep its old
// value because it is read only while the limit is on.
void CCanalIpc::Fecha()
{
  FechaSeAberto(m_hLeitura);
  FechaSeAberto(m_hEscrita);
  FechaSeAberto(m_hFilho);
  m_esperaLimitada = false;
}

void CCanalIpc::TerminaFilho()
{
  // The child is reaped where it was started.
  if (m_hFilho != nullptr)
    TerminateProcess(m_hFilho, static_cast<UINT>(-1));
  Fecha();
}

// A true result means only that the caller may go on: poll also reports a closed or failed pipe as
// ready, and the read or write that follows then finds the failure.
bool CCanalIpc::AguardaPipe(HANDLE pipe, bool paraEscrita, DWORD inicio)
{
  if (!m_esperaLimitada)
    return true;
  const std::shared_ptr<ObjetoKernel> objeto = ObjetoKernelDe(pipe);
  if (!objeto)
    return true;  // the read or write that follows fails on it
  pollfd espera{objeto->Descritor(), static_cast<short>(paraEscrita ? POLLOUT : POLLIN), 0};
  while (true) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32. The remainder is worked out again on each turn, so interrupted polls do not
    // lengthen the wait.
    const DWORD passados = GetTickCount() - inicio;
    // With no time left poll is still called with 0, so data that is already there is accepted.
    const DWORD resta = passados < m_esperaMs ? m_esperaMs - passados : 0;
    const int prontos = ::poll(&espera, 1, static_cast<int>(resta));
    if (prontos > 0 || (prontos < 0 && errno != EINTR))
      return true;
    if (prontos == 0)
      break;
  }
  TerminaFilho();
  // Set after TerminaFilho, whose calls could replace the error.
  SetLastError(kErroPrazoEsgotado);
  return false;
}

// The clock starts anew for each value, so a long exchange is limited per value and not as a
// whole.
BOOL CCanalIpc::Le(void* destino, DWORD quantos) { return LeDesde(destino, quantos, GetTickCount()); }

// A pipe may deliver fewer bytes than asked, so the loop continues from total under the same
// starting tick. A read of 0 bytes means the other side has ended; on failure the destination may
// hold a partial value.
BOOL CCanalIpc::LeDesde(void* destino, DWORD quantos, DWORD inicio)
{
  auto* bytes = static_cast<char*>(destino);
  DWORD total = 0;
  while (total < quantos) {
    DWORD lidos = 0;
    if (m_hLeitura == nullptr || !AguardaPipe(m_hLeitura, false, inicio) ||
        !ReadFile(m_hLeitura, bytes + total, quantos - total, &lidos, nullptr) || lidos == 0)
      return FALSE;
    total += lidos;
  }
  return TRUE;
}

BOOL CCanalIpc::Escreve(const void* origem, DWORD quantos)
{
  const DWORD inicio = GetTickCount();
  const auto* bytes = static_cast<const char*>(origem);
  DWORD total = 0;
  // Runs at least once, so that even a write of 0 bytes checks the handle. With a limited wait,
  // 10000 bytes go out as 4096, 4096 and 1808, each after its own poll but all against one
  // starting tick.
  do {
    if (m_hEscrita == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (!AguardaPipe(m_hEscrita, true, inicio))
      return FALSE;
    // With a limited wait, no more than the pipe takes without blocking.
    const DWORD bloco = m_esperaLimitada ? std::min(quantos - total, kBlocoPipe) : quantos - total;
    DWORD gravados = 0;
    if (!WriteFile(m_hEscrita, bytes + total, bloco, &gravados, nullptr) || gravados != bloco)
      return FALSE;
    total += bloco;
  } while (total < quantos);
  return TRUE;
}

// A received 0 and a failed read look the same to the caller.
int CCanalIpc::LeInteiro()
{
  std::int32_t valor = 0;
  return Le(&valor, sizeof valor) ? valor : 0;
}

DWORD CCanalIpc::LeSemSinal() { return static_cast<DWORD>(LeInteiro()); }

CString CCanalIpc::LeTexto()
{
  // One wait for the whole text, so a child cannot stretch it byte by byte.
  const DWORD inicio = GetTickCount();
  std::int32_t tamanho = 0;
  if (!LeDesde(&tamanho, sizeof tamanho, inicio))
    return CString();
  std::string texto;
  // A length of 150000 is read as 65536, 65536 and 18928 bytes. A zero or negative length skips
  // the loop, and a failure midway discards the part already read.
  while (static_cast<int>(texto.size()) < tamanho) {
    const std::size_t anterior = texto.size();
    const int bloco = std::min(kBlocoTexto, tamanho - static_cast<int>(anterior));
    texto.resize(anterior + static_cast<std::size_t>(bloco));
    if (!LeDesde(texto.data() + anterior, static_cast<DWORD>(bloco), inicio))
      return CString();
  }
  return CString(std::string_view(texto));
}

BOOL CCanalIpc::EscreveInteiro(int valor)
{
  const std::int32_t bytes = valor;
  return Escreve(&bytes, sizeof bytes);
}

BOOL CCanalIpc::EscreveInteiro(unsigned valor)
{
  const std::uint32_t bytes = valor;
  return Escreve(&bytes, sizeof bytes);
}

// A null text goes out as an empty one: just the length 0, with no bytes after it.
BOOL CCanalIpc::EscreveTexto(const char* texto)
{
  const int tamanho = texto != nullptr ? static_cast<int>(std::strlen(texto)) : 0;
  const BOOL comprimento = EscreveInteiro(tamanho);
  const BOOL bytes = tamanho > 0 ? Escreve(texto, static_cast<DWORD>(tamanho)) : comprimento;
  return comprimento && bytes ? TRUE : FALSE;
}

BOOL CCanalIpc::TornaHerdavel(HANDLE& handle)
{
  HANDLE herdavel = nullptr;
  const BOOL duplicado = DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &herdavel, 0, TRUE,
                                         DUPLICATE_CLOSE_SOURCE | DUPLICATE_SAME_ACCESS);
  // The old handle is closed either way.
  handle = herdavel;
  return duplicado;
}
