#include "framework/Visualizador.h"

#include "framework/ExecutaModulo.h"
#include "framework/Registro.h"
#include "win32/Arquivos.h"

namespace {

constexpr char kProdutoVisualizador[] = "PQ";
constexpr char kProgramaVisualizador[] = "Mirdosa.exe";

// The text as one argument of a Windows command line: between quotes when it
// holds a blank or a tab (paths never hold quotes).
CString ArgumentoUnico(const CString& texto) {
  if (texto.FindOneOf(" \t") < 0) return texto;
  return CString("\"") + texto + "\"";
}

CString PastaVisualizador() {
  char pasta[MAX_PATH];
  LePathModulo(kProdutoVisualizador, pasta);
  return CString(pasta);
}

}  // namespace

CString ComandoVisualizador(const char* pastaModulo, const char* caminhoArquivo) {
  CString comando;
  comando.Format("%s -E%s -TV", static_cast<const char*>(ArgumentoUnico(CString(pastaModulo) + kProgramaVisualizador)),
                 static_cast<const char*>(ArgumentoUnico(CString(caminhoArquivo))));
  return comando;
}

CString ComandoVisualizadorPeloNome(const char* pastaModulo, const char* nomeArquivo) {
  const CString programa = ArgumentoUnico(CString(pastaModulo) + kProgramaVisualizador);
  CString comando;
  // "%s%s %s%s %s" of folder, "Mirdosa.exe", " -E", name and "-TV", with the
  // folder and program name as one argument.
  comando.Format("%s %s%s %s", static_cast<const char*>(programa), " -E",
                 static_cast<const char*>(ArgumentoUnico(CString(nomeArquivo))), "-TV");
  return comando;
}

UINT ExecutaVisualizador(const char* caminhoArquivo) {
  return ExecutaModulo(ComandoVisualizador(PastaVisualizador(), caminhoArquivo));
}

UINT ExecutaVisualizadorPeloNome(const char* nomeArquivo) {
  return ExecutaModulo(ComandoVisualizadorPeloNome(PastaVisualizador(), nomeArquivo));
}
