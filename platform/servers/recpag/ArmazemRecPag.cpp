/*
 * Reads and writes the receivables and payables tables of one company, each record kept as a byte
 * image beside the columns that queries test. Title selection picks the cheapest way of reading
 * (by key, by index or by a walk of the table, possibly with several readers) and answers keys in
 * order whichever it took. The Acrescenta methods number their rows within an owner, and the
 * matching reads return them in that order. Texts of occurrences live in a separate table, which
 * must exist before they are read or written.
 */
#include "servers/recpag/ArmazemRecPag.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/FaixasLidasAdiante.h"
#include "servers/recpag/NumeroTitulo.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/Consulta.h"
#include "servers/store/ExisteTabela.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"
#include "servers/store/TextosRegistro.h"

namespace {

// The type condition compares both sides with this letter: asking for 'R' gives the 'R' rows, any
// other nonzero type gives all rows that are not 'R', and 0 gives both.
constexpr char TIPO_RECEBER = 'R';
// The text slot of an occurrence record.
constexpr std::size_t OCORRENCIA_TEXTO = 14;
constexpr std::size_t SLOTS_OCORRENCIA[] = {OCORRENCIA_TEXTO};
// A walk of the titles read ahead: more ranges than threads, so that a
// thread that ends early takes another, and of few rows, so that those
// held at once stay small.
constexpr std::size_t FAIXAS_POR_LEITOR = 4;
constexpr std::size_t LINHAS_POR_FAIXA = 2048;

// An image shorter than the record leaves the fields past its end zero; bytes beyond the record's
// size are ignored.
tagREG_RECPAGPS TituloDaImagem(std::string_view imagem)
{
  tagREG_RECPAGPS titulo;
  if (imagem.size() >= sizeof titulo) {  // the whole record: nothing to zero first
    std::memcpy(&titulo, imagem.data(), sizeof titulo);
    return titulo;
  }
  titulo = tagREG_RECPAGPS{};
  if (!imagem.empty())
    std::memcpy(&titulo, imagem.data(), imagem.size());
  return titulo;
}

// The titles' last rowid: about how many rows a walk of them passes.
std::size_t UltimaLinhaDosTitulos(const SqliteDb& db)
{
  // The table is shared by all companies, so this counts their rows too, and gaps left by deleted
  // rows make it an upper estimate. It serves to weigh costs, not to count titles.
  Consulta linhas(db, "SELECT MAX(rowid) FROM titulo");
  return linhas.Proxima() ? static_cast<std::size_t>(std::max<std::int64_t>(linhas.Inteiro(0), 0)) : 0;
}

}  // namespace

// The month comes from the issue date, so a title whose issue date moves to another month has
// another key.
REG_PONTEIRO_PS ChaveDoTitulo(const tagREG_RECPAGPS& titulo)
{
  return REG_PONTEIRO_PS{MesAnoDaData(titulo.emissao), titulo.numero};
}

std::vector<REG_PONTEIRO_PS> ArmazemRecPag::SelecionaTitulos(const CriteriosTitulos& criterios) const
{
  return SelecionaTitulosComChave(criterios, {});
}

std::vector<REG_PONTEIRO_PS> ArmazemRecPag::SelecionaTitulos(
    const CriteriosTitulos& criterios, const std::function<bool(const tagREG_RECPAGPS&)>& aceita) const
{
  // An empty function must not reach the wrapper below: the lambda would look like a set test,
  // force the images to be read and throw when it called the empty one.
  if (!aceita)
    return SelecionaTitulos(criterios);
  return SelecionaTitulosComChave(criterios,
                                  [&aceita](REG_PONTEIRO_PS, const tagREG_RECPAGPS& titulo) { return aceita(titulo); });
}

