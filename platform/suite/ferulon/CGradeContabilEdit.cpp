/*
 * Looks up accounting grids by code in the company's integration store and turns their headers
 * into items for the base edit. Typed codes are parsed and then read as keys. TestaValorRequerido
 * goes further than the header: it takes the chosen grid and searches its lines for a value kind
 * present in the mask.
 */
#include "ferulon/CGradeContabilEdit.h"

#include <string>

#include "davrelio/LeituraDoArmazem.h"
#include "ferulon/CodigoDigitado.h"
#include "servers/integracao/ArmazemIntegracao.h"
#include "servers/store/TextoCampo.h"

namespace {

ItemCadastro ItemGrade(WORD codigo, const _REG_HEADER_GRADE_ps& cabecalho)
{
  const CString nome(TextoDoCampo(cabecalho.nome));
  const CString descricao(TextoDoCampo(cabecalho.descricao));
  // The label falls back to the name when the description is empty, while the list texts keep
  // both, in the column order of DescreveConsulta.
  return {codigo, TextoDoCodigo(codigo), descricao.IsEmpty() ? nome : descricao, {TextoDoCodigo(codigo), nome, descricao}};
}

constexpr int BITS_MASCARA = 32;

}  // namespace

bool CGradeContabilEdit::Inicializa(const char* empresa, WORD usuario, LONG sessao, int modulo, int tipo)
{
  m_modulo = modulo;
  m_tipo = tipo;
  return CBaseEditCadastro::Inicializa(empresa, usuario, sessao);
}

bool CGradeContabilEdit::GetGrade(WORD& codigo)
{
  LONG chave = 0;
  const bool achou = LePosicao(chave);
  codigo = static_cast<WORD>(chave);
  return achou;
}

HRESULT CGradeContabilEdit::LePorChave(LONG chave, ItemCadastro& item)
{
  // Keys that do not fit a WORD are refused here, since the cast below would wrap them onto
  // another grid's code.
  if (chave <= 0 || chave > 0xFFFF) return S_FALSE;
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const ArmazemIntegracao grades(db, std::string(static_cast<const char*>(GetEmpresa())));
    // The grid is read only when TemGrades says there are any; otherwise the key is simply not
    // found.
    const std::optional<GradeGuardada> grade = grades.TemGrades() ? grades.LeGrade(static_cast<WORD>(chave)) : std::nullopt;
    if (!grade) return S_FALSE;
    item = ItemGrade(static_cast<WORD>(chave), grade->cabecalho);
    return S_OK;
  });
}

HRESULT CGradeContabilEdit::LePorCodigo(const CString& codigo, ItemCadastro& item)
{
  const std::optional<LONG> chave = CodigoDigitado(codigo);
  return chave ? LePorChave(*chave, item) : S_FALSE;
}

HRESULT CGradeContabilEdit::Lista(std::vector<ItemCadastro>& itens)
{
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const ArmazemIntegracao grades(db, std::string(static_cast<const char*>(GetEmpresa())));
    for (const WORD codigo : grades.Codigos())
      if (const std::optional<GradeGuardada> grade = grades.LeGrade(codigo)) itens.push_back(ItemGrade(codigo, grade->cabecalho));
    return S_OK;
  });
}

bool CGradeContabilEdit::TestaValorRequerido(DWORD mascara)
{
  WORD codigo = 0;
  if (!GetGrade(codigo)) return false;
  // Stays false when the store cannot be read or the grid is gone, so the result of the read needs
  // no separate test.
  bool requer = false;
  LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<GradeGuardada> grade = ArmazemIntegracao(db, std::string(static_cast<const char*>(GetEmpresa()))).LeGrade(codigo);
    if (!grade) return S_FALSE;
    for (const _REG_GRADE_CONTABILIZACAO_ps& linha : grade->linhas)
      requer = requer || (linha.tipo < BITS_MASCARA && (mascara & (1u << linha.tipo)) != 0);
    return S_OK;
  });
  return requer;
}

void CGradeContabilEdit::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Código", 50, 0, 3);
  consulta.AdicionaColuna("Nome", 80, 0, 3);
  consulta.AdicionaColuna("Descrição", 250, 0, 3);
  consulta.SetTitulo("Grades contábeis");
  consulta.SetIDConsulta("GradeContabil");
}
