/*
 * Computes the INSS to withhold from one payment, from the ceiling, the amount withheld in the
 * month and the gross value that the caller supplies. Opening the dialog reads the title's
 * supplier, whose percentage and salary from other companies fill the editable fields, and
 * computes at once. Leaving either field feeds the screen values through CalculaINSS again and
 * redisplays the amounts with their formulas. OK validates, recomputes, stores a changed supplier
 * and keeps the result for reading after the window closes. The data access, the title and the
 * values therefore have to be set before DoModal.
 */
#include "ui/classification/DlgRetencaoINSS.h"

#include <cstring>

#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ui/Ajuda.h"
#include "ferulon/InicializaFerulon.h"
#include "mfc/CDataExchange.h"
#include "ui/classification/CamposRetencao.h"
#include "win32/MessageBox.h"

CString TextoTituloRetencao(const tagREG_RECPAGPS& titulo, CY valorBruto)
{
  // The title number may occupy its whole array without a terminator, hence the bounded length.
  const CString numero(titulo.numeroTitulo, static_cast<int>(strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo)));
  const CString valor = FormataValorDecimais(titulo.valorTitulo, 2);
  const CString bruto = FormataValorDecimais(valorBruto, 2);
  CString texto;
  texto.Format("Título: %s - Valor: %s - Valor Bruto: %s", static_cast<const char*>(numero),
               static_cast<const char*>(valor), static_cast<const char*>(bruto));
  return texto;
}

CString TextoFornecedorRetencao(const QVCFRT& fornecedor)
{
  CString texto;
  texto.Format("%s - %s", GetCampoTexto(fornecedor, CFRT_CODIGO), GetCampoTexto(fornecedor, CFRT_NOME));
  return texto;
}

BEGIN_MESSAGE_MAP(CDlgRetencaoINSS, CDialog)
  ON_EN_KILLFOCUS(IDC_PERCENTUAL, OnKillfocusCalcula)
  ON_EN_KILLFOCUS(IDC_OUTRAS_EMPRESAS, OnKillfocusCalcula)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CDlgRetencaoINSS::CDlgRetencaoINSS(CWnd* pai) : CDialog(IDD, pai) { InicializaFerulon(); }

// Has to precede DoModal, because OnInitDialog already reads the supplier through m_dados.
void CDlgRetencaoINSS::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_dados.Inicializa(empresa, usuario, sessao);
  m_dados.SetMostraErro(TRUE);
}

void CDlgRetencaoINSS::SetValores(CY teto, CY retidoNoMes, CY valorBruto)
{
  m_tetoInformado = teto;
  m_retidoNoMes = retidoNoMes;
  m_valorBruto = valorBruto;
}

void CDlgRetencaoINSS::DoDataExchange(CDataExchange* pDX)
{
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TETO, m_teto);
  DDX_Control(pDX, IDC_OUTRAS_EMPRESAS, m_outrasEmpresas);
  DDX_Control(pDX, IDC_PAGO_NO_MES, m_pagoNoMes);
  DDX_Control(pDX, IDC_SALDO, m_saldo);
  DDX_Control(pDX, IDC_VALOR, m_valor);
  DDX_Control(pDX, IDC_PERCENTUAL, m_percentual);
}

