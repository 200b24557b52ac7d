#include "reportserver/server/RelatoriosVedrol.h"

#include <memory>
#include <string>

#include "com/AposResposta.h"
#include "mfc/CString.h"
#include "reportserver/accounting/CDiarioAuxiliar.h"
#include "reportserver/accounting/CNotasFiscais.h"
#include "reportserver/core/CriaServidorRelatorio.h"
#include "reportserver/receivables/CAdiantamentoViagens.h"
#include "reportserver/receivables/CComissoes.h"
#include "reportserver/receivables/CDeclaracaoQuitacao.h"
#include "reportserver/receivables/CRankingClientes.h"
#include "reportserver/receivables/CRecPagRelBase.h"
#include "reportserver/receivables/CRelCadastroCFRT.h"
#include "reportserver/receivables/CRelAdiantamentos.h"
#include "reportserver/receivables/CRelatorioBaixas.h"
#include "reportserver/receivables/CRelComissao.h"
#include "reportserver/receivables/CRelCompensacoes.h"
#include "reportserver/receivables/CRelCredito.h"
#include "reportserver/receivables/CRelGastosViagem.h"
#include "reportserver/receivables/CRelSubstituicoes.h"
#include "reportserver/receivables/CRelPosicaoGeral.h"
#include "reportserver/server/GeraRelatorio.h"
#include "reportserver/treasury/CBancosConsolidado.h"
#include "reportserver/treasury/CRelRMB.h"
#include "reportserver/treasury/CRelatorioFluxoClassificacao.h"
#include "reportserver/treasury/CRelatorioFluxoSacadoCedente.h"
#include "reportserver/treasury/CBoletimDeCaixa.h"
#include "reportserver/treasury/CRelatoriosTesouraria.h"
#include "reportserver/treasury/CTesourariaRelBase.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVYH_Filial.h"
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

// A request names a company the store has (every company has at least its
// head office): E_INVALIDARG without one or for one with no branch; a
// failure of the branch server is the answer.
HRESULT ConfereEmpresa(const REG_VEDROLPS& pedido)
{
  const BSTR empresa = pedido.bsEmpresa.Resolve();
  if (empresa == nullptr || SysStringLen(empresa) == 0)
    return E_INVALIDARG;
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> filiais;
  HRESULT resultado = CriaServidorRelatorio(filiais, CLSID_QVYH_Filial, [&](IQVYH_Filial& servidor) {
    return servidor.Inicializa(empresa, pedido.iUsuario, static_cast<LONG>(pedido.lNumeroSessao));
  });
  LONG quantidade = 0;
  if (SUCCEEDED(resultado))
    resultado = filiais->BuscaQuantidadeFiliais(&quantidade);
  if (FAILED(resultado))
    return resultado;
  return quantidade > 0 ? S_OK : E_INVALIDARG;
}

// The report object of one request, with the request's session. Report
// objects are large: they live on the heap, not on the call's stack.
template <class Relatorio>
std::unique_ptr<Relatorio> CriaRelatorio(const REG_VEDROLPS& pedido)
{
  auto relatorio = std::make_unique<Relatorio>();
  relatorio->Inicializa(EmpresaDoPedido(pedido), pedido.iUsuario, static_cast<LONG>(pedido.lNumeroSessao));
  return relatorio;
}

// Runs the report's main method for a request that names a known company; the
// object, with all it read, is freed once the reply is sent.
template <class Relatorio, class Principal>
HRESULT Executa(const REG_VEDROLPS& pedido, Principal&& principal)
{
  // Every report answers a request without a known company alike.
  if (const HRESULT empresa = ConfereEmpresa(pedido); empresa != S_OK)
    return empresa;
  std::unique_ptr<Relatorio> relatorio = CriaRelatorio<Relatorio>(pedido);
  const HRESULT resultado = principal(*relatorio);
  LiberaAposResposta(std::move(relatorio));
  return resultado;
}

// A report whose main method works on the caller's record.
template <class Relatorio, HRESULT (Relatorio::*Principal)(REG_VEDROLPS*)>
HRESULT ExecutaNoPedido(REG_VEDROLPS* pedido)
{
  return Executa<Relatorio>(*pedido, [pedido](Relatorio& relatorio) { return (relatorio.*Principal)(pedido); });
}

// A report whose main method works on a copy of the record.
template <class Relatorio, HRESULT (Relatorio::*Principal)(REG_VEDROLPS)>
HRESULT ExecutaNaCopia(REG_VEDROLPS* pedido)
{
  return Executa<Relatorio>(*pedido, [pedido](Relatorio& relatorio) { return (relatorio.*Principal)(*pedido); });
}

// A report whose main method takes the request's file name, company name
// and model, then the caller's record.
template <class Relatorio, HRESULT (Relatorio::*Principal)(BSTR, BSTR, BSTR, REG_VEDROLPS*)>
HRESULT ExecutaComArquivo(REG_VEDROLPS* pedido)
{
  return Executa<Relatorio>(*pedido, [pedido](Relatorio& relatorio) {
    return (relatorio.*Principal)(pedido->bsArquivo.Resolve(), pedido->bsRazaoSocial.Resolve(),
                                  pedido->bsModelo.Resolve(), pedido);
  });
}

