// CRelCompensacoes: the compensations report (report code 28, builder
// layout "CPS"). A compensation settles payables against receivables of one
// customer or supplier under a number; the report finds them through the
// compensation occurrences of the titles of the request's period and lists,
// under each number, the settlements of its first side, then those of its
// second side and their sum "Total Compensado". bsTrans ("1,12" or "3-5")
// narrows the numbers found; bsContas the customers or suppliers.
//
//   CRelCompensacoes relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.Compensacoes(&pedido);   // 0, NADA_A_IMPRIMIR or a failure
#pragma once

#include <map>
#include <set>
#include <vector>

#include "mfc/CString.h"
#include "reportserver/core/RegistrosRelatorioBase.h"
#include "reportserver/receivables/CRelSubstituicoesBase.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CRelCompensacoes : public CRelSubstituicoesBase {
 public:
  // 0, NADA_A_IMPRIMIR, or the first failure of a server or of the builder.
  // The caller's record gets the default dates when it had none.
  HRESULT Compensacoes(REG_VEDROLPS* pRegVEDROLps);

 private:
  // A settlement of a compensation with what the report shows of it.
  struct BaixaListada {
    CString complemento;
    CString textoOcorrencia;
    LONG numero = 0;
    tagREG_BAIXAPS baixa{};  // its text slot empty
    tagREG_RECPAGPS titulo{};
    REG_DADOS_CFRT conta{};
  };
  using Listadas = std::vector<BaixaListada>;

  // Reads the compensations of the selection's titles as they come;
  // `titulos` counts the titles read.
  HRESULT CarregaInfoRelatorio(const SelecaoTitulos& selecao, LONG& titulos);
  HRESULT PegaCompensados(LONG numero, const CString& texto);
  HRESULT LeBaixaListada(REG_PONTEIRO_PS chave, BaixaListada& listada);
  HRESULT MontaNumeroCompensacoes(std::vector<LONG>& numeros);
  HRESULT MostraCompensados();
  using PorNumero = std::map<LONG, std::vector<const BaixaListada*>>;
  static PorNumero Agrupa(Listadas& lado);
  // The lines of one side of a compensation, adding their settled values to
  // `total` when given.
  void InsereLado(const std::vector<const BaixaListada*>& lado, LONG numero, CY* total);
  void InsereTitulo(const BaixaListada& listada, LONG numero);

  Listadas m_primeira;
  Listadas m_segunda;
  std::vector<LONG> m_numerosLidos;  // in the order read
  std::set<LONG> m_setNumerosLidos;
};
