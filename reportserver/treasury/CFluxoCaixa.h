// CFluxoCaixa: the engine the cash-flow reports share. A run keeps the
// request, starts the report builder and the servers, lays out the period
// columns, writes the opening balance of the current accounts, reads the
// treasury entries, titles and settlements of its span once, a block at a
// time, adding each block to the amounts of the report lines as it goes,
// and answers how much flowed into any report line in any period column;
// the report classes build their lines on it and end the run with
// EncerraFluxo.
//
//   class CRelX : public CFluxoCaixa {
//     HRESULT FluxoCaixa(...) {
//       if (HRESULT hr = IniciaFluxo(...); hr != S_OK) return hr;
//       ... lines ...; PreparaValores(...); ColetaDados(...); ... Valor(...) ... print ...
//       return EncerraFluxo();
//     }
//   };
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/OleAuto.h"
#include "data/CDadosSaldoContasRegistros.h"
#include "davrelio/CConexaoCFRTGrupo.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "reportserver/treasury/DadosFluxo.h"
#include "reportserver/treasury/PeriodosFluxo.h"
#include "reportserver/treasury/SelecaoContasFluxo.h"
#include "reportserver/treasury/TabelaPorCodigo.h"
#include "reportserver/treasury/ValoresFluxo.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The run wrote no opening-balance line: nothing to print.
inline constexpr HRESULT FLUXO_SEM_SALDO_INICIAL = 2201;

// Widths of the cash-flow fields.
inline constexpr WORD LARGURA_FLUXO_TITULO = 60;
inline constexpr WORD LARGURA_FLUXO_NOME = 52;
inline constexpr WORD LARGURA_FLUXO_VALOR = 22;

// Field 117 is the line total; 103 to 116 and 118 to 134 are the period
// columns 0 to 30.
inline constexpr WORD CAMPO_FLUXO_TOTAL = 117;
// The amounts before the first period are kept as the last column.
inline constexpr int COLUNA_FLUXO_ANTERIOR = COLUNAS_FLUXO - 1;

// Accounts in the byte order of their classification texts.
void OrdenaPorClassificacao(std::vector<_RegContaPS>& contas);

// The depth of a classification: the number of '.' plus one.
int NivelClassificacao(std::string_view classificacao);

// The period column of a field, or nothing for another field.
std::optional<int> ColunaDoCampo(WORD campo);

// The text a field of a line shows, its width and its caption (used on
// the first line only).
struct CelulaFluxo {
  CString texto;
  WORD largura = 0;
  CString titulo;
};

// What CFluxoCaixa::PreparaValores adds to the shown columns.
struct OpcoesValoresFluxo {
  std::optional<LimitesPeriodo> anterior;  // the days of COLUNA_FLUXO_ANTERIOR
  bool testaFilial = true;                 // false: lines of every branch count
};

class CFluxoCaixa : public CRelatorioBase {
 public:
  ~CFluxoCaixa() override;

 protected:
  explicit CFluxoCaixa(const char* codigoRelatorio);

