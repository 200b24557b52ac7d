// The error codes of the record files and of their folder marks, and how each
// file operation treats the cause of a CFileException: answer at once, answer
// on the last of its tries, or try again.
//
//   const int causa = CausaDaFalha([&] { arquivo.Write(dados, 10); });
//   if (causa != CFileException::none && ReacaoGravacao(causa) == ReacaoFalha::Responde)
//     return CodigoDaCausa(causa);
#pragma once

#include "mfc/CFileException.h"

constexpr int ERRO_ARQ_POSICIONAMENTO = 16012;    // badSeek
constexpr int ERRO_ARQ_FIM = 16021;               // past the end of the file (also endOfFile)
constexpr int ERRO_ARQ_HARDWARE = 16039;          // hardIO
constexpr int ERRO_ARQ_NAO_ENCONTRADO = 16055;    // fileNotFound; a name already in the catalogue
constexpr int ERRO_ARQ_CAMINHO = 16063;           // badPath
constexpr int ERRO_ARQ_MUITOS_ABERTOS = 16071;    // tooManyOpenFiles
constexpr int ERRO_ARQ_ACESSO_NEGADO = 16080;     // accessDenied
constexpr int ERRO_ARQ_INVALIDO = 16098;          // invalidFile
constexpr int ERRO_ARQ_PASTA_CHEIA = 16101;       // directoryFull
constexpr int ERRO_ARQ_COMPARTILHAMENTO = 16110;  // sharingViolation
constexpr int ERRO_ARQ_TRAVAMENTO = 16128;        // lockViolation
constexpr int ERRO_ARQ_DISCO_CHEIO = 16136;       // diskFull
constexpr int ERRO_ARQ_OUTRO = 16144;             // any other cause, or every try failed
constexpr int ERRO_ARQ_ARGUMENTO = 16179;         // invalid argument
constexpr int ERRO_ARQ_MARCA_DE_OUTRO = 16209;    // the folder mark is held by another user
constexpr int ERRO_ARQ_CHAVE_ERROS = 16217;       // the key of the error note cannot be created
constexpr int ERRO_ARQ_MARCA_DESCONHECIDA = 17396;  // a mark number without a message of its own

// Opening and writing try this many times while the file is busy.
constexpr int TENTATIVAS_ARQUIVO = 30;

// The code of a cause; ERRO_ARQ_OUTRO for causes without a code of their own.
int CodigoDaCausa(int causa);

enum class ReacaoFalha {
  Responde,          // answer the cause's code now
  RespondeNaUltima,  // try again; answer the cause's code when the last try fails
  TentaDeNovo,       // try again; ERRO_ARQ_OUTRO when every try failed
};

// Opening (a missing file is the caller's own case) and writing.
ReacaoFalha ReacaoAbertura(int causa);
ReacaoFalha ReacaoGravacao(int causa);

// Reading, positioning and closing are not tried again: the code of a cause
// they report (endOfFile is the caller's own case).
int CodigoLeitura(int causa);

// Runs `operacao` and answers the cause of the CFileException it threw (the
// exception is ended here), or CFileException::none.
template <class Operacao>
int CausaDaFalha(Operacao&& operacao) {
  try {
    operacao();
  } catch (CFileException* falha) {
    const int causa = falha->m_cause;
    falha->Delete();
    return causa;
  }
  return CFileException::none;
}
