// CRecPagRelBase: the receivables and payables movement report (report code
// 17, builder layouts "MRE" and "MPA"): the titles the request's filter
// selects, one line each with the fields the layout chooses (title and
// register columns, customer/supplier columns, settlement summary), and
// under it the subordinate lines of its classification, origin
// installments, invoice items, occurrences and settlements laid side by
// side. Totals and grouping are the builder's.
//
//   CRecPagRelBase relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.Movimentacao(bsArquivo, bsRazaoSocial, bsModelo, &pedido);
//
// Files: CRecPagRelBase.cpp (request, selection, the title loop, the end),
// CRecPagRelBaseTitulo.cpp (fields 101-148, 301-321), CRecPagRelBaseCFRT.cpp
// (501-545), CRecPagRelBasePessoa.cpp (those columns kept per person),
// CRecPagRelBaseBaixas.cpp (601-652 summary),
// CRecPagRelBaseSubordinada.cpp (the lists and passes),
// CRecPagRelBasePassada.cpp (the fields of a pass),
// CRecPagRelBaseOrigem.cpp (the installments of the title's origin),
// CRecPagRelBaseContas.cpp (bank-account texts) and
// CRecPagRelBaseAjudantes.cpp (the title loop, on helpers' threads).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brastiel/CRelatorioInfoExtra.h"
#include "data/CContaFin.h"
#include "data/CRecPagTes.h"
#include "data/CValoresFin.h"
#include "data/RegistrosNotaFiscal.h"
#include "servers/interfaces/QVCFRT.h"
#include "data/RegistrosCFRT.h"
#include "data/RegistrosClassificacao.h"
#include "mfc/CString.h"
#include "reportserver/core/CResumoDeFiltros.h"
#include "servers/interfaces/IQVDocumentosComerciais.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

class MarcaDoArmazem;

class CRecPagRelBase : public CResumoDeFiltros {
 public:
  CRecPagRelBase();
  ~CRecPagRelBase() override;

  // The report's result: the builder's or a server's failure, 0x00040078
  // when no title is listed, else the result of the titles' read.
  HRESULT Movimentacao(BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo, REG_VEDROLPS* pRegVEDROLps);
  // `tipo` "R" or "P" (empty: no kind), `tipoData` "V" or "L".
  HRESULT ProcessaMovimentacao(const CString& tipo, const CString& tipoData, BSTR bsArquivo, BSTR bsRazaoSocial,
                               BSTR bsModelo);
  // Helpers the title loop may have (0: the request's thread alone).
  void UsaAjudantes(std::size_t quantos) { m_quantosAjudantes = quantos; }

  // A text at a fixed place of a record, up to its zero or `largura` bytes;
  // an automation string as CP1252 text.
  static CString TextoEm(const void* registro, std::size_t posicao, std::size_t largura);
  static CString TextoBstr(BSTR texto);
  // An amount of `unidades` CY units.
  static CY Moeda(LONGLONG unidades)
  {
    CY valor{};
    valor.int64 = unidades;
    return valor;
  }

 protected:
  // The title loop's blocks and helpers (CRecPagRelBaseAjudantes.h).
  struct BlocoDeTitulos;
  class Ajudantes;
  struct NomeDaPessoa;
  // Called on the report's thread before its helpers start their reads.
  virtual void AntesDosAjudantes() {}

  // An occurrence of the title with its text, taken when it was read (the
  // record's text slot is left empty).
  struct OcorrenciaLida {
    tagREG_OCORRENCIA_1_PS registro{};
    CString texto;
  };

  // What the report knows of the title in hand.
  struct TituloEmCurso {
    tagREG_RECPAGPS titulo{};
    LONG posicao = 0;
    std::vector<tagREG_BAIXAPS> baixas;  // in the server's order
    bool baixasLidas = false;
    bool autorizacaoLida = false;
    WORD dataAutorizada = 0;            // first signed entry's date
    CString autorizador;                 // last signed entry's name
    CY totalBaixasListadas{};            // settled title values of the sorted settlements
    std::optional<std::vector<OcorrenciaLida>> ocorrencias;  // read once
    std::optional<std::vector<tagREG_ASSINATURAPS>> datas;             // date list, read once
    // The value list (slot 42) as the server gives it, read once: its lines
    // and the invoices' descriptions.
    std::optional<std::vector<tagREG_VALORES_RECPAGPS>> valores;
    CString descricoesValores;
    std::optional<REG_DADOS_COBRANCA> cobranca;  // collection data (slot 30), read once
  };

