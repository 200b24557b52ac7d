// The settlements of titles asked one after the other in key order, as a
// filtered count tests them: one walk of the settlements table from the
// first title asked, which seeks again past a long gap; a title not above
// the last one asked is read alone. Only the records' bytes are read: their
// text slots stay empty.
//
//   BaixasEmOrdem baixas(sessao_.Db(), sessao_.Empresa());
//   for (const tagREG_BAIXAPS& baixa : baixas.Le(ChaveDoTitulo(titulo))) ... baixa.dataBaixa ...
// What Le hands out is its own buffer, kept for the next title: it holds
// until the next call. A filter by settlement date asks PodeTerBaixaEntre
// first and reads only the settlements of the titles it names.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/store/ChaveMesAno.h"
#include "servers/store/PercursoEmOrdem.h"

class BaixasEmOrdem {
 public:
  static constexpr int SALTO_MAXIMO = PercursoEmOrdem::SALTO_MAXIMO;

  BaixasEmOrdem(const SqliteDb& db, std::string empresa);

  // The title's settlements in their order, until the next call. Throws FalhaArmazem.
  const std::vector<tagREG_BAIXAPS>& Le(REG_PONTEIRO_PS titulo);
  // Whether the title may have a settlement dated from `inicial` to
  // `final` (0 leaves that end open): false only when the store's index of
  // settlement dates, read once for those dates, names none of its. True
  // on a store without that index. Throws FalhaArmazem.
  bool PodeTerBaixaEntre(REG_PONTEIRO_PS titulo, WORD inicial, WORD final);

 private:
  const SqliteDb& db_;
  const std::string empresa_;
  PercursoEmOrdem percurso_;
  std::vector<tagREG_BAIXAPS> lidas_;
  // The titles with a settlement dated inside datasLidas_, in key order;
  // nullopt on a store without the index.
  std::optional<std::pair<WORD, WORD>> datasLidas_;
  std::optional<std::vector<ChaveMesAno>> comBaixaNasDatas_;
};
