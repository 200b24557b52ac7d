/*
 * Keeps one query open over rows in key order, with the last key asked, so that rising keys share
 * it.
 */
#include "servers/store/PercursoEmOrdem.h"

void PercursoEmOrdem::Percorre(ChaveMesAno desde)
{
  percurso_.reset();  // its statement goes back before the next is taken
  percurso_.emplace(db_, consulta_, empresa_, desde.first, desde.second);
  Avanca();
}

void PercursoEmOrdem::Avanca()
{
  atual_.reset();
  if (percurso_->Proxima())
    atual_ = ChaveDaLinha(*percurso_);
}

bool PercursoEmOrdem::Alcanca(ChaveMesAno procurada)
{
  if (ultima_ && procurada <= *ultima_)
    return false;
  ultima_ = procurada;
  if (!percurso_)
    Percorre(procurada);
  for (int passadas = 0; atual_ && *atual_ < procurada; ++passadas) {
    if (passadas == SALTO_MAXIMO) {
      Percorre(procurada);
      break;
    }
    Avanca();
  }
  // True says only that the walk is placed: the key may have no row, which Em tells.
  return true;
}
