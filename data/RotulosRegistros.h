// How the system shows the title, settlement and treasury-entry records of
// the servers: the label of each field it shows, the text of a title's key,
// the "Total Baixa" of a settlement and the name of a withheld tax.
//
//   CString chave = TextoTitulo(titulo);            // "03/09-000042 "
//   CY total = TotalBaixa(baixa);
//   for (const RotuloCampo& campo : RotulosTitulo()) ... campo.rotulo ...
#pragma once

#include <cstddef>
#include <span>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

// A field that the system shows, by its offset in the record.
struct RotuloCampo {
  std::size_t deslocamento;
  const char* rotulo;
};

// In offset order.
std::span<const RotuloCampo> RotulosTitulo();
std::span<const RotuloCampo> RotulosBaixa();
std::span<const RotuloCampo> RotulosLancamento();

inline constexpr char ROTULO_TOTAL_BAIXA[] = "Total Baixa";

// The month/year as mm/aa, a hyphen, the number in six digits and a blank.
CString TextoTitulo(WORD mesAno, LONG numero);
// The title by its issue month/year and number.
CString TextoTitulo(const tagREG_RECPAGPS& titulo);

// Principal + juros + multa − desconto − adiantamento − abatimentos −
// devoluções + variações monetária e cambial − comissão − despesas
// cartoriais, in exact 64-bit sums (wrapping as the CY operators do).
CY TotalBaixa(const tagREG_BAIXAPS& baixa);

// "IRRF", "ISS", "PIS/COFINS/CSLL", "PIS", "COFINS", "CSLL"; any other kind
// is "INSS".
const char* NomeTipoRetencao(BYTE tipoRetencao);
