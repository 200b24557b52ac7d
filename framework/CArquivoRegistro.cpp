/*
 * Reads and writes files of fixed-size records, turning file exceptions into codes and leaving
 * error notes under the file's name. Opening and writing are tried several times, with the cause
 * of each failure deciding whether to go on. LeRegistro serves records from a window, a buffer
 * holding a run of consecutive records, which openings, writes and closing empty. A file made here
 * starts with one zeroed record as its header, so record number 0 is free to mean "append" when
 * writing. Abre must succeed before records are read or written, since it sets the record size and
 * the buffer.
 */
#include "framework/CArquivoRegistro.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/Caminhos.h"
#include "framework/CatalogoArquivos.h"
#include "framework/ErrosArquivo.h"
#include "framework/NotaErroArquivo.h"
#include "win32/Arquivos.h"
#include "win32/Clock.h"

namespace {

constexpr DWORD kPausaAbertura = 1;  // ms between the tries of an opening

// The open flags of a mode; nothing for an unknown mode.
std::optional<UINT> FlagsDoModo(char modo) {
  // 'C' creates the file or cuts an existing one, 'G' reads and writes an existing one, and both
  // keep other writers out. 'L' only reads and lets others write meanwhile.
  switch (modo) {
    case 'C': return CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
    case 'G': return CFile::modeReadWrite | CFile::shareDenyWrite;
    case 'L': return CFile::modeRead | CFile::shareDenyNone;
    default: return std::nullopt;
  }
}

bool ArgumentosValidos(const char* caminho, char modo, LONG tamanhoRegistro) {
  return caminho != nullptr && *caminho != '\0' && FlagsDoModo(modo) && tamanhoRegistro > 0;
}

// The largest multiple of the record size that fits in the window's maximum.
std::size_t TamanhoBuffer(LONG tamanhoRegistro) {
  if (tamanhoRegistro >= CArquivoRegistro::TAMANHO_MAXIMO_JANELA) return static_cast<std::size_t>(tamanhoRegistro);
  return static_cast<std::size_t>(CArquivoRegistro::TAMANHO_MAXIMO_JANELA / tamanhoRegistro * tamanhoRegistro);
}

// Some causes are answered at once, others only when the tries run out; for the remaining
// reactions the caller's loop goes on.
bool DeveResponder(ReacaoFalha reacao, int tentativa) {
  return reacao == ReacaoFalha::Responde ||
         (reacao == ReacaoFalha::RespondeNaUltima && tentativa == TENTATIVAS_ARQUIVO);
}

}  // namespace

CArquivoRegistro::~CArquivoRegistro() = default;

int CArquivoRegistro::Abre(const char* caminho, char modo, LONG tamanhoRegistro, BOOL criaSeFaltar) {
  return AbreArquivo(caminho, modo, tamanhoRegistro, criaSeFaltar, TRUE);
}

int CArquivoRegistro::AbreArquivo(const char* caminho, char modo, LONG tamanhoRegistro, BOOL criaSeFaltar,
                                  BOOL registra) {
  // Emptied before the arguments are checked, so even a refused opening leaves no records of the
  // previous file to be served.
  EsvaziaJanela();
  m_tamanhoRegistro = tamanhoRegistro;
  if (!ArgumentosValidos(caminho, modo, tamanhoRegistro)) return ERRO_ARQ_ARGUMENTO;
  // The error notes are kept under this name, so it must be set before the first failure can be
  // noted.
  m_nomeArquivo = NomeArquivo(caminho).Left(MAX_PATH);
  const UINT flags = *FlagsDoModo(modo);
  for (int tentativa = 1; tentativa <= TENTATIVAS_ARQUIVO; ++tentativa) {
    CFileException erro;
    if (Open(caminho, flags, &erro)) {
      if (modo == 'C') LimpaErro();
      m_buffer.assign(TamanhoBuffer(tamanhoRegistro), 0);
      return 0;
    }
    // A missing file is not tried again: it is either created or reported. The creation opens with
    // criaSeFaltar FALSE, so the two methods cannot call each other endlessly.
    if (erro.m_cause == CFileException::fileNotFound) {
      if (!criaSeFaltar) return FalhaNotada(ERRO_ARQ_NAO_ENCONTRADO);
      const int criado = CriaArquivo(caminho, modo, tamanhoRegistro, registra);
      if (criado != 0) GravaErro('A');
      return criado;
    }
    GravaErro('A');
    if (DeveResponder(ReacaoAbertura(erro.m_cause), tentativa)) return CodigoDaCausa(erro.m_cause);
    if (tentativa < TENTATIVAS_ARQUIVO) Sleep(kPausaAbertura);
  }
  // Reached only when no try brought a reaction that answers with the cause's own code.
  return FalhaNotada(ERRO_ARQ_OUTRO);
}