// Tells whether the months asked cover more than half of the span between the company's first and
// last month. With titles from 100 to 119 and a range from 105 up, 15 of 20 are inside and 30 > 20
// answers true; exactly half does not. A range wholly outside gives zero or less and answers
// false.
bool ArmazemRecPag::CobreMaiorParte(WORD primeiroMesAno, WORD ultimoMesAno) const
{
  const auto extremo = [&](const char* sql) -> std::optional<WORD> {
    Consulta consulta(db_, sql, empresa_);
    if (!consulta.Proxima())
      return std::nullopt;
    return static_cast<WORD>(consulta.Inteiro(0));
  };
  const std::optional<WORD> primeiro = extremo("SELECT mesano FROM titulo WHERE empresa = ? ORDER BY mesano LIMIT 1");
  const std::optional<WORD> ultimo = extremo("SELECT mesano FROM titulo WHERE empresa = ? ORDER BY mesano DESC LIMIT 1");
  // A company without titles has no span to compare.
  if (!primeiro || !ultimo)
    return false;
  const int dentro = std::min(ultimoMesAno, *ultimo) - std::max(primeiroMesAno, *primeiro) + 1;
  return 2 * dentro > *ultimo - *primeiro + 1;
}

bool ArmazemRecPag::BuscaPorChaveCompensa(std::size_t quantos) const
{
  // A title found by its key costs about as much as this many rows of a
  // walk; the table's last row id tells how many rows a walk passes.
  constexpr std::size_t LINHAS_POR_BUSCA = 8;
  // With 100 keys the lookups weigh as 800 rows, so they pay off only when the last rowid is above
  // 800.
  return quantos * LINHAS_POR_BUSCA < UltimaLinhaDosTitulos(db_);
}

