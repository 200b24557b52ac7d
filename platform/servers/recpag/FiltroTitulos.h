// FiltroTitulos: what the title filter (REG_FILTRO_RECPAGPS) that SetFiltro
// keeps selects when BuscaQuantidade counts. A byte left 0 selects nothing.
// Honoured:
//   28 (LONG)  customer/supplier: that person's titles only
//   32 (LONG)  representative: titles with a commission of that person
//   50, 52     first and last date of the kind at 200: 'V' due date, 'S'
//              entry/exit date, 'B' a settlement dated inside, any other
//              kind the issue date (0 leaves that end open)
//   54         bearer
//   62         document kind
//   68 / 70    history left out / the only history kept
//   86         customers/suppliers (list text), the only ones kept
//   114        a title number (inline text); ending in "*" a prefix of it
//   102 / 106  document kinds (list text) left out / the only ones kept
//   201        collection kind (a byte)
//   203 'S'    open (settled less than the value); 205 'S' overdue (open and
//              due before the date at 52, or before today without it);
//              206 'S' fully settled; 215 'S' partly settled
//   211 'S'    no forecasts; 212 'S' forecasts only
//   213 'S'    titles without commission; 214 'S' titles with commission
//   217 'S'    commissions: under kind 'B' a title issued inside the dates
//              passes too, and a settlement is dated by 223 (3 its date,
//              4 its second date, or its date when that is 0)
//   223 = 2    cash flows: under kind 'B' a title due inside the dates passes
//              too, and a settlement by its second date as well
//   263 'B'    only titles with a settlement dated from 82 to 84
// A list text holds decimal numbers each ended by a line feed; what follows
// the last line feed is ignored.
//
//   REG_FILTRO_RECPAGPS filtro{};
//   PoeNoFiltro<WORD>(filtro, FILTRO_DOCUMENTO, 3);
//   const FiltroTitulos selecao(filtro, hoje);
//   if (!selecao.Ativo() || selecao.Aceita(titulo, dados)) ...
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/recpag/BaixasEmOrdem.h"
#include "win32/WinTypes.h"

// Byte positions of the filter that are not named in the record.
enum PosicaoFiltroTitulos : std::size_t {
  FILTRO_CLIENTE = 28,
  FILTRO_REPRESENTANTE = 32,
  FILTRO_DATA_INICIAL = 50,
  FILTRO_DATA_FINAL = 52,
  FILTRO_PORTADOR = 54,
  FILTRO_CARTEIRA = 56,
  FILTRO_DOCUMENTO = 62,
  FILTRO_OCORRENCIA_INICIAL = 64,
  FILTRO_OCORRENCIA_FINAL = 66,
  FILTRO_HISTORICO_FORA = 68,
  FILTRO_HISTORICO_SOMENTE = 70,
  FILTRO_BAIXA_INICIAL = 82,
  FILTRO_BAIXA_FINAL = 84,
  FILTRO_CONTAS = 86,
  FILTRO_NUMERO_TITULO = 114,
  FILTRO_TIPOS_FORA = 102,
  FILTRO_TIPOS_SOMENTE = 106,
  FILTRO_TIPO_DATA = 200,
  FILTRO_TIPO_COBRANCA = 201,
  FILTRO_ABERTOS = 203,
  FILTRO_VENCIDOS = 205,
  FILTRO_BAIXADOS = 206,
  FILTRO_SEM_PREVISAO = 211,
  FILTRO_SO_PREVISAO = 212,
  FILTRO_SEM_COMISSAO = 213,
  FILTRO_SO_COMISSAO = 214,
  FILTRO_PARCIAIS = 215,
  FILTRO_COMISSOES = 217,
  FILTRO_DATA_BAIXA = 223,
  FILTRO_MARCA_222 = 222,
  FILTRO_MARCA_224 = 224,
  FILTRO_COM_BAIXA = 263,
};

// The value of 223 with which the cash flows ask for titles due or settled
// inside the dates.
inline constexpr BYTE FLUXO_DE_CAIXA = 2;

// The inline title number at FILTRO_NUMERO_TITULO holds this many bytes
// with its zero.
inline constexpr std::size_t TAMANHO_NUMERO_FILTRO = 22;

