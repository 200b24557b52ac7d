#include "com/EscutaClasse.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "com/AcessoLocal.h"
#include "com/AtendimentoConexao.h"
#include "com/PastaSockets.h"
#include "com/Quadros.h"

namespace {

// How often a full listener looks for a free place, in milliseconds.
constexpr int ESPERA_VAGA = 20;
// The pause of a listener that found no descriptor for a new client.
constexpr int PAUSA_SEM_DESCRITORES = 100;

bool FaltouRecurso(int erro) { return erro == EMFILE || erro == ENFILE || erro == ENOBUFS || erro == ENOMEM; }

// Tells the client at once that it is not served; never waits on it.
void Recusa(SocketLocal& socket)
{
  const int fd = socket.Fd();
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  EscritaQuadro recusa;
  recusa.I32(RPC_E_SERVIDOR_OCUPADO);
  EnviaQuadro(socket, Quadro{METODO_RECUSA, 0, recusa.Solta()});
}

}  // namespace

struct EscutaClasse::Conexao {
  SocketLocal socket;
  uid_t uid = 0;
  std::atomic<bool> terminou{false};
  std::unique_ptr<LinhaExecucao> linha;
};

EscutaClasse::EscutaClasse(REFCLSID clsid, FabricaObjeto fabrica)
    : clsid_(clsid), fabrica_(std::move(fabrica)), limites_(LimitesConexaoDoAmbiente())
{
}

HRESULT EscutaClasse::Inicia(REFCLSID clsid, FabricaObjeto fabrica, std::unique_ptr<EscutaClasse>& escuta)
{
  std::unique_ptr<EscutaClasse> nova(new EscutaClasse(clsid, std::move(fabrica)));
  if (const HRESULT resultado = CaminhoSocketDaClasse(clsid, nova->caminho_); FAILED(resultado))
    return resultado;
  if (const HRESULT resultado = EscutaSocketLocal(nova->caminho_, nova->escuta_); FAILED(resultado))
    return resultado;
  nova->aviso_ = ::eventfd(0, EFD_CLOEXEC);
  if (nova->aviso_ < 0)
    return E_FAIL;
  EscutaClasse* const propria = nova.get();
  nova->linha_ = LinhaExecucao::Inicia([propria] { propria->Escuta(); }, PILHA_CONEXAO);
  if (!nova->linha_)
    return E_FAIL;
  escuta = std::move(nova);
  return S_OK;
}

EscutaClasse::~EscutaClasse()
{
  Encerra();
  if (aviso_ >= 0)
    ::close(aviso_);
}

void EscutaClasse::ParaEscuta(bool suspender)
{
  const std::lock_guard<std::mutex> trava(mutexLinha_);
  if (!linha_)
    return;
  suspender_ = suspender;
  const std::uint64_t um = 1;
  [[maybe_unused]] const ssize_t escritos = ::write(aviso_, &um, sizeof um);
  linha_->Encerra();
  linha_.reset();
}

void EscutaClasse::Suspende() { ParaEscuta(true); }

std::size_t EscutaClasse::ConexoesAbertas()
{
  const std::lock_guard<std::mutex> trava(mutex_);
  return static_cast<std::size_t>(std::count_if(conexoes_.begin(), conexoes_.end(),
                                                [](const std::shared_ptr<Conexao>& conexao) { return !conexao->terminou; }));
}

void EscutaClasse::Encerra()
{
  ParaEscuta(false);
  if (escuta_.Valido()) {
    ::unlink(caminho_.c_str());
    escuta_ = SocketLocal();
  }
  for (const std::shared_ptr<Conexao>& conexao : TerminadasOuTodas(true))
    EncerraConexao(conexao);
}

// A connection whose client hung up no longer counts, though its thread
// may still be freeing what the client let go of.
std::size_t EscutaClasse::ConexoesDoUsuario(uid_t uid)
{
  const std::lock_guard<std::mutex> trava(mutex_);
  return static_cast<std::size_t>(
      std::count_if(conexoes_.begin(), conexoes_.end(), [uid](const std::shared_ptr<Conexao>& conexao) {
        return !conexao->terminou && conexao->uid == uid && !conexao->socket.PeerSaiu();
      }));
}

