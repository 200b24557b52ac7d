// CZRIndices: the company's economic indices (currencies, price indices) and
// their daily quotes, fetched from the indices server the first time an
// index is asked for and kept for the holder's life; conversion of amounts
// from one index into another at a date, and the report conversions of
// titles, settlements, treasury entries and their classification lines.
//
//   CZRIndices indices;
//   indices.CarregaIndices(15, 300, tabela, "real");     // 15 names of 20 bytes
//   indices.SetIndiceConversao("Dolar");
//   CY valor = ...;
//   if (indices.ConverteValor(valor, data, 0, "dolar") == 0) ...   // from the national currency
//
// Quotes are CY values; dates compact dates. Statuses: 0 done, else one of
// the INDICE_* codes below. An index that is not in the list (the national
// currency among them) has the quote 1.
#pragma once

#include <string>
#include <vector>

#include "com/OleAuto.h"
#include "data/CContaFin.h"
#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/interfaces/IQVIndices.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

inline constexpr LONG INDICE_SEM_SERVIDOR = 0x4021D;
inline constexpr LONG INDICE_NAO_ACEITO = 0x4021E;
inline constexpr LONG INDICE_SEM_PRIMEIRA_DATA = 0x4021F;
inline constexpr LONG INDICE_SEM_QUANTIDADE = 0x40220;
inline constexpr LONG INDICE_SEM_COTACOES = 0x40221;
inline constexpr LONG INDICE_DATA_FORA = 0x40255;

class CZRIndices {
 public:
  CZRIndices();
  virtual ~CZRIndices();
  CZRIndices(const CZRIndices&) = delete;
  CZRIndices& operator=(const CZRIndices&) = delete;

  void LimpaIndices();
  // The list from a table of `quantidade` name slots of `tamanhoTotal` /
  // `quantidade` bytes; empty names and the national currency are left out,
  // the others keep their slot's number.
  void CarregaIndices(int quantidade, int tamanhoTotal, const char* nomes, const char* moedaBase);
  void SetDataInicial(WORD data) { m_dataInicial = data; }
  void SetIndiceConversao(const char* nome);
  // The target of the report conversions, the date options ('A' reference
  // date, 'V' due date, 'E' issue date) and today capped by `dataLimite`.
  void SetOpcoes(BYTE indiceDestino, char opcaoReceber, char opcaoPagar, WORD dataLimite);
  // This holder becomes a copy of the other, quotes included, without its
  // server.
  void Copia(const CZRIndices& outro);

  CString GetDescricao(WORD numero) const;
  // The number of the index of that name; 0 when there is none.
  WORD BuscaIndice(const char* nome) const;

  LONG BuscaCotacao(const char* nome, WORD data, CY* cotacao);
  LONG BuscaTaxa(WORD numero, WORD data, CY* taxa);

  LONG ConverteValor(CY& valor, WORD data, WORD origem, const char* destino);
  LONG Converte(CY& valor, WORD data, WORD origem);
  LONG ConverteValores(WORD data, WORD origem, CContaFin& contas);

  char GetTipoData(const tagREG_RECPAGPS& titulo) const;
  WORD GetDataConversao(const tagREG_RECPAGPS& titulo) const;
  WORD GetDataConversaoBaixa(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa) const;
  WORD GetDataConversaoLancamento(const tagREG_TESOURARIAPS& lancamento) const;
  WORD GetIndiceOrigem(BYTE indiceRegistro) const;

  LONG ConverteItemTitulo(tagREG_RECPAGPS* titulo);
  // `linha`: the report's row record, amounts at bytes 22, 30 and 324 to 428.
  LONG ConverteTitulo(const tagREG_RECPAGPS& titulo, BYTE* linha);
  LONG ConverteListaTitulo(const tagREG_RECPAGPS& titulo, WORD quantidade, tagREG_VALORES_RECPAGPS* itens);
  LONG ConverteValoresTitulo(const tagREG_RECPAGPS& titulo, CContaFin& contas);
  LONG ConverteBaixa(const tagREG_RECPAGPS& titulo, tagREG_BAIXAPS* baixa);
  LONG ConverteValoresBaixa(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa, CContaFin& contas);
  LONG ConverteItemLancamento(tagREG_TESOURARIAPS* lancamento);
  LONG ConverteLancamento(const tagREG_TESOURARIAPS& lancamento, CContaFin& contas);

 private:
  struct Indice {
    WORD numero = 0;
    WORD primeiraData = 0;
    WORD ultimaData = 0;
    std::string nome;
    bool carregado = false;
    std::vector<CY> cotacoes;
  };

  Indice* ProcuraPorNome(const std::string& nome);
  Indice* ProcuraPorNumero(WORD numero);
  const Indice* ProcuraPorNumero(WORD numero) const;
  LONG Cotacao(Indice& indice, WORD data, CY* cotacao);
  LONG CarregaCotacoes(Indice& indice);
  // The factor of a record's own rate: its value in currency over its value.
  void FatorDoRegistro(WORD origem, CY valorMoeda, CY valor);
  bool IndiceProprio(BYTE indiceRegistro) const;

  CInterfacePtr<IQVIndices, IID_IQVIndices> m_servidor;
  WORD m_dataInicial = 0;
  std::string m_moedaBase;
  std::string m_destino;
  std::vector<Indice> m_indices;
  BYTE m_indiceDestino = 0;
  char m_opcaoReceber = 0;
  char m_opcaoPagar = 0;
  WORD m_dataReferencia = 0;
  CY m_fator{};
  CY m_valorTituloSubstituido{};
};
