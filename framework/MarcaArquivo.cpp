/*
 * A mark is held by keeping a file open: Marca completes the folder name, asks UsaMarcaNova which
 * scheme applies and passes control to MarcaNova or MarcaAntiga. On success the open file moves
 * into m_handle or m_arquivoMarca and stays there until Libera or the destructor closes it. In the
 * new scheme the open itself is the lock; in the old one the file's two bytes also say which mark
 * and user hold it.
 */
#include "framework/MarcaArquivo.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "framework/ErrosArquivo.h"
#include "win32/Arquivos.h"
#include "win32/Clock.h"
#include "win32/HResult.h"

namespace {

struct MarcaOcupada {
  BYTE numero;
  int codigo;
};

constexpr MarcaOcupada kCodigosOcupada[] = {
    {1, 16225},   {2, 16233},   {3, 16241},   {4, 16250},   {5, 16268},   {6, 16276},    {7, 16284},
    {8, 16306},   {9, 16357},   {10, 80021},  {11, 80039},  {12, 80047},  {13, 80055},   {14, 82015},
    {15, 82023},  {16, 80195},  {17, 83097},  {18, 76317},  {19, 76325},  {20, 76333},   {21, 76341},
    {22, 83101},  {23, 80233},  {25, 996},    {26, 997},    {27, 998},    {28, 999},     {29, 310468},
    {30, 316571}, {50, 243612}, {200, 32000}, {201, 32018}, {202, 32026}, {203, 32034},  {204, 32042},
    {205, 32051}, {206, 32069}, {207, 32077}, {208, 32085}, {209, 32093}, {210, 32107},  {211, 32115},
    {212, 32123}, {213, 32131},
};

// The modules with a mark file of their own in the old scheme.
constexpr const char* kModulosComMarca[] = {"PQ", "YH", "UO", "KZ", "ZR", "BQ", "ZW", "YK"};
// Used for a null or unlisted module, so all of those compete for the same file.
constexpr char kModuloPadrao[] = "YH";

constexpr char kArquivoEsquemaNovo[] = "PQ\\marcanovo.dat";
constexpr DWORD kEsperaMaximaNova = 49999;  // ms
constexpr int kRodadasAntiga = 90;
constexpr DWORD kPausaAntiga = 2;  // ms

using BytesMarca = std::array<BYTE, 2>;

MarcaPasta::Resultado Codigo(int codigo) { return {codigo, std::nullopt}; }
// The mark is held by user `usuario`: the caller notes it.
MarcaPasta::Resultado TomadaPor(int codigo, BYTE usuario) { return {codigo, static_cast<signed char>(usuario)}; }

// Puts a system error code into the Win32 facility: error 5 becomes 0x80070005.
HRESULT HResultDoErro(DWORD erro) { return MakeHResult(0x80070000u + erro); }

// The two bytes of the old scheme's file, read with full sharing; a missing
// file is created holding two zero bytes first. S_OK, or the HRESULT of a
// creation that failed for another reason than the file being in use.
HRESULT LeMarcaCompartilhada(const CString& nome, BytesMarca& marca) {
  marca = {};
  CFile arquivo;
  CFileException erro;
  // The holder has the file open for writing, so a reader that denied writes would be refused;
  // full sharing lets the holder's bytes be read.
  if (arquivo.Open(nome, CFile::modeRead | CFile::shareDenyNone, &erro)) {
    CausaDaFalha([&] { arquivo.Read(marca.data(), marca.size()); });
    return S_OK;
  }
  if (arquivo.Open(nome, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite, &erro)) {
    CausaDaFalha([&] { arquivo.Write(marca.data(), marca.size()); });
    return S_OK;
  }
  // A file in use is no failure here: `marca` stays zero and the caller goes on with its rounds.
  if (erro.m_cause == CFileException::sharingViolation) return S_OK;
  return HResultDoErro(static_cast<DWORD>(erro.m_lOsError));
}

}  // namespace

// Numbers without a row, such as 0 or 24, get the unknown-mark code.
int CodigoMarcaOcupada(BYTE numeroMarca) {
  for (const MarcaOcupada& linha : kCodigosOcupada) {
    if (linha.numero == numeroMarca) return linha.codigo;
  }
  return ERRO_ARQ_MARCA_DESCONHECIDA;
}

CString PastaComBarra(const char* pasta) {
  CString resultado(pasta);
  // The empty test comes first because an empty text has no last character to look at; an empty
  // folder becomes a lone backslash.
  if (resultado.IsEmpty() || resultado[resultado.GetLength() - 1] != '\\') resultado += '\\';
  return resultado;
}

CString ArquivoMarcaNova(const CString& pasta, BYTE numeroMarca) {
  CString nome;
  nome.Format("%sXXMARCA%d.DAT", static_cast<const char*>(pasta), static_cast<int>(numeroMarca));
  return nome;
}

CString ArquivoMarcaAntiga(const CString& pasta, const char* modulo) {
  const char* codigo = kModuloPadrao;
  for (const char* proprio : kModulosComMarca) {
    // The comparison ignores case, but the file name takes the table's spelling.
    if (modulo != nullptr && CString(proprio).CompareNoCase(modulo) == 0) codigo = proprio;
  }
  return pasta + codigo + "CMARCA.DAT";
}

