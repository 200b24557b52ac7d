// The treasury records in the store: entries (advances included), the
// settlements made with an advance, receipts with their items, and cheques
// received. What the treasury server reads and what the fixture and the demo
// generator write; an entry's value lines and classification text are kept
// by ArmazemRecPag (DonoValores::Lancamento, ORIGEM_LANCAMENTO). Every
// function works on one company's rows.
//
//   ArmazemTesouraria dados(armazem.Db(), "EMPRESA");
//   dados.GravaLancamento(lancamento, "complemento");
//   std::optional<tagREG_TESOURARIAPS> lido = dados.LeLancamento(ChaveDoLancamento(lancamento));
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/store/ChaveMesAno.h"
#include "servers/tesouraria/ArmazemTesourariaTabelas.h"
#include "servers/tesouraria/FiltroLancamentos.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/SqliteDb.h"

// The key of an entry: the month/year of its entry date and its number.
REG_PONTEIRO_PS ChaveDoLancamento(const tagREG_TESOURARIAPS& lancamento);

// An advance entry with its history complement and the lines kept under
// it, each list in the order written.
struct AdiantamentoComLinhas {
  REG_PONTEIRO_PS chave{};  // as the store keeps it
  tagREG_TESOURARIAPS lancamento{};
  std::string complemento;
  std::vector<tagREG_ADIANTAMENTO_TESPS> baixas;
  std::vector<tagREG_ADIANTAMENTO_TESPS> usos;
  std::vector<tagREG_ADIANTAMENTO_TESPS> estornos;

  // What is left of it: its value less its settlement lines, uses and reversals.
  CY Saldo() const;
};

struct ReciboGuardado {
  tagREG_RECIBOPS recibo;  // with new BSTRs: the reader owns them
  std::vector<REG_ITEM_RECIBO> itens;
};

class ArmazemTesouraria {
 public:
  // `tabelas`: the caller's check of the advances' line tables, kept
  // between reads (none: checked at each read).
  ArmazemTesouraria(const SqliteDb& db, std::string empresa, TabelasAdiantamento* tabelas = nullptr)
      : db_(db), empresa_(std::move(empresa)), tabelas_(tabelas)
  {
  }

  // Reading. An absent single record is nullopt; an absent list is empty.
  // The keys of the entries that answer the criteria, in key order.
  std::vector<REG_PONTEIRO_PS> SelecionaLancamentos(const CriteriosLancamentos& criterios) const;
  // The same entries themselves, in key order.
  std::vector<tagREG_TESOURARIAPS> LancamentosSelecionados(const CriteriosLancamentos& criterios) const;
  std::optional<tagREG_TESOURARIAPS> LeLancamento(REG_PONTEIRO_PS chave) const;
  // The history complement kept with the entry; nullopt when there is no such entry.
  std::optional<std::string> LeComplemento(REG_PONTEIRO_PS chave) const;
  // Both in one read.
  std::optional<std::pair<tagREG_TESOURARIAPS, std::string>> LeLancamentoComComplemento(REG_PONTEIRO_PS chave) const;
  // The keys of the first `quantos` entries from the key onwards, in key
  // order, each with its classification text (empty when it has none).
  std::vector<std::pair<ChaveMesAno, std::string>> LeContasDesde(ChaveMesAno desde, int quantos) const;
  // The first `quantos` settlement lines of advances from the key onwards,
  // in key order, each line in its order.
  void PercorreBaixasAdiantamentoDesde(ChaveMesAno desde, int quantos,
                                       const std::function<void(ChaveMesAno, const tagREG_ADIANTAMENTO_TESPS&)>& visita)
      const;
  std::vector<tagREG_ADIANTAMENTO_TESPS> LeBaixasAdiantamento(REG_PONTEIRO_PS adiantamento) const;
  std::optional<ReciboGuardado> LeRecibo(LONG numero) const;
  // Every cheque received, in the order stored.
  std::vector<tagREG_CHEQUE_3PS> LeChequesTerceiros() const;
  // The balance of a bank account at the end of a day
  // (ArmazemTesourariaSaldos.cpp); nullopt when there is no such account.
  std::optional<CY> SaldoConta(WORD conta, WORD data) const;

