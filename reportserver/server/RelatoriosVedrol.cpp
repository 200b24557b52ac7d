#include "reportserver/server/RelatoriosVedrol.h"

#include <memory>
#include <string>

#include "mfc/CString.h"
#include "reportserver/receivables/CRelCadastroCFRT.h"
#include "reportserver/server/GeraRelatorio.h"
#include "win32/CodePage.h"

namespace {

CString EmpresaDoPedido(const REG_VEDROLPS& pedido)
{
  const BSTR empresa = pedido.bsEmpresa.Resolve();
  if (empresa == nullptr)
    return CString();
  const std::string texto = Utf16ParaCp1252(std::u16string_view(empresa, SysStringLen(empresa)));
  return CString(texto.c_str(), static_cast<int>(texto.size()));
}

// A report whose main method works on the caller's record. Report objects
// are large: they live on the heap, not on the call's stack.
template <class Relatorio, HRESULT (Relatorio::*Principal)(REG_VEDROLPS*)>
HRESULT ExecutaNoPedido(REG_VEDROLPS* pedido)
{
  const auto relatorio = std::make_unique<Relatorio>();
  relatorio->Inicializa(EmpresaDoPedido(*pedido), pedido->iUsuario, static_cast<LONG>(pedido->lNumeroSessao));
  return (relatorio.get()->*Principal)(pedido);
}

}  // namespace

void RegistraRelatoriosVedrol()
{
  RegistraRelatorio(22, ExecutaNoPedido<CRelCadastroCFRT, &CRelCadastroCFRT::CadastroCFRT>);
}
