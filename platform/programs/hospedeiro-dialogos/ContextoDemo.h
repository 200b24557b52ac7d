// What the host hands each dialog it drives for the gallery: the store and
// company, the main window (the dialogs' owner) and the gallery.
#pragma once

#include <string>

#include "CJanelaHospedeira.h"
#include "GaleriaDialogos.h"

struct ContextoDemo {
  std::string dados;    // the store's path
  std::string empresa;
  CJanelaHospedeira& principal;
  GaleriaDialogos& galeria;
};
