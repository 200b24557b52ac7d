// The company's cheques received from others as read from the store: each
// record with its text slots empty and its number in the store (the key its
// changes of state are kept by, HistoricoCheques.h), and the slots' texts
// in the store's form side by side in one buffer, in the key's order. The
// table is read in the file's order (the customer lives only in the
// record's image, so a read through the key's index would seek every row
// apart), in ranges of rowids on several connections when asked to.
//
//   ChequesLidos lidos = LeChequesDaEmpresa(sessao.Db(), sessao.Empresa(), std::nullopt, 4);
//   for (std::size_t i = 0; i < lidos.Quantos(); ++i)
//     Usa(lidos.Numero(i), lidos.Registro(i), lidos.Textos(i));
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/SqliteDb.h"

class ChequesLidos {
 public:
  ChequesLidos() = default;
  // `quantos` records, their numbers, and where each one's texts end in
  // `textos`.
  ChequesLidos(std::unique_ptr<tagREG_CHEQUE_3PS[]> registros, std::unique_ptr<std::int64_t[]> numeros,
               std::unique_ptr<std::size_t[]> fimTextos, std::size_t quantos, std::string textos);

  // The same cheques in the order of `ordem` (each place here once).
  ChequesLidos NaOrdem(const std::vector<std::size_t>& ordem) const;

  std::size_t Quantos() const { return quantos_; }
  const tagREG_CHEQUE_3PS& Registro(std::size_t lugar) const { return registros_[lugar]; }
  std::int64_t Numero(std::size_t lugar) const { return numeros_[lugar]; }
  std::string_view Textos(std::size_t lugar) const;

 private:
  std::unique_ptr<tagREG_CHEQUE_3PS[]> registros_;
  std::unique_ptr<std::int64_t[]> numeros_;
  std::unique_ptr<std::size_t[]> fimTextos_;  // of each cheque's texts in textos_
  std::size_t quantos_ = 0;
  std::string textos_;
};

// The company's cheques of `cliente` (every one without it), in the key's
// order, read on up to `leitores` connections: with more than one, the
// caller makes sure the store stayed the same while they read
// (LeComMarca). Throws FalhaArmazem when a read fails.
ChequesLidos LeChequesDaEmpresa(const SqliteDb& db, const std::string& empresa, std::optional<LONG> cliente,
                                std::size_t leitores);
