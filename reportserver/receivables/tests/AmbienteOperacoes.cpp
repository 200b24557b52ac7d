/*
 * Builds the small company that the operations reports are tested against, writing it straight
 * into the store at the given path. Titles, settlements and links are first put together in
 * memory, then saved in stages: register and masters, default period, titles with their
 * settlements and treasury records, and last the operations that refer to them. Each stage opens
 * the store through its own fixture and closes it at the end of a scope. Settlements also change
 * their title in memory, so the building must be finished before the saving starts.
 */
#include "reportserver/receivables/tests/AmbienteOperacoes.h"

#include <cstring>

#include "framework/CodigoMensal.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/fixtures/FixtureOperacoes.h"

namespace {

// Turns cents into CY units, which count ten-thousandths: 100000 cents (1.000,00) become 10000000.
CY Reais(LONGLONG centavos)
{
  CY valor{};
  valor.int64 = centavos * 100;
  return valor;
}

// The defaults describe a plain title of branch 1 that has occurrences but takes no part in a
// substitution; callers then override the flags that differ. The document text follows the type,
// so receivable 31 is "NF 31" and payable 21 is "FAT 21".
tagREG_RECPAGPS Titulo(LONG numero, char tipo, WORD emissao, LONGLONG centavos, LONG pessoa)
{
  tagREG_RECPAGPS titulo = NovoTitulo(numero, tipo, emissao, centavos * 100);
  titulo.vencimento = static_cast<WORD>(emissao + 30);
  titulo.clienteFornecedor = pessoa;
  titulo.filial = 1;
  titulo.previsao = 'N';
  titulo.temOcorrencias = 'S';
  titulo.substituido = 'N';
  titulo.indicadorOcorrencia = 'N';
  const std::string texto = (tipo == 'R' ? "NF " : "FAT ") + std::to_string(numero);
  std::memcpy(titulo.numeroTitulo, texto.data(), texto.size());
  return titulo;
}

// Besides returning the settlement, this adds its amount to the caller's title, so it must run
// once per settlement and before the title is saved. Payable 21 goes from 0 to 800,00 settled out
// of 1.500,00. The month and number copied from the title tie the two records together.
tagREG_BAIXAPS Baixa(tagREG_RECPAGPS& titulo, LONG numero, WORD data, LONGLONG centavos)
{
  tagREG_BAIXAPS baixa{};
  baixa.mesAno = ChaveDoTitulo(titulo).mesAno;
  baixa.numeroTitulo = titulo.numero;
  baixa.numeroBaixa = numero;
  baixa.clienteFornecedor = titulo.clienteFornecedor;
  baixa.dataBaixa = data;
  baixa.valorPrincipal.int64 = Reais(centavos).int64;
  titulo.valorBaixado.int64 += Reais(centavos).int64;
  return baixa;
}

void Cadastro(const std::string& caminho)
{
  {
    FixtureCadastro cadastro(caminho, EMPRESA_TESTE);
    cadastro.Parametros(PLANO_CONTABIL, REG_PARAMETROS_PLANO{});
    const auto conta = [&](LONG posicao, const char* classificacao, const char* nome, TipoEntrada tipo,
                           const char* codigo) {
      // ContaDePessoa also derives the register code as the position plus 1000, so Alfa at 110
      // gets 1110.
      _RegContaPS entrada = ContaDePessoa(posicao, classificacao, nome, tipo);
      std::strcpy(entrada.codigo, codigo);
      cadastro.Conta(PLANO_CONTABIL, entrada);
    };
    conta(ALFA, "1.1.01", "Alfa Comércio", CLIENTE, "C01001");
    conta(BETA, "1.1.02", "Beta Ltda", CLIENTE, "C01002");
    conta(ZETA, "2.1.01", "Zeta Insumos", FORNECEDOR, "F05001");
  }
  FixtureMestres mestres(caminho, EMPRESA_TESTE);
  REG_HISTORICO venda{};
  std::strcpy(venda.modelo, "Venda *N");
  // Receivable 33 refers to this history by the number 9; change both together.
  mestres.Historico(9, venda);
}

// Holds copies of the titles, so their flags and links have to be final before one of these is
// filled.
struct Substituicao {
  LONG numero;
  WORD data;
  std::vector<tagREG_RECPAGPS> substituidos;
  std::vector<tagREG_RECPAGPS> substitutos;
};

}  // namespace

void GravaTitulosSemOcorrencias(const std::string& caminho, LONG quantidade)
{
  Fixture fixture(caminho, EMPRESA_TESTE);
  // Numbers start at 1001 to stay clear of the company's own titles, which end at 34. A quantity
  // of 3 writes 1001 to 1003, and zero writes none. Alfa's account is not created here.
  for (LONG numero = 1001; numero <= 1000 + quantidade; ++numero) {
    tagREG_RECPAGPS titulo = Titulo(numero, 'R', D(2, 1), 1000, ALFA);
    titulo.temOcorrencias = 'N';
    fixture.Titulo(titulo);
  }
}

