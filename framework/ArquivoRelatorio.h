// CArquivoRelatorio: a report-line text file that the dialogs print through
// the report viewer, written line by line in text mode (each "\n" is CR LF
// on disk) with the texts as they are (Windows-1252).
//
// The kind of a line is given by what stands before its first "|": titles
// "*T|", "*T00|" (company), "*T03|" (subtitle), "*T06|" (period), the company
// line "*XN|", the banner "*B|", columns "*C|heading|width[|C/E/D]" and data
// rows "D|cell|cell|...|". A file holds its titles, its columns, one row of
// empty cells, then its data and total rows.
//
// The lines are kept until Fecha, which writes them whole into a temporary
// file of the same folder and renames it over the file's name: a failed
// write leaves no cut report and keeps what stood under the name before. An
// object that goes away without Fecha writes its file the same way, unless
// an exception is under way (then the file is dropped).
//
//   CArquivoRelatorio arquivo("SCB");                 // in the reports folder
//   arquivo.EscreveTitulo("Saldo de Contas Bancárias");
//   arquivo.EscreveColuna("Conta Corrente", 35);
//   arquivo.EscreveColuna("Saldo", 15, AlinhamentoColuna::Direita);
//   arquivo.EscreveLinhaVazia();                      // "D|||"
//   arquivo.EscreveLinhaDados({"Banco 1", "1.000,00"});
//   arquivo.Fecha();
//   ExecutaVisualizador(arquivo.GetCaminho());
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The alignment letter of a column; Padrao writes none (the viewer's own).
enum class AlinhamentoColuna : char { Padrao = 0, Centro = 'C', Esquerda = 'E', Direita = 'D' };

class CArquivoRelatorio {
 public:
  // A new file in the reports folder (the current folder when none is
  // configured), named by GeraNomeArquivoTemporario with `prefixo`. The name
  // is taken only when no file holds it. Throws the CFileException* of a
  // failure.
  explicit CArquivoRelatorio(const char* prefixo);
  // The file at the caller's full path, truncated when it exists. Throws the
  // CFileException* of a failure.
  static CArquivoRelatorio NoCaminho(const char* caminho);

  CArquivoRelatorio(const CArquivoRelatorio&) = delete;
  CArquivoRelatorio& operator=(const CArquivoRelatorio&) = delete;

  // The folder and the name ("%s%s"), and the name alone.
  const CString& GetCaminho() const { return m_caminho; }
  CString GetNomeArquivo() const;

  void EscreveTitulo(const char* texto);                 // "*T|texto"
  void EscreveTituloEmpresa(const char* nomeEmpresa);    // "*T00|nome"
  void EscreveSubtitulo(const char* texto);              // "*T03|texto"
  // "*T06|Período de Disponibilidade  inicio à fim" (bank balances).
  void EscrevePeriodoDisponibilidade(const char* inicio, const char* fim);
  // "*T06|Período:  inicio à fim" (advances).
  void EscrevePeriodo(const char* inicio, const char* fim);
  void EscreveEmpresa(const char* nomeEmpresa);          // "*XN|nome"
  void EscreveFaixa(const char* texto);                  // "*B|texto"
  // "*C|titulo|largura", with "|letra" unless the alignment is Padrao. A
  // width of 0 declares a column that is not shown.
  void EscreveColuna(const char* titulo, int largura, AlinhamentoColuna alinhamento = AlinhamentoColuna::Padrao);
  // One row of empty cells, one per column written so far: "D|" and a "|"
  // per column.
  void EscreveLinhaVazia();
  // "D|" and each cell followed by "|"; an empty cell keeps its "|".
  void EscreveLinhaDados(const std::vector<CString>& celulas);
  void EscreveLinhaDados(std::initializer_list<const char*> celulas);
  // A line the writer has formed itself (total rows such as
  // "D|TOTAIS:||...|").
  void EscreveLinha(const char* linha);

  // Writes the file; throws the CFileException* of a failure (the lines are
  // dropped then). Nothing when it is closed already.
  void Fecha();

  ~CArquivoRelatorio();

 private:
  CArquivoRelatorio(const CString& caminho, bool nomeReservado);
  // Writes the lines kept; 0 or the Win32 error.
  DWORD Grava();

  CString m_caminho;
  std::string m_linhas;
  int m_colunas = 0;
  bool m_aberto = true;
  bool m_nomeReservado;  // the empty file made to hold the name, removed when nothing is written
};
