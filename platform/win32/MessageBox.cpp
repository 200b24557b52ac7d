/*
 * Answers message boxes without showing them. MessageBoxA checks the style, then asks the calling
 * thread's answerer, or without one the script in force, and falls back on BotaoPadrao. The script
 * pointer is shared by the process and guarded by MutexRoteiro, while each script guards its own
 * answers and record with m_mutex. The answerer is thread-local and needs no lock.
 */
#include "win32/MessageBox.h"

#include <array>
#include <utility>

#include "win32/LastError.h"

namespace {

constexpr DWORD ERROR_INVALID_MSGBOX_STYLE = 1158;

struct Botoes {
  std::array<int, 3> ids;
  int quantos;
};

// The buttons of each box type, left to right; empty for an unknown type.
Botoes BotoesDoTipo(UINT estilo)
{
  switch (estilo & MB_TYPEMASK) {
    case MB_OK: return {{IDOK}, 1};
    case MB_OKCANCEL: return {{IDOK, IDCANCEL}, 2};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, 3};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, 3};
    case MB_YESNO: return {{IDYES, IDNO}, 2};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL}, 2};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, 3};
    default: return {{}, 0};
  }
}

// A function-local static is built on first use, so a script created during another file's static
// initialisation still finds its mutex ready.
std::mutex& MutexRoteiro()
{
  static std::mutex mutex;
  return mutex;
}

thread_local RespondenteDeCaixas* t_respondente = nullptr;

// The script in force; null when none.
RoteiroMensagens*& RoteiroAtual()
{
  static RoteiroMensagens* roteiro = nullptr;
  return roteiro;
}

}  // namespace

int BotaoPadrao(UINT estilo)
{
  const Botoes botoes = BotoesDoTipo(estilo);
  if (botoes.quantos == 0)
    return 0;
  // MB_DEFBUTTON3 (0x200) gives index 2: IDCANCEL for MB_YESNOCANCEL, while MB_YESNO has only two
  // buttons and falls back to index 0, IDYES.
  const int escolhido = static_cast<int>((estilo & MB_DEFMASK) >> 8);
  return botoes.ids[static_cast<std::size_t>(escolhido < botoes.quantos ? escolhido : 0)];
}

int MessageBoxA(HWND dono, LPCSTR texto, LPCSTR titulo, UINT estilo)
{
  if (BotoesDoTipo(estilo).quantos == 0) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  MensagemMostrada caixa;
  caixa.dono = dono;
  caixa.texto = texto != nullptr ? texto : "";
  caixa.titulo = titulo != nullptr ? titulo : "Error";
  caixa.estilo = estilo;

  if (RespondenteDeCaixas* respondente = t_respondente) {
    // The answerer runs before MutexRoteiro is taken, so it can itself create or destroy a
    // RoteiroMensagens without deadlock.
    const int resposta = respondente->Responde(caixa);
    caixa.resposta = resposta != 0 ? resposta : BotaoPadrao(estilo);
    std::lock_guard<std::mutex> trava(MutexRoteiro());
    if (RoteiroMensagens* roteiro = RoteiroAtual())
      roteiro->Guarda(caixa);
    return caixa.resposta;
  }
  // Held until Mostra returns, so a script's destructor, which needs the same mutex, cannot
  // complete while its box is being recorded. The lock order is MutexRoteiro first, then m_mutex.
  std::lock_guard<std::mutex> trava(MutexRoteiro());
  if (RoteiroMensagens* roteiro = RoteiroAtual())
    return roteiro->Mostra(std::move(caixa));
  return BotaoPadrao(estilo);
}

RespondenteDeCaixas* DefineRespondenteDaThread(RespondenteDeCaixas* respondente)
{
  return std::exchange(t_respondente, respondente);
}

std::string DescreveEstiloDaCaixa(UINT estilo)
{
  static const char* const tipos[] = {"MB_OK", "MB_OKCANCEL", "MB_ABORTRETRYIGNORE", "MB_YESNOCANCEL",
                                      "MB_YESNO", "MB_RETRYCANCEL", "MB_CANCELTRYCONTINUE"};
  static const char* const icones[] = {"", "|MB_ICONHAND", "|MB_ICONQUESTION", "|MB_ICONEXCLAMATION", "|MB_ICONASTERISK"};
  const UINT tipo = estilo & MB_TYPEMASK;
  const UINT icone = (estilo & MB_ICONMASK) >> 4;
  const UINT padrao = (estilo & MB_DEFMASK) >> 8;
  // A type of 7 or more reads "MB_?", an icon value above 4 is left out, and the modality bits are
  // not described.
  std::string texto = tipo < 7 ? tipos[tipo] : "MB_?";
  if (icone < 5) texto += icones[icone];
  if (padrao != 0) texto += "|MB_DEFBUTTON" + std::to_string(padrao + 1);
  return texto;
}

RoteiroMensagens::RoteiroMensagens(std::initializer_list<int> respostas) : m_respostas(respostas)
{
  std::lock_guard<std::mutex> trava(MutexRoteiro());
  m_anterior = RoteiroAtual();
  RoteiroAtual() = this;
}

RoteiroMensagens::~RoteiroMensagens()
{
  std::lock_guard<std::mutex> trava(MutexRoteiro());
  // Scripts must end in reverse order of creation, because the former one is put back without
  // checking that this script is still in force.
  RoteiroAtual() = m_anterior;
}

void RoteiroMensagens::Responde(int resposta)
{
  std::lock_guard<std::mutex> trava(m_mutex);
  m_respostas.push_back(resposta);
}

std::vector<MensagemMostrada> RoteiroMensagens::Mostradas() const
{
  // The copy is made under the lock, so the caller can read it while other threads show boxes.
  std::lock_guard<std::mutex> trava(m_mutex);
  return m_mostradas;
}

std::size_t RoteiroMensagens::RespostasPendentes() const
{
  std::lock_guard<std::mutex> trava(m_mutex);
  return m_respostas.size();
}

void RoteiroMensagens::Guarda(MensagemMostrada caixa)
{
  std::lock_guard<std::mutex> trava(m_mutex);
  m_mostradas.push_back(std::move(caixa));
}

int RoteiroMensagens::Mostra(MensagemMostrada caixa)
{
  std::lock_guard<std::mutex> trava(m_mutex);
  if (m_respostas.empty()) {
    caixa.resposta = BotaoPadrao(caixa.estilo);
  } else {
    caixa.resposta = m_respostas.front();
    m_respostas.pop_front();
  }
  m_mostradas.push_back(caixa);
  return caixa.resposta;
}
