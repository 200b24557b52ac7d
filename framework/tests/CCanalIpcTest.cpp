/*
 * Checks a two-way channel between a parent and a child process, made of two pipes. The parent
 * either starts the child with the pipe handles on its command line or, in debug builds, picks up
 * handles the child has published in the registry. Integers then travel as 4 little-endian bytes
 * and texts as such a length followed by their characters. The child program leaves its arguments,
 * its connection result and the bytes it received in files; any replies have to be set before it
 * starts, and the channel closed before the received bytes are compared.
 */
#include "framework/CCanalIpc.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "AmbienteFilhos.h"
#include "ArquivoGolden.h"
#include "framework/CChaveRegistro.h"
#include "win32/Pipes.h"
#include "win32/ProcessoAtual.h"
#include "win32/tests/ProcessoFilho.h"

namespace {

// A Windows path in which the program ends in ".exe", while the file installed on disk is plain
// "Tesquel"; the start has to bridge the two.
constexpr char kFilho[] = "C:\\Apps\\PQ\\Tesquel.exe";

class CCanalIpcTest : public AmbienteFilhos {
protected:
  CCanalIpcTest() { Instala(FILHO_CANAL, "Tesquel"); }
};

TEST_F(CCanalIpcTest, FilhoRecebeSoOsDoisHandlesNaLinhaDeComando)
{
  CCanalIpc canal;
  ASSERT_TRUE(canal.IniciaFilho(kFilho));
  EXPECT_TRUE(canal.EstaAberto());
  const std::optional<std::string> argumentos = Espera("argumentos");
  ASSERT_TRUE(argumentos);
  // The whole text must match, so the pipes are the one argument passed: two handles of 8
  // upper-case hex digits, as in "-pipe:00000005;00000008".
  EXPECT_TRUE(std::regex_match(*argumentos, std::regex("-pipe:[0-9A-F]{8};[0-9A-F]{8}\n"))) << *argumentos;
  EXPECT_EQ(Espera("conexao"), "1");
  canal.Fecha();
  // Closing the channel ends the child's input. Nothing arrived, so starting a child sends no
  // greeting of its own.
  EXPECT_EQ(Recebido(), "");
}

TEST_F(CCanalIpcTest, ProgramaAchadoPelaPastaDoRegistroOuNasPastasDeModulos)
{
  {
    CCanalIpc canal;
    // Folder and program are written in a different case from the installed ones and must still be
    // found.
    EXPECT_TRUE(canal.IniciaFilho("c:\\apps\\pq\\TESQUEL.EXE"));
  }
  EXPECT_EQ(Recebido(), "");
  // Without this, the second check could be satisfied by the file the first child left.
  std::filesystem::remove(m_pasta.Caminho() + "/recebido");
  std::filesystem::create_directories(m_pasta.Caminho() + "/modulos");
  // The program leaves its own folder, so the bare name used next can be found just in the modules
  // folder.
  std::filesystem::rename(PastaPrograma() + "/Tesquel", m_pasta.Caminho() + "/modulos/Tesquel");
  {
    CCanalIpc canal;
    EXPECT_TRUE(canal.IniciaFilho("Tesquel.exe"));
  }
  EXPECT_EQ(Recebido(), "");
  EXPECT_EQ(Inicios(), 2);
}

// The framing examples: an empty text, "abc", the 16-bit 65535 and the
// integers -1 and 0x80000000 (unsigned).
TEST_F(CCanalIpcTest, BytesDosEnquadramentos)
{
  CCanalIpc canal;
  ASSERT_TRUE(canal.IniciaFilho(kFilho));
  EXPECT_TRUE(canal.EscreveTexto(""));
  EXPECT_TRUE(canal.EscreveTexto("abc"));
  EXPECT_TRUE(canal.EscreveInteiro(static_cast<unsigned>(WORD{65535})));
  EXPECT_TRUE(canal.EscreveInteiro(-1));
  EXPECT_TRUE(canal.EscreveInteiro(0x80000000u));
  // One call frames several values of mixed types in the order given. Its bytes have no check of
  // their own here and are covered by the golden file.
  EXPECT_TRUE(canal.EscreveArgumentos(7, WORD{1}, "é", CString("x")));
  canal.Fecha();
  const std::string recebido = Recebido();
  // The offsets follow from the frames: the empty text is its 4-byte length alone, "abc" takes 4 +
  // 3 bytes from offset 4, so the 16-bit value starts at 11. It is widened without sign to 4
  // bytes, and texts carry no terminator.
  EXPECT_EQ(Hexa(recebido.substr(0, 4)), "00 00 00 00");
  EXPECT_EQ(Hexa(recebido.substr(4, 7)), "03 00 00 00 61 62 63");
  EXPECT_EQ(Hexa(recebido.substr(11, 4)), "FF FF 00 00");
  ComparaComGolden("canal-enquadramentos.hex", Hexa(recebido) + "\n");
}

TEST_F(CCanalIpcTest, LeInteirosETextosDoFilho)
{
  // The length is explicit because the data has zero bytes inside: 4 + 4 + 3 + 4 + 4 = 19.
  RespostasEmBytes(std::string("\x07\x00\x00\x00\x03\x00\x00\x00" "abc" "\xFE\xFF\xFF\xFF" "\x00\x00\x00\x00", 19));
  CCanalIpc canal;
  ASSERT_TRUE(canal.IniciaFilho(kFilho));
  EXPECT_EQ(canal.LeInteiro(), 7);
  EXPECT_EQ(canal.LeTexto(), "abc");
  EXPECT_EQ(canal.LeSemSinal(), 0xFFFFFFFEu);
  EXPECT_EQ(canal.LeTexto(), "");
  // The child has closed its end: nothing more, and no wait.
  EXPECT_EQ(canal.LeInteiro(), 0);
  EXPECT_EQ(canal.LeTexto(), "");
}

// A length the other side announces but never sends gives an empty text,
// without reserving room for it first.
TEST_F(CCanalIpcTest, TextoCortadoOuDeTamanhoNegativoFicaVazio)
{
  // Two bad lengths: -1, and 0x7FFFFFF0 with no more than two characters behind it. Ten bytes in
  // all.
  RespostasEmBytes(std::string("\xFF\xFF\xFF\xFF" "\xF0\xFF\xFF\x7F" "ab", 10));
  CCanalIpc canal;
  ASSERT_TRUE(canal.IniciaFilho(kFilho));
  EXPECT_EQ(canal.LeTexto(), "");
  EXPECT_EQ(canal.LeTexto(), "");
}

// Once the start failed nobody is at the other ends: the object used to
// count as open with pipes that lead nowhere.
TEST_F(CCanalIpcTest, FilhoQueNaoIniciaFicaFechadoEAvisado)
{
  // Plain text under a program's name. It is made executable below, so the refusal must come from
  // its contents, ERROR_BAD_FORMAT, and not from missing permission.
  m_pasta.CriaArquivo("c/Apps/PQ/Texto.exe", "não é um programa");
  ::chmod((PastaPrograma() + "/Texto.exe").c_str(), 0755);
  const struct {
    const char* programa;
    DWORD erro;
  } casos[] = {{"C:\\Apps\\PQ\\Nenhum.exe", ERROR_FILE_NOT_FOUND},
               {"C:\\Apps\\Falta\\Tesquel.exe", ERROR_PATH_NOT_FOUND},
               {"C:\\Apps\\PQ\\Texto.exe", ERROR_BAD_FORMAT},
               {"Nenhum.exe", ERROR_FILE_NOT_FOUND}};
  for (const auto& caso : casos) {
    CCanalIpc canal;
    EXPECT_FALSE(canal.IniciaFilho(caso.programa)) << caso.programa;
    // Read straight after the start, before the other calls on the channel can replace the last
    // error.
    EXPECT_EQ(GetLastError(), caso.erro) << caso.programa;
    EXPECT_FALSE(canal.EstaAberto()) << caso.programa;
    EXPECT_FALSE(canal.EscreveInteiro(1)) << caso.programa;
    EXPECT_EQ(canal.LeInteiro(), 0) << caso.programa;
  }
}

// Without SIGPIPE ignored, the write to a child that has ended would end
// this process.
TEST_F(CCanalIpcTest, FilhoQueTerminaDaEscritaQueFalhaSemDerrubarOPai)
{
  // Replaces the child with a program that ends at once and reads nothing. The signal is then put
  // back to its default, so surviving the write depends on the channel itself.
  std::filesystem::copy_file("/bin/true", PastaPrograma() + "/Tesquel", std::filesystem::copy_options::overwrite_existing);
  ::signal(SIGPIPE, SIG_DFL);
  CCanalIpc canal;
  ASSERT_TRUE(canal.IniciaFilho(kFilho));
  // This read has to come first: while the child still lives, a small write could succeed into the
  // pipe's buffer and the test would depend on timing.
  EXPECT_EQ(canal.LeInteiro(), 0);  // returns when the child is gone
  EXPECT_FALSE(canal.EscreveInteiro(9));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_FALSE(canal.EscreveTexto("abc"));
}

// The child's side: a "-NoAttach" before the pipes keeps it unconnected; so
// do values that are not pipes it holds, and no argument at all.
TEST_F(CCanalIpcTest, ConectaPaiPelosArgumentos)
{
  int paraFilho[2];
  int doFilho[2];
  ASSERT_EQ(::pipe(paraFilho), 0);
  ASSERT_EQ(::pipe(doFilho), 0);
  char pipes[32];
  // The child gets the read end of one pipe and the write end of the other. Descriptors 5 and 8
  // would give "-pipe:00000005;00000008".
  std::snprintf(pipes, sizeof pipes, "-pipe:%08X;%08X", static_cast<unsigned>(paraFilho[0]),
                static_cast<unsigned>(doFilho[1]));
  // "-NoAttach" counts in either case of letters, but just when it stands before the pipes; after
  // them the connection is already made.
  const struct {
    std::vector<std::string> argumentos;
    const char* conexao;
  } casos[] = {{{pipes}, "1"},
               {{"-x", pipes, "-NoAttach"}, "1"},
               {{"-NoAttach", pipes}, "0"},
               {{"-noattach", pipes}, "0"},
               {{}, "0"},
               {{"-pipe:0000FFF0;0000FFF1"}, "0"},
               {{"-pipe:zz;yy"}, "0"}};
  for (const auto& caso : casos) {
    // Espera must wait for the result of this child, not find the one from the previous case.
    std::filesystem::remove(m_pasta.Caminho() + "/conexao");
    std::vector<std::string> argv{FILHO_CANAL};
    argv.insert(argv.end(), caso.argumentos.begin(), caso.argumentos.end());
    ProcessoFilho filho(argv);
    EXPECT_EQ(Espera("conexao"), caso.conexao) << argv.back();
  }
  // The four ends stay open through the loop because every child inherits them from this process.
  for (const int descritor : {paraFilho[0], paraFilho[1], doFilho[0], doFilho[1]})
    ::close(descritor);
}

#ifndef NDEBUG

std::string ValorDoRegistro(const char* nome)
{
  CChaveRegistro chave;
  // A type of 0 means the value does not exist. Checking it first keeps a missing value apart from
  // a stored 0, which LeDWORD with a default of 0 could not do.
  if (chave.AbreUsuario(nullptr, FALSE) != ERROR_SUCCESS || chave.TipoValor(nome) == 0)
    return "<ausente>";
  return std::to_string(chave.LeDWORD(nome, 0));
}

TEST_F(CCanalIpcTest, DepuradorPublicaNoRegistroEOPaiTomaOsPipes)
{
  // One process plays both sides here, so the published process id is its own.
  CCanalIpc filho;
  ASSERT_TRUE(filho.PublicaNoRegistro());
  EXPECT_TRUE(filho.EstaAberto());
  EXPECT_EQ(ValorDoRegistro("IpcChildId"), std::to_string(GetCurrentProcessId()));
  EXPECT_NE(ValorDoRegistro("IpcParentRead"), "<ausente>");
  EXPECT_NE(ValorDoRegistro("IpcParentWrite"), "<ausente>");

  CCanalIpc pai;
  ASSERT_TRUE(pai.ConectaPeloRegistro());
  // The parent removes the three values as it takes the pipes, so a later parent cannot pick up
  // the same handles.
  for (const char* nome : {"IpcChildId", "IpcParentRead", "IpcParentWrite"})
    EXPECT_EQ(ValorDoRegistro(nome), "<ausente>") << nome;
  EXPECT_TRUE(pai.EscreveTexto("abc"));
  EXPECT_EQ(filho.LeTexto(), "abc");
  EXPECT_TRUE(filho.EscreveInteiro(5));
  EXPECT_EQ(pai.LeInteiro(), 5);
}

// The values are anyone's to write: the parent takes nothing but pipes of a
// process of its own user, and closes nothing there.
TEST_F(CCanalIpcTest, ConectaPeloRegistroSoTomaPipesDeUmProcessoDoUsuario)
{
  const int arquivo = ::open((m_pasta.Caminho() + "/comum").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Makes sure the descriptor is not one of the three standard streams.
  ASSERT_GE(arquivo, 3);
  HANDLE leitura = nullptr;
  HANDLE escrita = nullptr;
  ASSERT_TRUE(CreatePipe(&leitura, &escrita, nullptr, 0));
  const DWORD pipe = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(leitura));
  // Each case spoils one thing and leaves the rest valid, so a refusal can be traced to that
  // value.
  const struct {
    const char* caso;
    DWORD processo;
    DWORD leitura;
    DWORD escrita;
  } casos[] = {{"processo que não existe", 0x7FFFFFF0, pipe, pipe},
               {"arquivo comum no lugar do pipe", GetCurrentProcessId(), static_cast<DWORD>(arquivo), pipe},
               {"handle que não existe", GetCurrentProcessId(), 0xFFF0, pipe}};
  for (const auto& caso : casos) {
    CChaveRegistro chave;
    ASSERT_EQ(chave.CriaUsuario(nullptr), ERROR_SUCCESS);
    chave.GravaDWORD("IpcChildId", caso.processo);
    // The two handles are stored as 4-byte binary values, unlike the process id, which is a DWORD.
    chave.GravaBinario("IpcParentRead", reinterpret_cast<const BYTE*>(&caso.leitura), 4);
    chave.GravaBinario("IpcParentWrite", reinterpret_cast<const BYTE*>(&caso.escrita), 4);
    CCanalIpc pai;
    EXPECT_FALSE(pai.ConectaPeloRegistro()) << caso.caso;
    EXPECT_FALSE(pai.EstaAberto()) << caso.caso;
    // The values go away even when they are refused, so a bad set is not tried again.
    EXPECT_EQ(ValorDoRegistro("IpcChildId"), "<ausente>") << caso.caso;
  }
  CCanalIpc semValores;
  EXPECT_FALSE(semValores.ConectaPeloRegistro());
  // The handles named stay usable here.
  EXPECT_NE(::fcntl(arquivo, F_GETFD), -1);
  DWORD escritos = 0;
  // The write succeeds while the read end is still open, so it also shows that the refused parent
  // closed neither end.
  EXPECT_TRUE(WriteFile(escrita, "x", 1, &escritos, nullptr));
  CloseHandle(leitura);
  CloseHandle(escrita);
  ::close(arquivo);
}

#endif

}  // namespace
