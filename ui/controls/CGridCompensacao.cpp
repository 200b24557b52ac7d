/*
 * Shows titles paired with their settlements, both held by the owning dialog. One column table
 * serves both kinds of grid; the type letter set at construction selects the list the dialog reads
 * from and is passed on when the fields are composed.
 */
#include "ui/controls/CGridCompensacao.h"

#include "servers/interfaces/QVCFRT.h"
#include "ui/controls/CamposCompensacao.h"
#include "ui/controls/GradeConsulta.h"
#include "ui/titles/DlgCompensacao.h"

namespace {

struct DescricaoColuna {
  const char* titulo;  // null: the grid's own first title
  int alinhamento;
  int largura;
};

constexpr DescricaoColuna COLUNAS[CGridCompensacao::NUMERO_COLUNAS] = {
    {nullptr, 0, 180},          {"CPF/CNPJ", 0, 100},     {"No. Título", 0, 80},
    {"Emissão", 1, 70},         {"Vcto.", 1, 70},         {"Vlr. Título", 2, 80},
    {"Valor Baixado", 2, 80},   {"Total Compensado", 2, 100},
};

}  // namespace

void CGridCompensacao::OnInitialUpdate()
{
  ConfiguraGradeConsulta(*this, ID_GRID, NUMERO_COLUNAS);
  CQVGridWnd::OnInitialUpdate();
}

void CGridCompensacao::GetInformacaoColuna(int coluna, CQVInformacaoColuna& info)
{
  info.m_nValor4 = 10;
  info.m_byte1 = 0;
  info.m_byte3 = 0;
  if (coluna < 0 || coluna >= NUMERO_COLUNAS) return;
  const DescricaoColuna& descricao = COLUNAS[coluna];
  // A null title in the table stands for the one given to the constructor, Cedente or Sacado.
  info.m_strTitulo = descricao.titulo != nullptr ? descricao.titulo : m_tituloPrimeiraColuna;
  info.m_nAlinhamento = descricao.alinhamento;
  info.m_nLargura = descricao.largura;
  info.m_bMostrada = 1;
  info.m_byte4 = 3;
}

std::optional<CString> CGridCompensacao::TextoCelula(ROWCOL linha, int logica)
{
  if (m_dono == nullptr || logica < 0 || logica >= NUMERO_COLUNAS) return CString();
  // Row 0 holds the titles, so row 1 asks for index 0.
  const auto indice = static_cast<unsigned short>(linha - 1);
  const tagREG_RECPAGPS titulo = m_dono->GetTitulo(indice, m_tipo);
  const tagREG_BAIXAPS baixa = m_dono->GetBaixa(indice, m_tipo);
  QVCFRT pessoa;
  m_dono->GetDadosCFRT(baixa.clienteFornecedor, pessoa);
  // All fields of the row are built and one is picked by position, so their order must match
  // COLUNAS.
  return MontaCamposCompensacao(titulo, baixa, pessoa, m_tipo)[static_cast<std::size_t>(logica)];
}
