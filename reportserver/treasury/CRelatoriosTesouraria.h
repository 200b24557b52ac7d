// CRelatoriosTesouraria: the treasury statements (report code 14). For a
// period, per bank account, a heading with the balance brought forward,
// one line per treasury entry with the running balance and the running
// available balance (balance plus the credit limit), subtotals per group,
// "TOTAL DA CONTA" and "TOTAL GERAL". `cIncideCPMF` picks the layout: 1
// "FSD" grouped by availability date, 2 "TFP" by payment form, 3 "TRA" by
// transaction; other values keep the server's order with no groups.
// `cStatusEmitido` non-zero prints one line per payment form in place of
// the entries.
//
//   CRelatoriosTesouraria relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.RelatoriosTesouraria(razaoSocial, arquivo, pedido, contas, transacoes, modelo);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "com/BstrPtr.h"
#include "com/OleAuto.h"
#include "data/CRecPagTes.h"
#include "mfc/CString.h"
#include "reportserver/treasury/CRelatorioTesouraria.h"
#include "reportserver/treasury/CamposExtratoTesouraria.h"
#include "reportserver/treasury/MovimentosPorLado.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosContasBancarias.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "ui/treasury/CMontaVerso.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Nothing to print: no entry, or none of an account in the period.
inline constexpr HRESULT EXTRATO_SEM_LANCAMENTOS = 0x00040200;
// The page-end note when entries before an account's opening balance were
// left out.
inline constexpr char AVISO_ANTERIORES[] =
    "\xFD" "Existe(m) lançamento(s) anterior(es) a data do saldo inicial não considerados neste relatório.";

class CRelatoriosTesouraria : public CRelatorioTesouraria {
 public:
  CRelatoriosTesouraria();
  ~CRelatoriosTesouraria() override;

  // The data object's non-negative status when the report was written;
  // EXTRATO_SEM_LANCAMENTOS; otherwise the failing call's result, with no
  // file written.
  HRESULT RelatoriosTesouraria(BSTR razaoSocial, BSTR arquivo, REG_VEDROLPS pedido, BSTR contas, BSTR transacoes,
                               BSTR modelo);

  // The same with the record's own texts, as the dispatcher passes them.
  HRESULT ExtratoDoPedido(REG_VEDROLPS pedido);

  // Registers the report's fields in the base.
  void CamposDoRelatorio();

  // Entry orders of the layouts "FSD" and "TRA"; `relatorio` is the report.
  static int ComparaLancamentosPorData(void* relatorio, const void* primeiro, const void* segundo);
  static int ComparaLancamentosPorTransacao(void* relatorio, const void* primeiro, const void* segundo);

 protected:
  // An account of the balance rows, in the data object's order.
  struct ContaExtrato {
    WORD codigo = 0;
    CY saldoInicial{};
    CY limite{};
    CString numeroConta;  // the three bank texts
    CString nomeBanco;
    CString agencia;
    CString descricao;
    BYTE tipo = 0;
  };
  // Signed value, credits and debits of a group, an account or the report.
  struct Somas {
    CY valor{};
    CY creditos{};
    CY debitos{};
  };
  struct Figuras {
    CY saldo{};
    CY disponivel{};
    CY saldoAnterior{};
    CY disponivelAnterior{};
    Somas grupo;
    Somas conta;
    Somas geral;
    CY somaSaldosFinais{};
    DWORD grupoAnterior = 0;
    bool contaImpressa = false;
    bool relatorioImpresso = false;
  };
  // The credits and debits of one payment form in an account (summary mode).
  struct ItemResumo {
    BYTE forma = 0;
    CY creditos{};
    CY debitos{};
  };
  // A line of the statement: the movement and the figures around it.
  struct LinhaExtrato {
    const MovimentoConta& movimento;
    const Figuras& figuras;
    CY assinado{};
  };

  HRESULT Gera(BSTR contas, BSTR transacoes, HRESULT& status);
  HRESULT LeMovimentos(BSTR contas, BSTR transacoes, HRESULT& status, BYTE& anteriores);
  // Starts `montador` on the layout code and registers the fields.
  HRESULT IniciaMontagem(std::unique_ptr<CMontaRelatorio> montador);
  void Ordena();
  // Groups the positions of the sorted entries by account, each account's
  // in the sorted order, so an account's lines are found without a pass
  // over every entry.
  void AgrupaPorConta();
  std::span<const std::size_t> PosicoesDaConta(WORD conta) const;
  HRESULT ImprimeConta(const ContaExtrato& conta, Figuras& figuras);
  HRESULT ImprimeMovimento(const MovimentoConta& movimento, Figuras& figuras);
  HRESULT ImprimeResumoConta(const ContaExtrato& conta, const std::vector<ItemResumo>& itens, Figuras& figuras);
  std::vector<ItemResumo> ResumoDaConta(WORD conta) const;
  // The account's closing totals, when it printed anything.
  void FechaConta(Figuras& figuras);
  void ImprimeRodape(const Figuras& figuras, BYTE anteriores);

