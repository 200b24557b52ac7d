// The customer/supplier register server over the store: a person's main
// record and sub-records, batch reads, one-character lists, code queries,
// salesmen and percentage tables. The pass-through slots 35 to 59 keep
// nothing: their readers answer zeros and the others S_OK.
//
// Per object it keeps the person of the last main-record write (whom the
// sub-record writes belong to), the person of the last main-record read
// (whom the sub-record reads answer for) and the open code query (each
// caller has its own object and uses it from one thread). A sub-record call
// with no such person answers E_UNEXPECTED. Persons whose main records are
// asked in code order (a report reading the whole register) are read ahead
// in blocks (LidosEmOrdem), each answer exactly the store's read of that
// code.
//
//   ICadastroCFRT* cadastro = new ServidorCadastro;
//   cadastro->Inicializa(empresa, 1, 0);
//   REG_CFRT_PRINCIPAL principal{};
//   cadastro->LePrincipal(15, &principal);
//   cadastro->Release();
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/interfaces/IQVCadastroCFRT.h"
#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"
#include "servers/store/LidosEmOrdem.h"

inline constexpr std::string_view SERVIDOR_CADASTRO = "CadastroCFRT";

class ServidorCadastro final : public ObjetoCom<ServidorCadastro, ICadastroCFRT> {
 public:
  ServidorCadastro();
  static const IID& IidInterface() { return IID_ICadastroCFRT; }

  HRESULT GravaPrincipal(LONG codigo, const REG_CFRT_PRINCIPAL* principal) override;
  HRESULT GravaEmpresa(LONG zero, const REG_CFRT_EMPRESA* empresa) override;
  HRESULT GravaPessoa(LONG zero, const REG_CFRT_PESSOA* pessoa) override;
  HRESULT GravaPessoa2(LONG zero, const REG_CFRT_PESSOA2* pessoa2) override;
  HRESULT GravaEndereco(LONG zero, const REG_CFRT_ENDERECO* endereco, LONG* valor) override;
  HRESULT GravaTextos(LONG zero, const REG_CFRT_TEXTOS* textos) override;
  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override;
  HRESULT LePrincipal(LONG codigo, REG_CFRT_PRINCIPAL* principal) override;
  HRESULT LeEmpresa(LONG zero, REG_CFRT_EMPRESA* empresa) override;
  HRESULT LePessoa(LONG zero, REG_CFRT_PESSOA* pessoa) override;
  HRESULT LePessoa2(LONG zero, REG_CFRT_PESSOA2* pessoa2) override;
  HRESULT LeEndereco(LONG zero, REG_CFRT_ENDERECO* endereco) override;
  HRESULT LeTextos(LONG zero, REG_CFRT_TEXTOS* textos) override;
  HRESULT BuscaQuantidadeLista(BSTR chave, WORD* quantidade) override;
  HRESULT BuscaLista(BSTR chave, WORD quantidade, REG_CFRT_ITEM_LISTA* itens) override;
  HRESULT LeLote(LONG quantidade, const LONG* codigos, REG_CFRT_LOTE* registros) override;
  HRESULT IniciaConsulta(BSTR chave1, BSTR chave2, LONG* total) override;
  HRESULT BuscaPaginaCodigos(LONG tamanho, LONG* codigos) override;
  HRESULT GravaRegistro23(LONG zero, const REG_CFRT_23* registro) override;
  HRESULT LeRegistro23(LONG zero, REG_CFRT_23* registro) override;
  HRESULT GravaVendedor(WORD codigo, const REG_CFRT_VENDEDOR* vendedor, LONG valor) override;
  HRESULT LeVendedor(WORD codigo, REG_CFRT_VENDEDOR* vendedor) override;
  HRESULT LeVendedorFiltrado(LONG chave1, LONG chave2, REG_CFRT_VENDEDOR* vendedor) override;
  HRESULT ContaVendedores(WORD* quantidade) override;
  HRESULT LeVendedores(WORD quantidade, REG_CFRT_VENDEDOR* vendedores) override;
  HRESULT LeRegistro29(LONG zero, REG_CFRT_29* registro) override;
  HRESULT GravaRegistro29(LONG zero, const REG_CFRT_29* registro) override;
  HRESULT LePercentuais(WORD tabela, REG_CFRT_PERCENTUAIS* percentuais) override;
  HRESULT GravaPercentuais(LONG codigo, const REG_CFRT_PERCENTUAIS* percentuais) override;
  HRESULT Metodo35(REG_CFRT_COMPLEMENTO_ENDERECO registro) override;
  HRESULT BuscaComplemento(LONG chave, REG_CFRT_COMPLEMENTO_ENDERECO* complemento) override;
  HRESULT ContaComplementos(REG_CFRT_ROTULOS* rotulos) override;
  HRESULT Metodo38(LONG valor) override;
  HRESULT Metodo39(LONG valor1, LONG valor2) override;
  HRESULT LeComplemento(WORD codigo, REG_CFRT_COMPLEMENTO* complemento) override;
  HRESULT LeComplementoEx(WORD codigo, WORD quantidade, REG_CFRT_ITEM_COMPLEMENTO* itens) override;
  HRESULT Metodo42(LONG valor1, WORD valor2, LONG valor3) override;
  HRESULT Metodo43(LONG valor1, WORD valor2, LONG valor3) override;
  HRESULT Metodo44(LONG valor1, WORD valor2, LONG valor3) override;
  HRESULT Metodo46(REG_CFRT_46 registro) override;
  HRESULT Metodo50(LONG valor1, WORD valor2, LONG valor3) override;
  HRESULT Metodo51(LONG valor1, WORD valor2, LONG valor3) override;
  HRESULT Metodo52(REG_CFRT_CHAVE chave, LONG valor) override;
  HRESULT Metodo53(LONG valor1, LONG valor2) override;
  HRESULT Metodo54(LONG valor1, REG_CFRT_54 registro, LONG valor2) override;
  HRESULT Metodo55(LONG valor1, LONG valor2) override;
  HRESULT Metodo56(REG_CFRT_CHAVE chave, LONG valor) override;
  HRESULT Metodo57(LONG valor1, LONG valor2) override;
  HRESULT Metodo58(LONG valor1, REG_CFRT_58 registro, LONG valor2) override;
  HRESULT Metodo59(LONG valor1, LONG valor2) override;