std::vector<std::shared_ptr<EscutaClasse::Conexao>> EscutaClasse::TerminadasOuTodas(bool todas)
{
  const std::lock_guard<std::mutex> trava(mutex_);
  std::vector<std::shared_ptr<Conexao>> tiradas;
  std::erase_if(conexoes_, [&](const std::shared_ptr<Conexao>& conexao) {
    if (!todas && !conexao->terminou)
      return false;
    tiradas.push_back(conexao);
    return true;
  });
  return tiradas;
}

void EscutaClasse::Escuta()
{
  bool semDescritores = false;
  for (;;) {
    for (const std::shared_ptr<Conexao>& conexao : TerminadasOuTodas(false))
      EncerraConexao(conexao);
    // Full, or out of descriptors: only the stop is watched, for a while.
    int espera = -1;
    if (ConexoesAbertas() >= limites_.maximo)
      espera = ESPERA_VAGA;
    else if (semDescritores)
      espera = PAUSA_SEM_DESCRITORES;
    semDescritores = false;
    pollfd esperas[2] = {{aviso_, POLLIN, 0}, {escuta_.Fd(), POLLIN, 0}};
    if (::poll(esperas, espera < 0 ? 2 : 1, espera) == -1) {
      if (errno == EINTR)
        continue;
      return;
    }
    if (esperas[0].revents != 0) {
      if (suspender_)
        EsvaziaFilaEFecha();
      return;
    }
    if (espera < 0 && esperas[1].revents != 0)
      semDescritores = !Aceita();
  }
}

bool EscutaClasse::Aceita()
{
  SocketLocal aceito(::accept4(escuta_.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!aceito.Valido())
    return !FaltouRecurso(errno);
  Admite(std::move(aceito));
  return true;
}

void EscutaClasse::Admite(SocketLocal aceito)
{
  uid_t uid = 0;
  if (!PeerAdmitido(aceito.Fd(), &uid))
    return;  // closed before a byte is read
  if (ConexoesDoUsuario(uid) >= limites_.maximoPorUsuario) {
    Recusa(aceito);
    return;
  }
  Atende(std::move(aceito), uid);
}

void EscutaClasse::Atende(SocketLocal aceito, uid_t uid)
{
  if (!aceito.LimitaEsperas(limites_.esperaMilissegundos) ||
      !aceito.PoePrazo(limites_.esperaPrimeiroQuadroMilissegundos))
    return;
  auto conexao = std::make_shared<Conexao>();
  conexao->socket = std::move(aceito);
  conexao->uid = uid;
  const std::lock_guard<std::mutex> trava(mutex_);
  // The thread keeps its own reference and a copy of the factory, so it
  // may outlive the listener when it is the one that revoked the class.
  conexao->linha = LinhaExecucao::Inicia(
      [conexao, clsid = clsid_, fabrica = fabrica_] {
        AtendeConexao(conexao->socket, clsid, fabrica);
        conexao->socket.Interrompe();  // the client sees the end at once
        conexao->terminou = true;
      },
      PILHA_CONEXAO);
  if (conexao->linha)
    conexoes_.push_back(std::move(conexao));
}

void EscutaClasse::EsvaziaFilaEFecha()
{
  // No client finds the socket from now on; those already queued are taken.
  ::unlink(caminho_.c_str());
  const int fd = escuta_.Fd();
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0) {
    for (;;) {
      SocketLocal aceito(::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
      if (!aceito.Valido()) {
        if (errno == EINTR || errno == ECONNABORTED)
          continue;
        break;
      }
      Admite(std::move(aceito));
    }
  }
  escuta_ = SocketLocal();
}

// Wakes the connection's thread and waits for it (leaves it to finish when
// it is the calling thread).
void EscutaClasse::EncerraConexao(const std::shared_ptr<Conexao>& conexao)
{
  conexao->socket.Interrompe();
  conexao->linha->Encerra();
}
