// Built-in layouts of the substitutions "SBT", the compensations "CPS" and
// the customer credits "CCD". The first two write their own total line
// under each number and the credits report its own totals and summary (its
// amounts are texts), so the builder totals no column.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_SUBSTITUICOES[] = {
    {101, "Substituição", 12, 'C'},
    {102, "Título", 12, 'E'},
    {103, "Tipo", 5, 'C'},
    {104, "Documento", 14, 'E'},
    {105, "Emissão", 10, 'C'},
    {106, "Vencimento", 10, 'C'},
    {107, "Valor", 16, 'D'},
    {108, "Cliente/Fornecedor", 30, 'E'},
    {109, "Código", 12, 'E'},
    {110, "Filial", 6, 'D'},
    {111, "Nome da Filial", 20, 'E'},
    {112, "Histórico", 40, 'E'},
};

constexpr CampoPadrao CAMPOS_COMPENSACOES[] = {
    {101, "Compensação", 12, 'C'},
    {102, "Título", 12, 'E'},
    {103, "Documento", 14, 'E'},
    {104, "Emissão", 10, 'C'},
    {105, "Vencimento", 10, 'C'},
    {106, "Valor do Título", 16, 'D'},
    {107, "Valor Compensado", 16, 'D'},
    {108, "Tipo", 5, 'C'},
    {109, "Cliente/Fornecedor", 30, 'E'},
    {110, "Ocorrência", 30, 'E'},
};

constexpr CampoPadrao CAMPOS_CREDITOS[] = {
    {101, "Data", 30, 'E'},
    {102, "Núm NF", 14, 'E'},
    {103, "Histórico", 40, 'E'},
    {104, "Vlr Crédito", 16, 'D'},
    {105, "Vlr Baixado", 16, 'D'},
    {106, "Saldo", 16, 'D'},
};

}  // namespace

std::optional<Leiaute> LeiauteSubstituicoes(std::string_view codigo) {
  if (codigo == "SBT") return MontaLeiaute("Substituições de Títulos", CAMPOS_SUBSTITUICOES);
  if (codigo == "CPS") return MontaLeiaute("Compensações", CAMPOS_COMPENSACOES);
  if (codigo == "CCD") return MontaLeiaute("Créditos de Clientes", CAMPOS_CREDITOS);
  return std::nullopt;
}
