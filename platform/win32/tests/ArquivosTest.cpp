/*
 * Tests the Windows file calls as carried out on Linux: path mapping, share modes, reading and
 * seeking through handles, attributes, folders and temporary files. A temporary root holds one
 * subfolder per drive letter, so what is done through a Windows path can be checked through the
 * Linux one. One table of share-mode cases drives both the test inside one process and the test
 * against a forked child, through the same helpers. GetLastError must be read right after the call
 * it belongs to, before another call can replace its value.
 */
#include "win32/Arquivos.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "win32/Caminhos.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// Closes the handle at the end of the test.
class Handle {
public:
  explicit Handle(HANDLE h) : m_h(h) {}
  // A copy would close the same handle a second time.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (Valido()) CloseHandle(m_h);
  }
  HANDLE Get() const { return m_h; }
  bool Valido() const { return m_h != INVALID_HANDLE_VALUE; }

private:
  HANDLE m_h;
};

HANDLE Abre(const std::string& nome, DWORD acesso, DWORD compartilhamento, DWORD disposicao = OPEN_EXISTING) {
  return CreateFileA(nome.c_str(), acesso, compartilhamento, nullptr, disposicao, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Answers the count as text, so that one comparison covers both the success of the call and the
// number of bytes written.
std::string Escreve(HANDLE h, std::string_view texto) {
  DWORD gravados = 0;
  if (!WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &gravados, nullptr)) return "falhou";
  return std::to_string(gravados);
}

// ---------------------------------------------------------------- paths

TEST(Caminhos, MapeiaParaLinuxAchandoNomesSemDistinguirCaixa) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Travessol/Dados/ARQ.dat", "");
  pasta.CriaArquivo("c/Programas/Mirdosa.exe", "");
  // Both files match C:\Dois\Dup.TXT when case is ignored. DUP.txt is the smaller name because D
  // (0x44) sorts before d (0x64).
  pasta.CriaArquivo("c/Dois/dup.txt", "");
  pasta.CriaArquivo("c/Dois/DUP.txt", "");
  const std::string c = pasta.Raiz() + "/c";

  // In the relative case ..\Inexistente\..\..\x the first .. has nothing before it to cancel and
  // stays, the second cancels Inexistente, and the third stays too, which leaves ../../x. Under a
  // drive, such a leftover .. is dropped instead.
  const struct {
    std::string windows;
    std::string linux;
  } casos[] = {
      {"C:\\Travessol\\Dados\\ARQ.DAT", c + "/Travessol/Dados/ARQ.dat"},
      {"c:\\TRAVESSOL\\dados\\arq.dat", c + "/Travessol/Dados/ARQ.dat"},
      {"C:\\Programas\\MIRDOSA.EXE", c + "/Programas/Mirdosa.exe"},
      {"C:/Travessol/Dados/", c + "/Travessol/Dados/"},
      {"C:\\\\Travessol\\\\Dados", c + "/Travessol/Dados"},
      {"C:\\travessol\\NOVOS\\x.dat", c + "/Travessol/NOVOS/x.dat"},  // the missing part stays as written
      {"C:\\Dois\\dup.txt", c + "/Dois/dup.txt"},                     // the exact name first
      {"C:\\Dois\\Dup.TXT", c + "/Dois/DUP.txt"},                     // else the smallest match
      {"C:\\Falta\\..\\Travessol\\.\\dados", c + "/Travessol/Dados"},  // resolved in the text
      {"C:\\..\\..\\Programas", c + "/Programas"},                     // never above the drive
      {"..\\Inexistente\\..\\..\\x", "../../x"},
      {"C:", c},
      {"C:\\", c + "/"},
      {"d:\\Temp\\a.tmp", pasta.Raiz() + "/d/Temp/a.tmp"},
      {"Inexistente\\Rel.txt", "Inexistente/Rel.txt"},
      {"\\tmp", "/tmp"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.windows);
    EXPECT_EQ(ParaCaminhoLinux(caso.windows), caso.linux);
  }
}

TEST(Caminhos, CaminhoSemUnidadeEhAbsolutoNoLinux) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.Caminho() + "/Fora");
  // The folder lies beside the drives' root and not under a drive, so its Windows form starts with
  // a backslash and has no letter. The way back ends at the existing Fora although FORA was asked
  // for; novo.txt does not exist and keeps its spelling.
  std::string windows = ParaCaminhoWindows(pasta.Caminho() + "/FORA/novo.txt");
  EXPECT_EQ(windows.front(), '\\');
  EXPECT_EQ(ParaCaminhoLinux(windows), pasta.Caminho() + "/Fora/novo.txt");
}

