// Built-in layouts of the customer ranking "RCL" and of the statement of
// settled invoices "DDQ". Both reports write their amounts as texts and
// their own total lines, so no column is totalled here; the ranking gives
// the captions of its name and amount columns itself (what is ranked, by
// which amount).
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_RANKING[] = {
    {101, "Código", 12, 'E'},
    {102, "Nome", 52, 'E'},
    {103, "Valor", 18, 'D'},
    {104, "Participação (%)", 10, 'D'},
};

constexpr CampoPadrao CAMPOS_DECLARACAO[] = {
    {101, "Documento", 22, 'E'},
    {102, "Emissão", 10, 'C'},
    {103, "Vencimento", 10, 'C'},
    {104, "Valor", 18, 'D'},
    {105, "Data da Baixa", 10, 'C'},
    {106, "Valor Líquido", 18, 'D'},
};

}  // namespace

Leiaute LeiauteRankingClientes() { return MontaLeiaute("Ranking de Clientes", CAMPOS_RANKING); }

Leiaute LeiauteDeclaracaoQuitacao() { return MontaLeiaute("Declaração de Quitação", CAMPOS_DECLARACAO); }
