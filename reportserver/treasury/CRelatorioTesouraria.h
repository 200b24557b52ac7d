// CRelatorioTesouraria: what the bank-balance reports share on top of the
// report base: a line written position by position of the user's layout,
// each chosen field's text added at its width, and the builder's result
// looked at once the lines are in.
//
//   class CRelX : public CRelatorioTesouraria { ... };
//   AdicionaLinhaDeTextos([&](WORD posicao, WORD campo) -> std::optional<CelulaTexto> {
//     if (campo == 101) return CelulaTexto{nome, 128};
//     return std::nullopt;                          // adds nothing
//   });
//   return GeraRelatorioMontado();
#pragma once

#include <optional>
#include <vector>

#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CDadosSaldoContas;

// The text a field of a line shows and the width it is added with.
struct CelulaTexto {
  CString texto;
  WORD largura = 0;
};

class CRelatorioTesouraria : public CRelatorioBase {
 protected:
  // One builder line: for each chosen position, the field the layout puts
  // there and the text `valorDoCampo(posicao, campo)` gives it (nothing:
  // no cell). The field details go with the first line only.
  template <class ValorDoCampo>
  void AdicionaLinhaDeTextos(ValorDoCampo&& valorDoCampo)
  {
    m_pMontaRelatorio->InicializaLinha();
    for (WORD posicao = 0; posicao < m_wQtdeCamposEscolhidos; ++posicao) {
      m_pMontaRelatorio->GetCampoEscolhido(posicao, &m_wCampoAtual);
      const std::optional<CelulaTexto> valor = valorDoCampo(posicao, m_wCampoAtual);
      if (valor)
        AdicionaString(valor->texto, valor->largura, false, "");
    }
    m_pMontaRelatorio->FinalizaLinha();
    m_bPrimeiraLinha = 0;
  }

  // The builder writes the report: 0, or its failure (no file is left).
  HRESULT GeraRelatorioMontado();

  // The bank-balance data object over the entries `filtro` selects of the
  // listed accounts and transactions: started, with its opening balances
  // (their own result in `status`), movements and balances (`anteriores`:
  // the mark of entries before the opening balance), and its entries
  // copied into `lancamentos`.
  HRESULT LeLancamentosDoPeriodo(CDadosSaldoContas& dados, const REG_FILTRO_TESOURARIA& filtro, BSTR contas,
                                 BSTR transacoes, HRESULT& status, BYTE& anteriores,
                                 std::vector<tagREG_TESOURARIAPS>& lancamentos);
};
