/*
 * Checks the frames that travel over local sockets and the rule for who may connect. EscritaQuadro
 * lays out values as bytes and LeituraQuadro takes them back in the same order; EnviaQuadro and
 * RecebeQuadro move a whole frame. Reading ends in one of three ways: Completa, Fechada when the
 * peer left between frames, or Falha for a bad, cut or late frame.
 */
#include "com/Quadros.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "com/AcessoLocal.h"

// Bytes the sanitizer's allocator holds; absent from builds without it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Both ends of a connected pair of local sockets.
struct ParSockets {
  ParSockets()
  {
    // SocketLocal takes over each descriptor, so a test closes an end by assigning an empty
    // SocketLocal to it.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
      a = SocketLocal(fds[0]);
      b = SocketLocal(fds[1]);
    }
  }
  SocketLocal a;
  SocketLocal b;
};

TEST(Quadros, NumerosGuidsETextosVoltamComoForam)
{
  const GUID guid = MontaGuid(0x0A2EAB83, 0xD323, 0x11D2, {0x80, 0x89, 0x00, 0xA0, 0xC9, 0xEC, 0x11, 0x17});
  const BstrPtr vazio(SysAllocString(u""));
  const BstrPtr acentuado(SysAllocString(u"Sábado às 10h"));
  // Three bytes are one and a half characters. The length must travel in bytes, or the last one
  // would be lost.
  const BstrPtr impar(SysAllocStringByteLen("abc", 3));
  EscritaQuadro escrita;
  escrita.U16(0xBEEF);
  escrita.I32(E_UNEXPECTED);
  escrita.Guid(guid);
  // Null and empty texts must stay distinct: the first comes back as null, the second as a BSTR of
  // length 0.
  escrita.Bstr(nullptr);
  escrita.Bstr(vazio.get());
  escrita.Bstr(acentuado.get());
  escrita.Bstr(impar.get());
  escrita.Texto("C:\\Relatórios\\a.txt");
  // Little-endian on the wire whatever the host.
  EXPECT_EQ(escrita.Dados()[0], 0xEF);
  EXPECT_EQ(escrita.Dados()[1], 0xBE);

  const std::vector<BYTE> bytes = escrita.Solta();
  LeituraQuadro leitura(bytes);
  WORD palavra = 0;
  LONG resultado = 0;
  GUID lido{};
  BstrPtr textos[4];
  std::string narrow;
  ASSERT_TRUE(leitura.U16(palavra) && leitura.I32(resultado) && leitura.Guid(lido));
  for (BstrPtr& texto : textos)
    ASSERT_TRUE(leitura.Bstr(texto));
  ASSERT_TRUE(leitura.Texto(narrow));
  // Nothing left over shows that the reader took exactly what the writer produced.
  EXPECT_EQ(leitura.Restante(), 0u);
  EXPECT_EQ(palavra, 0xBEEF);
  EXPECT_EQ(resultado, E_UNEXPECTED);
  EXPECT_EQ(lido, guid);
  EXPECT_EQ(textos[0], nullptr);
  ASSERT_NE(textos[1], nullptr);
  EXPECT_EQ(SysStringLen(textos[1].get()), 0u);
  EXPECT_EQ(std::u16string(textos[2].get()), u"Sábado às 10h");
  EXPECT_EQ(SysStringByteLen(textos[3].get()), 3u);
  EXPECT_EQ(narrow, "C:\\Relatórios\\a.txt");
}

TEST(Quadros, LeituraCurtaFalhaSemAvancarNemAlocar)
{
  EscritaQuadro escrita;
  escrita.U32(10);  // a text of 10 bytes...
  escrita.Bytes("abcd", 4);  // ...with 4 of them
  const std::vector<BYTE> bytes = escrita.Solta();
  const LONG antes = BstrsVivos();
  LeituraQuadro leitura(bytes);
  BstrPtr texto;
  EXPECT_FALSE(leitura.Bstr(texto));
  EXPECT_EQ(BstrsVivos(), antes);
  // All 8 bytes remain: the 4-byte length is given back too when the text behind it is short.
  EXPECT_EQ(leitura.Restante(), bytes.size());
  GUID guid{};
  // A GUID needs 16 bytes and gets 8.
  EXPECT_FALSE(LeituraQuadro(std::span<const BYTE>(bytes.data(), 8)).Guid(guid));
}

TEST(Quadros, QuadroAtravessaOSocketInteiro)
{
  ParSockets par;
  const Quadro enviado{METODO_CHAMADA, 42, {1, 2, 3}};
  ASSERT_TRUE(EnviaQuadro(par.a, enviado));
  Quadro recebido;
  ASSERT_EQ(RecebeQuadro(par.b, recebido), SocketLocal::Leitura::Completa);
  EXPECT_EQ(recebido.metodo, METODO_CHAMADA);
  EXPECT_EQ(recebido.idChamada, 42u);
  EXPECT_EQ(recebido.dados, enviado.dados);

  // Closes the end between two frames, which is an orderly end and not a failure.
  par.a = SocketLocal();
  EXPECT_EQ(RecebeQuadro(par.b, recebido), SocketLocal::Leitura::Fechada);
}

