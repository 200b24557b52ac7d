// CRelatorioFluxoClassificacao: the cash flow by accounting classification
// (report code 10, builder layout "FCC"). Per account of the plan marked as
// an entry or an exit account, how much came in or went out in each period
// column, under "ENTRADA DE RECURSOS" and "SAÍDA DE RECURSOS", then the
// transfers between current accounts, each summing account with its
// analytic accounts, and at the foot the balance of each period and the
// accumulated balance from the opening balance. With a plan position the
// lines are the items of that link table instead (each followed, when asked,
// by the plan accounts linked to it).
//
//   CRelatorioFluxoClassificacao relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.FluxoCaixa(arquivo, razaoSocial, pedido, contas, modelo);
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reportserver/treasury/CFluxoCaixa.h"

class CRelatorioFluxoClassificacao : public CFluxoCaixa {
 public:
  CRelatorioFluxoClassificacao();

  // 0 when the report was written; 2201 without an opening balance;
  // otherwise the failing call's result, with no file.
  HRESULT FluxoCaixa(BSTR arquivo, BSTR razaoSocial, REG_VEDROLPS pedido, BSTR contas, BSTR modelo);

 private:
  // A report line: an account of the plan, or a heading or transfer line
  // the report makes.
  struct Linha {
    _RegContaPS conta{};
    DWORD destino = 0;     // whose amounts it shows: the account, or in link mode its own name
    bool propria = false;  // a heading or transfer line
    std::array<CY, 32> valores{};  // columns 0 to 30, then the total
    bool impressa = false;
  };

  HRESULT MontaLinhas();
  // Link mode: the items (line 0 and the last line stay empty), each with
  // the plan accounts linked to it when the request asks for them.
  HRESULT MontaLinhasVinculadas();
  // Keeps the plan's summing accounts ('T') that have links, and gives each
  // account's links.
  HRESULT RegistraContasTipoT(const std::vector<_RegContaPS>& contas,
                              std::vector<std::vector<REG_CONTA_VINCULADA>>& vinculos);
  void AcrescentaLinha(const _RegContaPS& conta, bool propria);
  HRESULT LeContas(std::vector<_RegContaPS>& entradas, std::vector<_RegContaPS>& saidas);
  HRESULT CalculaLinhas();
  HRESULT SomaDescendentes();
  // Whether the plan confirms a line's classification; asked once each.
  HRESULT Confirmada(const std::string& classificacao, bool& confirmada);
  void Imprime();
  void ImprimeLinha(const Linha& linha);
  void ImprimeResumo();

  std::vector<Linha> m_linhas;
  std::size_t m_cabecalhoSaidas = 0;
  std::array<CY, 31> m_saldosPeriodo{};
  std::map<std::string, bool> m_confirmadas;
  bool m_modoVinculo = false;
  bool m_comContasVinculadas = false;  // link mode with the accounts under each item
  std::set<LONG> m_contasTipoT;
};
