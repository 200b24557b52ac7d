/*
 * Lets the user settle with a customer's credits chosen in a dialog. The host supplies the person,
 * the settlement and the amounts through the setters; OnConsulta adds the open credits and the
 * balance read from the server, and on OK stores the chosen uses in m_escolhidos and shows the
 * dialog's total. The person must be set before the query, because both reads select by
 * m_cfrt.numeroConta. A failed read is reported and counts as no credits or a zero balance, so the
 * dialog still opens.
 */
#include "ui/controls/CCreditoEdit.h"

#include <algorithm>
#include <memory>

#include "com/BstrPtr.h"
#include "com/MemoriaTarefa.h"
#include "framework/ConverteParaBSTR.h"
#include "pelmora/QVTrataErro.h"
#include "ui/titles/CBaixaCreditoDlg.h"

namespace {

constexpr DWORD SEVERIDADE_CRIACAO = 0;
constexpr DWORD SEVERIDADE_CREDITOS = 201;
constexpr DWORD SEVERIDADE_SALDO = 200;

}  // namespace

bool CCreditoEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  // When creation fails the pointer stays null, so a later call tries again; with a server present
  // only the base's part runs.
  if (m_recPag == nullptr) {
    if (m_hWnd != nullptr) LimitText(MAXIMO_CARACTERES);
    m_escolhidos.clear();
    if (const HRESULT criado = m_recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
        FAILED(criado)) {
      QVTrataErro2(criado, ERRO_CRIACAO, SEVERIDADE_CRIACAO, empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
    } else {
      const BstrPtr bstrEmpresa(ConverteParaBSTR(empresa));
      if (const HRESULT iniciado = m_recPag->Inicializa(bstrEmpresa.get(), usuario, sessao); FAILED(iniciado))
        QVTrataErro2(iniciado, ERRO_CRIACAO, SEVERIDADE_CRIACAO, empresa, FONTE, __LINE__, __DATE__ " " __TIME__);
    }
  }
  return CValorConsultaEdit::Inicializa(empresa, usuario, sessao);
}

BOOL CCreditoEdit::EhCFRT() const
{
  const char tipo = m_cfrt.tipo;
  return tipo == 'C' || tipo == 'F' || tipo == 'R' || tipo == 'T';
}

// The person, the net value and the amount to receive are kept, so a host starting another
// settlement has to set those again where they differ.
void CCreditoEdit::LimpaDados()
{
  SetValor(WORD{0});
  m_baixa = tagREG_BAIXAPS{};
  m_escolhidos.clear();
}

void CCreditoEdit::SetDados(CY valorLiquido, CY aReceber)
{
  m_valorLiquido = valorLiquido;
  m_aReceber = aReceber;
}

// The pointer leads into m_escolhidos itself, so it holds only until the next accepted query or
// LimpaDados; null when nothing is chosen.
LONG CCreditoEdit::GetDados(LONG& quantidade, tagREG_ADIANTAMENTOSPS*& creditos)
{
  quantidade = static_cast<LONG>(m_escolhidos.size());
  creditos = m_escolhidos.empty() ? nullptr : m_escolhidos.data();
  return 0;
}

// 0 can also mean that the balance could not be read, since LeSaldo returns zero then.
void CCreditoEdit::GetInformacoesAdiantamento(int& temCredito)
{
  temCredito = LeSaldo().int64 != 0 ? 1 : 0;
}

void CCreditoEdit::Relata(HRESULT resultado, DWORD erro, DWORD severidade, int linha) const
{
  QVTrataErro2(resultado, erro, severidade, GetEmpresa(), FONTE, linha, __DATE__ " " __TIME__);
}

CY CCreditoEdit::LeSaldo()
{
  CY saldo{};
  if (m_recPag == nullptr) return saldo;
  if (const HRESULT lido = m_recPag->BuscaSaldoCreditos(m_cfrt.numeroConta, &saldo); FAILED(lido)) {
    Relata(lido, ERRO_SALDO, SEVERIDADE_SALDO, __LINE__);
    return CY{};
  }
  return saldo;
}

std::vector<REG_CREDITO_PS> CCreditoEdit::LeCreditosAbertos()
{
  std::vector<REG_CREDITO_PS> creditos;
  if (m_recPag == nullptr) return creditos;
  REG_FILTRO_CREDITOS filtro{};
  filtro.pessoa = m_cfrt.numeroConta;
  REG_QUANTIDADE_CREDITOS resposta{};
  const HRESULT contou = m_recPag->BuscaQuantidadeCreditos(filtro, &resposta);
  // Takes over the pointer array before the result is tested, so each return path below frees it.
  // BuscaCreditos needs it to locate the records counted.
  const MemoriaTarefaPtr<REG_PONTEIRO_PS> ponteiros(resposta.ponteiros.Solta());
  if (FAILED(contou)) {
    Relata(contou, ERRO_CREDITOS, SEVERIDADE_CREDITOS, __LINE__);
    return creditos;
  }
  if (resposta.quantidade <= 0) return creditos;
  creditos.resize(static_cast<std::size_t>(resposta.quantidade));
  if (const HRESULT lido =
          m_recPag->BuscaCreditos(resposta.quantidade, ponteiros.get(), creditos.data(), MODO_CREDITOS_EDICAO);
      FAILED(lido)) {
    Relata(lido, ERRO_CREDITOS, SEVERIDADE_CREDITOS, __LINE__);
    // The vector was already sized for the answer; without this the dialog would list blank
    // credits.
    creditos.clear();
    return creditos;
  }
  // Only a balance of exactly zero is dropped: of 0.00, 50.00 and 12.30, two credits remain.
  std::erase_if(creditos, [](const REG_CREDITO_PS& credito) { return credito.saldo.int64 == 0; });
  return creditos;
}

void CCreditoEdit::OnConsulta(CConsulta*)
{
  CBaixaCreditoDlg dlg;
  dlg.Inicializa(GetEmpresa(), GetUsuario(), GetSessao());
  const std::vector<REG_CREDITO_PS> creditos = LeCreditosAbertos();
  dlg.SetCreditos(static_cast<unsigned>(creditos.size()), creditos.data());
  dlg.SetSaldoFornecedor(LeSaldo());
  dlg.SetDados(m_valorLiquido, m_aReceber);
  dlg.SetCFRT(m_cfrt);
  dlg.SetBaixa(m_baixa);
  if (dlg.DoModal() == IDOK) {
    LONG quantidade = 0;
    tagREG_ADIANTAMENTOSPS* escolhidos = nullptr;
    dlg.GetCreditos(quantidade, escolhidos);
    const std::unique_ptr<tagREG_ADIANTAMENTOSPS[]> dono(escolhidos);
    // A null array or a negative count gives an empty range, which clears the earlier choice. The
    // assignment copies the records before dono deletes the array.
    m_escolhidos.assign(escolhidos, escolhidos + (escolhidos != nullptr ? std::max<LONG>(quantidade, 0) : 0));
    SetValor(dlg.GetTotalMarcado());
  }
  // Runs after a cancel as well, so the lock follows the choice now held: OK with nothing marked
  // makes the field editable again. For the exempt client the read-only state is not touched at
  // all.
  if (m_codigoCliente != CLIENTE_SEM_BLOQUEIO && m_hWnd != nullptr) SetReadOnly(m_escolhidos.empty() ? FALSE : TRUE);
}
