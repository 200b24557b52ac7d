// The menus.
#include "ui/resources/RecursosCalvimo.h"

// Builds one menu whose single top-level item, with id 0, only holds the popup of seven commands.
std::vector<ModeloMenu> MenusCalvimo()
{
  // The entries appear in list order, which is not id order: 34776 comes first. Position can't be
  // worked out from the id.
  return {ModeloMenu{IDR_GRID_CHEQUE_TERCEIRO,
                     {ItemMenu{0,
                               "GRID_CHEQUE_TERCEIRO",
                               {
                                   {34776, "Nenhum", {}},
                                   {34775, "Pago", {}},
                                   {34774, "Substituído", {}},
                                   {34777, "Caixa Disponível", {}},
                                   {34778, "Caixa Indisponível", {}},
                                   {34779, "1ª Apresentação", {}},
                                   {34780, "Em Cobrança", {}},
                               }}}}};
}
