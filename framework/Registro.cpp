/*
 * Reads the suite's folders from the registry of the machine and gives them back ending in a
 * backslash, ready to have a file name appended. Most functions that fill a caller's argument go
 * through LePastaMaquina and report failure by their result; those that return a CString give an
 * empty text instead. Product folders first need the product's name, which the product table
 * supplies from a row or a code.
 */
#include "framework/Registro.h"

#include <vector>

#include "framework/CChaveRegistro.h"
#include "framework/Caminhos.h"
#include "framework/CopiaLimitada.h"
#include "framework/Produtos.h"
#include "win32/Arquivos.h"
#include "win32/Registry.h"

namespace {

// An empty folder stays empty, because a lone backslash would name the root of a drive; "C:\Dados"
// becomes "C:\Dados\".
void AdicionaBarraFinal(CString& pasta) {
  if (!pasta.IsEmpty() && pasta[pasta.GetLength() - 1] != '\\') pasta += '\\';
}

CString ChaveTravessol(const char* subchave) { return CString(CHAVE_TRAVESSOL) + subchave; }

// A folder value of HKEY_LOCAL_MACHINE read with the raw calls, with its
// trailing backslash; false, and `pasta` empty, when any step fails.
bool LePastaMaquina(const char* chave, const char* nomeValor, CString& pasta) {
  pasta.Empty();
  HKEY aberta = nullptr;
  if (RegOpenKey(HKEY_LOCAL_MACHINE, chave, &aberta) != ERROR_SUCCESS) return false;
  const CChaveRegistro fecha(aberta);
  DWORD tamanho = 0;
  if (RegQueryValueEx(aberta, nomeValor, nullptr, nullptr, nullptr, &tamanho) != ERROR_SUCCESS) return false;
  // The call above had no buffer and only asked for the size. A stored text may lack its
  // terminator, so one byte more is reserved.
  std::vector<char> dados(tamanho + 1, '\0');
  if (RegQueryValueEx(aberta, nomeValor, nullptr, nullptr, reinterpret_cast<BYTE*>(dados.data()), &tamanho) !=
      ERROR_SUCCESS)
    return false;
  // The second call puts the number of bytes it copied in `tamanho`. A value that grew in between
  // makes that call fail, so the index here is never past the spare byte.
  dados[tamanho] = '\0';
  pasta = dados.data();
  AdicionaBarraFinal(pasta);
  return true;
}

int LePastaBase(const char* nomeValor, CString& pasta) {
  return LePastaMaquina(CHAVE_TRAVESSOL, nomeValor, pasta) ? 0 : ERRO_PASTA_NAO_REGISTRADA;
}

// A folder into a caller's buffer of MAX_PATH chars; one that does not fit
// fails rather than being cut.
int CopiaPasta(int resultado, const CString& pasta, char* destino) {
  if (destino == nullptr) return ERRO_PASTA_NAO_REGISTRADA;
  // Emptied before the result is looked at, so a failure leaves an empty text instead of old
  // contents.
  destino[0] = '\0';
  if (resultado != 0) return resultado;
  if (pasta.GetLength() >= static_cast<int>(MAX_PATH)) return ERRO_PASTA_NAO_REGISTRADA;
  CopiaLimitada(pasta.Texto(), destino, MAX_PATH);
  return 0;
}

int LePastaBaseEm(const char* nomeValor, char* destino) {
  CString pasta;
  // `pasta` goes by reference, so CopiaPasta sees the folder that LePastaBase stored, whatever the
  // order in which the arguments are evaluated.
  return CopiaPasta(LePastaBase(nomeValor, pasta), pasta, destino);
}

// A value of a key under "Software\Travessol\" of HKEY_LOCAL_MACHINE, read
// through the key class, with its trailing backslash.
CString LePastaPelaChave(const char* subchave, const char* nomeValor) {
  CChaveRegistro chave;
  if (chave.AbreMaquina(subchave, FALSE) != ERROR_SUCCESS) return CString();
  CString pasta = chave.LeString(nomeValor, nullptr, FALSE);
  AdicionaBarraFinal(pasta);
  return pasta;
}

bool EhVazio(const char* texto) { return texto == nullptr || *texto == '\0'; }

}  // namespace

