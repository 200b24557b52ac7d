// CNotasFiscais: the invoices-with-retentions report. Kind 0 lists the
// invoices of receivable titles ("NFR"), kind 1 those of payable titles
// ("NFP"), kind 2 states the taxes withheld per beneficiary ("DRE") and
// kind 3 hands back the year's DIRF withholding return as text, with no
// report of the builder.
//
//   CNotasFiscais relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.NotasFiscais(&pedido);   // kind 3 fills bsArquivo and bsTrans
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "reportserver/accounting/ArquivoDIRF.h"
#include "reportserver/accounting/CodigosReceita.h"
#include "servers/store/TabelaAberta.h"
#include "reportserver/accounting/TitulosLidos.h"
#include "reportserver/accounting/TotaisRetencao.h"
#include "reportserver/core/CRelatorioBase.h"

// Nothing was selected.
inline constexpr HRESULT S_NOTAS_SEM_DADOS = 0x00040078;

class CNotasFiscais : public CRelatorioBase {
 public:
  HRESULT NotasFiscais(REG_VEDROLPS* pedido);

 private:
  // One invoice of the report and the titles that carry it, in the order
  // they were met.
  struct ItemNota {
    CRecPagTes::REG_NOTA nota{};
    CY destaques{};
    ImpostosRetidos impostos{};  // codes and bases repaired (kinds 2 and 3)
    std::vector<LONG> titulos;  // indexes into m_recPagTes
    bool pccAgrupado = false;   // PIS, COFINS and CSLL folded into the combined retention
  };
  // The lists of the request, each code once.
  struct ListasPedido {
    std::set<std::string> codigos;  // revenue codes; empty: any
    std::set<LONG> cfrt;            // customers/suppliers; empty: any
    std::set<LONG> tiposTitulo;     // document codes of the titles
    std::set<LONG> contas;          // accounts of the classification
    bool temTiposTitulo = false;    // each list given (even if it names nothing)
    bool temContas = false;
  };
  // Which bases without withholding a title or entry gets.
  struct BasesSemRetencao {
    bool irrf = false;
    bool demais = false;  // the combined retention, PIS, COFINS and CSLL
  };
  // A treasury entry whose taxes or bases can reach the retentions, with
  // what was read of it while its block of entries was in hand.
  struct LancamentoRetido {
    tagREG_TESOURARIAPS lancamento{};
    ImpostosRetidos impostos;  // codes and bases repaired
    CY adiantamento{};         // the values' advance amount (position 30)
    CY irrfRetido{};
    CY demaisRetidos{};        // combined retention, PIS, COFINS and CSLL withheld
    CY somaContas{};           // its lines of the listed accounts, when it declares a base with an account list
  };

  // Set-up and selection (CNotasFiscais.cpp).
  HRESULT InicializaServidores();
  REG_FILTRO_RECPAGPS FiltroTitulos() const;
  HRESULT BuscaTitulos(TitulosLidos& titulos);
  bool Retencoes() const { return m_regVEDROLPS.cTipoRelatorio >= 2; }
  bool CodigoNaLista(const std::string& codigo) const;
  bool CfrtNaLista(LONG cfrt) const;
  // A title-kind or an account list asks for the bases without withholding.
  bool ComBasesSemRetencao() const { return m_listas.temTiposTitulo || m_listas.temContas; }
  // The register's person type ('F', 'J') and register type (byte 70).
  HRESULT Pessoa(LONG cfrt, char& tipoPessoa, char& tipoCadastro);
  HRESULT TipoPessoa(LONG cfrt, char& tipoPessoa);

  // Gathering (CNotasFiscaisColeta.cpp).
  // The titles read, at the positions in `ordem`: the order their invoices are gathered.
  HRESULT ColetaNotas(const TitulosLidos& titulos, const std::vector<std::size_t>& ordem);
  std::vector<CRecPagTes::REG_NOTA> NotasDoTitulo(LONG indice);
  HRESULT GuardaNota(LONG indice, CRecPagTes::REG_NOTA nota, CY destaques);
  void GuardaNotaDasBaixas(LONG indice, std::size_t indiceNota);
  HRESULT MarcaRetencoesDaBaixa(LONG indice);
  HRESULT RetencoesDasBaixas(LONG indice);
  bool DentroDoPeriodo(WORD data) const;
  // The treasury entries a block at a time: those that can reach the
  // retentions are kept, with their values read.
  HRESULT ColetaLancamentos();
  HRESULT ConsideraLancamento(LONG indice);