void GravaEmpresaOperacoes(const std::string& caminho)
{
  Cadastro(caminho);
  {
    const Armazem armazem(caminho, ModoArmazem::Gravacao);
    ArmazemFilial(armazem.Db(), EMPRESA_TESTE).GravaPeriodo(D(1, 11), D(30, 11), static_cast<WORD>(0));
  }

  // Substitutions 3, 5 and 8.
  tagREG_RECPAGPS t1 = Titulo(1, 'P', D(5, 2), 100000, ZETA);
  t1.substituido = 'S';
  // The link carries the number of the substitution, and must match the one listed in
  // substituicoes below.
  t1.vinculoSubstituicao = 3;
  t1.valorBaixado.int64 = t1.valorTitulo.int64;  // a replaced title is no longer open
  tagREG_RECPAGPS t2 = Titulo(2, 'P', D(10, 3), 60000, ZETA);
  tagREG_RECPAGPS t3 = Titulo(3, 'P', D(10, 3), 40000, ZETA);
  for (tagREG_RECPAGPS* novo : {&t2, &t3}) {
    novo->indicadorOcorrencia = 'S';
    novo->vinculoSubstituicao = 3;
  }
  tagREG_RECPAGPS t4 = Titulo(4, 'R', D(15, 4), 90000, ALFA);
  t4.substituido = 'S';
  t4.vinculoSubstituicao = 5;
  t4.valorBaixado.int64 = t4.valorTitulo.int64;
  tagREG_RECPAGPS t5 = Titulo(5, 'R', D(20, 4), 90000, ALFA);
  // Title 5 is both a substitute (in 5) and a replaced title (in 8), so it carries both flags. Its
  // single link field stays at 5; its part in 8 is told only by that substitution's record and
  // occurrence.
  t5.indicadorOcorrencia = 'S';
  t5.substituido = 'S';
  t5.vinculoSubstituicao = 5;
  t5.valorBaixado.int64 = t5.valorTitulo.int64;
  tagREG_RECPAGPS t6 = Titulo(6, 'R', D(2, 6), 45000, ALFA);
  tagREG_RECPAGPS t7 = Titulo(7, 'R', D(2, 6), 45000, ALFA);
  for (tagREG_RECPAGPS* novo : {&t6, &t7}) {
    novo->indicadorOcorrencia = 'S';
    novo->vinculoSubstituicao = 8;
  }
  const Substituicao substituicoes[] = {
      {3, D(10, 3), {t1}, {t2, t3}}, {5, D(20, 4), {t4}, {t5}}, {8, D(2, 6), {t5}, {t6, t7}}};

  // Compensations 12, 1 and 7.
  tagREG_RECPAGPS p21 = Titulo(21, 'P', D(1, 5), 150000, ZETA);
  tagREG_RECPAGPS r22 = Titulo(22, 'R', D(2, 5), 80000, ZETA);
  tagREG_RECPAGPS p23 = Titulo(23, 'P', D(3, 6), 30000, BETA);
  tagREG_RECPAGPS r24 = Titulo(24, 'R', D(4, 6), 30000, BETA);
  tagREG_RECPAGPS p25 = Titulo(25, 'P', D(5, 6), 20000, BETA);
  p25.temOcorrencias = 'N';
  tagREG_RECPAGPS r26 = Titulo(26, 'R', D(6, 6), 20000, BETA);
  r26.temOcorrencias = 'N';
  // Both sides of a compensation are settled by the same amount on the same date. Here 800,00
  // closes receivable 22 and leaves 700,00 open on payable 21.
  const tagREG_BAIXAPS b21 = Baixa(p21, 121, D(10, 5), 80000);
  const tagREG_BAIXAPS b22 = Baixa(r22, 122, D(10, 5), 80000);
  const tagREG_BAIXAPS b23 = Baixa(p23, 123, D(20, 6), 30000);
  const tagREG_BAIXAPS b24 = Baixa(r24, 124, D(20, 6), 30000);
  const tagREG_BAIXAPS b25 = Baixa(p25, 125, D(25, 6), 20000);
  const tagREG_BAIXAPS b26 = Baixa(r26, 126, D(25, 6), 20000);

  // Alfa's receivables and credits.
  tagREG_RECPAGPS r31 = Titulo(31, 'R', D(1, 4), 20000, ALFA);
  tagREG_RECPAGPS r32 = Titulo(32, 'R', D(5, 4), 12000, ALFA);
  tagREG_RECPAGPS r33 = Titulo(33, 'R', D(10, 9), 50000, ALFA);
  r33.historico = 9;
  tagREG_RECPAGPS r34 = Titulo(34, 'R', D(12, 4), 7000, ALFA);
  // The first two amounts are the ones drawn from credit 1 further down, leaving 170,00 open on
  // title 31 and 70,00 on title 32.
  const tagREG_BAIXAPS b31 = Baixa(r31, 131, D(20, 4), 3000);
  const tagREG_BAIXAPS b32 = Baixa(r32, 132, D(25, 4), 5000);
  const tagREG_BAIXAPS b34 = Baixa(r34, 134, D(30, 4), 7000);
  tagREG_TESOURARIAPS entrada = NovoLancamento(41, D(15, 10), 2, 25000 * 100);
  entrada.clienteFornecedor = ALFA;
  tagREG_CHEQUE_3PS cheque{};
  cheque.valor.int64 = Reais(25000).int64;
  cheque.situacao = 1;
  cheque.emissao = D(1, 10);
  cheque.vencimento = D(15, 10);
  cheque.cliente = ALFA;
  std::strcpy(cheque.numeroCheque, "000123");
  // The cheque finds its treasury entry through this code, made of the month in the entry's key
  // and the entry's number, so the entry must be complete by now.
  cheque.codigoMensalLancamento =
      static_cast<LONG>(MontaCodigoMensal(ChaveDoLancamento(entrada).mesAno, static_cast<DWORD>(entrada.numero)));

  {
    Fixture fixture(caminho, EMPRESA_TESTE);
    fixture.Filial(1, "Matriz");
    // The list copies the titles with the settled amounts already added by Baixa().
    for (const tagREG_RECPAGPS& titulo : {t1, t2, t3, t4, t5, t6, t7, p21, r22, p23, r24, p25, r26, r31, r32, r34})
      fixture.Titulo(titulo);
    // Saved apart from the others because it takes a complement text for its history.
    fixture.Titulo(r33, "NF 77");
    for (const auto& [titulo, baixa] : std::vector<std::pair<tagREG_RECPAGPS, tagREG_BAIXAPS>>{
             {p21, b21}, {r22, b22}, {p23, b23}, {r24, b24}, {p25, b25}, {r26, b26}, {r31, b31}, {r32, b32},
             {r34, b34}})
      fixture.Baixa(titulo, baixa);
    fixture.Lancamento(entrada);
    // Links the entry to title 33 without a settlement record, so the 250,00 is not added to the
    // title's settled amount.
    fixture.TituloDoLancamento(ChaveDoLancamento(entrada), r33);
    fixture.ChequeTerceiro(cheque);
  }

  FixtureOperacoes operacoes(caminho, EMPRESA_TESTE);
  for (const Substituicao& substituicao : substituicoes) {
    operacoes.Substituicao(substituicao.numero, substituicao.substituidos, substituicao.substitutos);
    // Title 5 gets two occurrences from these loops: as a substitute on 20/04 and as a replaced
    // title on 02/06.
    for (const tagREG_RECPAGPS& titulo : substituicao.substituidos)
      operacoes.OcorrenciaSubstituicao(titulo, substituicao.data, substituicao.numero, SUBSTITUICAO_SUBSTITUIDO);
    for (const tagREG_RECPAGPS& titulo : substituicao.substitutos)
      operacoes.OcorrenciaSubstituicao(titulo, substituicao.data, substituicao.numero, SUBSTITUICAO_SUBSTITUTO);
  }
  const auto compensacao = [&](LONG numero, WORD data, const tagREG_BAIXAPS& pagar, const tagREG_BAIXAPS& receber) {
    tagREG_COMPENSACAOPS registro{};
    registro.numero = numero;
    registro.data = data;
    operacoes.Compensacao(registro, {pagar}, {receber});
  };
  // Numbers and dates run in different orders: by date they are 12, 1, 7, by number 1, 7, 12. Keep
  // this if dates or numbers change, or a wrong sort could go unnoticed.
  compensacao(12, D(10, 5), b21, b22);
  compensacao(1, D(20, 6), b23, b24);
  compensacao(7, D(25, 6), b25, b26);

  REG_CREDITO_PS credito{};
  credito.chave = 1;
  credito.data = D(1, 3);
  credito.valor.int64 = Reais(10000).int64;
  std::strcpy(credito.documento, "DEV 501");
  operacoes.Credito(ALFA, credito);
  // The same record is reused for credit 2, so each field set for credit 1 has to be set again.
  credito.chave = 2;
  credito.data = D(15, 3);
  credito.valor.int64 = Reais(4000).int64;
  std::strcpy(credito.documento, "DEV 502");
  operacoes.Credito(ALFA, credito);
  // Together the uses take 80,00 of the 100,00 of credit 1, leaving 20,00. Each amount repeats
  // that of its settlement, and the two must be changed together.
  for (const auto& [baixa, centavos] : {std::pair{b31, 3000LL}, std::pair{b32, 5000LL}}) {
    REG_USO_CREDITO uso{};
    uso.valorUsado.int64 = Reais(centavos).int64;
    uso.numeroBaixa = baixa.numeroBaixa;
    uso.mesAno = baixa.mesAno;
    operacoes.UsoCredito(1, uso);
  }
}
