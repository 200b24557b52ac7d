// Typed building of a store (a test's small one, the demo company): each
// record is given by its fields (the record structs), the fixture keys and
// files it as the servers expect. All writes of one fixture form one
// transaction, committed by Conclui or at the end of the scope; a refused
// write throws, and a scope left by an exception commits nothing.
//
//   {
//     Fixture fixture(caminho, "EMPRESA");
//     tagREG_RECPAGPS titulo = NovoTitulo(42, 'R', DataCompacta(15, 3, 2009), 100000);
//     fixture.Titulo(titulo, "complemento");
//     fixture.Baixa(titulo, baixa);
//     fixture.Lancamento(NovoLancamento(7, DataCompacta(2, 1, 2026), 1, 5000), "", "1;2");
//   }   // committed: the servers see it now
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "servers/Armazem.h"
#include "servers/ArmazemCadastro.h"
#include "servers/ArmazemRecPag.h"
#include "servers/ArmazemTesouraria.h"

// A title with its identity, kind, issue date and value (CY units) set;
// every other field zero.
tagREG_RECPAGPS NovoTitulo(LONG numero, char tipo, WORD emissao, LONGLONG valor);
// An entry with its number, entry date (also its due and availability
// date), transaction code and value (CY units) set, not a forecast ('N');
// every other field zero.
tagREG_TESOURARIAPS NovoLancamento(LONG numero, WORD data, BYTE transacao, LONGLONG valor);

class Fixture {
 public:
  Fixture(const std::string& caminho, std::string empresa);
  ~Fixture();
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  void Titulo(const tagREG_RECPAGPS& titulo, std::string_view complemento = {});
  // The settlement is filed under the title (its key fields are set here).
  void Baixa(const tagREG_RECPAGPS& titulo, tagREG_BAIXAPS baixa);
  void Comissao(const tagREG_RECPAGPS& titulo, const tagREG_RECPAGPS& comissao);
  void Retencao(LONG origem, REG_PONTEIRO_PS dono, const tagREG_RECPAGPS& imposto);
  void TituloDoLancamento(REG_PONTEIRO_PS lancamento, const tagREG_RECPAGPS& titulo);
  void Contas(LONG origem, REG_PONTEIRO_PS chave, std::string_view texto);
  void Valores(DonoValores dono, REG_PONTEIRO_PS chave, std::span<const tagREG_VALORES_RECPAGPS> linhas,
               std::string_view descricoes);
  void Destaque(WORD codigo, std::string_view nome);
  void Ocorrencia(const tagREG_RECPAGPS& titulo, BYTE tipo, const tagREG_OCORRENCIA_1_PS& ocorrencia);

  // A treasury entry with its history complement, classification text
  // (none when empty) and value lines (none when there are no lines and no
  // descriptions).
  void Lancamento(const tagREG_TESOURARIAPS& lancamento, std::string_view complemento = {},
                  std::string_view contas = {}, std::span<const tagREG_VALORES_RECPAGPS> valores = {},
                  std::string_view descricoes = {});
  // A settlement made with the advance (an entry).
  void BaixaAdiantamento(const tagREG_TESOURARIAPS& adiantamento, const tagREG_ADIANTAMENTO_TESPS& linha);
  void Recibo(LONG numero, const tagREG_RECIBOPS& recibo, std::span<const REG_ITEM_RECIBO> itens = {});
  void ChequeTerceiro(const tagREG_CHEQUE_3PS& cheque);
  void Filial(WORD codigo, std::string_view nome);
  void Pessoa(LONG codigo, TipoPessoa tipo, std::string_view nome);

  // Commits; false when the store refused it.
  bool Conclui();

 private:
  Armazem armazem_;
  ArmazemRecPag recPag_;
  ArmazemTesouraria tesouraria_;
  ArmazemCadastro cadastro_;
  SqliteTransaction transacao_;
  const int excecoesAoCriar_;
};
