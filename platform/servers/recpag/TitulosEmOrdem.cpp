#include "servers/recpag/TitulosEmOrdem.h"

#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/ImagemRegistro.h"

void TitulosEmOrdem::Percorre(Chave desde)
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
    atual_ = Chave{static_cast<WORD>(percurso_->Inteiro(0)), static_cast<LONG>(percurso_->Inteiro(1))};
}

std::optional<tagREG_RECPAGPS> TitulosEmOrdem::Le(REG_PONTEIRO_PS chave)
{
  const WORD mesAno = chave.mesAno;  // packed: read apart
  const LONG numero = chave.numero;
  const Chave procurada{mesAno, numero};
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
