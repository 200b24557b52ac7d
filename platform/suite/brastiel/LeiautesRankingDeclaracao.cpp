// Built-in layouts of the customer ranking "RCL" and of the statement of
// settled invoices "DDQ". Both reports write their amounts as texts and
// their own total lines, so no column is totalled here; the ranking gives
// the captions of its name and amount columns itself (what is ranked, by
// which amount).
#include "LeiautesPadrao.h"

namespace {

struct CampoPadrao {
  WORD campo;
  const char* titulo;
  WORD largura;
  char alinhamento;
};

constexpr CampoPadrao CAMPOS_RANKING[] = {
    {101, "Código", 12, 'E'},
    {102, "Nome", 52, 'E'},
    {103, "Valor", 18, 'D'},
    {104, "Participação (%)", 10, 'D'},
};

constexpr CampoPadrao CAMPOS_DECLARACAO[] = {
    {101, "Documento", 22, 'E'},
    {102, "Emissão", 10, 'C'},
    {103, "Vencimento", 10, 'C'},
    {104, "Valor", 18, 'D'},
    {105, "Data da Baixa", 10, 'C'},
    {106, "Valor Líquido", 18, 'D'},
};

template <std::size_t N>
Leiaute Monta(const char* titulo, const CampoPadrao (&campos)[N]) {
  Leiaute leiaute;
  leiaute.titulo = titulo;
  leiaute.periodo = true;
  leiaute.filtros = false;
  for (const CampoPadrao& padrao : campos) {
    CampoLeiaute campo;
    campo.campo = padrao.campo;
    campo.titulo = padrao.titulo;
    campo.largura = padrao.largura;
    campo.alinhamento = padrao.alinhamento;
    leiaute.campos.push_back(std::move(campo));
  }
  return leiaute;
}

}  // namespace

Leiaute LeiauteRankingClientes() { return Monta("Ranking de Clientes", CAMPOS_RANKING); }

Leiaute LeiauteDeclaracaoQuitacao() { return Monta("Declaração de Quitação", CAMPOS_DECLARACAO); }
