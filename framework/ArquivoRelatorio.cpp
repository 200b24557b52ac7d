#include "framework/ArquivoRelatorio.h"

#include "framework/ArquivoTemporario.h"
#include "framework/Caminhos.h"
#include "framework/Registro.h"
#include "mfc/CFileException.h"
#include "win32/Arquivos.h"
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
  if (const DWORD erro = CriaArquivoNomeTemporario(pasta, prefixo, caminho); erro != ERROR_SUCCESS)
    CFileException::ThrowOsError(static_cast<LONG>(erro), pasta + prefixo);
  return caminho;
}

}  // namespace

CArquivoRelatorio::CArquivoRelatorio(const char* prefixo)
    : CArquivoRelatorio(CriaNoPastaRelatorios(prefixo), CFile::modeWrite | CFile::typeText) {}

CArquivoRelatorio CArquivoRelatorio::NoCaminho(const char* caminho) {
  return CArquivoRelatorio(CString(caminho), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
}

CArquivoRelatorio::CArquivoRelatorio(const CString& caminho, UINT modo)
    : m_caminho(caminho), m_arquivo(caminho, modo) {}

CString CArquivoRelatorio::GetNomeArquivo() const { return NomeArquivo(m_caminho); }

void CArquivoRelatorio::EscreveLinha(const char* linha) {
  m_arquivo.WriteString(linha);
  m_arquivo.WriteString("\n");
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
  if (alinhamento != AlinhamentoColuna::Padrao) {
    linha += '|';
    linha += static_cast<char>(alinhamento);
  }
  EscreveLinha(linha);
  ++m_colunas;
}

void CArquivoRelatorio::EscreveLinhaVazia() { EscreveLinha(CString("D|") + CString('|', m_colunas)); }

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

void CArquivoRelatorio::Fecha() { m_arquivo.Close(); }
