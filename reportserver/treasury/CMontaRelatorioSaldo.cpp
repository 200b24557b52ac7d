/*
 * Computes running balances by walking report lines that are already sorted and overwriting their
 * balance fields. The setters and the opening balances must be in place before OnDepoisOrdenacao
 * runs, since it works from them alone. Amounts are read from the lines as text, added up as CY
 * and written back as text. Account names are the keys, trimmed the same way when stored and when
 * looked up.
 */
#include "reportserver/treasury/CMontaRelatorioSaldo.h"

#include <algorithm>
#include <array>

#include "framework/Conversoes.h"
#include "framework/CurrencyOperadores.h"

namespace {

constexpr WORD TAMANHO_TEXTO = 512;

std::string SemBrancosADireita(std::string texto)
{
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  texto.erase(texto.find_last_not_of(' ') + 1);
  return texto;
}

}  // namespace

CMontaRelatorioSaldo::CMontaRelatorioSaldo(WORD colunas) : m_wColunas(colunas), m_camposSaldo(colunas, 0) {}

WORD CMontaRelatorioSaldo::SetCampoSaldoAnterior(WORD coluna, WORD campo)
{
  if (coluna >= m_wColunas)
    return m_wColunas;
  // The first call creates a table of zeros, and from then on CampoAnterior ignores
  // m_wCampoAnteriorPadrao, even for column 0.
  if (!m_camposAnterior)
    m_camposAnterior.emplace(m_wColunas, 0);
  (*m_camposAnterior)[coluna] = campo;
  return coluna;
}

void CMontaRelatorioSaldo::SetCampoSaldo(WORD coluna, WORD campo)
{
  if (coluna < m_wColunas)
    m_camposSaldo[coluna] = campo;
}

void CMontaRelatorioSaldo::AdicionaSaldoInicial(const CString& conta, WORD coluna, CY valor)
{
  if (coluna >= m_wColunas)
    return;
  std::vector<CY>& saldos = m_saldosIniciais[SemBrancosADireita(conta.Texto())];
  // Gives the account an entry for each column, zero where none was set, so the walk can index
  // them all. A second call for the same column replaces the amount.
  saldos.resize(m_wColunas);
  saldos[coluna] = valor;
}

WORD CMontaRelatorioSaldo::CampoAnterior(WORD coluna) const
{
  if (m_camposAnterior)
    return (*m_camposAnterior)[coluna];
  return coluna == 0 ? m_wCampoAnteriorPadrao : 0;
}

CString CMontaRelatorioSaldo::TextoDaLinha(int linha, WORD campo) const
{
  // One zero byte more than the limit passed on, so the text is terminated even if all 512 are
  // filled.
  std::array<char, TAMANHO_TEXTO + 1> texto{};
  if (campo == 0 || !GetValorLinha(linha, campo, texto.data(), TAMANHO_TEXTO))
    return CString();
  return CString(texto.data());
}

void CMontaRelatorioSaldo::EscreveValor(int linha, WORD campo, CY valor)
{
  CString texto;
  ConverteParaString(valor, &texto);
  const std::string& bytes = texto.Texto();
  SetValorLinha(linha, campo, bytes.c_str(), static_cast<WORD>(bytes.size() + 1));
}

void CMontaRelatorioSaldo::OnDepoisOrdenacao(int linhas)
{
  const bool movimento = (m_wCampoCredito != 0 && EhCampoDisplay(m_wCampoCredito)) ||
                         (m_wCampoDebito != 0 && EhCampoDisplay(m_wCampoDebito));
  const bool algumSaldo = std::ranges::any_of(m_camposSaldo, [this](WORD campo) {
    return campo != 0 && EhCampoDisplay(campo);
  });
  if (linhas < 1 || !EhCampoDisplay(m_wCampoConta) || !movimento || !algumSaldo)
    return;
  // A copy: every call starts again from the opening balances.
  std::map<std::string, std::vector<CY>> saldos = m_saldosIniciais;
  for (int linha = std::max<LONG>(m_lPrimeiraLinha, 0); linha < linhas; ++linha) {
    const auto conta = saldos.find(SemBrancosADireita(TextoDaLinha(linha, m_wCampoConta).Texto()));
    if (conta == saldos.end())
      continue;
    for (WORD coluna = 0; coluna < m_wColunas; ++coluna) {
      CY& saldo = conta->second[coluna];
      // Must come before the movement is applied. From 100, a credit of 30 and a debit of 10 write
      // 100 here and 120 in the balance field.
      if (const WORD anterior = CampoAnterior(coluna); anterior != 0)
        EscreveValor(linha, anterior, saldo);
      CY valor{};
      if (const CString credito = TextoDaLinha(linha, m_wCampoCredito); !credito.IsEmpty() &&
                                                                         ConverteParaCY(credito, &valor) == S_OK)
        saldo += valor;
      if (const CString debito = TextoDaLinha(linha, m_wCampoDebito); !debito.IsEmpty() &&
                                                                       ConverteParaCY(debito, &valor) == S_OK)
        saldo = saldo - valor;
      if (m_camposSaldo[coluna] != 0)
        EscreveValor(linha, m_camposSaldo[coluna], saldo);
    }
  }
}
