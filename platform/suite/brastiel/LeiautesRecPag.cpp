// Built-in layouts of the receivables and payables reports.
#include "LeiautesPadrao.h"

namespace {

constexpr FaixaCampos CAMPOS_MOVIMENTACAO[] = {{101, 148}, {201, 222}, {301, 321},
                                               {401, 412}, {501, 545}, {601, 652}};
constexpr FaixaCampos CAMPOS_PREVISAO[] = {{101, 105}};
constexpr FaixaCampos CAMPOS_POSICAO_HISTORICA[] = {{101, 113}};
constexpr FaixaCampos CAMPOS_BAIXAS[] = {{101, 109}, {111, 118}, {127, 133}, {135, 137}, {142, 143},
                                         {201, 215}, {217, 232}, {301, 301}, {303, 303}, {305, 306},
                                         {315, 316}, {401, 416}, {501, 502}, {504, 506}, {508, 512}};

constexpr LeiautePorFaixas TABELA[] = {
    DefineLeiaute("MRE", "Movimentação de Contas a Receber", CAMPOS_MOVIMENTACAO),
    DefineLeiaute("MPA", "Movimentação de Contas a Pagar", CAMPOS_MOVIMENTACAO),
    DefineLeiaute("PRE", "Previsão de Recebimentos", CAMPOS_PREVISAO),
    DefineLeiaute("PPA", "Previsão de Pagamentos", CAMPOS_PREVISAO),
    DefineLeiaute("PRG", "Previsão de Recebimentos e Pagamentos", CAMPOS_PREVISAO),
    DefineLeiaute("PHR", "Posição Histórica de Contas a Receber", CAMPOS_POSICAO_HISTORICA),
    DefineLeiaute("PHP", "Posição Histórica de Contas a Pagar", CAMPOS_POSICAO_HISTORICA),
    {"SBT", "Saldos Bancários", true, true, {{101, 112}}},
    {"CPS", "Composição de Saldos", true, true, {{101, 110}}},
    {"CCD", "Contas Correntes", true, true, {{101, 106}}},
    {"MAV", "Movimentação de Adiantamentos e Vales", true, true,
     {{101, 117}, {201, 208}, {301, 305}, {401, 405}, {501, 507}}},
    {"COM", "Comissões", true, true, {{101, 118}}},
    {"RCO", "Relação de Comissões", true, true, {{101, 120}}},
    {"RCL", "Resumo de Comissões", true, true, {{101, 104}}},
    {"DDQ", "Duplicatas Descontadas", true, true, {{101, 106}}},
    {"PCV", "Posição de Contas Vinculadas", true, true, {{101, 104}, {201, 207}}},
    {"ADD", "Adiantamentos - Detalhado", true, true, {{101, 108}}},
    {"ADS", "Adiantamentos - Simplificado", true, true, {{101, 106}}},
    DefineLeiaute("BRE", "Baixas de Contas a Receber", CAMPOS_BAIXAS),
    DefineLeiaute("BPA", "Baixas de Contas a Pagar", CAMPOS_BAIXAS),
    {nullptr, nullptr, false, false, {}},
};

}  // namespace

const LeiautePorFaixas* LeiautesRecPag() { return TABELA; }
