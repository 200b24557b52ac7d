/*
 * Exercises reading, writing, positioning, sharing and errors of CFile and CStdioFile through
 * Windows paths. File tests first create a PastaTemporaria, whose "c" folder answers for drive C:,
 * so it has to exist before a path is opened. What was written is compared with the bytes on disk
 * once the file object is closed. Captura turns a thrown exception into a plain value, and Linhas
 * reads a whole file line by line.
 */
#include "mfc/CFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mfc/CFileException.h"
#include "mfc/CStdioFile.h"
#include "win32/LastError.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// What a CFile call threw, or nothing.
struct Lancada {
  // Also the value left when nothing was thrown.
  int causa = CFileException::none;
  LONG erroSo = 0;
  std::string arquivo;
};

// Runs the call and copies out what a CFileException carried. Exceptions of other types pass
// through to the test.
template <class Chamada>
Lancada Captura(Chamada chamada) {
  try {
    chamada();
  } catch (CFileException* e) {
    // The exception comes as a pointer and has to be released with Delete. The guard does so after
    // the returned value has been built from it.
    const std::unique_ptr<CFileException, void (*)(CFileException*)> fim(e, [](CFileException* x) { x->Delete(); });
    return {e->m_cause, e->m_lOsError, e->m_strFileName.Texto()};
  }
  return {};
}

// Without a type flag the file is read as text. The read that fails at the end has to leave the
// string empty, which is checked here.
std::vector<std::string> Linhas(const char* nome, UINT flags = CFile::modeRead | CFile::shareDenyNone) {
  CStdioFile arquivo(nome, flags);
  std::vector<std::string> linhas;
  CString linha;
  while (arquivo.ReadString(linha)) linhas.push_back(linha.Texto());
  EXPECT_TRUE(linha.IsEmpty());
  return linhas;
}

// ---------------------------------------------------------------- text mode

