/*
 * Carries an error as a message number, a product line and a system error code, and turns it into
 * text or a message box. GetErrorMessage and ReportError both get their text from GetTexto, which
 * looks it up on demand and keeps it. CQVExceptionEx only stores its values.
 */
#include "framework/CQVException.h"

#include "framework/CopiaLimitada.h"
#include "framework/Mensagens.h"
#include "framework/Produtos.h"
#include "mfc/CWinThread.h"

CQVException::CQVException(int numeroMensagem, int linhaProduto, int erroSO)
    : m_nNumeroMensagem(numeroMensagem), m_nLinhaProduto(linhaProduto), m_nErroSO(erroSO)
{
}

CQVException::CQVException(const CString& texto, int linhaProduto, int erroSO)
    : m_nNumeroMensagem(0), m_nLinhaProduto(linhaProduto), m_nErroSO(erroSO), m_strTexto(texto)
{
}

CString CQVException::GetTexto()
{
  // An empty lookup result is not remembered as such, so the next call asks again.
  if (m_strTexto.IsEmpty())
    m_strTexto = CQVMensagem::GetTextoMensagem(m_nNumeroMensagem, m_nLinhaProduto);
  return m_strTexto;
}

BOOL CQVException::GetErrorMessage(char* texto, UINT tamanho, [[maybe_unused]] UINT* contextoAjuda)
{
  const CString mensagem = GetTexto();
  CopiaLimitada(mensagem.Texto(), texto, tamanho);
  return mensagem.IsEmpty() ? FALSE : TRUE;
}

int CQVException::ReportError(UINT estilo, [[maybe_unused]] UINT idMensagem)
{
  const CString texto = GetTexto();
  // Code 0 means that no system error is attached, and no text is fetched for it.
  const CString textoErroSO = m_nErroSO != 0 ? CQVMensagem::GetTextoErroSistema(m_nErroSO) : CString();
  // MB_ICONEXCLAMATION is made of the HAND and QUESTION bits, so this mask recognises it as well.
  if ((estilo & (MB_ICONHAND | MB_ICONQUESTION | MB_ICONASTERISK)) == 0)
    estilo |= MB_ICONEXCLAMATION;
  const CWnd* principal = AfxGetMainWnd();
  return MessageBoxA(principal != nullptr ? principal->GetSafeHwnd() : nullptr,
                     CQVMensagem::MontaTextoCaixa(texto, m_nNumeroMensagem, m_nErroSO, textoErroSO),
                     GetNomeProduto(m_nLinhaProduto), estilo);
}

CQVExceptionEx::CQVExceptionEx(int codigo, int valor2, int valor3, const CString& texto, const char* texto2, int valor4)
    : m_nCodigo(codigo), m_nValor2(valor2), m_nValor3(valor3), m_strTexto(texto), m_strTexto2(texto2), m_nValor4(valor4)
{
}