bool UsaMarcaNova(const CString& pasta) {
  // Only the possibility of opening the file matters, not its contents. Read and write sharing
  // lets several processes make this test at once.
  const HANDLE handle = CreateFileA(pasta + kArquivoEsquemaNovo, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

MarcaPasta::~MarcaPasta() { Libera(); }

MarcaPasta::Resultado MarcaPasta::Marca(const char* pasta, BYTE numeroMarca, BYTE usuario, const char* modulo) {
  const CString pastaMarca = PastaComBarra(pasta);
  if (UsaMarcaNova(pastaMarca)) return MarcaNova(pastaMarca, numeroMarca);
  return MarcaAntiga(pastaMarca, numeroMarca, usuario, modulo);
}

MarcaPasta::Resultado MarcaPasta::MarcaNova(const CString& pasta, BYTE numeroMarca) {
  // Taking a second mark would overwrite the handle and leave the first file locked with no way to
  // close it.
  if (m_handle != nullptr) return Codigo(ERRO_ARQ_MARCA_DESCONHECIDA);
  const CString nome = ArquivoMarcaNova(pasta, numeroMarca);
  const DWORD inicio = GetTickCount();
  for (;;) {
    const HANDLE handle =
        CreateFileA(nome, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once, before another call can replace the error code.
    const DWORD erro = GetLastError();
    const bool valido = handle != INVALID_HANDLE_VALUE;
    // CREATE_ALWAYS reports ERROR_ALREADY_EXISTS on success when the file was there before, so
    // both codes mean the mark was obtained.
    if (valido && (erro == ERROR_SUCCESS || erro == ERROR_ALREADY_EXISTS)) {
      m_handle = handle;
      return Codigo(0);
    }
    if (valido) CloseHandle(handle);
    if (erro == ERROR_ACCESS_DENIED) return Codigo(ERRO_ARQ_ACESSO_NEGADO);
    if (valido && erro != ERROR_SHARING_VIOLATION) return Codigo(HResultDoErro(erro));
    // The unsigned difference stays correct when the tick counter wraps round to zero.
    if (GetTickCount() - inicio > kEsperaMaximaNova) return Codigo(CodigoMarcaOcupada(numeroMarca));
    // A random pause of 10 to 39 ms keeps waiting processes from retrying in step.
    Sleep(10 + static_cast<DWORD>(std::rand() % 30));
  }
}

MarcaPasta::Resultado MarcaPasta::MarcaAntiga(const CString& pasta, BYTE numeroMarca, BYTE usuario,
                                              const char* modulo) {
  const CString nome = ArquivoMarcaAntiga(pasta, modulo);
  for (int rodada = 1;; ++rodada) {
    // A fresh object each round: the one that succeeds is moved into the member still open, the
    // others are destroyed with the round.
    auto arquivo = std::make_unique<CFile>();
    CFileException erro;
    // Asking to write while denying writes to others admits one holder at a time, so nobody can
    // change the bytes between the read and the write below.
    if (arquivo->Open(nome, CFile::modeReadWrite | CFile::shareDenyWrite, &erro)) {
      BytesMarca marca{};
      int causa = CausaDaFalha([&] { arquivo->Read(marca.data(), marca.size()); });
      if (causa != CFileException::none) return Codigo(CodigoLeitura(causa));
      // The bytes are set though no other writer has the file open, for instance after a holder
      // ended without Libera. This is answered at once, as only a file in use is waited for.
      if (marca[0] != 0) return TomadaPor(ERRO_ARQ_MARCA_DE_OUTRO, marca[1]);
      const BytesMarca propria{numeroMarca, usuario};
      causa = CausaDaFalha([&] {
        // The read left the position after the two bytes. Mark 5 for user 12 is then stored as 05
        // 0C.
        arquivo->SeekToBegin();
        arquivo->Write(propria.data(), propria.size());
      });
      if (causa != CFileException::none) return Codigo(CodigoDaCausa(causa));
      // Moving the open file into the member keeps writes denied to others after this method
      // returns.
      m_arquivoMarca = std::move(arquivo);
      return Codigo(0);
    }
    if (erro.m_cause == CFileException::accessDenied) return Codigo(ERRO_ARQ_ACESSO_NEGADO);
    BytesMarca marca{};
    // This also creates a missing file, which the open above does not do, so the next round can
    // succeed.
    if (const HRESULT falha = LeMarcaCompartilhada(nome, marca); falha != S_OK) return Codigo(falha);
    // Every round without the mark counts, so a mark that stays in use
    // without being set cannot keep the caller waiting for ever.
    if (rodada == kRodadasAntiga) {
      // In use but with no mark written, so there is no owner to report; number 0 gives the
      // unknown-mark code.
      if (marca[0] == 0) return Codigo(CodigoMarcaOcupada(0));
      return TomadaPor(CodigoMarcaOcupada(marca[0]), marca[1]);
    }
    Sleep(kPausaAntiga);
  }
}

// Calling it again, or without a mark, does nothing, so the destructor can follow an explicit
// call.
void MarcaPasta::Libera() {
  if (m_handle != nullptr) {
    CloseHandle(m_handle);
    m_handle = nullptr;
  }
  if (m_arquivoMarca) {
    // The zeros have to be written before the file closes; otherwise the next user would open it
    // and find the mark still set.
    const BytesMarca livre{};
    CausaDaFalha([&] {
      m_arquivoMarca->SeekToBegin();
      m_arquivoMarca->Write(livre.data(), livre.size());
    });
    m_arquivoMarca.reset();
  }
}
