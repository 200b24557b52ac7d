/*
 * Turns a program file name and a control id into a help topic and opens it. The look-ups load the
 * module's index, find the program's form and fill a CEntradaAjuda; the Mostra functions get the
 * program name from a window, a module or the caller and hand that entry to HTML Help. Nothing is
 * kept between calls, so each request reads the index again.
 */
#include "framework/ui/Ajuda.h"

#include "framework/Caminhos.h"
#include "framework/Registro.h"
#include "framework/ui/HtmlHelp.h"
#include "mfc/ArvoreJanelas.h"
#include "mfc/Recursos.h"

namespace {

CString PastaAjuda() { return GetPathAjuda(); }

// The index of the module and the form of the program; false when either is missing.
bool AbreFormulario(const char* modulo, const char* programa, DocumentoXml& documento, NoXml& formulario)
{
  // Module "ZR" gives "ZR.ContextHelp" in the help folder.
  const CString indice = ConcatenaPath(PastaAjuda(), CString(modulo) + ".ContextHelp");
  if (FAILED(CarregaXml(indice, documento))) return false;
  formulario = ProcuraFormulario(documento, programa);
  return formulario != nullptr;
}

HWND Mostra(HWND janela, const CEntradaAjuda& entrada)
{
  // Both parts are required: a look-up that ended early returns two empty texts, which stop here
  // before HTML Help is called.
  if (entrada.m_strArquivo.IsEmpty() || entrada.m_strLink.IsEmpty()) return nullptr;
  return ChamaHtmlHelp(janela, entrada.m_strArquivo, HH_DISPLAY_TOPIC, entrada.m_strLink);
}

}  // namespace

NoXml ProcuraFormulario(const DocumentoXml& documento, const char* programa)
{
  for (NoXml no = PrimeiroFilho(documento.Raiz()); no != nullptr; no = ProximoIrmao(no))
    if (NomeDoNo(no) == "form" && LeAtributoTexto(no, "formName").CompareNoCase(programa) == 0) return no;
  return nullptr;
}

NoXml ProcuraControle(NoXml formulario, UINT idControle)
{
  for (NoXml no = PrimeiroFilho(formulario); no != nullptr; no = ProximoIrmao(no))
    if (LeAtributoNumero(no, "idHelp") == idControle) return no;
  return nullptr;
}

// The link comes from the control's own node but the help file from the form, so all controls of a
// form share one file.
CEntradaAjuda LeAjudaControle(const char* programa, UINT idControle, const char* modulo)
{
  CEntradaAjuda entrada;
  DocumentoXml documento;
  NoXml formulario = nullptr;
  if (!AbreFormulario(modulo, programa, documento, formulario)) return entrada;
  entrada.m_strArquivo = ConcatenaPath(PastaAjuda(), LeAtributoTexto(formulario, "helpFile"));
  entrada.m_strLink = LeAtributoTexto(ProcuraControle(formulario, idControle), "link");
  return entrada;
}

// Reads the topic from an attribute of the form itself, so another form-wide topic needs only
// another attribute name.
CEntradaAjuda LeEntradaAjuda(const char* modulo, const char* programa, const char* atributo)
{
  CEntradaAjuda entrada;
  DocumentoXml documento;
  NoXml formulario = nullptr;
  if (!AbreFormulario(modulo, programa, documento, formulario)) return entrada;
  entrada.m_strArquivo = ConcatenaPath(PastaAjuda(), LeAtributoTexto(formulario, "helpFile"));
  entrada.m_strLink = LeAtributoTexto(formulario, atributo);
  return entrada;
}

HWND MostraAjuda(HELPINFO* ajuda, const char* modulo)
{
  if (ajuda == nullptr) return nullptr;
  const HWND item = static_cast<HWND>(ajuda->hItemHandle);
  // For a menu item the handle is a menu, not a window, so it must be tested before the module
  // look-up.
  if (!JanelaExiste(item)) return nullptr;
  const CString programa = NomeArquivo(ModuloDaJanela(item));
  if (programa.IsEmpty()) return nullptr;
  return Mostra(item, LeAjudaControle(programa, static_cast<UINT>(ajuda->iCtrlId), modulo));
}

HWND MostraConteudoAjuda(const char* programa, const char* modulo)
{
  return Mostra(nullptr, LeEntradaAjuda(modulo, programa, "conteudoIndice"));
}

HWND MostraConteudoModulo(const char* modulo)
{
  const CString programa = NomeArquivo(ModuloMaisRecente());
  return programa.IsEmpty() ? nullptr : MostraConteudoAjuda(programa, modulo);
}

HWND MostraAjudaSarvo(const char* modulo)
{
  const CString programa = NomeArquivo(ModuloMaisRecente());
  return programa.IsEmpty() ? nullptr : Mostra(nullptr, LeEntradaAjuda(modulo, programa, "ajudaSarvo"));
}
