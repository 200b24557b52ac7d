// The message queue of each thread that owns windows: messages posted to
// its windows, messages other threads send to them (the sender waits until
// the owner has handled it), and timers on the platform's clock (a test's
// virtual clock makes them due by Sleep).
//
//   PostMessage(caixa, WM_CHAR, 'a', 0);          // from any thread
//   LRESULT r = SendMessage(caixa, WM_GETTEXTLENGTH, 0, 0);
//   SetTimer(caixa, 1, 300);                      // WM_TIMER 300 ms later
//   MSG msg;
//   while (PegaMensagem(msg)) DispatchMessage(msg);
#pragma once

#include <cstdint>

#include "mfc/Mensagens.h"

using UINT_PTR = std::uintptr_t;

// On the owner's thread, calls the window procedure at once. From another
// thread, queues it for the owner and waits until the owner's pump has
// handled it (the owner's answer is returned); while it waits, messages
// other threads send to the sender's own windows are handled. 0 for a
// handle that is not a window, and when the window is destroyed or its
// thread ends before the message is handled.
LRESULT SendMessage(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread. FALSE when it is not a window.
BOOL PostMessage(HWND janela, UINT mensagem, WPARAM wParam, LPARAM lParam);

// A timer of the window: WM_TIMER with the id whenever the period has passed
// and the queue has nothing else. A second SetTimer with the same id
// restarts it. Answers the id (0 when the window is not one).
UINT_PTR SetTimer(HWND janela, UINT_PTR id, UINT milissegundos);
BOOL KillTimer(HWND janela, UINT_PTR id);

// Takes the calling thread's next message without waiting: messages sent
// from other threads are handled on the spot first (and not returned),
// then the oldest posted message, then a due timer. false when none is left.
bool PegaMensagem(MSG& msg);
// Waits in real time, at most `milissegundos`, for a message from another
// thread (sent or posted); true when one is waiting.
bool AguardaMensagem(DWORD milissegundos);
// The time (tick count) of the calling thread's last message taken.
DWORD GetMessageTime();
// Calls the procedure of the message's window; 0 when it is gone.
LRESULT DispatchMessage(const MSG& msg);
// Makes the calling thread's queue (windows do it when they are made).
void PreparaFila();
// A window being destroyed: its posted messages are dropped and senders
// still waiting on it get 0.
void DescartaMensagensDe(HWND janela);
// Whether the calling thread has a posted message or a due timer waiting.
bool HaMensagemNaFila();
