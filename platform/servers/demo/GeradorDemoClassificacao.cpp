/*
 * Adds four analytic accounts to the accounting plan inside one write transaction, each built from
 * a zeroed record and a row of the table. ExigeDemo checks the opening, each write and the commit,
 * and the first failure stops the run.
 */
#include "servers/demo/GeradorDemoClassificacao.h"

#include <algorithm>
#include <array>

#include "servers/interfaces/RegistrosPlano.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/store/Armazem.h"
#include "servers/store/ExigeGravacao.h"
#include "servers/store/TextoCampo.h"

namespace {

// The characteristics of the accounts that payables (bit 9) and treasury
// entries (bit 10) take.
constexpr int FLAG_PAGAR = 9;
constexpr int FLAG_TESOURARIA = 10;

struct ContaClassificacao {
  LONG numero;
  const char* classificacao;
  const char* nome;
};

constexpr std::array<ContaClassificacao, 4> CONTAS{{
    {64, "4.1.01", "Material de Escritório"},
    {65, "4.1.02", "Aluguel"},
    {66, "4.1.03", "Manutenção"},
    {67, "4.2.01", "Tarifas Bancárias"},
}};

}  // namespace

void GeraClassificacaoDemo(const std::string& caminho, std::string_view empresa)
{
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  ExigeDemo(armazem.Aberto() && transacao.Started(), "to open");
  const ArmazemPlano contabil(armazem.Db(), std::string(empresa), PLANO_CONTABIL);
  for (const ContaClassificacao& dados : CONTAS) {
    _RegContaPS conta{};
    conta.numero = dados.numero;
    conta.numeroReferencia = dados.numero;
    // The same code, such as 4.1.01, fills all three text fields, while the number doubles as its
    // own reference.
    PoeTexto(conta.classificacao, dados.classificacao);
    PoeTexto(conta.chave, dados.classificacao);
    PoeTexto(conta.codigo, dados.classificacao);
    PoeTexto(conta.nome, dados.nome);
    conta.tipo = CONTA_ANALITICA;
    // Fill first, then set the two: in the other order the fill would wipe them and the account
    // would lose both characteristics.
    std::fill(std::begin(conta.flags), std::end(conta.flags), 'N');
    conta.flags[FLAG_PAGAR] = conta.flags[FLAG_TESOURARIA] = 'S';
    ExigeDemo(contabil.GravaConta(conta), "an account to classify on");
  }
  ExigeDemo(transacao.Commit(), "the accounts to classify on");
}
