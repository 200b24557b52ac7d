/*
 * Checks the message queue of a thread: messages posted from another thread come out in order, and
 * WM_QUIT ends the loop with its wParam as the exit code. Unusable thread ids, a null MSG and
 * message filters are refused.
 */
#include "win32/FilaMensagens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "win32/LastError.h"

TEST(FilaMensagens, EntregaNaOrdemPostadaEAcabaNoWmQuit)
{
  // Taken outside the lambda, where the same call would give the id of the sender.
  const DWORD principal = GetCurrentThreadId();
  std::thread remetente([principal] {
    PostThreadMessageA(principal, WM_USER + 1, 10, 20);
    PostThreadMessageA(principal, WM_USER + 2, 0, 0);
    PostThreadMessageA(principal, WM_QUIT, 7, 0);
  });
  std::vector<UINT> recebidas;
  MSG msg;
  BOOL resposta = 0;
  // GetMessageA answers 0 for WM_QUIT and -1 for a failure; both leave the loop, so resposta is
  // checked afterwards to tell them apart.
  while ((resposta = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
    recebidas.push_back(msg.message);
    if (msg.message == WM_USER + 1) {
      EXPECT_EQ(msg.wParam, 10u);
      EXPECT_EQ(msg.lParam, 20);
    }
  }
  remetente.join();
  EXPECT_EQ(resposta, 0);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(recebidas, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST(FilaMensagens, ThreadSemFilaOuJaTerminadaRecusaAMensagem)
{
  std::atomic<DWORD> idTerminada{0};
  // Joined at once, so the id is stored and its thread is over before the loop uses it.
  std::thread([&idTerminada] { idTerminada = GetCurrentThreadId(); }).join();
  for (const DWORD id : {DWORD{0}, idTerminada.load()}) {
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageA(id, WM_QUIT, 0, 0)) << id;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID) << id;
  }
}

TEST(FilaMensagens, FiltrosEJanelasNaoSaoAtendidos)
{
  MSG msg;
  EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 1, 5), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FilaMensagens, PostQuitMessageEncerraOLacoDaPropriaThread)
{
  PostQuitMessage(3);
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 3u);
}
