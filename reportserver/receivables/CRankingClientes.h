// CRankingClientes: the customer ranking (report code 20, builder layout
// "RCL"): customers, suppliers or representatives, or their municipalities,
// states or categories, ranked by what they were invoiced, bought or paid in
// the period, largest first, optionally the first N and the rest summed
// under "Outros", each with its share of the total.
//
//   CRankingClientes relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.RankingClientes(&pedido);
#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "servers/interfaces/QVCFRT.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Nothing was ranked.
inline constexpr HRESULT RANKING_VAZIO = 0x00040078;

class CRankingClientes : public CRelatorioBase {
 public:
  // One ranked item: customer/supplier, municipality, state or category.
  struct ItemRanking {
    CString codigo;
    CString nome;
    CY valor{};
  };

  // 0 when the report was produced; RANKING_VAZIO when nothing was ranked;
  // else the first failure of a lookup or of the builder.
  HRESULT RankingClientes(REG_VEDROLPS* pRegVEDROLps);

  // Adds the amount to the item of that name (made with this code and 0
  // when new) and to the grand total.
  void AdicionaItem(const CString& codigo, const CString& nome, CY valor);

  // The items by amount, largest first; equal amounts by name, so the order
  // does not depend on the order the titles came in.
  static void OrdenaRanking(std::vector<ItemRanking>& ranking);
  // With `primeiros` above 0 and more than `primeiros` + 1 items: the item
  // at `primeiros` becomes "Outros" with the sum of the rest, and the
  // ranking ends there.
  static void AgrupaOutros(std::vector<ItemRanking>& ranking, WORD primeiros);
  // The percentage of `valor` in `total`, two decimals; 0 for a total of 0.
  static CY Participacao(CY valor, CY total);

 private:
  // Where a customer/supplier's titles go: its item's code and name, and
  // the item once made (none when the entry is not ranked).
  struct GrupoCFRT {
    bool ranqueado = true;
    CString codigo;
    CString nome;
    std::optional<std::size_t> item;
  };

  // Adds the loaded titles; 0 or the first failure of a lookup.
  HRESULT LeTitulos();
  // The group of the title's entry, read the first time it is met; null
  // with the lookup's failure in `hr`.
  GrupoCFRT* Grupo(LONG codigoCFRT, HRESULT& hr);
  void AdicionaAoGrupo(GrupoCFRT& grupo, CY valor);
  // The item's code and name per grouping; 0 or the category lookup's failure.
  HRESULT Agrupamento(const QVCFRT& cfrt, CString& codigo, CString& nome);
  void AcumulaNotas(LONG indice, const tagREG_RECPAGPS& titulo, GrupoCFRT& grupo);
  void AcumulaBaixas(LONG indice, GrupoCFRT& grupo);
  HRESULT ImprimeRanking();
  void ImprimeLinha(const ItemRanking& item);
  void ImprimeTotal();

  std::unordered_map<std::string, std::size_t> m_mapItens;  // name → index in m_ranking
  std::vector<ItemRanking> m_ranking;
  std::unordered_map<LONG, GrupoCFRT> m_grupos;  // by customer/supplier code
  CY m_cyTotalGeral{};
  bool m_categoriaLida = false;  // the grouping's caption was read
  std::set<std::string> m_notasContadas;  // "%d-%s-%s" of the invoices already added
  CString m_strTituloAgrupamento;
  CString m_strTituloValor;
};
