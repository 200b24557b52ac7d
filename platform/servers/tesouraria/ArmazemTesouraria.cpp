/*
 * Reads and writes a company's treasury rows: entries, settlement lines of advances, receipts and
 * cheques received. Records are stored as byte images, with texts in a column of their own for
 * receipts and cheques; ImagemDe makes the image on writing and the registro readers rebuild the
 * record. Selections of entries go through PercorreSelecionados, whose query narrows the rows
 * while AtendeCriterios decides on each record. Lines, items and cheques are numbered from 0 in an
 * order column that fixes their reading order. A cheque's state is kept both in its image and in a
 * history table, written together.
 */
#include "servers/tesouraria/ArmazemTesouraria.h"

#include <limits>
#include <utility>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

namespace {

// Hands each entry of the rows (their image first) that answers the
// criteria to `visita`. Read in place: the whole company's entries may
// pass here.
void VisitaOsQueAtendem(Consulta& consulta, const CriteriosLancamentos& criterios,
                        const std::function<void(const tagREG_TESOURARIAPS&)>& visita)
{
  // The record is rebuilt for each row and lives only for that turn of the loop, so a visitor that
  // wants to keep it must copy it. The visitor also runs while the query is still open on its
  // current row.
  while (consulta.Proxima()) {
    const tagREG_TESOURARIAPS lancamento = RegistroDe<tagREG_TESOURARIAPS>(consulta.Vista(0));
    if (AtendeCriterios(criterios, lancamento))
      visita(lancamento);
  }
}

}  // namespace

// The month comes from the entry date, so the same number dated in another month is another key,
// and writing it makes another row instead of replacing the first.
REG_PONTEIRO_PS ChaveDoLancamento(const tagREG_TESOURARIAPS& lancamento)
{
  return REG_PONTEIRO_PS{MesAnoDaData(lancamento.dataLancamento), lancamento.numero};
}

std::vector<REG_PONTEIRO_PS> ArmazemTesouraria::SelecionaLancamentos(const CriteriosLancamentos& criterios) const
{
  // Only the keys are kept: a company's whole selection may be millions of entries.
  std::vector<REG_PONTEIRO_PS> chaves;
  // The key is worked out from the record's own date and number, the same way GravaLancamento
  // works it out when it writes the row, so it can be handed straight to LeLancamento.
  PercorreSelecionados(criterios, [&](const tagREG_TESOURARIAPS& lancamento) {
    chaves.push_back(ChaveDoLancamento(lancamento));
  });
  return chaves;
}

std::vector<tagREG_TESOURARIAPS> ArmazemTesouraria::LancamentosSelecionados(const CriteriosLancamentos& criterios) const
{
  std::vector<tagREG_TESOURARIAPS> lancamentos;
  // Unlike the selection of keys, this holds every matching record in memory at once.
  PercorreSelecionados(criterios, [&](const tagREG_TESOURARIAPS& lancamento) { lancamentos.push_back(lancamento); });
  return lancamentos;
}

// The advance's person is used to narrow the rows only when the criteria name no other person;
// AtendeCriterios still gets the whole criteria for each row that comes back.
void ArmazemTesouraria::PercorreSelecionados(const CriteriosLancamentos& criterios,
                                             const std::function<void(const tagREG_TESOURARIAPS&)>& visita) const
{
  // The person narrows the rows in the store; every rule is then applied to
  // the record itself.
  // A person's rows come through its index, sorted after (the store's own
  // order would read every entry of the company).
  const LONG pessoa = criterios.pessoa != 0 ? criterios.pessoa : criterios.pessoaAdiantamento;
  // A person takes precedence over a number range, since the index by person already leaves few
  // rows. The first number counts as a bound when it is not 0, the last only when it is above 0.
  if (pessoa == 0 && (criterios.numeroInicial != 0 || criterios.numeroFinal > 0)) {
    PercorrePorNumero(criterios, visita);
    return;
  }
  // The unary plus signs keep SQLite from taking an index for the sort, which leaves it free to
  // find the rows by person. The other text tests ?2 = 0, true here because the person is 0, so
  // that both texts take the same two bound values.
  Consulta consulta(db_,
                    pessoa != 0 ? "SELECT imagem FROM lancamento WHERE empresa = ?1 AND pessoa = ?2"
                                  " ORDER BY +mesano, +numero"
                                : "SELECT imagem FROM lancamento WHERE empresa = ?1 AND ?2 = 0 ORDER BY mesano, numero",
                    empresa_, pessoa);
  VisitaOsQueAtendem(consulta, criterios, visita);
}

