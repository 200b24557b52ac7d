// Built-in layouts of the auxiliary journal "DAS", "DAD" and "DAC". The
// journal puts its date headings, separators and value labels in the third
// column and its account headings, totals and summary in the first, so the
// history comes third; the report writes its own totals.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_DIARIO[] = {
    {101, "Lançamento", 14, 'E'},
    {105, "Cliente/Fornecedor", 30, 'E'},
    {104, "Histórico", 40, 'E'},
    {102, "Documento", 24, 'E'},
    {103, "Filial", 6, 'C'},
    {107, "Operação", 8, 'C'},
    {108, "Valor", 14, 'D'},
    {109, "Baixado", 14, 'D'},
    {110, "Entrada", 14, 'D'},
    {111, "Lançado", 14, 'D'},
    {112, "Saída", 14, 'D'},
    {106, "Saldo", 14, 'D'},
};

}  // namespace

std::optional<Leiaute> LeiauteDiario(std::string_view codigo)
{
  if (codigo == "DAS")
    return MontaLeiaute("Diário Auxiliar - Sintético", CAMPOS_DIARIO);
  if (codigo == "DAD")
    return MontaLeiaute("Diário Auxiliar - Detalhado", CAMPOS_DIARIO);
  if (codigo == "DAC")
    return MontaLeiaute("Diário Auxiliar - Classificação", CAMPOS_DIARIO);
  return std::nullopt;
}
