// Built-in layouts of the treasury, cash-flow and accounting reports (the
// bank-balance reports have theirs in LeiautesBancos.cpp).
#include "LeiautesPadrao.h"

namespace {

// Three reports share these ranges, so a change here alters all of them. Both ends count: {101,
// 119} alone gives 19 of the 39 columns.
constexpr FaixaCampos CAMPOS_NOTAS[] = {{101, 119}, {122, 122}, {127, 127}, {132, 132},
                                        {201, 204}, {301, 304}, {307, 312}, {401, 403}};
// These 25 ranges come close to the limit: DefineLeiaute accepts at most 27, so that a {0, 0}
// always remains to end the list. Gaps between ranges, such as 128, are fields the layout leaves
// out.
constexpr FaixaCampos CAMPOS_COMPOSICAO[] = {
    {101, 127}, {129, 132}, {135, 137}, {139, 139}, {144, 144}, {146, 149}, {201, 201}, {210, 211}, {222, 222},
    {401, 402}, {404, 406}, {509, 509}, {512, 512}, {524, 525}, {602, 605}, {607, 607}, {610, 610}, {612, 612},
    {616, 616}, {618, 618}, {622, 622}, {625, 625}, {627, 627}, {632, 635}, {701, 701}};
// Gives six columns: 101 to 104, 117 and 118. "FSC" chooses other fields and so has its own ranges
// in the table.
constexpr FaixaCampos CAMPOS_FLUXO[] = {{101, 104}, {117, 118}};
constexpr FaixaCampos CAMPOS_EXTRATO[] = {{101, 142}, {144, 147}, {150, 150}, {159, 160}, {401, 407}};
constexpr FaixaCampos CAMPOS_CHEQUES_TERCEIROS[] = {{101, 118}, {120, 120}, {124, 124}, {132, 134}, {148, 148}};

// Entries made with DefineLeiaute have periodo and filtros switched on by it; those written out in
// braces must set both themselves. Codes must be in capitals and occur once, as the search stops
// at the first match. The null entry must stay last, because the search has no other end and
// anything after it would never be reached.
constexpr LeiautePorFaixas TABELA[] = {
    DefineLeiaute("NFR", "Notas Fiscais com Retenções - Receber", CAMPOS_NOTAS),
    DefineLeiaute("NFP", "Notas Fiscais com Retenções - Pagar", CAMPOS_NOTAS),
    DefineLeiaute("DRE", "Demonstrativo de Retenções", CAMPOS_NOTAS),
    DefineLeiaute("CGR", "Composição Gerencial - Receber", CAMPOS_COMPOSICAO),
    DefineLeiaute("CGT", "Composição Gerencial - Tesouraria", CAMPOS_COMPOSICAO),
    DefineLeiaute("CGX", "Composição Gerencial", CAMPOS_COMPOSICAO),
    DefineLeiaute("CGE", "Composição Gerencial - Resumo", CAMPOS_COMPOSICAO),
    {"CHQ", "Relação de Cheques", true, true, {{201, 211}}},
    DefineLeiaute("FCC", "Fluxo de Caixa por Classificação", CAMPOS_FLUXO),
    {"FSC", "Fluxo de Caixa por Cliente/Fornecedor", true, true, {{101, 104}, {117, 117}, {135, 137}}},
    DefineLeiaute("FCG", "Fluxo de Caixa Gerencial", CAMPOS_FLUXO),
    {"MTD", "Movimentação Detalhada da Tesouraria", true, true, {{101, 109}, {201, 206}}},
    {"BCX", "Boletim de Caixa", true, true, {{101, 117}}},
    DefineLeiaute("FSD", "Extrato da Tesouraria", CAMPOS_EXTRATO),
    DefineLeiaute("TFP", "Extrato da Tesouraria por Forma de Pagamento", CAMPOS_EXTRATO),
    DefineLeiaute("TRA", "Extrato da Tesouraria por Transação", CAMPOS_EXTRATO),
    {"PCH", "Pagamentos com Cheque", true, true, {{101, 110}, {120, 120}, {123, 123}}},
    {"MTE", "Movimentação da Tesouraria", true, true,
     {{101, 101}, {104, 104}, {106, 111}, {114, 122}, {124, 124}, {126, 126}, {129, 132}, {135, 136},
      {139, 140}, {144, 144}, {146, 148}, {159, 159}, {164, 164}, {169, 171}, {174, 175}, {177, 178},
      {401, 401}}},
    DefineLeiaute("CHT", "Cheques de Terceiros", CAMPOS_CHEQUES_TERCEIROS),
    DefineLeiaute("CH3", "Cheques de Terceiros Recebidos", CAMPOS_CHEQUES_TERCEIROS),
    {"AIN", "Auditoria Contábil", true, true, {{101, 103}, {201, 205}, {301, 305}, {401, 401}}},
    {"DRF", "Pagamentos de DARF", true, true, {{101, 107}, {201, 207}}},
    {"AIF", "Auditoria de Livros Fiscais", true, true, {{101, 115}}},
    {"ACO", "Classificação Contábil de Títulos", true, true, {{101, 125}, {127, 127}}},
    {"DPD", "Lançamentos com Títulos Vinculados", true, true, {{101, 113}}},
    {nullptr, nullptr, false, false, {}},
};

}  // namespace

// The table is static and constant, so the pointer stays valid for the whole run and the caller
// must not free it.
const LeiautePorFaixas* LeiautesTesouraria() { return TABELA; }
