// CDadosCFRT: the system's client of the suite's customer/supplier register.
// It holds the plan-of-accounts server (a person may be an account of the
// plan) and the register server, reads and writes QVCFRT records, walks
// one-character lists and code queries, and reads and writes salesmen.
//
// Reports nothing itself: each operation answers the server's HRESULT, the
// client's CFRT_NAO_INICIALIZADO, or one of the positive register codes
// CFRT_* below (not failures to SUCCEEDED: callers test for non-zero).
// Initialisation and reads repeat a call while the server is unavailable
// (RepeteChamada); writes, lists and pass-through calls are made once. A
// failed call releases both servers, so the next Inicializa creates them
// again. One thread per object.
//
//   CDadosCFRT cfrt;
//   if (cfrt.Inicializa("EMPRESA", usuario, sessao) != 0) return;
//   QVCFRT pessoa{};
//   pessoa.numeroConta = 310;
//   if (cfrt.LeCFRT(&pessoa) == 0) ... pessoa.nome ...
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "com/Guid.h"
#include "servers/interfaces/QVCFRT.h"
#include "data/RegistrosCFRT.h"
#include "framework/CInterfacePtr.h"
#include "framework/CPonteiroPlano.h"
#include "framework/RepeteChamada.h"
#include "servers/interfaces/IQVCadastroCFRT.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

using CPonteiroCFRT = CInterfacePtr<ICadastroCFRT, IID_ICadastroCFRT>;

// The client is not initialised (or does not use the plan).
constexpr HRESULT CFRT_NAO_INICIALIZADO = MakeHResult(0x80043FED);
// Positive register codes.
constexpr HRESULT CFRT_CHAVE_DESCONHECIDA = 0x405E0;   // no key, or unknown to the plan or the register
constexpr HRESULT CFRT_TIPO_INVALIDO = 0x405FC;        // kind letter not C, F, R, T, D
constexpr HRESULT CFRT_PESSOA_INVALIDA = 0x405FD;      // person type neither F nor J
constexpr HRESULT CFRT_SEM_LOGRADOURO = 0x405FE;       // empty street
constexpr HRESULT CFRT_CODIGO_SEM_CONTA = 0x40600;     // a register code without an account
constexpr HRESULT CFRT_SEM_NOME = 0x40601;             // empty name or classification
constexpr HRESULT CFRT_VENDEDOR_OUTRO_GRUPO = 0x40603; // the salesman's group is not the filter's

class CDadosCFRT {
 public:
  CDadosCFRT();
  ~CDadosCFRT();
  CDadosCFRT(const CDadosCFRT&) = delete;
  CDadosCFRT& operator=(const CDadosCFRT&) = delete;

  // Life cycle and session.
  HRESULT Inicializa(const char* empresa, WORD usuario, LONG sessao);
  void Finaliza();
  void LiberaServidores();
  void SetUsaPlano(bool usaPlano) { m_usaPlano = usaPlano; }
  // True while the client holds its register server (a failed call lets
  // go of it; Inicializa brings it back).
  bool TemCadastro() const { return m_cadastro.GetInterfacePtr() != nullptr; }
  void SetAlteraEndereco(bool alteraEndereco) { m_alteraEndereco = alteraEndereco; }
  const char* GetEmpresa() const { return m_empresa; }
  WORD GetUsuario() const { return m_usuario; }
  LONG GetSessao() const { return m_sessao; }

  // Reading (LeituraCFRT.cpp). LeCFRT takes its key from the account
  // number, else the key text, else the classification.
  HRESULT LeCFRT(QVCFRT* registro);
  // The next person of the array of `quantidade` codes, read 20 at a time.
  HRESULT LeCFRTLote(WORD quantidade, const CODIGO_LOTE_CFRT* codigos, QVCFRT* registro);
  static void LimpaCFRT(QVCFRT* registro);

