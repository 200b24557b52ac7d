// Built-in layouts of the travel advances "MAV" and the travel expenses
// "PCV". The advances total their kinds of entries and their amount; each
// entry's own value is on the main or a subordinate line and is not totalled.
// The expenses write their own account and group totals (as texts), so the
// builder totals no column there.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_ADIANTAMENTOS[] = {
    {101, "Adiantamento", 8, 'D'},
    {102, "Documento", 12, 'E'},
    {103, "Filial", 6, 'D'},
    {104, "Nome da Filial", 20, 'E'},
    {105, "Conta do Viajante", 12, 'E'},
    {106, "Viajante", 30, 'E'},
    {107, "Veículo", 10, 'E'},
    {108, "Descrição do Veículo", 40, 'E'},
    {109, "Saída", 10, 'C'},
    {110, "Data", 10, 'C'},
    {111, "Km Saída", 8, 'D'},
    {112, "Km Chegada", 8, 'D'},
    {113, "Adiantado", 14, 'D', true},
    {114, "Complemento", 14, 'D', true},
    {115, "Despesas", 14, 'D', true},
    {116, "Devolvido", 14, 'D', true},
    {117, "Valor do Adiantamento", 14, 'D', true},
    {201, "Data do Pagamento", 10, 'C'},
    {202, "Conta de Saída", 12, 'E'},
    {203, "Nome da Conta de Saída", 30, 'E'},
    {204, "Valor Pago", 14, 'D'},
    {205, "Forma de Pagamento", 20, 'E'},
    {206, "Documento do Pagamento", 14, 'E'},
    {207, "Hist.", 6, 'E'},
    {208, "Histórico do Pagamento", 40, 'E'},
    {301, "Conta do Complemento", 12, 'E'},
    {302, "Nome da Conta do Complemento", 30, 'E'},
    {303, "Hist.", 6, 'E'},
    {304, "Histórico do Complemento", 40, 'E'},
    {305, "Valor do Complemento", 14, 'D'},
    {401, "Conta da Despesa", 12, 'E'},
    {402, "Nome da Conta da Despesa", 30, 'E'},
    {403, "Hist.", 6, 'E'},
    {404, "Histórico da Despesa", 40, 'E'},
    {405, "Valor da Despesa", 14, 'D'},
    {501, "Conta da Devolução", 12, 'E'},
    {502, "Nome da Conta da Devolução", 30, 'E'},
    {503, "Valor Devolvido", 14, 'D'},
    {504, "Forma da Devolução", 20, 'E'},
    {505, "Documento da Devolução", 14, 'E'},
    {506, "Hist.", 6, 'E'},
    {507, "Histórico da Devolução", 40, 'E'},
};

constexpr CampoPadrao CAMPOS_GASTOS[] = {
    {101, "Data", 10, 'C'},
    {102, "Hist.", 6, 'E'},
    {103, "Descrição", 50, 'E'},
    {104, "Histórico", 50, 'E'},
    {201, "Km Inicial", 9, 'D'},
    {202, "Km Final", 9, 'D'},
    {203, "Km Rodados", 9, 'D'},
    {204, "Litros", 10, 'D'},
    {205, "Km/Litro", 8, 'D'},
    {206, "Preço/Litro", 10, 'D'},
    {207, "Valor", 14, 'D'},
};

}  // namespace

std::optional<Leiaute> LeiauteViagens(std::string_view codigo) {
  // The advances report sets no period on its builder.
  if (codigo == "MAV") return MontaLeiaute("Adiantamentos de Viagem", CAMPOS_ADIANTAMENTOS, false);
  if (codigo == "PCV") return MontaLeiaute("Gastos de Viagem", CAMPOS_GASTOS);
  return std::nullopt;
}
