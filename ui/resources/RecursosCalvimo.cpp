/*
 * Joins the separately built parts into the library's one resource table.
 */
#include "ui/resources/RecursosCalvimo.h"

const TabelaRecursos& TabelaCalvimo()
{
  // Built on the first call and kept until the program ends, so the reference stays valid. The
  // builders must not call TabelaCalvimo themselves, because re-entering a static's initialization
  // is undefined.
  static const TabelaRecursos tabela{"Calvimo.dll", DialogosCalvimo(), MenusCalvimo(), BitmapsCalvimo(), {}};
  return tabela;
}
