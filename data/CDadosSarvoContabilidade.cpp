// CDadosSarvo: histories, accounting grids and the accounting-month check.
#include "data/CDadosSarvo.h"

#include <array>

#include "framework/ExecutaModulo.h"

namespace {

// Serves as both the size of the line buffer in LeGradeContabil and the limit passed to LeGrade,
// so the two cannot drift apart.
constexpr LONG LINHAS_GRADE = 50;

}  // namespace

HRESULT CDadosSarvo::LeHistorico(LONG historico, REG_HISTORICO* registro)
{
  return LeComCache(m_caches.historicos, historico, registro, 246611, 2, __LINE__, [&](REG_HISTORICO& lido) {
    IQVHistoricos* const servidor = GetServidorHistorico();
    return servidor == nullptr ? SARVO_SEM_SERVIDOR : servidor->Le(historico, &lido);
  });
}

HRESULT CDadosSarvo::GetCampoHistorico(LONG historico, CString& texto)
{
  return TextoDe<REG_HISTORICO>([&](REG_HISTORICO* r) { return LeHistorico(historico, r); },
                                &REG_HISTORICO::textoCurto, texto);
}

HRESULT CDadosSarvo::LeGradeContabil(WORD grade, _REG_HEADER_GRADE_ps* registro)
{
  // As LeVencimento: no grid of another context.
  if (!m_inicializado[MEMBRO_INTEGRACAO])
    m_caches.gradesContabeis.RemoveAll();
  return LeComCache(m_caches.gradesContabeis, grade, registro, 281298, 28, __LINE__, [&](_REG_HEADER_GRADE_ps& lido) {
    IQVIntegracao* const servidor = GetServidorIntegracao();
    if (servidor == nullptr)
      return SARVO_SEM_SERVIDOR;
    // LeGrade fills the grid lines and their count as well, but both end with this lambda; only
    // the header in lido reaches the cache and the caller.
    WORD linhasLidas = 0;
    std::array<_REG_GRADE_CONTABILIZACAO_ps, LINHAS_GRADE> linhas{};
    return servidor->LeGrade(grade, &lido, LINHAS_GRADE, &linhasLidas, linhas.data());
  });
}

HRESULT CDadosSarvo::VerificaMesContabil(LONG* valor)
{
  REG_EMPRESA_FILIAL empresa{};
  LeDadosEmpresa(&empresa);
  // Either condition alone settles the answer: without the module file, or with usaContabilidade
  // at 0, the accounting-month server is not asked.
  if (!ExistemArquivos("YH", "fobrina.exe") || empresa.usaContabilidade == 0) {
    *valor = 1;
    return S_OK;
  }
  IQVMesContabil* const mes = GetServidorMes();
  // valor is not written on this path, so a caller must test the result before using it.
  if (mes == nullptr)
    return SARVO_SEM_SERVIDOR;
  const HRESULT resultado = mes->VerificaMes(valor);
  if (FAILED(resultado))
    RelataSeMostra(resultado, 286486, 7, __LINE__);
  return resultado;
}
