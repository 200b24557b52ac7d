#include "ferulon/CQVGridWnd.h"

#include <cstdlib>
#include <string>

#include "mfc/CWinThread.h"

namespace {

constexpr char ENTRADA_ORDEM[] = "Ordem";
constexpr char ENTRADA_LARGURAS[] = "Larguras";

// "a,b,c" of numbers.
std::vector<int> LeNumeros(const CString& texto)
{
  std::vector<int> numeros;
  const std::string s(static_cast<const char*>(texto));
  std::size_t inicio = 0;
  while (inicio < s.size()) {
    const std::size_t fim = s.find(',', inicio);
    numeros.push_back(std::atoi(s.substr(inicio, fim - inicio).c_str()));
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
  return numeros;
}

CString EscreveNumeros(const std::vector<int>& numeros)
{
  CString texto;
  for (std::size_t i = 0; i < numeros.size(); ++i) {
    CString numero;
    numero.Format(i == 0 ? "%d" : ",%d", numeros[i]);
    texto += numero;
  }
  return texto;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQVGridWnd, CGXGridWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void CQVGridWnd::OnDestroy()
{
  GravaGridNoRegistry();
  Default();
}

void CQVGridWnd::OnInitialUpdate()
{
  ColocaColunas();
  LeGridDoRegistry();
}

void CQVGridWnd::ColocaColunas()
{
  m_informacoes.assign(static_cast<std::size_t>(m_numeroColunas), CQVInformacaoColuna{});
  SetColCount(static_cast<ROWCOL>(m_numeroColunas));
  for (int i = 0; i < m_numeroColunas; ++i) {
    CQVInformacaoColuna& info = m_informacoes[static_cast<std::size_t>(i)];
    GetInformacaoColuna(i, info);
    const ROWCOL coluna = static_cast<ROWCOL>(i + 1);
    SetValueRange(CGXRange(0, coluna), info.m_strTitulo);
    SetColWidth(coluna, coluna, info.m_nLargura);
    HideCols(coluna, coluna, info.m_bMostrada == 0);
  }
}

void CQVGridWnd::ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo)
{
  CGXGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
  if (linha == 0 || coluna == 0) return;
  const int logica = GetIndiceColuna(GetValueRowCol(0, coluna));
  if (logica >= 0)
    estilo->SetHorizontalAlignment(static_cast<UINT>(m_informacoes[static_cast<std::size_t>(logica)].m_nAlinhamento));
}

int CQVGridWnd::GetIndiceColuna(const char* titulo) const
{
  for (std::size_t i = 0; i < m_informacoes.size(); ++i)
    if (m_informacoes[i].m_strTitulo == titulo) return static_cast<int>(i);
  return -1;
}

int CQVGridWnd::GetLinhaSelecionada() const
{
  CRowColArray inicios, fins;
  if (GetSelectedRows(inicios, fins) > 0) return static_cast<int>(inicios.back());
  ROWCOL linha = 0, coluna = 0;
  return GetCurrentCell(linha, coluna) ? static_cast<int>(linha) : 0;
}

int CQVGridWnd::GetLinhasSelecionadas(CDWordArray& linhas) const
{
  linhas.RemoveAll();
  CRowColArray inicios, fins;
  GetSelectedRows(inicios, fins);
  for (std::size_t i = 0; i < inicios.size(); ++i)
    for (ROWCOL l = inicios[i]; l <= fins[i]; ++l) linhas.Add(l);
  return linhas.GetSize();
}

void CQVGridWnd::SelecionaLinha(int linha, int)
{
  if (linha < 1 || static_cast<ROWCOL>(linha) > GetRowCount()) return;
  SelectRange(CGXRange(static_cast<ROWCOL>(linha), 1, static_cast<ROWCOL>(linha), GetColCount()));
  SetCurrentCell(static_cast<ROWCOL>(linha), 1);
}

CString CQVGridWnd::SecaoConfiguracao() const { return CString(SECAO_CONFIGURACAO) + "\\" + m_id; }

// The saved order is the logical column shown at each place; a saved
// configuration of another number of columns is ignored.
void CQVGridWnd::LeGridDoRegistry()
{
  CWinApp* const aplicacao = AfxGetApp();
  if (aplicacao == nullptr || m_id.IsEmpty()) return;
  const std::vector<int> ordem = LeNumeros(aplicacao->GetProfileString(SecaoConfiguracao(), ENTRADA_ORDEM, ""));
  const std::vector<int> larguras = LeNumeros(aplicacao->GetProfileString(SecaoConfiguracao(), ENTRADA_LARGURAS, ""));
  const auto n = static_cast<std::size_t>(m_numeroColunas);
  if (ordem.size() != n || larguras.size() != n) return;
  for (std::size_t lugar = 0; lugar < n; ++lugar) {
    const int logica = ordem[lugar];
    if (logica < 0 || static_cast<std::size_t>(logica) >= n) return;
    // Bring the column to its place: find where it stands now.
    for (ROWCOL c = static_cast<ROWCOL>(lugar + 1); c <= GetColCount(); ++c)
      if (GetIndiceColuna(GetValueRowCol(0, c)) == logica) {
        if (c != lugar + 1) MoveCols(c, c, static_cast<ROWCOL>(lugar + 1));
        break;
      }
  }
  for (std::size_t lugar = 0; lugar < n; ++lugar) {
    const auto coluna = static_cast<ROWCOL>(lugar + 1);
    SetColWidth(coluna, coluna, larguras[lugar]);
  }
}

void CQVGridWnd::GravaGridNoRegistry()
{
  CWinApp* const aplicacao = AfxGetApp();
  if (aplicacao == nullptr || m_id.IsEmpty() || !m_gravar) return;
  std::vector<int> ordem, larguras;
  for (ROWCOL c = 1; c <= GetColCount(); ++c) {
    ordem.push_back(GetIndiceColuna(GetValueRowCol(0, c)));
    larguras.push_back(GetColWidth(c));
  }
  aplicacao->WriteProfileString(SecaoConfiguracao(), ENTRADA_ORDEM, EscreveNumeros(ordem));
  aplicacao->WriteProfileString(SecaoConfiguracao(), ENTRADA_LARGURAS, EscreveNumeros(larguras));
}
