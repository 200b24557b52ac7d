// Mirdosa: the stand-in of the suite's report viewer. Started as
// "Mirdosa -E<file> -TV", it renders the report-line file to "<file>.html"
// beside it, prints "Mirdosa, página: " and the page's path and ends with
// 0; a file that is not there ends with 1 and a bad command line with 2,
// with the reason on stderr. A
// bare name that is not in the reports folder is sought among the files the
// receivables/payables server holds; its page is written into the reports
// folder, the file itself is not.
//
//   Mirdosa -ESCB7QK1.tmp -TV            # the file of the reports folder
//   Mirdosa "-EC:\Rel\SCB7QK1.tmp" -TV
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ArquivoServidor.h"
#include "ComandoMirdosa.h"
#include "RelatorioMirdosa.h"
#include "win32/CodePage.h"

namespace {

constexpr int kSaidaArquivoAusente = 1;
constexpr int kSaidaComandoInvalido = 2;

// A message for the terminal (UTF-8) from the system's Windows-1252 texts.
void Erro(const std::string& mensagem) {
  std::fprintf(stderr, "Mirdosa: %s\n", Cp1252ParaUtf8(mensagem).c_str());
}

const char* Motivo(ResultadoMirdosa resultado) {
  switch (resultado) {
    case ResultadoMirdosa::ArquivoAusente:
      return "arquivo não encontrado: ";
    case ResultadoMirdosa::FalhaNaLeitura:
      return "falha na leitura de ";
    default:
      return "falha na gravação da página de ";
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  const ComandoMirdosa comando = LeComandoMirdosa(std::vector<std::string>(argv + 1, argv + argc));
  if (!comando.erro.empty()) {
    Erro(comando.erro + " (uso: Mirdosa -E<arquivo> -TV)");
    return kSaidaComandoInvalido;
  }
  const std::string caminho = CaminhoRelatorio(comando.arquivo);
  std::string html;
  ResultadoMirdosa resultado = MostraRelatorio(caminho, html);
  if (resultado == ResultadoMirdosa::ArquivoAusente) {
    // Only the page goes into the reports folder, not the server's file.
    if (const std::optional<std::string> bytes = ArquivoDoServidor(comando.arquivo))
      resultado = MostraConteudo(*bytes, caminho, html);
  }
  if (resultado != ResultadoMirdosa::Mostrado) {
    Erro(Motivo(resultado) + caminho);
    return kSaidaArquivoAusente;
  }
  std::printf("%s%s\n", Cp1252ParaUtf8("Mirdosa, página: ").c_str(), html.c_str());
  std::fflush(stdout);
  return 0;
}
