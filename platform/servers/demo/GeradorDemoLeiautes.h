// The demo's layouts of the layout program: the address-label layouts
// (module "ZR", kind "ET") the label dialog lists.
//
//   GeraLeiautesDemo(caminho);
#pragma once

#include <string>

// The names, in the order the layout server lists them.
inline constexpr const char* LEIAUTES_ETIQUETAS_DEMO[] = {"Etiquetas 3 colunas", "Etiquetas 2 colunas"};

// Throws std::runtime_error when the store refuses them.
void GeraLeiautesDemo(const std::string& caminho);
