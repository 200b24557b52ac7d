#include "servers/recpag/ArmazemRecPag.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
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

namespace {

// The keys as a JSON list of [month/year, number] pairs, for json_each.
std::string ListaDeChaves(std::span<const REG_PONTEIRO_PS> chaves)
{
  std::string lista = "[";
  for (const REG_PONTEIRO_PS& chave : chaves) {
    const WORD mesAno = chave.mesAno;  // packed: read apart
    const LONG numero = chave.numero;
    lista += (lista.size() > 1 ? ",[" : "[") + std::to_string(mesAno) + "," + std::to_string(numero) + "]";
  }
  return lista + "]";
}

}  // namespace

void ArmazemRecPag::LeBaixasPorChave(std::span<const REG_PONTEIRO_PS> chaves, tagREG_BAIXAPS* baixas,
                                     BYTE* achadas) const
{
  const std::string lista = ListaDeChaves(chaves);
  std::fill(baixas, baixas + chaves.size(), tagREG_BAIXAPS{});
  std::fill(achadas, achadas + chaves.size(), BYTE{0});
  // Each key's rows, as the settlement-number index meets them; the first
  // of the lowest order is the one LeBaixa picks.
  std::vector<std::int64_t> ordens(chaves.size());
  Consulta linhas(db_,
                  "SELECT k.key, b.ordem, b.imagem, b.textos FROM json_each(CAST(?1 AS TEXT)) k"
                  " CROSS JOIN baixa b ON b.empresa = ?2 AND b.mesano = json_extract(k.value, '$[0]')"
                  "   AND b.numero_baixa = json_extract(k.value, '$[1]')",
                  lista, empresa_);
  while (linhas.Proxima()) {
    const auto i = static_cast<std::size_t>(linhas.Inteiro(0));
    const std::int64_t ordem = linhas.Inteiro(1);
    if (i >= chaves.size() || (achadas[i] != 0 && ordens[i] <= ordem))
      continue;
    baixas[i].texto.Libera();
    baixas[i] = RegistroDe<tagREG_BAIXAPS>(linhas.Vista(2), linhas.Vista(3));
    achadas[i] = 1;
    ordens[i] = ordem;
  }
}

std::optional<std::vector<ChaveMesAno>> ArmazemRecPag::TitulosComBaixaEntre(DatasDeBaixa datas) const
{
  return TitulosComBaixaNoIndice(db_, empresa_, datas.inicial, datas.final);
}