  // An invoice entry of the title as the origin fields read it: 554 bytes,
  // amounts at 22, 30 and from 324 on (CRecPagRelBaseOrigem.cpp).
  struct ImagemNota {
    BYTE bytes[554];
  };
  static ImagemNota ImagemDaNota(const CRecPagTes::REG_NOTA& nota);

  // One pass of the subordinate lines: the current element of each list
  // (zeroed when none).
  struct Passada {
    int numero = 0;                      // 0: the title line
    WORD linhaContabil = 0;              // k: the accounting line of the pass
    // The current installment of the origin: its charges record (E), its
    // record (I) and the title's invoice entry (N).
    REG_ZR_NOTA_FISCAL encargos{};
    CValoresFin::REG_DEMAIS_RETENCOES parcela{};
    ImagemNota nota{};
    bool primeiraGerencial = false;      // first pass of an accounting line
    bool temContabil = false;
    REG_ZR_CONTABIL contabil{};
    REG_DADOS_CFRT conta{};
    CString complementoContabil;       // the accounting line's history complement
    bool temGerencial = false;
    REG_ZR_GERENCIAL gerencial{};
    _RegContaPS contaGerencial{};
    bool temOcorrencia = false;
    OcorrenciaLida ocorrencia;
    bool temBaixa = false;
    tagREG_BAIXAPS baixa{};
    CString itemNota;
    CString titulosNota;  // field 221, the same on every pass of the title
  };

  // Which groups of fields the layout chooses.
  struct GruposEscolhidos {
    bool origem = false;         // 201-299
    bool itemNota = false;       // 222
    bool titulosNota = false;    // 221
    bool classificacao = false;  // 401-412
    bool gerencial = false;      // 402, 404, 406, 408
    bool cfrt = false;           // 501-599 but 509 and 524
    bool ocorrenciaGeral = false;  // 137
    bool ocorrencias = false;    // 142, 143, 639
    bool complemento144 = false;
    bool complemento544 = false;
    bool numeros148 = false;
  };

  // Values of one field (CRecPagRelBase.cpp): on the title line (declared
  // on the report's first line) or on a subordinate line (declared once).
  void Poe(const void* valor, WORD tamanho, WORD tipo, bool subordinada, WORD tamanhoDeclarado, const char* detalhe);
  void PoeTexto(const CString& texto, WORD largura, bool subordinada, WORD tipo = CAMPO_TEXTO,
                const char* detalhe = "");
  void PoeMoeda(CY valor, bool subordinada);
  void PoeData(WORD data, bool subordinada);
  void PoeUShort(WORD valor, bool subordinada);
  void PoeLong(LONG valor, bool subordinada);
  void PoeTextoLivre(const CString& texto, bool subordinada);

  // Texts of dates by the company's year rule.
  CString TextoData(WORD data) const;
  CString TextoMesAno(WORD data) const;
  // "mmaa-nnnnnn" of a title's issue date and a number.
  CString Identificador(WORD emissao, LONG numero) const;
  CString NomeFilial(WORD filial, HRESULT& falha);
  HRESULT CodigoFilial(WORD filial, WORD& codigo);
  HRESULT DadosHistorico(WORD historico, REG_HISTORICO& registro);
  HRESULT TextoHistorico(WORD historico, const CString& complemento, CString& texto);
  HRESULT LeAutorizacao(TituloEmCurso& emCurso);
  HRESULT LeBaixas(TituloEmCurso& emCurso);
  HRESULT DatasDoTitulo(TituloEmCurso& emCurso, std::size_t posicao, CString& texto);
  CString Parcelas(const tagREG_RECPAGPS& titulo);
  HRESULT LeValores(TituloEmCurso& emCurso);
  HRESULT LeDadosCobranca(TituloEmCurso& emCurso, REG_DADOS_COBRANCA& dados);
  HRESULT NomeGrade(WORD grade, CString& nome);
  static WORD GradeDaBaixa(const tagREG_BAIXAPS& baixa);
  CString TextoCarteira(WORD campo, TituloEmCurso& emCurso);
  const std::vector<OcorrenciaLida>& Ocorrencias(TituloEmCurso& emCurso);
  WORD DataFinalAtraso() const;