  // Keeps the request, starts the builder and the servers and lays out
  // the period columns; anything but 0 ends the run.
  HRESULT IniciaFluxo(BSTR arquivo, BSTR razaoSocial, const REG_VEDROLPS& pedido, BSTR contas, BSTR modelo,
                      bool filtroContas);
  // The header with `complemento` after the period name, and the opening
  // balance; its failure ends the run. `campoExtra` gives the cells of the
  // report's own fields on the balance lines.
  using CampoExtraSaldo = std::function<std::optional<CelulaFluxo>(WORD campo, const REG_BANCOS_SALDO* linha)>;
  HRESULT CabecalhoESaldoInicial(const CString& complemento, const CampoExtraSaldo& campoExtra);
  // Reads the entries, titles and settlements of [primeiro, ultimo] a block
  // at a time, classifies them and hands each block to AcumulaLote;
  // `classificaDocumentos` false reads no classification of titles and
  // settlements, and an entry that adds to no line of PreparaValores (which
  // comes first) is not classified. 0 or the failing call's result.
  struct FiltroColeta {
    WORD primeiroDia = 0;
    WORD ultimoDia = 0;
    // false: titles and settlements are not classified, the lines of an
    // entry keep their own branch and the transfer lines are filled only
    // in enabled branches.
    bool classificaDocumentos = true;
  };
  HRESULT ColetaDados(const FiltroColeta& filtro);
  // Before the gathering: the amounts of the accounts `contas` are summed
  // in the columns the layout shows, and with `anterior` in
  // COLUNA_FLUXO_ANTERIOR those of its days; `testaFilial` false counts
  // lines of every branch (the enabled branches are read before).
  void PreparaValores(std::span<const DWORD> contas, WORD ultimoDiaFluxo, const OpcoesValoresFluxo& opcoes = {});
  // Adds one gathered block to the amounts; a report with amounts of its
  // own adds the block to them too.
  virtual HRESULT AcumulaLote(const DadosFluxo& lote);
  CY Valor(DWORD conta, int coluna) const { return m_valores.Valor(conta, coluna); }
  // The same amount before rounding.
  CY ValorSemArredondar(DWORD conta, int coluna) const { return m_valores.SemArredondar(conta, coluna); }
  // Link mode: the gathering spreads each accounting line over the items
  // its account is linked to (m_contasVinculadas, loaded by the report).
  void LigaModoVinculo() { m_dados.modoVinculo = true; }
  // Link mode: the name of the report line with code `codigo` and
  // classification `classificacao`, given before the gathering; the
  // amounts of a line are asked under it.
  DWORD DestinoVinculado(LONG codigo, std::string_view classificacao);
  // The shown columns with the days they cover, and with `anterior` the
  // column COLUNA_FLUXO_ANTERIOR.
  std::vector<ValoresFluxo::Coluna> ColunasDosCampos(const std::optional<LimitesPeriodo>& anterior) const;
  // The accounts of the plan's list `selecao` ("TAS" types), read one by
  // one; with `nomeAlternativo` an account's alternative name, when it has
  // one, replaces its name.
  HRESULT LeContasDoPlano(LONG selecao, std::vector<_RegContaPS>& contas, bool nomeAlternativo = false);
  // The days a shown column covers.
  LimitesPeriodo Limites(int coluna) const { return m_periodos->Limites(coluna); }

  // One builder line: each chosen field's cell (nothing: no cell).
  template <class CelulaDoCampo>
  void AdicionaLinhaFluxo(CelulaDoCampo&& celulaDoCampo);
  // The chosen fields, in layout order.
  const std::vector<WORD>& Campos() const { return m_campos; }
  bool FilialAtiva(WORD filial) const;
  // Whether the report should read the plan's alternative names.
  bool UsaNomeAlternativo() const;
  // The two summary lines: each period's balance under `tituloPeriodo`,
  // and under `tituloAcumulado` the running balance from the opening
  // balance; `celulaExtra` gives the cells of the report's own fields.
  using CelulaExtra = std::function<std::optional<CelulaFluxo>(WORD campo)>;
  void ImprimeResumoFluxo(const char* tituloPeriodo, const char* tituloAcumulado,
                          const std::array<CY, COLUNAS_FLUXO - 1>& saldosPeriodo, const CelulaExtra& celulaExtra);
  // Ends the run: 2201 without an opening-balance line, else the builder's
  // result.
  HRESULT EncerraFluxo();

  const char* m_codigoRelatorio;
  REG_VEDROLPS m_pedido{};  // the class's copy: its iDataFinal is the deepest level printed
  CString m_contas;
  std::optional<PeriodosFluxo> m_periodos;
  SelecaoContasFluxo m_selecao;
  DadosFluxo m_dados;  // the block being gathered
  CY m_saldoInicial{};
  bool m_primeiraLinhaSaldo = true;
  CConexaoCFRTGrupo m_cfrtGrupo;