// Works in steps: bound the months, choose the way of reading, filter the rows, then sort if the
// rows did not come in key order. Without `aceita` only keys are read. `leitores` above 1 matters
// only for a walk that reads images; the other ways stay on this object's connection.
std::vector<REG_PONTEIRO_PS> ArmazemRecPag::SelecionaTitulosComChave(
    const CriteriosTitulos& criterios, const std::function<bool(REG_PONTEIRO_PS, const tagREG_RECPAGPS&)>& aceita,
    std::size_t leitores) const
{
  const bool porEmissao = !criterios.porVencimento;
  // Only issue dates bound the key's month. A selection by due date keeps the full range, since a
  // title due in a month may have been issued in any other.
  const WORD primeiroMesAno = porEmissao && criterios.dataInicial != 0 ? MesAnoDaData(criterios.dataInicial) : 0;
  const WORD ultimoMesAno =
      porEmissao && criterios.dataFinal != 0 ? MesAnoDaData(criterios.dataFinal) : std::numeric_limits<WORD>::max();
  // A read of most of the company's rows (a row read for its image or a
  // column off the key) walks the table in the file's order and sorts the
  // keys after: a third of the cost of seeking each row through the key.
  const bool leLinhas = aceita || criterios.tipo != 0 || criterios.dataInicial != 0 || criterios.dataFinal != 0;
  // A person's titles have an index of their own, and a read of bare keys needs nothing outside
  // the key, so neither walks the table. The full range is tested first, which spares the two
  // queries of CobreMaiorParte.
  const bool varre = criterios.pessoa == 0 && leLinhas &&
                     ((primeiroMesAno == 0 && ultimoMesAno == std::numeric_limits<WORD>::max()) ||
                      CobreMaiorParte(primeiroMesAno, ultimoMesAno));
  // Such a read of titles `aceita` takes only among `comBaixa` keeps to
  // them: read by key when they are few, else passed over in the walk
  // before their image is read. The keys bound the months as the issue
  // dates do.
  std::optional<std::span<const ChaveMesAno>> comBaixa;
  // The list must be sorted by key, since it is cut here and searched later by bisection. It only
  // saves reading: where the table is not walked it is ignored, so `aceita` itself must still
  // refuse titles outside it.
  if (varre && aceita && criterios.comBaixa) {
    // The smallest and largest LONG as numbers make both end months whole, negative numbers
    // included.
    const auto primeira = std::lower_bound(criterios.comBaixa->begin(), criterios.comBaixa->end(),
                                           ChaveMesAno{primeiroMesAno, std::numeric_limits<LONG>::min()});
    const auto alem = std::upper_bound(primeira, criterios.comBaixa->end(),
                                       ChaveMesAno{ultimoMesAno, std::numeric_limits<LONG>::max()});
    comBaixa = std::span(primeira, alem);
  }
  // An empty list in a table with rows also goes this way and answers nothing without a single
  // lookup.
  const bool porChave = comBaixa && BuscaPorChaveCompensa(comBaixa->size());
  // The conditions on the row's columns, the same for each way of reading.
  const std::string condicoes =
      std::string(" AND (?2 = 0 OR (tipo = ?3) = (?2 = ?3))")
      // A person's titles through the index on the person, sorted
      // apart ('+': not the key's index for the order).
      + (criterios.pessoa != 0 ? " AND pessoa = ?4" : " AND ?4 = 0") +
      " AND (?5 = 0 OR (CASE WHEN ?7 THEN vencimento ELSE emissao END) >= ?5)"
      " AND (?6 = 0 OR (CASE WHEN ?7 THEN vencimento ELSE emissao END) <= ?6)"
      // The key's month/year is the issue date's: issue dates bound it, so
      // the read walks those months only (a person's read keeps to the
      // person's index).
      + (criterios.pessoa != 0 || varre ? " AND +mesano BETWEEN ?8 AND ?9" : " AND mesano BETWEEN ?8 AND ?9");
  // The image is read only when a test needs it.
  const std::string colunas = aceita ? "SELECT mesano, numero, imagem" : "SELECT mesano, numero";
  std::vector<REG_PONTEIRO_PS> chaves;
  // When reading by key each row already comes from the list, so the search is needed only in the
  // walk.
  const auto passa = [&](ChaveMesAno lida) {
    return !comBaixa || porChave || std::binary_search(comBaixa->begin(), comBaixa->end(), lida);
  };
  // Calls `aceita` without testing it, so it may be used only where a test was given.
  const auto tomaTitulo = [&](ChaveMesAno lida, const tagREG_RECPAGPS& titulo) {
    const REG_PONTEIRO_PS chave{lida.first, lida.second};
    if (aceita(chave, titulo))
      chaves.push_back(chave);
  };
  const auto toma = [&](const Consulta& linha) {
    const ChaveMesAno lida = ChaveDaLinha(linha);
    if (!passa(lida))
      return;
    // Column 2, the image, is in the SELECT only when `aceita` is set; the other branch must not
    // touch it.
    if (aceita)
      tomaTitulo(lida, TituloDaImagem(linha.Vista(2)));
    else
      chaves.push_back(REG_PONTEIRO_PS{lida.first, lida.second});
  };
  // The order of the arguments is the numbering ?1 to ?9 used in `condicoes`, with any extra keys
  // following as ?10 and ?11; moving one means renumbering the SQL. The connection is a parameter
  // because the readers below use the one handed to them.
  const auto consultaEm = [&](const SqliteDb& db, const std::string& sql, auto... chave) {
    return Consulta(db, sql.c_str(), empresa_, static_cast<BYTE>(criterios.tipo), static_cast<BYTE>(TIPO_RECEBER),
                    criterios.pessoa, criterios.dataInicial, criterios.dataFinal, criterios.porVencimento ? 1 : 0,
                    primeiroMesAno, ultimoMesAno, chave...);
  };
  const auto consulta = [&](const std::string& sql, auto... chave) { return consultaEm(db_, sql, chave...); };
  if (porChave) {
    const std::string sql = colunas + " FROM titulo WHERE empresa = ?1 AND mesano = ?10 AND numero = ?11" + condicoes;
    // The remaining conditions still apply, so a listed title of another type or date gives no
    // row. The list must not repeat a key, or the title would be answered twice.
    for (const ChaveMesAno& chave : *comBaixa) {
      Consulta linha = consulta(sql, chave.first, chave.second);
      if (linha.Proxima())
        toma(linha);
    }
    // The keys were looked up in the list's ascending order, so the sort below is not needed.
    return chaves;
  }
  // In SQLite a unary plus keeps a column from being used for an index. In the walk it hides
  // company and month, so the table is read in its own order, and the missing ORDER BY leaves the
  // ordering to the sort at the end. For a person it keeps the order from steering the read to the
  // key's index.
  const std::string sql = colunas + (varre ? " FROM titulo WHERE +empresa = ?1" : " FROM titulo WHERE empresa = ?1") +
                          condicoes +
                          (varre                     ? ""
                           : criterios.pessoa != 0 ? " ORDER BY +mesano, +numero"
                                                   : " ORDER BY mesano, numero");
  if (varre && aceita && leitores > 1) {
    // The rows that pass read ahead, a range of rowids at a time.
    struct Lido {
      ChaveMesAno chave;
      tagREG_RECPAGPS titulo;
    };
    const std::string porFaixa = sql + " AND rowid BETWEEN ?10 AND ?11";
    // At least four ranges per reader, and more when the table is large: with 4 readers a last
    // rowid of 20000 gives 16 ranges (20000 / 2048 is only 9), and one of 1000000 gives 488.
    const std::size_t partes = std::max(leitores * FAIXAS_POR_LEITOR, UltimaLinhaDosTitulos(db_) / LINHAS_POR_FAIXA);
    LidosAdiante<Lido> lidos(db_, DivideTabela(db_, "titulo", partes), leitores,
                             [&](const SqliteDb& db, FaixaDeLinhas faixa, auto&& guarda) {
                               // The readers only consult `passa` and decode images. Calling
                               // `aceita` and adding to `chaves` is left to the visit in Percorre,
                               // so this callback changes no state shared with the other readers.
                               for (Consulta linha = consultaEm(db, porFaixa, faixa.primeira, faixa.ultima);
                                    linha.Proxima();)
                                 if (const ChaveMesAno lida = ChaveDaLinha(linha); passa(lida))
                                   guarda(Lido{lida, TituloDaImagem(linha.Vista(2))});
                             });
    lidos.Percorre([&](const Lido& lido) { tomaTitulo(lido.chave, lido.titulo); });
  } else {
    for (Consulta linha = consulta(sql); linha.Proxima();)
      toma(linha);
  }
  const auto antes = [](const REG_PONTEIRO_PS& a, const REG_PONTEIRO_PS& b) { return ChaveDe(a) < ChaveDe(b); };
  // Reads through the key's index usually arrive in order and skip the copy; a walk follows
  // rowids, which need not agree with the keys.
  if (!std::is_sorted(chaves.begin(), chaves.end(), antes)) {
    // Sorted as numbers in the keys' order: packed keys compare slowly.
    // The number's sign bit flipped keeps the order of negative numbers.
    constexpr std::uint64_t SINAL = std::uint64_t{1} << 31;
    std::vector<std::uint64_t> emOrdem;
    emOrdem.reserve(chaves.size());
    // With the number in the low 32 bits, -1 is FFFFFFFF and would sort after 1. Flipped they
    // become 7FFFFFFF and 80000001, which puts -1 first.
    for (const REG_PONTEIRO_PS chave : chaves)
      emOrdem.push_back(NumeroDaChave(ChaveDe(chave)) ^ SINAL);
    std::sort(emOrdem.begin(), emOrdem.end());
    for (std::size_t i = 0; i < emOrdem.size(); ++i) {
      // The same flip undoes itself before the key is unpacked.
      const ChaveMesAno chave = ChaveDoNumero(emOrdem[i] ^ SINAL);
      chaves[i] = REG_PONTEIRO_PS{chave.first, chave.second};
    }
  }
  return chaves;
}

