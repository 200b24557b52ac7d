/*
 * Answers which fields a treasury statement declares, and what width and kind each field's cell on
 * an entry line has, from two constant tables of field ranges. The first table is expanded field
 * by field into the records to register; the second is searched at each lookup. The subordinate
 * tests choose the pass during that expansion, so a field that moves to or from the subordinate
 * lines must change in them as well as in the tables.
 */
#include "reportserver/treasury/CamposExtratoTesouraria.h"

#include <algorithm>

namespace {

struct FaixaDeclarada {
  WORD primeiro;
  WORD ultimo;
  WORD largura;
};

// Both ends of a range are included, and the ranges ascend, so the records come out in field
// order. A width here may differ from the one in LINHA: 159 is declared with 20, but its cell has
// 15.
constexpr FaixaDeclarada DECLARADOS[] = {
    {101, 102, 20},  {103, 103, 100}, {104, 105, 50}, {106, 106, 20}, {107, 107, 512}, {108, 108, 100},
    {109, 109, 6},   {110, 113, 20},  {114, 114, 15}, {115, 115, 50}, {116, 117, 20},  {118, 119, 1},
    {120, 120, 50},  {121, 121, 20},  {122, 122, 100}, {123, 128, 20}, {129, 129, 12},  {130, 130, 20},
    {131, 131, 50},  {132, 133, 12},  {134, 134, 20}, {135, 135, 100}, {136, 136, 6},  {137, 142, 20},
    {143, 143, 512}, {144, 145, 20},  {146, 146, 12}, {147, 147, 10},  {149, 149, 512}, {150, 161, 20},
    {201, 201, 20},  {202, 202, 6},   {203, 203, 12}, {204, 206, 20},  {207, 207, 512}, {208, 208, 52},
    {209, 209, 14},  {210, 210, 52},  {211, 222, 20}, {301, 306, 32},  {307, 308, 20},  {309, 309, 6},
    {310, 310, 20},  {311, 311, 512}, {312, 312, 20}, {401, 401, 300}, {402, 403, 1},   {404, 404, 300},
    {405, 406, 20},  {407, 407, 300},
};

struct FaixaLinha {
  WORD primeiro;
  WORD ultimo;
  CampoLinhaExtrato campo;
};

// The gaps carry meaning: 143 lies between the ranges ending at 142 and starting at 144, so it
// gets no cell. Ranges must not overlap, because the lookup takes the first match.
constexpr FaixaLinha LINHA[] = {
    {101, 102, {20, DETALHE_DATA}},    {103, 103, {100, DETALHE_DATA}},   {104, 105, {50, DETALHE_TEXTO}},
    {106, 106, {20, DETALHE_NUMERO}},  {107, 107, {512, DETALHE_TEXTO}},  {108, 108, {100, DETALHE_TEXTO}},
    {109, 109, {6, DETALHE_TEXTO}},    {110, 112, {20, DETALHE_VALOR}},   {113, 113, {20, DETALHE_NUMERO}},
    {114, 114, {15, DETALHE_TEXTO}},   {115, 115, {50, DETALHE_TEXTO}},   {116, 116, {20, DETALHE_DATA}},
    {117, 117, {20, DETALHE_NUMERO}},  {118, 119, {1, DETALHE_TEXTO}},    {120, 120, {50, DETALHE_TEXTO}},
    {121, 121, {20, DETALHE_VALOR}},   {122, 122, {100, DETALHE_TEXTO}},  {123, 125, {20, DETALHE_VALOR}},
    {126, 127, {20, DETALHE_DATA}},    {128, 128, {20, DETALHE_VALOR}},   {129, 129, {12, DETALHE_TEXTO}},
    {130, 130, {20, DETALHE_NUMERO}},  {131, 131, {50, DETALHE_TEXTO}},   {132, 133, {12, DETALHE_TEXTO}},
    {134, 134, {20, DETALHE_DATA}},    {135, 135, {100, DETALHE_TEXTO}},  {136, 136, {6, DETALHE_TEXTO}},
    {137, 138, {20, DETALHE_DATA}},    {139, 142, {20, DETALHE_TEXTO}},   {144, 145, {20, DETALHE_VALOR}},
    {146, 146, {12, DETALHE_TEXTO}},   {147, 147, {10, DETALHE_TEXTO}},   {150, 158, {20, DETALHE_VALOR}},
    {159, 159, {15, DETALHE_TEXTO}},   {160, 161, {16, DETALHE_DATA}},    {401, 401, {300, DETALHE_TEXTO}},
    {402, 403, {1, DETALHE_TEXTO}},    {404, 404, {300, DETALHE_TEXTO}},  {405, 405, {20, DETALHE_NUMERO}},
    {406, 406, {20, DETALHE_VALOR}},   {407, 407, {300, DETALHE_TEXTO}},
};

std::vector<REG_CAMPO_RELATORIO> MontaDeclarados()
{
  std::vector<REG_CAMPO_RELATORIO> campos;
  // The range 104 to 105 gives two records, each 50 wide. The counter is a WORD, so a range ending
  // at 65535 would never finish.
  for (const FaixaDeclarada& faixa : DECLARADOS)
    for (WORD campo = faixa.primeiro; campo <= faixa.ultimo; ++campo) {
      const bool subordinado = CampoSubordinadoTitulos(campo) || CampoSubordinadoContas(campo);
      campos.push_back({campo, faixa.largura, CAMPO_TEXTO, subordinado ? PASSADA_SEGUNDA : PASSADA_PRIMEIRA});
    }
  return campos;
}

}  // namespace

const std::vector<REG_CAMPO_RELATORIO>& CamposDeclaradosExtrato()
{
  // Built on the first call and kept until the program ends, so the reference and its data pointer
  // stay valid for callers.
  static const std::vector<REG_CAMPO_RELATORIO> campos = MontaDeclarados();
  return campos;
}

std::optional<CampoLinhaExtrato> CampoDaLinhaExtrato(WORD campo)
{
  const auto faixa = std::ranges::find_if(LINHA, [campo](const FaixaLinha& f) {
    return campo >= f.primeiro && campo <= f.ultimo;
  });
  if (faixa == std::end(LINHA))
    return std::nullopt;
  return faixa->campo;
}

bool CampoSubordinadoTitulos(WORD campo) { return campo == 143 || campo == 149 || (campo >= 201 && campo <= 222); }
bool CampoSubordinadoContas(WORD campo) { return campo >= 301 && campo <= 312; }
// These fields are not subordinate: they have cells in LINHA and are declared for the first pass.
bool CampoDeCheque(WORD campo) { return campo >= 401 && campo <= 407; }
