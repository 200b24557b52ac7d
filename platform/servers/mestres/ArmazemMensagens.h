// The company's message register in the store (table `mensagem`): numbered
// texts, such as the closing text a branch prints under its statements.
// What the message connection reads and the fixture and the demo generator
// write; a store without the table has no messages.
//
//   ArmazemMensagens::CriaTabela(armazem.Db());
//   ArmazemMensagens mensagens(armazem.Db(), "DEMO");
//   mensagens.GravaMensagem(7, "Declaramos quitados os débitos acima.");
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/SqliteDb.h"
#include "win32/WinTypes.h"

class ArmazemMensagens {
 public:
  ArmazemMensagens(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // The table, for the writers that build a store; false when refused.
  static bool CriaTabela(const SqliteDb& db);

  // The text of a message (CP1252); nullopt when there is none of that code
  // or no message table.
  std::optional<std::string> LeMensagem(WORD codigo) const;
  // Adds or replaces a message; false when the store refused it.
  bool GravaMensagem(WORD codigo, std::string_view texto) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