void ArmazemTesouraria::PercorrePorNumero(const CriteriosLancamentos& criterios,
                                          const std::function<void(const tagREG_TESOURARIAPS&)>& visita) const
{
  // A number is unique only within its month, and the key's index leads
  // with the month: one number asked among all entries would otherwise
  // read every entry of the company.
  const LONG primeiro = criterios.numeroInicial != 0 ? criterios.numeroInicial : std::numeric_limits<LONG>::min();
  // An open end becomes the limit of the type, so one query serves every range: a first number of
  // 100 with a last number of 0 asks for 100 up to the largest LONG.
  const LONG ultimo = criterios.numeroFinal > 0 ? criterios.numeroFinal : std::numeric_limits<LONG>::max();
  const SqliteTransaction leitura(db_, SqliteTransaction::Tipo::Leitura);  // the months in one snapshot
  // Starts below 0 so that the strict comparison in the query also finds a month stored as 0.
  LONG mesAno = -1;
  for (;;) {
    // Jumps to the next month that has entries, so months without them cost no query. Each turn
    // moves strictly forward, which is what ends the loop.
    Consulta proximo(db_, "SELECT mesano FROM lancamento WHERE empresa = ?1 AND mesano > ?2 ORDER BY mesano LIMIT 1",
                     empresa_, mesAno);
    if (!proximo.Proxima())
      return;
    mesAno = static_cast<LONG>(proximo.Inteiro(0));
    Consulta consulta(db_,
                      "SELECT imagem FROM lancamento WHERE empresa = ?1 AND mesano = ?2"
                      " AND numero BETWEEN ?3 AND ?4 ORDER BY numero",
                      empresa_, mesAno, primeiro, ultimo);
    // Months come in ascending order and numbers ascend within each, so the visitor sees the same
    // key order as in the walk without a number range.
    VisitaOsQueAtendem(consulta, criterios, visita);
  }
}

