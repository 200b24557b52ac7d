/*
 * Starts other programs, by WinExec or by ShellExecuteExA, and tests whether a module's folder has
 * a matching file. Both launchers send a failure code to MostraErroExecucao, so one table supplies
 * the text for either. Two small scope objects undo their effect on every return path: one closes
 * the file search, the other puts back the current drive, which is shared by the whole process.
 */
#include "framework/ExecutaModulo.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "framework/CProcessos.h"
#include "framework/Caminhos.h"
#include "framework/Registro.h"
#include "mfc/AfxMensagem.h"
#include "win32/Arquivos.h"
#include "win32/Bibliotecas.h"
#include "win32/BuscaArquivos.h"
#include "win32/LastError.h"
#include "win32/Processos.h"
#include "win32/Unidade.h"

namespace {

constexpr UINT PRIMEIRO_SUCESSO_WINEXEC = 32;

// Closes a file search at the end of the scope.
class BuscaAberta {
 public:
  BuscaAberta(const char* mascara, _finddata_t& dados) : busca_(_findfirst(mascara, &dados)) {}
  ~BuscaAberta()
  {
    // A search that found nothing has no handle to close.
    if (busca_ != -1)
      _findclose(busca_);
  }
  BuscaAberta(const BuscaAberta&) = delete;
  BuscaAberta& operator=(const BuscaAberta&) = delete;

  bool Achou() const { return busca_ != -1; }
  bool Proxima(_finddata_t& dados) const { return _findnext(busca_, &dados) == 0; }

 private:
  std::intptr_t busca_;
};

// Makes the drive current for the life of the object, then restores it.
class UnidadeDoComando {
 public:
  explicit UnidadeDoComando(const char* comando) : anterior_(_getdrive())
  {
    // _chdrive counts drives from 1 for A, so "c:" gives 'C' (67) - 64 = 3. A command without a
    // drive leaves the current one alone.
    if (comando != nullptr && std::isalpha(static_cast<unsigned char>(comando[0])) && comando[1] == ':')
      _chdrive(std::toupper(static_cast<unsigned char>(comando[0])) - 64);
  }
  ~UnidadeDoComando() { _chdrive(anterior_); }
  UnidadeDoComando(const UnidadeDoComando&) = delete;
  UnidadeDoComando& operator=(const UnidadeDoComando&) = delete;

 private:
  int anterior_;
};

const char* MensagemExecucao(DWORD codigo)
{
  switch (codigo) {
    case 0:
      return "Falta memória para executar este módulo.";
    case 2:
      return "Nome do executável inválido.";
    case 3:
      return "Caminho do executável inválido.";
    case 11:
      return "O módulo a ser executado é inválido.";
    default:
      return "Não foi possível executar este módulo.";
  }
}

}  // namespace

UINT ExecutaModulo(const char* linhaComando)
{
  // Must stay a named object: a temporary would restore the drive before WinExec runs.
  const UnidadeDoComando unidade(linhaComando);
  const UINT resultado = WinExec(linhaComando, SW_SHOWNORMAL);
  if (resultado < PRIMEIRO_SUCESSO_WINEXEC)
    MostraErroExecucao(resultado);
  return resultado;
}

int MostraErroExecucao(DWORD codigo) { return AfxMessageBox(MensagemExecucao(codigo), MB_OK, 0); }

DWORD ExecutaPrograma(const char* caminho, const char* parametros, BOOL trazParaFrente)
{
  const CString nome = NomeArquivoSemExtensao(caminho);
  CProcessos processos;
  // Bringing a running copy to the front answers 1, the same as a successful start.
  if (trazParaFrente && processos.AtivaJanelaPorNome(nome))
    return 1;

  const BibliotecaCarregada shell("Shell32.dll");
  auto* executa = shell.Entrada<BOOL(SHELLEXECUTEINFOA*)>("ShellExecuteExA");
  SHELLEXECUTEINFOA info;
  info.cbSize = sizeof info;
  // Keeps the system's own error box away, since the failure is shown below.
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = caminho;
  info.lpParameters = parametros;
  info.nShow = SW_SHOWNORMAL;
  if (executa != nullptr && executa(&info))
    return 1;
  // Read before the message box, whose own calls could replace the error.
  const DWORD erro = GetLastError();
  MostraErroExecucao(erro);
  return erro;
}

bool ExistemArquivos(const char* codigoModulo, const char* mascara)
{
  const char* efetiva = mascara != nullptr && *mascara != '\0' ? mascara : "*.*";
  char pasta[MAX_PATH];
  if (LePathModulo(codigoModulo, pasta) != 0)
    return false;
  _finddata_t dados;
  const BuscaAberta busca(ConcatenaPath(pasta, efetiva), dados);
  if (!busca.Achou())
    return false;
  // A wildcard search that starts with "." is expected to give ".." next, so only a third entry
  // counts as a file. A mask such as "fobrina.exe" finds the file itself first and is answered
  // here.
  if (std::strcmp(dados.name, ".") != 0)
    return true;
  return busca.Proxima(dados) && busca.Proxima(dados);
}
