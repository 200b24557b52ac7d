// Travel advances in the store: the advances, the treasury entries of each
// (kept in the entry table, with their classification, and linked here in
// order) and the refuelling of each travel. What the treasury server's
// travel slots read and what the fixture and the demo generator write.
// Every function works on one company's rows.
//
//   ArmazemViagens::CriaTabelas(armazem.Db());
//   ArmazemViagens viagens(armazem.Db(), "EMPRESA");
//   viagens.GravaAdiantamento(adiantamento);
//   viagens.AcrescentaLancamento(adiantamento.chave, ChaveDoLancamento(lancamento));
#pragma once

#include <string>
#include <vector>

#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/SqliteDb.h"

class ArmazemViagens {
 public:
  ArmazemViagens(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The tables, for the writers that build a store; false when refused.
  static bool CriaTabelas(const SqliteDb& db);
  // False for a store made before travel advances were kept.
  static bool TemTabelas(const SqliteDb& db);

  // The advances of the filter (dates of the advance and keys, each bound
  // ignored when 0), by date and key.
  std::vector<REG_ADIANTAMENTO_VIAGEM> SelecionaAdiantamentos(const REG_FILTRO_ADIANTAMENTOS& filtro) const;
  // The entries of an advance in the order linked; none for an unknown key.
  std::vector<tagREG_TESOURARIAPS> LeLancamentos(LONG chave) const;
  std::vector<REG_ABASTECIMENTO> LeAbastecimentos(LONG chave) const;

  // Writing; each answers false when the store refused it.
  bool GravaAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento) const;
  // The entry itself goes into the entry table (ArmazemTesouraria).
  bool AcrescentaLancamento(LONG chave, REG_PONTEIRO_PS lancamento) const;
  bool AcrescentaAbastecimento(LONG chave, const REG_ABASTECIMENTO& abastecimento) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