  // Retention entries and totals (CNotasFiscaisRetencoes.cpp).
  HRESULT CorrigeCodigoValor();
  // An IRRF code that the code list takes.
  bool TemIrrf(const ImpostosRetidos& impostos) const;
  HRESULT AdicionaRetencoes();
  HRESULT AdicionaDaNota(std::size_t indiceNota, const ImpostoDaNota& imposto, BYTE bit, BYTE tipoData);
  HRESULT AdicionaDoLancamento(const LancamentoRetido& retido);
  WORD MesDaNotaGuardada(const tagREG_RECPAGPS& titulo, WORD dataBaixa, bool irrf, char tipoPessoa) const;
  HRESULT AdicionaRetencao(ItemRetencao item);
  HRESULT SelecionaTotais();
  // The statement and the return print from the retention entries, the
  // totals and the stored notes' deductions: the titles, invoices and
  // entries they came from go.
  void LiberaColeta();
  BYTE BitsDoTitulo(const tagREG_RECPAGPS& titulo) const;

  // Bases without withholding (CNotasFiscaisBases.cpp).
  BasesSemRetencao QuaisBases(BYTE bits, CY irrf, CY demais, char tipoPessoa) const;
  // Whether the entry declares bases without withholding at all.
  bool DeclaraBases(const tagREG_TESOURARIAPS& lancamento) const;
  // The entry's lines of the listed accounts (entry `indice` of the block in hand).
  CY SomaContasLancamento(LONG indice);
  HRESULT AdicionaBasesLancamento(const LancamentoRetido& retido);
  HRESULT AdicionaBaseCalculoLancamentos(const LancamentoRetido& retido, CY base, const char* codigo);
  HRESULT AdicionaBasesTitulos(BYTE tipoDataIrrf, BYTE tipoDataDemais);
  HRESULT AdicionaBasesNota(LONG indice, const CRecPagTes::REG_NOTA& nota, char tipoPessoa, BYTE tipoDataIrrf,
                            BYTE tipoDataDemais);
  HRESULT AdicionaBaseCalculoTitulos(LONG indice, const CRecPagTes::REG_NOTA& nota, const char* codigo,
                                     BYTE tipoData);
  HRESULT AdicionaBaseCalculo(LONG indice, const CRecPagTes::REG_NOTA& nota, const char* codigo, CY base, WORD data);
  HRESULT AdicionaBase(ItemRetencao item);

  // Kinds 0 and 1 (CNotasFiscaisLinhas.cpp).
  // Runs `trata` on each chosen field in order; its first failure ends the walk.
  HRESULT ParaCadaCampo(const std::function<HRESULT(WORD campo)>& trata);
  HRESULT ImprimeNotas();
  void ImprimeCampoNota(const ItemNota& item, WORD campo);
  HRESULT ProcessaSubordinada(const ItemNota& item);
  HRESULT ImprimeCampoTitulo(const ItemNota& item, std::size_t ordem, WORD campo);
  void RegistraProgramas();

  // Kind 2 (CNotasFiscaisDemonstrativo.cpp).
  void ImprimeDemonstrativo();
  void ImprimeDados(const CString& t0, const CString& t1, const CString& t2, const CString& t3, const CString& t4);
  void ImprimeCabecalhoBeneficiario(LONG cfrt);
  void ImprimeResumoMensal(LONG cfrt);

  // Kind 3 (CNotasFiscaisDIRF.cpp).
  HRESULT GeraDIRF(REG_VEDROLPS* pedido);
  HRESULT Declarante(DeclaranteDIRF& declarante);

  // One cell of the current line (main or subordinate).
  void Celula(WORD campo, const CString& texto, WORD largura, bool subordinada);
  void CelulaValor(WORD campo, CY valor, bool subordinada);
  void CelulaData(WORD campo, WORD data, bool subordinada);
  void CelulaLONG(WORD campo, LONG valor, bool subordinada);

  ListasPedido m_listas;
  std::vector<ItemNota> m_notas;
  std::map<std::tuple<LONG, std::string, LONGLONG>, std::size_t> m_mapNotas;  // (cfrt, number, gross) → index
  std::map<LONG, CRecPagTes::REG_FATURA> m_faturas;                           // by title index
  NotasGuardadas m_notasGuardadas;
  std::vector<ItemRetencao> m_retencoes;
  CTotaisRetencao m_totais{PeriodoTotais::Mes};
  std::vector<TotalRetencao> m_selecionados;
  std::map<std::pair<WORD, LONG>, std::string> m_numerosGuardados;  // the stored notes' numbers
  TabelaAberta<std::pair<char, char>> m_tiposPessoa;  // (person type, register type) read, by code
  std::vector<LancamentoRetido> m_lancamentos;                        // entries whose taxes or bases count
  bool m_irrfNasNotas = false;        // an invoice has an IRRF code of the list
  bool m_irrfNosLancamentos = false;  // so has a considered treasury entry
  // (customer/supplier, document text) of the legal entities' titles whose
  // invoice counted its income tax withheld.
  std::set<std::pair<LONG, std::string>> m_titulosContados;
};