std::optional<tagREG_TESOURARIAPS> ArmazemTesouraria::LeLancamento(REG_PONTEIRO_PS chave) const
{
  Consulta consulta(db_, "SELECT imagem FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    chave.mesAno, chave.numero);
  return LeRegistro<tagREG_TESOURARIAPS>(consulta);
}

std::vector<std::pair<ChaveMesAno, std::string>> ArmazemTesouraria::LeContasDesde(ChaveMesAno desde,
                                                                                 int quantos) const
{
  // Two walks in key order: the entries' keys, then the texts of their span.
  std::vector<std::pair<ChaveMesAno, std::string>> lidos;
  // The pair is compared as a whole, month first: from (10, 50) onwards takes (10, 50) and (11, 1)
  // but not (10, 49).
  Consulta chaves(db_,
                  "SELECT mesano, numero FROM lancamento WHERE empresa = ?1 AND (mesano, numero) >= (?2, ?3)"
                  " ORDER BY mesano, numero LIMIT ?4",
                  empresa_, desde.first, desde.second, quantos);
  while (chaves.Proxima())
    lidos.emplace_back(ChaveDaLinha(chaves), std::string());
  // Without entries there is no last key to bound the second query.
  if (lidos.empty())
    return lidos;
  const ChaveMesAno ultima = lidos.back().first;
  // Bounded by the last key read, so texts beyond the `quantos` entries are not walked.
  Consulta textos(db_,
                  "SELECT mesano, numero, texto FROM contas WHERE empresa = ?1 AND origem = ?2"
                  " AND (mesano, numero) >= (?3, ?4) AND (mesano, numero) <= (?5, ?6) ORDER BY mesano, numero",
                  empresa_, LONG{ORIGEM_LANCAMENTO}, desde.first, desde.second, ultima.first, ultima.second);
  // Both lists ascend by key, so one pass pairs them. With entries 3, 5 and 9 of a month and texts
  // for 4 and 9, the text of 4 moves the iterator to 5, matches nothing and is dropped; the text
  // of 9 moves it to 9 and is kept there. Entry 5 keeps its empty text.
  auto lido = lidos.begin();
  while (textos.Proxima()) {
    const ChaveMesAno chave = ChaveDaLinha(textos);
    while (lido != lidos.end() && lido->first < chave)
      ++lido;
    if (lido == lidos.end())
      break;
    if (lido->first == chave)
      lido->second = textos.Blob(2);
  }
  return lidos;
}

std::vector<tagREG_ADIANTAMENTO_TESPS> ArmazemTesouraria::LeBaixasAdiantamento(REG_PONTEIRO_PS adiantamento) const
{
  Consulta consulta(db_,
                    "SELECT imagem FROM baixa_adiantamento WHERE empresa = ? AND mesano = ? AND numero = ?"
                    " ORDER BY ordem",
                    empresa_, adiantamento.mesAno, adiantamento.numero);
  return LeRegistros<tagREG_ADIANTAMENTO_TESPS>(consulta);
}

// The limit counts lines, not advances, so the last advance may come with only part of its lines:
// with three lines under one advance and two under the next, a `quantos` of 4 gives all three and
// then one.
void ArmazemTesouraria::PercorreBaixasAdiantamentoDesde(
    ChaveMesAno desde, int quantos,
    const std::function<void(ChaveMesAno, const tagREG_ADIANTAMENTO_TESPS&)>& visita) const
{
  Consulta consulta(db_,
                    "SELECT mesano, numero, imagem FROM baixa_adiantamento WHERE empresa = ?1"
                    " AND (mesano, numero) >= (?2, ?3) ORDER BY mesano, numero, ordem LIMIT ?4",
                    empresa_, desde.first, desde.second, quantos);
  while (consulta.Proxima())
    visita(ChaveDaLinha(consulta), RegistroSemTextos<tagREG_ADIANTAMENTO_TESPS>(consulta.Vista(2)));
}

std::optional<ReciboGuardado> ArmazemTesouraria::LeRecibo(LONG numero) const
{
  // The items first: a failed read then leaves no receipt texts behind.
  Consulta itens(db_, "SELECT imagem FROM recibo_item WHERE empresa = ? AND numero = ? ORDER BY ordem", empresa_,
                 numero);
  std::vector<REG_ITEM_RECIBO> lidos = LeRegistros<REG_ITEM_RECIBO>(itens);
  Consulta recibo(db_, "SELECT imagem, textos FROM recibo WHERE empresa = ? AND numero = ?", empresa_, numero);
  std::optional<tagREG_RECIBOPS> lido = LeRegistro<tagREG_RECIBOPS>(recibo);
  // Items found without a receipt row of that number are dropped: the receipt row alone decides
  // whether the receipt exists.
  if (!lido)
    return std::nullopt;
  return ReciboGuardado{*lido, std::move(lidos)};
}

std::vector<tagREG_CHEQUE_3PS> ArmazemTesouraria::LeChequesTerceiros() const
{
  Consulta consulta(db_, "SELECT imagem, textos FROM cheque_terceiro WHERE empresa = ? ORDER BY ordem", empresa_);
  return LeRegistros<tagREG_CHEQUE_3PS>(consulta);
}

// Date, person, transaction and accounts are copied from the record into columns so that queries
// can pick rows by them, while LeLancamento and the selections rebuild the entry from the image. A
// column changed without the image would make the two disagree.
bool ArmazemTesouraria::GravaLancamento(const tagREG_TESOURARIAPS& lancamento, std::string_view complemento) const
{
  const REG_PONTEIRO_PS chave = ChaveDoLancamento(lancamento);
  return Consulta(db_,
                  "INSERT OR REPLACE INTO lancamento (empresa, mesano, numero, data, pessoa, transacao, conta_entrada,"
                  " conta_saida, imagem, complemento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  empresa_, chave.mesAno, chave.numero, lancamento.dataLancamento, lancamento.clienteFornecedor,
                  lancamento.transacao, lancamento.contaEntrada, lancamento.contaSaida, ImagemDe(lancamento).imagem,
                  complemento)
      .Executa();
}

bool ArmazemTesouraria::AcrescentaBaixaAdiantamento(REG_PONTEIRO_PS adiantamento,
                                                    const tagREG_ADIANTAMENTO_TESPS& linha) const
{
  // The maximum over no rows is null and still gives one row, so the first line gets order 0;
  // after orders 0, 1 and 2 the next gets 3. Number and insertion are one statement, so no other
  // writer can take the number in between.
  return Consulta(db_,
                  "INSERT INTO baixa_adiantamento (empresa, mesano, numero, ordem, imagem)"
                  " SELECT ?1, ?2, ?3, COALESCE(MAX(ordem) + 1, 0), ?4 FROM baixa_adiantamento"
                  " WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                  empresa_, adiantamento.mesAno, adiantamento.numero, ImagemDe(linha).imagem)
      .Executa();
}

bool ArmazemTesouraria::GravaRecibo(LONG numero, const tagREG_RECIBOPS& recibo,
                                    std::span<const REG_ITEM_RECIBO> itens) const
{
  const RegistroArmazenado guardado = ImagemDe(recibo);
  bool ok = Consulta(db_, "INSERT OR REPLACE INTO recibo (empresa, numero, imagem, textos) VALUES (?, ?, ?, ?)",
                     empresa_, numero, guardado.imagem, guardado.textos)
                .Executa();
  // The old items go before the new ones are written: five items rewritten as three would
  // otherwise leave the old orders 3 and 4 in the receipt. The first step that fails skips the
  // rest and its false is the answer.
  ok = ok && Consulta(db_, "DELETE FROM recibo_item WHERE empresa = ? AND numero = ?", empresa_, numero).Executa();
  for (std::size_t ordem = 0; ok && ordem < itens.size(); ++ordem)
    ok = Consulta(db_, "INSERT INTO recibo_item (empresa, numero, ordem, imagem) VALUES (?, ?, ?, ?)", empresa_,
                  numero, ordem, ImagemDe(itens[ordem]).imagem)
             .Executa();
  return ok;
}

namespace {

// Adds a line to the cheque's history of states, numbered after that cheque's earlier ones.
// Earlier lines are left as they are.
bool AnotaSituacaoCheque(const SqliteDb& db, const std::string& empresa, LONG cheque, WORD data, BYTE situacao)
{
  return Consulta(db,
                  "INSERT INTO cheque_situacao (empresa, cheque, ordem, data, situacao)"
                  " SELECT ?1, ?2, COALESCE(MAX(ordem) + 1, 0), ?3, ?4 FROM cheque_situacao"
                  " WHERE empresa = ?1 AND cheque = ?2",
                  empresa, cheque, data, situacao)
      .Executa();
}

}  // namespace

std::optional<LONG> ArmazemTesouraria::AcrescentaChequeTerceiro(const tagREG_CHEQUE_3PS& cheque) const
{
  // The cheque's place in the stored order is also its number, the one MudaSituacaoCheque takes. A
  // company without cheques starts at 0.
  Consulta proximo(db_, "SELECT COALESCE(MAX(ordem) + 1, 0) FROM cheque_terceiro WHERE empresa = ?", empresa_);
  if (!proximo.Proxima())
    return std::nullopt;
  const auto numero = static_cast<LONG>(proximo.Inteiro(0));
  const RegistroArmazenado guardado = ImagemDe(cheque);
  // The history line is written only once the cheque itself is in, so a refused cheque leaves no
  // state behind.
  const bool gravado =
      Consulta(db_, "INSERT INTO cheque_terceiro (empresa, ordem, imagem, textos) VALUES (?, ?, ?, ?)", empresa_,
               numero, guardado.imagem, guardado.textos)
          .Executa() &&
      AnotaSituacaoCheque(db_, empresa_, numero, cheque.emissao, cheque.situacao);
  return gravado ? std::optional<LONG>(numero) : std::nullopt;
}

bool ArmazemTesouraria::MudaSituacaoCheque(LONG cheque, WORD data, BYTE situacao) const
{
  std::optional<tagREG_CHEQUE_3PS> registro;
  {
    // The block closes this read before the same table is updated.
    Consulta consulta(db_, "SELECT imagem FROM cheque_terceiro WHERE empresa = ? AND ordem = ?", empresa_, cheque);
    if (consulta.Proxima())
      registro = RegistroSemTextos<tagREG_CHEQUE_3PS>(consulta.Vista(0));
  }
  if (!registro)
    return false;
  // The image holds the current state and the history each one taken. The day goes only to the
  // history and is not compared with earlier days, so the last call sets the state in the image.
  // The update leaves the texts column alone, which is why the record could be read without its
  // texts.
  registro->situacao = situacao;
  return Consulta(db_, "UPDATE cheque_terceiro SET imagem = ? WHERE empresa = ? AND ordem = ?",
                  ImagemDe(*registro).imagem, empresa_, cheque)
             .Executa() &&
         AnotaSituacaoCheque(db_, empresa_, cheque, data, situacao);
}
