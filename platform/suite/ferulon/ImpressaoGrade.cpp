/*
 * Turns a grid's headers, columns and rows into report bytes, then saves them and starts the
 * viewer. MontaImpressaoGrade touches no file itself: it fills a model and a layout tied together
 * by column numbers and has the report builder produce the bytes. EntregaImpressaoGrade takes such
 * bytes, reserves a name in the reports folder, writes the file and puts its path on the viewer's
 * command line.
 */
#include "ferulon/ImpressaoGrade.h"

#include <algorithm>
#include <map>

#include "brastiel/ArquivoRelatorio.h"
#include "brastiel/FormataCelula.h"
#include "brastiel/GravaRelatorio.h"
#include "mfc/Tela.h"
#include "win32/Arquivos.h"
#include "win32/Caminhos.h"
#include "win32/Processos.h"

namespace {

constexpr char PREFIXO_IMPRESSAO[] = "GRD";
constexpr char VISUALIZADOR[] = "Mirdosa.exe";

char LetraAlinhamento(int alinhamento)
{
  switch (alinhamento) {
    case 1: return 'C';
    case 2: return 'D';
    default: return 'E';
  }
}

WORD LarguraEmCaracteres(int pixels)
{
  // Rounds up so that a partial character still gets a place, then clamps so that the cast to WORD
  // cannot wrap; a width of 0 gives 1.
  return static_cast<WORD>(std::clamp<LONG>((pixels + LARGURA_CARACTERE - 1) / LARGURA_CARACTERE, 1, 0xFFFF));
}

// The file as one argument of a command line.
std::string ArgumentoUnico(const std::string& texto)
{
  // Without quotes a path holding a blank would be split into several arguments.
  return texto.find_first_of(" \t") == std::string::npos ? texto : "\"" + texto + "\"";
}

}  // namespace

std::string MontaImpressaoGrade(const CMapStringToString& cabecalhos, const std::vector<ColunaImpressa>& colunas,
                                const std::vector<std::vector<CString>>& linhas)
{
  ModeloRelatorio modelo;
  Leiaute leiaute;
  // Being sorted, the map gives the further titles an order that does not depend on how
  // CMapStringToString iterates.
  std::map<std::string, std::string> outros;  // by name
  POSITION posicao = cabecalhos.GetStartPosition();
  while (posicao != nullptr) {
    CString nome, valor;
    cabecalhos.GetNextAssoc(posicao, nome, valor);
    if (nome == CABECALHO_RAZAO_SOCIAL) modelo.Configuracao().razaoSocial = valor.Texto();
    else if (nome == CABECALHO_TITULO) leiaute.titulo = valor.Texto();
    else outros[nome.Texto()] = valor.Texto();
  }
  for (const auto& [nome, valor] : outros) modelo.Configuracao().cabecalhosAdicionais.push_back(valor);

  std::vector<DetalheRelatorio> declaracoes;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    // Field numbers start at 1 and must be the same in the layout and in the declaration.
    const auto campo = static_cast<WORD>(i + 1);
    leiaute.campos.push_back({campo, colunas[i].titulo.Texto(), LarguraEmCaracteres(colunas[i].largura),
                              LetraAlinhamento(colunas[i].alinhamento), false});
    declaracoes.push_back({campo, TIPO_TEXTO, 0, std::string(), FALSE});
  }
  for (const std::vector<CString>& linha : linhas) {
    modelo.InicializaLinha();
    // Each line repeats all the declarations before its cell texts, which follow in the order
    // given.
    for (const DetalheRelatorio& declaracao : declaracoes) modelo.AdicionaDetalhe(declaracao);
    for (const CString& celula : linha) modelo.Adiciona(static_cast<const char*>(celula), 0);
    modelo.FinalizaLinha();
  }
  return MontaArquivoRelatorio(modelo, leiaute);
}

BOOL EntregaImpressaoGrade(const std::string& bytes)
{
  std::string pasta;
  if (FAILED(PastaRelatorios(pasta))) return FALSE;
  char caminho[MAX_PATH] = {};
  // With 0 as the unique number, GetTempFileNameA also creates an empty file to reserve the name,
  // which is why a failed write deletes it.
  if (GetTempFileNameA(ParaCaminhoWindows(pasta).c_str(), PREFIXO_IMPRESSAO, 0, caminho) == 0) return FALSE;
  const std::string caminhoWindows(caminho);
  const std::string nome = caminhoWindows.substr(caminhoWindows.find_last_of('\\') + 1);
  if (FAILED(GravaArquivosRelatorio(pasta, {{nome, bytes}}))) {
    DeleteFileA(caminho);
    return FALSE;
  }
  const std::string comando = std::string(VISUALIZADOR) + " -E" + ArgumentoUnico(caminhoWindows) + " -TV";
  WinExec(comando.c_str(), SW_SHOWNORMAL);
  return TRUE;
}
