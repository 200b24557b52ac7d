// Starting the suite's programs and reporting a failed start; whether a
// module's folder holds a file; the transaction kinds of the connection
// library; the two launchers of the import library "Virantes.dll".
//
//   if (ExecutaModulo("C:\\Apps\\PQ\\Mirdosa.exe -Erel.txt -TV") < 32) ...   // the user saw why
//   ExecutaPrograma("C:\\Apps\\YH\\Fobrina.exe", "-E\"EMP\" -U1", TRUE);    // brought to front if running
//   if (ExistemArquivos("YH", "fobrina.exe")) ...
#pragma once

#include "davrelio/CTransacao.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// WinExec of the command line (SW_SHOWNORMAL); a result below 32 is shown
// with MostraErroExecucao. A command beginning with a drive ("c:...") makes
// that drive current for the call; the previous one is restored.
UINT ExecutaModulo(const char* linhaComando);

// Shows the message of a start failure code (MB_OK); the box's answer.
int MostraErroExecucao(DWORD codigo);

// Starts the program with the parameter text through ShellExecuteExA of
// "Shell32.dll". With `trazParaFrente`, a program of the same name (no
// folder, no extension) that is running is brought to the front instead.
// 1, or the system error of the failure (shown with MostraErroExecucao).
DWORD ExecutaPrograma(const char* caminho, const char* parametros, BOOL trazParaFrente);

// Whether the installation folder of the module holds an entry matching the
// mask (null or empty: "*.*") other than "." and "..". The current
// directory is not changed.
bool ExistemArquivos(const char* codigoModulo, const char* mascara);

// The transaction kinds (CTransacao). LeTransacoes fills at most
// `quantidade` records. A code of 0 or an empty description zeroes the
// record and answers false.
bool LeQuantidadeTransacoes(WORD& quantidade);
bool LeTransacoes(WORD quantidade, REG_TRANSACAO* transacoes);
bool LeTransacao(WORD codigo, REG_TRANSACAO& transacao);
bool LeTransacaoPelaDescricao(const char* descricao, REG_TRANSACAO& transacao);

// Runs the import of the registers ("FazImportacaoCFRT") or of the
// municipalities ("FazImportacaoMunicipios") and tells the user the outcome.
void ExecutaImportacaoCFRT(char tipo, const CString& empresa, WORD usuario, LONG sessao);
void ExecutaImportacaoMunicipios(const CString& empresa, WORD usuario, LONG sessao);
