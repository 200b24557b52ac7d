/*
 * Writes one company's branches and persons with INSERT OR REPLACE, so a row clashing with a
 * unique key is replaced whole. The person's kind is its letter's byte, 67 for Cliente.
 */
#include "servers/cadastro/ArmazemCadastro.h"

#include "servers/store/Consulta.h"

bool ArmazemCadastro::GravaFilial(WORD codigo, std::string_view nome) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO filial (empresa, codigo, nome) VALUES (?, ?, ?)", empresa_, codigo,
                  nome)
      .Executa();
}

bool ArmazemCadastro::GravaPessoa(LONG codigo, TipoPessoa tipo, std::string_view nome) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO pessoa (empresa, codigo, tipo, nome) VALUES (?, ?, ?, ?)", empresa_,
                  codigo, static_cast<BYTE>(tipo), nome)
      .Executa();
}