  // Writing; each answers false when the store refused it.
  bool GravaLancamento(const tagREG_TESOURARIAPS& lancamento, std::string_view complemento) const;
  // The line goes after the advance's earlier ones.
  bool AcrescentaBaixaAdiantamento(REG_PONTEIRO_PS adiantamento, const tagREG_ADIANTAMENTO_TESPS& linha) const;
  // Replaces the receipt of that number and its items.
  bool GravaRecibo(LONG numero, const tagREG_RECIBOPS& recibo, std::span<const REG_ITEM_RECIBO> itens) const;
  // The cheque goes after the earlier ones, received on its issue date in
  // its state (HistoricoCheques.h); its number in the store, nullopt when
  // the store refused it.
  std::optional<LONG> AcrescentaChequeTerceiro(const tagREG_CHEQUE_3PS& cheque) const;
  // The cheque of that number takes the state on that day; false when there
  // is no such cheque or the store refused it.
  bool MudaSituacaoCheque(LONG cheque, WORD data, BYTE situacao) const;

  // The treasury parameters and the treasury entries that used an advance
  // (ArmazemTesourariaAdiantamentos.cpp): tables of their own, made by the
  // fixture that first writes them; a store without them has none.
  static bool CriaTabelasAdiantamentos(const SqliteDb& db);
  std::optional<REG_PARAMETROS_TESOURARIA> LeParametros() const;
  bool GravaParametros(const REG_PARAMETROS_TESOURARIA& parametros) const;
  // The uses of the advance in the order written (amount at 0, the using
  // entry's number at 20 and month/year at 24).
  std::vector<tagREG_ADIANTAMENTO_TESPS> LeUsosAdiantamento(REG_PONTEIRO_PS adiantamento) const;
  bool AcrescentaUsoAdiantamento(REG_PONTEIRO_PS adiantamento, const tagREG_ADIANTAMENTO_TESPS& uso) const;
  // What is left of the advance entry (AdiantamentoComLinhas::Saldo);
  // nullopt when there is no such entry.
  std::optional<CY> SaldoAdiantamento(REG_PONTEIRO_PS adiantamento) const;
  // The entry of the key, and the person's entries of the transaction in key
  // order, each with its lines, read in one query; with `valores`, the
  // entries' value lines and descriptions of that owner (kept by
  // ArmazemRecPag) come in the same query, each handed to `visita` with the
  // key of its entry, each entry's in order.
  struct ValoresDosLidos {
    LONG dono = 0;
    std::function<void(std::pair<WORD, LONG> chave, bool descricao, std::string_view bytes)> visita;
  };
  std::optional<AdiantamentoComLinhas> LeAdiantamentoComLinhas(REG_PONTEIRO_PS adiantamento) const;
  std::vector<AdiantamentoComLinhas> LeAdiantamentosComLinhas(LONG pessoa, LONG transacao,
                                                              const ValoresDosLidos* valores = nullptr) const;
  // The first `quantos` entries from the key onwards, in key order.
  std::vector<AdiantamentoComLinhas> LeAdiantamentosDesde(REG_PONTEIRO_PS desde, int quantos) const;

  // The settlement lines of a settlement and the reversals of an advance
  // (ArmazemTesourariaAdiantamentosPessoa.cpp). The reversal table is made
  // by whoever first writes it; a store without it has no reversals.
  static bool CriaTabelaEstornos(const SqliteDb& db);
  // The settlement lines that name the settlement (its month/year and
  // number), each with the key of its advance, in key order.
  std::vector<std::pair<REG_PONTEIRO_PS, tagREG_ADIANTAMENTO_TESPS>> LeLinhasDaBaixa(WORD mesAno, LONG numeroBaixa) const;
  std::vector<tagREG_ADIANTAMENTO_TESPS> LeEstornosAdiantamento(REG_PONTEIRO_PS adiantamento) const;
  bool AcrescentaEstornoAdiantamento(REG_PONTEIRO_PS adiantamento, const tagREG_ADIANTAMENTO_TESPS& linha) const;

 private:
  // Each entry that answers the criteria, in key order.
  void PercorreSelecionados(const CriteriosLancamentos& criterios,
                            const std::function<void(const tagREG_TESOURARIAPS&)>& visita) const;
  // The same for criteria that bound the number and name no person: month
  // by month, each entered at the range's first number.
  void PercorrePorNumero(const CriteriosLancamentos& criterios,
                         const std::function<void(const tagREG_TESOURARIAPS&)>& visita) const;
  // The entries that `onde` (on l, with ?2 and ?3) picks, with their lines.
  std::vector<AdiantamentoComLinhas> LeComLinhas(const char* onde, LONG valor2, LONG valor3,
                                                 const ValoresDosLidos* valores = nullptr) const;

  // The advances' line tables the store holds.
  TabelasAdiantamento::Presentes TabelasPresentes() const;

  const SqliteDb& db_;
  const std::string empresa_;
  TabelasAdiantamento* const tabelas_;
};
