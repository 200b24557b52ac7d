/*
 * Works out the holidays of three calendars year by year and hands them to a callback, so that the
 * stored calendars and the in-memory CalendarioDemo come from one and the same enumeration. Each
 * calendar is complete in itself: the state's repeats the national days, and the capital's repeats
 * both. A branch therefore needs just one calendar, chosen by CalendarioDaFilialDemo for both the
 * stored link and the working-day test.
 */
#include "servers/demo/GeradorDemoFeriados.h"

#include <array>
#include <functional>
#include <stdexcept>

#include "servers/fixtures/FixtureFeriados.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/DiasUteis.h"
#include "win32/Pascoa.h"

namespace {

constexpr LONG NACIONAL = 1;
constexpr LONG ESTADUAL = 2;
constexpr LONG MUNICIPAL = 3;
constexpr WORD ULTIMO_ANO = 2026;
constexpr WORD MATRIZ = 1;

// The kind of a holiday, independent of the calendar it is listed in: the state's day keeps
// TIPO_ESTADUAL in the capital's calendar too.
enum TipoFeriado { TIPO_NACIONAL = 1, TIPO_ESTADUAL = 2, TIPO_MUNICIPAL = 3, TIPO_PONTO_FACULTATIVO = 4 };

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

// The movable holidays, in days from Easter Sunday (a Sunday already).
struct FeriadoMovel {
  int diasDaPascoa;
  const char* descricao;
  int tipo;
};
// With Easter on 5 April 2026 these fall on 17 February, 3 April and 4 June.
constexpr std::array<FeriadoMovel, 3> MOVEIS = {{
    {-47, "Carnaval", TIPO_PONTO_FACULTATIVO},
    {-2, "Sexta-Feira Santa", TIPO_NACIONAL},
    {60, "Corpus Christi", TIPO_PONTO_FACULTATIVO},
}};

using AoFeriado = std::function<void(LONG calendario, WORD data, int tipo, const char* descricao)>;

// Every holiday of the three calendars from `primeiroAno` to 2026.
void ParaCadaFeriado(WORD primeiroAno, const AoFeriado& feriado)
{
  // Skips years before the holiday was first kept: 20 November is reported from 2024 on, while a
  // desde of 0 admits every year.
  const auto fixo = [&](LONG calendario, const FeriadoFixo& dia, WORD ano, int tipo) {
    if (ano >= dia.desde)
      feriado(calendario, DataCompacta(dia.dia, dia.mes, ano), tipo, dia.descricao);
  };
  for (WORD ano = primeiroAno; ano <= ULTIMO_ANO; ++ano) {
    const DiaDePascoa domingo = DomingoDePascoa(ano);
    const WORD pascoa = DataCompacta(static_cast<WORD>(domingo.dia), static_cast<WORD>(domingo.mes), ano);
    for (const LONG calendario : {NACIONAL, ESTADUAL, MUNICIPAL}) {
      for (const FeriadoFixo& dia : NACIONAIS)
        fixo(calendario, dia, ano, TIPO_NACIONAL);
      // The offset is added straight to the compact date, which counts consecutive days, so month
      // ends need no care.
      for (const FeriadoMovel& movel : MOVEIS)
        feriado(calendario, static_cast<WORD>(pascoa + movel.diasDaPascoa), movel.tipo, movel.descricao);
    }
    fixo(ESTADUAL, REVOLUCAO, ano, TIPO_ESTADUAL);
    fixo(MUNICIPAL, REVOLUCAO, ano, TIPO_ESTADUAL);
    fixo(MUNICIPAL, ANIVERSARIO, ano, TIPO_MUNICIPAL);
  }
}

}  // namespace

LONG CalendarioDaFilialDemo(WORD filial) { return filial == MATRIZ ? MUNICIPAL : ESTADUAL; }

CalendarioDemo::CalendarioDemo(WORD primeiroAno)
{
  // One flag for each value a WORD can take, so any date can be used as an index without a range
  // check.
  for (std::vector<bool>& dias : feriados_)
    dias.assign(0x10000, false);
  // A date reported twice, as when a movable holiday meets a fixed one, just sets the same flag
  // again. Years outside the enumerated range have no flags, so only weekends are excluded there.
  ParaCadaFeriado(primeiroAno, [this](LONG calendario, WORD data, int, const char*) {
    feriados_[static_cast<std::size_t>(calendario - 1)][data] = true;
  });
}

bool CalendarioDemo::DiaUtil(WORD filial, WORD data) const
{
  return !FimDeSemana(data) && !feriados_[static_cast<std::size_t>(CalendarioDaFilialDemo(filial) - 1)][data];
}

WORD CalendarioDemo::ProximoDiaUtil(WORD filial, WORD data) const
{
  // Stops at 0xFFFF, since one more step would wrap to 0; that last value is returned even if it
  // is not a working day. From Good Friday, 3 April 2026, the loop passes the weekend and returns
  // Monday the 6th.
  while (data < 0xFFFF && !DiaUtil(filial, data))
    ++data;
  return data;
}

void GeraFeriadosDemo(const std::string& caminho, std::string_view empresa, WORD primeiroAno)
{
  FixtureFeriados fixture(caminho, std::string(empresa));
  fixture.Calendario(NACIONAL, "Nacional");
  fixture.Calendario(ESTADUAL, "Estado de São Paulo");
  fixture.Calendario(MUNICIPAL, "Município de São Paulo");
  ParaCadaFeriado(primeiroAno, [&fixture](LONG calendario, WORD data, int tipo, const char* descricao) {
    fixture.Feriado(calendario, data, tipo, descricao);
  });
  // Goes by the branches the fixture reports, and the codes 1 to 3 fit the signed char.
  for (const WORD filial : fixture.Filiais())
    fixture.CalendarioDaFilial(filial, static_cast<signed char>(CalendarioDaFilialDemo(filial)));
  if (!fixture.Conclui())
    throw std::runtime_error("demo: the store refused the holiday calendars");
}
