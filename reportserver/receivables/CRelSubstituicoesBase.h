// CRelSubstituicoesBase: what the substitutions report (CRelSubstituicoes)
// and the compensations report (CRelCompensacoes) share: the request kept
// with the session number it names, the branch server and the occurrence
// reader, the company's default period written back into a request without
// dates, the title filter of the request's period, the customer list, the
// list of operation numbers asked for, the texts of titles and dates.
//
//   class CRelSubstituicoes : public CRelSubstituicoesBase { ... };
//   if (HRESULT hr = PreparaPedido(pedido); hr != S_OK) return hr;
//   SelecaoTitulos selecao;
//   FiltroDoPeriodo(selecao);
#pragma once

#include <functional>
#include <vector>

#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Titles of a selection these reports hold at a time.
inline constexpr LONG TITULOS_POR_BLOCO = 1024;

// The reports' own result when there is nothing to print.
inline constexpr HRESULT NADA_A_IMPRIMIR = 262656;  // 0x40200

// The ranges of a text of numbers and ranges "a-b" separated by commas, in
// the order written: each from its smaller to its larger end, a number
// alone as a range of one, without the numbers not above 0 (a range that
// holds none is dropped).
struct FaixaNumeros {
  LONG primeiro;
  LONG ultimo;
};
std::vector<FaixaNumeros> LeFaixasPedidas(const CString& texto);
// The numbers of those ranges, in order.
std::vector<LONG> LeNumerosPedidos(const CString& texto);
bool NasFaixas(const std::vector<FaixaNumeros>& faixas, LONG numero);

// Month and two-digit year of a date without the "/", "-" and a number in
// six digits: "0110-000123".
CString CodigoMensalTexto(WORD data, LONG numero);

// Byte 448 of a title: 'S' leaves it out of these reports.
inline char MarcaForaDoRelatorio(const tagREG_RECPAGPS& titulo) { return static_cast<char>(titulo.reservado447[1]); }

// Fields of the 52-byte occurrence.
BYTE TipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
LONG NumeroCompensacaoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
LONG NumeroSubstituicaoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
BYTE SubtipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
// The occurrence's text (empty when it holds none).
CString TextoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);

inline constexpr BYTE OCORRENCIA_SUBSTITUICAO = 2;
inline constexpr BYTE OCORRENCIA_COMPENSACAO = 6;

// A title selection that frees the texts of its slots when it goes.
struct SelecaoTitulos {
  SelecaoTitulos() = default;
  ~SelecaoTitulos()
  {
    reg.tipoTitulo.Libera();
    reg.tipoData.Libera();
  }
  SelecaoTitulos(const SelecaoTitulos&) = delete;
  SelecaoTitulos& operator=(const SelecaoTitulos&) = delete;

  REG_SELECAO_TITULOS reg{};
};

class CRelSubstituicoesBase : public CRelatorioBase {
 protected:
  // Keeps the request and its session number, creates the branch server
  // and initialises the occurrence reader, and fills a request's missing
  // dates with the company's default period, here and in the caller's
  // record. 0 or the failure of the branch server.
  HRESULT PreparaPedido(REG_VEDROLPS* pedido);
  // Releases the history server.
  void FinalizaServidores();

  // A title filter of the request's period (issue dates at 50 and 52 and the
  // title count's dates), the date kind "L" and the document number of
  // bsListaNiveis at 114.
  void FiltroDoPeriodo(SelecaoTitulos& selecao) const;
  // Runs `trata` on each title of the selection in the server's order, read
  // a block at a time so only one block is held; `lidos` counts the titles
  // read. The first result of `trata` other than S_OK ends the read and is
  // returned.
  HRESULT PercorreSelecao(const SelecaoTitulos& selecao,
                          const std::function<HRESULT(const tagREG_RECPAGPS&)>& trata, LONG& lidos);

  // The customer list of bsContas: each line break becomes a comma, with a
  // comma in front; empty when bsContas is.
  bool TemListaClientes() const { return !m_strListaClientes.IsEmpty(); }
  bool NaListaClientes(LONG posicao) const;

  // Dates with four-digit years when the company master record says so
  // (read by LeFormatoData).
  HRESULT LeFormatoData();
  CString TextoData(WORD data) const;

  CString TextoDoPedido(const BstrSlot& texto) const { return CString(texto.Resolve()); }

  CRecPagTes m_leitorOcorrencias;
  CString m_strListaClientes;
  BYTE m_bQuatroDigitos = 0;
};
