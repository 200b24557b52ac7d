// The cheques the company issued, in the store: the 66-byte record under its
// key (the LONG at byte 8) and its texts (first line the payee, then the
// back text kept for it, lines ending in CR LF). What the treasury server's
// cheque slot reads and what the fixture and the demo generator write.
//
//   ArmazemChequesEmitidos::CriaTabelas(armazem.Db());
//   ArmazemChequesEmitidos cheques(armazem.Db(), "EMPRESA");
//   cheques.Grava(cheque, "Fornecedor\r\n");
//   std::optional<ArmazemChequesEmitidos::Cheque> lido = cheques.Le(chave);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/SqliteDb.h"

class ArmazemChequesEmitidos {
 public:
  struct Cheque {
    REG_CHEQUE_EMPRESA registro{};
    std::string textos;
  };

  ArmazemChequesEmitidos(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The table, for the writers that build a store; false when refused.
  static bool CriaTabelas(const SqliteDb& db);
  // False for a store made before issued cheques were kept.
  static bool TemTabelas(const SqliteDb& db);

  // The key a cheque record carries.
  static LONG ChaveDe(const REG_CHEQUE_EMPRESA& cheque);

  // Nothing for an unknown key.
  std::optional<Cheque> Le(LONG chave) const;
  // False when the store refused it.
  bool Grava(const REG_CHEQUE_EMPRESA& cheque, std::string_view textos) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
