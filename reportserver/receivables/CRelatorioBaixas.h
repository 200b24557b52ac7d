// CRelatorioBaixas: the settlements report (report code 8, builder layouts
// "BRE" for receivables and "BPA" for payables): one line per settlement
// dated in the period, with the columns of the settlement, its title, the
// title's complements, the title's origin (its installments) and the
// classification of title and settlement that the layout chooses; several
// installments or classification lines add subordinate lines.
//
//   CRelatorioBaixas relatorio;
//   relatorio.Inicializa(empresa, usuario, sessao);
//   HRESULT hr = relatorio.Baixas(pedido.bsArquivo, pedido.bsRazaoSocial, pedido.bsModelo, &pedido);
#pragma once

#include <vector>

#include "data/CContaFin.h"
#include "data/CDadosSarvo.h"
#include "data/CValoresFin.h"
#include "mfc/CString.h"
#include "reportserver/core/CRelatorioBase.h"
#include "servers/interfaces/RegistroRelatorio.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// No title or no settlement in the period: nothing printed.
inline constexpr HRESULT S_SEM_BAIXAS = static_cast<HRESULT>(0x00040078);

class CRelatorioBaixas : public CRelatorioBase {
 public:
  // 0 at once for a cTipoRelatorio other than 1 (receivables) or 2
  // (payables); else the run's result. Works on a copy of the request: the
  // period the builder lists fills its missing ends there.
  HRESULT Baixas(BSTR bsArquivo, BSTR bsRazaoSocial, BSTR bsModelo, REG_VEDROLPS* pRegVEDROLps);

  // The whole run: 0, S_SEM_BAIXAS, or the first failure (then no file is
  // written).
  HRESULT BuscaTitulos();
  // The 127 columns, in ascending number (CRelatorioBaixasColunas.cpp).
  void CamposDoRelatorio();

  // Each fills one column of the current line when it is its own and
  // answers 0, or the failure that ends the run (CRelatorioBaixasColunas.cpp).
  HRESULT ImprimeDadosBaixa(LONG indice, WORD campo, bool subordinada);
  HRESULT ImprimeDadosTitulo(LONG indice, WORD campo, bool subordinada);
  HRESULT ImprimeDadosComplemento(LONG indice, WORD campo, bool subordinada);
  HRESULT ImprimeDadosOrigem(LONG indice, WORD parcela, WORD campo);
  HRESULT ImprimeDadosClassificacao(LONG indice, WORD linha, WORD campo);

  HRESULT BuscaValores(const tagREG_RECPAGPS& titulo);
  HRESULT BuscaContas(const tagREG_RECPAGPS& titulo, const tagREG_BAIXAPS& baixa);

  // The request as the run uses it (after the period's defaults).
  const REG_VEDROLPS& Pedido() const { return m_regVEDROLPS; }

 protected:
  bool EhPagar() const { return m_strCodigoRelatorio == "BPA"; }

 private:
  HRESULT PreparaMontaRelatorio();
  HRESULT LeMestre();
  void PreparaIndice();
  // The groups of columns the layout chooses that read more of the title.
  struct Colunas {
    bool origem = false;         // 301-399: its installments
    bool classificacao = false;  // 501-599: its and the settlement's classification
  };
  HRESULT ImprimeBaixas(const Colunas& colunas);
  HRESULT ImprimeBaixasDoTitulo(const tagREG_RECPAGPS& titulo, WORD fimBaixas, const Colunas& colunas);
  HRESULT TituloDoRepresentante(const tagREG_RECPAGPS& titulo, bool& entra);
  HRESULT ImprimeBaixa(LONG indice, const Colunas& colunas);
  HRESULT ImprimeColunas(LONG indice, WORD linha, const Colunas& colunas);
  void ComandosDeClique();
  WORD QuantidadeLinhasClassificacao() const;

  // The settlement `indice` of the title being printed, and the title.
  const tagREG_BAIXAPS& Baixa(LONG indice) const { return m_baixas[static_cast<std::size_t>(indice)]; }
  const tagREG_RECPAGPS& TituloDaBaixa(LONG /*indice*/) const { return m_titulo; }
  // Column helpers: the value set on the current line (null on subordinate
  // lines of the columns that repeat only on the main line).
  void Texto(WORD campo, const CString& texto);
  void Moeda(WORD campo, CY valor);
  void Data(WORD campo, WORD data);
  void Numero16(WORD campo, WORD numero);
  void Numero32(WORD campo, LONG numero);
  // Column 131 and 222: the text of an accounting-integration number.
  HRESULT TextoIntegracao(WORD numero, CString& texto);
  // Columns 229 and 230: the common date of the title's signatures.
  HRESULT DataAssinaturas(const tagREG_RECPAGPS& titulo, std::size_t posicao, CString& texto);
  CString NomeIndice(BYTE indice) const;
  CString DataTexto(WORD data) const;
  CString VencimentoTexto(const tagREG_RECPAGPS& titulo, bool mesAno);

  CString m_strArquivo;
  CString m_strRazaoSocial;
  CString m_strModelo;
  CString m_strCodigoRelatorio;
  CDadosSarvo m_dadosRelatorio;
  REG_MESTRE_RECPAGPS m_mestre{};
  // The title being printed and its settlements in the period, in their
  // order; the lines are printed as each title is read, so the run holds
  // one title's settlements at a time.
  tagREG_RECPAGPS m_titulo{};
  std::vector<tagREG_BAIXAPS> m_baixas;
  LONG m_lBaixasImpressas = 0;
  WORD m_wQtdeLinhas = 0;
  WORD m_wQtdeLinhasClassificacao = 0;
  CValoresFin m_valores;
  CContaFin m_contas;
  DWORD m_dwChaveSaldo = 0;
  CY m_cySaldo{};
};
