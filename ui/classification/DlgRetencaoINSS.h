// CDlgRetencaoINSS: "Retenção de INSS" (template 1555), the INSS withheld
// from a payment to a natural person within the monthly ceiling of the
// contribution salary. Each computed amount shows its formula in a tooltip
// (CalculoINSS.h); leaving the percentage or the salary paid by other
// companies computes again. On OK a changed percentage or salary of other
// companies is stored in the supplier's record.
//
// Amounts below 0 and a percentage above 100 are refused on OK with a
// message; nothing is stored then.
//
//   CDlgRetencaoINSS dlg;
//   dlg.Inicializa(empresa, usuario, sessao);
//   dlg.SetTitulo(titulo);
//   dlg.SetValores(teto, inssRetidoNoMes, valorBruto);
//   if (dlg.DoModal() == IDOK) { inss = dlg.GetValorINSS(); dlg.GetCFRT(&fornecedor); }
#pragma once

#include "data/CDadosSarvo.h"
#include "servers/interfaces/QVCFRT.h"
#include "ferulon/CQVEditValor.h"
#include "mfc/CDialog.h"
#include "mfc/CToolTipCtrl.h"
#include "mfc/MapaMensagens.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/classification/CalculoINSS.h"

struct HELPINFO;

class CDlgRetencaoINSS : public CDialog {
public:
  enum {
    IDD = 1555,
    IDC_FORNECEDOR = 2410,
    IDC_TITULO = 2411,
    IDC_MES = 2412,
    IDC_TETO = 2413,
    IDC_OUTRAS_EMPRESAS = 2414,
    IDC_PAGO_NO_MES = 2415,
    IDC_SALDO = 2416,
    IDC_VALOR = 2417,
    IDC_PERCENTUAL = 2418,
  };

  explicit CDlgRetencaoINSS(CWnd* pai = nullptr);

  void Inicializa(const char* empresa, WORD usuario, LONG sessao);
  void SetTitulo(const tagREG_RECPAGPS& titulo) { m_titulo = titulo; }
  void SetValores(CY teto, CY retidoNoMes, CY valorBruto);
  CY GetValorINSS() const { return m_resultado; }
  void GetCFRT(QVCFRT* fornecedor) const { *fornecedor = m_fornecedor; }

  // The tooltip of an amount field (for the tests' eyes).
  CString GetDica(UINT id);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnKillfocusCalcula();
  BOOL OnHelpInfo(HELPINFO* ajuda);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  void Calcula();
  void Mostra(CQVEditValor& campo, const CampoCalculado& calculado);

  CDadosSarvo m_dados;
  CToolTipCtrl m_dicas;
  CQVEditValor m_teto, m_outrasEmpresas, m_pagoNoMes, m_saldo, m_valor, m_percentual;
  tagREG_RECPAGPS m_titulo{};
  QVCFRT m_fornecedor{};
  CY m_tetoInformado{}, m_retidoNoMes{}, m_valorBruto{};
  CY m_resultado{};
};

// "Título: %s - Valor: %s - Valor Bruto: %s" of the two withholding dialogs.
CString TextoTituloRetencao(const tagREG_RECPAGPS& titulo, CY valorBruto);
// "%s - %s": the supplier's code and name.
CString TextoFornecedorRetencao(const QVCFRT& fornecedor);
