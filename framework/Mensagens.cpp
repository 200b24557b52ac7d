#include "framework/Mensagens.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Caminhos.h"
#include "framework/CopiaLimitada.h"
#include "framework/Produtos.h"
#include "framework/Registro.h"
#include "mfc/CStdioFile.h"
#include "win32/Arquivos.h"
#include "win32/FormatMessage.h"
#include "win32/MessageBox.h"

namespace {

// The number and the text of a line begin at these columns.
constexpr std::size_t kColunasNumero = 8;

// The number at the start of `texto` as atoi reads it (blanks, a sign,
// digits), held at the limits of int instead of overflowing.
int NumeroInicial(std::string_view texto)
{
  const auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t i = 0;
  while (i < texto.size() && branco(texto[i]))
    ++i;
  bool negativo = false;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
    negativo = texto[i++] == '-';
  long long valor = 0;
  for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i) {
    valor = valor * 10 + (texto[i] - '0');
    if (valor > static_cast<long long>(INT_MAX) + 1)
      valor = static_cast<long long>(INT_MAX) + 1;
  }
  if (negativo)
    valor = -valor;
  if (valor > INT_MAX)
    return INT_MAX;
  return static_cast<int>(valor);
}

// How a message file is read.
struct Leitura {
  UINT tamanhoLinha;  // lines read in pieces of at most this - 1 bytes; 0: whole lines
  bool numeroNaLinhaToda;  // the number read from the whole line, not only its first columns
};

enum class Busca { ArquivoNaoAberto, NaoEncontrada, Encontrada };

// Reads the file as text up to the first line that carries `numero`, which
// goes to `linha` (with its line break, when it had one).
Busca ProcuraLinha(const CString& caminho, int numero, Leitura leitura, std::string& linha)
{
  CStdioFile arquivo;
  if (!arquivo.Open(caminho, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
    return Busca::ArquivoNaoAberto;
  try {
    arquivo.SeekToBegin();
    std::unique_ptr<char[]> pedaco(leitura.tamanhoLinha != 0 ? new char[leitura.tamanhoLinha] : nullptr);
    for (;;) {
      if (pedaco) {
        if (arquivo.ReadString(pedaco.get(), leitura.tamanhoLinha) == nullptr)
          return Busca::NaoEncontrada;
        linha = pedaco.get();
      } else {
        CString inteira;
        if (!arquivo.ReadString(inteira))
          return Busca::NaoEncontrada;
        linha = inteira.Texto();
      }
      const std::string_view numeroTexto =
          leitura.numeroNaLinhaToda ? std::string_view(linha) : std::string_view(linha).substr(0, kColunasNumero);
      if (NumeroInicial(numeroTexto) == numero)
        return Busca::Encontrada;
    }
  } catch (CException* erro) {
    // A file that fails while being read has no more lines to give.
    erro->Delete();
    return Busca::NaoEncontrada;
  }
}

// The text of a line: from its 9th character up to its line break.
std::string_view TextoDaLinha(std::string_view linha)
{
  std::string_view texto = linha.substr(std::min(linha.size(), kColunasNumero));
  const std::size_t quebra = texto.find('\n');
  return quebra == std::string_view::npos ? texto : texto.substr(0, quebra);
}

// Each backslash followed by "n" becomes one line break.
CString ExpandeQuebras(std::string_view texto)
{
  std::string expandido;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\\' && i + 1 < texto.size() && texto[i + 1] == 'n') {
      expandido += '\n';
      ++i;
    } else {
      expandido += texto[i];
    }
  }
  return CString(std::string_view(expandido));
}

// The older per-module file "qv<modulo>mens.txt" of the messages folder;
// nothing when the folder is not registered.
bool CaminhoArquivoModulo(const char* modulo, CString& caminho)
{
  char pasta[MAX_PATH] = {};
  if (GetDiretorioMensagens(pasta) != 0)
    return false;
  caminho = CString(pasta) + "qv" + CString(modulo) + "mens.txt";
  return true;
}

struct LiberaLocal {
  void operator()(char* memoria) const { LocalFree(memoria); }
};

}  // namespace

CString CQVMensagem::GetTextoMensagem(int numero, int linhaProduto)
{
  CString nome;
  nome.Format("QV%sMens.txt", static_cast<const char*>(GetCodigoProduto(linhaProduto)));
  const CString caminho = ConcatenaPath(GetPathMensagens(), nome);

  std::string linha;
  switch (ProcuraLinha(caminho, numero, Leitura{1024, true}, linha)) {
    case Busca::ArquivoNaoAberto: {
      CString aviso;
      aviso.Format(
          "Não foi possível abrir o arquivo texto de Mensagens %s. Caso o caminho esteja correto, atualize o arquivo.",
          static_cast<const char*>(caminho));
      MessageBoxA(nullptr, aviso, "Erro", MB_OK | MB_ICONEXCLAMATION);
      return CString();
    }
    case Busca::NaoEncontrada: return CString();
    case Busca::Encontrada: break;
  }
  return ExpandeQuebras(TextoDaLinha(linha));
}

void CQVMensagem::MostraMensagem(int numero, int linhaProduto, int erroSO, UINT estilo)
{
  const CString texto = GetTextoMensagem(numero, linhaProduto);
  char textoErroSO[256] = {};
  if (erroSO != 0)
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                   static_cast<DWORD>(erroSO), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), textoErroSO,
                   sizeof textoErroSO, nullptr);
  MessageBoxA(nullptr, MontaTextoCaixa(texto, numero, erroSO, textoErroSO), GetNomeProduto(linhaProduto), estilo);
}

CString CQVMensagem::GetTextoErroSistema(int erro)
{
  char* alocado = nullptr;
  const DWORD tamanho =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(erro), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                     reinterpret_cast<LPSTR>(&alocado), 0, nullptr);
  const std::unique_ptr<char, LiberaLocal> buffer(alocado);
  if (tamanho == 0 || !buffer)
    return CString();
  return CString(std::string_view(buffer.get(), tamanho));
}

CString CQVMensagem::MontaTextoCaixa(const CString& texto, int numero, int erroSO, const CString& textoErroSO)
{
  CString caixa = texto;
  if (caixa.IsEmpty())
    caixa.Format("Erro desconhecido encontrado. Código (%d)", numero);
  if (erroSO != 0) {
    CString sistema;
    sistema.Format("\nErro do SO: %d - %s", erroSO, static_cast<const char*>(textoErroSO));
    caixa += sistema;
  }
  return caixa;
}

CString GetMensagem(int numero)
{
  CString caminho;
  std::string linha;
  if (!CaminhoArquivoModulo("zr", caminho) || ProcuraLinha(caminho, numero, Leitura{0, false}, linha) != Busca::Encontrada)
    return CString();
  return CString(TextoDaLinha(linha));
}

void LeMensagemModulo(WORD numero, char* destino, std::size_t tamanho, const char* modulo)
{
  CopiaLimitada("", destino, tamanho);
  CString caminho;
  std::string linha;
  if (destino == nullptr || modulo == nullptr || !CaminhoArquivoModulo(modulo, caminho) ||
      ProcuraLinha(caminho, numero, Leitura{200, false}, linha) != Busca::Encontrada)
    return;
  CopiaLimitada(TextoDaLinha(linha), destino, tamanho);
}
