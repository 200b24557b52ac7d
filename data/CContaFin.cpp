/*
 * Keeps the lines of a classification in two vectors whose size is the capacity, while separate
 * counts say how many entries are in use. Copying, replacing and comparing work on the counted
 * lines alone, so spare entries never travel to another holder. Complements sit beside them in one
 * running text, keyed by line index, that is appended to on writing and scanned from the start on
 * reading.
 */
#include "data/CContaFin.h"

#include <algorithm>

#include "data/TextoClassificacao.h"

namespace {

template <class Registro>
std::vector<Registro> CopiaLinhas(WORD quantidade, const Registro* linhas)
{
  // The getters give null for an empty vector, so a null array has to be accepted here and yields
  // no lines.
  if (!linhas || quantidade == 0)
    return {};
  return std::vector<Registro>(linhas, linhas + quantidade);
}

// Null when there is no array.
template <class Vetor>
auto Dados(Vetor& linhas)
{
  return linhas.empty() ? nullptr : linhas.data();
}

// -1 when the other's byte is lower at the first difference, 1 when higher,
// 0 when the arrays are equal.
int ComparaBytes(const void* meus, const void* outros, std::size_t tamanho)
{
  // Unsigned bytes make 0x80 and above count as high; with a size of 0 neither pointer is read, so
  // both may be null.
  const auto* a = static_cast<const unsigned char*>(meus);
  const auto* b = static_cast<const unsigned char*>(outros);
  for (std::size_t i = 0; i < tamanho; ++i)
    if (a[i] != b[i])
      return b[i] < a[i] ? -1 : 1;
  return 0;
}

}  // namespace

// Reads through the count, not the capacity: a holder with room for 10 lines and 3 in use gives a
// copy with room for 3.
CContaFin::CContaFin(const CContaFin& outro)
    : m_contabeis(CopiaLinhas(outro.m_qtdeContabeis, outro.GetContabeis())),
      m_gerenciais(CopiaLinhas(outro.m_qtdeGerenciais, outro.GetGerenciais())),
      m_qtdeContabeis(outro.m_qtdeContabeis),
      m_qtdeGerenciais(outro.m_qtdeGerenciais),
      m_data(outro.m_data),
      m_complementos(outro.m_complementos)
{
}

CContaFin& CContaFin::operator=(const CContaFin& outro)
{
  // Skipping self-assignment keeps the spare capacity, which the copy would trim.
  if (this != &outro) {
    // The line arrays are allocated in a temporary before anything here changes, so running out of
    // memory for them leaves this holder as it was.
    CContaFin copia(outro);
    m_contabeis.swap(copia.m_contabeis);
    m_gerenciais.swap(copia.m_gerenciais);
    m_qtdeContabeis = copia.m_qtdeContabeis;
    m_qtdeGerenciais = copia.m_qtdeGerenciais;
    m_data = copia.m_data;
    m_complementos = copia.m_complementos;
  }
  return *this;
}

void CContaFin::Inicializa(WORD capacidadeContabeis, WORD capacidadeGerenciais)
{
  // Emptying first makes resize create each entry anew as zeros; otherwise old lines would survive
  // in the arrays.
  Zera();
  m_contabeis.resize(capacidadeContabeis);
  m_gerenciais.resize(capacidadeGerenciais);
}

void CContaFin::Zera()
{
  // Their memory stays for the next lines: a report reads one holder per
  // document.
  m_contabeis.clear();
  m_gerenciais.clear();
  m_qtdeContabeis = 0;
  m_qtdeGerenciais = 0;
  m_data = 0;
  m_complementos.Empty();
}

void CContaFin::SetContabeis(WORD quantidade, const REG_ZR_CONTABIL* linhas)
{
  // The copy is complete before the old array goes, so `linhas` may point into this holder. The
  // count comes from the vector, so a null array gives 0 whatever `quantidade` says.
  m_contabeis = CopiaLinhas(quantidade, linhas);
  m_qtdeContabeis = static_cast<WORD>(m_contabeis.size());
}

