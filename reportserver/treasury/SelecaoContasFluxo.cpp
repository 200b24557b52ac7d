/*
 * Reads the account list into a set once, then answers by lookup whether an account passes; a last
 * line without a line feed counts too.
 */
#include "reportserver/treasury/SelecaoContasFluxo.h"

#include <cstdlib>
#include <string>

SelecaoContasFluxo::SelecaoContasFluxo(const CString& contas, bool filtro, bool somenteListadas)
    : m_filtro(filtro), m_somenteListadas(somenteListadas)
{
  const std::string texto(static_cast<const char*>(contas), static_cast<std::size_t>(contas.GetLength()));
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos)
      fim = texto.size();
    m_contas.insert(static_cast<WORD>(std::atol(texto.substr(inicio, fim - inicio).c_str())));
    inicio = fim + 1;
  }
}

bool SelecaoContasFluxo::Passa(WORD conta) const
{
  const bool listada = m_contas.contains(conta);
  // An empty keeping list lets every account pass, not none.
  return m_somenteListadas && !m_contas.empty() ? listada : !listada;
}
