/*
 * Builds records and writes them through three stores that share one database and one write
 * transaction. Each writing method hands the store's answer to ExigeFixture, which throws on a
 * refusal. Where a method takes a title or an entry as the owner, it derives the key from that
 * record, so callers must pass the same identifying fields they stored it with.
 */
#include "servers/Fixture.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "servers/ExigeGravacao.h"

tagREG_RECPAGPS NovoTitulo(LONG numero, char tipo, WORD emissao, LONGLONG valor)
{
  tagREG_RECPAGPS titulo{};
  titulo.numero = numero;
  titulo.tipo = tipo;
  titulo.emissao = emissao;
  // The due date starts equal to the issue date; a title that falls due later needs it set
  // afterwards.
  titulo.vencimento = emissao;
  titulo.valorTitulo.int64 = valor;
  return titulo;
}

tagREG_TESOURARIAPS NovoLancamento(LONG numero, WORD data, BYTE transacao, LONGLONG valor)
{
  tagREG_TESOURARIAPS lancamento{};
  lancamento.numero = numero;
  lancamento.dataLancamento = data;
  lancamento.dataVencimento = data;
  lancamento.dataDisponibilidade = data;
  lancamento.transacao = transacao;
  lancamento.valor.int64 = valor;
  lancamento.previsao = 'N';
  return lancamento;
}

// Members are built in the order of their declaration: armazem_ comes first because the others use
// its Db(), and the transaction starts after the stores exist. Destruction runs in reverse, so the
// transaction ends before the database goes away.
Fixture::Fixture(const std::string& caminho, std::string empresa)
    : armazem_(caminho), recPag_(armazem_.Db(), empresa), tesouraria_(armazem_.Db(), empresa),
      cadastro_(armazem_.Db(), empresa),
      transacao_(armazem_.Db(), SqliteTransaction::Tipo::Escrita), excecoesAoCriar_(std::uncaught_exceptions())
{
  ExigeFixture(armazem_.Aberto() && transacao_.Started(), "to open");
}

Fixture::~Fixture()
{
  // Compares counts instead of testing for zero. A fixture created during an unwinding sees 1 then
  // and 1 now, and still commits; if a new exception ends its scope it sees 2 against 1 and does
  // not. The outcome of this commit is not reported, so a caller who needs it uses Conclui.
  if (transacao_.Started() && std::uncaught_exceptions() == excecoesAoCriar_)
    transacao_.Commit();
}

bool Fixture::Conclui() { return transacao_.Commit(); }

void Fixture::Titulo(const tagREG_RECPAGPS& titulo, std::string_view complemento)
{
  ExigeFixture(recPag_.GravaTitulo(titulo, complemento), "a title");
}

void Fixture::Baixa(const tagREG_RECPAGPS& titulo, tagREG_BAIXAPS baixa)
{
  // baixa is a copy, so the caller's record keeps its own key fields, and whatever they held is
  // replaced in what is stored.
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  baixa.mesAno = chave.mesAno;
  baixa.numeroTitulo = chave.numero;
  ExigeFixture(recPag_.AcrescentaBaixa(baixa), "a settlement");
}

void Fixture::Comissao(const tagREG_RECPAGPS& titulo, const tagREG_RECPAGPS& comissao)
{
  ExigeFixture(recPag_.AcrescentaComissao(ChaveDoTitulo(titulo), comissao), "a commission");
}

void Fixture::Retencao(LONG origem, REG_PONTEIRO_PS dono, const tagREG_RECPAGPS& imposto)
{
  ExigeFixture(recPag_.AcrescentaRetencao(origem, dono, imposto), "a withheld tax");
}

void Fixture::TituloDoLancamento(REG_PONTEIRO_PS lancamento, const tagREG_RECPAGPS& titulo)
{
  // The entry arrives as a ready key, while the title's key is derived from its record.
  ExigeFixture(recPag_.AcrescentaTituloDoLancamento(lancamento, ChaveDoTitulo(titulo)), "a title of an entry");
}

void Fixture::Contas(LONG origem, REG_PONTEIRO_PS chave, std::string_view texto)
{
  ExigeFixture(recPag_.GravaContas(origem, chave, texto), "a classification");
}

void Fixture::Valores(DonoValores dono, REG_PONTEIRO_PS chave, std::span<const tagREG_VALORES_RECPAGPS> linhas,
                      std::string_view descricoes)
{
  ExigeFixture(recPag_.GravaValores(dono, chave, linhas, descricoes), "value lines");
}

void Fixture::Destaque(WORD codigo, std::string_view nome)
{
  tagREG_DESTAQUEPS destaque{};
  destaque.codigo = codigo;
  // Copies at most one byte less than the field, so the zeroed record keeps its ending zero; a
  // longer name is cut.
  std::memcpy(destaque.nome, nome.data(), std::min(nome.size(), sizeof destaque.nome - 1));
  ExigeFixture(recPag_.GravaDestaque(destaque), "a highlight");
}

void Fixture::Ocorrencia(const tagREG_RECPAGPS& titulo, BYTE tipo, const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  ExigeFixture(recPag_.AcrescentaOcorrencia(ChaveDoTitulo(titulo), tipo, ocorrencia), "an occurrence");
}

void Fixture::Lancamento(const tagREG_TESOURARIAPS& lancamento, std::string_view complemento, std::string_view contas,
                         std::span<const tagREG_VALORES_RECPAGPS> valores, std::string_view descricoes)
{
  // The entry goes first, then its classification and value lines under the same key. If a later
  // write throws and the caller catches it within the fixture's scope, the entry already written
  // can still be committed.
  ExigeFixture(tesouraria_.GravaLancamento(lancamento, complemento), "an entry");
  const REG_PONTEIRO_PS chave = ChaveDoLancamento(lancamento);
  if (!contas.empty())
    Contas(ORIGEM_LANCAMENTO, chave, contas);
  if (!valores.empty() || !descricoes.empty())
    Valores(DonoValores::Lancamento, chave, valores, descricoes);
}

void Fixture::BaixaAdiantamento(const tagREG_TESOURARIAPS& adiantamento, const tagREG_ADIANTAMENTO_TESPS& linha)
{
  ExigeFixture(tesouraria_.AcrescentaBaixaAdiantamento(ChaveDoLancamento(adiantamento), linha), "an advance settlement");
}

void Fixture::Recibo(LONG numero, const tagREG_RECIBOPS& recibo, std::span<const REG_ITEM_RECIBO> itens)
{
  ExigeFixture(tesouraria_.GravaRecibo(numero, recibo, itens), "a receipt");
}

void Fixture::ChequeTerceiro(const tagREG_CHEQUE_3PS& cheque)
{
  ExigeFixture(tesouraria_.AcrescentaChequeTerceiro(cheque), "a cheque received");
}

void Fixture::Filial(WORD codigo, std::string_view nome)
{
  // Branches and people go through cadastro_ but belong to the same transaction, so they are
  // committed together with the titles and entries.
  ExigeFixture(cadastro_.GravaFilial(codigo, nome), "a branch");
}

void Fixture::Pessoa(LONG codigo, TipoPessoa tipo, std::string_view nome)
{
  ExigeFixture(cadastro_.GravaPessoa(codigo, tipo, nome), "a customer or supplier");
}
