// CRelGastosViagem: the travel expenses report (report code 23, builder
// layout "PCV"): the expenses of the travel advances of the request's period
// and range of advance keys, grouped by vehicle (cTipoRelatorio 0) or by
// traveller (1). Per group, each classification account of the expense
// entries with its total and lines; a fuel account instead gets a summary
// per date (odometer readings, distance, litres, distance and price per
// litre) and, with cDetalharBaixas 1, each refuelling; then "TOTAL GASTOS".
// bsContas (account numbers, each closed by a line feed) keeps only those
// accounts; cSaltarPagina 1 starts each group on a new page.
//
//   CRelGastosViagem relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.GastosViagem(&pedido);   // 0x40200: nothing to print
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// No expense to print.
inline constexpr HRESULT GASTOS_SEM_DADOS = 0x00040200;

class CRelGastosViagem : public CRelatorioBase {
 public:
  // 0 after the report, GASTOS_SEM_DADOS when no advance or no
  // classification line was found, else the failure of a server call, of a
  // history read or of the builder.
  HRESULT GastosViagem(REG_VEDROLPS* pRegVEDROLps);

 private:
  // One advance with its expense entry.
  struct Grupo {
    WORD data = 0;     // the expense entry's
    LONG posicao = 0;  // of the expense entry among the advance's entries
    CString veiculo;
    CString viajante;
    REG_ADIANTAMENTO_VIAGEM adiantamento{};
  };
  // The refuelling of one advance.
  struct Abastecimentos {
    WORD data = 0;  // the expense entry's
    LONG veiculo = 0;
    LONG viajante = 0;
    std::vector<REG_ABASTECIMENTO> registros;
  };
  // One accounting line of an expense entry.
  struct LinhaClassificacao {
    std::size_t conta = 0;  // its chart-of-accounts entry in m_contasLidas
    WORD numeroConta = 0;
    CY valor{};
    WORD historico = 0;
    CString complemento;
    WORD data = 0;
    LONG veiculo = 0;
    LONG viajante = 0;
  };
  // A fuel account's figures of one date.
  struct ResumoAbastecimento {
    WORD data = 0;
    CY litros{};
    CY valor{};
    LONG ultimaLeitura = 0;
  };

  HRESULT InicializaServidores();
  void FinalizaServidores();
  HRESULT CarregaFiltro(REG_FILTRO_ADIANTAMENTOS& filtro);
  HRESULT CarregaEstruturas();
  HRESULT PegaDadosGastosAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento, tagREG_TESOURARIAPS& gasto,
                                      LONG& posicao);
  HRESULT PegaDadosAbastecimentos(const REG_ADIANTAMENTO_VIAGEM& adiantamento, const tagREG_TESOURARIAPS& gasto,
                                  LONG posicao);
  void CarregaClassificacao(const REG_ADIANTAMENTO_VIAGEM& adiantamento, const tagREG_TESOURARIAPS& gasto);
  Grupo MontaGrupo(const REG_ADIANTAMENTO_VIAGEM& adiantamento, WORD data, LONG posicao);
  // The group texts of a vehicle and of a traveller, each read once.
  CString TextoVeiculo(WORD veiculo);
  CString TextoViajante(LONG viajante);
  LONG PegaNumeroAdiantamentos();

  // What a line, fuel list or group record is grouped by: the vehicle
  // (grouping 0), the traveller (1), nothing (any other: one group of all).
  LONG ChaveDoGrupo(LONG veiculo, LONG viajante) const;
  LONG ChaveDoGrupo(const Grupo& grupo) const;
  // The positions of the lines, fuel lists and group records by that key
  // (and date), so a group reads only its own.
  void IndexaEstruturas();
  std::vector<WORD> PegaContasClassificacaoVeiculoViajante(const Grupo& grupo);
  CY PegaValorTotalContaClassificacao(WORD conta, LinhaClassificacao& ultima) const;
  bool EhContaAbastecimento(const Grupo& grupo, WORD conta);
  bool ContaListada(WORD conta) const;

  HRESULT MostraGrupo(const Grupo& grupo, bool primeiro);
  void CabecalhoGrupo(const Grupo& grupo);
  HRESULT MostraLinhaConta(const LinhaClassificacao& linha);
  void InsereValorTotal(const CString& texto, CY valor, bool destaque);
  // One line whose chosen fields take the texts `texto` gives for (position
  // among the chosen fields, field); nothing is added for a field without.
  void LinhaDeCampos(const std::function<std::optional<CString>(WORD, WORD)>& texto);
  CString TextoConta(const LinhaClassificacao& linha) const;
  CString TextoData(WORD data) const;

  // Fuel (CRelGastosViagemAbastecimentos.cpp).
  std::vector<WORD> PegaDatasAbastecimentos(const Grupo& grupo, WORD conta) const;
  void CalculaTotaisAbastecimento(const Grupo& grupo, WORD data, WORD conta, LONG& primeira, LONG& ultima);
  void PreencheAbastecimentos(const Grupo& grupo, const LinhaClassificacao& ultima, CY total);
  void LinhaResumoAbastecimento(LONG primeira, LONG ultima);
  void LinhaAbastecimento(const REG_ABASTECIMENTO& abastecimento, LONG primeira, LONG& anterior);
  // Where m_contasLidas keeps that entry read for that account.
  std::size_t GuardaContaLida(WORD numeroConta, const _RegContaPS& conta);

  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pServidorGastos;
  CString m_strContas;
  BYTE m_bSaltarPagina = 0;
  BYTE m_bTipoRelatorio = 0;
  BYTE m_bDetalharBaixas = 0;
  bool m_bClassificacaoLida = false;

  std::vector<Grupo> m_grupos;
  std::vector<Grupo> m_gruposMesclados;
  std::vector<Abastecimentos> m_abastecimentos;
  std::vector<LinhaClassificacao> m_linhas;
  // The chart-of-accounts entries the lines read, each kept once: the first
  // is zeroed (a failed read), then the last of each account number.
  std::vector<_RegContaPS> m_contasLidas;
  std::unordered_map<WORD, std::size_t> m_ultimaContaLida;
  // Of m_linhas and m_abastecimentos, which stay as loaded.
  std::vector<const LinhaClassificacao*> m_linhasGrupo;
  std::vector<const LinhaClassificacao*> m_linhasConta;
  std::vector<const REG_ABASTECIMENTO*> m_abastecimentosData;
  using ChaveData = std::pair<LONG, WORD>;
  std::unordered_map<LONG, std::vector<std::size_t>> m_linhasPorChave;
  std::unordered_map<LONG, std::vector<std::size_t>> m_abastecimentosPorChave;
  std::map<ChaveData, std::vector<std::size_t>> m_abastecimentosPorData;
  std::map<ChaveData, std::size_t> m_grupoPorData;  // the first of each
  std::map<WORD, CString> m_textosVeiculo;
  std::map<LONG, CString> m_textosViajante;
  ResumoAbastecimento m_resumo;
};
