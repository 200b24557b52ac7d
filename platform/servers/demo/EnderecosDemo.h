// The demo register's addresses: a city of the person's region (capital,
// inland, coast or another state), with its state, a postal code inside
// the city's range, an area code and a neighbourhood of that city; a
// street, number and phone. Pure functions of the person.
//
//   const REG_CFRT_ENDERECO endereco = EnderecoDemo(codigo, indice, regiao);
//   // texto234 "Campinas", texto352 "SP", cep 130xxxxx, ddd1 "19"
#pragma once

#include <string>
#include <string_view>

#include "servers/interfaces/RegistrosCadastro.h"

struct CidadeDemo {
  const char* nome;
  const char* uf;
  LONG primeiroCep;
  LONG ultimoCep;
  const char* ddd;
};

// The city of a person of that register position and region category
// (GeradorDemoCategorias: 11 capital, 12 inland, 13 coast, 14 another
// state; any other code counts as the capital).
const CidadeDemo& CidadeDaPessoaDemo(LONG indice, WORD regiao);

// The national address with the city's name at 234, its state at 352 and
// the contact person at 126 (empty: none).
REG_CFRT_ENDERECO EnderecoDemo(LONG codigo, LONG indice, WORD regiao, std::string_view contato);

// A text in lower case without accents or spaces, for e-mail addresses
// ("Gonçalves" -> "goncalves").
std::string SemAcentos(std::string_view texto);
