// CDadosSaldoContas: the balances of the bank and cash accounts of the plan
// for a period. Per account: the bank figures, the balance brought forward
// to the first day of the period, what came in and went out in the period
// and after it, and the same figures totalled up the account tree; beside
// them the treasury entries of the period as movement lines, one per
// account side. A per-date variant computes the rows for each day of a date
// list.
//
// The three servers are the owner's (borrowed, never released). The
// branches enabled for the user come from the object's own CDadosSarvo
// (or from a LeitorFiliaisAtivas put in its place); when they cannot be
// read no branch counts as enabled and the failure is returned. The entries
// are read in blocks, every other server method is called once; a failure
// ends the step with the server's result and keeps what was built. Amounts
// are added with the currency operators (exact 64-bit sums).
//
//   CDadosSaldoContas dados;
//   dados.Inicializa("EMPRESA", 1, 0, contas, tesouraria, plano);
//   dados.CalculaSaldoInicial(filtro, listaContas, nullptr);
//   dados.BuscaMovimentos(FALSE);
//   BYTE foraDasContas = 0;
//   dados.CalculaSaldos(&foraDasContas);
//   dados.MontaLista();
//   std::vector<REG_BANCOS_SALDO> linhas(dados.GetNumeroContas());
//   dados.OrdenaContas(linhas.data());
#pragma once

#include <map>
#include <span>
#include <utility>
#include <vector>

#include "data/CDadosSaldoContasFiliais.h"
#include "data/CDadosSaldoContasRegistros.h"
#include "data/CDadosSaldoContasResumo.h"
#include "data/CDadosSaldoContasSarvo.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVContasBancarias.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CDadosSaldoContas {
 public:
  CDadosSaldoContas() = default;
  virtual ~CDadosSaldoContas() = default;
  CDadosSaldoContas(const CDadosSaldoContas&) = delete;
  CDadosSaldoContas& operator=(const CDadosSaldoContas&) = delete;

  // Keeps the context and the three servers and creates the object's own
  // CDadosSarvo for that context; answers 0.
  HRESULT Inicializa(const CString& empresa, WORD usuario, LONG sessao, IQVContasBancarias* contasBancarias,
                     IQVZR_Tesouraria* tesouraria, IQVPQ_Plano* plano);
  // Where the branches enabled for the user are read in place of the own
  // CDadosSarvo (null: from it again).
  void SetLeitorFiliais(const LeitorFiliaisAtivas* leitor) { leitorFiliais_ = leitor; }

  // Reads the entries of the filter's period and the selected accounts
  // (numbers each followed by a line feed; none: every account). Entries
  // before the period (and before every date of the per-date variant
  // given so far) are kept folded per account and date; those of the
  // period and later as read.
  HRESULT CalculaSaldoInicial(REG_FILTRO_TESOURARIA filtro, BSTR contas, BSTR transacoes);
  // One balance row per account; accounts marked as left out only with
  // `incluiForaDoCalculo`.
  HRESULT BuscaMovimentos(BOOL incluiForaDoCalculo);
  // Distributes the entries over the rows and makes the movement lines;
  // *foraDasContas becomes 1 when an entry of the period or later belongs
  // to no row. Answers 0.
  HRESULT CalculaSaldos(BYTE* foraDasContas);
  // Carries the figures up the account tree. Answers 0.
  HRESULT MontaLista();

  WORD GetNumeroContas() const { return numeroContas_; }
  // Every row into `linhas` (GetNumeroContas of them), by code text, then
  // name. Answers 0.
  HRESULT OrdenaContas(REG_BANCOS_SALDO* linhas) const;
  LONG GetNumeroItens() const { return numeroItens_; }
  // The movement lines into `itens` (GetNumeroItens of them). Answers 0.
  HRESULT CopiaItens(tagREG_TESOURARIAPS* itens) const;
  // The account's row, or a zero row; answers `linha`.
  REG_BANCOS_SALDO* LeSaldoConta(REG_BANCOS_SALDO* linha, WORD conta) const;

  // Per-date variant: the dates of the computation, filled by the owner.
  std::vector<WORD>& Datas() { return datas_; }
  // One row per date and account.
  HRESULT BuscaMovimentosDatas(BOOL incluiForaDoCalculo);
  // The distribution once per date; the movement lines against the last
  // date, which stays the period afterwards. Answers 0.
  HRESULT CalculaSaldosPorData(BYTE* foraDasContas);
  // The number of per-date rows, and all of them into `linhas`: grouped by
  // account, each group by date, the groups by code text and name.
  LONG GetNumeroLinhasDatas() const { return static_cast<LONG>(linhasPorData_.size()); }
  HRESULT OrdenaContasPorData(REG_BANCOS_SALDO* linhas) const;
  // The dates of the per-date computation become a copy of `datas`.
  void SetDatas(const std::vector<WORD>& datas) { datas_ = datas; }
  // One group per account appended to `grupos` with the account's per-date
  // rows; then every group's rows by date and the groups by the code text
  // and name of their first rows. Answers 0.
  using GrupoSaldos = std::vector<REG_BANCOS_SALDO>;
  HRESULT GetSaldosAgrupados(std::vector<GrupoSaldos>& grupos) const;

 private:
  using ChaveData = std::pair<WORD, WORD>;  // (date, account)

  // The records of the entries at `ponteiros`, block by block, folded or
  // kept; answers the server's last non-S_OK success, else S_OK.
  HRESULT LeLancamentos(std::span<const REG_PONTEIRO_PS> ponteiros);
  // The rows of every account of the plan's list, handed to `guarda`.
  template <class Guarda>
  HRESULT LeContas(BOOL incluiForaDoCalculo, Guarda guarda);
  // The movement lines of an entry of the period.
  void AcrescentaMovimentos(const tagREG_TESOURARIAPS& lancamento, std::vector<tagREG_TESOURARIAPS>& movimentos,
                            const REG_BANCOS_SALDO* linha1, const REG_BANCOS_SALDO* linha2) const;
  // `trata(lancamento, lido)` for the folded entries (lido false), then
  // for those kept as read.
  template <class Trata>
  void ParaCadaLancamento(Trata trata);
  bool Selecionada(LONG conta) const;
  bool FilialPermite(const tagREG_TESOURARIAPS& lancamento, WORD filial) const;
  // Into filiais_; on a failure none is enabled.
  HRESULT LeFiliaisAtivas();

  CString empresa_;
  WORD usuario_ = 0;
  LONG sessao_ = 0;
  IQVContasBancarias* contasBancarias_ = nullptr;
  IQVZR_Tesouraria* tesouraria_ = nullptr;
  IQVPQ_Plano* plano_ = nullptr;
  const LeitorFiliaisAtivas* leitorFiliais_ = nullptr;
  DadosSarvoPtr dadosSarvo_;

  LONG numeroItens_ = 0;
  LONG numeroLancamentos_ = 0;
  WORD numeroContas_ = 0;
  ResumoLancamentosAnteriores anteriores_;
  std::vector<tagREG_TESOURARIAPS> lancamentos_;
  std::vector<tagREG_TESOURARIAPS> movimentos_;
  std::vector<LONG> selecionadas_;
  REG_FILTRO_TESOURARIA filtro_{};
  std::map<WORD, REG_BANCOS_SALDO> linhas_;
  std::map<ChaveData, REG_BANCOS_SALDO> linhasPorData_;
  FILIAIS_ATIVAS filiais_{};
  std::vector<WORD> datas_;
};