// A value at a byte position of the filter.
template <class Valor>
void PoeNoFiltro(REG_FILTRO_RECPAGPS& filtro, std::size_t posicao, Valor valor)
{
  static_assert(std::is_trivially_copyable_v<Valor>);
  std::memcpy(reinterpret_cast<BYTE*>(&filtro) + posicao, &valor, sizeof valor);
}

template <class Valor>
Valor LeDoFiltro(const REG_FILTRO_RECPAGPS& filtro, std::size_t posicao)
{
  Valor valor{};
  std::memcpy(&valor, reinterpret_cast<const BYTE*>(&filtro) + posicao, sizeof valor);
  return valor;
}

class FiltroTitulos {
 public:
  // `hoje`: the compact date overdue titles are measured against when the
  // filter has no last date.
  FiltroTitulos(const REG_FILTRO_RECPAGPS& filtro, WORD hoje);

  // False when no honoured byte is set: every title passes.
  bool Ativo() const { return ativo_; }
  // Whether the title passes; settlements and commissions are read from
  // `dados` only when a condition needs them.
  bool Aceita(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const;
  // The settlement dates every title it takes has a settlement dated
  // inside; nullopt when it asks none.
  std::optional<DatasDeBaixa> BaixaExigida() const;
  // The titles with a settlement dated as BaixaExigida asks, in key order,
  // as the store's index names them (read at the first call); nullopt when
  // it asks none or the store has no such index. Once read, the filter
  // tests those dates by looking the title up among them, not by reading
  // its settlements. For CriteriosTitulos::comBaixa.
  std::optional<std::span<const ChaveMesAno>> TitulosComBaixaExigida(const ArmazemRecPag& dados);
  // Settlements read through `baixas` (the caller's, outliving the filter)
  // rather than a title at a time: for titles tested in key order. A test
  // of settlement dates then reads the settlements only of the titles the
  // store's index of settlement dates names.
  void LeBaixasPor(BaixasEmOrdem& baixas) { baixasEmOrdem_ = &baixas; }

 private:
  // The title's settlements, until the next call.
  std::span<const tagREG_BAIXAPS> Baixas(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const;
  // False when the title has no settlement dated inside, as far as the
  // store's index tells without reading its settlements.
  bool PodeTerBaixaEntre(const tagREG_RECPAGPS& titulo, WORD inicial, WORD final) const;
  bool AceitaDatas(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const;
  bool AceitaSituacao(const tagREG_RECPAGPS& titulo) const;
  bool AceitaListas(const tagREG_RECPAGPS& titulo) const;
  bool AceitaComissoes(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const;

  LONG cliente_ = 0;
  LONG representante_ = 0;
  char tipoData_ = 0;
  WORD dataInicial_ = 0;
  WORD dataFinal_ = 0;
  WORD documento_ = 0;
  WORD portador_ = 0;
  BYTE tipoCobranca_ = 0;
  WORD historicoFora_ = 0;
  WORD historicoSomente_ = 0;
  bool comBaixa_ = false;
  bool comissoes_ = false;
  BYTE dataBaixa_ = 0;
  WORD baixaInicial_ = 0;
  WORD baixaFinal_ = 0;
  std::string numero_;          // empty: any
  bool numeroPrefixo_ = false;  // the number ended in "*"
  std::optional<std::set<LONG>> contas_;
  std::optional<std::set<LONG>> tiposFora_;
  std::optional<std::set<LONG>> tiposSomente_;
  bool abertos_ = false;
  bool vencidos_ = false;
  bool baixados_ = false;
  bool parciais_ = false;
  bool semPrevisao_ = false;
  bool soPrevisao_ = false;
  bool semComissao_ = false;
  bool soComissao_ = false;
  WORD limiteVencidos_ = 0;
  bool ativo_ = false;
  BaixasEmOrdem* baixasEmOrdem_ = nullptr;  // not owned
  bool indiceLido_ = false;
  std::optional<std::vector<ChaveMesAno>> comBaixaExigida_;  // TitulosComBaixaExigida
  mutable std::vector<tagREG_BAIXAPS> lidas_;  // a title's settlements read alone, their texts freed
};
