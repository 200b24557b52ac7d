// Fuzz support: what the report server does with the bytes a client sends.
// They go through a socket as a client's stream; the server's end is served
// by AtendeConexao with the report stub, on an object that reads each text
// of the record up to its terminator (as the reports' CString does).
// Replies are read and dropped on the client's end. Nothing may crash,
// read out of bounds, or stay allocated once the connection is over.
//
//   RegistraMarshalRelatorio();
//   EXPECT_TRUE(ExercitaQuadroRelatorio(bytes));   // false: texts or objects left alive
//   std::vector<std::vector<BYTE>> sementes = SementesQuadroRelatorio();
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "com/AtendimentoConexao.h"
#include "com/ObjetoCom.h"
#include "com/Quadros.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/relatorio/MarshalRelatorio.h"

// The largest input a run takes (larger ones are cut).
constexpr std::size_t MAIOR_ENTRADA_FUZZ = 64u * 1024u;

class LeitorDeTextos final : public ObjetoCom<LeitorDeTextos, IQVZR_Relatorio> {
 public:
  inline static std::atomic<LONG> vivos{0};
  inline static std::atomic<std::size_t> caracteres{0};

  LeitorDeTextos() { ++vivos; }
  static const IID& IidInterface() { return IID_IQVZR_Relatorio; }

  HRESULT GeraRelatorio(REG_VEDROLPS* pedido) override
  {
    for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS)
      if (const BSTR valor = (pedido->*texto).Resolve(); valor != nullptr)
        caracteres += std::char_traits<OLECHAR>::length(valor);
    pedido->iNumeroLivro = 7;
    return S_OK;
  }

 private:
  friend class ObjetoCom<LeitorDeTextos, IQVZR_Relatorio>;
  ~LeitorDeTextos() { --vivos; }
};

inline HRESULT CriaLeitorDeTextos(IUnknown*, REFIID iid, void** objeto)
{
  auto* novo = new LeitorDeTextos;
  const HRESULT resultado = novo->QueryInterface(iid, objeto);
  novo->Release();
  return resultado;
}

// One thread, for the whole run, that reads and drops the replies of one
// connection at a time (a thread per input made the run slow).
class DescartaRespostas {
 public:
  DescartaRespostas() : linha_([this] { Laco(); }) {}
  ~DescartaRespostas()
  {
    {
      const std::lock_guard<std::mutex> trava(mutex_);
      fim_ = true;
    }
    mudou_.notify_all();
    linha_.join();
  }
  DescartaRespostas(const DescartaRespostas&) = delete;
  DescartaRespostas& operator=(const DescartaRespostas&) = delete;

  // Starts reading `fd` until its peer ends.
  void Comeca(int fd)
  {
    {
      const std::lock_guard<std::mutex> trava(mutex_);
      fd_ = fd;
    }
    mudou_.notify_all();
  }
  // Waits until that end came.
  void Espera()
  {
    std::unique_lock<std::mutex> trava(mutex_);
    mudou_.wait(trava, [this] { return fd_ < 0; });
  }

 private:
  void Laco()
  {
    std::unique_lock<std::mutex> trava(mutex_);
    for (;;) {
      mudou_.wait(trava, [this] { return fim_ || fd_ >= 0; });
      if (fim_)
        return;
      const int fd = fd_;
      trava.unlock();
      BYTE resposta[4096];
      while (::recv(fd, resposta, sizeof resposta, 0) > 0) {
      }
      trava.lock();
      fd_ = -1;
      mudou_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable mudou_;
  int fd_ = -1;
  bool fim_ = false;
  std::thread linha_;
};

inline bool ExercitaQuadroRelatorio(std::span<const BYTE> entrada)
{
  if (entrada.size() > MAIOR_ENTRADA_FUZZ)
    entrada = entrada.first(MAIOR_ENTRADA_FUZZ);
  const LONG bstrsAntes = BstrsVivos();
  const LONG handlesAntes = TabelaHandles::Vivos();
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    return false;
  SocketLocal cliente(fds[0]);
  SocketLocal servidor(fds[1]);
  // The whole input waits in the socket (it fits); the replies are drained.
  if (!cliente.EnviaTudo(entrada.data(), entrada.size()) || ::shutdown(cliente.Fd(), SHUT_WR) != 0)
    return false;
  static DescartaRespostas descarta;
  descarta.Comeca(cliente.Fd());
  AtendeConexao(servidor, CLSID_QVZR_Relatorio, CriaLeitorDeTextos);
  servidor.Interrompe();
  descarta.Espera();
  return BstrsVivos() == bstrsAntes && TabelaHandles::Vivos() == handlesAntes && LeitorDeTextos::vivos == 0;
}

// Streams a client may send: hello, calls and release, with texts of every
// kind, an odd-length text and a call with bytes left over.
inline std::vector<std::vector<BYTE>> SementesQuadroRelatorio()
{
  auto ola = [] {
    EscritaQuadro escrita;
    escrita.Guid(CLSID_QVZR_Relatorio);
    escrita.Guid(IID_IQVZR_Relatorio);
    return MontaQuadro(Quadro{METODO_OLA, 1, escrita.Solta()});
  };
  auto chamada = [](const REG_VEDROLPS& pedido, std::size_t sobra) {
    EscritaQuadro escrita;
    escrita.U32(3);  // GeraRelatorio
    EscrevePedidoRelatorio(escrita, pedido);
    for (std::size_t i = 0; i < sobra; ++i)
      escrita.U8(0xAB);
    return MontaQuadro(Quadro{METODO_CHAMADA, 2, escrita.Solta()});
  };
  const std::vector<BYTE> liberacao = MontaQuadro(Quadro{METODO_LIBERACAO, 3, {}});
  auto junta = [](std::initializer_list<std::vector<BYTE>> partes) {
    std::vector<BYTE> tudo;
    for (const std::vector<BYTE>& parte : partes)
      tudo.insert(tudo.end(), parte.begin(), parte.end());
    return tudo;
  };

  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 22;
  pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
  pedido.bsArquivo.Guarda(SysAllocString(u"cadastro.txt"));
  pedido.bsRazaoSocial.Guarda(SysAllocString(u"Razão Social Ltda"));
  pedido.bsContas.Guarda(SysAllocString(u""));
  std::vector<std::vector<BYTE>> sementes;
  sementes.push_back(junta({ola(), chamada(pedido, 0), liberacao}));
  sementes.push_back(junta({ola(), chamada(pedido, 5), chamada(pedido, 0)}));
  pedido.bsModelo.Guarda(SysAllocStringByteLen("abc", 3));
  sementes.push_back(junta({ola(), chamada(pedido, 0)}));
  LiberaTextos(pedido);
  for (BstrSlot REG_VEDROLPS::* texto : TEXTOS_VEDROLPS)
    (pedido.*texto).Guarda(SysAllocString(u"x"));
  sementes.push_back(junta({chamada(pedido, 0), ola(), ola(), chamada(pedido, 0), liberacao, chamada(pedido, 0)}));
  LiberaTextos(pedido);
  return sementes;
}
