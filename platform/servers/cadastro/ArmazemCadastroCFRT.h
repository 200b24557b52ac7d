// The customer/supplier register in the store: a person's main record and
// sub-records (one row per register code, each record as its byte image, the
// kind bits and the address identifier as columns), percentage tables,
// one-character lists and salesmen. What the register server reads and
// writes and what the fixture and the demo generator write. Every function
// works on one company's rows.
//
//   ArmazemCadastroCFRT cadastro(armazem.Db(), "EMPRESA");
//   cadastro.GravaPessoa(15, pessoa);
//   std::optional<PessoaCadastro> lida = cadastro.LePessoa(15);
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/interfaces/CamposRegistro.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "win32/SqliteDb.h"

// The person's credit limit is the main record's 8-byte value at 62
// (QVCFRT 2258). The field is packed: it is copied by its offset, never
// bound to a CY&.
inline constexpr std::size_t POSICAO_LIMITE_CREDITO = offsetof(REG_CFRT_PRINCIPAL, valor62);

inline void DefineLimiteCredito(REG_CFRT_PRINCIPAL& principal, CY limite)
{
  PoeCampo<CY>(&principal, POSICAO_LIMITE_CREDITO, limite);
}
inline CY LimiteCredito(const REG_CFRT_PRINCIPAL& principal)
{
  return LeCampo<CY>(&principal, POSICAO_LIMITE_CREDITO);
}

// Every record of one person; a sub-record never written reads as zeros.
struct PessoaCadastro {
  REG_CFRT_PRINCIPAL principal{};
  REG_CFRT_EMPRESA empresa{};
  REG_CFRT_PESSOA pessoa{};
  REG_CFRT_PESSOA2 pessoa2{};
  REG_CFRT_ENDERECO endereco{};
  REG_CFRT_TEXTOS textos{};
  REG_CFRT_23 registro23{};
  REG_CFRT_29 registro29{};
};

// The sub-records the register writes one by one.
enum class ParteCadastro { Empresa, Pessoa, Pessoa2, Endereco, Textos, Registro23, Registro29 };

class ArmazemCadastroCFRT {
 public:
  ArmazemCadastroCFRT(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // Reading. An absent single record is nullopt; an absent list is empty.
  std::optional<PessoaCadastro> LePessoa(LONG codigo) const;
  // The persons from `codigo` on, at most `limite`, in code order, each with
  // what LePessoa gives for its code.
  std::vector<std::pair<LONG, PessoaCadastro>> LePessoasDesde(LONG codigo, std::size_t limite) const;
  // The credit limit of a person (its main record's LIMITE_CREDITO); nullopt
  // when there is no such person.
  std::optional<CY> LeLimiteCredito(LONG codigo) const;
  // The codes of the persons with any of the kind bits (0: every person), in
  // code order.
  std::vector<LONG> SelecionaCodigos(BYTE tipos) const;
  // Above the highest address identifier in use.
  LONG ProximoEndereco() const;
  std::optional<REG_CFRT_PERCENTUAIS> LePercentuais(WORD tabela) const;
  std::vector<REG_CFRT_ITEM_LISTA> LeLista(std::string_view chave) const;
  std::optional<REG_CFRT_VENDEDOR> LeVendedor(WORD codigo) const;
  // In code order.
  std::vector<REG_CFRT_VENDEDOR> LeVendedores() const;

  // Writing; each answers false when the store refused it.
  // The main record of the code; the sub-records of a person already there
  // stay.
  bool GravaPrincipal(LONG codigo, const REG_CFRT_PRINCIPAL& principal) const;
  // One sub-record of a person whose main record is there; `imagem` is the
  // record's bytes.
  bool GravaParte(LONG codigo, ParteCadastro parte, std::string_view imagem) const;
  // The person with every record.
  bool GravaPessoa(LONG codigo, const PessoaCadastro& pessoa) const;
  bool GravaPercentuais(WORD tabela, const REG_CFRT_PERCENTUAIS& percentuais) const;
  // The item goes after the list's earlier ones.
  bool AcrescentaItemLista(std::string_view chave, const REG_CFRT_ITEM_LISTA& item) const;
  bool GravaVendedor(WORD codigo, const REG_CFRT_VENDEDOR& vendedor) const;

 private:
  const SqliteDb& db_;
  const std::string empresa_;
};
