// Where and how the report builder writes its files: the reports folder is
// the value "Relatorios" of HKEY_LOCAL_MACHINE\SOFTWARE\Travessol (a
// Windows-form folder, mapped to Linux); without it nothing is written.
//
// Every file is written whole into a temporary file of the same folder and
// renamed over its name only when all the files of the call are complete:
// a failed write leaves the previous report as it was and no cut file, and
// whatever stands under a name (a hard link, a FIFO) is replaced, never
// written through. A symbolic link under a name is refused. Each written
// file is noted with RegistraArquivoGerado. The space of a file replaced is
// let go after the reply when the call is served (LiberaAposResposta).
//
//   std::string pasta;
//   if (FAILED(PastaRelatorios(pasta))) return ...;    // "/.../Relatorios/"
//   HRESULT hr = GravaArquivosRelatorio(pasta, {{"cad.txt", linhas}, {"cad.txt.html", pagina}});
//
// A file may also be produced while it is written, in pieces through a
// bounded buffer, so a large page never stands whole in memory:
//
//   hr = GravaArquivosProduzidos(pasta, {{"cad.txt.html", [&](SaidaTexto& saida) { EscrevePaginaHtml(linhas, saida); }}});
//   hr = GravaArquivoEDerivados(pasta, {"cad.txt", escreveLinhas},
//                               [](std::string_view linhas) { return PaginasHtml(linhas, "cad.txt"); });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "SaidaTexto.h"
#include "win32/HResult.h"
#include "win32/LastError.h"

// No reports folder is configured (0x80070003).
constexpr HRESULT E_RELATORIOS_SEM_PASTA = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);

// The reports folder as a Linux path with a trailing '/'; E_RELATORIOS_SEM_PASTA
// (and an empty `pasta`) when the value is missing, empty or not a path.
HRESULT PastaRelatorios(std::string& pasta);

// Under a file-size limit a write past it raises SIGXFSZ, which would end
// the whole process (a server, with every client's call): ignored, the
// write fails as a full disk does. Called before the builder writes a file.
void IgnoraLimiteDeTamanho();

// One file of a report: a bare name inside the folder and its bytes.
struct SaidaRelatorio {
  std::string nome;
  std::string_view bytes;
};

// Writes the files into `pasta` (a Linux folder ending in '/'; empty: the
// current folder). Every name is checked and every file written before the
// first rename, so a failure leaves all the names as they were (short of a
// rename failing in between). S_OK, or a negative HRESULT: E_INVALIDARG for
// a name that is not bare, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)
// for one too long for the folder, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)
// for a symbolic link or a folder under a name, else the system error of the
// write (0x80070070 for a full disk, or a file past the process's size limit).
HRESULT GravaArquivosRelatorio(const std::string& pasta, const std::vector<SaidaRelatorio>& saidas);

// One file of a report whose bytes `produz` writes.
struct ArquivoProduzido {
  std::string nome;
  std::function<void(SaidaTexto&)> produz;
};

// As GravaArquivosRelatorio, each file's bytes written by its producer.
HRESULT GravaArquivosProduzidos(const std::string& pasta, const std::vector<ArquivoProduzido>& arquivos);

// The same for a file and the files made from its bytes (its pages):
// `derivados` gets the first file's bytes as written, read from the file
// (the system's page cache, never a copy in memory) and valid until the
// call returns, and gives the other files. `principal`'s name is checked
// before it is written, the others' before they are. The others are
// written at once by a few threads: their producers may share only what
// none of them changes.
HRESULT GravaArquivoEDerivados(const std::string& pasta, const ArquivoProduzido& principal,
                               const std::function<std::vector<ArquivoProduzido>(std::string_view)>& derivados);

// One file at a Linux path, the same way.
HRESULT GravaArquivoRelatorio(const std::string& caminho, std::string_view bytes);

// True for the name of a temporary file of the writes above (".", ten
// characters of 0-9 and a-z, ".tmp").
bool EhNomeProvisorio(std::string_view nome);

// Removes from `pasta` (as above) the temporary files of the writes above
// that no writer holds any more, left by a process killed while it wrote;
// names of any other form, links and files being written are left alone.
// The number removed.
std::size_t RemoveProvisoriosAbandonados(const std::string& pasta);
