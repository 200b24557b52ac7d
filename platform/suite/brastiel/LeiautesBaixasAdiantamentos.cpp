// Built-in layouts of the settlements report ("BRE" receivables, "BPA"
// payables) and of the advances report ("ADD" detailed, "ADS" simplified).
// The settlements layouts show what a printed list of settlements shows:
// the settlement, its title and person, the amounts paid with interest,
// fine and discount, and the title's balance; the builder totals the
// amounts paid. The advances report writes its own totals, so its layouts
// total nothing.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_BAIXAS_RECEBER[] = {
    {101, "Baixa", 12, 'E'},
    {108, "Data Baixa", 10, 'C'},
    {201, "Título", 12, 'E'},
    {210, "Número", 16, 'E'},
    {205, "Cliente", 40, 'E'},
    {206, "Vencimento", 10, 'C'},
    {213, "Valor Título", 14, 'D'},
    {112, "Valor Baixa", 14, 'D', true},
    {114, "Juros", 12, 'D', true},
    {116, "Multa", 12, 'D', true},
    {118, "Desconto", 12, 'D', true},
    {127, "Valor Líquido", 14, 'D', true},
    {128, "Saldo Título", 14, 'D'},
    {129, "Dias Atraso", 6, 'D'},
    {104, "Filial", 30, 'E'},
};

constexpr CampoPadrao CAMPOS_BAIXAS_PAGAR[] = {
    {101, "Baixa", 12, 'E'},
    {108, "Data Baixa", 10, 'C'},
    {201, "Título", 12, 'E'},
    {210, "Número", 16, 'E'},
    {205, "Fornecedor", 40, 'E'},
    {206, "Vencimento", 10, 'C'},
    {213, "Valor Título", 14, 'D'},
    {112, "Valor Baixa", 14, 'D', true},
    {114, "Juros", 12, 'D', true},
    {116, "Multa", 12, 'D', true},
    {118, "Desconto", 12, 'D', true},
    {119, "Adiantamento", 14, 'D', true},
    {127, "Valor Líquido", 14, 'D', true},
    {128, "Saldo Título", 14, 'D'},
    {104, "Filial", 30, 'E'},
};

constexpr CampoPadrao CAMPOS_ADIANTAMENTOS_DETALHADO[] = {
    {101, "Data", 10, 'C'},
    {102, "Filial", 6, 'D'},
    {103, "Descrição", 60, 'E'},
    {105, "Adiantamento", 14, 'D'},
    {106, "Baixa de Títulos", 14, 'D'},
    {108, "Uso na Tesouraria", 14, 'D'},
    {104, "Saldo", 14, 'D'},
    {107, "Histórico", 60, 'E'},
};

constexpr CampoPadrao CAMPOS_ADIANTAMENTOS_SIMPLIFICADO[] = {
    {101, "Classificação", 16, 'E'},
    {102, "Conta", 40, 'E'},
    {103, "Adiantamentos", 14, 'D'},
    {104, "Baixa de Títulos", 14, 'D'},
    {106, "Uso na Tesouraria", 14, 'D'},
    {105, "Saldo", 14, 'D'},
};

}  // namespace

std::optional<Leiaute> LeiauteBaixasAdiantamentos(std::string_view codigo) {
  if (codigo == "BRE") return MontaLeiaute("Baixas de Contas a Receber", CAMPOS_BAIXAS_RECEBER);
  if (codigo == "BPA") return MontaLeiaute("Baixas de Contas a Pagar", CAMPOS_BAIXAS_PAGAR);
  if (codigo == "ADD") return MontaLeiaute("Adiantamentos - Detalhado", CAMPOS_ADIANTAMENTOS_DETALHADO);
  if (codigo == "ADS") return MontaLeiaute("Adiantamentos - Simplificado", CAMPOS_ADIANTAMENTOS_SIMPLIFICADO);
  return std::nullopt;
}
