/*
 * Turns the cause of a CFileException into a record-file error code and decides how each file
 * operation reacts to it. CodigoDaCausa holds the full mapping; the two Reacao functions sort
 * causes for the caller's retry loop, sharing EhOcupado for the busy ones; CodigoLeitura narrows
 * the mapping for operations tried once. No state is kept. Callers rule out CFileException::none
 * first, because it falls into the defaults and would look like a failure.
 */
#include "framework/ErrosArquivo.h"

int CodigoDaCausa(int causa) {
  switch (causa) {
    case CFileException::badSeek: return ERRO_ARQ_POSICIONAMENTO;
    case CFileException::endOfFile: return ERRO_ARQ_FIM;
    case CFileException::hardIO: return ERRO_ARQ_HARDWARE;
    case CFileException::fileNotFound: return ERRO_ARQ_NAO_ENCONTRADO;
    case CFileException::badPath: return ERRO_ARQ_CAMINHO;
    case CFileException::tooManyOpenFiles: return ERRO_ARQ_MUITOS_ABERTOS;
    case CFileException::accessDenied: return ERRO_ARQ_ACESSO_NEGADO;
    case CFileException::invalidFile: return ERRO_ARQ_INVALIDO;
    case CFileException::directoryFull: return ERRO_ARQ_PASTA_CHEIA;
    case CFileException::sharingViolation: return ERRO_ARQ_COMPARTILHAMENTO;
    case CFileException::lockViolation: return ERRO_ARQ_TRAVAMENTO;
    case CFileException::diskFull: return ERRO_ARQ_DISCO_CHEIO;
    default: return ERRO_ARQ_OUTRO;
  }
}

namespace {

// The causes a busy file gives, answered only when every try failed.
bool EhOcupado(int causa) {
  switch (causa) {
    case CFileException::accessDenied:
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
    case CFileException::diskFull: return true;
    default: return false;
  }
}

}  // namespace

// A missing file lands in TentaDeNovo here, so a caller that treats it specially must test for it
// beforehand.
ReacaoFalha ReacaoAbertura(int causa) {
  switch (causa) {
    case CFileException::badPath:
    case CFileException::invalidFile:
    case CFileException::directoryFull: return ReacaoFalha::Responde;
    case CFileException::tooManyOpenFiles: return ReacaoFalha::RespondeNaUltima;
    default: return EhOcupado(causa) ? ReacaoFalha::RespondeNaUltima : ReacaoFalha::TentaDeNovo;
  }
}

// Unlike opening, writing gives up at once on hardIO and badSeek, while directoryFull and
// tooManyOpenFiles are retried and lose their own code.
ReacaoFalha ReacaoGravacao(int causa) {
  switch (causa) {
    case CFileException::badSeek:
    case CFileException::hardIO:
    case CFileException::fileNotFound:
    case CFileException::badPath:
    case CFileException::invalidFile: return ReacaoFalha::Responde;
    default: return EhOcupado(causa) ? ReacaoFalha::RespondeNaUltima : ReacaoFalha::TentaDeNovo;
  }
}

// Causes outside this list, diskFull for instance, answer ERRO_ARQ_OUTRO even though CodigoDaCausa
// knows them.
int CodigoLeitura(int causa) {
  switch (causa) {
    case CFileException::badSeek:
    case CFileException::hardIO:
    case CFileException::accessDenied:
    case CFileException::invalidFile:
    case CFileException::sharingViolation:
    case CFileException::lockViolation: return CodigoDaCausa(causa);
    default: return ERRO_ARQ_OUTRO;
  }
}
