// The receivables/payables records in the store: what the server reads and
// what the fixture and the demo generator write. Every function works on one
// company's rows; texts are CP1252 bytes. Records read with string slots come
// back with new BSTRs that the caller owns.
//
//   ArmazemRecPag dados(armazem.Db(), "EMPRESA");
//   dados.GravaTitulo(titulo, "complemento");
//   std::optional<tagREG_RECPAGPS> lido = dados.LeTitulo(MesAnoDaData(titulo.emissao), titulo.numero);
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "win32/SqliteDb.h"

// Origin codes of classification texts and withheld taxes.
enum OrigemRegistro : LONG {
  ORIGEM_LANCAMENTO = 1,
  ORIGEM_PAGAR = 2,
  ORIGEM_BAIXA_PAGAR = 3,
  ORIGEM_RECEBER = 4,
  ORIGEM_BAIXA_RECEBER = 5,
};

// Whose value lines: a treasury entry or a title.
enum class DonoValores : LONG { Lancamento = 1, Titulo = 2 };

// Settlement dates from `inicial` to `final`; 0 leaves that end open.
struct DatasDeBaixa {
  WORD inicial = 0;
  WORD final = 0;

  bool operator==(const DatasDeBaixa&) const = default;
};

// What a title count selects. Zero values select everything.
struct CriteriosTitulos {
  char tipo = 0;               // 'R' receivables, 'P' payables (any kind not 'R'), 0 both
  LONG pessoa = 0;             // customer or supplier
  WORD dataInicial = 0;        // 0: no lower bound
  WORD dataFinal = 0;          // 0: no upper bound
  bool porVencimento = false;  // the dates bound the due date, else the issue date
  // Set when the read's `aceita` takes only these titles (in key order:
  // those the store's index names a settlement of in the dates it asks,
  // TitulosComBaixaEntre): the read may leave out the others. Without
  // `aceita` it selects nothing more or less.
  std::optional<std::span<const ChaveMesAno>> comBaixa;
};

struct ValoresGuardados {
  std::string descricoes;
  std::vector<tagREG_VALORES_RECPAGPS> linhas;
};

// The key of a title or entry.
REG_PONTEIRO_PS ChaveDoTitulo(const tagREG_RECPAGPS& titulo);

// The two sides of a substitution (the substituted titles, the substitutes)
// or of a compensation (its first and second settlements), by the kind of
// occurrence the operation leaves on its titles.
enum class TipoOperacao : BYTE { Substituicao = 2, Compensacao = 6 };
enum class LadoOperacao : BYTE { Primeiro = 1, Segundo = 2 };