TEST(Quadros, QuadrosMalFormadosSaoRecusados)
{
  // A valid frame with no data. Each case changes a single byte of it, so a refusal has one cause:
  // the length starts at byte 0, the magic at 4 and the version at 8. Byte 3 is the highest of the
  // little-endian length, so 0x7F there announces about 2 GiB.
  const std::vector<BYTE> bom = MontaQuadro(Quadro{METODO_OLA, 1, {}});
  auto comByte = [&](std::size_t posicao, BYTE valor) {
    std::vector<BYTE> bytes = bom;
    bytes[posicao] = valor;
    return bytes;
  };
  struct Caso {
    const char* nome;
    std::vector<BYTE> bytes;
  };
  const Caso casos[] = {
      {"magica errada", comByte(4, 'X')},
      {"versao desconhecida", comByte(8, 2)},
      {"tamanho menor que o cabecalho", comByte(0, 4)},
      {"tamanho acima do limite (nada e alocado para ele)", comByte(3, 0x7F)},
  };
  for (const Caso& caso : casos) {
    ParSockets par;
    ASSERT_TRUE(par.a.EnviaTudo(caso.bytes.data(), caso.bytes.size()));
    // Ends the sending side, so a reader that still expects bytes gets an end instead of waiting.
    par.a.Interrompe();
    Quadro quadro;
    EXPECT_EQ(RecebeQuadro(par.b, quadro), SocketLocal::Leitura::Falha) << caso.nome;
  }
}

TEST(Quadros, QuadroMaiorQueOLimiteDoLeitorERecusado)
{
  const Quadro grande{METODO_CHAMADA, 1, std::vector<BYTE>(200, 7)};
  struct Caso {
    DWORD maior;
    SocketLocal::Leitura esperado;
  };
  // The limit counts 12 bytes of header besides the 200 of data: 212 just fits and 211 is one
  // short.
  const Caso casos[] = {{212, SocketLocal::Leitura::Completa}, {211, SocketLocal::Leitura::Falha}};
  for (const Caso& caso : casos) {
    ParSockets par;
    ASSERT_TRUE(EnviaQuadro(par.a, grande));
    Quadro recebido;
    EXPECT_EQ(RecebeQuadro(par.b, recebido, caso.maior), caso.esperado) << caso.maior;
  }
}

// A length prefix alone used to make the reader reserve (and zero) the
// whole frame before any byte of it came.
TEST(Quadros, PrefixoSemOCorpoNaoReservaOQuadroInteiro)
{
  // The weak symbol has a null address when no sanitizer is linked in.
  if (__sanitizer_get_current_allocated_bytes == nullptr)
    GTEST_SKIP() << "needs the sanitizer's allocator counts";
  ParSockets par;
  EscritaQuadro inicio;
  inicio.U32(MAIOR_PEDIDO);
  // The magic has to be right, or the reader could refuse the frame before it came to the question
  // of memory.
  inicio.U32(MAGICA_QUADRO);
  inicio.Bytes(std::vector<BYTE>(1000, 1).data(), 1000);
  ASSERT_TRUE(par.a.EnviaTudo(inicio.Dados().data(), inicio.Dados().size()));
  const std::size_t antes = __sanitizer_get_current_allocated_bytes();
  // Starts as Completa so that the last check passes only if the thread stored a Falha.
  SocketLocal::Leitura leitura = SocketLocal::Leitura::Completa;
  std::thread leitor([&] {
    Quadro quadro;
    leitura = RecebeQuadro(par.b, quadro, MAIOR_PEDIDO);
  });
  // Gives the reader time to take what was sent and block on the rest; a count taken sooner could
  // miss the reservation.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::size_t durante = __sanitizer_get_current_allocated_bytes();
  // Must come before the join, since the reader is waiting for bytes that will not be sent. The
  // join in turn makes it correct to read leitura here.
  par.a.Interrompe();
  leitor.join();
  EXPECT_LT(durante, antes + 1024 * 1024);
  EXPECT_EQ(leitura, SocketLocal::Leitura::Falha);
}

TEST(Quadros, LeituraQueEsperaAlemDoLimiteFalha)
{
  ParSockets par;
  // Each wait ends after 100 ms, so the two reads take about 200 ms. The 5 seconds below merely
  // tell that from a hang.
  ASSERT_TRUE(par.b.LimitaEsperas(100));
  const auto inicio = std::chrono::steady_clock::now();
  Quadro quadro;
  EXPECT_EQ(RecebeQuadro(par.b, quadro), SocketLocal::Leitura::Falha);  // nothing comes
  ASSERT_TRUE(par.a.EnviaTudo("\x20\0\0\0TV", 6));                  // half a frame, then nothing
  EXPECT_EQ(RecebeQuadro(par.b, quadro), SocketLocal::Leitura::Falha);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
}

TEST(AcessoLocal, SoOProprioUsuarioEOsListadosSaoAdmitidos)
{
  struct Caso {
    uid_t peer;
    const char* lista;
    bool admitido;
  };
  // The server's own user is 1000 in every case. User 0 gets no exception, and the entry "x" must
  // not be read as the number 0, which would admit that user.
  const Caso casos[] = {
      {1000, "", true},              // the server's own user
      {1001, "", false},
      {1001, "1001", true},
      {1002, "1001,1002", true},
      {1003, "1001,1002", false},
      {1001, "10011", false},        // no prefix matches
      {1001, " 1001", false},        // entries are plain numbers
      {1001, "abc,,1001", true},     // bad entries admit no one, the rest still count
      {0, "x", false},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(UidAdmitido(caso.peer, 1000, caso.lista), caso.admitido) << caso.peer << " [" << caso.lista << "]";
}

TEST(AcessoLocal, PeerDoMesmoUsuarioEAdmitidoPelasCredenciaisDoSocket)
{
  ParSockets par;
  // This process made both ends, so the peer's credentials carry its own user id. A descriptor
  // that yields no credentials is refused.
  EXPECT_TRUE(PeerAdmitido(par.b.Fd()));
  EXPECT_FALSE(PeerAdmitido(-1));
}

}  // namespace