void CContaFin::SetGerenciais(WORD quantidade, const REG_ZR_GERENCIAL* linhas)
{
  m_gerenciais = CopiaLinhas(quantidade, linhas);
  m_qtdeGerenciais = static_cast<WORD>(m_gerenciais.size());
}

void CContaFin::Aumenta(char tipo, WORD quantidade)
{
  const auto novaCapacidade = [quantidade](std::size_t atual) {
    // The sum is made in size_t and capped, because capacities are reported as WORD: 65530 + 10
    // gives 65535 instead of wrapping to 4.
    return std::min<std::size_t>(atual + quantidade, 0xFFFF);
  };
  // Only the capacity grows, not the count, and pointers taken earlier from the getters may no
  // longer be valid.
  if (tipo == 'C')
    m_contabeis.resize(novaCapacidade(m_contabeis.size()));
  else if (tipo == 'G')
    m_gerenciais.resize(novaCapacidade(m_gerenciais.size()));
}

const REG_ZR_CONTABIL* CContaFin::GetContabeis() const { return Dados(m_contabeis); }
REG_ZR_CONTABIL* CContaFin::GetContabeis() { return Dados(m_contabeis); }
const REG_ZR_GERENCIAL* CContaFin::GetGerenciais() const { return Dados(m_gerenciais); }
REG_ZR_GERENCIAL* CContaFin::GetGerenciais() { return Dados(m_gerenciais); }

CString CContaFin::GetComplemento(WORD linha) const
{
  const std::string& texto = m_complementos.Texto();
  std::size_t posicao = 0;
  while (posicao < texto.size()) {
    const std::size_t fimIndice = texto.find('\n', posicao);
    if (fimIndice == std::string::npos)
      break;
    const std::size_t fimTexto = texto.find('\r', fimIndice + 1);
    const std::size_t proxima = fimTexto == std::string::npos ? texto.size() : fimTexto + 1;
    if (LeInteiroTexto(std::string_view(texto).substr(posicao, fimIndice - posicao)) == linha)
      return CString(std::string_view(texto).substr(fimIndice + 1, proxima - fimIndice - 1));
    posicao = proxima;
  }
  return CString();
}

void CContaFin::AdicionaComplemento(WORD linha, const CString& texto)
{
  CString entrada;
  entrada.Format("%u\n", static_cast<unsigned>(linha));
  // Nothing is checked for an earlier entry of the same line, and a `texto` without its CR would
  // absorb the next entry when read back.
  m_complementos += entrada;
  m_complementos += texto;
}

void CContaFin::SetFilialPadrao(WORD filial)
{
  // Stops at the count, so spare entries keep branch 0.
  for (WORD i = 0; i < m_qtdeContabeis; ++i)
    if (m_contabeis[i].iFilial == 0)
      m_contabeis[i].iFilial = filial;
}

int CContaFin::Compara(const CContaFin& outro) const
{
  // WORDs widen to int, so the difference keeps its sign: 2 lines here against 5 in the other
  // gives 3.
  if (outro.m_qtdeContabeis != m_qtdeContabeis)
    return outro.m_qtdeContabeis - m_qtdeContabeis;
  if (outro.m_qtdeGerenciais != m_qtdeGerenciais)
    return outro.m_qtdeGerenciais - m_qtdeGerenciais;
  // Whole records are compared in memory order, so every field matters and the sign does not tell
  // which amount is larger.
  const int contabeis = ComparaBytes(GetContabeis(), outro.GetContabeis(), m_qtdeContabeis * sizeof(REG_ZR_CONTABIL));
  if (contabeis != 0)
    return contabeis;
  return ComparaBytes(GetGerenciais(), outro.GetGerenciais(), m_qtdeGerenciais * sizeof(REG_ZR_GERENCIAL));
}
