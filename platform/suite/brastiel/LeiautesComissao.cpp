// Built-in layouts of the representatives' commission report "COM" and of
// the commissions by invoice and settlement "RCO". "COM" writes its amounts
// as texts and its own totals line, so none of its columns is totalled; in
// "RCO" the settled amounts and the commissions add up across lines.
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_COMISSAO[] = {
    {101, "Emissão", 10, 'C'},
    {102, "Vencimento", 10, 'C'},
    {103, "Devolução", 10, 'C'},
    {104, "Recebimento", 11, 'C'},
    {105, "Cliente", 40, 'E'},
    {106, "Documento", 14, 'E'},
    {108, "Comissão s/Faturamento", 15, 'D'},
    {109, "Comissão s/Recebimento", 15, 'D'},
    {110, "Devolvido/Abatido", 15, 'D'},
    {111, "Dedução Dev/Abat", 15, 'D'},
    {112, "Valor do Título", 15, 'D'},
    {113, "Valor Faturado", 15, 'D'},
    {114, "Valor Recebido", 15, 'D'},
    {115, "% Faturamento", 13, 'D'},
    {116, "% Recebimento", 13, 'D'},
    {117, "Disponibilidade", 15, 'C'},
    {118, "Pedidos/Notas", 26, 'E'},
};

constexpr CampoPadrao CAMPOS_RELACAO[] = {
    {101, "Representante", 30, 'E'},
    {102, "Cliente", 30, 'E'},
    {103, "Nota Fiscal", 11, 'D'},
    {104, "Data da Nota", 12, 'C'},
    {105, "Valor da Nota", 15, 'D'},
    {106, "Parcela", 7, 'C'},
    {107, "Documento", 14, 'E'},
    {108, "Valor do Título", 15, 'D'},
    {109, "Vencimento", 10, 'C'},
    {110, "Data da Baixa", 13, 'C'},
    {111, "Dias de Atraso", 14, 'D'},
    {112, "Valor Baixado", 15, 'D', true},
    {113, "Comissão s/Faturamento", 15, 'D', true},
    {114, "Comissão s/Recebimento", 15, 'D', true},
    {115, "Devolvido/Abatido", 15, 'D', true},
    {116, "Disponibilidade", 15, 'C'},
    {117, "% Faturamento", 13, 'D'},
    {118, "% Recebimento", 13, 'D'},
    {119, "Comissão s/Devoluções", 15, 'D', true},
    {120, "Nome Reduzido", 20, 'E'},
};

}  // namespace

std::optional<Leiaute> LeiauteComissoes(std::string_view codigo) {
  if (codigo == "COM") return MontaLeiaute("Comissões de Representantes", CAMPOS_COMISSAO);
  if (codigo == "RCO") return MontaLeiaute("Relação de Comissões por Nota e Baixa", CAMPOS_RELACAO);
  return std::nullopt;
}
