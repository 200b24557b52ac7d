/*
 * Runs the controls sample as a modal dialog under a scripted user and records its steps in the
 * gallery. The script must be filled before DoModal, which returns only once the dialog has
 * closed; the result and the script's failures then decide success.
 */
#include "DemoAmostra.h"

#include <cstdio>

#include "AmostraControles.h"
#include "PassosAmostra.h"
#include "mfc/RoteiroUsuario.h"

namespace {

constexpr WORD USUARIO = 1;
constexpr LONG SESSAO = 1;
// The sample's folder in the gallery.
constexpr char SUBPASTA[] = "amostra";

}  // namespace

bool DemoAmostra(const ContextoDemo& contexto)
{
  // Held as a local so that it outlives the dialog built after it.
  const RecursosDoModulo recursos(RecursosAmostra());
  CDlgAmostraControles dlg(contexto.empresa.c_str(), USUARIO, SESSAO, &contexto.principal);
  GaleriaDialogos& galeria = contexto.galeria;
  galeria.AdicionaDialogo(SUBPASTA, "Amostra de controles");
  RoteiroUsuario usuario;
  RoteiroAmostra(usuario, [&galeria](CWnd& dialogo, const std::string& palavras) { galeria.Passo(palavras)(dialogo); });
  const INT_PTR resultado = dlg.DoModal();
  galeria.AdicionaPasso(std::filesystem::path(), "Clica em OK: a amostra se fecha");
  for (const std::string& falha : usuario.Falhas()) std::fprintf(stderr, "roteiro: %s\n", falha.c_str());
  return resultado == IDOK && usuario.Falhas().empty();
}
