// Frames of the local-server protocol, and the little-endian writer and
// reader of their contents.
//
// On the wire a frame is a 32-bit length (of what follows) and then: magic
// "TVSL", protocol version (16 bits), method (16 bits: 1 hello, 2 call,
// 3 release, 4 refusal), call id (32 bits) and the payload. Every number is
// little-endian. A text (BSTR) is its 32-bit byte length, or 0xFFFFFFFF for
// null, followed by its UTF-16LE bytes. A reply carries the method and call
// id of its request; its payload opens with the HRESULT. A refusal is the
// server's only frame on a connection it will not serve, sent unasked
// (call id 0) before it closes it; its payload is the HRESULT.
//
//   EscritaQuadro escrita;  escrita.U32(3);  escrita.Bstr(texto);
//   EnviaQuadro(socket, Quadro{METODO_CHAMADA, 7, escrita.Solta()});
//   Quadro resposta;
//   if (RecebeQuadro(socket, resposta) == SocketLocal::Leitura::Completa) {
//     LeituraQuadro leitura(resposta.dados);  LONG hr = 0;  leitura.I32(hr); ...
//   }
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "com/BstrPtr.h"
#include "com/Guid.h"
#include "com/SocketLocal.h"
#include "win32/WinTypes.h"

constexpr DWORD MAGICA_QUADRO = 0x4C535654;  // "TVSL"
constexpr WORD VERSAO_PROTOCOLO = 1;
constexpr WORD METODO_OLA = 1;
constexpr WORD METODO_CHAMADA = 2;
constexpr WORD METODO_LIBERACAO = 3;
constexpr WORD METODO_RECUSA = 4;
// The refusal of a connection: its user has as many open as the server
// serves for one user (RPC_S_SERVER_TOO_BUSY).
constexpr HRESULT RPC_E_SERVIDOR_OCUPADO = MakeHResult(0x800706BB);
// The largest frame taken from a peer (length prefix excluded).
constexpr DWORD MAIOR_QUADRO = 64u * 1024u * 1024u;
// The largest frame a server takes from a client: a call with its record
// and texts.
constexpr DWORD MAIOR_PEDIDO = 16u * 1024u * 1024u;

struct Quadro {
  WORD metodo = 0;
  DWORD idChamada = 0;
  std::vector<BYTE> dados;
};

class EscritaQuadro {
 public:
  void U8(BYTE valor);
  void U16(WORD valor);
  void U32(DWORD valor);
  void I32(LONG valor);
  void Guid(REFGUID guid);
  void Bytes(const void* dados, std::size_t tamanho);
  // Null, or the text's byte length and bytes.
  void Bstr(BSTR texto);
  // A narrow text: its byte length and bytes.
  void Texto(std::string_view texto);

  const std::vector<BYTE>& Dados() const { return dados_; }
  std::vector<BYTE> Solta() { return std::move(dados_); }

 private:
  std::vector<BYTE> dados_;
};

// Reads a payload front to back. Every call answers false (and leaves its
// target untouched) when the bytes left do not hold what it reads.
class LeituraQuadro {
 public:
  explicit LeituraQuadro(std::span<const BYTE> dados) : dados_(dados) {}

  bool U8(BYTE& valor);
  bool U16(WORD& valor);
  bool U32(DWORD& valor);
  bool I32(LONG& valor);
  bool Guid(GUID& guid);
  bool Bytes(void* destino, std::size_t tamanho);
  // A new BSTR (or null); false also when memory runs out.
  bool Bstr(BstrPtr& texto);
  bool Texto(std::string& texto);

  std::size_t Restante() const { return dados_.size() - posicao_; }

 private:
  std::span<const BYTE> dados_;
  std::size_t posicao_ = 0;
};

// The frame's bytes on the wire, length prefix included.
std::vector<BYTE> MontaQuadro(const Quadro& quadro);
// The frame of the bytes after the length prefix; false for a wrong magic,
// version or a short header.
bool DecodificaQuadro(std::span<const BYTE> corpo, Quadro& quadro);

bool EnviaQuadro(SocketLocal& socket, const Quadro& quadro);
// Completa with the frame; Fechada when the peer closed between frames;
// Falha for a broken or malformed frame, one longer than `maior`, or a
// socket whose read wait ran out. The body is kept as it arrives, so a
// length prefix alone costs no memory.
SocketLocal::Leitura RecebeQuadro(SocketLocal& socket, Quadro& quadro, DWORD maior = MAIOR_QUADRO);
