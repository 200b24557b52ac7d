/*
 * Collects a report in memory as tagged text lines and writes it to disk in one go when it is
 * closed. Each line's prefix tells its kind, and columns are counted as they are declared so that
 * empty rows match them. Fecha reports a failed write by throwing; the destructor writes an
 * unclosed report silently, or gives it up during exception unwinding. The open flag keeps the
 * file from being written twice.
 */
#include "framework/ArquivoRelatorio.h"

#include <exception>
#include <optional>
#include <string>

#include "brastiel/GravaRelatorio.h"
#include "framework/ArquivoTemporario.h"
#include "framework/Caminhos.h"
#include "framework/Registro.h"
#include "mfc/CFileException.h"
#include "win32/Arquivos.h"
#include "win32/Caminhos.h"
#include "win32/WinTypes.h"

namespace {

// The reports folder, empty when it is not configured (the file then goes
// to the current folder).
CString PastaRelatorios() {
  char pasta[MAX_PATH];
  GetDiretorioRelatorios(pasta);
  return CString(pasta);
}

// A new file named after the prefix in the reports folder, made exclusively
// so that no file of someone else is truncated or followed.
CString CriaNoPastaRelatorios(const char* prefixo) {
  const CString pasta = PastaRelatorios();
  CString caminho;
  // The file exists on disk from here on, which reserves the name until the contents are written.
  if (const DWORD erro = CriaArquivoNomeTemporario(pasta, prefixo, caminho); erro != ERROR_SUCCESS)
    CFileException::ThrowOsError(static_cast<LONG>(erro), pasta + prefixo);
  return caminho;
}

// Text mode on disk: every "\n" as CR LF.
std::string ComFinsDeLinhaWindows(const std::string& linhas) {
  std::string bytes;
  bytes.reserve(linhas.size() + linhas.size() / 16);
  for (const char c : linhas) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

}  // namespace

// The flag true records that this object made the file and may delete it; a path given to
// NoCaminho is never deleted here.
CArquivoRelatorio::CArquivoRelatorio(const char* prefixo)
    : CArquivoRelatorio(CriaNoPastaRelatorios(prefixo), true) {}

CArquivoRelatorio CArquivoRelatorio::NoCaminho(const char* caminho) { return CArquivoRelatorio(CString(caminho), false); }

CArquivoRelatorio::CArquivoRelatorio(const CString& caminho, bool nomeReservado)
    : m_caminho(caminho), m_nomeReservado(nomeReservado) {}

CArquivoRelatorio::~CArquivoRelatorio() {
  if (!m_aberto) return;
  // A failed write falls through to the removal, as does unwinding, so no empty reserved file
  // stays behind.
  if (std::uncaught_exceptions() == 0 && Grava() == ERROR_SUCCESS) return;
  if (m_nomeReservado) DeleteFileA(m_caminho);
}

CString CArquivoRelatorio::GetNomeArquivo() const { return NomeArquivo(m_caminho); }

void CArquivoRelatorio::EscreveLinha(const char* linha) {
  m_linhas += linha;
  m_linhas += '\n';
}

void CArquivoRelatorio::EscreveTitulo(const char* texto) { EscreveLinha(CString("*T|") + texto); }

void CArquivoRelatorio::EscreveTituloEmpresa(const char* nomeEmpresa) {
  EscreveLinha(CString("*T00|") + nomeEmpresa);
}

void CArquivoRelatorio::EscreveSubtitulo(const char* texto) { EscreveLinha(CString("*T03|") + texto); }

void CArquivoRelatorio::EscrevePeriodoDisponibilidade(const char* inicio, const char* fim) {
  CString linha;
  linha.Format("*T06|Período de Disponibilidade  %s à %s", inicio, fim);
  EscreveLinha(linha);
}

void CArquivoRelatorio::EscrevePeriodo(const char* inicio, const char* fim) {
  CString linha;
  linha.Format("*T06|Período:  %s à %s", inicio, fim);
  EscreveLinha(linha);
}

void CArquivoRelatorio::EscreveEmpresa(const char* nomeEmpresa) { EscreveLinha(CString("*XN|") + nomeEmpresa); }

void CArquivoRelatorio::EscreveFaixa(const char* texto) { EscreveLinha(CString("*B|") + texto); }

void CArquivoRelatorio::EscreveColuna(const char* titulo, int largura, AlinhamentoColuna alinhamento) {
  CString linha;
  linha.Format("*C|%s|%d", titulo, largura);
  // The default alignment leaves the third field out; otherwise the enumerator's own value is the
  // character written.
  if (alinhamento != AlinhamentoColuna::Padrao) {
    linha += '|';
    linha += static_cast<char>(alinhamento);
  }
  EscreveLinha(linha);
  ++m_colunas;
}

// Needs the columns declared first: after three of them the line is "D||||".
void CArquivoRelatorio::EscreveLinhaVazia() { EscreveLinha(CString("D|") + CString('|', m_colunas)); }

// Each cell is closed by a bar, so "a" and "b" give "D|a|b|". The number of cells is not compared
// with the columns.
void CArquivoRelatorio::EscreveLinhaDados(const std::vector<CString>& celulas) {
  CString linha("D|");
  for (const CString& celula : celulas) {
    linha += celula;
    linha += '|';
  }
  EscreveLinha(linha);
}

void CArquivoRelatorio::EscreveLinhaDados(std::initializer_list<const char*> celulas) {
  EscreveLinhaDados(std::vector<CString>(celulas.begin(), celulas.end()));
}

DWORD CArquivoRelatorio::Grava() {
  // Cleared before the attempt, so a failed write is not tried again by the destructor.
  m_aberto = false;
  const std::optional<std::string> caminho = ParaCaminhoLinux(m_caminho.Texto());
  if (!caminho) return ERROR_PATH_NOT_FOUND;
  const HRESULT resultado = GravaArquivoRelatorio(*caminho, ComFinsDeLinhaWindows(m_linhas));
  m_linhas.clear();
  return FAILED(resultado) ? static_cast<DWORD>(HRESULT_CODE(resultado)) : ERROR_SUCCESS;
}

void CArquivoRelatorio::Fecha() {
  if (!m_aberto) return;
  if (const DWORD erro = Grava(); erro != ERROR_SUCCESS) {
    // The destructor returns at once after this failure, so the reserved file must be removed here
    // before throwing.
    if (m_nomeReservado) DeleteFileA(m_caminho);
    CFileException::ThrowOsError(static_cast<LONG>(erro), m_caminho);
  }
}
