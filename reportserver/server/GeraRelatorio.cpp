/*
 * Routes a request to the report function entered under its code. Registration stores function
 * pointers in a table of atomics and dispatch loads them, so the two may overlap on different
 * threads without a lock. Dispatch turns bad requests away before anything runs, counts the report
 * as running while it is made, hands its reads over for release after the reply, and turns an
 * exception into a log message and a failure result.
 */
#include "reportserver/server/GeraRelatorio.h"

#include <array>
#include <atomic>
#include <exception>
#include <memory>

#include "com/AposResposta.h"
#include "mfc/CException.h"
#include "reportserver/server/DevolveMemoria.h"
#include "reportserver/server/ModuloServidor.h"
#include "servers/interfaces/PeriodoPedido.h"
#include "win32/Crt.h"
#include "win32/LeituraDoPedido.h"

namespace {

using TabelaRelatorios = std::array<std::atomic<FuncaoRelatorio>, ULTIMO_CODIGO_RELATORIO + 1>;

TabelaRelatorios& Relatorios()
{
  // Built on first use, so a report library may register during static initialisation. A code is
  // its own index; slot 0 is never filled.
  static TabelaRelatorios tabela{};
  return tabela;
}

bool CodigoValido(BYTE codigo) { return codigo >= PRIMEIRO_CODIGO_RELATORIO && codigo <= ULTIMO_CODIGO_RELATORIO; }

void RelataExcecao(BYTE codigo, const char* detalhe)
{
  ModuloServidor().LogEvent(CrtFormat("GeraRelatorio: report %u raised an exception: %s", unsigned{codigo}, detalhe));
}

}  // namespace

bool RegistraRelatorio(BYTE codigo, FuncaoRelatorio funcao)
{
  if (!CodigoValido(codigo))
    return false;
  Relatorios()[codigo].store(funcao);
  return true;
}

HRESULT DespachaRelatorio(REG_VEDROLPS* pRegVEDROLps)
{
  if (pRegVEDROLps == nullptr)
    return E_POINTER;
  const BYTE codigo = pRegVEDROLps->cCodigoRelatorio;
  if (!CodigoValido(codigo))
    return S_OK;
  const FuncaoRelatorio relatorio = Relatorios()[codigo].load();
  if (relatorio == nullptr)
    return E_NOTIMPL;
  if (PeriodoInvertido(*pRegVEDROLps))
    return E_INVALIDARG;
  // An exception must not leave the call: it would end the server for every
  // client.
  try {
    // The report's reads, one snapshot, kept until the report object is freed.
    HRESULT resultado = S_OK;
    {
      // The inner block ends this count before the memory return is asked for below: Agenda
      // schedules nothing while a report is still counted.
      const RelatorioEmCurso emCurso;
      auto leitura = std::make_unique<LeituraDoPedido>();
      resultado = relatorio(pRegVEDROLps);
      LiberaAposResposta(std::move(leitura));
    }
    DevolveMemoriaAposResposta();
    return resultado;
  } catch (CException* excecao) {
    // Thrown by pointer, as MFC does, so the handler must call Delete, and only after the text has
    // been taken out.
    char texto[256];
    RelataExcecao(codigo, excecao->GetErrorMessage(texto, sizeof texto) ? texto : "CException");
    excecao->Delete();
  } catch (const std::exception& excecao) {
    RelataExcecao(codigo, excecao.what());
  } catch (...) {
    RelataExcecao(codigo, "unknown");
  }
  return E_UNEXPECTED;
}