 private:
  // The checks of a sub-record write: a record given, a main record written
  // before.
  HRESULT ConfereParte(const void* registro) const;
  // Writes a sub-record of the person of the last GravaPrincipal.
  HRESULT GravaParte(std::string_view metodo, LONG zero, ParteCadastro parte, const void* registro,
                     std::size_t tamanho);
  // Reads a sub-record of the person of the last LePrincipal into `destino`.
  template <class Registro>
  HRESULT LeParte(std::string_view metodo, LONG zero, Registro PessoaCadastro::*parte, Registro* destino);
  // The person of the code as the store holds it now, read ahead when the
  // codes come in order.
  std::optional<PessoaCadastro> LePessoaEmOrdem(LONG codigo);
  // A pass-through slot: the entry check only.
  HRESULT Repassa(std::string_view metodo, std::string argumentos) const;

  SessaoServidor sessao_;
  std::optional<LONG> codigoGravado_;
  std::optional<LONG> codigoLido_;
  // The person LePrincipal read, which answers the sub-record reads that
  // follow while the store's data stays as it was then.
  std::optional<PessoaCadastro> pessoaLida_;
  SessaoServidor::VersaoDados versaoPessoa_;
  std::vector<LONG> consulta_;   // the codes of the open query
  std::size_t proximoCodigo_ = 0;
  // Reports often ask persons out of code order: the blocks start small.
  // Persons of about 2.6 KB: blocks of fewer of them than LidosEmOrdem's.
  static constexpr std::size_t PRIMEIRO_BLOCO = 16;
  static constexpr std::size_t PESSOAS_POR_BLOCO = 128;
  // Made anew by each Inicializa.
  std::optional<LidosEmOrdem<LONG, PessoaCadastro>> pessoas_{std::in_place, PRIMEIRO_BLOCO, PESSOAS_POR_BLOCO};
};