class ArmazemRecPag {
 public:
  ArmazemRecPag(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The tables of substitutions, compensations, credits and their uses
  // (made by the writers that build a store; a store without them holds
  // none of these).
  static bool CriaTabelasOperacoes(const SqliteDb& db);
  // The keys of one side of an operation (titles of a substitution,
  // settlements of a compensation) in the order filed (ArmazemRecPagOperacoes.cpp).
  std::vector<REG_PONTEIRO_PS> LeOperacao(TipoOperacao tipo, LONG numero, LadoOperacao lado) const;
  bool AcrescentaOperacao(TipoOperacao tipo, LONG numero, LadoOperacao lado, REG_PONTEIRO_PS chave) const;
  // Credits of a customer (ArmazemRecPagCreditos.cpp): the keys of those
  // dated within the bounds (0: none), by date and key; a credit by key; its
  // uses in the order filed; what is left of the customer's credits.
  std::vector<LONG> SelecionaCreditos(LONG pessoa, WORD dataInicial, WORD dataFinal) const;
  std::optional<REG_CREDITO_PS> LeCredito(LONG chave) const;
  // The credit's value less its uses.
  CY LeSaldoCredito(LONG chave) const;
  std::vector<REG_USO_CREDITO> LeUsosCredito(LONG chave) const;
  CY LeSaldoCreditos(LONG pessoa) const;
  bool GravaCredito(LONG pessoa, const REG_CREDITO_PS& credito) const;
  bool AcrescentaUsoCredito(LONG chave, const REG_USO_CREDITO& uso) const;

  // Reading. An absent single record is nullopt; an absent list is empty.
  // The keys come in key order.
  std::vector<REG_PONTEIRO_PS> SelecionaTitulos(const CriteriosTitulos& criterios) const;
  // The same, keeping only the titles `aceita` answers true for.
  std::vector<REG_PONTEIRO_PS> SelecionaTitulos(const CriteriosTitulos& criterios,
                                                const std::function<bool(const tagREG_RECPAGPS&)>& aceita) const;
  // The same, `aceita` given each title's key too. A read of most of the
  // company's titles walks the table in the file's order, so `aceita` sees
  // the titles in no set order; with `comBaixa` only those titles (read by
  // key when they are few). Such a walk may be read ahead on up to
  // `leitores` connections (FaixasLidasAdiante), `aceita` still called on
  // the caller's thread in the file's order: the caller makes sure nothing
  // was committed between the start of its read and the end of the call.
  std::vector<REG_PONTEIRO_PS> SelecionaTitulosComChave(
      const CriteriosTitulos& criterios, const std::function<bool(REG_PONTEIRO_PS, const tagREG_RECPAGPS&)>& aceita,
      std::size_t leitores = 1) const;
  // The titles with a settlement dated inside (its date not 0), in key
  // order, as the store's index of settlement dates names them; nullopt on
  // a store without that index (ArmazemRecPagLeituras.cpp).
  std::optional<std::vector<ChaveMesAno>> TitulosComBaixaEntre(DatasDeBaixa datas) const;
  std::optional<tagREG_RECPAGPS> LeTitulo(WORD mesAno, LONG numero) const;
  // The history complement kept with the title; nullopt when there is no such title.
  std::optional<std::string> LeComplemento(WORD mesAno, LONG numero) const;
  // The settlement of a month/year number and settlement number (the first
  // one filed when several share them).
  std::optional<tagREG_BAIXAPS> LeBaixa(WORD mesAno, LONG numeroBaixa) const;
  // LeBaixa of each key in one read: `baixas[i]` the settlement of
  // `chaves[i]` (its texts the caller's) with `achadas[i]` 1, or zeroed
  // with 0 when there is none.
  void LeBaixasPorChave(std::span<const REG_PONTEIRO_PS> chaves, tagREG_BAIXAPS* baixas, BYTE* achadas) const;
  // The principal of the first `quantidades[i]` settlements of each title
  // (in their order) dated from `dataInicial` to `dataFinal` (0: no end),
  // summed into `somas[i]`; 0 for a title with none (ArmazemRecPagSomaBaixas.cpp).
  // The keys are split into runs, each read from its lowest title's
  // settlements to its highest one's (titles near in key order cost least),
  // in the file's order where the settlements were filed about in key
  // order, else through the key's index. The runs may be read at once on
  // up to `leitores` connections (LeitoresEmParalelo): the caller makes
  // sure nothing was committed between the start of its read and the end
  // of the call.
  void SomaBaixasDosTitulos(std::span<const REG_PONTEIRO_PS> titulos, std::span<const WORD> quantidades,
                            WORD dataInicial, WORD dataFinal, CY* somas, std::size_t leitores = 1) const;
  // Whether the title, settlement or entry that an origin code and key
  // name exists.
  bool ExisteDono(LONG origem, WORD mesAno, LONG numero) const;
  std::vector<tagREG_BAIXAPS> LeBaixas(WORD mesAno, LONG numero) const;
  std::vector<tagREG_RECPAGPS> LeComissoes(WORD mesAno, LONG numero) const;
  std::vector<tagREG_RECPAGPS> LeRetencoes(LONG origem, WORD mesAno, LONG numero) const;
  std::vector<tagREG_RECPAGPS> LeTitulosDoLancamento(WORD mesAno, LONG numero) const;
  std::optional<std::string> LeContas(LONG origem, WORD mesAno, LONG numero) const;
  std::optional<ValoresGuardados> LeValores(DonoValores dono, WORD mesAno, LONG numero) const;
  std::vector<tagREG_DESTAQUEPS> LeDestaques() const;
  // Every occurrence, or those of one kind; with `comTextos` (a store that
  // holds them, TemTextosOcorrencias) each with its text, a new BSTR the
  // caller owns.
  std::vector<tagREG_OCORRENCIA_1_PS> LeOcorrencias(WORD mesAno, LONG numero, std::optional<BYTE> tipo,
                                                    bool comTextos) const;
  bool TemTextosOcorrencias() const;
  // The table of the occurrences' texts, made by the writer that first
  // writes an occurrence with a text.
  static bool CriaTabelaTextosOcorrencias(const SqliteDb& db);
  std::optional<std::string> LeArquivo(std::string_view nome) const;

  // Writing; each answers false when the store refused it. A title number
  // outside 1..999,999 is refused (NumeroTitulo.h).
  bool GravaTitulo(const tagREG_RECPAGPS& titulo, std::string_view complemento) const;
  // The settlement goes after the title's earlier ones; its title is named
  // by its own mesAno and numeroTitulo.
  bool AcrescentaBaixa(const tagREG_BAIXAPS& baixa) const;
  bool AcrescentaComissao(REG_PONTEIRO_PS titulo, const tagREG_RECPAGPS& comissao) const;
  bool AcrescentaRetencao(LONG origem, REG_PONTEIRO_PS dono, const tagREG_RECPAGPS& imposto) const;
  bool AcrescentaTituloDoLancamento(REG_PONTEIRO_PS lancamento, REG_PONTEIRO_PS titulo) const;
  bool GravaContas(LONG origem, REG_PONTEIRO_PS chave, std::string_view texto) const;
  // Replaces the lines and descriptions of the owner.
  bool GravaValores(DonoValores dono, REG_PONTEIRO_PS chave, std::span<const tagREG_VALORES_RECPAGPS> linhas,
                    std::string_view descricoes) const;
  bool GravaDestaque(const tagREG_DESTAQUEPS& destaque) const;
  // Records a new highlight under the company's next code; that code, or none.
  std::optional<WORD> AcrescentaDestaque(tagREG_DESTAQUEPS destaque) const;
  // An occurrence with a text (at byte 14) needs the texts' table.
  bool AcrescentaOcorrencia(REG_PONTEIRO_PS titulo, BYTE tipo, const tagREG_OCORRENCIA_1_PS& ocorrencia) const;
  // Appends the bytes to the stored file of that name (made when missing).
  bool AcrescentaArquivo(std::string_view nome, std::string_view bytes) const;

  // The collection data of titles, by the title's collection key
  // (ArmazemRecPagMestre.cpp): a table of its own, made by the fixture that
  // first writes one; a store without it has none.
  static bool CriaTabelaDadosCobranca(const SqliteDb& db);
  bool TemDadosCobranca() const;
  std::optional<REG_DADOS_COBRANCA> LeDadosCobranca(LONG chave) const;
  bool GravaDadosCobranca(LONG chave, const REG_DADOS_COBRANCA& dados) const;

  // The company's master record and the signatures of titles and entries
  // (ArmazemRecPagMestre.cpp): tables of their own, made by the fixture
  // that first writes them; a store without them has none.
  static bool CriaTabelasMestre(const SqliteDb& db);
  std::optional<REG_MESTRE_RECPAGPS> LeMestre() const;
  bool GravaMestre(const REG_MESTRE_RECPAGPS& mestre) const;
  // Kind 0 a title, 1 an entry; in the order written. The table must be
  // there (TemAssinaturas).
  bool TemAssinaturas() const;
  std::vector<tagREG_ASSINATURAPS> LeAssinaturas(WORD mesAno, LONG numero, LONG tipo) const;
  bool AcrescentaAssinatura(WORD mesAno, LONG numero, LONG tipo, const tagREG_ASSINATURAPS& assinatura) const;

  // The progressive income-tax table (ArmazemRecPagTabelaProgressiva.cpp),
  // brackets in the order written; a store without its table has none.
  static bool CriaTabelaProgressiva(const SqliteDb& db);
  std::vector<tagREG_TABELA_PROGRESSIVAPS> LeTabelaProgressiva() const;
  bool GravaTabelaProgressiva(std::span<const tagREG_TABELA_PROGRESSIVAPS> faixas) const;
  // The automatic-entry rules of a kind, 2 or 4 (ArmazemRecPagLancamentosAutomaticos.cpp),
  // in the order written; a rule with a negative amount is refused.
  static bool CriaLancamentosAutomaticos(const SqliteDb& db);
  std::vector<tagREG_LANCAMENTO_AUTOMATICOPS> LeLancamentosAutomaticos(LONG tipo) const;
  bool GravaLancamentosAutomaticos(LONG tipo, std::span<const tagREG_LANCAMENTO_AUTOMATICOPS> regras) const;
  // Issued borderôs and authorisations with the keys of their items
  // (ArmazemRecPagDocumentosEmitidos.cpp): tables of their own, made by the
  // first registration; a store without them has none. A registration
  // takes the company's next identifier and answers it.
  static bool CriaTabelasDocumentosEmitidos(const SqliteDb& db);
  std::optional<DWORD> RegistraDocumentoEmitido(tagREG_LISTAPS documento, std::span<const REG_PONTEIRO_PS> itens) const;
  // The document without its texts, and its item keys in the order registered.
  std::optional<tagREG_LISTAPS> LeDocumentoEmitido(DWORD identificador) const;
  std::vector<REG_PONTEIRO_PS> LeItensDocumentoEmitido(DWORD identificador) const;
  // The documents of a kind (byte 30) by identifier, with their texts.
  std::vector<tagREG_LISTAPS> LeDocumentosEmitidos(LONG tipo) const;

 private:
  // Whether the months from `primeiroMesAno` to `ultimoMesAno` span most of
  // the months of the company's titles.
  bool CobreMaiorParte(WORD primeiroMesAno, WORD ultimoMesAno) const;
  // Whether reading `quantos` titles one by one by key costs less than a
  // walk of the company's titles.
  bool BuscaPorChaveCompensa(std::size_t quantos) const;

  const SqliteDb& db_;
  const std::string empresa_;
};
