/*
 * Adds a small branch of purchase accounts, one synthetic heading with three analytic accounts
 * under it, to the company's accounting plan. One FixtureCadastro takes them all, and Conclui
 * closes the work, a refusal becoming an exception.
 */
#include "servers/demo/GeradorDemoRetencaoBaixa.h"

#include <stdexcept>

#include "servers/fixtures/FixtureCadastro.h"
#include "servers/store/TextoCampo.h"

namespace {

// The flag of the accounts the charge apportionment takes.
constexpr int FLAG_ENCARGO_BAIXA = 8;

struct ContaEncargo {
  WORD numero;
  const char* classificacao;
  const char* nome;
  BYTE tipo;
};

constexpr ContaEncargo CONTAS[] = {
    {91, "4.6", "Compras", CONTA_SINTETICA},
    {CONTA_COMPRAS_DEMO, "4.6.01", "Compras de Materiais", CONTA_ANALITICA},
    {CONTA_FRETES_COMPRAS_DEMO, "4.6.02", "Fretes sobre Compras", CONTA_ANALITICA},
    {CONTA_DEVOLUCOES_DEMO, "4.6.03", "Devoluções de Compras", CONTA_ANALITICA},
};

}  // namespace

void GeraRetencaoBaixaDemo(const std::string& caminho, std::string_view empresa)
{
  FixtureCadastro plano(caminho, std::string(empresa));
  for (const ContaEncargo& dados : CONTAS) {
    _RegContaPS conta = NovaConta(dados.numero, dados.classificacao, dados.nome, dados.tipo);
    // The classification serves as both the key and the code of the account, so the two must
    // change together.
    PoeTexto(conta.chave, dados.classificacao);
    PoeTexto(conta.codigo, dados.classificacao);
    // Only the analytic accounts carry the charge flag; the heading 4.6 is left without it.
    if (dados.tipo == CONTA_ANALITICA) conta.flags[FLAG_ENCARGO_BAIXA] = 'S';
    plano.Conta(PLANO_CONTABIL, conta);
  }
  if (!plano.Conclui()) throw std::runtime_error("demo: the store refused the settlement-charge accounts");
}
