// CTesourariaRelBase: the treasury movement list (report code 18, layout
// "MTE"). One line per treasury entry and account in the period, in entry
// date order, with the chosen fields; grouping, order and totals are the
// builder's. A transfer is listed once in each of its accounts. The balance
// columns (121 and 125, and the balances before the line, 123 and 128) are
// written by CMontaRelatorioSaldo once the lines are in their final order,
// per account short name (field 129).
//
//   CTesourariaRelBase relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.MovimentacaoTesouraria(arquivo, razaoSocial, modelo, pedido, contas, transacoes);
#pragma once

#include <array>
#include <map>
#include <unordered_map>
#include <optional>

#include "com/OleAuto.h"
#include "mfc/CString.h"
#include "reportserver/treasury/CMontaRelatorioSaldo.h"
#include "reportserver/treasury/CamposMovimentoTesouraria.h"
#include "reportserver/treasury/CRelatoriosTesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CTesourariaRelBase : public CRelatoriosTesouraria {
 public:
  CTesourariaRelBase();
  ~CTesourariaRelBase() override;

  // The data object's non-negative status when the report was written;
  // EXTRATO_SEM_LANCAMENTOS when no line was; otherwise the failing call's
  // result, with no file written.
  HRESULT MovimentacaoTesouraria(BSTR arquivo, BSTR razaoSocial, BSTR modelo, REG_VEDROLPS pedido, BSTR contas,
                                 BSTR transacoes);

  // The same with the record's own texts, as the dispatcher passes them.
  HRESULT MovimentacaoDoPedido(REG_VEDROLPS pedido);

 private:
  HRESULT GeraMovimentacao(BSTR contas, BSTR transacoes, HRESULT& status);
  HRESULT IniciaMontagemSaldos();
  // With the management filter: the selected management account's
  // classification, the prefix the entries' management lines must carry.
  void SelecionaGerencial();
  // Whether a management line of the entry falls under the selected
  // account or one of its sub-accounts; an entry without accounting lines
  // does not.
  bool LancamentoNaGerencial(CRecPagTes& leitor, const tagREG_TESOURARIAPS& lancamento);
  // Each account's opening balance and opening balance plus credit limit,
  // under its short name; an account whose plan record cannot be read gets
  // none.
  void EntregaSaldosIniciais();
  void ImprimeNotaFinal(BYTE anteriores);
  // The payment and receipt authorisation numbers of the entries (fields
  // 178, 179) and the numbers of the payable and receivable titles' groups
  // (227, 228, shown on the title lines), each when its field is chosen.
  HRESULT MontaNumerosAutorizacoes();
  // The authorisation numbers of the entry in `mapa`, empty without any.
  static CString NumerosDoLancamento(const MapaNumerosTitulo& mapa, const tagREG_TESOURARIAPS& lancamento);
  // The credit limit of the account the line stands for.
  CString LimiteDaContaMovimentada(WORD codigo) const;

  std::optional<CampoLinhaExtrato> CelulaDoCampo(WORD campo) const override;
  bool CampoDeTitulos(WORD campo) const override { return CampoSubordinadoTitulosMovimento(campo); }
  HRESULT TextoNaLinha(WORD campo, const LinhaExtrato& linha, CString& texto) override;
  bool AdicionaCelulaPropria(WORD campo, const LinhaExtrato& linha) override;

  // The number the entry's receipt record carries (0 without a receipt).
  LONG NumeroDoRecibo(const tagREG_TESOURARIAPS& lancamento);
  // The name of the customer/supplier's category of `nivel` (0 to 2);
  // empty without a person or category; a failed read is answered.
  HRESULT NomeDaCategoria(LONG pessoa, WORD nivel, CString& texto);
  // The payment form's short text, read once per code; empty for code 0 or
  // a failed read.
  CString TextoCurtoFormaPagamento(BYTE forma);

  // The category codes of a customer/supplier's register, read once: only
  // the codes are kept, not the whole register record.
  HRESULT CategoriasDaPessoa(LONG pessoa, const std::array<WORD, 3>*& categorias);

  std::map<BYTE, CString> m_textosFormaPagamento;
  std::unordered_map<LONG, std::array<WORD, 3>> m_categoriasPessoa;

  CMontaRelatorioSaldo* m_montadorSaldos = nullptr;  // owned by the base
  // Fields 178 and 179: entry key to its authorisation numbers.
  MapaNumerosTitulo m_mapNumerosAutorizacaoPagamento;
  MapaNumerosTitulo m_mapNumerosAutorizacaoRecebimento;
  // The selected management account's classification.
  CString m_strFiltroGerencial;
};
