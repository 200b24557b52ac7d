/*
 * Wraps the apportionment dialog as a value field: lines change sign on the way in through
 * SetDados and back out through GetDados, while SetValor keeps the dialog in step with an amount
 * that drops to zero or below.
 */
#include "ui/controls/CEncargoBaixaEdit.h"

namespace {

void InverteSinais(REG_ZR_CONTABIL* linhas, WORD quantidade)
{
  for (WORD i = 0; i < quantidade; ++i) linhas[i].vValor.int64 = -linhas[i].vValor.int64;
}

}  // namespace

void CEncargoBaixaEdit::Inicializa(const CString& empresa, WORD usuario, LONG sessao, bool trava)
{
  m_empresa = empresa;
  m_usuario = usuario;
  m_sessao = sessao;
  m_dialogo.Inicializa(empresa, usuario, sessao, trava ? 1 : 0);
}

void CEncargoBaixaEdit::SetDados(WORD tipo, const CContaFin& classificacao, CContaFin encargo)
{
  InverteSinais(encargo.GetContabeis(), encargo.GetQtdeContabeis());
  m_dialogo.SetDados(tipo, classificacao, encargo);
}

void CEncargoBaixaEdit::GetDados(WORD& quantidade, std::unique_ptr<REG_ZR_CONTABIL[]>& linhas) const
{
  m_dialogo.GetDados(quantidade, linhas);
  // With no lines the count is 0, so the null array is not touched.
  InverteSinais(linhas.get(), quantidade);
}

void CEncargoBaixaEdit::SetValor(CY valor)
{
  // Nothing is left to apportion, so the dialog is reloaded with the title's lines and an empty
  // charge.
  if (valor.int64 <= 0) {
    const auto& linhas = m_dialogo.GetLinhasDoTitulo();
    CContaFin classificacao;
    classificacao.SetContabeis(static_cast<WORD>(linhas.size()), linhas.data());
    SetEstado(LIMPO);
    m_dialogo.SetDados(0, classificacao, CContaFin());
  }
  CValorConsultaEdit::SetValor(valor);
  SetEstado(VALIDADO);
}

void CEncargoBaixaEdit::OnConsulta(CConsulta*)
{
  if (m_dialogo.DoModal() == IDOK) {
    WORD quantidade = 0;
    std::unique_ptr<REG_ZR_CONTABIL[]> linhas;
    m_dialogo.GetDados(quantidade, linhas);
    CY total{};
    for (WORD i = 0; i < quantidade; ++i) total.int64 += linhas[i].vValor.int64;
    SetValor(total);
  }
  // Also runs after a cancel, which leaves the value as it was.
  SetEstado(VALIDADO);
}