// The month must be that of the issue date, as ChaveDoTitulo derives it; under another month the
// same number finds nothing.
std::optional<tagREG_RECPAGPS> ArmazemRecPag::LeTitulo(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT imagem FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?", empresa_,
                    mesAno, numero);
  return LeRegistro<tagREG_RECPAGPS>(consulta);
}

// The origin decides which table holds the owner: entries, settlements, or titles for every other
// value. A settlement is looked up by its own number, numero_baixa, not by that of the title it
// settles.
bool ArmazemRecPag::ExisteDono(LONG origem, WORD mesAno, LONG numero) const
{
  const char* const sql =
      origem == ORIGEM_LANCAMENTO ? "SELECT 1 FROM lancamento WHERE empresa = ? AND mesano = ? AND numero = ?"
      : origem == ORIGEM_BAIXA_PAGAR || origem == ORIGEM_BAIXA_RECEBER
          ? "SELECT 1 FROM baixa WHERE empresa = ? AND mesano = ? AND numero_baixa = ?"
          : "SELECT 1 FROM titulo WHERE empresa = ? AND mesano = ? AND numero = ?";
  return Consulta(db_, sql, empresa_, mesAno, numero).Proxima();
}

// Here the key is the title's, unlike in ExisteDono; the rows come in the order AcrescentaBaixa
// numbered them.
std::vector<tagREG_BAIXAPS> ArmazemRecPag::LeBaixas(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_,
                    "SELECT imagem, textos FROM baixa WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                    empresa_, mesAno, numero);
  return LeRegistros<tagREG_BAIXAPS>(consulta);
}

