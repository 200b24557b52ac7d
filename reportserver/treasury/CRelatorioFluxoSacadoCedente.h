// CRelatorioFluxoSacadoCedente: the cash flow by customer/supplier (report
// code 11, builder layout "FSC"). Receivables and payables count on the
// line of their customer or supplier, treasury entries on the line of
// their accounting classification; the lines come in four groups
// (receivables, treasury entries, payables, treasury exits) with a total
// per side, then the transfers between current accounts, and at the foot
// the result of each period and the accumulated result. A column can show
// what fell due or was paid before the first period.
//
//   CRelatorioFluxoSacadoCedente relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.FluxoCaixa(arquivo, razaoSocial, pedido, contas, modelo);
#pragma once

#include <array>
#include <vector>

#include "reportserver/treasury/CFluxoCaixa.h"
#include "reportserver/treasury/ValoresSacadoCedente.h"

class CRelatorioFluxoSacadoCedente : public CFluxoCaixa {
 public:
  CRelatorioFluxoSacadoCedente();

  // 0 when the report was written; 2201 without an opening balance;
  // otherwise the failing call's result, with no file.
  HRESULT FluxoCaixa(BSTR arquivo, BSTR razaoSocial, REG_VEDROLPS pedido, BSTR contas, BSTR modelo);

 private:
  enum class Lado { nenhum, entrada, saida };
  // Columns 0 to 30, the total of the periods, the amount before the
  // first period and the total of everything.
  static constexpr std::size_t TOTAL_PERIODOS = 31;
  static constexpr std::size_t ANTERIOR = 32;
  static constexpr std::size_t TOTAL_GERAL = 33;

  struct Linha {
    _RegContaPS conta{};
    Lado lado = Lado::nenhum;
    std::array<CY, 34> valores{};
    bool impressa = false;
  };

  HRESULT MontaLinhas();
  // Before the gathering: the amounts of the calculated lines, of their
  // entries and of their customers and suppliers.
  void PreparaValoresDasLinhas(WORD ultimoDia);
  HRESULT AcumulaLote(const DadosFluxo& lote) override;
  void CalculaLinhas();
  void Imprime();
  void ImprimeLinha(const Linha& linha);
  bool Calculada(const Linha& linha) const;
  // The amount of a line in a column: its entries and titles together.
  CY Valor(const Linha& linha, int coluna) const;

  std::vector<Linha> m_linhas;
  std::size_t m_totalEntradas = 0;
  std::size_t m_totalSaidas = 0;
  std::size_t m_cabecalhoPagar = 0;
  bool m_comAnterior = false;
  ValoresSacadoCedente m_valoresPessoas;
  std::array<CY, COLUNAS_FLUXO - 1> m_resultados{};
};
