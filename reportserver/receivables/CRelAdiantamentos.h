// CRelAdiantamentos: the advances report (report code 4). With a person
// (iPonteiroCFRT) the detailed layout "ADD": each advance of the customer,
// supplier or representative followed by its uses (settlements of titles
// and treasury entries that consumed it), with running balances, a total
// per advance and a grand total. Without one the simplified layout "ADS":
// one line per account with its advances, their uses and the balance.
//
//   CRelAdiantamentos relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.RelatorioAdiantamento(razaoSocial, arquivo, modelo, pedido);
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Neither advances nor uses to list: nothing printed.
inline constexpr HRESULT S_SEM_ADIANTAMENTOS = static_cast<HRESULT>(0x00040200);

class CRelAdiantamentos : public CRelatorioBase {
 public:
  // One advance, one use, or one account of the simplified layout.
  struct ItemRelatorio {
    DWORD codigo = 0;
    std::vector<DWORD> codigosUsos;
    LONG primeiroUso = -1;
    WORD data = 0;
    WORD filial = 0;
    CY valor{};
    CString descricao;
    CString descricao2;
    char marca = 0;  // 'A' advance, 'B' use by a title, 'E' use by an entry, 'S' unlinked use
    CY valorAdiantamento{};
    CY usadoTitulos{};
    CY usadoTesouraria{};
    CString nome;
    CString classificacao;
  };

  // 0, S_SEM_ADIANTAMENTOS, or the first failure of a server or the builder.
  HRESULT RelatorioAdiantamento(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo, REG_VEDROLPS pedido);

  HRESULT InicializaServidores();
  HRESULT MontaRelatorioDetalhado(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo, LONG adiantamentos, LONG usos);
  HRESULT MontaRelatorioSimplificado(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo);
  void CamposDoRelatorio();

 private:
  // An advance with its settlement lines and its uses by entries.
  struct AdiantamentoLido {
    const tagREG_TESOURARIAPS* lancamento = nullptr;
    std::vector<tagREG_ADIANTAMENTO_TESPS> linhas;
    std::vector<tagREG_ADIANTAMENTO_TESPS> usosTesouraria;
  };
  // A use as the simplified layout sums it into its account.
  struct UsoDaConta {
    LONG clienteFornecedor = 0;
    WORD data = 0;
    char tipoGrupo = 0;  // 'E' use by an entry
    LONGLONG valor = 0;
  };
  // An advance or a use of the simplified layout: its sums and its
  // account's texts, by their index in m_textosContas.
  struct LanceDaConta {
    DWORD codigo = 0;
    std::size_t textos = 0;
    LONGLONG adiantamento = 0;
    LONGLONG titulos = 0;
    LONGLONG tesouraria = 0;
  };
  // An account's texts in the simplified layout.
  struct TextosConta {
    CString classificacao;
    CString nome;
  };
  // (month/year, settlement number) of a settlement.
  using ChaveBaixa = std::pair<WORD, LONG>;
  // The settlements a batch's lines name, in key order, each once; none
  // when the store has no such settlement.
  using BaixasLidas = std::vector<std::pair<ChaveBaixa, std::optional<tagREG_BAIXAPS>>>;

  bool Detalhado() const { return m_lPessoa != 0; }
  HRESULT SelecionaAdiantamentos();
  HRESULT LinhasDoAdiantamento(AdiantamentoLido& lido);
  HRESULT LeBaixasDoLote(const std::vector<AdiantamentoLido>& lote, BaixasLidas& baixas);
  // Each advance of the batch with the uses it lists, in the batch's order.
  HRESULT UsosDoLote(const std::vector<AdiantamentoLido>& lote);
  HRESULT BuscaTitulosAdiantamento(const AdiantamentoLido& lido, const BaixasLidas& baixas);
  // Keeps a use under the next use number, which it returns.
  std::size_t GuardaUso(tagREG_BAIXAPS& uso);
  // The index in m_textosContas of these texts, added when new.
  std::size_t IndiceDosTextos(const CString& classificacao, const CString& nome);
  // The simplified layout's accounts from its advances and uses: by name
  // and classification, each account's sums on one line.
  void SomaContas();
  HRESULT ItemDoAdiantamento(const tagREG_TESOURARIAPS& lancamento, ItemRelatorio& item);
  HRESULT UsosDetalhados();
  HRESULT UsosSimplificados();
  HRESULT IniciaMontaRelatorio(BSTR bsRazaoSocial, BSTR bsArquivo, BSTR bsModelo, const char* codigo);
  // An advance's or an entry use's texts from its history and complement.
  void Descricoes(WORD historico, const CString& complemento, ItemRelatorio& item);
  void DescricoesDeTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, ItemRelatorio& item);
  WORD NumeroFilial(WORD filial) const;
  CString TextoData(WORD data) const;
  // One column of a direct line; on the report's first line with its details.
  void AdicionaColuna(WORD campo, const CString& texto, WORD largura);
  // A "TOTAL" line through the registered columns.
  void LinhaTotal(std::initializer_list<std::pair<WORD, CString>> valores);
  HRESULT ComplementoDoLancamento(const tagREG_TESOURARIAPS& lancamento, CString& complemento);
  // The supplier or representative flag of the account at `posicao`, read
  // from the plan on its first request of the call.
  HRESULT MarcaDaConta(LONG posicao, char& marca);

  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pTesourariaAdiantamentos;
  CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag> m_pRecPagAdiantamentos;
  std::vector<REG_FILIAL> m_filiais;
  REG_PARAMETROS_TESOURARIA m_parametros{};
  WORD m_wDataInicial = 0;
  WORD m_wDataFinal = 0;      // as requested
  WORD m_wDataFinalEfetiva = 0;
  LONG m_lPessoa = 0;
  char m_cTipoPessoa = 0;
  std::vector<ItemRelatorio> m_adiantamentos;
  std::vector<ItemRelatorio> m_itensUsos;
  std::vector<tagREG_BAIXAPS> m_usos;        // in the detailed layout
  std::vector<UsoDaConta> m_usosContas;      // in the simplified one
  std::vector<LanceDaConta> m_lancesContas;  // of the simplified layout
  std::vector<TextosConta> m_textosContas;
  std::unordered_map<std::string, std::size_t> m_indicesTextos;  // by name and classification
  // Parallel to the uses, in the detailed layout only: their titles, and the
  // texts of the uses by entries.
  std::vector<tagREG_RECPAGPS> m_titulosUsos;
  std::vector<CString> m_complementosUsos;
  std::unordered_map<LONG, char> m_marcasContas;  // by account position
  BaixasLidas m_baixasDoLote;                     // of the batch in hand
};
