/*
 * Turns frames and their contents into bytes and back, and moves whole frames over a local socket.
 * EnviaQuadro checks the size, lets MontaQuadro lay out prefix, header and payload through
 * EscritaQuadro, and hands the socket one buffer. RecebeQuadro goes the other way: prefix, size
 * check, body in pieces, then DecodificaQuadro. The reader's cursor moves only when a read
 * succeeds as a whole, and a frame reaches the caller only once it has been accepted.
 */
#include "com/Quadros.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Texts travel as the BSTR's own bytes, which are UTF-16LE on this host.
static_assert(std::endian::native == std::endian::little);

namespace {

// Keeps a null text apart from an empty one, which travels as length 0.
constexpr DWORD TEXTO_NULO = 0xFFFFFFFFu;
// 4 + 2 + 2 + 4 bytes; the length prefix counts these but not its own four.
constexpr std::size_t CABECALHO = 12;  // magic, version, method, call id
// The body is read in pieces of at most this size.
constexpr std::size_t PEDACO_LEITURA = 64u * 1024u;

}  // namespace

void EscritaQuadro::U8(BYTE valor) { dados_.push_back(valor); }

// Low byte first: 0x1234 goes out as 34 12. U32 does the same with halves, so the magic 0x4C535654
// leaves as 54 56 53 4C, the letters "TVSL" in order.
void EscritaQuadro::U16(WORD valor)
{
  U8(static_cast<BYTE>(valor));
  U8(static_cast<BYTE>(valor >> 8));
}

void EscritaQuadro::U32(DWORD valor)
{
  U16(static_cast<WORD>(valor));
  U16(static_cast<WORD>(valor >> 16));
}

void EscritaQuadro::I32(LONG valor) { U32(static_cast<DWORD>(valor)); }

void EscritaQuadro::Guid(REFGUID guid)
{
  // The first three fields are numbers and take the wire's byte order; Data4 is already a byte
  // array and goes as it is.
  U32(guid.Data1);
  U16(guid.Data2);
  U16(guid.Data3);
  Bytes(guid.Data4, sizeof guid.Data4);
}

void EscritaQuadro::Bytes(const void* dados, std::size_t tamanho)
{
  const auto* bytes = static_cast<const BYTE*>(dados);
  dados_.insert(dados_.end(), bytes, bytes + tamanho);
}

void EscritaQuadro::Bstr(BSTR texto)
{
  if (texto == nullptr) {
    U32(TEXTO_NULO);
    return;
  }
  // Counts bytes, not characters, and leaves out the terminator: a three-letter text sends 6 and
  // then six bytes.
  const UINT tamanho = SysStringByteLen(texto);
  U32(tamanho);
  Bytes(texto, tamanho);
}

void EscritaQuadro::Texto(std::string_view texto)
{
  U32(static_cast<DWORD>(texto.size()));
  Bytes(texto.data(), texto.size());
}

bool LeituraQuadro::Bytes(void* destino, std::size_t tamanho)
{
  // Compares with what is left instead of adding to the cursor, so a huge size cannot overflow the
  // sum.
  if (Restante() < tamanho)
    return false;
  // An empty span may have a null data pointer, which memcpy does not allow even for zero bytes.
  if (tamanho > 0)
    std::memcpy(destino, dados_.data() + posicao_, tamanho);
  posicao_ += tamanho;
  return true;
}

bool LeituraQuadro::U8(BYTE& valor) { return Bytes(&valor, 1); }