  // Writing (GravacaoCFRT.cpp).
  HRESULT GravaCFRT(QVCFRT* registro);
  HRESULT ImportaCFRT(const REG_TABELA_CFRT& tabela);

  // Lists and code queries.
  HRESULT ProximoItemLista(char chave, ITEM_LISTA_CFRT* item);
  HRESULT IniciaConsultaCodigos(char chave1, char chave2, LONG* total);
  HRESULT ProximoCodigo(char chave1, char chave2, LONG tamanhoPagina, CODIGO_CONSULTA_CFRT* codigo);

  // Salesmen (CDadosCFRTVendedores.cpp).
  HRESULT LeVendedor(WORD codigo, REG_VENDEDOR_CFRT* vendedor);
  HRESULT GravaVendedor(WORD codigo, const REG_VENDEDOR_CFRT& vendedor, LONG valor);
  HRESULT LeVendedorFiltrado(LONG chave1, LONG chave2, WORD filtro, REG_VENDEDOR_CFRT* vendedor);
  HRESULT LeVendedorPorChave(LONG chave1, LONG chave2, REG_VENDEDOR_CFRT* vendedor);
  HRESULT ContaVendedores(WORD* quantidade);
  HRESULT LeVendedores(WORD quantidade, REG_VENDEDOR_CFRT* vendedores);
  static bool VendedorCompativel(WORD filtro, WORD grupo);
  static void ConverteVendedorDoServidor(const REG_CFRT_VENDEDOR& servidor, REG_VENDEDOR_CFRT* vendedor);
  static void ConverteVendedorParaServidor(const REG_VENDEDOR_CFRT& vendedor, REG_CFRT_VENDEDOR* servidor);

  // Pass-through calls, made once (CDadosCFRTRepasse.cpp).
  HRESULT Metodo35(const REG_CFRT_COMPLEMENTO_ENDERECO& registro);
  HRESULT BuscaComplemento(LONG codigo, REG_CFRT_COMPLEMENTO_ENDERECO* complemento);
  HRESULT ContaComplementos(REG_CFRT_ROTULOS* rotulos);
  HRESULT Metodo38(LONG valor);
  HRESULT Metodo39(LONG valor1, LONG valor2);
  HRESULT LeComplemento(WORD codigo, REG_CFRT_COMPLEMENTO* complemento);
  HRESULT LeComplementoEx(WORD codigo, WORD quantidade, REG_CFRT_ITEM_COMPLEMENTO* itens);
  HRESULT Metodo42(LONG valor1, WORD valor2, LONG valor3);
  HRESULT Metodo43(LONG valor1, WORD valor2, LONG valor3);
  HRESULT Metodo44(LONG valor1, WORD valor2, LONG valor3);
  // Repeated while the server is unavailable.
  HRESULT Metodo46(const REG_CFRT_46& registro);
  // Not called when `valor2` is 0 (answers 0).
  HRESULT Metodo50(LONG valor1, WORD valor2, LONG valor3);
  HRESULT Metodo51(LONG valor1, WORD valor2, LONG valor3);
  HRESULT Metodo52(REG_CFRT_CHAVE chave, LONG valor);
  HRESULT Metodo53(LONG valor1, LONG valor2);
  HRESULT Metodo54(LONG valor1, const REG_CFRT_54& registro, LONG valor2);
  HRESULT Metodo55(LONG valor1, LONG valor2);
  HRESULT Metodo56(REG_CFRT_CHAVE chave, LONG valor);
  HRESULT Metodo57(LONG valor1, LONG valor2);
  HRESULT Metodo58(LONG valor1, const REG_CFRT_58& registro, LONG valor2);
  HRESULT Metodo59(LONG valor1, LONG valor2);

  // Formatting with the national flag of the last address read
  // (FormatacaoCFRT.h; the buffer sizes bound the results).
  static void FormataDocumento(char* texto, std::size_t tamanho, bool formata);
  static void CompletaDigitos(char* texto, std::size_t tamanho);
  void FormataTelefone(char* texto, std::size_t tamanho) const;
  void FormataCEP(char* texto, std::size_t tamanho) const;