// The consolidated bank balances: the company name, file name and a copy
// of the record, then its account list.
HRESULT ExecutaBancosConsolidado(REG_VEDROLPS* pedido)
{
  return Executa<CBancosConsolidado>(*pedido, [pedido](CBancosConsolidado& relatorio) {
    return relatorio.BancosConsolidado(pedido->bsRazaoSocial.Resolve(), pedido->bsArquivo.Resolve(), *pedido,
                                       pedido->bsContas.Resolve());
  });
}

// The advances report: the company name, file name and model, then a copy
// of the record.
HRESULT ExecutaAdiantamentos(REG_VEDROLPS* pedido)
{
  return Executa<CRelAdiantamentos>(*pedido, [pedido](CRelAdiantamentos& relatorio) {
    return relatorio.RelatorioAdiantamento(pedido->bsRazaoSocial.Resolve(), pedido->bsArquivo.Resolve(),
                                           pedido->bsModelo.Resolve(), *pedido);
  });
}

// The cash flows: the file name, company name, a copy of the record, its
// account list and model.
template <class Relatorio>
HRESULT ExecutaFluxoCaixa(REG_VEDROLPS* pedido)
{
  return Executa<Relatorio>(*pedido, [pedido](Relatorio& relatorio) {
    return relatorio.FluxoCaixa(pedido->bsArquivo.Resolve(), pedido->bsRazaoSocial.Resolve(), *pedido,
                                pedido->bsContas.Resolve(), pedido->bsModelo.Resolve());
  });
}

}  // namespace

void RegistraRelatoriosVedrol()
{
  RegistraRelatorio(1, ExecutaNaCopia<CDiarioAuxiliar, &CDiarioAuxiliar::DiarioAuxiliar>);
  RegistraRelatorio(2, ExecutaNoPedido<CNotasFiscais, &CNotasFiscais::NotasFiscais>);
  RegistraRelatorio(4, ExecutaAdiantamentos);
  RegistraRelatorio(5, ExecutaNoPedido<CRelComissao, &CRelComissao::ComissaoRepresentante>);
  RegistraRelatorio(6, ExecutaNoPedido<CRelPosicaoGeral, &CRelPosicaoGeral::PosicaoGeralTitulos>);
  RegistraRelatorio(8, ExecutaComArquivo<CRelatorioBaixas, &CRelatorioBaixas::Baixas>);
  RegistraRelatorio(10, ExecutaFluxoCaixa<CRelatorioFluxoClassificacao>);
  RegistraRelatorio(11, ExecutaFluxoCaixa<CRelatorioFluxoSacadoCedente>);
  RegistraRelatorio(13, ExecutaNaCopia<CBoletimDeCaixa, &CBoletimDeCaixa::BoletimDoPedido>);
  RegistraRelatorio(14, ExecutaNaCopia<CRelatoriosTesouraria, &CRelatoriosTesouraria::ExtratoDoPedido>);
  RegistraRelatorio(16, ExecutaBancosConsolidado);
  RegistraRelatorio(17, ExecutaComArquivo<CRecPagRelBase, &CRecPagRelBase::Movimentacao>);
  RegistraRelatorio(18, ExecutaNaCopia<CTesourariaRelBase, &CTesourariaRelBase::MovimentacaoDoPedido>);
  RegistraRelatorio(20, ExecutaNoPedido<CRankingClientes, &CRankingClientes::RankingClientes>);
  RegistraRelatorio(21, ExecutaNoPedido<CComissoes, &CComissoes::Comissoes>);
  RegistraRelatorio(22, ExecutaNoPedido<CRelCadastroCFRT, &CRelCadastroCFRT::CadastroCFRT>);
  RegistraRelatorio(23, ExecutaNoPedido<CRelGastosViagem, &CRelGastosViagem::GastosViagem>);
  RegistraRelatorio(26, ExecutaNoPedido<CRelSubstituicoes, &CRelSubstituicoes::Substituicoes>);
  RegistraRelatorio(28, ExecutaNoPedido<CRelCompensacoes, &CRelCompensacoes::Compensacoes>);
  RegistraRelatorio(30, ExecutaNaCopia<CAdiantamentoViagens, &CAdiantamentoViagens::GeraRelatorio>);
  RegistraRelatorio(33, ExecutaNaCopia<CDeclaracaoQuitacao, &CDeclaracaoQuitacao::DeclaracaoQuitacao>);
  RegistraRelatorio(34, ExecutaNaCopia<CRelRMB, &CRelRMB::SaldosBancarios>);
  RegistraRelatorio(35, ExecutaNoPedido<CRelCredito, &CRelCredito::CreditoCliente>);
}
