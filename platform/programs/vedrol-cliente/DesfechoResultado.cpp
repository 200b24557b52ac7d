/*
 * Turns a server answer into an exit status and a sentence for the user. The sign of the HRESULT
 * picks the path: zero needs no words, a positive code goes to the warning switch and a negative
 * one to the failure switch. The failure switch also reads the request, because some codes can
 * only be worded from its fields. No state is kept between calls.
 */
#include "DesfechoResultado.h"

#include "com/AtivacaoLocal.h"
#include "com/CanalCliente.h"
#include "com/Quadros.h"
#include "servers/interfaces/PeriodoPedido.h"
#include "servers/store/FalhaArmazem.h"
#include "win32/Crt.h"

namespace {

// Positive answers of the reports.
constexpr HRESULT NADA_A_IMPRIMIR = 1;
constexpr HRESULT SEM_TITULOS = 0x00040078;
constexpr HRESULT SEM_REGISTROS = 0x00040200;
constexpr HRESULT ENTRADA_DESCONHECIDA = 0x405E0;
// A register server used before it was initialised.
constexpr HRESULT NAO_INICIALIZADO = MakeHResult(0x80043FED);
// The reports folder is not set or does not exist.
constexpr HRESULT PASTA_NAO_ENCONTRADA = HRESULT_FROM_WIN32(3);

// Reached only with positive codes. One without a case of its own is shown in eight hex digits, so
// 0x405FC reads "aviso 0x000405FC".
std::string ExplicacaoDoAviso(HRESULT resultado)
{
  switch (resultado) {
    case NADA_A_IMPRIMIR:
    case SEM_TITULOS:
    case SEM_REGISTROS:
      return "nada a imprimir: nenhum registro atende ao pedido";
    case ENTRADA_DESCONHECIDA:
      return "entrada desconhecida: nenhuma chave foi dada, ou o plano ou o cadastro não conhece a chave";
    default:
      return CrtFormat("aviso 0x%08X do servidor: o relatório não foi gerado", static_cast<unsigned>(resultado));
  }
}

// A null BSTR and one of length zero are different values, and both count as no company.
bool SemEmpresa(const REG_VEDROLPS& pedido)
{
  const BSTR empresa = pedido.bsEmpresa.Resolve();
  return empresa == nullptr || SysStringLen(empresa) == 0;
}

std::string ExplicacaoDaFalha(HRESULT resultado, const REG_VEDROLPS& pedido)
{
  switch (resultado) {
    case E_INVALIDARG:
      // The period is tested first, so a request that is both reversed and without a company is
      // told about the period.
      if (PeriodoInvertido(pedido))
        return "período invertido: a data inicial é posterior à final";
      if (SemEmpresa(pedido))
        return "empresa não informada: dê bsEmpresa";
      // The period is in order and a company was given, so the request alone does not show the
      // cause; the text offers examples instead.
      return "pedido inválido: o servidor recusou um valor do pedido (uma empresa que o armazém não tem ou um "
             "nome de arquivo com pasta, por exemplo)";
    case E_NOTIMPL:
      // The braces widen the code to the unsigned that %u reads, so 7 prints as the number 7.
      return CrtFormat("relatório não disponível: este servidor não produz o código %u",
                       unsigned{pedido.cCodigoRelatorio});
    case E_POINTER:
      return "pedido ausente: o servidor não recebeu o registro do pedido";
    case E_UNEXPECTED:
      return "o relatório falhou dentro do servidor; o registro de eventos diz onde";
    case E_OUTOFMEMORY:
      return "memória insuficiente no servidor para o relatório";
    case E_ACCESSDENIED:
      return "acesso negado: o servidor não atende este usuário ou esta empresa";
    case PASTA_NAO_ENCONTRADA:
      return "a pasta dos relatórios não existe: configure HKLM\\SOFTWARE\\Travessol\\Relatorios";
    case E_DADOS_NAO_CONFIGURADOS:
      return "o armazém de dados dos servidores não existe: run `make run` or set TRAVESSOL_DADOS";
    case E_ARMAZEM_DANIFICADO:
      return "o armazém de dados dos servidores está danificado ou não é um armazém deste sistema";
    case E_ARMAZEM_OCUPADO:
      return "o armazém de dados está ocupado por outro processo: tente de novo";
    case NAO_INICIALIZADO:
      return "um servidor do sistema foi usado sem a sessão: confira bsEmpresa, iUsuario e lNumeroSessao";
    case REGDB_E_CLASSNOTREG:
      return "o servidor de relatórios não está registrado: rode VEDROL -RegServer";
    case CO_E_SERVER_EXEC_FAILURE:
      return "o servidor de relatórios não pôde ser iniciado";
    case RPC_E_SERVIDOR_INDISPONIVEL:
      return "o servidor de relatórios não está disponível";
    case RPC_E_DISCONNECTED:
      return "a conexão com o servidor de relatórios caiu durante o pedido";
    case RPC_E_SERVIDOR_OCUPADO:
      return "o servidor de relatórios recusou a conexão: este usuário já tem com ele todas as conexões que "
             "ele atende (TRAVESSOL_MAX_CONEXOES_USUARIO)";
    default:
      return CrtFormat("falha 0x%08X do servidor: o relatório não foi gerado", static_cast<unsigned>(resultado));
  }
}

}  // namespace

DesfechoCliente DesfechoDoResultado(HRESULT resultado, const REG_VEDROLPS& pedido)
{
  // HRESULT is signed and a failure has its top bit set, so 0x80004005 is negative: after the
  // tests for zero and above zero, failures alone remain.
  if (resultado == S_OK)
    return {SAIDA_SUCESSO, {}};
  if (resultado > 0)
    return {SAIDA_AVISO, ExplicacaoDoAviso(resultado)};
  return {SAIDA_FALHA, ExplicacaoDaFalha(resultado, pedido)};
}

DesfechoCliente DesfechoDoResultado(HRESULT resultado)
{
  // The zeroed record has no reversed period and report code 0, so E_NOTIMPL answered through this
  // overload names "código 0".
  REG_VEDROLPS qualquer{};
  qualquer.bsEmpresa.Guarda(SysAllocString(u"?"));  // not known to lack a company
  DesfechoCliente desfecho = DesfechoDoResultado(resultado, qualquer);
  // The outcome holds its own std::string, so the company text can go before the return.
  qualquer.bsEmpresa.Libera();
  return desfecho;
}
