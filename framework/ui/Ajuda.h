// Context help: F1 in a dialog opens the help topic of the control that has
// the focus. The help index "<módulo>.ContextHelp" in the help folder maps
// each program file (form) to its compiled help file and each control id
// to a topic; two more entries of a form open its contents page and the
// product's general help. Every failure ends in 0 and no help is shown.
//
//   BOOL CDlgExemplo::OnHelpInfo(HELPINFO* ajuda) { MostraAjuda(ajuda, "ZR"); return TRUE; }
#pragma once

#include "framework/ui/Xml.h"
#include "mfc/CString.h"
#include "mfc/Mensagens.h"

// The result of a look-up; empty texts: nothing found.
class CEntradaAjuda {
public:
  CString m_strArquivo;  // help file, full path
  CString m_strLink;     // topic inside it
};

HWND MostraAjuda(HELPINFO* ajuda, const char* modulo);
HWND MostraConteudoAjuda(const char* programa, const char* modulo);
// With this library's own file name (its resources' module).
HWND MostraConteudoModulo(const char* modulo);
HWND MostraAjudaSarvo(const char* modulo);

CEntradaAjuda LeAjudaControle(const char* programa, UINT idControle, const char* modulo);
CEntradaAjuda LeEntradaAjuda(const char* modulo, const char* programa, const char* atributo);
// The first "form" child of the root whose "formName" is the program (any case).
NoXml ProcuraFormulario(const DocumentoXml& documento, const char* programa);
// The first child of the form whose "idHelp" is the id.
NoXml ProcuraControle(NoXml formulario, UINT idControle);