bool LeituraQuadro::U16(WORD& valor)
{
  BYTE bytes[2];
  if (!Bytes(bytes, sizeof bytes))
    return false;
  valor = static_cast<WORD>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool LeituraQuadro::U32(DWORD& valor)
{
  WORD baixo = 0;
  WORD alto = 0;
  // Checked up front for all four bytes; with three left, the first U16 would otherwise succeed
  // and leave the cursor halfway through the number.
  if (Restante() < 4 || !U16(baixo) || !U16(alto))
    return false;
  valor = DWORD{baixo} | (DWORD{alto} << 16);
  return true;
}

bool LeituraQuadro::I32(LONG& valor)
{
  DWORD bruto = 0;
  if (!U32(bruto))
    return false;
  valor = static_cast<LONG>(bruto);
  return true;
}

bool LeituraQuadro::Guid(GUID& guid)
{
  // This one check covers all 16 bytes, so the results of the reads below need no test.
  if (Restante() < sizeof(GUID))
    return false;
  GUID lido{};
  U32(lido.Data1);
  U16(lido.Data2);
  U16(lido.Data3);
  Bytes(lido.Data4, sizeof lido.Data4);
  guid = lido;
  return true;
}

bool LeituraQuadro::Bstr(BstrPtr& texto)
{
  // Kept so that a text whose bytes are missing gives its length back too.
  const std::size_t inicio = posicao_;
  DWORD tamanho = 0;
  if (!U32(tamanho))
    return false;
  if (tamanho == TEXTO_NULO) {
    texto.reset();
    return true;
  }
  BstrPtr lido;
  // The length is held against the bytes present before anything is allocated, so a false length
  // costs no memory.
  if (Restante() < tamanho ||
      !(lido = BstrPtr(SysAllocStringByteLen(reinterpret_cast<const char*>(dados_.data() + posicao_), tamanho)))) {
    posicao_ = inicio;
    return false;
  }
  posicao_ += tamanho;
  texto = std::move(lido);
  return true;
}

bool LeituraQuadro::Texto(std::string& texto)
{
  const std::size_t inicio = posicao_;
  DWORD tamanho = 0;
  if (!U32(tamanho))
    return false;
  if (Restante() < tamanho) {
    posicao_ = inicio;
    return false;
  }
  texto.assign(reinterpret_cast<const char*>(dados_.data() + posicao_), tamanho);
  posicao_ += tamanho;
  return true;
}

std::vector<BYTE> MontaQuadro(const Quadro& quadro)
{
  EscritaQuadro escrita;
  // A payload of 4 bytes gives a prefix of 16 and a buffer of 20 bytes.
  escrita.U32(static_cast<DWORD>(CABECALHO + quadro.dados.size()));
  escrita.U32(MAGICA_QUADRO);
  escrita.U16(VERSAO_PROTOCOLO);
  escrita.U16(quadro.metodo);
  escrita.U32(quadro.idChamada);
  escrita.Bytes(quadro.dados.data(), quadro.dados.size());
  return escrita.Solta();
}

bool DecodificaQuadro(std::span<const BYTE> corpo, Quadro& quadro)
{
  LeituraQuadro leitura(corpo);
  DWORD magica = 0;
  WORD versao = 0;
  Quadro lido;
  if (!leitura.U32(magica) || !leitura.U16(versao) || !leitura.U16(lido.metodo) || !leitura.U32(lido.idChamada))
    return false;
  if (magica != MAGICA_QUADRO || versao != VERSAO_PROTOCOLO)
    return false;
  // The header reads above succeeded, so the body has at least CABECALHO bytes and this range is
  // valid.
  lido.dados.assign(corpo.begin() + CABECALHO, corpo.end());
  quadro = std::move(lido);
  return true;
}

bool EnviaQuadro(SocketLocal& socket, const Quadro& quadro)
{
  // Also keeps the length within a DWORD for the cast in MontaQuadro.
  if (quadro.dados.size() > MAIOR_QUADRO - CABECALHO)
    return false;
  const std::vector<BYTE> bytes = MontaQuadro(quadro);
  return socket.EnviaTudo(bytes.data(), bytes.size());
}

SocketLocal::Leitura RecebeQuadro(SocketLocal& socket, Quadro& quadro, DWORD maior)
{
  BYTE prefixo[4];
  const SocketLocal::Leitura leitura = socket.RecebeTudo(prefixo, sizeof prefixo);
  // The one place where Fechada gets through: after the prefix, an end of the stream is a broken
  // frame.
  if (leitura != SocketLocal::Leitura::Completa)
    return leitura;
  DWORD tamanho = 0;
  LeituraQuadro(prefixo).U32(tamanho);
  // `maior` can only tighten the general limit, never raise it.
  if (tamanho < CABECALHO || tamanho > std::min(maior, MAIOR_QUADRO))
    return SocketLocal::Leitura::Falha;
  std::vector<BYTE> corpo;
  while (corpo.size() < tamanho) {
    const std::size_t lidos = corpo.size();
    // Grows only after the previous piece has arrived: a body of 150000 bytes is read as 65536,
    // 65536 and 18928.
    corpo.resize(lidos + std::min<std::size_t>(PEDACO_LEITURA, tamanho - lidos));
    if (socket.RecebeTudo(corpo.data() + lidos, corpo.size() - lidos) != SocketLocal::Leitura::Completa)
      return SocketLocal::Leitura::Falha;
  }
  return DecodificaQuadro(corpo, quadro) ? SocketLocal::Leitura::Completa : SocketLocal::Leitura::Falha;
}
