#include "servers/recpag/BaixasEmOrdem.h"

#include "servers/store/ImagemRegistro.h"

void BaixasEmOrdem::Percorre(ChaveMesAno desde)
{
  percurso_.reset();  // its statement goes back before the next is taken
  percurso_.emplace(db_,
                    "SELECT mesano, numero, imagem FROM baixa WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3)"
                    " ORDER BY mesano, numero, ordem",
                    empresa_, desde.first, desde.second);
  Avanca();
}

void BaixasEmOrdem::Avanca()
{
  atual_.reset();
  if (percurso_->Proxima())
    atual_ = ChaveDaLinha(*percurso_);
}

std::vector<tagREG_BAIXAPS> BaixasEmOrdem::Le(REG_PONTEIRO_PS titulo)
{
  const ChaveMesAno procurada = ChaveDe(titulo);
  std::vector<tagREG_BAIXAPS> baixas;
  if (ultima_ && procurada <= *ultima_) {
    Consulta sozinha(db_, "SELECT imagem FROM baixa WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                     empresa_, procurada.first, procurada.second);
    while (sozinha.Proxima())
      baixas.push_back(RegistroSemTextos<tagREG_BAIXAPS>(sozinha.Vista(0)));
    return baixas;
  }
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
  for (; atual_ && *atual_ == procurada; Avanca())
    baixas.push_back(RegistroSemTextos<tagREG_BAIXAPS>(percurso_->Vista(2)));
  return baixas;
}
