// CBoletimDeCaixa: the cash bulletin (report code 13, layout "BCX"). For a
// period, per bank account, the treasury entries in date order with the
// running balance, each optionally followed by the titles it paid or by its
// accounting lines, and a block of balances per account and over all of
// them; with `cStatusEmitido` 1 the bank-statement balances and the entries
// not yet reconciled; in grouped mode (`cConciliado`) one table of the
// opening balances before the entries and one of the closing balances after.
//
//   CBoletimDeCaixa relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.BoletimDeCaixa(arquivo, razaoSocial, modelo, pedido, contas, transacoes);
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "com/OleAuto.h"
#include "data/CContaFin.h"
#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "reportserver/treasury/CRelatorioTesouraria.h"
#include "reportserver/treasury/ContasLidasEmOrdem.h"
#include "reportserver/treasury/ItensBoletim.h"
#include "reportserver/treasury/MovimentosPorLado.h"
#include "servers/interfaces/IQVSaldoBancario.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "data/CDadosSaldoContasRegistros.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Nothing to print.
inline constexpr HRESULT BOLETIM_SEM_LANCAMENTOS = 0x00040200;

// The width of a field of the bulletin's lines (22 for a field of no width
// of its own).
WORD LarguraCampoBoletim(WORD campo);

class CBoletimDeCaixa : public CRelatorioTesouraria {
 public:
  CBoletimDeCaixa();
  ~CBoletimDeCaixa() override;

  // The data object's non-negative status when the report was written;
  // BOLETIM_SEM_LANCAMENTOS when there is nothing to print; a nonzero
  // result of the builder's GeraRelatorio unchanged; otherwise the failing
  // call's result, with no file written.
  HRESULT BoletimDeCaixa(BSTR arquivo, BSTR razaoSocial, BSTR modelo, REG_VEDROLPS pedido, BSTR contas,
                         BSTR transacoes);
  // The same with the record's own texts, as the dispatcher passes them.
  HRESULT BoletimDoPedido(REG_VEDROLPS pedido);

 protected:
  static constexpr LONG CLASSIFICACAO_LANCAMENTO = 1;  // the classification origin of an entry

  // Entries, exits and the statement figures of an account or of the report.
  struct Saldos {
    CY anterior{};
    CY entradas{};
    CY saidas{};
    CY extratoAnterior{};
    CY entradasNaoConciliadasAntes{};
    CY saidasNaoConciliadasAntes{};
    CY extratoAtual{};
    CY entradasNaoConciliadasFim{};
    CY saidasNaoConciliadasFim{};
  };
  // A balance row of the data object and what the run adds to it.
  struct ContaBoletim {
    WORD codigo = 0;
    CString cabecalho;   // "code - bank text"
    Saldos saldos;       // the opening balance and the statement figures
    CY saldoCorrente{};  // the grouped tables' balance
    bool temItens = false;
  };
  // Grouped-mode figures over the whole report.
  struct Agrupados {
    WORD entradas = 0;
    WORD saidas = 0;
    CY totalEntradas{};
    CY totalSaidas{};
  };
  // One printed line of an entry: the item, its entry, the running balance
  // after it, its place in the account, and the line's index (0: the entry
  // itself).
  struct LinhaBoletim {
    const ItemBoletim& item;
    const tagREG_TESOURARIAPS& lancamento;
    CY saldo{};
    LONG ordem = 0;
    std::size_t linha = 0;
  };

  HRESULT Gera(BSTR contas, BSTR transacoes, HRESULT& status);
  HRESULT LeMovimentos(BSTR contas, BSTR transacoes, HRESULT& status, BYTE& anteriores);
  // The bank-statement figures of every row; the block is switched off
  // when the reconciliation server cannot be had.
  void LeExtratos();
  HRESULT RecuperaDataLancamento(tagREG_TESOURARIAPS& lancamento);
  WORD FimDoPeriodo() const;
  const MovimentoConta& MovimentoDo(const ItemBoletim& item) const;
  bool ItemNoPeriodo(const ItemBoletim& item) const;
  // Whether an item of a listed account is printed.
  bool ItemImpresso(const ItemBoletim& item) const;
  // The classification texts of the printed entries that show accounting
  // lines, read ahead in key order.
  void LeContasEmOrdem(const std::set<LONG>& lista);
  HRESULT ImprimeConta(ContaBoletim& conta, bool ultima);
  void ImprimeCabecalhoConta(const ContaBoletim& conta);
  HRESULT ImprimeLancamento(const ItemBoletim& item, LONG ordem, CY saldo);

  // Entry lines and their extra lines (CBoletimDeCaixaCampos.cpp).
  HRESULT LeLinhasExtras(const tagREG_TESOURARIAPS& lancamento);
  // Whether the entry's extra lines are its accounting lines.
  bool MostraContabeis(const tagREG_TESOURARIAPS& lancamento) const;
  HRESULT ImprimeLinha(const LinhaBoletim& linha);
  HRESULT TextoNaLinha(WORD campo, const LinhaBoletim& linha, CString& texto);
  HRESULT TextoDoTitulo(const tagREG_RECPAGPS& titulo, CString& texto);
  HRESULT HistoricoDoTitulo(const tagREG_RECPAGPS& titulo, CString& texto);
  HRESULT HistoricoExpandido(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  HRESULT HistoricoMontado(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  CString ComplementoDoLancamento(const tagREG_TESOURARIAPS& lancamento);
  HRESULT ContaDaLinhaContabil(std::size_t linha, _RegContaPS& conta);
  // The plan's record of an account, read once per run.
  HRESULT ContaDoPlano(LONG conta, _RegContaPS& registro);
  HRESULT TextoDaFilial(WORD filial, CString& texto);

  // Balance blocks and grouped tables (CBoletimDeCaixaSaldos.cpp).
  void ImprimeBlocoSaldos(const Saldos& saldos);
  // Moment 1: the opening table; 0: the closing one. `somenteComItens`:
  // only accounts that have items.
  HRESULT ImprimeSaldosAgrupados(BYTE momento, bool somenteComItens);
  HRESULT ImprimeLinhaSaldo(const CString& rotulo, CY valor);
  static void SomaExtratos(const Saldos& conta, Saldos& soma);

  // What the run reads once.
  std::vector<MovimentoConta> m_movimentos;
  std::vector<ContaBoletim> m_contas;
  std::vector<ItemBoletim> m_itens;
  std::vector<LONG> m_listaContas;
  CInterfacePtr<IQVSaldoBancario, IID_IQVSaldoBancario> m_pSaldoBancario;
  bool m_conciliacao = false;
  bool m_campo103 = false;
  bool m_camposTitulos = false;   // 103 or 113
  bool m_camposContabeis = false;  // 111 or 112
  WORD m_fimDoPeriodo = 0;
  bool m_algumaLinha = false;
  Saldos m_geral;
  Agrupados m_agrupados;

  // The extra lines of the entry in hand: its titles or its accounting lines.
  std::vector<tagREG_RECPAGPS> m_titulos;
  CContaFin m_contabeis;
  ContasLidasEmOrdem m_contasLidas{CLASSIFICACAO_LANCAMENTO};
  std::map<LONG, _RegContaPS> m_planos;
  WORD m_quantidadeContabeis = 0;
};
