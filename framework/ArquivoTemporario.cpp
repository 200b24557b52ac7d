/*
 * Draws names for temporary and report files and, where asked, creates the file under the name. A
 * report name joins the prefix, three characters drawn from a generator seeded with the current
 * second, and a process-wide counter. CriaArquivoNomeTemporario turns such names into exclusive
 * creations until one succeeds, so a clash with another process costs only another draw.
 */
#include "framework/ArquivoTemporario.h"

#include <atomic>

#include "framework/CopiaLimitada.h"
#include "win32/Arquivos.h"
#include "win32/Clock.h"
#include "win32/FileTime.h"
#include "win32/LastError.h"
#include "win32/ObjetoKernel.h"

namespace {

// The counter of the report-file names: shared by the whole process.
std::atomic<int> g_contadorNomes{1};

constexpr int kCaracteresSorteados = 3;
// Bounds the search: after this many taken names the caller gets ERROR_FILE_EXISTS instead of an
// endless loop.
constexpr int kTentativasDeCriacao = 1000;

// The C run-time's rand() sequence, seeded at every name as the names always
// were; kept here so that no other user of rand() sees its state change.
class SequenciaRand {
public:
  explicit SequenciaRand(unsigned semente) : m_estado(semente) {}
  int Proximo() {
    // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on; a signed state would
    // overflow.
    m_estado = m_estado * 214013u + 2531011u;
    return static_cast<int>((m_estado >> 16) & 0x7FFF);
  }

private:
  unsigned m_estado;
};

// time(NULL) of the platform clock.
unsigned SegundosDesde1970() {
  constexpr UINT64 k1970EmFileTime = 116444736000000000ull;
  constexpr UINT64 kUnidadesPorSegundo = 10000000ull;
  SYSTEMTIME agora{};
  GetSystemTime(&agora);
  FILETIME arquivo{};
  if (!SystemTimeToFileTime(&agora, &arquivo)) return 0;
  return static_cast<unsigned>((ValorFileTime(arquivo) - k1970EmFileTime) / kUnidadesPorSegundo);
}

bool EhCaractereDoNome(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

bool NomeJaExiste(DWORD erro) { return erro == ERROR_FILE_EXISTS || erro == ERROR_ALREADY_EXISTS; }

}  // namespace

CString GetPastaTemporaria() {
  char pasta[MAX_PATH] = {};
  const DWORD tamanho = GetTempPath(MAX_PATH, pasta);
  // When the buffer is too small GetTempPath answers the size it needs, so a value of MAX_PATH or
  // more means there is no usable path in it.
  if (tamanho == 0 || tamanho >= MAX_PATH) return CString();
  return CString(pasta);
}

CString GeraArquivoTemporario(const char* prefixo) {
  const CString pasta = GetPastaTemporaria();
  if (pasta.IsEmpty()) return CString();
  char caminho[MAX_PATH] = {};
  // The 0 makes Windows choose the number and create the file itself.
  if (GetTempFileName(pasta, prefixo == nullptr ? "QV" : prefixo, 0, caminho) == 0) return CString();
  return CString(caminho);
}

CString GeraNomeArquivoTemporario(const char* prefixo) {
  CString nome(prefixo);
  // Two names drawn in the same second get the same three characters; only the counter tells them
  // apart.
  SequenciaRand sequencia(SegundosDesde1970());
  for (int sorteados = 0; sorteados < kCaracteresSorteados;) {
    const char c = static_cast<char>(sequencia.Proximo() & 0xFF);
    if (!EhCaractereDoNome(c)) continue;
    nome += c;
    ++sorteados;
  }
  CString resultado;
  // fetch_add answers the value before the increment, so threads drawing at once get different
  // numbers.
  resultado.Format("%s%d.tmp", static_cast<const char*>(nome), g_contadorNomes.fetch_add(1));
  return resultado;
}

void CopiaNomeArquivoTemporario(const char* prefixo, char* destino, int tamanho) {
  if (tamanho <= 0) return;
  CopiaLimitada(GeraNomeArquivoTemporario(prefixo).Texto(), destino, static_cast<std::size_t>(tamanho));
}

DWORD CriaArquivoNomeTemporario(const char* pasta, const char* prefixo, CString& caminho) {
  caminho.Empty();
  for (int tentativa = 0; tentativa < kTentativasDeCriacao; ++tentativa) {
    CString candidato(pasta);
    candidato += GeraNomeArquivoTemporario(prefixo);
    // CREATE_NEW tests for the name and takes it in one step. The handle is closed at once, but
    // the empty file stays and holds the name for the caller.
    HANDLE const arquivo =
        CreateFile(candidato, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivo != INVALID_HANDLE_VALUE) {
      CloseHandle(arquivo);
      caminho = candidato;
      return ERROR_SUCCESS;
    }
    // Only a taken name is worth another draw; a missing folder or denied access would fail the
    // same way again.
    if (const DWORD erro = GetLastError(); !NomeJaExiste(erro)) return erro;
  }
  return ERROR_FILE_EXISTS;
}
