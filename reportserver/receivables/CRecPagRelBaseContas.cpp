// The movement report's bank-account texts: the account of a settlement
// (fields 605 and 651) and the accounting account and name of the title's
// bank account (316 and 317). The records come from the data object, which
// reads each account once for the report.
#include "reportserver/receivables/CRecPagRelBase.h"

#include "reportserver/core/TextoCampo.h"

namespace {

constexpr std::size_t FLAG_CONTA_BANCO = 164 - offsetof(_RegContaPS, flags);

// "a/b/c" of the parts that are not empty.
CString JuntaComBarra(std::initializer_list<CString> partes)
{
  CString texto;
  for (const CString& parte : partes) {
    if (parte.IsEmpty())
      continue;
    if (!texto.IsEmpty())
      texto += "/";
    texto += parte;
  }
  return texto;
}

}  // namespace

// A bank account of the chart shows its name; any other its number, name
// and agency from the bank-account register. Empty when neither is read.
CString CRecPagRelBase::TextoContaBaixa(WORD conta)
{
  if (conta == 0)
    return CString();
  _RegContaPS contabil{};
  if (m_dadosSarvo.LeContaContabil(conta, &contabil) == S_OK && contabil.flags[FLAG_CONTA_BANCO] == 'S')
    return TextoCampo(contabil.nome);
  _REG_BANCO_ps banco{};
  if (m_dadosSarvo.LeContaBancaria(conta, &banco) != S_OK)
    return CString();
  return JuntaComBarra({TextoCampo(banco.numeroConta), TextoCampo(banco.nome), TextoCampo(banco.agencia)});
}

// The text at byte 132 of the account's chart record; empty when not read.
CString CRecPagRelBase::NomeContaBaixa(WORD conta)
{
  _RegContaPS contabil{};
  if (conta == 0 || m_dadosSarvo.LeContaContabil(conta, &contabil) != S_OK)
    return CString();
  return TextoCampo(contabil.codigo);
}

// Fields 316 and 317 of the title's bank account; a failed read ends the
// report (a title without a bank account reads nothing).
HRESULT CRecPagRelBase::ContaDoTitulo(WORD campo, WORD conta, CString& texto)
{
  texto.Empty();
  if (conta == 0)
    return S_OK;
  if (campo == 316) {
    _RegContaPS contabil{};
    const HRESULT hr = m_dadosSarvo.LeContaContabil(conta, &contabil);
    if (FAILED(hr))
      return hr;
    texto = TextoCampo(contabil.codigo);
    return S_OK;
  }
  _REG_BANCO_ps banco{};
  const HRESULT hr = m_dadosSarvo.LeContaBancaria(conta, &banco);
  if (FAILED(hr))
    return hr;
  texto = TextoCampo(banco.descricao);
  return S_OK;
}
