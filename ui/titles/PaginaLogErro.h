// The page of the error log: the headline and up to three tables of the
// failed settlements, titles and accounting entries, each row with its
// reason. Every text taken from a record, a register or a caller is
// written HTML-escaped; the fixed markup is the page's own.
//
//   ErrosColetados erros;
//   erros.baixas.push_back({baixa, "Conta bloqueada"});
//   std::string pagina = MontaPaginaLogErro(manchete, situacao, erros, nomes);   // lines end with "\n"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "suite/davrelio/RegistrosRateio.h"
#include "win32/WinTypes.h"

// The situation whose titles are withholdings.
constexpr BYTE SITUACAO_RETENCOES = 5;

template <class Registro>
struct ErroColetado {
  Registro registro;
  CString motivo;
};

struct ErrosColetados {
  std::vector<ErroColetado<tagREG_BAIXAPS>> baixas;
  std::vector<ErroColetado<tagREG_RECPAGPS>> titulos;
  std::vector<ErroColetado<tagRegContabilidade_ps>> lancamentos;

  bool Vazio() const { return baixas.empty() && titulos.empty() && lancamentos.empty(); }
};

// The names of the codes the records carry; empty texts when unknown.
class NomesLogErro {
public:
  struct Conta {
    CString codigo;
    CString nome;
  };
  virtual ~NomesLogErro() = default;
  virtual CString Banco(WORD conta) = 0;
  virtual CString Filial(WORD filial) = 0;
  virtual Conta ContaContabil(WORD conta) = 0;
};

std::string EscapaHtml(std::string_view texto);
// The code of a title: "mmaa-nnnnnn " (with the final blank).
CString CodigoTituloLog(WORD mesAno, LONG numero);
std::string MontaPaginaLogErro(const CString& manchete, BYTE situacao, const ErrosColetados& erros,
                               NomesLogErro& nomes);
