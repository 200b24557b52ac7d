// The fields of REG_VEDROLPS by name, as the command-line client reads
// them from "name=value" and prints them back.
//
// Values (command-line text is UTF-8; texts are stored as the system's):
// - currency (v*): "123,45", up to four decimals, optional "-";
// - 32- and 16-bit numbers (l*, i*): decimal digits, in range;
// - dates (iData*): a compact-date number, or dd/mm/yyyy of 1927..2026;
// - letters (c*): decimal digits give the byte's number (0 to 255: report
//   codes, switches), any other single character that letter;
// - texts (bs*): any text, empty included.
//
//   REG_VEDROLPS pedido{};
//   const CampoPedido* campo = CampoPorNome("vValorInicial");
//   if (campo != nullptr && PoeCampo(pedido, *campo, "123,45")) ...
//   std::string texto = TextoDoCampo(pedido, *campo);  // "123,45"
//   LiberaTextos(pedido);
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "servers/interfaces/RegistroRelatorio.h"

enum class TipoCampo { Moeda, Numero32, Numero16, Data, Caractere, Texto };

struct CampoPedido {
  const char* nome;
  TipoCampo tipo;
  std::size_t offset;
};

// Every field in record order.
std::span<const CampoPedido> CamposPedido();
// The field of that exact name; null when there is none.
const CampoPedido* CampoPorNome(std::string_view nome);

// Stores the value (UTF-8) in the field; false, and the record untouched,
// for a value the field does not take.
bool PoeCampo(REG_VEDROLPS& pedido, const CampoPedido& campo, std::string_view valor);

// Why PoeCampo refused the value, in the system's code page: for a date,
// whether it lies past the last day the records hold (31/12/2026) or
// before the first (01/01/1927), or is no day at all.
std::string MotivoDaRecusa(const CampoPedido& campo, std::string_view valor);

// The field's value in UTF-8: currency "123,45", numbers in decimal, dates
// dd/mm/yyyy (the number when not a day of the window, "0" when empty),
// letters as the character when printable ASCII else "#n", texts in double
// quotes or null.
std::string TextoDoCampo(const REG_VEDROLPS& pedido, const CampoPedido& campo);

// The values of every field, in record order.
std::vector<std::string> ValoresDoPedido(const REG_VEDROLPS& pedido);
// "campo: antes -> depois" for each field whose value differs.
std::vector<std::string> CamposAlterados(const std::vector<std::string>& antes, const std::vector<std::string>& depois);
