// Built-in layouts of the bank-balance reports: the consolidated balances
// "SCB" and the balances and limits "RMB". Both write their amounts as texts
// and their own total lines, so no column is totalled. "RMB" puts the
// captions of its first table into its lines; its layout names the columns
// of the entries listed under each bank.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_CONSOLIDADO[] = {
    {101, "Conta", 44, 'E'},
    {102, "Saldo Anterior", 16, 'D'},
    {103, "Entradas", 16, 'D'},
    {104, "Saídas", 16, 'D'},
    {105, "Saldo Disponível", 16, 'D'},
    {106, "Limite", 16, 'D'},
    {107, "Saldo Total", 16, 'D'},
};

constexpr CampoPadrao CAMPOS_LIMITES[] = {
    {101, "Lançamento", 20, 'E'},
    {102, "Documento", 16, 'E'},
    {103, "Data", 10, 'C'},
    {104, "Vencimento", 10, 'C'},
    {105, "Disponibilidade", 15, 'C'},
    {106, "Histórico", 40, 'E'},
    {107, "Valor", 18, 'D'},
    {108, "Saldo", 18, 'D'},
};

}  // namespace

std::optional<Leiaute> LeiauteBancos(std::string_view codigo)
{
  if (codigo == "SCB")
    return MontaLeiaute("Saldos Consolidados de Bancos", CAMPOS_CONSOLIDADO);
  if (codigo == "RMB")
    return MontaLeiaute("Saldos e Limites Bancários", CAMPOS_LIMITES);
  return std::nullopt;
}
