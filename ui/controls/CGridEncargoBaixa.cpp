/*
 * Draws one row per accounting line of the owner's title list, pairs it by index with the charge
 * list, and hands a selected row back to the owner. Cells ask the owner for both lists whenever
 * they are drawn, so the grid keeps nothing but account records, in a cache that the refresh
 * message empties. The owner must therefore send that message after a change of accounts, or old
 * codes and names stay on screen.
 */
#include "ui/controls/CGridEncargoBaixa.h"

#include <cstring>

#include "framework/Formatacao.h"
#include "ui/controls/AtualizaGrid.h"
#include "ui/controls/ColunasGrade.h"

namespace {

constexpr ColunaGrade COLUNAS[] = {
    {"Conta", 0, 60, 3}, {"Nome", 0, 200, 3}, {"Valor", 2, 90, 3}, {"Utilizado", 2, 90, 3}};

template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  // strnlen stops at the field's size, so a field filled to its last byte without a terminator is
  // not read past its end.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

// The line's amount (its record is byte-packed).
CY Valor(const REG_ZR_CONTABIL& linha)
{
  CY valor{};
  valor.int64 = linha.vValor.int64;
  return valor;
}

REG_ZR_CONTABIL LinhaOuVazia(std::span<const REG_ZR_CONTABIL> linhas, ROWCOL linha)
{
  // Rows count from 1 and the lists from 0, so row 3 reads linhas[2]. Row 0 or a row past the end
  // gives a zeroed record, which lets a charge list shorter than the title list still be drawn.
  return linha >= 1 && linha <= linhas.size() ? linhas[linha - 1] : REG_ZR_CONTABIL{};
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridEncargoBaixa, CQVGridWnd)
  ON_MESSAGE(WM_ATUALIZA_GRID, OnAtualizaGridEncargo)
END_MESSAGE_MAP()

void CGridEncargoBaixa::OnInitialUpdate()
{
  SetGridID("GridEncargoBaixa");
  SetTipoSelecao(SelecaoUmaLinha);
  SetPodeMoverColunas(true);
  SetPodeMudarTamanhoColunas(true);
  SetPodeConfigurar(true);
  SetNumeroColunas(static_cast<int>(std::size(COLUNAS)));
  CQVGridWnd::OnInitialUpdate();
}

void CGridEncargoBaixa::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  DescreveColuna(COLUNAS, coluna, info);
}

LRESULT CGridEncargoBaixa::OnAtualizaGridEncargo(WPARAM bits, LPARAM n)
{
  m_contas.clear();
  // The removed-line bit is masked out before the base handler runs; the other bits pass
  // unchanged.
  return OnAtualizaGrid(bits & ~ATUALIZA_LINHA_REMOVIDA, n);
}

const _RegContaPS& CGridEncargoBaixa::Conta(WORD numero)
{
  const auto achada = m_contas.find(numero);
  if (achada != m_contas.end()) return achada->second;
  _RegContaPS conta{};
  IQVPQ_Plano* const plano = m_dono != nullptr && numero != 0 ? m_dono->GetPlano() : nullptr;
  // A failed read is cached too, so the account stays blank until the next refresh. The record is
  // zeroed again in case the failed read had filled part of it.
  if (plano == nullptr || plano->Le(numero, &conta) != S_OK) conta = _RegContaPS{};
  return m_contas.emplace(numero, conta).first->second;
}

std::optional<CString> CGridEncargoBaixa::TextoCelula(ROWCOL linha, int logica)
{
  if (m_dono == nullptr) return CString();
  const REG_ZR_CONTABIL titulo = LinhaOuVazia(m_dono->GetLinhasTitulo(), linha);
  const REG_ZR_CONTABIL encargo = LinhaOuVazia(m_dono->GetLinhasEncargo(), linha);
  switch (logica) {
    case 0: return Texto(Conta(titulo.iConta).chave);
    case 1: return Texto(Conta(titulo.iConta).nome);
    case 2: return titulo.cTipo == LINHA_PAGAR ? FormataValor(Valor(titulo)) : CString();
    // A title line of kind 3 carries the charge amount itself; for other kinds it comes from the
    // charge line at the same index.
    case 3: return FormataValor(Valor(titulo.cTipo == LINHA_DO_ENCARGO ? titulo : encargo));
    default: return std::nullopt;
  }
}

void CGridEncargoBaixa::OnLinhaSelecionada(int linha)
{
  if (linha < 1 || m_dono == nullptr) return;
  const auto titulos = m_dono->GetLinhasTitulo();
  const auto encargos = m_dono->GetLinhasEncargo();
  // Selection, unlike drawing, needs the row to exist in both lists.
  if (static_cast<std::size_t>(linha) > titulos.size() || static_cast<std::size_t>(linha) > encargos.size()) return;
  const REG_ZR_CONTABIL& titulo = titulos[static_cast<std::size_t>(linha - 1)];
  const REG_ZR_CONTABIL& encargo = encargos[static_cast<std::size_t>(linha - 1)];
  // With a charge of 0.00 on a line of 150.00 the owner gets 150.00; with a charge of 12.00 it
  // gets 12.00.
  m_dono->MostraLinha(titulo.iConta, Valor(encargo.vValor.int64 > 0 ? encargo : titulo));
}