TEST(Caminhos, RecusaTextoVazioECaminhoDeRede) {
  PastaTemporaria pasta;
  // No value is the answer for a path that cannot be mapped. Two leading slashes of either kind
  // mean a network path, while a single one, as in \tmp, is an ordinary path without a drive.
  EXPECT_EQ(ParaCaminhoLinux(""), std::nullopt);
  EXPECT_EQ(ParaCaminhoLinux("\\\\servidor\\pasta\\a.txt"), std::nullopt);
  EXPECT_EQ(ParaCaminhoLinux("//servidor/pasta"), std::nullopt);
}

TEST(Caminhos, MapeiaParaFormaWindows) {
  PastaTemporaria pasta;
  const std::string raiz = pasta.Raiz();
  const std::string raizWindows = ParaCaminhoWindows(pasta.Caminho()) + "\\raiz";
  const struct {
    std::string linux;
    std::string windows;
  } casos[] = {
      {raiz + "/c/Temp/", "C:\\Temp\\"},
      {raiz + "/d/x.tmp", "D:\\x.tmp"},
      {raiz + "/c", "C:\\"},
      {raiz + "/cd/x", raizWindows + "\\cd\\x"},  // a folder that is not a drive letter
      {"/tmp/", "\\tmp\\"},
      {"rel/x", "rel\\x"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linux);
    EXPECT_EQ(ParaCaminhoWindows(caso.linux), caso.windows);
  }
}

TEST(Caminhos, RaizPadraoFicaNaPastaDoUsuario) {
  const VariavelAmbiente semRaiz("TRAVESSOL_RAIZ", nullptr);
  // The slash at the end of HOME must not be doubled when the default folder is joined to it.
  const VariavelAmbiente casa("HOME", "/home/operador/");
  EXPECT_EQ(RaizUnidades(), "/home/operador/.travessol/unidades");
  // Covers the same variable as semRaiz and is declared later, so it is destroyed first.
  const VariavelAmbiente configurada("TRAVESSOL_RAIZ", "/srv/travessol/");
  EXPECT_EQ(RaizUnidades(), "/srv/travessol");
}

// ---------------------------------------------------------------- share modes

constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD SR = FILE_SHARE_READ;
constexpr DWORD SW = FILE_SHARE_WRITE;
constexpr DWORD SRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Two opens of the same file, in order. The second is permitted when the access of each one is
// covered by what the other shares, checked in both directions: RW sharing SR, then R sharing SRW,
// passes, but the same reader sharing only SR is refused, since it does not share the writing the
// first one already has.
struct CasoCompartilhamento {
  const char* nome;
  DWORD acesso1, compartilhamento1;
  DWORD acesso2, compartilhamento2;
  bool permitido;
};

// Two writers that share only writing pass, because neither of them reads. An open with access 0
// is left out of the check altogether; otherwise its share mode of 0 would refuse the exclusive
// open that follows it.
const CasoCompartilhamento casosCompartilhamento[] = {
    {"leitores que negam escrita", R, SR, R, SR, true},
    {"escritor contra quem nega escrita", R, SR, W, SRW, false},
    {"leitor ao lado do escritor que nega escrita", RW, SR, R, SRW, true},
    {"segundo escritor do arquivo que nega escrita", RW, SR, RW, SR, false},
    {"leitor que nega escrita contra escritor", RW, SR, R, SR, false},
    {"escritor que nega escrita ao lado de leitor", R, SRW, RW, SR, true},
    {"quem nega escrita depois de escritor", W, SRW, RW, SR, false},
    {"exclusivo primeiro", RW, 0, R, SRW, false},
    {"exclusivo depois de leitor", R, SRW, RW, 0, false},
    {"leitor contra quem nega leitura", R, SW, R, SRW, false},
    {"escritores que negam leitura", W, SW, W, SW, true},
    {"sem acesso nao conta", 0, 0, RW, 0, true},
    {"todos compartilham tudo", RW, SRW, RW, SRW, true},
    {"dois exclusivos", RW, 0, RW, 0, false},
};

DWORD ResultadoDaSegunda(const CasoCompartilhamento& caso, const std::string& nome) {
  const Handle segundo(Abre(nome, caso.acesso2, caso.compartilhamento2));
  // The error is read before segundo is destroyed. A successful second open is closed on return,
  // so it does not reach the next case.
  return segundo.Valido() ? ERROR_SUCCESS : GetLastError();
}

