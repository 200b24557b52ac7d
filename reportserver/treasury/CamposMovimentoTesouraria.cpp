/*
 * Gives the movement list its own cell table, separate from the statements' because widths and
 * covered fields differ, and classifies the fields that are not filled with the entry line itself.
 * Balance fields do have a cell in the table, since their value is written into it later, while
 * title fields have none and belong to the subordinate lines.
 */
#include "reportserver/treasury/CamposMovimentoTesouraria.h"

#include <algorithm>
#include <iterator>

namespace {

// Used by field 169 alone, the one cell with a width of 4.
constexpr WORD DETALHE_LONG = 3;

struct FaixaLinha {
  WORD primeiro;
  WORD ultimo;
  CampoLinhaExtrato campo;
};

// Not interchangeable with the statements' table: 103 is 20 wide here and 100 there, 148 has a
// cell only here, and 159 is 6 wide instead of 15. The ranges must stay disjoint, as the first
// match wins.
constexpr FaixaLinha LINHA[] = {
    {101, 103, {20, DETALHE_DATA}},    {104, 105, {50, DETALHE_TEXTO}},   {106, 106, {20, DETALHE_NUMERO}},
    {107, 107, {512, DETALHE_TEXTO}},  {108, 108, {50, DETALHE_TEXTO}},   {109, 109, {6, DETALHE_TEXTO}},
    {110, 112, {20, DETALHE_VALOR}},   {113, 113, {20, DETALHE_NUMERO}},  {114, 114, {15, DETALHE_TEXTO}},
    {115, 115, {50, DETALHE_TEXTO}},   {116, 116, {20, DETALHE_DATA}},    {117, 117, {20, DETALHE_NUMERO}},
    {118, 119, {1, DETALHE_TEXTO}},    {120, 120, {50, DETALHE_TEXTO}},   {121, 121, {20, DETALHE_VALOR}},
    {122, 122, {50, DETALHE_TEXTO}},   {123, 125, {20, DETALHE_VALOR}},   {126, 127, {20, DETALHE_DATA}},
    {128, 128, {20, DETALHE_VALOR}},   {129, 129, {12, DETALHE_TEXTO}},   {130, 130, {20, DETALHE_NUMERO}},
    {131, 131, {50, DETALHE_TEXTO}},   {132, 133, {12, DETALHE_TEXTO}},   {134, 134, {20, DETALHE_DATA}},
    {135, 135, {100, DETALHE_TEXTO}},  {136, 136, {6, DETALHE_TEXTO}},    {137, 138, {20, DETALHE_DATA}},
    {139, 142, {20, DETALHE_TEXTO}},   {144, 145, {20, DETALHE_VALOR}},   {146, 146, {12, DETALHE_TEXTO}},
    {147, 147, {10, DETALHE_TEXTO}},   {148, 148, {100, DETALHE_TEXTO}},  {150, 158, {20, DETALHE_VALOR}},
    {159, 163, {6, DETALHE_TEXTO}},    {164, 168, {20, DETALHE_VALOR}},   {169, 169, {4, DETALHE_LONG}},
    {170, 170, {32, DETALHE_TEXTO}},   {171, 173, {70, DETALHE_TEXTO}},   {174, 174, {15, DETALHE_TEXTO}},
    {175, 176, {16, DETALHE_DATA}},    {177, 179, {50, DETALHE_TEXTO}},   {401, 401, {300, DETALHE_TEXTO}},
    {402, 403, {1, DETALHE_TEXTO}},    {404, 404, {300, DETALHE_TEXTO}},  {405, 405, {20, DETALHE_NUMERO}},
    {406, 406, {20, DETALHE_VALOR}},   {407, 407, {300, DETALHE_TEXTO}},
};

}  // namespace

std::optional<CampoLinhaExtrato> CampoDaLinhaMovimento(WORD campo)
{
  const auto faixa = std::ranges::find_if(LINHA, [campo](const FaixaLinha& f) {
    return campo >= f.primeiro && campo <= f.ultimo;
  });
  if (faixa == std::end(LINHA))
    return std::nullopt;
  return faixa->campo;
}

// Field 124 is left out although it shares the range 123 to 125 and its value kind in LINHA, so
// that range cannot stand in for this test.
bool CampoDeSaldo(WORD campo) { return campo == 121 || campo == 123 || campo == 125 || campo == 128; }

bool CampoSubordinadoTitulosMovimento(WORD campo)
{
  // Wider than the statements' test, which stops at 222: field 227 is subordinate here but not
  // there.
  return campo == 143 || campo == 149 || (campo >= 201 && campo <= 299);
}
