// ICadastroCFRT: the customer/supplier register server (identifiers
// CLSID_CadastroCFRT and IID_ICadastroCFRT in servers/Clsids.h): a person's
// main record and sub-records, one-character lists, code queries, batch
// reads, salesmen, percentage tables and the pass-through slots.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. The sub-record writes (4 to 8, 21,
// 30) belong to the person of the last GravaPrincipal, the sub-record reads
// (11 to 15, 23, 29) to the person of the last LePrincipal. A single record
// that does not exist answers S_FALSE.
//
//   ICadastroCFRT* cadastro = ...;
//   cadastro->Inicializa(empresa, usuario, sessao);
//   REG_CFRT_PRINCIPAL principal{};
//   if (cadastro->LePrincipal(codigo, &principal) == S_OK) cadastro->LeEndereco(0, &endereco);
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct ICadastroCFRT : IUnknown {
  virtual HRESULT GravaPrincipal(LONG codigo, const REG_CFRT_PRINCIPAL* principal) = 0;  // slot 3
  virtual HRESULT GravaEmpresa(LONG zero, const REG_CFRT_EMPRESA* empresa) = 0;  // slot 4
  virtual HRESULT GravaPessoa(LONG zero, const REG_CFRT_PESSOA* pessoa) = 0;  // slot 5
  // The client hands a 424-byte buffer; the record is its first 422 bytes.
  virtual HRESULT GravaPessoa2(LONG zero, const REG_CFRT_PESSOA2* pessoa2) = 0;  // slot 6
  // Identifier 0 adds the address, any other updates it; `valor` answers
  // the person's register code.
  virtual HRESULT GravaEndereco(LONG zero, const REG_CFRT_ENDERECO* endereco, LONG* valor) = 0;  // slot 7
  virtual HRESULT GravaTextos(LONG zero, const REG_CFRT_TEXTOS* textos) = 0;  // slot 8
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 9
  virtual HRESULT LePrincipal(LONG codigo, REG_CFRT_PRINCIPAL* principal) = 0;  // slot 10
  virtual HRESULT LeEmpresa(LONG zero, REG_CFRT_EMPRESA* empresa) = 0;  // slot 11
  virtual HRESULT LePessoa(LONG zero, REG_CFRT_PESSOA* pessoa) = 0;  // slot 12
  // Fills 422 bytes (the client's buffer has 424).
  virtual HRESULT LePessoa2(LONG zero, REG_CFRT_PESSOA2* pessoa2) = 0;  // slot 13
  // Fills 426 bytes (the client's buffer has 428).
  virtual HRESULT LeEndereco(LONG zero, REG_CFRT_ENDERECO* endereco) = 0;  // slot 14
  virtual HRESULT LeTextos(LONG zero, REG_CFRT_TEXTOS* textos) = 0;  // slot 15
  // The one-character list of the key: its size, then its items.
  virtual HRESULT BuscaQuantidadeLista(BSTR chave, WORD* quantidade) = 0;  // slot 16
  virtual HRESULT BuscaLista(BSTR chave, WORD quantidade, REG_CFRT_ITEM_LISTA* itens) = 0;  // slot 17
  // The persons of up to `quantidade` codes (a 0 code ends them) into that
  // many block items; the item of a 0 or unknown code has its first four
  // bytes zero.
  virtual HRESULT LeLote(LONG quantidade, const LONG* codigos, REG_CFRT_LOTE* registros) = 0;  // slot 18
  // Opens a code query ("C"/"F"/"R"/"T"/"D" or "X" for every kind, and a
  // second key) and answers its size; slot 20 reads it page by page.
  virtual HRESULT IniciaConsulta(BSTR chave1, BSTR chave2, LONG* total) = 0;  // slot 19
  // The next page of codes; after the last code the rest is 0.
  virtual HRESULT BuscaPaginaCodigos(LONG tamanho, LONG* codigos) = 0;  // slot 20
  virtual HRESULT GravaRegistro23(LONG zero, const REG_CFRT_23* registro) = 0;  // slot 21
  virtual HRESULT Reservado22() { return E_NOTIMPL; }  // slot 22
  virtual HRESULT LeRegistro23(LONG zero, REG_CFRT_23* registro) = 0;  // slot 23
  virtual HRESULT GravaVendedor(WORD codigo, const REG_CFRT_VENDEDOR* vendedor, LONG valor) = 0;  // slot 24
  virtual HRESULT LeVendedor(WORD codigo, REG_CFRT_VENDEDOR* vendedor) = 0;  // slot 25
  // The salesman of code `chave1` (`chave2` is carried, not used here).
  virtual HRESULT LeVendedorFiltrado(LONG chave1, LONG chave2, REG_CFRT_VENDEDOR* vendedor) = 0;  // slot 26
  virtual HRESULT ContaVendedores(WORD* quantidade) = 0;  // slot 27
  virtual HRESULT LeVendedores(WORD quantidade, REG_CFRT_VENDEDOR* vendedores) = 0;  // slot 28
  virtual HRESULT LeRegistro29(LONG zero, REG_CFRT_29* registro) = 0;  // slot 29
  virtual HRESULT GravaRegistro29(LONG zero, const REG_CFRT_29* registro) = 0;  // slot 30
  virtual HRESULT Reservado31() { return E_NOTIMPL; }  // slot 31
  virtual HRESULT LePercentuais(WORD tabela, REG_CFRT_PERCENTUAIS* percentuais) = 0;  // slot 32
  // Keeps the table under the code's low 16 bits.
  virtual HRESULT GravaPercentuais(LONG codigo, const REG_CFRT_PERCENTUAIS* percentuais) = 0;  // slot 33
  virtual HRESULT Reservado34() { return E_NOTIMPL; }  // slot 34
  // Slots 35 to 59 are carried for the client as they stand.
  virtual HRESULT Metodo35(REG_CFRT_COMPLEMENTO_ENDERECO registro) = 0;  // slot 35
  virtual HRESULT BuscaComplemento(LONG chave, REG_CFRT_COMPLEMENTO_ENDERECO* complemento) = 0;  // slot 36
  virtual HRESULT ContaComplementos(REG_CFRT_ROTULOS* rotulos) = 0;  // slot 37
  virtual HRESULT Metodo38(LONG valor) = 0;  // slot 38
  virtual HRESULT Metodo39(LONG valor1, LONG valor2) = 0;  // slot 39
  virtual HRESULT LeComplemento(WORD codigo, REG_CFRT_COMPLEMENTO* complemento) = 0;  // slot 40
  virtual HRESULT LeComplementoEx(WORD codigo, WORD quantidade, REG_CFRT_ITEM_COMPLEMENTO* itens) = 0;  // slot 41
  virtual HRESULT Metodo42(LONG valor1, WORD valor2, LONG valor3) = 0;  // slot 42
  virtual HRESULT Metodo43(LONG valor1, WORD valor2, LONG valor3) = 0;  // slot 43
  virtual HRESULT Metodo44(LONG valor1, WORD valor2, LONG valor3) = 0;  // slot 44
  virtual HRESULT Reservado45() { return E_NOTIMPL; }  // slot 45
  virtual HRESULT Metodo46(REG_CFRT_46 registro) = 0;  // slot 46
  virtual HRESULT Reservado47() { return E_NOTIMPL; }  // slot 47
  virtual HRESULT Reservado48() { return E_NOTIMPL; }  // slot 48
  virtual HRESULT Reservado49() { return E_NOTIMPL; }  // slot 49
  virtual HRESULT Metodo50(LONG valor1, WORD valor2, LONG valor3) = 0;  // slot 50
  virtual HRESULT Metodo51(LONG valor1, WORD valor2, LONG valor3) = 0;  // slot 51
  virtual HRESULT Metodo52(REG_CFRT_CHAVE chave, LONG valor) = 0;  // slot 52
  virtual HRESULT Metodo53(LONG valor1, LONG valor2) = 0;  // slot 53
  virtual HRESULT Metodo54(LONG valor1, REG_CFRT_54 registro, LONG valor2) = 0;  // slot 54
  virtual HRESULT Metodo55(LONG valor1, LONG valor2) = 0;  // slot 55
  virtual HRESULT Metodo56(REG_CFRT_CHAVE chave, LONG valor) = 0;  // slot 56
  virtual HRESULT Metodo57(LONG valor1, LONG valor2) = 0;  // slot 57
  virtual HRESULT Metodo58(LONG valor1, REG_CFRT_58 registro, LONG valor2) = 0;  // slot 58
  virtual HRESULT Metodo59(LONG valor1, LONG valor2) = 0;  // slot 59

 protected:
  ~ICadastroCFRT() = default;
};