void ConfereCaso(const CasoCompartilhamento& caso, DWORD resultado) {
  EXPECT_EQ(resultado, caso.permitido ? ERROR_SUCCESS : ERROR_SHARING_VIOLATION) << caso.nome;
}

TEST(Compartilhamento, MatrizNoMesmoProcesso) {
  PastaTemporaria pasta;
  const std::string nome = "C:\\Dados\\REG.DAT";
  pasta.CriaArquivo("c/Dados/REG.DAT", "dados");
  for (const auto& caso : casosCompartilhamento) {
    // Closed at the end of each turn, so that the cases do not meet each other's handles.
    const Handle primeiro(Abre(nome, caso.acesso1, caso.compartilhamento1));
    ASSERT_TRUE(primeiro.Valido()) << caso.nome;
    ConfereCaso(caso, ResultadoDaSegunda(caso, nome));
  }
}

// A child process that holds the file open as the case's first opener until
// it is released; synchronised over pipes, without sleeping.
class ProcessoDetentor {
public:
  ProcessoDetentor(const CasoCompartilhamento& caso, const std::string& nome) {
    // The child sends one byte through pronto, A for opened or F for failed. Nothing is ever
    // written to libera: closing it is the signal.
    int pronto[2];
    int libera[2];
    if (pipe(pronto) != 0 || pipe(libera) != 0) throw std::runtime_error("pipe");
    m_pid = fork();
    if (m_pid == 0) {
      close(pronto[0]);
      // The child has to drop its own copy of this write end. While it stayed open, the read below
      // would never see the end of the pipe and the parent would wait forever in the destructor.
      close(libera[1]);
      const HANDLE h = Abre(nome, caso.acesso1, caso.compartilhamento1);
      const char resultado = h == INVALID_HANDLE_VALUE ? 'F' : 'A';
      if (write(pronto[1], &resultado, 1) != 1) _exit(2);
      char fim;
      // Blocks with the file still open until the parent closes its end; read then answers 0,
      // which is not an error.
      if (read(libera[0], &fim, 1) < 0) _exit(3);
      // _exit keeps the child from going back into the test loop and from running exit handlers
      // copied from the parent. The end of the process also closes the file.
      _exit(0);
    }
    // With the parent's copy closed, a child that dies before answering gives an end of pipe here,
    // so m_abriu becomes false instead of the read blocking.
    close(pronto[1]);
    close(libera[0]);
    m_libera = libera[1];
    char resultado = 0;
    m_abriu = read(pronto[0], &resultado, 1) == 1 && resultado == 'A';
    close(pronto[0]);
  }
  ProcessoDetentor(const ProcessoDetentor&) = delete;
  ProcessoDetentor& operator=(const ProcessoDetentor&) = delete;
  ~ProcessoDetentor() {
    close(m_libera);  // the child's read ends
    int estado = 0;
    // The child must be gone before the next case starts, or its open file would still take part
    // in the share check.
    waitpid(m_pid, &estado, 0);
  }
  bool Abriu() const { return m_abriu; }

private:
  pid_t m_pid = -1;
  int m_libera = -1;
  bool m_abriu = false;
};

TEST(Compartilhamento, MatrizContraOutroProcesso) {
  PastaTemporaria pasta;
  const std::string nome = "C:\\Dados\\REG.DAT";
  pasta.CriaArquivo("c/Dados/REG.DAT", "dados");
  for (const auto& caso : casosCompartilhamento) {
    const ProcessoDetentor detentor(caso, nome);
    // If the first open had failed, the permitted cases would pass without two opens ever having
    // met.
    ASSERT_TRUE(detentor.Abriu()) << caso.nome;
    ConfereCaso(caso, ResultadoDaSegunda(caso, nome));
  }
}

TEST(Compartilhamento, FecharOHandleLiberaOArquivo) {
  PastaTemporaria pasta;
  const std::string nome = "C:\\Dados\\REG.DAT";
  pasta.CriaArquivo("c/Dados/REG.DAT", "dados");
  // A plain HANDLE, because the test has to close it itself before the last open.
  const HANDLE exclusivo = Abre(nome, RW, 0);
  ASSERT_NE(exclusivo, INVALID_HANDLE_VALUE);
  EXPECT_EQ(Abre(nome, R, SRW), INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(exclusivo));
  const Handle depois(Abre(nome, R, SRW));
  EXPECT_TRUE(depois.Valido());
}

