#include "servers/recpag/ArmazemRecPag.h"

#include <cstdint>
#include <string>

#include "servers/store/Consulta.h"
#include "servers/store/IndiceBaixasPorData.h"
#include "servers/store/LeituraArmazem.h"

std::optional<std::string> ArmazemRecPag::LeComplemento(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT complemento FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    mesAno, numero);
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

std::optional<tagREG_BAIXAPS> ArmazemRecPag::LeBaixa(WORD mesAno, LONG numeroBaixa) const
{
  // The first by order. A number names one settlement of the month, so
  // keeping the lowest of the rows read costs less than sorting them.
  Consulta consulta(db_, "SELECT ordem, imagem, textos FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ?",
                    empresa_, mesAno, numeroBaixa);
  std::optional<std::int64_t> primeira;
  std::string imagem;
  std::string textos;
  while (consulta.Proxima()) {
    const std::int64_t ordem = consulta.Inteiro(0);
    if (primeira && *primeira <= ordem)
      continue;
    primeira = ordem;
    imagem = consulta.Blob(1);
    textos = consulta.Blob(2);
  }
  if (!primeira)
    return std::nullopt;
  return RegistroDe<tagREG_BAIXAPS>(imagem, textos);
}

std::optional<std::vector<ChaveMesAno>> ArmazemRecPag::TitulosComBaixaEntre(DatasDeBaixa datas) const
{
  return TitulosComBaixaNoIndice(db_, empresa_, datas.inicial, datas.final);
}
