#include "servers/demo/GeradorDemoMovimento.h"

#include "servers/fixtures/FixtureMovimento.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/ArmazemRecPag.h"
#include "servers/store/Armazem.h"
#include "servers/store/ExigeGravacao.h"

namespace {

constexpr WORD CONTA_RECEITA = 51;         // 3.1 Receita de Vendas
constexpr WORD CONTA_DESPESA = 61;         // 4.1 Despesas Administrativas
constexpr WORD GERENCIAL_COMERCIAL = 2;     // 1.1 Comercial
constexpr WORD GERENCIAL_ADMINISTRATIVO = 3;  // 1.2 Administrativo
constexpr BYTE LINHA_PAGAR = 2;
constexpr BYTE LINHA_RECEBER = 4;
constexpr std::size_t POSICAO_TIPO_PARTE = 453;  // 'R': the party code is a chart-of-accounts code
constexpr BYTE PARTE_DO_PLANO = 'R';

}  // namespace

void GeraMovimentoDemo(const std::string& caminho, std::string_view empresa, TamanhoDemo tamanho)
{
  if (tamanho != TamanhoDemo::Demo && tamanho != TamanhoDemo::CemMil && tamanho != TamanhoDemo::UmMilhao)
    return;
  const Armazem armazem(caminho, ModoArmazem::Criacao);
  ExigeDemo(armazem.Aberto(), "to open");
  SqliteTransaction transacao(armazem.Db(), SqliteTransaction::Tipo::Escrita);
  ExigeDemo(transacao.Started(), "to open");
  const ArmazemRecPag dados(armazem.Db(), std::string(empresa));
  for (const REG_PONTEIRO_PS& chave : dados.SelecionaTitulos(CriteriosTitulos{})) {
    const std::optional<tagREG_RECPAGPS> titulo = dados.LeTitulo(chave.mesAno, chave.numero);
    if (!titulo)
      continue;
    // The party of a demo title is a chart-of-accounts code: say so, so the
    // party's name is read from the chart.
    tagREG_RECPAGPS marcado = *titulo;
    reinterpret_cast<BYTE*>(&marcado)[POSICAO_TIPO_PARTE] = PARTE_DO_PLANO;
    ExigeDemo(dados.GravaTitulo(marcado, dados.LeComplemento(chave.mesAno, chave.numero).value_or(std::string())),
              "a title");
    const LONGLONG valor = titulo->valorTitulo.int64;
    const bool receber = titulo->tipo == 'R';
    const LinhaContabilFixture linhas[] = {
        receber ? LinhaContabilFixture{LINHA_RECEBER, valor, CONTA_RECEITA, titulo->historico, titulo->filial,
                                       {{valor, GERENCIAL_COMERCIAL}}}
                : LinhaContabilFixture{LINHA_PAGAR, valor, CONTA_DESPESA, titulo->historico, titulo->filial,
                                       {{valor, GERENCIAL_ADMINISTRATIVO}}}};
    ExigeDemo(dados.GravaContas(receber ? ORIGEM_RECEBER : ORIGEM_PAGAR, chave, TextoClassificacao(linhas)),
              "a classification");
  }
  ExigeDemo(transacao.Commit(), "the classification");
}
