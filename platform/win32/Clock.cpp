/*
 * Serves the Win32 time calls from the clock that an atomic pointer names: the system's at first,
 * a virtual one while it lives. Times travel as UTC counts of 100 ns since 1601 and become local
 * time or calendar fields only at the edge. A virtual clock puts itself in on construction and
 * puts the previous one back on destruction, so nested clocks must end in the reverse order of
 * their creation.
 */
#include "win32/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <stdexcept>

namespace {

constexpr UINT64 kUnidadesPorMilissegundo = 10'000;
// 134,774 days of 86,400 s, at 10,000,000 units a second.
constexpr UINT64 kUnidades1601Ate1970 = 116'444'736'000'000'000ULL;

class RelogioDoSistema : public Relogio {
public:
    UINT64 AgoraUtc() override {
        timespec agora{};
        clock_gettime(CLOCK_REALTIME, &agora);
        return kUnidades1601Ate1970 + static_cast<UINT64>(agora.tv_sec) * 10'000'000ULL +
               static_cast<UINT64>(agora.tv_nsec) / 100;
    }

    DWORD TickCount() override {
        timespec agora{};
        clock_gettime(CLOCK_MONOTONIC, &agora);
        // The cast keeps the low 32 bits, which makes the count wrap. 5 s and 250,000,000 ns give
        // 5250.
        return static_cast<DWORD>(static_cast<UINT64>(agora.tv_sec) * 1000 + static_cast<UINT64>(agora.tv_nsec) / 1'000'000);
    }

    void Dorme(DWORD milissegundos) override {
        timespec resta{static_cast<time_t>(milissegundos / 1000), static_cast<long>(milissegundos % 1000) * 1'000'000};
        // nanosleep stores the time left in the same struct, so after a signal the wait goes on
        // for the remainder only.
        while (nanosleep(&resta, &resta) != 0 && errno == EINTR) {
        }
    }
};

constinit RelogioDoSistema relogioDoSistema;
// The process clock: the system's, or the innermost RelogioVirtual alive.
constinit std::atomic<Relogio*> relogioAtual{&relogioDoSistema};

void ParaSystemTime(UINT64 valor, SYSTEMTIME* hora) {
    const FILETIME horaArquivo = FileTimeDeValor(valor);
    FileTimeToSystemTime(&horaArquivo, hora);
}

UINT64 UtcDeHoraLocal(const SYSTEMTIME& horaLocal) {
    FILETIME local{};
    FILETIME utc{};
    if (!SystemTimeToFileTime(&horaLocal, &local) || !LocalFileTimeToFileTime(&local, &utc)) {
        throw std::invalid_argument("RelogioVirtual: hora local inexistente");
    }
    return ValorFileTime(utc);
}

}  // namespace

DWORD GetTickCount() { return relogioAtual.load()->TickCount(); }

void Sleep(DWORD milissegundos) { relogioAtual.load()->Dorme(milissegundos); }

void GetSystemTime(SYSTEMTIME* horaUtc) { ParaSystemTime(relogioAtual.load()->AgoraUtc(), horaUtc); }

void GetLocalTime(SYSTEMTIME* horaLocal) {
    const FILETIME utc = FileTimeDeValor(relogioAtual.load()->AgoraUtc());
    FILETIME local{};
    FileTimeToLocalFileTime(&utc, &local);
    ParaSystemTime(ValorFileTime(local), horaLocal);
}

// The conversion runs before the exchange, by member order, so a throw leaves the process clock as
// it was.
RelogioVirtual::RelogioVirtual(const SYSTEMTIME& horaLocal, DWORD tickInicial)
    : agoraUtc_(UtcDeHoraLocal(horaLocal)), tick_(tickInicial), anterior_(relogioAtual.exchange(this)) {}

RelogioVirtual::~RelogioVirtual() { relogioAtual.store(anterior_); }

void RelogioVirtual::DefineHoraLocal(const SYSTEMTIME& horaLocal) {
    // Converted before the lock and the store, so a local time that does not exist throws and
    // changes nothing.
    const UINT64 utc = UtcDeHoraLocal(horaLocal);
    const std::lock_guard<std::mutex> trava(mutex_);
    agoraUtc_ = utc;
}

void RelogioVirtual::DefineTickCount(DWORD tick) {
    const std::lock_guard<std::mutex> trava(mutex_);
    tick_ = tick;
}

UINT64 RelogioVirtual::AgoraUtc() {
    const std::lock_guard<std::mutex> trava(mutex_);
    return agoraUtc_;
}

DWORD RelogioVirtual::TickCount() {
    const std::lock_guard<std::mutex> trava(mutex_);
    return tick_;
}

void RelogioVirtual::Dorme(DWORD milissegundos) {
    const std::lock_guard<std::mutex> trava(mutex_);
    // The 64-bit constant widens the product. 500 ms adds 5,000,000 units here and 500 to the tick
    // count.
    agoraUtc_ += milissegundos * kUnidadesPorMilissegundo;
    tick_ += milissegundos;  // wraps as the real count does
}