std::vector<tagREG_RECPAGPS> ArmazemRecPag::LeComissoes(WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT imagem FROM comissao WHERE empresa = ? AND mesano = ? AND numero = ? ORDER BY ordem",
                    empresa_, mesAno, numero);
  return LeRegistros<tagREG_RECPAGPS>(consulta);
}

// The origin is part of the key, so a title and an entry with the same month and number keep
// separate taxes.
std::vector<tagREG_RECPAGPS> ArmazemRecPag::LeRetencoes(LONG origem, WORD mesAno, LONG numero) const
{
  Consulta consulta(db_,
                    "SELECT imagem FROM retencao WHERE empresa = ? AND origem = ? AND mesano = ? AND numero = ?"
                    " ORDER BY ordem",
                    empresa_, origem, mesAno, numero);
  return LeRegistros<tagREG_RECPAGPS>(consulta);
}

std::vector<tagREG_RECPAGPS> ArmazemRecPag::LeTitulosDoLancamento(WORD mesAno, LONG numero) const
{
  // The inner join drops a link whose title is not in the store, so the answer may be shorter than
  // the list of links.
  Consulta consulta(db_,
                    "SELECT t.imagem FROM titulo_lancamento l JOIN titulo t ON t.empresa = l.empresa"
                    " AND t.mesano = l.mesano_titulo AND t.numero = l.numero_titulo"
                    " WHERE l.empresa = ? AND l.mesano = ? AND l.numero = ? ORDER BY l.ordem",
                    empresa_, mesAno, numero);
  return LeRegistros<tagREG_RECPAGPS>(consulta);
}

std::optional<std::string> ArmazemRecPag::LeContas(LONG origem, WORD mesAno, LONG numero) const
{
  Consulta consulta(db_, "SELECT texto FROM contas WHERE empresa = ? AND origem = ? AND mesano = ? AND numero = ?",
                    empresa_, origem, mesAno, numero);
  // No row gives nullopt, which a caller can tell from a row whose text is empty.
  if (!consulta.Proxima())
    return std::nullopt;
  return consulta.Blob(0);
}

// Joins two tables: one text with the descriptions and the value lines in order. Either part alone
// is enough for an answer, with the other left empty; nullopt means that neither was stored.
std::optional<ValoresGuardados> ArmazemRecPag::LeValores(DonoValores dono, WORD mesAno, LONG numero) const
{
  Consulta descricao(db_,
                     "SELECT texto FROM valor_descricao WHERE empresa = ? AND dono = ? AND mesano = ? AND numero = ?",
                     empresa_, static_cast<LONG>(dono), mesAno, numero);
  Consulta linhas(db_,
                  "SELECT imagem FROM valor WHERE empresa = ? AND dono = ? AND mesano = ? AND numero = ?"
                  " ORDER BY ordem",
                  empresa_, static_cast<LONG>(dono), mesAno, numero);
  ValoresGuardados valores;
  const bool temDescricao = descricao.Proxima();
  if (temDescricao)
    valores.descricoes = descricao.Blob(0);
  valores.linhas = LeRegistros<tagREG_VALORES_RECPAGPS>(linhas);
  if (!temDescricao && valores.linhas.empty())
    return std::nullopt;
  return valores;
}

std::vector<tagREG_DESTAQUEPS> ArmazemRecPag::LeDestaques() const
{
  Consulta consulta(db_, "SELECT imagem FROM destaque WHERE empresa = ? ORDER BY codigo", empresa_);
  return LeRegistros<tagREG_DESTAQUEPS>(consulta);
}

