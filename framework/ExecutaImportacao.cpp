/*
 * Runs an import routine found by name in a library loaded at run time and reports the outcome in
 * a message box. The two public functions supply only the entry's name, its function type and a
 * lambda that passes the arguments; the template does the loading, the lookup and the messages for
 * both.
 */
#include "framework/ExecutaModulo.h"

#include "mfc/CWinThread.h"
#include "virantes/Virantes.h"
#include "win32/Bibliotecas.h"
#include "win32/MessageBox.h"

namespace {

constexpr char TITULO_IMPORTACAO[] = "Sarvo Empresarial";
constexpr int IMPORTACAO_CONCLUIDA = 2;
constexpr int IMPORTACAO_ERRO_GRAVACAO = 3;

void Mostra(const char* texto, UINT estilo)
{
  // Without a main window the box is shown with no owner.
  const CWnd* principal = AfxGetMainWnd();
  MessageBoxA(principal != nullptr ? principal->GetSafeHwnd() : nullptr, texto, TITULO_IMPORTACAO, estilo);
}

// Loads the library, takes the entry and calls it with `chama`; tells the
// user the outcome.
template <class Entrada, class Chamada>
void ExecutaImportacao(const char* nomeEntrada, Chamada&& chama)
{
  // This object stays in scope until the function ends, so it outlives the call through the entry.
  const BibliotecaCarregada virantes(NOME_VIRANTES);
  if (virantes.Modulo() == nullptr) {
    Mostra("A dll de importacao (virantes.dll) não foi encontrada", MB_OK);
    return;
  }
  Entrada* entrada = virantes.Entrada<Entrada>(nomeEntrada);
  if (entrada == nullptr) {
    Mostra("A dll de importacao (virantes.dll) é inválida", MB_OK);
    return;
  }
  const int resposta = chama(entrada);
  // An answer other than 2 or 3 shows nothing.
  if (resposta == IMPORTACAO_CONCLUIDA)
    Mostra("Importação concluída com sucesso!", MB_ICONEXCLAMATION);
  else if (resposta == IMPORTACAO_ERRO_GRAVACAO)
    Mostra("Erro de gravação/leitura. Importação não concluída!", MB_ICONINFORMATION);
}

}  // namespace

void ExecutaImportacaoCFRT(char tipo, const CString& empresa, WORD usuario, LONG sessao)
{
  ExecutaImportacao<FazImportacaoCFRT_t>("FazImportacaoCFRT", [&](FazImportacaoCFRT_t* entrada) {
    return entrada(tipo, empresa, usuario, sessao);
  });
}

void ExecutaImportacaoMunicipios(const CString& empresa, WORD usuario, LONG sessao)
{
  ExecutaImportacao<FazImportacaoMunicipios_t>("FazImportacaoMunicipios", [&](FazImportacaoMunicipios_t* entrada) {
    return entrada(empresa, usuario, sessao);
  });
}