  // Heading and total lines (CRelatoriosTesourariaLinhas.cpp).
  HRESULT ImprimeCabecalhoConta(const ContaExtrato& conta, Figuras& figuras);
  // `saldos` null: the available and the previous balances stay empty.
  void ImprimeTotal(const char* rotulo, const Somas& somas, CY saldo, const Figuras* saldos);
  void MudaGrupo(DWORD chave, Figuras& figuras);
  DWORD ChaveDoGrupo(const tagREG_TESOURARIAPS& lancamento) const;
  void ImprimeLinhaResumo(const ItemResumo& item, CY delta, const Figuras& figuras);

  // Entry-line fields (CRelatoriosTesourariaCampos.cpp).
  HRESULT ImprimeLinhaLancamento(const LinhaExtrato& linha);
  // Whether `campo` is filled by the base's title lines.
  virtual bool CampoDeTitulos(WORD campo) const { return CampoSubordinadoTitulos(campo); }
  // The cell of a field in an entry line (nothing: the field adds none).
  virtual std::optional<CampoLinhaExtrato> CelulaDoCampo(WORD campo) const { return CampoDaLinhaExtrato(campo); }
  // A cell of `celula.largura` bytes (the text cut to fit), declared with
  // the first line.
  void AdicionaCelula(WORD campo, const CString& texto, const CampoLinhaExtrato& celula);
  virtual HRESULT TextoNaLinha(WORD campo, const LinhaExtrato& linha, CString& texto);
  // Adds the cell of a field the report writes as a raw value rather than
  // as text; false, adding nothing, for every other field.
  virtual bool AdicionaCelulaPropria(WORD /*campo*/, const LinhaExtrato& /*linha*/) { return false; }
  HRESULT TextoDaConta(WORD conta, CString& texto);
  CString NomeCurto(LONG conta);
  // The plan's record of an account, read once: the read's result, and the
  // record (null unless it was read).
  HRESULT PlanoDaConta(LONG conta, const _RegContaPS*& plano);
  HRESULT TextoDaFilial(WORD filial, bool nome, bool vazioParaZero, CString& texto);
  HRESULT Historico(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  HRESULT HistoricoCurto(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  HRESULT TituloBaixado(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  HRESULT GradeContabil(const tagREG_TESOURARIAPS& lancamento, CString& texto);
  HRESULT LeCheque(const tagREG_TESOURARIAPS& lancamento);
  HRESULT TextoDoCheque(WORD campo, const tagREG_TESOURARIAPS& lancamento, CString& texto);
  CString ValorDoLancamento(const tagREG_TESOURARIAPS& lancamento, WORD campo);
  // The values record of the entry in hand, read on first use.
  const CRecPagTes::REG_VALORES_LANCAMENTO& ValoresDoLancamento(const tagREG_TESOURARIAPS& lancamento);
  // The dates at byte `posicao` of the items of the entry's title list: the
  // first one, or "Diversas" when another differs; empty when the first is
  // 0. The list is read once per entry; a failed read is answered.
  HRESULT DatasDosTitulos(const tagREG_TESOURARIAPS& lancamento, std::size_t posicao, CString& texto);
  CString LimiteDaConta(const tagREG_TESOURARIAPS& lancamento) const;

  // What the run reads once.
  std::vector<MovimentoConta> m_movimentos;
  std::vector<std::size_t> m_posicoesPorConta;  // AgrupaPorConta
  std::vector<ContaExtrato> m_contas;
  CString m_codigoLeiaute;
  WORD m_campoChave = 0;
  bool m_camposTitulos = false;
  bool m_camposContas = false;
  bool m_camposCheque = false;
  BYTE m_primeiraLinhaSubordinada = 1;
  // Set: the subordinate lines keep only the management lines under the
  // base's management prefix.
  BYTE m_bFiltroGerencial = 0;

  // Lookups kept for the run.
  std::map<WORD, CString> m_textosConta;
  std::map<LONG, _RegContaPS> m_planos;
  std::map<WORD, CString> m_grades;

  // The values record of the entry in hand, read on its first value field.
  std::optional<CRecPagTes::REG_VALORES_LANCAMENTO> m_valores;
  // Its title list, on the first title-date field.
  std::optional<std::vector<tagREG_ASSINATURAPS>> m_datasTitulos;
  // Its expanded history, on the first history field; and the entry's key
  // (number, month/year) both belong to.
  std::optional<CString> m_historico;
  std::pair<LONG, WORD> m_chaveEmMaos{};
  // The cheque of the entry in hand (zeroed before each entry).
  REG_CHEQUE_EMPRESA m_cheque{};
  bool m_temCheque = false;
  CString m_textoCheque;
  BstrPtr m_textosCheque;  // as the server gave them, for the back
  // The back-of-cheque builder, kept for the run.
  CMontaVerso m_verso;
};
