// CDadosClassificacao: the accounts (CZRContaEmpresarial) that classify an
// amount of a title or treasury entry, with the management apportionment of
// each one built through the library's CRateioGerencial, their exchange with
// the classification holder CContaFin, and the re-apportionment of every
// line when the classified amount changes. The list holds at most 251
// accounts. Each object apportions with the connection it was initialised
// with.
//
//   CDadosClassificacao dados;
//   if (dados.Inicializa("EMPRESA01", 1, chave, 0, 0, 0) != 0) return;
//   HRESULT status = dados.AdicionaConta(linha, data, true, "", true);
//   CContaFin conta;
//   dados.ClassificaValor(novoValor, conta, false, 0);
#pragma once

#include <memory>
#include <vector>

#include "com/OleAuto.h"
#include "data/CContaFin.h"
#include "data/CDadosClassificacaoSarvo.h"
#include "data/CDadosSarvo.h"
#include "data/CZRContaEmpresarial.h"
#include "data/ConexaoClassificacao.h"
#include "data/LeitorContaGerencial.h"
#include "davrelio/CRateioGerencial.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CDadosClassificacao {
 public:
  // Status of an add to a full list.
  static constexpr HRESULT LIMITE_CONTAS = 264394;
  static constexpr std::size_t MAXIMO_CONTAS = 251;

  CDadosClassificacao() = default;
  CDadosClassificacao(const CDadosClassificacao&) = delete;
  virtual ~CDadosClassificacao();
  // Loads the other's accounts through a holder; the connection stays.
  CDadosClassificacao& operator=(const CDadosClassificacao& outro);

  // Records the connection (also as this thread's), empties the list and
  // initialises the library; its status. E_INVALIDARG for a connection
  // name longer than 23 characters.
  HRESULT Inicializa(const CString& conexao, WORD empresa, LONG chave, WORD opcaoA, WORD naoUsado, LONG opcaoB);
  void Finaliza();
  const ConexaoClassificacao& GetConexao() const { return m_conexao; }
  // Where the classification texts of management accounts are read in
  // place of the object's own CDadosSarvo; none: no text, so holder lines
  // take no management lines.
  void SetLeitorContaGerencial(const LeitorContaGerencial* leitor) { m_leitor = leitor; }
  CRateioGerencial& GetRateioGerencial() { return m_rateio; }
  void SetRateioGerencial(const CRateioGerencial& outro) { m_rateio = outro; }
  void Limpa() { m_contas.clear(); }

  // Indexes below the count; std::out_of_range otherwise.
  WORD GetNumeroContas() const { return static_cast<WORD>(m_contas.size()); }
  CZRContaEmpresarial& GetConta(int indice) { return m_contas.at(static_cast<std::size_t>(indice)); }
  const CZRContaEmpresarial& GetConta(int indice) const { return m_contas.at(static_cast<std::size_t>(indice)); }
  REG_ZR_CONTABIL GetContabil(int indice) const { return GetConta(indice).GetContabil(); }
  CString GetDescricaoItem(int indice) const { return GetConta(indice).GetComplemento(); }
  void GetContabeis(WORD& qtde, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const;
  std::unique_ptr<REG_ZR_CONTABIL[]> GetContabeis() const;

  // Each answers 0, LIMITE_CONTAS or the library's status; the list is
  // unchanged unless 0. `base`: the library apportions the first amount
  // (set) or the second (clear).
  HRESULT AdicionaConta(REG_ZR_CONTABIL linha, WORD data, bool rateia, const CString& complemento, bool base);
  // indice -1 adds (empty complement, first amount as base).
  HRESULT AlteraConta(int indice, const REG_ZR_CONTABIL& linha, WORD data, bool rateia, const CString& complemento,
                      bool base);
  // The library apportions on the entry's first account when `primeira`,
  // on its second when `segunda`.
  HRESULT AdicionaLancamento(tagRegContabilidade_ps lancamento, bool primeira, bool segunda);
  HRESULT AdicionaLancamento(tagRegContabilidade_ps lancamento, const tagRegGerencial_ps* iniciais, WORD qtde,
                             bool rateia);
  HRESULT AlteraLancamento(int indice, const tagRegContabilidade_ps& lancamento, const tagRegGerencial_ps* iniciais,
                           WORD qtde, bool rateia);
  // Removes the account and renumbers the owning lines of those after it.
  void RemoveConta(int indice);

  // The list as a holder (date of the first account, lines, complements,
  // management lines as they are).
  void GetContaFin(CContaFin& conta) const;
  // Loads the holder's lines, attaching to each the holder's management
  // lines of its relationships. 0, or LIMITE_CONTAS when the list filled up
  // before the holder's last line.
  HRESULT BuscaRateioGerencial(CContaFin conta, bool adiciona);
  HRESULT SetContaFin(const CContaFin& conta) { return BuscaRateioGerencial(conta, false); }
  HRESULT SetContas(WORD qtdeContabeis, const REG_ZR_CONTABIL* contabeis, WORD qtdeGerenciais,
                    const REG_ZR_GERENCIAL* gerenciais, bool adiciona);
  HRESULT SetTexto(BSTR texto);

  // All management lines, or with `consolida` those of the user-typed
  // accounts merged by management account and ordered by block.
  WORD GetQtdeGerenciais(bool consolida) const;
  void GetGerenciais(WORD& qtde, std::unique_ptr<REG_ZR_GERENCIAL[]>& linhas, bool consolida) const;
  std::vector<REG_ZR_GERENCIAL> Gerenciais(bool consolida) const;
  // Sum of the accounts' values (set) or of the lines' second amounts.
  CY GetTotal(bool primeiro) const;
  // Sum of the first amounts of the lines whose indicator is 'S' (set) or 'N'.
  CY GetTotalIndicador(bool indicadorS) const;
  bool PossuiComplemento() const;

  // Spreads `valor` over the lines in proportion to their amounts, with the
  // management lines, into `conta`; the list is not changed. `mantem`
  // keeps the second amounts; `modo` 1 detaches every management line first.
  void ClassificaValor(CY valor, CContaFin& conta, bool mantem, int modo);

 private:
  bool RateioAtivo() const { return m_conexao.RateioAtivo(); }
  // The library's relationships of the account; n 0 on a failure or
  // without apportionment.
  WORD Relacionamentos(WORD conta, WORD filial, WORD data, CStringArray& prefixos);
  bool ClassificacaoComeca(WORD contaGerencial, const CString& prefixo) const;
  HRESULT AdicionaLancamentoComLinhas(const tagRegContabilidade_ps& lancamento,
                                      const tagRegContabilidade_ps& paraRateio, bool chamaRateio,
                                      const tagRegGerencial_ps* iniciais, WORD qtde);

  ConexaoClassificacao m_conexao;
  CDadosSarvo m_dadosSarvo;  // initialised with the connection name, company and key
  const LeitorContaGerencialSarvo m_leitorSarvo{m_dadosSarvo};
  const LeitorContaGerencial* m_leitor = &m_leitorSarvo;
  std::vector<CZRContaEmpresarial> m_contas;
  CRateioGerencial m_rateio;
};
