// Reading records out of a query of the servers' store: column 0 holds the
// image, column 1 (for kinds with string slots) the slots' texts. A read
// that fails throws FalhaArmazem, and the texts of the records read before
// it are freed.
//
//   Consulta consulta(db, "SELECT imagem FROM comissao WHERE ...", ...);
//   std::vector<tagREG_RECPAGPS> comissoes = LeRegistros<tagREG_RECPAGPS>(consulta);
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"

template <class Registro>
Registro RegistroDaLinha(const Consulta& consulta)
{
  if constexpr (SlotsDeTexto<Registro>::posicoes.empty())
    return RegistroDe<Registro>(consulta.Blob(0));
  else
    return RegistroDe<Registro>(consulta.Blob(0), consulta.Blob(1));
}

template <class Registro>
std::vector<Registro> LeRegistros(Consulta& consulta)
{
  std::vector<Registro> registros;
  try {
    while (consulta.Proxima())
      registros.push_back(RegistroDaLinha<Registro>(consulta));
  } catch (...) {
    LiberaTextos(std::span<Registro>(registros));
    throw;
  }
  return registros;
}

template <class Registro>
std::optional<Registro> LeRegistro(Consulta& consulta)
{
  if (!consulta.Proxima())
    return std::nullopt;
  return RegistroDaLinha<Registro>(consulta);
}
