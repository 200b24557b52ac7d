// What a report asks of each title one title after the other, in key
// order, read ahead (LidosEmOrdem): the history complement kept with the
// title (BuscaComplemento), its commission entries (BuscaQuantidadeComissao)
// and the signatures of titles (BuscaAssinaturas, kind 0). Each answer is
// exactly what the store's read of that one key gives.
//
//   DoTituloEmOrdem doTitulo;   // one per server object
//   std::optional<std::string> complemento = doTitulo.Complemento(sessao_, {mesAno, numero});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "servers/SessaoServidor.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/LidosEmOrdem.h"

class DoTituloEmOrdem {
 public:
  // Kind of signature of a title.
  static constexpr LONG ASSINATURA_TITULO = 0;

  // nullopt when there is no such title. Throws FalhaArmazem.
  std::optional<std::string> Complemento(const SessaoServidor& sessao, ChaveMesAno titulo);
  // In the order filed. Throws FalhaArmazem.
  std::vector<tagREG_RECPAGPS> Comissoes(const SessaoServidor& sessao, ChaveMesAno titulo);
  // The signatures of a kind in the order written; the table must be there.
  // Throws FalhaArmazem.
  std::vector<tagREG_ASSINATURAPS> Assinaturas(const SessaoServidor& sessao, ChaveMesAno chave, LONG tipo);

 private:
  LidosEmOrdem<ChaveMesAno, std::string> complementos_;
  LidosEmOrdem<ChaveMesAno, std::vector<tagREG_RECPAGPS>> comissoes_;
  LidosEmOrdem<ChaveMesAno, std::vector<tagREG_ASSINATURAPS>> assinaturas_;  // of titles
};