TEST(CStdioFile, ModoTextoGravaCrLfELeDeVolta) {
  PastaTemporaria pasta;
  {
    CStdioFile arquivo("C:\\TEXTO.TXT", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    arquivo.WriteString("primeira\nsegunda\n");
    arquivo.WriteString("Sábado\n");
  }
  // The accented letter is one CP1252 byte. The literal is split because "ba" are hex digits and
  // would be taken into the \xE1 escape.
  EXPECT_EQ(pasta.LeArquivo("c/TEXTO.TXT"), "primeira\r\nsegunda\r\nS\xE1" "bado\r\n");
  // Opened by a name in another case, which has to find the same file.
  EXPECT_EQ(Linhas("C:\\texto.txt"), (std::vector<std::string>{"primeira", "segunda", "S\xE1" "bado"}));
}

TEST(CStdioFile, LeituraEmModoTexto) {
  PastaTemporaria pasta;
  // With 4095 letters the CR is the last byte of a 4096-byte block and the LF the first of the
  // next, so the pair must be recognised across two reads.
  const std::string longa(4095, 'x');  // its CR LF straddles the read-ahead block
  // In text mode CR LF and a lone LF both end a line, while a CR without LF stays in the text.
  // Byte 0x1A ends the file: "b" before it is still returned as a line, and "c" after it is not.
  // An empty file gives no line, not an empty one.
  const struct {
    const char* nome;
    std::string disco;
    std::vector<std::string> linhas;
  } casos[] = {
      {"linhas com CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"ultima linha sem quebra", "a\r\nb", {"a", "b"}},
      {"Ctrl-Z encerra o arquivo", "a\r\nb\x1A" "c\r\nd\r\n", {"a", "b"}},
      {"Ctrl-Z no inicio", "\x1A" "a\r\n", {}},
      {"CR sozinho fica", "a\rb\r\n", {"a\rb"}},
      {"CR no fim do arquivo fica", "a\r", {"a\r"}},
      {"LF sozinho tambem quebra", "a\n\nb", {"a", "", "b"}},
      {"CR LF na divisa do bloco", longa + "\r\ny", {longa, "y"}},
      {"arquivo vazio", "", {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    pasta.CriaArquivo("c/LER.TXT", caso.disco);
    EXPECT_EQ(Linhas("C:\\LER.TXT"), caso.linhas);
  }
}

TEST(CStdioFile, ModoBinarioNaoTraduz) {
  PastaTemporaria pasta;
  {
    // Binary mode writes LF without adding a CR.
    CStdioFile arquivo("C:\\BIN.TXT", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    arquivo.WriteString("a\nb\n");
  }
  EXPECT_EQ(pasta.LeArquivo("c/BIN.TXT"), "a\nb\n");
  // Lines still end at LF, but the CR stays in the text and 0x1A is an ordinary byte.
  pasta.CriaArquivo("c/BIN.TXT", "a\r\nb\x1A\n");
  EXPECT_EQ(Linhas("C:\\BIN.TXT", CFile::modeRead | CFile::typeBinary),
            (std::vector<std::string>{"a\r", "b\x1A"}));
}

TEST(CStdioFile, LeituraEmPedacosLimitadosMantemAQuebra) {
  PastaTemporaria pasta;
  // A 6-byte buffer takes 5 characters and the terminator, so the first line comes as "abcde" and
  // "fgh\n". Unlike the CString form, this one keeps the break, with CR LF turned into a single
  // LF; its absence marks a line cut short.
  pasta.CriaArquivo("c/MENS.TXT", "abcdefgh\r\nij\r\n");
  CStdioFile arquivo("C:\\MENS.TXT", CFile::modeRead | CFile::shareDenyNone);
  char buffer[6];
  std::vector<std::string> pedacos;
  while (arquivo.ReadString(buffer, sizeof buffer)) pedacos.emplace_back(buffer);
  EXPECT_EQ(pedacos, (std::vector<std::string>{"abcde", "fgh\n", "ij\n"}));

  // Reading has reached the end of the file, so the position goes back to the start.
  arquivo.SeekToBegin();
  char minimo[1] = {'z'};
  EXPECT_EQ(arquivo.ReadString(minimo, 1), nullptr);  // no room for a byte: nothing read
  EXPECT_EQ(minimo[0], '\0');
  // Two characters and the terminator. Starting at "a" shows that the call before consumed
  // nothing.
  EXPECT_EQ(arquivo.ReadString(buffer, 3), buffer);
  EXPECT_STREQ(buffer, "ab");
}

TEST(CStdioFile, AcrescentaNoFimSemTruncar) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/progt.log", "linha1\r\n");
  {
    // modeNoTruncate makes modeCreate keep an existing file. Writing would still begin at position
    // 0, so without SeekToEnd the new line would overwrite "linha1".
    CStdioFile log("C:\\PROGT.LOG", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText);
    log.SeekToEnd();
    log.WriteString("linha2\n");
  }
  EXPECT_EQ(pasta.LeArquivo("c/progt.log"), "linha1\r\nlinha2\r\n");
  {
    // modeCreate alone empties the existing file.
    CStdioFile novo("C:\\PROGT.LOG", CFile::modeCreate | CFile::modeWrite);
    novo.WriteString("so esta\n");
  }
  EXPECT_EQ(pasta.LeArquivo("c/progt.log"), "so esta\r\n");
}

// The read-ahead must not move where the next write or the position lands.
TEST(CStdioFile, GravarDepoisDeLerUsaAPosicaoDaLinhaLida) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/MISTO.TXT", "ab\r\ncd\r\nef\r\n");
  {
    CStdioFile arquivo("C:\\MISTO.TXT", CFile::modeReadWrite);
    CString linha;
    ASSERT_TRUE(arquivo.ReadString(linha));
    EXPECT_EQ(linha, "ab");
    // "ab" with its CR LF takes 4 bytes; the position counts those, not what was read ahead.
    EXPECT_EQ(arquivo.GetPosition(), 4u);
    // "XY\n" becomes 4 bytes and covers exactly "cd\r\n", so the next read starts at byte 8, with
    // "ef".
    arquivo.WriteString("XY\n");
    ASSERT_TRUE(arquivo.ReadString(linha));
    EXPECT_EQ(linha, "ef");
  }
  EXPECT_EQ(pasta.LeArquivo("c/MISTO.TXT"), "ab\r\nXY\r\nef\r\n");
}

// ---------------------------------------------------------------- binary files

TEST(CFile, LeGravaPosicionaETamanho) {
  PastaTemporaria pasta;
  // The ".." cancels "Dados", so the file is C:\REG.DAT, as the last check confirms.
  CFile arquivo("C:\\Dados\\..\\REG.DAT", CFile::modeCreate | CFile::modeReadWrite);
  arquivo.Write("0123456789", 10);
  EXPECT_EQ(arquivo.GetLength(), 10u);
  // Four bytes before the end of 10 is position 6. The read of 8 then returns the 4 that are left,
  // and the next one 0: reaching the end is not an error.
  EXPECT_EQ(arquivo.Seek(-4, CFile::end), 6u);
  char lido[8] = {};
  EXPECT_EQ(arquivo.Read(lido, sizeof lido), 4u);
  EXPECT_EQ(std::string(lido, 4), "6789");
  EXPECT_EQ(arquivo.Read(lido, sizeof lido), 0u);

  // From position 10 this would land on -1. The seek is refused and the position stays at 10.
  const Lancada antes = Captura([&] { arquivo.Seek(-11, CFile::current); });
  EXPECT_EQ(antes.causa, CFileException::badSeek);
  EXPECT_EQ(antes.erroSo, static_cast<LONG>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(arquivo.GetPosition(), 10u);

  // Shortening the file also brings the position to the new end, 3.
  arquivo.SetLength(3);
  EXPECT_EQ(arquivo.GetPosition(), 3u);
  EXPECT_EQ(arquivo.GetLength(), 3u);
  arquivo.SeekToBegin();
  EXPECT_EQ(arquivo.Read(lido, sizeof lido), 3u);
  arquivo.Flush();
  arquivo.Close();
  // Close resets the handle, so the object shows that it holds no file.
  EXPECT_EQ(arquivo.m_hFile, CFile::hFileNull);
  EXPECT_EQ(pasta.LeArquivo("c/REG.DAT"), "012");
}

TEST(CFile, NomeDoArquivo) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Dados/ARQ.DAT", "");
  CFile arquivo;
  ASSERT_TRUE(arquivo.Open("C:\\Dados\\ARQ.DAT", CFile::modeRead));
  EXPECT_EQ(arquivo.GetFilePath(), "C:\\Dados\\ARQ.DAT");
  EXPECT_EQ(arquivo.GetFileName(), "ARQ.DAT");
  // A path with a drive but no backslash: the file name starts after the colon. The file opened
  // above stays open until Close, which also clears the name.
  arquivo.SetFilePath("C:ULTIMO.DAT");
  EXPECT_EQ(arquivo.GetFileName(), "ULTIMO.DAT");
  arquivo.Close();
  EXPECT_EQ(arquivo.GetFilePath(), "");
}

TEST(CFile, DestrutorFechaOArquivo) {
  PastaTemporaria pasta;
  { CFile exclusivo("C:\\ARQ.DAT", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive); }
  // No Close was called on the first object, so this exclusive open succeeds only if its
  // destructor released the file.
  CFile depois;
  EXPECT_TRUE(depois.Open("C:\\ARQ.DAT", CFile::modeRead | CFile::shareExclusive));
}

TEST(CFile, ModosDeCompartilhamento) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/REG.DAT", "x");
  // Sharing is checked both ways: the second open must be allowed by the first one's share mode,
  // and its own share mode must allow the access the first already has. That is why an exclusive
  // open fails beside a plain reader, and why two readers that deny writing can coexist.
  const struct {
    const char* nome;
    UINT primeiro;
    UINT segundo;
    bool permitido;
  } casos[] = {
      {"leitor ao lado de quem nega escrita", CFile::modeReadWrite | CFile::shareDenyWrite,
       CFile::modeRead | CFile::shareDenyNone, true},
      {"segundo escritor", CFile::modeReadWrite | CFile::shareDenyWrite, CFile::modeReadWrite | CFile::shareDenyWrite,
       false},
      {"leitores que negam escrita", CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyWrite,
       true},
      {"sem flag de compartilhamento e exclusivo", CFile::modeRead, CFile::modeRead | CFile::shareDenyNone, false},
      {"quem nega leitura", CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
      {"exclusivo", CFile::modeRead | CFile::shareDenyNone, CFile::modeRead | CFile::shareExclusive, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CFile primeiro("C:\\REG.DAT", caso.primeiro);
    CFile segundo;
    CFileException erro;
    // Given an exception object, Open reports failure through it and returns FALSE instead of
    // throwing. On success the cause stays at none.
    EXPECT_EQ(segundo.Open("C:\\REG.DAT", caso.segundo, &erro), caso.permitido ? TRUE : FALSE);
    EXPECT_EQ(erro.m_cause, caso.permitido ? CFileException::none : CFileException::sharingViolation);
  }
  // No open here used modeCreate, so even the writing modes left the content alone.
  EXPECT_EQ(pasta.LeArquivo("c/REG.DAT"), "x");
}

// ---------------------------------------------------------------- exceptions

TEST(CFileException, CausasAoAbrir) {
  PastaTemporaria pasta;
  pasta.CriaArquivo("c/Dados/PRESO.DAT", "");
  // Has to stay open during the loop: it causes the sharing violation of the last case.
  CFile detentor("C:\\Dados\\PRESO.DAT", CFile::modeReadWrite | CFile::shareExclusive);
  // modeCreate makes the file but not its folder, so a missing folder is a bad path, while a
  // missing file in an existing folder is not found. Opening a folder as a file is denied.
  const struct {
    const char* nome;
    UINT flags;
    int causa;
    DWORD erroSo;
  } casos[] = {
      {"C:\\Dados\\FALTA.DAT", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {"C:\\Falta\\ARQ.DAT", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {"C:\\Dados", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
      {"C:\\Dados\\PRESO.DAT", CFile::modeRead | CFile::shareDenyNone, CFileException::sharingViolation,
       ERROR_SHARING_VIOLATION},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CFile arquivo;
    CFileException erro;
    EXPECT_FALSE(arquivo.Open(caso.nome, caso.flags, &erro));
    EXPECT_EQ(erro.m_cause, caso.causa);
    EXPECT_EQ(erro.m_lOsError, static_cast<LONG>(caso.erroSo));
    EXPECT_EQ(erro.m_strFileName, caso.nome);

    // The constructor has no way to return a failure, so it throws, with the same cause, system
    // error and name that Open reported.
    const Lancada lancada = Captura([&] { CFile lanca(caso.nome, caso.flags); });
    EXPECT_EQ(lancada.causa, caso.causa);
    EXPECT_EQ(lancada.erroSo, static_cast<LONG>(caso.erroSo));
    EXPECT_EQ(lancada.arquivo, caso.nome);
    EXPECT_EQ(Captura([&] { CStdioFile lanca(caso.nome, caso.flags); }).causa, caso.causa);
  }
}

TEST(CFileException, CausasDosErros) {
  // Several system errors map to a cause of their own; ERROR_INVALID_PARAMETER stands for those
  // that fall back to generic.
  const struct {
    LONG erroSo;
    int causa;
  } win32[] = {
      {ERROR_SUCCESS, CFileException::none},
      {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
      {ERROR_PATH_NOT_FOUND, CFileException::badPath},
      {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
      {ERROR_ACCESS_DENIED, CFileException::accessDenied},
      {ERROR_BAD_FORMAT, CFileException::invalidFile},
      {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
      {ERROR_READ_FAULT, CFileException::hardIO},
      {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
      {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
      {ERROR_DISK_FULL, CFileException::diskFull},
      {ERROR_HANDLE_EOF, CFileException::endOfFile},
      {ERROR_INVALID_PARAMETER, CFileException::generic},
  };
  for (const auto& caso : win32) EXPECT_EQ(CFileException::OsErrorToException(caso.erroSo), caso.causa) << caso.erroSo;

  // The same causes reached from errno values. ENOTDIR counts as a bad path, because a part of the
  // path is not a folder.
  const struct {
    int erro;
    int causa;
  } errnos[] = {
      {ENOENT, CFileException::fileNotFound}, {ENOTDIR, CFileException::badPath},
      {EACCES, CFileException::accessDenied}, {EMFILE, CFileException::tooManyOpenFiles},
      {ENOSPC, CFileException::diskFull},     {EIO, CFileException::hardIO},
  };
  for (const auto& caso : errnos) EXPECT_EQ(CFileException::ErrnoToException(caso.erro), caso.causa) << caso.erro;

  EXPECT_EQ(Captura([] { CFileException::ThrowOsError(0); }).causa, CFileException::none);
  // The file name is handed on to the exception unchanged, along with the cause derived from the
  // error.
  const Lancada lancada = Captura([] { CFileException::ThrowOsError(ERROR_LOCK_VIOLATION, "C:\\A.DAT"); });
  EXPECT_EQ(lancada.causa, CFileException::lockViolation);
  EXPECT_EQ(lancada.arquivo, "C:\\A.DAT");
}

}  // namespace