std::vector<tagREG_OCORRENCIA_1_PS> ArmazemRecPag::LeOcorrencias(WORD mesAno, LONG numero, std::optional<BYTE> tipo,
                                                                  bool comTextos) const
{
  // A flag of its own says whether to filter, because 0 may be asked for as a type: nullopt reads
  // all types, while a type of 0 reads only the rows of type 0.
  const int umTipo = tipo.has_value() ? 1 : 0;
  const BYTE qualTipo = tipo.value_or(0);
  // This way never names ocorrencia_texto, so it also serves stores that lack the table. Asking
  // for texts needs the table to exist, which TemTextosOcorrencias tells.
  if (!comTextos) {
    Consulta consulta(db_,
                      "SELECT imagem FROM ocorrencia WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3"
                      " AND (?4 = 0 OR tipo = ?5) ORDER BY ordem",
                      empresa_, mesAno, numero, umTipo, qualTipo);
    return LeRegistros<tagREG_OCORRENCIA_1_PS>(consulta);
  }
  // The LEFT JOIN keeps occurrences that have no text row; an inner join would lose them.
  Consulta consulta(db_,
                    "SELECT o.imagem, t.textos FROM ocorrencia o LEFT JOIN ocorrencia_texto t"
                    " ON t.empresa = o.empresa AND t.mesano = o.mesano AND t.numero = o.numero AND t.ordem = o.ordem"
                    " WHERE o.empresa = ?1 AND o.mesano = ?2 AND o.numero = ?3 AND (?4 = 0 OR o.tipo = ?5)"
                    " ORDER BY o.ordem",
                    empresa_, mesAno, numero, umTipo, qualTipo);
  std::vector<tagREG_OCORRENCIA_1_PS> ocorrencias;
  while (consulta.Proxima()) {
    tagREG_OCORRENCIA_1_PS ocorrencia;
    ReanexaTextos(&ocorrencia, sizeof ocorrencia, SLOTS_OCORRENCIA, consulta.Blob(0), consulta.Blob(1));
    ocorrencias.push_back(ocorrencia);
  }
  return ocorrencias;
}

bool ArmazemRecPag::TemTextosOcorrencias() const { return ExisteTabela(db_, "ocorrencia_texto"); }

// May be run again on a store that already has the table. Its key repeats that of the occurrence,
// `ordem` included, which is how LeOcorrencias pairs a text with its image.
bool ArmazemRecPag::CriaTabelaTextosOcorrencias(const SqliteDb& db)
{
  return db.Execute("CREATE TABLE IF NOT EXISTS ocorrencia_texto (empresa BLOB NOT NULL, mesano INTEGER NOT NULL, "
                    "numero INTEGER NOT NULL, ordem INTEGER NOT NULL, textos BLOB NOT NULL, "
                    "PRIMARY KEY (empresa, mesano, numero, ordem))") == SQLITE_OK;
}

std::optional<std::string> ArmazemRecPag::LeArquivo(std::string_view nome) const
{
  Consulta consulta(db_, "SELECT conteudo FROM arquivo WHERE empresa = ? AND nome = ? ORDER BY parte", empresa_,
                    nome);
  std::optional<std::string> conteudo;
  // Starts from nullopt, so a name without rows differs from a file with empty content; the parts
  // are joined by their number.
  while (consulta.Proxima())
    conteudo = conteudo.value_or(std::string()) + consulta.Blob(0);
  return conteudo;
}

// The columns repeat fields of the image because the selection tests the columns without decoding
// it, so both must come from the same record. A title with the same key is replaced, and SQLite
// gives the new row another rowid. One whose issue month changed is written under its new key, and
// the row under the old key stays as it was.
bool ArmazemRecPag::GravaTitulo(const tagREG_RECPAGPS& titulo, std::string_view complemento) const
{
  // Refused before anything is written.
  if (!NumeroTituloValido(titulo.numero))
    return false;
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  return Consulta(db_,
                  "INSERT OR REPLACE INTO titulo (empresa, mesano, numero, tipo, pessoa, emissao, vencimento, imagem,"
                  " complemento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  empresa_, chave.mesAno, chave.numero, static_cast<BYTE>(titulo.tipo), titulo.clienteFornecedor,
                  titulo.emissao, titulo.vencimento, ImagemDe(titulo).imagem, complemento)
      .Executa();
}