  // The fields of the title line (one file each); S_OK, or a failure that
  // ends the report.
  HRESULT CampoTitulo(WORD campo, TituloEmCurso& emCurso);
  HRESULT CampoCFRT(WORD campo, TituloEmCurso& emCurso);
  // The register columns of a person (CRecPagRelBasePessoa.cpp): all but
  // 524 depend on the title's customer or supplier alone, so the values a
  // person's first title hands the builder are kept and handed again for
  // its next titles. `PreparaPessoa` readies the title's person (S_OK or
  // a failed read that ends the report); `ColunaCFRT` adds one field.
  HRESULT PreparaPessoa(const tagREG_RECPAGPS& titulo);
  HRESULT ColunaCFRT(WORD campo, TituloEmCurso& emCurso);
  void ConcluiPessoa(const tagREG_RECPAGPS& titulo);
  void GuardaValor(const void* valor, WORD tamanho, WORD tipo, WORD tamanhoDeclarado);
  CString NotaDaPessoa() const;
  void RetomaCfrt();
  HRESULT LeVendedor(WORD codigo, REG_VENDEDOR_CFRT& vendedor);
  REG_VENDEDOR_CFRT VendedorDoTitulo(LONG codigo);
  // The chart-of-accounts record of a customer/supplier code (fields 509
  // and 524) and the read's result, read once per code for the report.
  struct ContaDaPessoa {
    HRESULT resultado = S_OK;
    _RegContaPS conta{};
  };
  const ContaDaPessoa& ContaPessoa(LONG codigo);
  // A collection type or payment form, read once per code; nothing when
  // the read fails.
  std::optional<_REG_DOCUMENTOPS> FormaCobranca(BYTE codigo);
  HRESULT CampoResumoBaixas(WORD campo, TituloEmCurso& emCurso);
  // Bank accounts (CRecPagRelBaseContas.cpp): a settlement's account as
  // field 605 shows it and the text of field 651; the title's account for
  // fields 316 and 317 (S_OK, or a failed read that ends the report).
  CString TextoContaBaixa(WORD conta);
  CString NomeContaBaixa(WORD conta);
  HRESULT ContaDoTitulo(WORD campo, WORD conta, CString& texto);
  // The lists and passes under the title (the title line is pass 0).
  HRESULT ProcessaSubordinada(TituloEmCurso& emCurso);
  // A commercial invoice: the texts of its items (222) and the identifiers
  // of its titles (221), read once per invoice for the report (the
  // installments of one invoice share it); empty when the read fails.
  struct NotaComercial {
    std::vector<CString> itens;
    CString titulos;
  };
  const NotaComercial& NotaDoTitulo(LONG codigoMensal);
  // S_FALSE: the field has no value in a pass (SemValorNaPassada), as on
  // every pass of its kind (the title line's, or a subordinate line's).
  HRESULT CampoPassada(WORD campo, const Passada& passada, TituloEmCurso& emCurso);
  void SemValorNaPassada(WORD campo, bool subordinada);
  // The number at byte 12 of a settlement's receipt (field 646); 0 when
  // there is no such receipt.
  LONG NumeroDoRecibo(LONG recibo);
  // The origin values of the title (installments of its value list), given
  // to m_valoresOrigem and converted as the request asks; S_OK or the
  // failure that ends the report. `quantidade`: the installments.
  HRESULT PreparaOrigem(TituloEmCurso& emCurso, WORD& quantidade);
  // Installment `parcela` into the pass (its invoice entry converted).
  HRESULT PoeParcela(const tagREG_RECPAGPS& titulo, WORD parcela, Passada& passada);
  // Fields 201 to 220: the value of the pass's installment.
  void CampoOrigem(WORD campo, const Passada& passada, bool subordinada);