int CArquivoRegistro::CriaArquivo(const char* caminho, char modo, LONG tamanhoRegistro, BOOL registra) {
  if (!ArgumentosValidos(caminho, modo, tamanhoRegistro)) return ERRO_ARQ_ARGUMENTO;
  if (registra) {
    // The catalogue comes first: when it refuses the file, nothing has been created on disk.
    if (const int registrado = RegistraNoCatalogo(caminho); registrado != 0) return registrado;
  }
  // Not registered again here, as registra has just been dealt with.
  if (const int criado = AbreArquivo(caminho, 'C', tamanhoRegistro, FALSE, FALSE); criado != 0) return criado;
  const std::vector<BYTE> cabecalho(static_cast<std::size_t>(tamanhoRegistro), 0);
  // GravaInicio and not GravaRegistro, because the header has to land at position 0 and not be
  // appended.
  const int gravado = GravaInicio(cabecalho.data(), static_cast<UINT>(tamanhoRegistro));
  // Closed before the reopening, because the file object holds one handle and the requested mode
  // may differ from 'C'.
  Fecha();
  if (gravado != 0) return gravado;
  // Reopening in 'C' would cut the header just written; 'G' gives the same
  // access and sharing.
  return Abre(caminho, modo == 'C' ? 'G' : modo, tamanhoRegistro, FALSE);
}

// Writes `quantos` bytes at the record's position. Number 0 appends and receives the number of the
// new record: with records of 100 bytes and a file of 300, the data goes to 300 and the number
// becomes 3. On failure the number is left as it was.
int CArquivoRegistro::GravaRegistro(const void* dados, LONG& numeroRegistro, UINT quantos) {
  if (dados == nullptr || quantos == 0) return 1;
  // Widened before multiplying, so the position of a high record number does not overflow a LONG.
  LONGLONG posicao = static_cast<LONGLONG>(m_tamanhoRegistro) * numeroRegistro;
  const int resultado = Grava(dados, quantos, posicao, true);
  if (resultado == 0 && m_tamanhoRegistro > 0) numeroRegistro = static_cast<LONG>(posicao / m_tamanhoRegistro);
  return resultado;
}

int CArquivoRegistro::GravaInicio(const void* dados, UINT quantos) {
  LONGLONG posicao = 0;
  return Grava(dados, quantos, posicao, false);
}

int CArquivoRegistro::Grava(const void* dados, UINT quantos, LONGLONG& posicao, bool acrescentaNoZero) {
  // Whatever reaches the file, the window no longer shows it.
  EsvaziaJanela();
  for (int tentativa = 1; tentativa <= TENTATIVAS_ARQUIVO; ++tentativa) {
    const int causa = CausaDaFalha([&] {
      // The end found is kept in posicao, so a retry goes back to the same place. If an append at
      // 300 fails after part of the data, the next try seeks to 300 again and does not append
      // behind the remains.
      if (acrescentaNoZero && posicao == 0)
        posicao = static_cast<LONGLONG>(SeekToEnd());
      else
        Seek(posicao, begin);
      Write(dados, quantos);
    });
    if (causa == CFileException::none) return 0;
    GravaErro('A');
    if (DeveResponder(ReacaoGravacao(causa), tentativa)) return CodigoDaCausa(causa);
  }
  return FalhaNotada(ERRO_ARQ_OUTRO);
}

// Copies one record into `destino`, which must have room for the full record size. A record in the
// window is served without touching the file, so what another program wrote there shows only after
// the window is filled anew.
int CArquivoRegistro::LeRegistro(LONG numeroRegistro, void* destino) {
  const LONGLONG deslocamento = static_cast<LONGLONG>(m_tamanhoRegistro) * numeroRegistro;
  // With 100-byte records and a window of 1000 bytes starting at 500, records 5 to 14 are found
  // here. An empty window starts at -1 with size 0 and matches no record.
  const bool naJanela = deslocamento >= m_inicioJanela && deslocamento < m_inicioJanela + m_tamanhoJanela;
  bool alemDoFim = false;
  const int causa = CausaDaFalha([&] {
    if (naJanela) return;
    // The end is looked up at each miss, so records added since the opening are found.
    if (deslocamento >= static_cast<LONGLONG>(SeekToEnd())) {
      alemDoFim = true;
      return;
    }
    Seek(deslocamento, begin);
    // Zeroes stand in for the missing part of a cut last record: in a file of 250 bytes with
    // records of 100, record 2 reads as 50 bytes and 50 zeroes.
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    // The buffer no longer holds the old records, so the window must be empty before the read; if
    // Read fails, nothing false is served later.
    EsvaziaJanela();
    const UINT lidos = Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_inicioJanela = deslocamento;
    m_tamanhoJanela = lidos;
  });
  if (causa == CFileException::endOfFile) return ERRO_ARQ_FIM;
  if (causa != CFileException::none) return FalhaNotada(CodigoLeitura(causa));
  if (alemDoFim) return FalhaNotada(ERRO_ARQ_FIM);
  // The window starts at a record and holds whole records, so the record
  // lies inside the buffer; only a buffer missing altogether leaves zeros.
  const auto inicio = std::min(static_cast<std::size_t>(deslocamento - m_inicioJanela), m_buffer.size());
  const auto tamanho = static_cast<std::size_t>(m_tamanhoRegistro);
  const auto copiados = std::min(tamanho, m_buffer.size() - inicio);
  auto* saida = static_cast<BYTE*>(destino);
  std::memcpy(saida, m_buffer.data() + inicio, copiados);
  std::memset(saida + copiados, 0, tamanho - copiados);
  return 0;
}

