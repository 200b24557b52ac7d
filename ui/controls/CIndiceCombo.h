// CIndiceCombo: a drop-down list of the company's economic indices, up to
// 15 names handed in by the host in the receivables server's table, that
// answers with the position (0 to 14) of the chosen name in that table.
//
//   REG_NOMES_INDICES nomes{};   // filled from the server
//   m_indice.SubclassDlgItem(2187, this);
//   m_indice.SetIndices(&nomes);
//   m_indice.SetPosicao(3);
//   LONG posicao = m_indice.GetPosicao();
#pragma once

#include <optional>
#include <string_view>

#include "mfc/CComboBox.h"
#include "win32/WinTypes.h"

constexpr int QUANTIDADE_INDICES = 15;
constexpr int TAMANHO_NOME_INDICE = 20;

// The index-name table (300 bytes): 15 names of 20 bytes, each ended by a
// zero byte inside its field; an empty name is an unused position.
struct REG_NOMES_INDICES {
  char nomes[QUANTIDADE_INDICES][TAMANHO_NOME_INDICE];
};
static_assert(sizeof(REG_NOMES_INDICES) == 300);

class CIndiceCombo : public CComboBox {
public:
  // Copies the table (an empty first name becomes " ") and fills the list.
  void SetIndices(const REG_NOMES_INDICES* tabela);
  // Every used name in table order; position 0 selected.
  void MontaCombo();
  // Selects the item of the position's name; false for a position outside
  // the table or unused, or a name the list lacks.
  BOOL SetPosicao(LONG posicao);
  // The position of the selected name; 0 when none is selected.
  LONG GetPosicao() const;

private:
  std::string_view Nome(int posicao) const;

  std::optional<REG_NOMES_INDICES> m_tabela;
};