  REG_VEDROLPS* m_pPedido = nullptr;
  CString m_strCodigoRelatorio;
  // The request's kind of title and texts, as Prepara took them.
  CString m_strTipo;
  BSTR m_bsArquivo = nullptr;
  BSTR m_bsRazaoSocial = nullptr;
  BSTR m_bsModelo = nullptr;
  BYTE m_bFiltroGerencial = 0;
  CString m_strFiltroGerencial;
  std::set<WORD> m_portadores;
  BYTE m_bQuatroDigitos = 0;
  WORD m_wHoje = 0;
  CString m_strDataAtual;  // today as text (field 107), taken with m_wHoje
  GruposEscolhidos m_grupos;
  // The layout's chosen fields in order, each with whether the builder adds
  // it itself (an "extra information" field): asked once for the report.
  struct CampoEscolhido {
    WORD campo = 0;
    bool extra = false;
  };
  std::vector<CampoEscolhido> m_camposEscolhidos;
  // Whether each has a value in the passes of the title line [0] and of
  // the subordinate lines [1], by place: known from its first pass of each.
  enum ValorNaPassada : BYTE { VALOR_DESCONHECIDO, COM_VALOR, SEM_VALOR };
  std::vector<ValorNaPassada> m_valoresNaPassada[2];
  bool m_bDetalharBaixas = false;
  CString m_strIndiceEscolhido;
  std::vector<char> m_bufferTexto;  // the value of one text field

  // Caches of the whole report.
  std::unordered_map<std::string, CString> m_mapParcelas;
  CRecPagTes m_leitorParcelas;
  std::map<LONG, CY> m_mapValoresOriginais;
  MapaNumerosTitulo m_mapNumeros;
  const MapaNumerosTitulo* m_pNumeros = &m_mapNumeros;  // a helper's: the report's own
  std::map<BYTE, tagREG_VENCIMENTOPS> m_mapVencimentos;
  std::map<WORD, REG_HISTORICO> m_mapHistoricosTitulo;
  std::optional<LONG> m_codigoNome;
  CString m_strNomeCache;
  std::unordered_map<std::uint64_t, CString> m_mapNomes;  // by ChaveNome (code and kind of party)
  std::unordered_map<LONG, ContaDaPessoa> m_mapContasPessoa;
  LONG m_lUltimoCFRT = -1;
  QVCFRT m_cfrt{};
  // The complement of m_cfrt, in m_mapComplementosCFRT (an empty one before any is read).
  static constexpr REG_CFRT_COMPLEMENTO_ENDERECO COMPLEMENTO_VAZIO{};
  const REG_CFRT_COMPLEMENTO_ENDERECO* m_pComplementoCFRT = &COMPLEMENTO_VAZIO;
  CPonteiroCFRT m_pVendedores;  // salesmen of fields 320, 321 and 524: a register server of their own
  std::unordered_map<LONG, REG_VENDEDOR_CFRT> m_mapVendedores;  // of fields 320 and 321, by code
  std::map<WORD, CString> m_mapGrades;                // accounting grid names, by grid
  std::unordered_map<WORD, CString> m_mapDiasSemana;  // names of the week days of due dates (field 146)
  CString m_rotulosComplemento[4];
  BYTE m_bRotulosLidos = 0;
  std::unordered_map<LONG, REG_CFRT_COMPLEMENTO_ENDERECO> m_mapComplementosCFRT;  // by register code (nodes stay put)
  // The register columns of each person seen, as handed to the builder:
  // per field a count of values, then each value (size, type, declared
  // size, the bytes the builder keeps), person after person.
  struct ColunasDaPessoa {
    std::size_t inicio = 0;  // in m_colunasPessoas
    CString nota;            // the register's note (field 544's text)
  };
  std::unordered_map<LONG, ColunasDaPessoa> m_mapColunasPessoa;  // by customer/supplier code
  // The register columns the report's helpers kept, each person's as its
  // first keeper made them, for the other helpers to take instead of
  // making them again.
  class PessoasComuns {
   public:
    struct Colunas {
      std::string valores;
      ColunasDaPessoa pessoa;  // from the start of `valores`
    };
    void Guarda(LONG codigo, std::string_view valores, const CString& nota);
    // The person's, while this lives; null when none were kept.
    const Colunas* Busca(LONG codigo) const;

