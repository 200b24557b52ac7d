/*
 * Turns each client call into one request frame and one reply frame on the socket. Ola and Chama
 * only build the payload; Troca holds the mutex for the whole round trip, so requests and replies
 * of different threads cannot mix. A refusal or a reply that does not match its request sets
 * desconectado_ for good, and later calls, like the destructor, then send nothing.
 */
#include "com/CanalCliente.h"

#include <utility>

#include "com/Quadros.h"

CanalCliente::CanalCliente(SocketLocal socket) : socket_(std::move(socket)) {}

CanalCliente::~CanalCliente()
{
  if (!desconectado_)
    EnviaQuadro(socket_, Quadro{METODO_LIBERACAO, ++ultimaChamada_, {}});
}

HRESULT CanalCliente::Ola(REFCLSID clsid, REFIID iid)
{
  EscritaQuadro escrita;
  escrita.Guid(clsid);
  escrita.Guid(iid);
  std::vector<BYTE> saida;
  return Troca(METODO_OLA, escrita.Solta(), saida);
}

HRESULT CanalCliente::Chama(DWORD metodo, const std::vector<BYTE>& argumentos, std::vector<BYTE>& saida)
{
  EscritaQuadro escrita;
  escrita.U32(metodo);
  escrita.Bytes(argumentos.data(), argumentos.size());
  return Troca(METODO_CHAMADA, escrita.Solta(), saida);
}

HRESULT CanalCliente::Troca(WORD metodo, std::vector<BYTE> dados, std::vector<BYTE>& saida)
{
  saida.clear();
  const std::lock_guard<std::mutex> trava(mutex_);
  if (desconectado_)
    return RPC_E_DISCONNECTED;
  const Quadro pedido{metodo, ++ultimaChamada_, std::move(dados)};
  // A server that refused the connection may have closed it before the
  // request went: its refusal is read all the same.
  const bool enviado = EnviaQuadro(socket_, pedido);
  Quadro resposta;
  const bool recebido = RecebeQuadro(socket_, resposta) == SocketLocal::Leitura::Completa;
  LONG resultado = 0;
  LeituraQuadro leitura(resposta.dados);
  if (recebido && resposta.metodo == METODO_RECUSA && leitura.I32(resultado) && FAILED(resultado)) {
    desconectado_ = true;
    socket_.Interrompe();
    return resultado;
  }
  // A normal reply fails the METODO_RECUSA test above before I32 runs, so the reader is still at
  // the start and takes the leading result here.
  const bool valida = enviado && recebido && resposta.metodo == pedido.metodo &&
                      resposta.idChamada == pedido.idChamada && leitura.I32(resultado);
  if (!valida) {
    desconectado_ = true;
    socket_.Interrompe();
    return RPC_E_DISCONNECTED;
  }
  // The result stands in front of the data: a 12-byte reply leaves 8 bytes in saida.
  saida.assign(resposta.dados.begin() + sizeof(LONG), resposta.dados.end());
  return resultado;
}
