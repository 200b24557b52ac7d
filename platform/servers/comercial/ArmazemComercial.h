// The commercial module's orders and invoices in the store, per company and
// by monthly code: the document's record (its pointer slots empty), its
// items and the monthly codes of the orders or invoices related to it. What
// the commercial documents server reads and what the fixture and the demo
// generator write.
//
//   ArmazemComercial::CriaTabela(armazem.Db());
//   ArmazemComercial comercial(armazem.Db(), "DEMO");
//   comercial.GravaDocumento(MontaCodigoMensal(123, mesAno), documento);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/interfaces/RegistrosDocumentosComerciais.h"
#include "win32/SqliteDb.h"

struct DocumentoComercial {
  REG_DOCUMENTO_COMERCIAL registro{};  // quantidadeItens, quantidadeCodigos and the pointers are the store's
  std::vector<REG_ITEM_DOCUMENTO_COMERCIAL> itens;
  std::vector<LONG> codigos;           // related orders or invoices
};

class ArmazemComercial {
 public:
  ArmazemComercial(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The table, for the writers that build a store; false when refused.
  static bool CriaTabela(const SqliteDb& db);
  // Whether the store has the table (a store made before it existed has not).
  static bool ExisteTabela(const SqliteDb& db);

  // The document of a monthly code; nullopt when there is none.
  std::optional<DocumentoComercial> LeDocumento(LONG codigoMensal) const;
  // Adds or replaces the document of a monthly code; false when refused.
  bool GravaDocumento(LONG codigoMensal, const DocumentoComercial& documento) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