 private:
  HRESULT PonteiroComponenteFluxo();
  HRESULT CalculaSaldoContas(const CampoExtraSaldo& campoExtra);
  HRESULT CalculaSaldoContasPeriodo(const CampoExtraSaldo& campoExtra);
  // The date of the opening balance.
  WORD DataSaldo();
  // Whether a balance row counts in the opening balance.
  bool LinhaSaldoPassa(const REG_BANCOS_SALDO& linha) const;
  // The balance lines: the total, then each passing account.
  // The balance a line shows in a column (nothing: an empty cell).
  using SaldoDaLinha = std::function<std::optional<CY>(std::size_t linha, int coluna)>;
  void LinhasSaldo(WORD data, const std::vector<REG_BANCOS_SALDO>& linhas, const SaldoDaLinha& saldo,
                   const CampoExtraSaldo& campoExtra);
  HRESULT ColetaLancamentos(const FiltroColeta& filtro);
  HRESULT ColetaTitulos(const FiltroColeta& filtro);
  HRESULT ColetaTitulosDoBloco(const FiltroColeta& filtro);
  HRESULT ColetaBaixas(tagREG_RECPAGPS& titulo, WORD ultimoDia, bool classifica);
  // Adds the gathered block to the amounts and empties it.
  HRESULT FechaBloco();
  // The date moved off non-business days: back when the customer or
  // supplier anticipates, else forward.
  HRESULT DataUtil(LONG clienteFornecedor, WORD& data);
  // A title's due date as GetVencimentoDataValor gives it, without reading
  // the customer or supplier again when the title has no collection data.
  HRESULT VencimentoDoTitulo(const tagREG_RECPAGPS& titulo, WORD& vencimento);
  // What a run needs of a customer or supplier: the read's result and
  // whether it anticipates.
  struct PessoaFluxo {
    HRESULT lida = S_OK;
    bool antecipa = false;
  };
  // The customer or supplier, read once per run; a failed read is not kept.
  HRESULT LePessoa(LONG codigo, const PessoaFluxo*& pessoa);
  // Keeps the accounting lines of one document under its key; with
  // `filialPadrao` lines without a branch take the document's.
  HRESULT SetContas(char tipo, WORD mesAno, LONG numero, WORD filial, BSTR texto, bool adiantamento,
                    const tagREG_TESOURARIAPS* lancamento, bool filialPadrao);
  HRESULT LeContaPlano(WORD conta, _RegContaPS& registro);
  // Link mode: each line of a document as it reaches the report lines.
  HRESULT Vincula(char tipo, WORD mesAno, LONG numero, const std::vector<LinhaClassificada>& linhas);
  BYTE ByteMestre(std::size_t posicao) const;

  std::vector<WORD> m_campos;
  // The customers and suppliers read in this run, by code.
  TabelaPorCodigo<PessoaFluxo> m_pessoas;
  // The plan accounts read in this run, with the read's result.
  std::unordered_map<WORD, std::pair<HRESULT, _RegContaPS>> m_contasLidas;
  ValoresFluxo m_valores;
  ParametrosValoresFluxo m_parametrosValores;
  // Link mode: the report lines by code and classification.
  std::map<std::pair<LONG, std::string>, DWORD> m_destinos;
  // Link mode: where an account's lines go, item by item, read once per
  // account.
  struct DestinoDoVinculo {
    WORD sinal = 0;                 // the link's sign word
    std::vector<DWORD> destinos;   // the item's line, the account's line under it
  };
  std::unordered_map<WORD, std::vector<DestinoDoVinculo>> m_vinculosLidos;
  HRESULT VinculosDaConta(WORD conta, const std::vector<DestinoDoVinculo>*& vinculos);
};

template <class CelulaDoCampo>
void CFluxoCaixa::AdicionaLinhaFluxo(CelulaDoCampo&& celulaDoCampo)
{
  m_pMontaRelatorio->InicializaLinha();
  for (const WORD campo : m_campos) {
    m_wCampoAtual = campo;
    const std::optional<CelulaFluxo> celula = celulaDoCampo(campo);
    if (celula)
      AdicionaString(celula->texto, celula->largura, false, celula->titulo);
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
}
