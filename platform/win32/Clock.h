// The one clock of the platform: tick count, waiting and the current time.
// No other code reads the system clock. A test replaces the clock for its
// lifetime with a RelogioVirtual, whose Sleep advances time at once.
//
//   RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
//   Sleep(500 * 500);            // returns at once, 250 s later
//   SYSTEMTIME agora;
//   GetLocalTime(&agora);        // 05/03/2026 10:04:10
#pragma once

#include <mutex>

#include "win32/FileTime.h"
#include "win32/WinTypes.h"

// Milliseconds since an arbitrary start, in 32 bits: wraps after 49.7 days,
// so measure with unsigned differences.
DWORD GetTickCount();
void Sleep(DWORD milissegundos);
void GetLocalTime(SYSTEMTIME* horaLocal);
void GetSystemTime(SYSTEMTIME* horaUtc);

// What a clock gives: the UTC time as a FILETIME value, the tick count and
// waiting.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual UINT64 AgoraUtc() = 0;
    virtual DWORD TickCount() = 0;
    virtual void Dorme(DWORD milissegundos) = 0;
};

// While alive, the process clock. Time stands still except through Sleep
// (from any thread), which moves the time and the tick count together.
// Instances nest: the destructor gives back the clock that was in force.
class RelogioVirtual : public Relogio {
public:
    // Throws std::invalid_argument for a local time that does not exist.
    explicit RelogioVirtual(const SYSTEMTIME& horaLocal, DWORD tickInicial = 0);
    ~RelogioVirtual() override;
    RelogioVirtual(const RelogioVirtual&) = delete;
    RelogioVirtual& operator=(const RelogioVirtual&) = delete;

    void DefineHoraLocal(const SYSTEMTIME& horaLocal);
    void DefineTickCount(DWORD tick);

    UINT64 AgoraUtc() override;
    DWORD TickCount() override;
    void Dorme(DWORD milissegundos) override;

private:
    std::mutex mutex_;
    UINT64 agoraUtc_ = 0;
    DWORD tick_ = 0;
    Relogio* anterior_;
};
