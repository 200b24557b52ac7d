// The field-by-field comparison of a title or a treasury entry before and
// after an edit: the changed fields in the order of comparison, each with
// its label and the old and new values as a user reads them (names for
// codes, amounts with two decimals, dates dd/mm/yy). Texts compare as
// zero-terminated strings within their field, everything else by value.
//
//   NomesSarvo nomes(dados);
//   for (const Alteracao& a : ComparaTitulos(antigo, novo, nomes)) ... a.campo ...
#pragma once

#include <vector>

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

// How a field's value is shown.
enum class Exibicao {
  Texto, Valor, Numero, Data, Marca,
  // Codes shown by their names.
  Pessoa, Filial, ContaContabil, ContaGerencial, Historico, GradeContabil, Portador, TipoDocumento, TipoCobranca,
  FormaPagto, ContaBancaria, Transacao,
};

// The names of codes; an empty text for code 0 or one that cannot be read.
class NomesCodigos {
public:
  virtual ~NomesCodigos() = default;
  virtual CString Nome(Exibicao tipo, LONG codigo) = 0;
};

struct Alteracao {
  CString campo;
  CString original;
  CString alterada;
};

std::vector<Alteracao> ComparaTitulos(const tagREG_RECPAGPS& antigo, const tagREG_RECPAGPS& novo,
                                      NomesCodigos& nomes);
std::vector<Alteracao> ComparaLancamentos(const tagREG_TESOURARIAPS& antigo, const tagREG_TESOURARIAPS& novo,
                                          NomesCodigos& nomes);
