/*
 * Decides by item and process kind when the income-tax code is proposed or remembered, and reads
 * or writes it in the application profile.
 */
#include "ui/classification/CodigoLembrado.h"

#include "mfc/CWinThread.h"

namespace {

constexpr char SECAO[] = "Encargos";
constexpr char VALOR[] = "RetCodigo";

bool ProcessoSemPessoaFisica(WORD processo) { return processo == 4 || processo == 5; }

}  // namespace

bool PropoeCodigoLembrado(ItemTipoRetencao item, WORD processo)
{
  const bool ir = item == ItemTipoRetencao::IrrfPJ || item == ItemTipoRetencao::IrrfPF;
  return ir && ProcessoSemPessoaFisica(processo);
}

bool LembraCodigo(ItemTipoRetencao item, WORD processo)
{
  // IrrfPJ is remembered in any process but proposed only in 4 and 5, so saving covers more cases
  // than proposing.
  return item == ItemTipoRetencao::IrrfPJ || (item == ItemTipoRetencao::IrrfPF && ProcessoSemPessoaFisica(processo));
}

CString LeCodigoLembrado()
{
  const CWinApp* const aplicacao = AfxGetApp();
  return aplicacao != nullptr ? aplicacao->GetProfileString(SECAO, VALOR, "") : CString();
}

void GravaCodigoLembrado(const CString& codigo)
{
  // Without an application object the code is silently not saved.
  if (CWinApp* const aplicacao = AfxGetApp()) aplicacao->WriteProfileString(SECAO, VALOR, codigo);
}