int GetDiretorioMensagens(char* destino) { return LePastaBaseEm("Mensagens", destino); }

int GetDiretorioRelatorios(char* destino) { return LePastaBaseEm("Relatorios", destino); }

int GetDiretorioAjuda(char* destino) { return LePastaBaseEm("Ajuda", destino); }

int LePathMensagens(CString& caminho) { return LePastaBase("Mensagens", caminho); }

int LePathRelatorios(CString& caminho) { return LePastaBase("Relatorios", caminho); }

int LePathAjuda(CString& caminho) { return LePastaBase("Ajuda", caminho); }

int LePathCadastros(CString& caminho) { return LePastaBase("Cadastros", caminho); }

CString GetDiretorioCadastros() {
  CString pasta;
  LePathCadastros(pasta);
  return pasta;
}

BOOL LePathEmpresa(const char* nomeValor, const char* empresa, CString& caminho) {
  caminho.Empty();
  // Without a company the key would end at the parent of the companies' keys.
  if (EhVazio(empresa)) return FALSE;
  const CString chave = ChaveTravessol(CHAVE_EMPRESAS) + '\\' + empresa;
  return LePastaMaquina(chave, nomeValor, caminho) ? TRUE : FALSE;
}

int LePathProduto(const char* codigo, CString& caminho) {
  caminho.Empty();
  if (codigo == nullptr) return ERRO_PASTA_NAO_REGISTRADA;
  CString codigoMaiusculo(codigo);
  codigoMaiusculo.MakeUpper();
  // For "zr" the search gives row 4 and the name "Sarvo Financeiro", the subkey whose "Path" is
  // read. An unknown code gives -1, whose name is empty.
  const CString nome = GetNomeProduto(ProcuraProduto(codigoMaiusculo));
  if (nome.IsEmpty()) return ERRO_PASTA_NAO_REGISTRADA;
  return LePastaMaquina(ChaveTravessol(nome), "Path", caminho) ? 0 : ERRO_PASTA_NAO_REGISTRADA;
}

int LePathModulo(const char* codigo, char* destino) {
  CString pasta;
  return CopiaPasta(LePathProduto(codigo, pasta), pasta, destino);
}

int LePathIndice(CString& caminho) {
  caminho.Empty();
  CChaveRegistro chave;
  if (chave.AbreMaquina(SUBCHAVE_PRODUTO_BASE, FALSE) != ERROR_SUCCESS) return ERRO_PASTA_NAO_REGISTRADA;
  caminho = chave.LeString("QVIndice", nullptr, FALSE);
  // An empty value counts as not registered here, while LePastaMaquina accepts one.
  if (caminho.IsEmpty()) return ERRO_PASTA_NAO_REGISTRADA;
  AdicionaBarraFinal(caminho);
  return 0;
}

CString GetPathIndice() {
  CString pasta;
  LePathIndice(pasta);
  return pasta;
}

CString GetPastaBase(const char* nomeValor) { return LePastaPelaChave("", nomeValor); }

CString GetPathMensagens() { return GetPastaBase("Mensagens"); }

CString GetPathRelatorios() { return GetPastaBase("Relatorios"); }

CString GetPathAjuda() { return GetPastaBase("Ajuda"); }

CString GetPathCadastros() { return GetPastaBase("Cadastros"); }

CString GetPathImagens() { return GetPastaBase("Imagens"); }

CString GetPathModulo(int linha) {
  const CString nome = GetNomeProduto(linha);
  // An empty subkey would open the base key, as GetPastaBase does, and not a product's.
  if (nome.IsEmpty()) return CString();
  return LePastaPelaChave(nome, "Path");
}

CString GetPathEmpresa(int linha, const char* empresa) {
  const CString codigo = GetCodigoProduto(linha);
  if (codigo.IsEmpty() || EhVazio(empresa)) return CString();
  // The value in the company's key is named by the product code, so row 4 reads "ZR".
  return LePastaPelaChave(ConcatenaPath(CHAVE_EMPRESAS, empresa), codigo);
}
