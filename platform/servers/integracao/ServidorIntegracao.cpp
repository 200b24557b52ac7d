/*
 * Answers grid reads from the store on behalf of one session. Both initialisers hand the same
 * arguments to sessao_, and LeGrade runs inside its Atende, taking database and company from it.
 * The grid is read whole, then cut to the caller's room.
 */
#include "servers/integracao/ServidorIntegracao.h"

#include <algorithm>

#include "servers/ArgumentosServidor.h"
#include "servers/integracao/ArmazemIntegracao.h"

ServidorIntegracao::ServidorIntegracao() : sessao_(SERVIDOR_INTEGRACAO) {}

HRESULT ServidorIntegracao::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorIntegracao::InicializaIntegracao(BSTR empresa, WORD usuario, LONG sessao)
{
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorIntegracao::LeGrade(WORD grade, _REG_HEADER_GRADE_ps* cabecalho, LONG maximoLinhas,
                                    WORD* quantidadeLinhas, _REG_GRADE_CONTABILIZACAO_ps* linhas)
{
  return sessao_.Atende("LeGrade", ArgumentosChamada("grade", grade), [&]() -> HRESULT {
    if (cabecalho == nullptr || quantidadeLinhas == nullptr || (maximoLinhas > 0 && linhas == nullptr))
      return E_POINTER;
    *cabecalho = _REG_HEADER_GRADE_ps{};
    *quantidadeLinhas = 0;
    const ArmazemIntegracao armazem(sessao_.Db(), sessao_.Empresa());
    // Tests whether the table was looked for, not whether it exists: a false answer is kept too,
    // so this object does not notice a table created later.
    if (!temGrades_)
      temGrades_ = armazem.TemGrades();
    const std::optional<GradeGuardada> lida = *temGrades_ ? armazem.LeGrade(grade) : std::nullopt;
    if (!lida)
      return S_FALSE;
    *cabecalho = lida->cabecalho;
    // A negative maximum becomes 0 before the cast, which would otherwise make it huge. With 50
    // lines stored and room for 20, 20 are copied and reported.
    const std::size_t cabem = std::min<std::size_t>(lida->linhas.size(), static_cast<std::size_t>(std::max<LONG>(maximoLinhas, 0)));
    std::copy_n(lida->linhas.begin(), cabem, linhas);
    *quantidadeLinhas = static_cast<WORD>(cabem);
    return S_OK;
  });
}
