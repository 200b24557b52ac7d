// Handing a written report-line file to the receivables/payables server, for
// installations whose report storage ("QVSRelato") runs on another machine,
// and the print that does it before starting the viewer.
//
// The file goes to the server's GravaArquivo (slot 46) in blocks of at most
// 16,384 bytes, each as a VT_ARRAY | VT_UI1 variant, under a new name of
// prefix "TSCB"; the server appends them. Failures are reported through
// QVTrataErro2 with the writer's source, line and error numbers: severity
// 200 for creating and initialising the server, 203 for the transfer.
//
//   const SessaoEntrega sessao{empresa, usuario, numeroSessao};
//   const ErrosEntrega erros{"DlgSaldoContasBancarias", __LINE__, __DATE__ " " __TIME__,
//                            234648, 234656, 232963, 232971};
//   MostraRelatorioEntregue(arquivo.GetCaminho(), sessao, erros);
#pragma once

#include "com/OleAuto.h"
#include "mfc/CFile.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVZR_RecPag;

inline constexpr char PROGRAMA_ARMAZENA_RELATORIOS[] = "QVSRelato";
inline constexpr char PREFIXO_RELATORIO_SERVIDOR[] = "TSCB";
constexpr DWORD TAMANHO_BLOCO_ENTREGA = 16384;
constexpr DWORD SEVERIDADE_SERVIDOR_ENTREGA = 200;
constexpr DWORD SEVERIDADE_TRANSFERENCIA_ENTREGA = 203;

// The session the server is initialised with; the company is also the
// context of the error reports.
struct SessaoEntrega {
  const char* empresa = nullptr;
  WORD usuario = 0;
  LONG sessao = 0;
};

// Where the writer reports a failure: its source name, line and build date,
// and the error number of each failing step.
struct ErrosEntrega {
  const char* fonte = nullptr;
  int linha = 0;
  const char* dataCompilacao = nullptr;
  DWORD criacao = 0;
  DWORD inicializacao = 0;
  DWORD memoria = 0;  // no memory for a block
  DWORD envio = 0;    // a block refused, or the file unreadable
};

// Sends the open file's blocks, read from where it stands, to the server
// under `nome`; stops after a block shorter than a whole one, a block as long
// as the file, or a read that gives nothing. A failure is reported with
// `severidade` (erros.memoria when a block cannot be built, erros.envio
// with the server's result) and answered.
HRESULT EnviaBlocosRelatorio(IQVZR_RecPag* recPag, CFile& arquivo, BSTR nome, const SessaoEntrega& sessao,
                             const ErrosEntrega& erros, DWORD severidade);

// Sends the file to a new server object. S_OK with the name the server
// keeps it under in `nomeServidor`; otherwise the failing result, already
// reported, and `nomeServidor` empty. A read of the file that throws lets
// its CFileException* through.
HRESULT EntregaRelatorioServidor(const char* caminhoArquivo, const SessaoEntrega& sessao, const ErrosEntrega& erros,
                                 CString& nomeServidor);

// Starts the viewer on the written file with "%s%s %s%s %s": when
// "QVSRelato" is registered for remote activation the file is handed over
// first and the viewer gets the server's name, else the file's name. A
// failed hand-over starts no viewer. Whether the viewer was started.
bool MostraRelatorioEntregue(const char* caminhoArquivo, const SessaoEntrega& sessao, const ErrosEntrega& erros);
