/*
 * Builds the withholding rules of each entry type as typed records, recasts them to the generic
 * automatic-entry record and passes them to the fixture for types 2 and 4.
 */
#include "servers/demo/GeradorDemoLancamentosAutomaticos.h"

#include <bit>
#include <cstring>

#include "servers/fixtures/FixtureLancamentosAutomaticos.h"

namespace {

// The withholding mask's bits.
constexpr BYTE BIT_IRRF = 1;
constexpr BYTE BIT_INSS = 4;
constexpr BYTE BIT_PCC = 8;
constexpr BYTE EVENTO_PAGAMENTO = 4;
constexpr BYTE DISPENSA_ATE_5000 = 1;
constexpr long long MINIMO_DARF = 1000;          // 10,00
constexpr long long TETO_INSS_2026 = 847555;     // 8.475,55

// A cent is 100 CY units: 1000 cents become 100000, or 10.00.
CY Centavos(long long centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// The zeroed record keeps the code terminated, as strncpy copies one byte less than the field.
// std::bit_cast compiles only while both record types have the same size and are trivially
// copyable.
tagREG_LANCAMENTO_AUTOMATICOPS Regra(BYTE mascara, const char* codigo, long long minimo = 0, long long teto = 0,
                                     BYTE dispensa = 0)
{
  REG_REGRA_RETENCAO regra{};
  regra.mascara = mascara;
  regra.evento = EVENTO_PAGAMENTO;
  std::strncpy(regra.codigo, codigo, sizeof regra.codigo - 1);
  regra.valorMinimo = Centavos(minimo);
  regra.tetoINSS = Centavos(teto);
  regra.dispensa = dispensa;
  return std::bit_cast<tagREG_LANCAMENTO_AUTOMATICOPS>(regra);
}

}  // namespace

std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> LancamentosAutomaticosDemo(LONG tipo)
{
  std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> regras{
      Regra(BIT_IRRF, "1708", MINIMO_DARF),
      Regra(BIT_PCC, "5952", 0, 0, DISPENSA_ATE_5000),
  };
  // Type 2 gets four rules in all; any other type gets just the two above.
  if (tipo == 2) {
    regras.push_back(Regra(BIT_IRRF | BIT_INSS, "0588", MINIMO_DARF));
    regras.push_back(Regra(BIT_INSS, "2100", 0, TETO_INSS_2026));
  }
  return regras;
}

void GeraLancamentosAutomaticosDemo(const std::string& caminho, std::string_view empresa)
{
  FixtureLancamentosAutomaticos fixture(caminho, std::string(empresa));
  for (const LONG tipo : {2, 4}) fixture.Regras(tipo, LancamentosAutomaticosDemo(tipo));
}