BOOL CDlgRetencaoINSS::OnInitDialog()
{
  // The base call runs DoDataExchange, which attaches the edit members to their controls; the
  // settings below need them attached.
  CDialog::OnInitDialog();
  m_dicas.Create(this);
  for (CQVEditValor* campo : {&m_teto, &m_outrasEmpresas, &m_pagoNoMes, &m_saldo, &m_valor}) {
    campo->SetInteiros(8);
    campo->SetDecimais(2);
    // The tools are registered with empty text so that Mostra has something to update once the
    // formulas are known.
    m_dicas.AddTool(campo, "");
  }
  m_percentual.SetInteiros(3);
  m_percentual.SetDecimais(2);
  m_dicas.Activate(TRUE);

  // The key comes from the title, so SetTitulo must have been called. The record read here is also
  // what GetCFRT hands back.
  m_dados.LeCFRT(static_cast<DWORD>(m_titulo.clienteFornecedor), &m_fornecedor);
  GetDlgItem(IDC_FORNECEDOR)->SetWindowText(TextoFornecedorRetencao(m_fornecedor));
  GetDlgItem(IDC_TITULO)->SetWindowText(TextoTituloRetencao(m_titulo, m_valorBruto));
  char mes[16] = {};
  MesAnoParaString(DataParaMesAno(m_titulo.emissao), mes, TRUE);
  GetDlgItem(IDC_MES)->SetWindowText(mes);
  // Both fields are filled before Calcula, which takes its input from the controls and not from
  // the supplier record.
  m_outrasEmpresas.SetValor(GetCampoCY(m_fornecedor, CFRT_SALARIO_OUTRAS_EMPRESAS));
  m_percentual.SetValor(GetCampoCY(m_fornecedor, CFRT_PERCENTUAL_INSS));
  Calcula();
  return TRUE;
}

void CDlgRetencaoINSS::Mostra(CQVEditValor& campo, const CampoCalculado& calculado)
{
  campo.SetValor(calculado.valor);
  m_dicas.UpdateTipText(calculado.dica, &campo);
}

void CDlgRetencaoINSS::Calcula()
{
  const DadosINSS dados{m_tetoInformado, m_outrasEmpresas.GetValor(), m_retidoNoMes, m_percentual.GetValor(),
                        m_valorBruto};
  // The amount shown as paid in the month is also an input, and the result then overwrites that
  // field, so each calculation starts from what the previous one displayed.
  const CalculoINSS calculo = CalculaINSS(dados, m_pagoNoMes.GetValor());
  Mostra(m_teto, calculo.teto);
  Mostra(m_pagoNoMes, calculo.pagoNoMes);
  Mostra(m_saldo, calculo.saldo);
  Mostra(m_valor, calculo.valorReter);
}

void CDlgRetencaoINSS::OnKillfocusCalcula() { Calcula(); }

CString CDlgRetencaoINSS::GetDica(UINT id)
{
  CString texto;
  m_dicas.GetText(texto, GetDlgItem(static_cast<int>(id)));
  return texto;
}

void CDlgRetencaoINSS::OnOK()
{
  const CY outras = m_outrasEmpresas.GetValor();
  const CY percentual = m_percentual.GetValor();
  // The limits themselves are accepted: 0 and 100 pass, 100.01 does not. A refusal returns without
  // EndDialog, so the dialog stays open with what was typed.
  if (outras < 0.0 || percentual < 0.0 || percentual > 100.0) {
    MessageBoxA(m_hWnd, "O percentual de retenção deve estar entre 0 e 100% e o salário de outras empresas não pode ser negativo.",
                "Sarvo Financeiro", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Pressing Enter triggers OK without moving the focus, so the field being edited may not have
  // caused a calculation yet.
  Calcula();
  // The record is written only if one of the two inputs differs from what was read; confirming
  // unchanged values stores nothing.
  if (outras != GetCampoCY(m_fornecedor, CFRT_SALARIO_OUTRAS_EMPRESAS) ||
      percentual != GetCampoCY(m_fornecedor, CFRT_PERCENTUAL_INSS)) {
    SetCampoCY(m_fornecedor, CFRT_SALARIO_OUTRAS_EMPRESAS, outras);
    SetCampoCY(m_fornecedor, CFRT_PERCENTUAL_INSS, percentual);
    m_dados.GravaCFRTCompleto(m_fornecedor);
  }
  // Copied to a member because the edit control's window no longer exists when the caller asks for
  // the value after DoModal.
  m_resultado = m_valor.GetValor();
  EndDialog(IDOK);
}

BOOL CDlgRetencaoINSS::PreTranslateMessage(MSG* msg)
{
  // The tooltip control learns of mouse movement over the fields through the messages relayed
  // here; without this the formulas would not appear.
  m_dicas.RelayEvent(msg);
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgRetencaoINSS::OnHelpInfo(HELPINFO* ajuda)
{
  MostraAjuda(ajuda, "ZR");
  return TRUE;
}
