#include "servers/demo/GeradorDemoFeriados.h"

#include <array>
#include <stdexcept>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/fixtures/FixtureFeriados.h"

namespace {

constexpr LONG NACIONAL = 1;
constexpr LONG ESTADUAL = 2;
constexpr LONG MUNICIPAL = 3;
constexpr WORD ULTIMO_ANO = 2026;
constexpr WORD MATRIZ = 1;

enum TipoFeriado { TIPO_NACIONAL = 1, TIPO_ESTADUAL = 2, TIPO_MUNICIPAL = 3 };

struct FeriadoFixo {
  WORD dia;
  WORD mes;
  const char* descricao;
  WORD desde;  // the first year it is kept
};

constexpr std::array<FeriadoFixo, 9> NACIONAIS = {{
    {1, 1, "Confraternização Universal", 0},
    {21, 4, "Tiradentes", 0},
    {1, 5, "Dia do Trabalho", 0},
    {7, 9, "Independência do Brasil", 0},
    {12, 10, "Nossa Senhora Aparecida", 0},
    {2, 11, "Finados", 0},
    {15, 11, "Proclamação da República", 0},
    {20, 11, "Consciência Negra", 2024},
    {25, 12, "Natal", 0},
}};
constexpr FeriadoFixo REVOLUCAO = {9, 7, "Revolução Constitucional", 0};
constexpr FeriadoFixo ANIVERSARIO = {25, 1, "Aniversário de São Paulo", 0};

void Acrescenta(FixtureFeriados& fixture, LONG calendario, const FeriadoFixo& feriado, WORD ano, int tipo)
{
  if (ano >= feriado.desde)
    fixture.Feriado(calendario, DataCompacta(feriado.dia, feriado.mes, ano), tipo, feriado.descricao);
}

}  // namespace

void GeraFeriadosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno)
{
  FixtureFeriados fixture(caminho, std::string(empresa));
  fixture.Calendario(NACIONAL, "Nacional");
  fixture.Calendario(ESTADUAL, "Estado de São Paulo");
  fixture.Calendario(MUNICIPAL, "Município de São Paulo");
  for (WORD ano = primeiroAno; ano <= ULTIMO_ANO; ++ano) {
    for (const LONG calendario : {NACIONAL, ESTADUAL, MUNICIPAL})
      for (const FeriadoFixo& feriado : NACIONAIS)
        Acrescenta(fixture, calendario, feriado, ano, TIPO_NACIONAL);
    Acrescenta(fixture, ESTADUAL, REVOLUCAO, ano, TIPO_ESTADUAL);
    Acrescenta(fixture, MUNICIPAL, REVOLUCAO, ano, TIPO_ESTADUAL);
    Acrescenta(fixture, MUNICIPAL, ANIVERSARIO, ano, TIPO_MUNICIPAL);
  }
  for (const WORD filial : fixture.Filiais())
    fixture.CalendarioDaFilial(filial, static_cast<signed char>(filial == MATRIZ ? MUNICIPAL : ESTADUAL));
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the holiday calendars");
}
