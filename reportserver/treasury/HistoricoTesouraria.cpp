/*
 * Replaces the account marks in a history template with account codes and their check digits,
 * working on its own copy of the text.
 */
#include "reportserver/treasury/HistoricoTesouraria.h"

#include <cstdlib>

#include "reportserver/core/UtilitariosRelatorio.h"

namespace {

std::string CodigoComDigito(WORD conta)
{
  char codigo[13] = {};
  AcrescentaDigitoVerificador(conta, codigo);
  std::string texto = codigo;
  // A code such as "00" becomes "0".
  if (std::strtol(codigo, nullptr, 10) == 0)
    texto.resize(1);
  return texto;
}

void SubstituiTodas(std::string& modelo, const std::string& marca, const std::string& valor)
{
  // The search resumes after the inserted value, so replaced text is never scanned again and the
  // loop ends even if the value contained the mark.
  for (std::size_t posicao = modelo.find(marca); posicao != std::string::npos;
       posicao = modelo.find(marca, posicao + valor.size()))
    modelo.replace(posicao, marca.size(), valor);
}

}  // namespace

std::string SubstituiContasNoHistorico(std::string modelo, WORD contaDebitada, WORD contaCreditada)
{
  const std::size_t primeiroD = modelo.find("*D");
  if (primeiroD != std::string::npos && modelo.compare(primeiroD, 4, "*DMA") != 0)
    SubstituiTodas(modelo, "*D", CodigoComDigito(contaDebitada));
  if (modelo.find("*C") != std::string::npos)
    SubstituiTodas(modelo, "*C", CodigoComDigito(contaCreditada));
  return modelo;
}