   private:
    mutable std::mutex mutex_;
    std::unordered_map<LONG, Colunas> colunas_;
  };
  PessoasComuns* m_pPessoasComuns = nullptr;  // a helper's: its helpers' common ones
  std::string m_colunasPessoas;
  const ColunasDaPessoa* m_pPessoaRepetida = nullptr;  // of the title in hand, when kept
  const char* m_pValoresRepetidos = nullptr;            // its values: m_colunasPessoas or the common ones
  std::size_t m_proximaColuna = 0;                     // the next field's values, from m_pValoresRepetidos
  std::optional<ColunasDaPessoa> m_pessoaEmGravacao;   // being kept from the title in hand
  bool m_bGravaValores = false;                        // Poe keeps what it hands the builder
  std::map<WORD, std::optional<REG_CFRT_COMPLEMENTO>> m_mapTextosLivres;  // by complement code
  std::map<BYTE, std::optional<_REG_DOCUMENTOPS>> m_mapFormasCobranca;    // collection types and payment forms
  CValoresFin m_valoresOrigem;  // installments, charges and invoices of the title in hand
  CInterfacePtr<IQVDocumentosComerciais, IID_IQVDocumentosComerciais> m_pNotas;
  std::map<LONG, NotaComercial> m_mapNotas;  // by the invoice's monthly code
  // A treasury server of the receipts' own, created at the first receipt.
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_pTesourariaRecibos;
  BYTE m_bTesourariaRecibosTentada = 0;
  BYTE m_bNotasProntas = 0;
  // The title loop's helpers, when it has them: their threads end on their
  // own once the titles are done, and are waited for with the report.
  std::unique_ptr<Ajudantes> m_pAjudantes;
  static std::size_t AjudantesDaMaquina();
  std::size_t m_quantosAjudantes = AjudantesDaMaquina();
  // The store as before the request's first read: the helpers' lines are
  // kept only when nothing was committed from then to the end of their reads.
  std::unique_ptr<MarcaDoArmazem> m_pMarca;
  bool m_bRefazSemAjudantes = false;  // something was committed meanwhile

 private:
  // The title loop spread over helpers (CRecPagRelBaseAjudantes.cpp): each
  // a report object of its own (servers, caches, builder) on a thread of
  // its own, readied like the report (PreparaAjudante), making the lines of
  // one block of titles after another (ProcessaBloco); the report's builder
  // takes each block's lines in the titles' order.
  HRESULT PreparaAjudante(const CRecPagRelBase& principal);
  HRESULT ProcessaBloco(BlocoDeTitulos& bloco);
  // The block's lines made on the report's thread, the name `nome` kept
  // from the titles before it.
  HRESULT RefazBloco(const BlocoDeTitulos& bloco, const NomeDaPessoa& nome);
  // The title at `posicao` among the report's; `algumListado` set when listed.
  HRESULT ProcessaNaPosicao(const tagREG_RECPAGPS& titulo, std::size_t posicao, bool& algumListado);
  // The titles are read TITULOS_POR_LEITURA at a time: those from
  // `inicio` into `titulos`; `lidos` keeps the first result that was
  // neither S_OK nor a failure.
  static constexpr std::size_t TITULOS_POR_LEITURA = 4096;
  HRESULT LeTitulos(const std::vector<REG_PONTEIRO_PS>& ponteiros, std::size_t inicio,
                    std::vector<tagREG_RECPAGPS>& titulos, HRESULT& lidos);
  // Every title into lines, the first read already in `titulos`: S_OK, or
  // the result that ends the report.
  HRESULT ProcessaTitulos(const std::vector<REG_PONTEIRO_PS>& ponteiros, std::vector<tagREG_RECPAGPS>& titulos,
                          HRESULT& lidos, bool& algumListado);

  HRESULT Prepara(const CString& tipo, BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo);
  void MontaFiltro(REG_FILTRO_RECPAGPS& filtro) const;
  void NotaCamposEscolhidos();
  bool TituloSelecionado(const tagREG_RECPAGPS& titulo);
  HRESULT ProcessaTitulo(TituloEmCurso& emCurso, bool& listado);
  void ConfereBaixaUnica(tagREG_RECPAGPS& titulo);
  HRESULT AdicionaColunas(TituloEmCurso& emCurso);
  void Termina();
  void CriaServidorNotas();
};
