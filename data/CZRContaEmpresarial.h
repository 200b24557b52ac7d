// CZRContaEmpresarial: one account of a classification: an accounting line
// (REG_ZR_CONTABIL, kind 1) or an accounting entry (tagRegContabilidade_ps,
// kind 2), its amount, date and complement text, and the management lines
// (REG_ZR_GERENCIAL) that split its amount over management accounts. A value
// object: copies are deep. For kind 1 the line's management count
// (iQtdeGerencial) follows the number of lines added or replaced here.
//
//   CZRContaEmpresarial conta;
//   conta.SetContabil(linha);
//   conta.AdicionaGerencial(gerencial);      // stored with block 1
//   WORD qtde = 0;
//   std::unique_ptr<tagRegGerencial_ps[]> linhas;
//   conta.GetGerenciaisRateio(qtde, linhas, false);
#pragma once

#include <memory>
#include <vector>

#include "com/OleAuto.h"
#include "data/RegistrosClassificacao.h"
#include "davrelio/RegistrosRateio.h"
#include "mfc/CString.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class CZRContaEmpresarial {
 public:
  static constexpr LONG TIPO_VAZIA = 0;
  static constexpr LONG TIPO_CONTABIL = 1;
  static constexpr LONG TIPO_LANCAMENTO = 2;

  CZRContaEmpresarial();
  CZRContaEmpresarial(const CZRContaEmpresarial&) = default;
  CZRContaEmpresarial& operator=(const CZRContaEmpresarial&) = default;
  virtual ~CZRContaEmpresarial() = default;

  // Stores the line; value := its first amount, kind 1.
  void SetContabil(const REG_ZR_CONTABIL& linha);
  // Stores the entry; value := its amount, date := its date, kind 2.
  void SetLancamento(const tagRegContabilidade_ps& lancamento);
  REG_ZR_CONTABIL GetContabil() const { return m_contabil; }
  tagRegContabilidade_ps GetLancamento() const { return m_lancamento; }

  WORD GetData() const { return m_data; }
  void SetData(WORD data) { m_data = data; }
  const CString& GetComplemento() const { return m_complemento; }
  void SetComplemento(const CString& complemento) { m_complemento = complemento; }
  CY GetValor() const { return m_valor; }
  LONG GetTipo() const { return m_tipo; }

  // Appends the line with block 1.
  void AdicionaGerencial(REG_ZR_GERENCIAL gerencial);
  WORD GetQtdeGerenciais() const { return static_cast<WORD>(m_gerenciais.size()); }
  bool PossuiGerencial() const { return !m_gerenciais.empty(); }
  // A copy of every management line (no array when there are none).
  void GetGerenciais(WORD& qtde, std::unique_ptr<REG_ZR_GERENCIAL[]>& linhas) const;
  const std::vector<REG_ZR_GERENCIAL>& Gerenciais() const { return m_gerenciais; }
  // Index below the count; std::out_of_range otherwise.
  REG_ZR_GERENCIAL GetGerencial(int indice) const;
  void SetGerencial(int indice, const REG_ZR_GERENCIAL& gerencial);
  // Replaces the management lines by a copy of the given ones.
  void SetGerenciais(WORD qtde, const REG_ZR_GERENCIAL* linhas);

  // The management lines as the library's lines; their amount is the first
  // amount, or the second when `segundoValor`.
  void GetGerenciaisRateio(WORD& qtde, std::unique_ptr<tagRegGerencial_ps[]>& linhas, bool segundoValor) const;
  std::vector<tagRegGerencial_ps> GerenciaisRateio(bool segundoValor) const;
  // Replaces the management lines by the library's: first amount := the
  // line's amount, block 1, owning line `linha`; second amounts stay 0.
  void SetGerenciaisRateio(LONG linha, WORD qtde, const tagRegGerencial_ps* linhas);

  void LimpaGerenciais();
  // Every field zero or empty, kind 0.
  void Limpa();

  // Shows the apportionment through the library, connected as the last
  // classification object initialised on this thread; the amounts shown
  // are the first ones when `primeiroValor`, else the second ones. 0 at once
  // without management lines; otherwise the library's status.
  HRESULT ConsultaGerencial(bool primeiroValor) const;

 private:
  void AtualizaQtdeContabil();

  WORD m_data = 0;
  CString m_complemento;
  CY m_valor{};
  REG_ZR_CONTABIL m_contabil{};
  tagRegContabilidade_ps m_lancamento{};
  std::vector<REG_ZR_GERENCIAL> m_gerenciais;
  LONG m_tipo = TIPO_VAZIA;
};
