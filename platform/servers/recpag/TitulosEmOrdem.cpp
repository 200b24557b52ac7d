#include "servers/recpag/TitulosEmOrdem.h"

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ImagemRegistro.h"

void TitulosEmOrdem::Percorre(ChaveMesAno desde)
{
  percurso_.reset();  // its statement goes back before the next is taken
  percurso_.emplace(db_,
                    "SELECT mesano, numero, imagem FROM titulo WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3)"
                    " ORDER BY mesano, numero",
                    empresa_, desde.first, desde.second);
  Avanca();
}

void TitulosEmOrdem::Avanca()
{
  atual_.reset();
  if (percurso_->Proxima())
    atual_ = ChaveDaLinha(*percurso_);
}

std::optional<tagREG_RECPAGPS> TitulosEmOrdem::Le(REG_PONTEIRO_PS chave)
{
  const ChaveMesAno procurada = ChaveDe(chave);
  if (ultima_ && procurada <= *ultima_)
    return ArmazemRecPag(db_, empresa_).LeTitulo(procurada.first, procurada.second);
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
  if (!atual_ || *atual_ != procurada)
    return std::nullopt;
  const tagREG_RECPAGPS titulo = RegistroDe<tagREG_RECPAGPS>(percurso_->Vista(2));
  Avanca();
  return titulo;
}
