/*
 * Replaces the company's rows in rateio_gerencial with the fixed shares of PARTES_DEMO. The
 * deletion and the inserts share one write transaction, so running it again does not duplicate
 * shares. Each step is checked by ExigeDemo, and the rows take effect only with the final Commit.
 */
#include "servers/demo/GeradorDemoRateio.h"

#include <array>
#include <stdexcept>

#include "servers/store/Armazem.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExigeGravacao.h"
#include "win32/WinTypes.h"

namespace {

struct ParteDemo {
  WORD conta;
  WORD contaGerencial;
  // The shares of one account must add up to 10000, which is 100 %.
  LONGLONG centesimos;  // hundredths of a percent
};

// Management accounts of the demo's plan: 2 Comercial, 3 Administrativo,
// 4 Financeiro. Accounting accounts: 51 (3.1), 61 (4.1), 62 (4.2).
constexpr std::array<ParteDemo, 6> PARTES_DEMO{{
    {51, 2, 10000},
    {61, 3, 6000},
    {61, 2, 4000},
    {62, 4, 3333},
    {62, 3, 3333},
    {62, 2, 3334},
}};

// So 3333 hundredths are stored as 333300, which is 33.33 %.
constexpr LONGLONG CY_POR_CENTESIMO = 100;  // 1 % is 10000 in currency units

}  // namespace

void GeraRateiosDemo(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  ExigeDemo(armazem.Aberto(), "to open");
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  ExigeDemo(transacao.Started(), "to open");
  ExigeDemo(Consulta(armazem.Db(), "DELETE FROM rateio_gerencial WHERE empresa = ?", empresa).Executa(),
        "the apportionment");
  LONG ordem = 0;
  WORD contaAnterior = 0;
  for (const ParteDemo& parte : PARTES_DEMO) {
    // Numbers the shares within each account: 51 gets 0, 61 gets 0 and 1, 62 gets 0, 1 and 2. This
    // needs the rows of an account to be adjacent in PARTES_DEMO.
    ordem = parte.conta == contaAnterior ? ordem + 1 : 0;
    contaAnterior = parte.conta;
    ExigeDemo(Consulta(armazem.Db(),
                   "INSERT INTO rateio_gerencial (empresa, conta, ordem, conta_gerencial, percentual)"
                   " VALUES (?, ?, ?, ?, ?)",
                   empresa, parte.conta, ordem, parte.contaGerencial, parte.centesimos * CY_POR_CENTESIMO)
              .Executa(),
          "an apportionment share");
  }
  ExigeDemo(transacao.Commit(), "the apportionment");
}