 private:
  // Translations of one server record into the person (LeituraCFRT.cpp).
  static void MapeiaConta(const _RegContaPS& conta, QVCFRT* registro);
  static void MapeiaCadastro(const REG_CFRT_PRINCIPAL& principal, QVCFRT* registro);
  static void MapeiaPercentuaisPrincipal(const REG_CFRT_PRINCIPAL& principal, QVCFRT* registro);
  static void MapeiaPessoaFisica(const REG_CFRT_PESSOA& pessoa, QVCFRT* registro);
  static void MapeiaComplementoPessoa(const REG_CFRT_PESSOA2& pessoa2, QVCFRT* registro);
  static void MapeiaPessoaJuridica(const REG_CFRT_EMPRESA& empresa, QVCFRT* registro);
  void MapeiaEndereco(const REG_CFRT_ENDERECO& endereco, QVCFRT* registro);
  static void MapeiaTextos(const REG_CFRT_TEXTOS& textos, QVCFRT* registro);
  static void MapeiaRegistro23(const REG_CFRT_23& registro23, QVCFRT* registro);
  static void MapeiaRegistro29(const REG_CFRT_29& registro29, QVCFRT* registro);
  static void MapeiaTabelaPercentuais(const REG_CFRT_PERCENTUAIS& percentuais, QVCFRT* registro);
  static void MapeiaItemLote(const REG_CFRT_CABECALHO_LOTE& cabecalho, QVCFRT* registro);

  bool CodigosProprios() const { return m_parametros.codigosProprios == 'S'; }
  bool Inicializado() const;
  // Ending A of the repeated reads: a failure releases the servers.
  template <class Chamada>
  HRESULT RepeteLiberando(Chamada&& chamada) {
    return LiberaSeFalhou(RepeteChamada(chamada));
  }
  // A single call whose failure releases the servers.
  HRESULT LiberaSeFalhou(HRESULT resultado);
  // The percentages table of the person, when its main record asks for it.
  HRESULT LePercentuais(const REG_CFRT_PRINCIPAL& principal, QVCFRT* registro, bool repete);
  void EncerraLista();
  void EncerraPagina();
  void EncerraLote();
  HRESULT AbreConsulta(char chave1, const char* textoChave2, LONG* total);

  // Writing helpers (GravacaoCFRT.cpp).
  HRESULT GravaConta(LONG numeroConta, const _RegContaPS* existente, QVCFRT* registro);
  HRESULT TipoNovaConta(const QVCFRT& registro, BYTE* tipo);

  CPonteiroPlano m_plano;
  CPonteiroCFRT m_cadastro;
  char m_nacional = 0;
  REG_PARAMETROS_PLANO m_parametros{};
  char m_empresa[30] = {};
  WORD m_usuario = 0;
  LONG m_sessao = 0;

  // The open one-character list.
  std::vector<REG_CFRT_ITEM_LISTA> m_lista;
  std::size_t m_indiceLista = 0;

  // The open code query and its current page.
  char m_chavesConsulta[2] = {};
  bool m_consultaAtiva = false;
  LONG m_totalConsulta = 0;
  LONG m_devolvidosConsulta = 0;
  std::vector<LONG> m_pagina;
  LONG m_indicePagina = 0;

  // The batch read in progress.
  const CODIGO_LOTE_CFRT* m_codigosLote = nullptr;
  const CODIGO_LOTE_CFRT* m_proximoCodigoLote = nullptr;
  LONG m_restantesLote = 0;
  LONG m_restantesBloco = 0;
  std::unique_ptr<LONG[]> m_slotsLote;
  std::unique_ptr<REG_CFRT_LOTE[]> m_bufferLote;
  const REG_CFRT_LOTE* m_itemLote = nullptr;

  bool m_usaPlano = true;
  bool m_alteraEndereco = false;
};
