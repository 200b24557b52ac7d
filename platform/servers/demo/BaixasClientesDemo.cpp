/*
 * Collects the settlements of receivables within a window of days and groups them by person. The
 * query joins each settlement to its title to learn the person and narrows by month; the exact day
 * and the amount are then tested on the record image. Each person's list follows the query's order
 * of month, number and settlement order, which need not be the order of the settlement dates.
 */
#include "servers/demo/BaixasClientesDemo.h"

#include <cstring>

#include "servers/demo/GeradorDemo.h"
#include "servers/demo/PessoasDemo.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/Consulta.h"

std::map<LONG, std::vector<BaixaDoCliente>> BaixasClientesDemo(const Armazem& armazem, const std::string& empresa,
                                                               WORD diasAntesMaisAntiga, WORD diasAntesMaisRecente)
{
  // Both ends of the window count: 240 and 20 keep settlements from 240 to 20 days ago. The first
  // argument must be the larger, or the window is empty.
  const WORD inicio = static_cast<WORD>(HojeDemo() - diasAntesMaisAntiga);
  const WORD fim = static_cast<WORD>(HojeDemo() - diasAntesMaisRecente);
  std::map<LONG, std::vector<BaixaDoCliente>> baixas;
  // Titles issued up to a year before the window are the ones settled in it.
  Consulta consulta(armazem.Db(),
                    "SELECT t.pessoa, b.mesano, b.numero_baixa, b.imagem FROM baixa b JOIN titulo t"
                    " ON t.empresa = b.empresa AND t.mesano = b.mesano AND t.numero = b.numero"
                    " WHERE b.empresa = ? AND b.mesano >= ? AND t.tipo = ? AND t.pessoa <> ?"
                    " ORDER BY b.mesano, b.numero, b.ordem",
                    empresa, MesAnoDaData(static_cast<WORD>(inicio - 365)), static_cast<LONG>('R'),
                    FORNECEDOR_CLIENTE_DEMO);
  while (consulta.Proxima()) {
    const std::string imagem = consulta.Blob(3);
    tagREG_BAIXAPS baixa{};
    // An image of another size cannot be copied into this record, so its row is skipped.
    if (imagem.size() != sizeof baixa)
      continue;
    std::memcpy(&baixa, imagem.data(), sizeof baixa);
    if (baixa.dataBaixa < inicio || baixa.dataBaixa > fim || baixa.valorPrincipal.int64 <= 0)
      continue;
    baixas[static_cast<LONG>(consulta.Inteiro(0))].push_back(
        {static_cast<WORD>(consulta.Inteiro(1)), static_cast<LONG>(consulta.Inteiro(2)), baixa.dataBaixa,
         baixa.valorPrincipal.int64});
  }
  return baixas;
}
