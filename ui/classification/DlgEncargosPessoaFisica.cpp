// A natural person's INSS and IRRF in the charges dialog: the host tells
// what was already paid and withheld in the month, the INSS and IRRF
// dialogs compute, and a supplier whose deductions changed there is stored.
#include "framework/CurrencyOperadores.h"
#include "mfc/CWinThread.h"
#include "pelmora/QVTrataErro.h"
#include "ui/classification/CamposRetencao.h"
#include "ui/classification/DlgEncargos.h"
#include "ui/classification/DlgRetencaoINSS.h"
#include "ui/classification/DlgRetencaoIR.h"

namespace {

// Asked of the host's main window: wParam the amount it fills, lParam the title.
constexpr UINT WM_INSS_RETIDO_MES = 0x807D;
constexpr UINT WM_TOTAL_PAGO_MES = 0x807E;
constexpr UINT WM_IRRF_RETIDO_MES = 0x807F;

constexpr DWORD ERRO_GRAVA_CFRT_INSS = 284084;
constexpr int LINHA_GRAVA_CFRT_INSS = 528;
constexpr DWORD ERRO_GRAVA_CFRT_IRRF = 283801;
constexpr int LINHA_GRAVA_CFRT_IRRF = 1260;

}  // namespace

bool CDlgEncargos::PessoaFisicaNoProcesso2() const
{
  return m_processo == 2 && EhPessoaFisica(m_contexto.regCFRT);
}

CY CDlgEncargos::PerguntaAoHospedeiro(UINT mensagem, tagREG_RECPAGPS& titulo) const
{
  CY valor{};
  if (CWnd* const principal = AfxGetMainWnd())
    principal->SendMessage(mensagem, reinterpret_cast<WPARAM>(&valor), reinterpret_cast<LPARAM>(&titulo));
  return valor;
}

void CDlgEncargos::GuardaFornecedor(const QVCFRT& devolvido, DWORD erro, int linha)
{
  if (!DeducoesDiferem(devolvido, m_contexto.regCFRT)) return;
  m_contexto.regCFRT = devolvido;
  const HRESULT resultado = m_dados.GravaCFRTCompleto(devolvido);
  if (FAILED(resultado))
    QVTrataErro2(resultado, erro, 200, m_contexto.szEmpresa, FONTE, linha, __DATE__ " " __TIME__);
}

void CDlgEncargos::CalculaINSSPessoaFisica()
{
  tagREG_RECPAGPS titulo = m_contexto.regTitulo;
  const CY retidoNoMes = PerguntaAoHospedeiro(WM_INSS_RETIDO_MES, titulo);
  const CY teto = TetoINSS(m_regras);
  if (!(teto > 0.0)) return;
  CDlgRetencaoINSS dialogo(m_pParentWnd);
  dialogo.Inicializa(m_empresa, m_usuario, m_sessao);
  dialogo.SetTitulo(m_contexto.regTitulo);
  dialogo.SetValores(teto, retidoNoMes, m_contexto.cyValorBruto);
  if (dialogo.DoModal() != IDOK) return;
  m_bloco.cyValor[0] = dialogo.GetValorINSS();
  QVCFRT devolvido{};
  dialogo.GetCFRT(&devolvido);
  // A supplier the INSS dialog could not read comes back zeroed: it does
  // not replace the one the origin page handed in.
  if (devolvido.numeroConta == 0) return;
  GuardaFornecedor(devolvido, ERRO_GRAVA_CFRT_INSS, LINHA_GRAVA_CFRT_INSS);
  m_contexto.regCFRT = devolvido;
}

void CDlgEncargos::CalculaIRRFPessoaFisica()
{
  const REG_REGRA_RETENCAO regraIR = RegraIRPessoaFisica(m_regras);
  const REG_REGRA_RETENCAO regraINSS = RegraINSS(m_regras);
  tagREG_RECPAGPS titulo = TituloNaDataDoEvento(m_contexto.regTitulo, regraIR.evento);
  const CY irrfRetido = PerguntaAoHospedeiro(WM_IRRF_RETIDO_MES, titulo);
  const CY totalPago = PerguntaAoHospedeiro(WM_TOTAL_PAGO_MES, titulo);
  const CY inssRetido = PerguntaAoHospedeiro(WM_INSS_RETIDO_MES, titulo) + m_valoresBloco[0].GetValor();

  CDlgRetencaoIR dialogo(this);
  dialogo.SetCFRT(m_contexto.regCFRT);
  dialogo.SetValoresIR(m_valoresIR);
  dialogo.SetTabelaProgressiva(static_cast<WORD>(m_tabela.size()), m_tabela.data());
  dialogo.SetDados(titulo, Sessao(), m_contexto.cyValorBruto, totalPago, irrfRetido, inssRetido, regraIR, regraINSS);
  QVCFRT devolvido{};
  CY base{}, percentual{}, valor{};
  if (dialogo.Executa(&devolvido, &base, &percentual, &valor) != IDOK) return;
  m_base.SetValor(base);
  m_percentual.SetValor(percentual);
  m_valorRetencao.SetValor(valor);
  dialogo.GetValoresIR(m_valoresIR);
  GuardaFornecedor(devolvido, ERRO_GRAVA_CFRT_IRRF, LINHA_GRAVA_CFRT_IRRF);
}