// The next order is found and the row inserted in one statement. MAX without GROUP BY gives one
// row even when nothing matches, so COALESCE makes the first settlement 0; after 0, 1 and 2 comes
// 3. The key is taken from the settlement's own fields.
bool ArmazemRecPag::AcrescentaBaixa(const tagREG_BAIXAPS& baixa) const
{
  const RegistroArmazenado guardado = ImagemDe(baixa);
  return Consulta(db_,
                  "INSERT INTO baixa (empresa, mesano, numero, ordem, numero_baixa, imagem, textos)"
                  " SELECT ?1, ?2, ?3, COALESCE(MAX(ordem) + 1, 0), ?4, ?5, ?6 FROM baixa"
                  " WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                  empresa_, baixa.mesAno, baixa.numeroTitulo, baixa.numeroBaixa, guardado.imagem, guardado.textos)
      .Executa();
}

// Filed under the title passed in, not under the number or date the commission record itself
// carries.
bool ArmazemRecPag::AcrescentaComissao(REG_PONTEIRO_PS titulo, const tagREG_RECPAGPS& comissao) const
{
  return Consulta(db_,
                  "INSERT INTO comissao (empresa, mesano, numero, ordem, imagem)"
                  " SELECT ?1, ?2, ?3, COALESCE(MAX(ordem) + 1, 0), ?4 FROM comissao"
                  " WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                  empresa_, titulo.mesAno, titulo.numero, ImagemDe(comissao).imagem)
      .Executa();
}

// Orders are counted per origin as well as per owner, matching the key LeRetencoes reads by.
bool ArmazemRecPag::AcrescentaRetencao(LONG origem, REG_PONTEIRO_PS dono, const tagREG_RECPAGPS& imposto) const
{
  return Consulta(db_,
                  "INSERT INTO retencao (empresa, origem, mesano, numero, ordem, imagem)"
                  " SELECT ?1, ?2, ?3, ?4, COALESCE(MAX(ordem) + 1, 0), ?5 FROM retencao"
                  " WHERE empresa = ?1 AND origem = ?2 AND mesano = ?3 AND numero = ?4",
                  empresa_, origem, dono.mesAno, dono.numero, ImagemDe(imposto).imagem)
      .Executa();
}

// Stores only the pair of keys and does not check the title; LeTitulosDoLancamento shows the link
// once the title is in the store.
bool ArmazemRecPag::AcrescentaTituloDoLancamento(REG_PONTEIRO_PS lancamento, REG_PONTEIRO_PS titulo) const
{
  return Consulta(db_,
                  "INSERT INTO titulo_lancamento (empresa, mesano, numero, ordem, mesano_titulo, numero_titulo)"
                  " SELECT ?1, ?2, ?3, COALESCE(MAX(ordem) + 1, 0), ?4, ?5 FROM titulo_lancamento"
                  " WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                  empresa_, lancamento.mesAno, lancamento.numero, titulo.mesAno, titulo.numero)
      .Executa();
}

// One text per origin and key: a second write replaces the first instead of adding to it.
bool ArmazemRecPag::GravaContas(LONG origem, REG_PONTEIRO_PS chave, std::string_view texto) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO contas (empresa, origem, mesano, numero, texto) VALUES (?, ?, ?, ?, ?)",
                  empresa_, origem, chave.mesAno, chave.numero, texto)
      .Executa();
}

// Replaces the whole set. The old lines go first, otherwise a shorter new set would leave the tail
// of the former one. The description row is written even when empty, so LeValores afterwards
// answers an empty set rather than nullopt. These are separate statements, so a caller that needs
// all or nothing must hold them in one transaction.
bool ArmazemRecPag::GravaValores(DonoValores dono, REG_PONTEIRO_PS chave,
                                 std::span<const tagREG_VALORES_RECPAGPS> linhas, std::string_view descricoes) const
{
  const LONG codigoDono = static_cast<LONG>(dono);
  bool ok = Consulta(db_, "DELETE FROM valor WHERE empresa = ? AND dono = ? AND mesano = ? AND numero = ?", empresa_,
                     codigoDono, chave.mesAno, chave.numero)
                .Executa();
  ok = ok && Consulta(db_,
                      "INSERT OR REPLACE INTO valor_descricao (empresa, dono, mesano, numero, texto)"
                      " VALUES (?, ?, ?, ?, ?)",
                      empresa_, codigoDono, chave.mesAno, chave.numero, descricoes)
                 .Executa();
  // The first failure ends the loop and is the answer; the lines' positions in the span, from 0,
  // become their order.
  for (std::size_t ordem = 0; ok && ordem < linhas.size(); ++ordem)
    ok = Consulta(db_, "INSERT INTO valor (empresa, dono, mesano, numero, ordem, imagem) VALUES (?, ?, ?, ?, ?, ?)",
                  empresa_, codigoDono, chave.mesAno, chave.numero, ordem, ImagemDe(linhas[ordem]).imagem)
             .Executa();
  return ok;
}

bool ArmazemRecPag::GravaDestaque(const tagREG_DESTAQUEPS& destaque) const
{
  return Consulta(db_, "INSERT OR REPLACE INTO destaque (empresa, codigo, imagem) VALUES (?, ?, ?)", empresa_,
                  destaque.codigo, ImagemDe(destaque).imagem)
      .Executa();
}

// Writes the image first and then, only for a record with text, the text under the same order.
// Both inserts belong together, so a caller that needs both or neither holds a transaction around
// the call.
bool ArmazemRecPag::AcrescentaOcorrencia(REG_PONTEIRO_PS titulo, BYTE tipo,
                                         const tagREG_OCORRENCIA_1_PS& ocorrencia) const
{
  // The text is kept beside the image, in a table of its own that only the
  // stores with texts hold.
  const RegistroArmazenado guardado = SeparaTextos(&ocorrencia, sizeof ocorrencia, SLOTS_OCORRENCIA);
  // The slot takes four bytes, 14 to 17 of the record, and counts as empty only when all four are
  // zero.
  const bool comTexto = ocorrencia.bytes[OCORRENCIA_TEXTO] != 0 || ocorrencia.bytes[OCORRENCIA_TEXTO + 1] != 0 ||
                        ocorrencia.bytes[OCORRENCIA_TEXTO + 2] != 0 || ocorrencia.bytes[OCORRENCIA_TEXTO + 3] != 0;
  if (!Consulta(db_,
                "INSERT INTO ocorrencia (empresa, mesano, numero, ordem, tipo, imagem)"
                " SELECT ?1, ?2, ?3, COALESCE(MAX(ordem) + 1, 0), ?4, ?5 FROM ocorrencia"
                " WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                empresa_, titulo.mesAno, titulo.numero, tipo, guardado.imagem)
           .Executa())
    return false;
  // Leaving here keeps records without text from needing the ocorrencia_texto table.
  if (!comTexto)
    return true;
  // The row just inserted has the highest order of its title, so MAX(ordem) finds it: if it became
  // 3, the text is filed under 3 too. No other occurrence of the title may be added between the
  // two statements.
  return Consulta(db_,
                  "INSERT INTO ocorrencia_texto (empresa, mesano, numero, ordem, textos)"
                  " SELECT ?1, ?2, ?3, MAX(ordem), ?4 FROM ocorrencia WHERE empresa = ?1 AND mesano = ?2 AND numero = ?3",
                  empresa_, titulo.mesAno, titulo.numero, guardado.textos)
      .Executa();
}

// Adds a part after those already stored, never replacing one: after "ab" and then "cd", LeArquivo
// answers "abcd". Storing a new content under a used name therefore requires removing the old
// parts first.
bool ArmazemRecPag::AcrescentaArquivo(std::string_view nome, std::string_view bytes) const
{
  return Consulta(db_,
                  "INSERT INTO arquivo (empresa, nome, parte, conteudo)"
                  " SELECT ?1, ?2, COALESCE(MAX(parte) + 1, 0), ?3 FROM arquivo WHERE empresa = ?1 AND nome = ?2",
                  empresa_, nome, bytes)
      .Executa();
}
