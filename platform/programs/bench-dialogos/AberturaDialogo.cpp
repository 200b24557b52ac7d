/*
 * Stops a dialog's opening clock once the dialog is drawn, and takes the row counts and the
 * process's memory at that moment.
 */
#include "AberturaDialogo.h"

#include <fstream>
#include <sstream>

#include "mfc/Retrato.h"

void CronometroAbertura::GradePreenchida(CWnd& dialogo, LONG linhas, LONG emVista)
{
  // Drawn before the clock is read, so the time includes composing the cells.
  const std::string retrato = RetratoSvg(dialogo.m_hWnd);
  m_abertura.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_inicio).count();
  m_abertura.linhas = linhas;
  m_abertura.emVista = emVista < 0 ? linhas : emVista;
  m_abertura.propriaKb = MemoriaPropriaKb();
  m_abertura.preenchida = !retrato.empty();
}

LONG LinhasEmVista(CGXGridWnd& grade)
{
  CRect cliente;
  grade.GetClientRect(&cliente);
  LONG linhas = 0;
  // A row counts when its top is above the client bottom, so a partly shown last row counts too.
  for (ROWCOL linha = 1; linha <= grade.GetRowCount() && grade.RetanguloCelula(linha, 0).top < cliente.bottom; ++linha)
    ++linhas;
  return linhas;
}

LONG MemoriaPropriaKb()
{
  std::ifstream status("/proc/self/status");
  std::string linha;
  while (std::getline(status, linha)) {
    if (linha.rfind("RssAnon:", 0) != 0) continue;
    std::istringstream campos(linha.substr(8));
    LONG kb = 0;
    campos >> kb;
    return kb;
  }
  return 0;
}
