#include "com/EscutaClasse.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "com/AcessoLocal.h"
#include "com/AtendimentoConexao.h"
#include "com/PastaSockets.h"

struct EscutaClasse::Conexao {
  SocketLocal socket;
  std::atomic<bool> terminou{false};
  std::unique_ptr<LinhaExecucao> linha;
};

EscutaClasse::EscutaClasse(REFCLSID clsid, FabricaObjeto fabrica) : clsid_(clsid), fabrica_(std::move(fabrica)) {}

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

void EscutaClasse::Encerra()
{
  if (linha_) {
    const std::uint64_t um = 1;
    [[maybe_unused]] const ssize_t escritos = ::write(aviso_, &um, sizeof um);
    linha_->Encerra();
    linha_.reset();
  }
  if (escuta_.Valido()) {
    ::unlink(caminho_.c_str());
    escuta_ = SocketLocal();
  }
  for (const std::shared_ptr<Conexao>& conexao : TerminadasOuTodas(true))
    EncerraConexao(conexao);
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
  for (;;) {
    pollfd esperas[2] = {{escuta_.Fd(), POLLIN, 0}, {aviso_, POLLIN, 0}};
    if (::poll(esperas, 2, -1) == -1) {
      if (errno == EINTR)
        continue;
      return;
    }
    if (esperas[1].revents != 0)
      return;
    if (esperas[0].revents != 0)
      Aceita();
    for (const std::shared_ptr<Conexao>& conexao : TerminadasOuTodas(false))
      EncerraConexao(conexao);
  }
}

void EscutaClasse::Aceita()
{
  SocketLocal aceito(::accept4(escuta_.Fd(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!aceito.Valido() || !PeerAdmitido(aceito.Fd()))
    return;
  auto conexao = std::make_shared<Conexao>();
  conexao->socket = std::move(aceito);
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

// Wakes the connection's thread and waits for it (leaves it to finish when
// it is the calling thread).
void EscutaClasse::EncerraConexao(const std::shared_ptr<Conexao>& conexao)
{
  conexao->socket.Interrompe();
  conexao->linha->Encerra();
}
