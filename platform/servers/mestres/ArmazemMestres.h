// The master-data records in the store: portadores, collection and payment
// types, document types, standard histories, due-date conditions, collection
// portfolios, vehicles, users with the branches enabled for them, and user
// permissions. Each kind has its table: the record's image under its code,
// plus a key text the servers select on (the kind of a collection or payment
// type, the abbreviation of a portfolio; empty for the others). What the
// master-data servers read and the fixture and the demo generator write;
// every function works on one company's rows.
//
// Writing a record puts its code into the record's own code field where the
// callers look for it (see TabelaMestre), so that a record read back always
// carries the code it is stored under.
//
//   ArmazemMestres mestres(armazem.Db(), "EMPRESA");
//   mestres.Grava(341, portador);
//   std::optional<REG_PORTADOR> lido = mestres.Le<REG_PORTADOR>(341);
//   std::vector<_REG_DOCUMENTOPS> tipos = mestres.Lista<_REG_DOCUMENTOPS>(TIPO_COBRANCA);
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "servers/store/ImagemRegistro.h"
#include "servers/interfaces/RegistrosCobranca.h"
#include "servers/interfaces/RegistrosDocumento.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "servers/interfaces/RegistrosPortador.h"
#include "servers/interfaces/RegistrosTipoCobranca.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "servers/interfaces/RegistrosVeiculo.h"
#include "servers/interfaces/RegistrosVencimento.h"
#include "win32/SqliteDb.h"

// Writes a code of type `Codigo` at the start of a record (the callers key
// these records by their first field).
template <class Codigo, class Registro>
void PoeCodigoNoInicio(Registro& registro, LONG codigo)
{
  static_assert(sizeof(Registro) >= sizeof(Codigo));
  const Codigo valor = static_cast<Codigo>(codigo);
  std::memcpy(static_cast<void*>(&registro), &valor, sizeof valor);
}

// The table of each record kind and where its code goes in the record.
template <class Registro>
struct TabelaMestre;

template <>
struct TabelaMestre<REG_PORTADOR> {
  static constexpr const char* NOME = "portador";
  static void PoeCodigo(REG_PORTADOR& registro, LONG codigo) { registro.codigo = static_cast<WORD>(codigo); }
};
template <>
struct TabelaMestre<_REG_DOCUMENTOPS> {
  static constexpr const char* NOME = "tipo_cobranca";
  static void PoeCodigo(_REG_DOCUMENTOPS& registro, LONG codigo) { PoeCodigoNoInicio<WORD>(registro, codigo); }
};
template <>
struct TabelaMestre<tagREG_CADDOCPS> {
  static constexpr const char* NOME = "documento";
  static void PoeCodigo(tagREG_CADDOCPS& registro, LONG codigo) { PoeCodigoNoInicio<DWORD>(registro, codigo); }
};
template <>
struct TabelaMestre<REG_HISTORICO> {
  static constexpr const char* NOME = "historico";
  static void PoeCodigo(REG_HISTORICO& registro, LONG codigo) { PoeCodigoNoInicio<LONG>(registro, codigo); }
};
template <>
struct TabelaMestre<tagREG_VENCIMENTOPS> {
  static constexpr const char* NOME = "vencimento";
  static void PoeCodigo(tagREG_VENCIMENTOPS&, LONG) {}  // no code field known
};
template <>
struct TabelaMestre<REG_CARTEIRA_COBRANCA> {
  static constexpr const char* NOME = "carteira_cobranca";
  static void PoeCodigo(REG_CARTEIRA_COBRANCA& registro, LONG codigo) { registro.codigo = static_cast<WORD>(codigo); }
};
template <>
struct TabelaMestre<REG_VEICULO> {
  static constexpr const char* NOME = "veiculo";
  static void PoeCodigo(REG_VEICULO&, LONG) {}  // three texts only
};
template <>
struct TabelaMestre<REG_USUARIO> {
  static constexpr const char* NOME = "usuario";
  static void PoeCodigo(REG_USUARIO&, LONG) {}
};
// Keyed by the user.
template <>
struct TabelaMestre<FILIAIS_ATIVAS> {
  static constexpr const char* NOME = "usuario_filiais";
  static void PoeCodigo(FILIAIS_ATIVAS&, LONG) {}
};

class ArmazemMestres {
 public:
  ArmazemMestres(const SqliteDb& db, std::string empresa) : db_(db), empresa_(std::move(empresa)) {}

  // Makes the tables when missing; false when the store refused it.
  static bool CriaTabelas(const SqliteDb& db);

  // An absent code is nullopt.
  template <class Registro>
  std::optional<Registro> Le(LONG codigo) const
  {
    const std::optional<std::string> imagem = LeImagem(TabelaMestre<Registro>::NOME, codigo);
    return imagem ? std::optional<Registro>(RegistroDe<Registro>(*imagem)) : std::nullopt;
  }

  // The records in code order; with a key, only those stored with it.
  template <class Registro>
  std::vector<Registro> Lista(std::optional<std::string_view> chave = std::nullopt) const
  {
    std::vector<Registro> registros;
    for (const std::string& imagem : LeImagens(TabelaMestre<Registro>::NOME, chave))
      registros.push_back(RegistroDe<Registro>(imagem));
    return registros;
  }

  // How many Lista would give.
  template <class Registro>
  LONG Conta(std::optional<std::string_view> chave = std::nullopt) const
  {
    return ContaLinhas(TabelaMestre<Registro>::NOME, chave);
  }

  // The code and record stored with that key (the lowest code when several).
  template <class Registro>
  std::optional<std::pair<LONG, Registro>> LePorChave(std::string_view chave) const
  {
    const std::optional<std::pair<LONG, std::string>> lida = LeImagemPorChave(TabelaMestre<Registro>::NOME, chave);
    if (!lida)
      return std::nullopt;
    return std::pair<LONG, Registro>(lida->first, RegistroDe<Registro>(lida->second));
  }

  // Replaces the record of the code, its code field set to it. False when
  // the store refused it.
  template <class Registro>
  bool Grava(LONG codigo, Registro registro, std::string_view chave = {}) const
  {
    TabelaMestre<Registro>::PoeCodigo(registro, codigo);
    return GravaImagem(TabelaMestre<Registro>::NOME, codigo, chave, ImagemDe(registro).imagem);
  }

  // The answer stored for the user, module and item; nullopt when none.
  std::optional<LONG> LePermissao(WORD usuario, std::string_view modulo, LONG item) const;
  bool GravaPermissao(WORD usuario, std::string_view modulo, LONG item, LONG resposta) const;

 private:
  std::optional<std::string> LeImagem(const char* tabela, LONG codigo) const;
  std::vector<std::string> LeImagens(const char* tabela, std::optional<std::string_view> chave) const;
  LONG ContaLinhas(const char* tabela, std::optional<std::string_view> chave) const;
  std::optional<std::pair<LONG, std::string>> LeImagemPorChave(const char* tabela, std::string_view chave) const;
  bool GravaImagem(const char* tabela, LONG codigo, std::string_view chave, const std::string& imagem) const;

  const SqliteDb& db_;
  const std::string empresa_;
};
