/*
 * Turns the constant bracket list into the server's progressive-table records and stores them for
 * the company. Each bracket gives only its upper bound; the lower one is carried over from the
 * bracket before, so the list must be ascending, with the open bracket last.
 */
#include "servers/demo/GeradorDemoRetencoes.h"

#include "servers/fixtures/FixtureTabelaProgressiva.h"
#include "servers/interfaces/CalendarioCompacto.h"

namespace {

struct Faixa {
  long long ateCentavos;   // -1: no upper bound
  long long aliquotaCentesimos;
  long long deduzirCentavos;
};

// The deductions make neighbouring brackets meet: at 2826.65, 7.5 % less 182.16 and 15 % less
// 394.16 both give 29.84.
constexpr Faixa IRRF_2026[] = {
    {242880, 0, 0}, {282665, 750, 18216}, {375105, 1500, 39416}, {466468, 2250, 67549}, {-1, 2750, 90873},
};
constexpr long long DEDUCAO_DEPENDENTE = 18959;
constexpr long long MAIOR_VALOR = 9999999999;   // 99.999.999,99: the editor's widest amount

// Also serves the rates: 750 hundredths of a percent become 75000 CY units, or 7.5.
CY Centavos(long long centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

}  // namespace

std::vector<tagREG_TABELA_PROGRESSIVAPS> TabelaProgressivaDemo()
{
  std::vector<tagREG_TABELA_PROGRESSIVAPS> tabela;
  long long de = 0;
  for (const Faixa& f : IRRF_2026) {
    REG_FAIXA_IRRF faixa{};
    faixa.inicio = DataCompacta(1, 1, 2026);
    faixa.valorDe = Centavos(de);
    faixa.valorAte = Centavos(f.ateCentavos < 0 ? MAIOR_VALOR : f.ateCentavos);
    faixa.aliquota = Centavos(f.aliquotaCentesimos);
    faixa.parcelaDeduzir = Centavos(f.deduzirCentavos);
    faixa.deducaoDependente = Centavos(DEDUCAO_DEPENDENTE);
    tabela.push_back(RegistroFaixa(faixa));
    // One cent above this bracket: after 2428.80 the next starts at 2428.81.
    de = f.ateCentavos + 1;
  }
  return tabela;
}

void GeraRetencoesDemo(const std::string& caminho, std::string_view empresa)
{
  FixtureTabelaProgressiva(caminho, std::string(empresa)).Faixas(TabelaProgressivaDemo());
}