// Reads from the file's current position, past the window. LeRegistro moves that position when it
// goes to the file, so call Posiciona before going back to sequential reading. After a short read
// the bytes obtained are in `destino` although the answer is ERRO_ARQ_FIM.
int CArquivoRegistro::LeSequencial(UINT quantos, void* destino) {
  UINT lidos = 0;
  const int causa = CausaDaFalha([&] { lidos = Read(destino, quantos); });
  if (causa == CFileException::endOfFile) return ERRO_ARQ_FIM;
  if (causa != CFileException::none) return FalhaNotada(CodigoLeitura(causa));
  return lidos < quantos ? ERRO_ARQ_FIM : 0;
}

// Moves to the start ('I'), the end ('F') or a byte position ('P'), which is not a record number.
// Only 'F' fills posicaoFinal, with the file's length; the others leave it 0.
int CArquivoRegistro::Posiciona(char tipo, LONG posicao, LONG& posicaoFinal) {
  posicaoFinal = 0;
  if (tipo != 'I' && tipo != 'F' && tipo != 'P') return ERRO_ARQ_ARGUMENTO;
  bool alemDoFim = false;
  const int causa = CausaDaFalha([&] {
    if (tipo == 'I') {
      SeekToBegin();
    } else if (tipo == 'F') {
      posicaoFinal = static_cast<LONG>(SeekToEnd());
    } else if (posicao >= static_cast<LONGLONG>(GetLength())) {
      alemDoFim = true;
    } else {
      Seek(posicao, begin);
    }
  });
  if (causa == CFileException::endOfFile) return ERRO_ARQ_FIM;
  if (causa != CFileException::none) return FalhaNotada(CodigoLeitura(causa));
  if (alemDoFim) return FalhaNotada(ERRO_ARQ_FIM);
  return 0;
}

int CArquivoRegistro::Fecha() {
  // The buffer and window go even when no file is open, a case answered with 1 and no note.
  m_buffer = {};
  EsvaziaJanela();
  if (m_hFile == hFileNull) return 1;
  const int causa = CausaDaFalha([&] { Close(); });
  if (causa != CFileException::none) return FalhaNotada(CodigoLeitura(causa));
  return 0;
}

int CArquivoRegistro::GravaErro(char tipo) { return GravaNotaErro(tipo, m_nomeArquivo, m_usuario); }

void CArquivoRegistro::LimpaErro() { LimpaNotaErro(m_nomeArquivo); }

int CArquivoRegistro::MarcaArquivo(const char* pasta, BYTE numeroMarca, BYTE usuario, const char* modulo) {
  if (pasta == nullptr || *pasta == '\0') return ERRO_ARQ_ARGUMENTO;
  const MarcaPasta::Resultado resultado = m_marca.Marca(pasta, numeroMarca, usuario, modulo);
  // An owner in the answer is kept in m_usuario before the 'U' note is written, as GravaErro takes
  // the user from there; later notes carry it too.
  if (resultado.usuarioDono) {
    m_usuario = *resultado.usuarioDono;
    GravaErro('U');
  }
  return resultado.codigo;
}

void CArquivoRegistro::DesmarcaArquivo() { m_marca.Libera(); }

void CArquivoRegistro::EsvaziaJanela() {
  // A start of -1 with size 0 makes the range test in LeRegistro fail for every position.
  m_inicioJanela = -1;
  m_tamanhoJanela = 0;
}

// Notes the failure and hands the code back, so a caller can do both in its return.
int CArquivoRegistro::FalhaNotada(int codigo) {
  GravaErro('A');
  return codigo;
}
