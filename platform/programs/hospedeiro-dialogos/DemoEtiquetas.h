// The address labels of some of the demo's customers
// (CDlgLeiauteEtiquetas): the layout program stand-in installed as the
// base product's program with the demo's label layouts, the dialog driven
// by a scripted user with a picture after each step, the labels previewed;
// the page the layout program wrote is printed.
#pragma once

#include "ContextoDemo.h"

// true when the labels went to the preview and the script ran clean.
bool DemoEtiquetas(const ContextoDemo& contexto);
