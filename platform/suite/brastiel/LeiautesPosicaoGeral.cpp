// Built-in layouts of the general position of open titles. The vertical
// codes show the line's caption, its amount, its share and the collection
// kind and bearer of a group line; the horizontal ones a customer or
// supplier per line with its amount in each band of the section. The
// report writes its own band, section and grand totals, so no column is
// totalled by the builder (it would add the totals in as well).
#include "LeiautesPadrao.h"

namespace {

constexpr CampoPadrao CAMPOS_VERTICAIS[] = {
    {101, "Vencimento", 64, 'E'},
    {102, "Valor", 16, 'D'},
    {103, "%", 9, 'D'},
    {104, "Tipo de Cobrança", 20, 'E'},
    {105, "Portador", 20, 'E'},
};

constexpr CampoPadrao CAMPOS_HORIZONTAIS[] = {
    {101, "Código", 12, 'E'},
    {102, "Nome", 40, 'E'},
    {103, "Total em Aberto", 16, 'D'},
    {104, "Total da Seção", 16, 'D'},
    {105, "%", 8, 'D'},
    {106, "1 a 30 dias", 16, 'D'},
    {107, "31 a 60 dias", 16, 'D'},
    {108, "61 a 90 dias", 16, 'D'},
    {109, "91 a 120 dias", 16, 'D'},
    {110, "121 a 150 dias", 16, 'D'},
    {111, "151 a 180 dias", 16, 'D'},
    {112, "181 a 360 dias", 16, 'D'},
    {113, "Acima de 90/360 dias", 16, 'D'},
};

struct CodigoPosicao {
  const char* codigo;
  const char* titulo;
  bool horizontal;
};

constexpr CodigoPosicao CODIGOS[] = {
    {"PRE", "Posição Geral de Contas a Receber", false},
    {"PPA", "Posição Geral de Contas a Pagar", false},
    {"PRG", "Posição Geral de Contas a Receber e a Pagar", false},
    {"PHR", "Posição Geral de Contas a Receber por Cliente", true},
    {"PHP", "Posição Geral de Contas a Pagar por Fornecedor", true},
};

}  // namespace

std::optional<Leiaute> LeiautePosicaoGeral(std::string_view codigo) {
  for (const CodigoPosicao& posicao : CODIGOS)
    if (codigo == posicao.codigo)
      return posicao.horizontal ? MontaLeiaute(posicao.titulo, CAMPOS_HORIZONTAIS)
                                : MontaLeiaute(posicao.titulo, CAMPOS_VERTICAIS);
  return std::nullopt;
}
