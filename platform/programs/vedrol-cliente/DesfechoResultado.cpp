#include "DesfechoResultado.h"

#include "com/Quadros.h"
#include "servers/store/FalhaArmazem.h"
#include "win32/Crt.h"

namespace {

// Positive answers of the reports.
constexpr HRESULT NADA_A_IMPRIMIR = 1;
constexpr HRESULT ENTRADA_DESCONHECIDA = 0x405E0;

std::string ExplicacaoDoAviso(HRESULT resultado)
{
  switch (resultado) {
    case NADA_A_IMPRIMIR:
      return "nada a imprimir: nenhum registro atende ao pedido";
    case ENTRADA_DESCONHECIDA:
      return "entrada desconhecida: nenhuma chave foi dada, ou o plano ou o cadastro não conhece a chave";
    default:
      return CrtFormat("aviso 0x%08X do servidor: o relatório não foi gerado", static_cast<unsigned>(resultado));
  }
}

std::string ExplicacaoDaFalha(HRESULT resultado)
{
  switch (resultado) {
    case E_DADOS_NAO_CONFIGURADOS:
      return "o armazém de dados dos servidores não existe: run `make run` or set TRAVESSOL_DADOS";
    case E_ARMAZEM_DANIFICADO:
      return "o armazém de dados dos servidores está danificado ou não é um armazém deste sistema";
    case RPC_E_SERVIDOR_OCUPADO:
      return "o servidor de relatórios recusou a conexão: este usuário já tem com ele todas as conexões que "
             "ele atende (TRAVESSOL_MAX_CONEXOES_USUARIO)";
    default:
      return {};
  }
}

}  // namespace

DesfechoCliente DesfechoDoResultado(HRESULT resultado)
{
  if (resultado == S_OK)
    return {SAIDA_SUCESSO, {}};
  if (resultado > 0)
    return {SAIDA_AVISO, ExplicacaoDoAviso(resultado)};
  return {SAIDA_FALHA, ExplicacaoDaFalha(resultado)};
}
