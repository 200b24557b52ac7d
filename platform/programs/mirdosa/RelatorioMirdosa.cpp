/*
 * Turns a file name into a path, the file into text and the text into an HTML page beside it. A
 * bare name gets the folder kept in the registry; MostraRelatorio then reads the file and hands
 * its text to MostraConteudo, which also serves callers that already hold the bytes. Both report
 * through ResultadoMirdosa and leave the page's path empty unless the page was written.
 */
#include "RelatorioMirdosa.h"

#include <optional>
#include <vector>

#include "brastiel/GravaRelatorio.h"
#include "brastiel/PaginaHtml.h"
#include "mfc/CFileException.h"
#include "mfc/CStdioFile.h"
#include "win32/Caminhos.h"
#include "win32/Registry.h"

namespace {

constexpr char kChaveSuite[] = "SOFTWARE\\Travessol";
constexpr char kValorRelatorios[] = "Relatorios";
// Ctrl-Z: a text file ends there.
constexpr char FIM_DE_TEXTO = '\x1A';

// The colon counts too: "C:SCB1.tmp" names a drive, so no folder is put before it.
bool NomeSemPasta(const std::string& arquivo) { return arquivo.find_first_of("\\/:") == std::string::npos; }

// The reports folder with a trailing backslash; empty when it is not set.
std::string PastaRelatorios() {
  HKEY chave = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kChaveSuite, 0, KEY_READ, &chave) != ERROR_SUCCESS) return {};
  std::string pasta;
  DWORD tamanho = 0;
  // The first query asks only for the size, the second fetches the data.
  if (RegQueryValueExA(chave, kValorRelatorios, nullptr, nullptr, nullptr, &tamanho) == ERROR_SUCCESS) {
    // One zero byte more than the value holds, so the text ends even when it was stored without a
    // terminator.
    std::vector<char> dados(tamanho + 1, '\0');
    if (RegQueryValueExA(chave, kValorRelatorios, nullptr, nullptr, reinterpret_cast<BYTE*>(dados.data()),
                         &tamanho) == ERROR_SUCCESS)
      pasta = dados.data();
  }
  RegCloseKey(chave);
  // An empty folder stays empty; a lone backslash would turn "SCB1.tmp" into a path from the root.
  if (!pasta.empty() && pasta.back() != '\\') pasta += '\\';
  return pasta;
}

// The whole text of the file; nothing when it cannot be opened. A failed
// read throws its CFileException*.
std::optional<std::string> LeTexto(const std::string& caminhoWindows) {
  CStdioFile arquivo;
  if (!arquivo.Open(caminhoWindows.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
    return std::nullopt;
  std::string texto;
  char bloco[4096];
  while (const UINT lidos = arquivo.Read(bloco, sizeof bloco)) texto.append(bloco, lidos);
  return texto;
}

}  // namespace

std::string CaminhoRelatorio(const std::string& arquivo) {
  return NomeSemPasta(arquivo) ? PastaRelatorios() + arquivo : arquivo;
}

ResultadoMirdosa MostraRelatorio(const std::string& caminhoWindows, std::string& caminhoHtml) {
  caminhoHtml.clear();
  std::optional<std::string> texto;
  try {
    texto = LeTexto(caminhoWindows);
  } catch (CFileException* erro) {
    // MFC throws its exceptions by pointer, and the catcher has to release them.
    erro->Delete();
    return ResultadoMirdosa::FalhaNaLeitura;
  }
  // An empty file still has a text, of length zero, and gets its page.
  if (!texto) return ResultadoMirdosa::ArquivoAusente;
  return MostraConteudo(*texto, caminhoWindows, caminhoHtml);
}

ResultadoMirdosa MostraConteudo(std::string_view conteudo, const std::string& caminhoWindows, std::string& caminhoHtml) {
  caminhoHtml.clear();
  const std::optional<std::string> caminhoLinux = ParaCaminhoLinux(caminhoWindows);
  if (!caminhoLinux) return ResultadoMirdosa::ArquivoAusente;
  const std::string destino = *caminhoLinux + ".html";
  // Without a Ctrl-Z find gives npos, and substr then keeps the whole content.
  const std::string_view texto = conteudo.substr(0, conteudo.find(FIM_DE_TEXTO));
  if (FAILED(GravaArquivoRelatorio(destino, PaginaHtml(texto)))) return ResultadoMirdosa::FalhaNaEscrita;
  caminhoHtml = destino;
  return ResultadoMirdosa::Mostrado;
}
