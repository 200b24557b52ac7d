/*
 * Holds one travel advance with four lists of entries, two of treasury entries and two of
 * accounting lines, and gives the total of each. The setters share one helper that appends or
 * replaces, and the totals are summed from the lists on each call. The account and the vehicle are
 * not stored but read on request through m_pDadosSarvo, which must be set before either is asked
 * for.
 */
#include "reportserver/receivables/CItemAdiantamentoViagem.h"

#include "framework/CurrencyOperadores.h"

namespace {

// Index -1 appends; any other index replaces a row that must already exist, since the vector does
// not check it.
template <class Elemento>
void Poe(std::vector<Elemento>& lista, const Elemento& elemento, LONG indice)
{
  if (indice == -1)
    lista.push_back(elemento);
  else
    lista[static_cast<std::size_t>(indice)] = elemento;
}

CY SomaLancamentos(const std::vector<tagREG_TESOURARIAPS>& lancamentos)
{
  CY total{};
  for (const tagREG_TESOURARIAPS& lancamento : lancamentos) {
    const CY valor = lancamento.valor;  // out of the packed record
    total = total + valor;
  }
  return total;
}

CY SomaLinhas(const std::vector<REG_CONTABIL_VIAGEM>& linhas)
{
  CY total{};
  for (const REG_CONTABIL_VIAGEM& linha : linhas)
    total = total + linha.vValor;
  return total;
}

}  // namespace

CItemAdiantamentoViagem& CItemAdiantamentoViagem::operator=(const CItemAdiantamentoViagem& outro)
{
  if (this == &outro)
    return *this;
  m_adiantamento = outro.m_adiantamento;
  m_tipo1 = outro.m_tipo1;
  m_tipo2 = outro.m_tipo2;
  m_tipo3 = outro.m_tipo3;
  m_tipo4 = outro.m_tipo4;
  // Only the pointer is copied, so both items read through the same object.
  m_pDadosSarvo = outro.m_pDadosSarvo;
  return *this;
}

void CItemAdiantamentoViagem::SetLancamentoTipo1(const tagREG_TESOURARIAPS& lancamento, LONG indice)
{
  Poe(m_tipo1, lancamento, indice);
}

void CItemAdiantamentoViagem::SetLancamentoTipo4(const tagREG_TESOURARIAPS& lancamento, LONG indice)
{
  Poe(m_tipo4, lancamento, indice);
}

void CItemAdiantamentoViagem::SetContabilTipo2(const REG_CONTABIL_VIAGEM& linha, LONG indice)
{
  Poe(m_tipo2, linha, indice);
}

void CItemAdiantamentoViagem::SetContabilTipo3(const REG_CONTABIL_VIAGEM& linha, LONG indice)
{
  Poe(m_tipo3, linha, indice);
}

// Here -1 has no special meaning: the index must name an existing row, as in the other three
// getters.
void CItemAdiantamentoViagem::GetLancamentoTipo1(tagREG_TESOURARIAPS* lancamento, LONG indice) const
{
  *lancamento = m_tipo1[static_cast<std::size_t>(indice)];
}

void CItemAdiantamentoViagem::GetLancamentoTipo4(tagREG_TESOURARIAPS* lancamento, LONG indice) const
{
  *lancamento = m_tipo4[static_cast<std::size_t>(indice)];
}

void CItemAdiantamentoViagem::GetContabilTipo2(REG_CONTABIL_VIAGEM* linha, LONG indice) const
{
  *linha = m_tipo2[static_cast<std::size_t>(indice)];
}

void CItemAdiantamentoViagem::GetContabilTipo3(REG_CONTABIL_VIAGEM* linha, LONG indice) const
{
  *linha = m_tipo3[static_cast<std::size_t>(indice)];
}

ULONGLONG CItemAdiantamentoViagem::ChaveTexto(const tagREG_TESOURARIAPS& lancamento)
{
  // The number sits above the 16 bits left to the date: number 5 and date 3 give 5 * 65536 + 3 =
  // 327683. The cast to DWORD keeps a negative number from spreading its sign over the upper bits.
  return (static_cast<ULONGLONG>(static_cast<DWORD>(lancamento.numero)) << 16) | lancamento.dataLancamento;
}

// Leaves the caller's text untouched when the key has none.
BOOL CItemAdiantamentoViagem::GetTexto(ULONGLONG chave, CString& texto) const
{
  const CString* const guardado = Texto(chave);
  if (guardado == nullptr)
    return FALSE;
  texto = *guardado;
  return TRUE;
}

// The pointer leads into the stored entry, so it must not be used after that entry is removed.
const CString* CItemAdiantamentoViagem::Texto(ULONGLONG chave) const
{
  const auto achado = m_textos.find(chave);
  return achado != m_textos.end() ? &achado->second : nullptr;
}

CY CItemAdiantamentoViagem::GetTotalTipo1() const { return SomaLancamentos(m_tipo1); }
CY CItemAdiantamentoViagem::GetTotalTipo2() const { return SomaLinhas(m_tipo2); }
CY CItemAdiantamentoViagem::GetTotalTipo3() const { return SomaLinhas(m_tipo3); }
CY CItemAdiantamentoViagem::GetTotalTipo4() const { return SomaLancamentos(m_tipo4); }

// Reads the ledger account whose code the advance keeps as its traveller. Without a reader it
// throws -1, where GetVeiculo throws -2, so a handler can tell the two apart.
void CItemAdiantamentoViagem::GetConta(_RegContaPS* conta) const
{
  if (m_pDadosSarvo == nullptr)
    throw -1;
  _RegContaPS lida{};
  // An answer other than S_OK may leave the record partly filled, so it is cleared and the caller
  // gets a blank account.
  if (m_pDadosSarvo->LeContaContabil(m_adiantamento.viajante, &lida) != S_OK)
    lida = _RegContaPS{};
  *conta = lida;
}

void CItemAdiantamentoViagem::GetVeiculo(REG_VEICULO* veiculo) const
{
  if (m_pDadosSarvo == nullptr)
    throw -2;
  REG_VEICULO lido{};
  // As with the account, an unsuccessful read hands back a blank record and reports no error.
  if (m_pDadosSarvo->LeVeiculo(m_adiantamento.veiculo, &lido) != S_OK)
    lido = REG_VEICULO{};
  *veiculo = lido;
}
