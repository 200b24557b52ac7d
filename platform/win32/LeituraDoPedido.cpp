#include "win32/LeituraDoPedido.h"

#include <algorithm>

#include "win32/SqliteDb.h"

thread_local LeituraDoPedido* LeituraDoPedido::atual_ = nullptr;
thread_local std::uint64_t LeituraDoPedido::ultimoNumero_ = 0;

LeituraDoPedido::LeituraDoPedido() : externo_(atual_ == nullptr) {
  if (!externo_) return;
  atual_ = this;
  numero_ = ++ultimoNumero_;
}

std::uint64_t LeituraDoPedido::Numero() { return atual_ != nullptr ? atual_->numero_ : 0; }

LeituraDoPedido::~LeituraDoPedido() {
  if (!externo_) return;
  EncerraTodas();
  atual_ = nullptr;
}

void LeituraDoPedido::AntesDeLer(const SqliteDb& db) {
  if (atual_ != nullptr) atual_->Mantem(db);
}

void LeituraDoPedido::AntesDeEscrever() {
  if (atual_ != nullptr) atual_->EncerraTodas();
}

void LeituraDoPedido::Solta(const SqliteDb& db) {
  if (atual_ == nullptr) return;
  const auto mantida = std::find(atual_->mantidas_.begin(), atual_->mantidas_.end(), &db);
  if (mantida == atual_->mantidas_.end()) return;
  db.EncerraLeituraMantida();
  atual_->mantidas_.erase(mantida);
}

void LeituraDoPedido::Mantem(const SqliteDb& db) {
  // Inside a transaction (kept or the caller's) the read is already one.
  if (!db.IsOpen() || db.Compartilhado() || sqlite3_get_autocommit(db.Handle()) == 0 || !db.EmWal()) return;
  if (db.ExecutaGuardado("BEGIN") == SQLITE_OK) mantidas_.push_back(&db);
}

void LeituraDoPedido::EncerraTodas() {
  // A read still stepping keeps its read open until it is reset; the rest end now.
  std::erase_if(mantidas_, [](const SqliteDb* db) { return db->EncerraLeituraMantida(); });
}
