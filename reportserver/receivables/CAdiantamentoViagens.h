// CAdiantamentoViagens: the travel advances report (report code 30, builder
// layout "MAV"): one main line per advance of the request's period with the
// advance's data, the totals of its four kinds of entries (1 advance paid,
// 2 further payment, 3 expenses, 4 balance returned) and the first entry or
// accounting line of each kind; the further ones go on subordinate lines,
// one of each kind side by side. The request's traveller list (bsTrans) and
// vehicle list (bsContas) keep only the advances of those accounts and
// vehicles (whole numbers).
//
//   CAdiantamentoViagens relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.GeraRelatorio(pedido);   // 0x40200: nothing to print
#pragma once

#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "reportserver/receivables/CItemAdiantamentoViagem.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// No advance to print.
inline constexpr HRESULT VIAGENS_SEM_ADIANTAMENTOS = 0x00040200;

class CAdiantamentoViagens : public CRelatorioBase {
 public:
  CAdiantamentoViagens() = default;

  // 0 or the builder's result; the failure of the loader, the builder or
  // the printer; VIAGENS_SEM_ADIANTAMENTOS when no advance passes the lists.
  HRESULT GeraRelatorio(REG_VEDROLPS pedido);
  // Reads the advances, their entries and the accounting lines; 0 or the
  // failure of a server.
  HRESULT CarregaAdiantamentos();
  // True when the advance's traveller and vehicle are in the lists (an
  // empty list keeps everything).
  bool FiltraAdiantamento(const REG_ADIANTAMENTO_VIAGEM& adiantamento) const;
  HRESULT MostraAdiantamentos();
  HRESULT MostraLinhasSubordinadas(const CItemAdiantamentoViagem& item, LONG posicao);

 private:
  // The element of each kind that one line shows (an all-zero record for a
  // kind without one), held by the advance's holder.
  struct ElementosLinha {
    const tagREG_TESOURARIAPS* tipo1;
    const REG_CONTABIL_VIAGEM* tipo2;
    const REG_CONTABIL_VIAGEM* tipo3;
    const tagREG_TESOURARIAPS* tipo4;
  };
  // What the columns show of an account of the chart.
  struct TextosConta {
    CString codigo;
    CString nome;
  };

  HRESULT GuardaLancamento(CItemAdiantamentoViagem& item, CRecPagTes& recPagTes, tagREG_TESOURARIAPS lancamento);
  void AdicionaColunaAdiantamento(WORD campo, const CItemAdiantamentoViagem& item);
  // False for a field outside the tables of the entries and lines.
  bool AdicionaColunaElemento(WORD campo, const CItemAdiantamentoViagem& item, const ElementosLinha& elementos,
                              bool subordinada);
  void AdicionaLancamento(WORD coluna, const CItemAdiantamentoViagem& item, const tagREG_TESOURARIAPS& lancamento,
                          bool entrada, bool subordinada);
  void AdicionaLinhaContabil(WORD coluna, const REG_CONTABIL_VIAGEM& linha, bool subordinada);
  static ElementosLinha Elementos(const CItemAdiantamentoViagem& item, LONG indice);

  // Empty texts for code 0 or a failed read; a text read is kept for the
  // following lines.
  const TextosConta& Conta(LONG conta);
  const CString& FormaPagamento(BYTE forma);
  const CString& CampoHistorico(LONG historico);

  std::set<LONG> m_viajantes;
  std::set<LONG> m_veiculos;
  CString m_strArquivo;
  CString m_strRazaoSocial;
  CString m_strModelo;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pServidorViagens;
  std::deque<CItemAdiantamentoViagem> m_adiantamentos;
  std::map<BYTE, CString> m_formasPagamento;
  std::unordered_map<LONG, TextosConta> m_contas;
  std::unordered_map<LONG, CString> m_camposHistorico;
};
