// The settlements that the uses of a customer's credits name, each with the
// title it settled (or other settlements by key, without titles), read in
// one query in key order, as the store's reads of
// one key (BuscaBaixa, BuscaTitulo) find them: a key the store has no row
// for is kept as such. Whoever holds it says whether the store is unchanged.
//
//   BaixasDosUsosCredito baixas;
//   baixas.Le(sessao.Db(), sessao.Empresa(), usos);
//   if (const auto* lida = baixas.Baixa({mesAno, numeroBaixa})) ... *lida: the row, or none
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/SqliteDb.h"

class BaixasDosUsosCredito {
 public:
  // (month/year, number): of a settlement, the settlement number; of a
  // title, the title number.
  using Chave = std::pair<WORD, LONG>;
  struct BaixaGuardada {
    std::string imagem;
    std::string textos;
    LONG numeroTitulo = 0;  // of the title it settled, in its month/year
  };
  struct TituloGuardado {
    std::string imagem;
    std::string complemento;
  };

  // Replaces what is kept by the settlements of the uses and their titles.
  // Throws FalhaArmazem.
  void Le(const SqliteDb& db, const std::string& empresa, const std::vector<REG_USO_CREDITO>& usos);
  // Replaces what is kept by the settlements of the keys, with no title.
  // Throws FalhaArmazem.
  void LeBaixas(const SqliteDb& db, const std::string& empresa, const std::vector<Chave>& chaves);
  void Esvazia();

  // nullptr when the key was not read; else the row, or none when the
  // store has no row of that key.
  const std::optional<BaixaGuardada>* Baixa(const Chave& chave) const;
  const std::optional<TituloGuardado>* Titulo(const Chave& chave) const;

 private:
  void Le(const SqliteDb& db, const std::string& empresa, const std::vector<Chave>& chaves, bool comTitulos);

  std::map<Chave, std::optional<BaixaGuardada>> baixas_;
  std::map<Chave, std::optional<TituloGuardado>> titulos_;
};
