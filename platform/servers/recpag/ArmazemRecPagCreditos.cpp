// Customers' credits from returns and their uses, as the credit slots of the
// receivables/payables server read them. A credit's value and each use's
// value are kept in columns beside the images for the balance.
#include "servers/recpag/ArmazemRecPag.h"

#include "servers/recpag/TabelasOperacoes.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

std::vector<LONG> ArmazemRecPag::SelecionaCreditos(LONG pessoa, WORD dataInicial, WORD dataFinal) const
{
  std::vector<LONG> chaves;
  // A store without the operations tables answers an empty list, the same as a customer without
  // credits.
  if (!TemTabelasOperacoes(db_))
    return chaves;
  // Both bounds are inclusive and 0 switches one off: with dataInicial 0 and dataFinal 500 the
  // first test passes for any date and the second keeps dates up to 500. Numbered parameters let
  // each bound be named twice but bound once.
  Consulta consulta(db_,
                    "SELECT chave FROM credito WHERE empresa = ?1 AND pessoa = ?2"
                    " AND (?3 = 0 OR data >= ?3) AND (?4 = 0 OR data <= ?4) ORDER BY data, chave",
                    empresa_, pessoa, dataInicial, dataFinal);
  while (consulta.Proxima())
    chaves.push_back(static_cast<LONG>(consulta.Inteiro(0)));
  return chaves;
}

std::optional<REG_CREDITO_PS> ArmazemRecPag::LeCredito(LONG chave) const
{
  if (!TemTabelasOperacoes(db_))
    return std::nullopt;
  Consulta consulta(db_, "SELECT imagem FROM credito WHERE empresa = ? AND chave = ?", empresa_, chave);
  return LeRegistro<REG_CREDITO_PS>(consulta);
}

// SUM over no uses is NULL, which would turn the whole difference NULL, so COALESCE makes it 0.
// Values are CY integers in ten-thousandths: a credit of 1000000 (100.00) with uses of 300000 and
// 200000 leaves 500000 (50.00). An unknown key answers zero, just as a credit used up does.
CY ArmazemRecPag::LeSaldoCredito(LONG chave) const
{
  CY saldo{};
  if (!TemTabelasOperacoes(db_))
    return saldo;
  Consulta consulta(db_,
                    "SELECT c.valor - COALESCE((SELECT SUM(u.valor) FROM uso_credito u"
                    "   WHERE u.empresa = c.empresa AND u.chave = c.chave), 0)"
                    " FROM credito c WHERE c.empresa = ? AND c.chave = ?",
                    empresa_, chave);
  if (consulta.Proxima())
    saldo.int64 = consulta.Inteiro(0);
  return saldo;
}

std::vector<REG_USO_CREDITO> ArmazemRecPag::LeUsosCredito(LONG chave) const
{
  if (!TemTabelasOperacoes(db_))
    return {};
  Consulta consulta(db_, "SELECT imagem FROM uso_credito WHERE empresa = ? AND chave = ? ORDER BY ordem", empresa_,
                    chave);
  return LeRegistros<REG_USO_CREDITO>(consulta);
}

CY ArmazemRecPag::LeSaldoCreditos(LONG pessoa) const
{
  CY saldo{};
  if (!TemTabelasOperacoes(db_))
    return saldo;
  // Credits and uses are summed apart because joining them first would repeat a credit's value for
  // each of its uses: one credit of 100 used twice would count as 200. The uses carry no customer,
  // so they reach one through their credit's row.
  Consulta consulta(db_,
                    "SELECT COALESCE(SUM(c.valor), 0)"
                    " - COALESCE((SELECT SUM(u.valor) FROM uso_credito u JOIN credito d"
                    "   ON d.empresa = u.empresa AND d.chave = u.chave WHERE d.empresa = ?1 AND d.pessoa = ?2), 0)"
                    " FROM credito c WHERE c.empresa = ?1 AND c.pessoa = ?2",
                    empresa_, pessoa);
  if (consulta.Proxima())
    saldo.int64 = consulta.Inteiro(0);
  return saldo;
}

bool ArmazemRecPag::GravaCredito(LONG pessoa, const REG_CREDITO_PS& credito) const
{
  // Filing a key again replaces its customer, date, value and image together. The valor column
  // must stay equal to the value inside the image, since the balances read only the column.
  return Consulta(db_,
                  "INSERT OR REPLACE INTO credito (empresa, chave, pessoa, data, valor, imagem)"
                  " VALUES (?, ?, ?, ?, ?, ?)",
                  empresa_, credito.chave, pessoa, credito.data, credito.valor.int64, ImagemDe(credito).imagem)
      .Executa();
}

bool ArmazemRecPag::AcrescentaUsoCredito(LONG chave, const REG_USO_CREDITO& uso) const
{
  // The aggregate yields one row even when the credit has no uses yet; MAX is then NULL and the
  // order starts at 0. With orders 0 and 1 filed, the next is 2.
  return Consulta(db_,
                  "INSERT INTO uso_credito (empresa, chave, ordem, valor, imagem)"
                  " SELECT ?1, ?2, COALESCE(MAX(ordem) + 1, 0), ?3, ?4 FROM uso_credito"
                  " WHERE empresa = ?1 AND chave = ?2",
                  empresa_, chave, uso.valorUsado.int64, ImagemDe(uso).imagem)
      .Executa();
}
