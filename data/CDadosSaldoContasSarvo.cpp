/*
 * Creates and destroys the CDadosSarvo owned by a balance object, finalising it before deletion.
 */
#include "data/CDadosSaldoContasSarvo.h"

#include "data/CDadosSarvo.h"

void FinalizaDadosSarvo::operator()(CDadosSarvo* dados) const
{
  dados->Finaliza();
  delete dados;
}

DadosSarvoPtr CriaDadosSarvo(const char* empresa, WORD usuario, LONG sessao)
{
  DadosSarvoPtr dados(new CDadosSarvo);
  dados->Inicializa(empresa, usuario, sessao);
  // Must follow Inicializa, which turns reports back on when the context changes.
  dados->SetMostraErro(0);
  return dados;
}
