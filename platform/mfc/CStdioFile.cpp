/*
 * Adds line reading and text-mode translation on top of CFile's raw bytes. Reads go through
 * ProximoCaractere, which translates what ProximoByte takes from a read-ahead buffer, so the
 * underlying file position usually runs ahead of the caller's. Write, Seek, SetLength and Flush
 * therefore first give the unread bytes back by seeking backwards. Writes are not buffered here.
 */
#include "mfc/CStdioFile.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t tamanhoLeitura = 4096;
constexpr int fimDoTexto = 0x1A;  // Ctrl-Z

}  // namespace

CStdioFile::CStdioFile(const char* lpszFileName, UINT nOpenFlags) { AbreOuLanca(lpszFileName, nOpenFlags); }

BOOL CStdioFile::Open(const char* lpszFileName, UINT nOpenFlags, CFileException* pError) {
  Reinicia();
  // The text and binary flags are consumed here and not passed on to CFile; without typeBinary the
  // file is in text mode.
  m_bTexto = (nOpenFlags & typeBinary) == 0;
  return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string linha;
  // Tells an empty line, which gives TRUE and an empty text, from the end of the file. A last line
  // without "\n" also gives TRUE.
  bool leu = false;
  for (int c = ProximoCaractere(); c >= 0; c = ProximoCaractere()) {
    leu = true;
    if (c == '\n') break;
    linha += static_cast<char>(c);
  }
  rString = CString(std::string_view(linha));
  return leu;
}

char* CStdioFile::ReadString(char* lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT n = 0;
  // Keeps one byte for the terminator: with nMax 4, "abcdef\n" comes as "abc", then "def", then
  // "\n".
  while (n + 1 < nMax) {
    const int c = ProximoCaractere();
    if (c < 0) break;
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n > 0 ? lpsz : nullptr;
}

void CStdioFile::WriteString(const char* lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  auto* destino = static_cast<char*>(lpBuf);
  UINT n = 0;
  while (n < nCount) {
    const int c = ProximoCaractere();
    if (c < 0) break;
    destino[n++] = static_cast<char>(c);
  }
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  // Without this the data would land after the bytes read ahead, not where the caller stopped
  // reading.
  DevolveLeituraAntecipada();
  const std::string_view texto(static_cast<const char*>(lpBuf), nCount);
  if (!m_bTexto) {
    CFile::Write(texto.data(), nCount);
    return;
  }
  std::string traduzido;
  traduzido.reserve(texto.size());
  for (const char c : texto) {
    // Each "\n" gains a CR, so "a\nb" goes out as 4 bytes.
    if (c == '\n') traduzido += '\r';
    traduzido += c;
  }
  CFile::Write(traduzido.data(), static_cast<UINT>(traduzido.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  DevolveLeituraAntecipada();
  m_bFimDoTexto = false;
  return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  DevolveLeituraAntecipada();
  m_bFimDoTexto = false;
  CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetPosition() const {
  // After a 4096-byte read of which 10 bytes were used, 4096 - 4086 gives 10.
  return CFile::GetPosition() - (m_leitura.size() - m_posicaoLeitura);
}

// Writes are not held back, so there is nothing to send to the file.
void CStdioFile::Flush() { DevolveLeituraAntecipada(); }

void CStdioFile::Close() {
  Reinicia();
  CFile::Close();
}

void CStdioFile::Abort() {
  Reinicia();
  CFile::Abort();
}

int CStdioFile::ProximoByte() {
  if (m_posicaoLeitura == m_leitura.size()) {
    m_leitura.resize(tamanhoLeitura);
    m_posicaoLeitura = 0;
    const UINT lidos = CFile::Read(m_leitura.data(), static_cast<UINT>(m_leitura.size()));
    m_leitura.resize(lidos);
    if (lidos == 0) return -1;
  }
  // The unsigned cast keeps byte 0xFF as 255, distinct from the -1 of the end.
  return static_cast<unsigned char>(m_leitura[m_posicaoLeitura++]);
}

int CStdioFile::ProximoCaractere() {
  if (m_bFimDoTexto) return -1;
  const int c = ProximoByte();
  if (c < 0 || !m_bTexto) return c;
  if (c == fimDoTexto) {
    // The mark stays, so later reads also end here until a Seek, SetLength or reopening clears it.
    m_bFimDoTexto = true;
    return -1;
  }
  if (c != '\r') return c;
  const int seguinte = ProximoByte();
  if (seguinte == '\n') return '\n';
  // Stepping back works even when the CR ended one buffer: the refill starts at 0 and the byte
  // just read moved it to 1.
  if (seguinte >= 0) --m_posicaoLeitura;  // still in the buffer: read it next time
  return '\r';
}

void CStdioFile::DevolveLeituraAntecipada() {
  const std::size_t adiantados = m_leitura.size() - m_posicaoLeitura;
  m_leitura.clear();
  m_posicaoLeitura = 0;
  if (adiantados > 0) CFile::Seek(-static_cast<LONGLONG>(adiantados), current);
}

void CStdioFile::Reinicia() {
  m_leitura.clear();
  m_posicaoLeitura = 0;
  m_bFimDoTexto = false;
}
