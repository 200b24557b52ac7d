// CArquivoRegistro: a binary file of equal-sized records shared between the
// suite's programs. Record n lies at byte n × record size; record 0 is a
// header (zeros when the file is created here) and record number 0 in a write
// means "append". Reads go through a window of up to 64 KB. Opening and
// writing try up to 30 times while the file is busy. Operations answer 0 or a
// code of framework/ErrosArquivo.h and note the failing file in the registry
// (framework/NotaErroArquivo.h). Files created here are listed in their
// folder's catalogue (framework/CatalogoArquivos.h). The object can also hold
// a multi-user mark on a folder (framework/MarcaArquivo.h).
//
//   CArquivoRegistro arquivo;
//   if (arquivo.Abre("C:\\Dados\\TITULOS.DAT", 'G', sizeof registro, TRUE) == 0) {
//     LONG numero = 0;                                      // append
//     arquivo.GravaRegistro(&registro, numero, sizeof registro);
//     arquivo.LeRegistro(numero, &registro);
//     arquivo.Fecha();
//   }
#pragma once

#include <vector>

#include "framework/MarcaArquivo.h"
#include "mfc/CFile.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArquivoRegistro : public CFile {
public:
  // The read window holds as many whole records as fit in this many bytes
  // (one record when a record is larger).
  static constexpr LONG TAMANHO_MAXIMO_JANELA = 65536;

  CArquivoRegistro() = default;
  // Releases a mark still held and closes the file.
  ~CArquivoRegistro() override;

  // Modes: 'C' creates (truncating an existing file), reads and writes,
  // others may only read; 'G' opens an existing file to read and write,
  // others may only read; 'L' opens an existing file to read, sharing
  // everything. A missing file for 'G' or 'L' is created by CriaArquivo when
  // `criaSeFaltar` is set (its name registered in the catalogue), else fails
  // with ERRO_ARQ_NAO_ENCONTRADO.
  int Abre(const char* caminho, char modo, LONG tamanhoRegistro, BOOL criaSeFaltar);
  int AbreArquivo(const char* caminho, char modo, LONG tamanhoRegistro, BOOL criaSeFaltar, BOOL registra);
  // Registers the name first when asked (ERRO_ARQ_NAO_ENCONTRADO when it is
  // already listed; the file is then left alone), creates the file holding
  // one zeroed record and opens it in `modo`.
  int CriaArquivo(const char* caminho, char modo, LONG tamanhoRegistro, BOOL registra);

  // Writes `quantos` bytes at record `numeroRegistro`; record number 0
  // appends, and `numeroRegistro` then gets the new record's number. Nothing
  // to write (no data or no bytes) answers 1.
  int GravaRegistro(const void* dados, LONG& numeroRegistro, UINT quantos);
  // Writes `quantos` bytes at offset 0, over the header record.
  int GravaInicio(const void* dados, UINT quantos);

  // One record into `destino`; ERRO_ARQ_FIM past the end of the file.
  int LeRegistro(LONG numeroRegistro, void* destino);
  // The next `quantos` bytes at the file position; ERRO_ARQ_FIM when fewer
  // came.
  int LeSequencial(UINT quantos, void* destino);
  // 'I' to the start; 'F' to the end, `posicaoFinal` getting the length; 'P'
  // to byte `posicao` (ERRO_ARQ_FIM when it is not below the length).
  // `posicaoFinal` is set to 0 first.
  int Posiciona(char tipo, LONG posicao, LONG& posicaoFinal);
  // 0 when a file was closed, 1 when none was open, or an error code.
  int Fecha();

  // The registry note of the last failure: 'A' names this file, 'U' the user
  // found holding a mark. 0, ERRO_ARQ_ARGUMENTO or ERRO_ARQ_CHAVE_ERROS.
  int GravaErro(char tipo);
  // Clears the note when it names this file.
  void LimpaErro();

  // Takes mark `numeroMarca` of `pasta` for user `usuario` (see
  // MarcaPasta::Marca); a mark found held by another user is noted ('U').
  int MarcaArquivo(const char* pasta, BYTE numeroMarca, BYTE usuario, const char* modulo);
  void DesmarcaArquivo();

private:
  void EsvaziaJanela();
  // Writes at `posicao`; with `acrescentaNoZero`, position 0 means the end of
  // the file, and `posicao` gets the position written at.
  int Grava(const void* dados, UINT quantos, LONGLONG& posicao, bool acrescentaNoZero);
  // Notes the file and answers `codigo`.
  int FalhaNotada(int codigo);

  std::vector<BYTE> m_buffer;   // empty while closed
  LONGLONG m_inicioJanela = -1;  // offset of the buffer's first byte; -1: nothing read
  LONGLONG m_tamanhoJanela = 0;  // bytes read into the buffer
  LONG m_tamanhoRegistro = 0;
  CString m_nomeArquivo;         // the path after its last backslash, for the notes
  signed char m_usuario = 0;     // the holder of a mark found taken
  MarcaPasta m_marca;
};