// The lock mark: created always, read and write, shared with no one.
TEST(Compartilhamento, MarcaExclusivaRecusadaNaoTruncaOArquivoDoDetentor) {
  PastaTemporaria pasta;
  const std::string marca = "C:\\Dados\\XXMARCA5.DAT";
  // Makes the folder but not the file, so that the first CREATE_ALWAYS really creates it and
  // leaves ERROR_SUCCESS.
  std::filesystem::create_directories(pasta.Raiz() + "/c/Dados");

  const HANDLE detentor = Abre(marca, RW, 0, CREATE_ALWAYS);
  ASSERT_NE(detentor, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);  // it did not exist
  EXPECT_EQ(Escreve(detentor, "\x05\x07"), "2");

  // CREATE_ALWAYS empties an existing file, so the share check has to come before the truncation.
  // In the other order this refused open would wipe the two bytes of the holder.
  EXPECT_EQ(Abre(marca, RW, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(pasta.LeArquivo("c/Dados/XXMARCA5.DAT"), "\x05\x07");

  ASSERT_TRUE(CloseHandle(detentor));
  const Handle seguinte(Abre(marca, RW, 0, CREATE_ALWAYS));
  ASSERT_TRUE(seguinte.Valido());
  // The open succeeds and still sets an error code: this is how a caller tells a mark left behind
  // from one it has just created.
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(pasta.LeArquivo("c/Dados/XXMARCA5.DAT"), "");
}

// ---------------------------------------------------------------- handles

TEST(Arquivos, ErrosAoAbrir) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Dados/ARQ.DAT", "x");
  // A missing last name gives ERROR_FILE_NOT_FOUND, and a missing folder on the way gives
  // ERROR_PATH_NOT_FOUND, even when the file was to be created. CREATE_NEW for arq.dat fails
  // because it finds ARQ.DAT.
  const struct {
    const char* nome;
    DWORD disposicao;
    DWORD erro;
  } casos[] = {
      {"C:\\Dados\\FALTA.DAT", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"C:\\Dados\\FALTA.DAT", TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
      {"C:\\Falta\\ARQ.DAT", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"C:\\Falta\\ARQ.DAT", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"C:\\Dados", OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\Dados\\arq.dat", CREATE_NEW, ERROR_FILE_EXISTS},
      {"\\\\servidor\\pasta\\ARQ.DAT", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"C:\\Dados\\ARQ.DAT", 0, ERROR_INVALID_PARAMETER},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Abre(caso.nome, RW, SRW, caso.disposicao), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), caso.erro);
  }
  EXPECT_EQ(pasta.LeArquivo("c/Dados/ARQ.DAT"), "x");
}

TEST(Arquivos, LeGravaEPosiciona) {
  PastaTemporaria pasta;
  const Handle h(Abre("C:\\ARQ.DAT", RW, 0, CREATE_NEW));
  ASSERT_TRUE(h.Valido());
  EXPECT_EQ(Escreve(h.Get(), "abcdef"), "6");

  EXPECT_EQ(SetFilePointer(h.Get(), 2, nullptr, FILE_BEGIN), 2u);
  char lido[8] = {};
  DWORD lidos = 0;
  // From position 2 of abcdef three bytes give cde; the next read asks for eight and gets the
  // single one left.
  ASSERT_TRUE(ReadFile(h.Get(), lido, 3, &lidos, nullptr));
  EXPECT_EQ(std::string(lido, lidos), "cde");
  ASSERT_TRUE(ReadFile(h.Get(), lido, 8, &lidos, nullptr));
  EXPECT_EQ(std::string(lido, lidos), "f");
  ASSERT_TRUE(ReadFile(h.Get(), lido, 8, &lidos, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(lidos, 0u);

  // One before the end of 6 bytes is 5. Going back 6 from there would give -1, which is refused.
  EXPECT_EQ(SetFilePointer(h.Get(), -1, nullptr, FILE_END), 5u);
  EXPECT_EQ(SetFilePointer(h.Get(), -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h.Get(), 0, nullptr, FILE_CURRENT), 5u);  // unchanged by the failure

  // The high half goes in and comes out: the target is 1 * 2^32 + 3, of which 3 is returned and 1
  // is written back.
  LONG alta = 1;  // 4 GiB: the high half takes part
  EXPECT_EQ(SetFilePointer(h.Get(), 3, &alta, FILE_BEGIN), 3u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(alta, 1);
  // A null high half makes 3 the whole distance. This brings the pointer back from beyond 4 GiB,
  // since SetEndOfFile sets the size to wherever the pointer stands.
  EXPECT_EQ(SetFilePointer(h.Get(), 3, nullptr, FILE_BEGIN), 3u);

  ASSERT_TRUE(SetEndOfFile(h.Get()));
  // Starts at 9 to show that GetFileSize writes the high half even when it is 0.
  DWORD alto = 9;
  EXPECT_EQ(GetFileSize(h.Get(), &alto), 3u);
  EXPECT_EQ(alto, 0u);
  EXPECT_TRUE(FlushFileBuffers(h.Get()));
  EXPECT_EQ(pasta.LeArquivo("c/ARQ.DAT"), "abc");
}

TEST(Arquivos, HandleSoFazOQueSeuAcessoPermite) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/ARQ.DAT", "abc");
  const Handle leitura(Abre("C:\\ARQ.DAT", R, SRW));
  const Handle escrita(Abre("C:\\ARQ.DAT", W, SRW));
  ASSERT_TRUE(leitura.Valido() && escrita.Valido());

  char byte = 0;
  // Starts at 7, so that the 0 below proves that a refused read clears the count.
  DWORD contagem = 7;
  EXPECT_FALSE(ReadFile(escrita.Get(), &byte, 1, &contagem, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(contagem, 0u);
  EXPECT_FALSE(WriteFile(leitura.Get(), "x", 1, &contagem, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(SetEndOfFile(leitura.Get()));
  EXPECT_EQ(pasta.LeArquivo("c/ARQ.DAT"), "abc");
}

TEST(Arquivos, HandleFechadoOuDesconhecido) {
  PastaTemporaria pasta;
  const HANDLE h = Abre("C:\\ARQ.DAT", RW, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_NE(h, nullptr);
  ASSERT_TRUE(CloseHandle(h));
  // The first value was a real handle until the line above, so a closed handle is tried beside two
  // that were never open.
  for (const HANDLE invalido : {h, INVALID_HANDLE_VALUE, HANDLE{nullptr}}) {
    DWORD lidos = 0;
    char byte = 0;
    EXPECT_FALSE(CloseHandle(invalido));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(invalido, &byte, 1, &lidos, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(invalido, nullptr), INVALID_FILE_SIZE);
  }
}

// ---------------------------------------------------------------- folders and attributes

TEST(Arquivos, AtributosEApagamento) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Dados/ARQ.DAT", "x");
  const struct {
    const char* nome;
    DWORD atributos;
    DWORD erro;
  } casos[] = {
      {"C:\\Dados", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"C:\\dados\\", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"C:\\DADOS\\arq.dat", FILE_ATTRIBUTE_NORMAL, 0},
      {"C:\\Dados\\FALTA.DAT", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
      {"C:\\Falta\\ARQ.DAT", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // A call that succeeds leaves the last error alone, so without this a case expecting 0 could
    // read the error of an earlier one.
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA(caso.nome), caso.atributos);
    EXPECT_EQ(GetLastError(), caso.erro);
  }

  EXPECT_FALSE(DeleteFileA("C:\\Dados"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileA("C:\\Dados\\FALTA.DAT"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(DeleteFileA("C:\\dados\\Arq.Dat"));
  EXPECT_FALSE(pasta.Existe("c/Dados/ARQ.DAT"));
}

TEST(Arquivos, CriaPastas) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.Raiz() + "/c/Travessol");

  // What follows the last backslash counts as a file name, so only the folders before it are made.
  ASSERT_TRUE(MakeSureDirectoryPathExists("C:\\TRAVESSOL\\Dados\\Rel\\arquivo.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(pasta.Raiz() + "/c/Travessol/Dados/Rel"));
  EXPECT_FALSE(pasta.Existe("c/Travessol/Dados/Rel/arquivo.txt"));
  EXPECT_FALSE(pasta.Existe("c/TRAVESSOL"));  // the existing folder was used
  // Here the backslash at the end makes rel a folder as well. All of them exist already, which is
  // a success, unlike with CreateDirectoryA below.
  EXPECT_TRUE(MakeSureDirectoryPathExists("C:\\travessol\\dados\\rel\\"));
  EXPECT_TRUE(MakeSureDirectoryPathExists("sem-barra"));

  pasta.CriaArquivo("c/Arquivo", "x");
  EXPECT_FALSE(MakeSureDirectoryPathExists("C:\\Arquivo\\Sub\\"));

  EXPECT_TRUE(CreateDirectoryA("C:\\Nova", nullptr));
  EXPECT_FALSE(CreateDirectoryA("C:\\NOVA", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // CreateDirectoryA makes the last level only and does not fill in the missing Falta.
  EXPECT_FALSE(CreateDirectoryA("C:\\Falta\\Nova", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// ---------------------------------------------------------------- temporary files

TEST(Temporarios, PastaTemporariaNaFormaWindows) {
  PastaTemporaria pasta;
  const VariavelAmbiente temp("TRAVESSOL_TEMP", (pasta.Raiz() + "/c/Temp").c_str());
  char destino[MAX_PATH] = "intocado";
  EXPECT_EQ(GetTempPathA(5, destino), 9u);  // "C:\Temp\" and its terminator
  EXPECT_STREQ(destino, "intocado");
  EXPECT_EQ(GetTempPathA(MAX_PATH, destino), 8u);
  EXPECT_STREQ(destino, "C:\\Temp\\");

  const VariavelAmbiente fora("TRAVESSOL_TEMP", "/var/tmp/");
  EXPECT_EQ(GetTempPathA(MAX_PATH, destino), 9u);
  EXPECT_STREQ(destino, "\\var\\tmp\\");
}

TEST(Temporarios, NomesUnicosCriadosVazios) {
  PastaTemporaria pasta;
  std::filesystem::create_directories(pasta.Raiz() + "/c/Temp");
  // The prefix QVXYZ is cut to its first three characters, and one to four hexadecimal digits
  // follow.
  const std::regex forma(R"(C:\\Temp\\QVX[0-9A-F]{1,4}\.TMP)");
  std::set<std::string> nomes;
  for (int i = 0; i < 50; ++i) {
    char nome[MAX_PATH] = {};
    // The number 0 asks for a free name, whose file is created at once. The files stay through the
    // loop, so a name already given is taken.
    const UINT numero = GetTempFileNameA("C:\\Temp", "QVXYZ", 0, nome);
    ASSERT_NE(numero, 0u);
    EXPECT_TRUE(std::regex_match(nome, forma)) << nome;
    EXPECT_TRUE(nomes.insert(nome).second) << nome;
    EXPECT_EQ(GetFileAttributesA(nome), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(std::filesystem::file_size(*ParaCaminhoLinux(nome)), 0u);
  }
}

TEST(Temporarios, NomeExistenteOuLigacaoNuncaSaoAbertos) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Temp/QV1.TMP", "de outro");
  // The link's target does not exist. A check that follows links would call the name free, and
  // creating through it would make alvo.txt.
  std::filesystem::create_symlink(pasta.Raiz() + "/c/Temp/alvo.txt", pasta.Raiz() + "/c/Temp/qv2.tmp");
  // The draws in order: 1 meets the kept file, 2 meets the link whatever its case, 0 is passed
  // over because it is the answer for failure, and 3 is free.
  const WORD sorteios[] = {1, 2, 0, 3};
  std::size_t proximo = 0;
  char nome[MAX_PATH] = {};
  EXPECT_EQ(CriaArquivoTemporarioExclusivo("C:\\Temp\\", "QV", [&] { return sorteios[proximo++]; }, nome), 3u);
  EXPECT_STREQ(nome, "C:\\Temp\\QV3.TMP");
  EXPECT_EQ(pasta.LeArquivo("c/Temp/QV1.TMP"), "de outro");
  EXPECT_FALSE(pasta.Existe("c/Temp/alvo.txt"));
}

TEST(Temporarios, Falhas) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Temp/QV1.TMP", "");
  char nome[MAX_PATH] = "intocado";
  // Each draw gives 1, which is taken, so the attempts must come to an end with an error instead
  // of going on forever.
  EXPECT_EQ(CriaArquivoTemporarioExclusivo("C:\\Temp", "QV", [] { return WORD{1}; }, nome), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(GetTempFileNameA("C:\\Falta", "QV", 0, nome), 0u);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // In the Windows call a number other than 0 forms that very name without creating a file; here
  // it is refused.
  EXPECT_EQ(GetTempFileNameA("C:\\Temp", "QV", 7, nome), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // One check covers the three failures: none of them may write to the caller's buffer.
  EXPECT_STREQ(nome, "intocado");
}

}  // namespace
