// CDadosSarvo: the core data object over the suite's master-data servers
// (bank accounts, document types, collection types, branches, histories,
// both plans of accounts, portadores, users, due-date conditions, accounting
// month, accounting integration, module server, vehicles), the register
// client and the account-relationship object.
//
// Each getter creates its server on first use (CriaInstanciaServidor,
// context 0x17, flags 3), initialises it once per session context (each
// call repeated while the server is unavailable), empties its cache and
// hands out the pointer, which stays the object's. Creation and
// initialisation failures are always reported through QVTrataErro2; a
// positive answer is not reported but leaves the server uninitialised.
//
//   CDadosSarvo dados;
//   dados.Inicializa("EMP01", usuario, sessao);
//   if (IQVYH_Filial* filial = dados.GetServidorFilial()) ...
//   CString nome;
//   dados.GetNomeFilial(2, nome);   // read once, then from the cache
//   dados.Finaliza();
//
// The readers keep each record read in a cache keyed by its code, so a code
// is asked of its server once per context. A reader answers 0 when found,
// 1 for code 0 (output cleared, nothing asked) and the server's result
// otherwise; failures are reported only while the show-errors flag is set.
#pragma once

#include <map>
#include <memory>

#include "com/Guid.h"
#include "data/CDadosCFRT.h"
#include "data/CDadosSarvoCaches.h"
#include "framework/CInterfacePtr.h"
#include "framework/RepeteChamada.h"
#include "mfc/CString.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVContasBancarias.h"
#include "servers/interfaces/IQVDocumento.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "servers/interfaces/IQVMesContabil.h"
#include "servers/interfaces/IQVModulo.h"
#include "servers/interfaces/IQVPQ_Plano.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/interfaces/IQVYH_Filial.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosSessao.h"
#include "servers/interfaces/RegistrosUsuario.h"
#include "servers/store/TextoCampo.h"
#include "suite/davrelio/CRelacionamento.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// Answered by a reader whose server could not be brought up.
constexpr HRESULT SARVO_SEM_SERVIDOR = E_FAIL;

class CDadosSarvo {
 public:
  CDadosSarvo();
  virtual ~CDadosSarvo();
  CDadosSarvo(const CDadosSarvo&) = delete;
  CDadosSarvo& operator=(const CDadosSarvo&) = delete;

  // A context other than the stored one makes every server initialise
  // again on its next use and empties the caches. The company code keeps
  // at most 31 characters.
  void Inicializa(const char* empresa, WORD usuario, LONG sessao);
  // Releases every server; the context stays.
  HRESULT Finaliza();
  HRESULT LimpaCaches();
  // Answers the previous value.
  BYTE SetMostraErro(BYTE mostraErro);

  IQVContasBancarias* GetServidorBanco();
  IQVDocumento* GetServidorDocumento();
  IQVTipoCobranca* GetServidorTipoCobranca();
  IQVYH_Filial* GetServidorFilial();
  IQVHistoricos* GetServidorHistorico();
  IQVPQ_Plano* GetServidorPlanoContabil();
  IQVPQ_Plano* GetServidorPlanoGerencial();
  IQVModulo* GetServidorModulo();
  IQVPortador* GetServidorPortador();
  IQVPQ_Usuario* GetServidorUsuario();
  IQVVencimento* GetServidorVencimento();
  // Brought up only for a company whose record says it uses the accounting
  // module; otherwise answers the pointer held (null if never created).
  IQVMesContabil* GetServidorMes();
  IQVIntegracao* GetServidorIntegracao();
  IQVVeiculo* GetServidorVeiculo();

  // Null when the initialisation failed.
  CDadosCFRT* GetDadosCFRT();
  CRelacionamento* InicializaRelacionamento();

  // The company record of the branch server, read once per context.
  HRESULT LeDadosEmpresa(REG_EMPRESA_FILIAL* empresa);

  // Cached record readers.
  HRESULT LeFilial(WORD filial, REG_FILIAL* registro);
  HRESULT LeCFRT(DWORD codigo, QVCFRT* registro);
  HRESULT LeTipoCobranca(WORD tipo, _REG_DOCUMENTOPS* registro);
  HRESULT LeDocumento(DWORD documento, tagREG_CADDOCPS* registro);
  HRESULT LePortador(WORD portador, REG_PORTADOR* registro);
  HRESULT LeVencimento(WORD vencimento, tagREG_VENCIMENTOPS* registro);
  HRESULT LeContaContabil(LONG conta, _RegContaPS* registro);
  HRESULT LeContaBancaria(WORD conta, _REG_BANCO_ps* registro);
  HRESULT LeHistorico(LONG historico, REG_HISTORICO* registro);
  HRESULT LeContaGerencial(LONG conta, _RegContaPS* registro);
  HRESULT LeVeiculo(WORD veiculo, REG_VEICULO* registro);
  HRESULT LeGradeContabil(WORD grade, _REG_HEADER_GRADE_ps* registro);

  // Texts of cached records; the text is empty unless 0 is answered.
  HRESULT GetNomeFilial(WORD filial, CString& nome);
  HRESULT GetNomeReduzidoFilial(WORD filial, CString& nome);
  HRESULT GetNomeTipoCobranca(WORD tipo, CString& nome);
  HRESULT GetNomeDocumento(DWORD documento, CString& nome);
  HRESULT GetNomeVencimento(WORD vencimento, CString& nome);
  // The short text of a history.
  HRESULT GetCampoHistorico(LONG historico, CString& texto);
  // With `comCodigo`: "code  name".
  HRESULT GetDescricaoPortador(WORD portador, CString& descricao, BOOL comCodigo);
  HRESULT GetNomeVendedor(WORD vendedor, CString& nome, BOOL comCodigo);
  // `opcoes`: DESCRICAO_BANCO_* bits; the highest one set gives the text. With
  // no such text, the accounting description (taken once from the
  // accounting-plan account of the same number).
  HRESULT GetDescricaoContaBancaria(WORD conta, CString& descricao, DWORD opcoes);
  static constexpr DWORD DESCRICAO_BANCO_NOME = 1;
  static constexpr DWORD DESCRICAO_BANCO_CODIGO_NOME = 2;
  static constexpr DWORD DESCRICAO_BANCO_CONTA_AGENCIA = 4;
  static constexpr DWORD DESCRICAO_BANCO_CONTABIL = 8;

  // The company name as the branch server gives it for a branch (branch 1
  // for GetNomeEmpresa), kept per branch.
  HRESULT GetNomeEmpresa(CString& nome);
  HRESULT GetNomeEmpresaFilial(CString& nome, WORD filial);

  // Summary of a salesman (kind 'V' or 'v') or of a customer/supplier.
  HRESULT LeCFRTResumo(char tipo, WORD numero, RESUMO_PESSOA* resumo);
  // The name of the summary (low 16 bits of `codigo`); with `formaLonga`
  // the text at byte 66, two blanks and the name. 1 and `nome` unchanged
  // for a code whose low 16 bits are 0.
  HRESULT GetNomeCFRTResumo(char tipo, LONG codigo, CString& nome, BOOL formaLonga);
  // Writes through the register client; on 0 the written record is cached.
  HRESULT GravaCFRTCompleto(QVCFRT registro);

  // The branches enabled for the user; on a failure none is.
  HRESULT LeFiliaisAtivas(FILIAIS_ATIVAS* filiais);
  // The user's two flag bytes and the permission answer for `item`.
  HRESULT LeParametrosUsuario(LONG item, LONG* parametro1, LONG* parametro2, LONG* resposta);
  // Every bank account (each with its number at data238), or the accounts
  // of one kind ('B', 'C', 'F', 'R', 'T'; any other letter answers 1).
  // The arrays are the caller's; empty on a failure.
  HRESULT ListaContasBancarias(WORD* quantidade, std::unique_ptr<_REG_BANCO_ps[]>* contas);
  HRESULT ListaContasPorTipo(char tipo, std::unique_ptr<_RegContaPS[]>* contas, WORD* quantidade);
  HRESULT ConsultaServidorFilial(LONG valor, WORD* resposta);
  // 1 without the accounting module, else the accounting-month server's answer.
  HRESULT VerificaMesContabil(LONG* valor);
  // The relationship factor of an accounting-plan account.
  HRESULT VerificaRelacionamentoConta(LONG conta, WORD chave, WORD chave2, int* fator);

 private:
  friend struct AcessoDadosSarvo;  // tests: the caches

  // Index of each initialised flag.
  enum Membro : int {
    MEMBRO_BANCO, MEMBRO_DOCUMENTO, MEMBRO_TIPO_COBRANCA, MEMBRO_FILIAL, MEMBRO_HISTORICO, MEMBRO_PLANO_CONTABIL,
    MEMBRO_PLANO_GERENCIAL, MEMBRO_MODULO, MEMBRO_PORTADOR, MEMBRO_USUARIO, MEMBRO_VENCIMENTO, MEMBRO_MES,
    MEMBRO_INTEGRACAO, MEMBRO_VEICULO, MEMBRO_DADOS_CFRT, MEMBRO_RELACIONAMENTO, QUANTIDADE_MEMBROS
  };
  // What a getter creates and the numbers of its reports.
  struct DescricaoServidor {
    const CLSID& clsid;
    DWORD erroCriacao;
    DWORD erroInicializacao;
    DWORD erroComplemento;  // further call, if any
    DWORD classe;
  };

  // The steps shared by every getter: create once, initialise (and make the
  // further call) under the retry rule, then `aposInicializar`.
  template <class Ponteiro, class Inicializacao, class Complemento, class AposInicializar>
  auto ObtemServidor(Ponteiro& ponteiro, Membro membro, const DescricaoServidor& descricao,
                     Inicializacao&& inicializa, Complemento&& complementa, AposInicializar&& aposInicializar)
      -> decltype(ponteiro.GetInterfacePtr());
  REG_INICIALIZA_PS RegistroInicializacao(char tipo) const;
  REG_SESSAO_PS RegistroSessao() const;
  IQVPQ_Plano* ObtemPlano(CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>& plano, Membro membro, char tipo,
                          const DescricaoServidor& descricao);
  void Relata(HRESULT resultado, DWORD erro, DWORD classe, int linha) const;
  // Reports a failure while the show-errors flag is set.
  void RelataSeMostra(HRESULT resultado, DWORD erro, DWORD classe, int linha) const;
  // The cached read shared by the record readers: `leitura` fills a record
  // from the server (under the retry rule).
  template <class Chave, class Registro, class Leitura>
  HRESULT LeComCache(CacheSarvo<Chave, Registro>& cache, Chave codigo, Registro* registro, DWORD erro, DWORD classe,
                     int linha, Leitura&& leitura);
  HRESULT LeNomeEmpresa(CString& nome, WORD filial);
  HRESULT DescricaoContabilBanco(WORD conta, CString& descricao);
  void EsvaziaDadosEmpresa();

  LONG m_sessao = 0;
  char m_empresa[32] = {};
  WORD m_usuario = 0;
  std::map<WORD, CString> m_nomesEmpresa;  // per branch
  BYTE m_mostraErro = 1;
  REG_EMPRESA_FILIAL m_dadosEmpresa{};
  BOOL m_inicializado[QUANTIDADE_MEMBROS] = {};
  CachesSarvo m_caches;
  CDadosCFRT m_dadosCFRT;
  CRelacionamento m_relacionamento;

  CInterfacePtr<IQVContasBancarias, IID_IQVContasBancarias> m_banco;
  CInterfacePtr<IQVDocumento, IID_IQVDocumento> m_documento;
  CInterfacePtr<IQVTipoCobranca, IID_IQVTipoCobranca> m_tipoCobranca;
  CInterfacePtr<IQVYH_Filial, IID_IQVYH_Filial> m_filial;
  CInterfacePtr<IQVHistoricos, IID_IHistoricos> m_historico;
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_planoContabil;
  CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano> m_planoGerencial;
  CInterfacePtr<IQVPortador, IID_IQVPortador> m_portador;
  CInterfacePtr<IQVPQ_Usuario, IID_IQVPQ_Usuario> m_usuarioServidor;
  CInterfacePtr<IQVVencimento, IID_IQVVencimento> m_vencimento;
  CInterfacePtr<IQVMesContabil, IID_IQVMesContabil> m_mes;
  CInterfacePtr<IQVIntegracao, IID_IQVIntegracao> m_integracao;
  CInterfacePtr<IQVModulo, IID_IQVModulo> m_modulo;
  CInterfacePtr<IQVVeiculo, IID_IQVVeiculo> m_veiculo;
};

// The text of a fixed field of a server record (up to its first zero byte).
template <std::size_t N>
CString TextoRegistro(const char (&campo)[N])
{
  return CString(TextoDoCampo(campo));
}

// The text of `campo` of the record `leitor` reads; empty unless it answers 0.
template <class Registro, class Leitor, class Campo>
HRESULT TextoDe(Leitor&& leitor, Campo campo, CString& texto)
{
  texto.Empty();
  Registro registro{};
  const HRESULT resultado = leitor(&registro);
  if (resultado == S_OK)
    texto = TextoRegistro(registro.*campo);
  return resultado;
}

template <class Chave, class Registro, class Leitura>
HRESULT CDadosSarvo::LeComCache(CacheSarvo<Chave, Registro>& cache, Chave codigo, Registro* registro, DWORD erro,
                                DWORD classe, int linha, Leitura&& leitura)
{
  *registro = Registro{};
  if (codigo == 0)
    return S_FALSE;
  if (cache.Lookup(codigo, *registro))
    return S_OK;
  // Read aside, so a failed read leaves the caller's record cleared.
  Registro lido{};
  const HRESULT resultado = RepeteChamada([&] { return leitura(lido); });
  if (FAILED(resultado))
    RelataSeMostra(resultado, erro, classe, linha);
  if (resultado != S_OK)
    return resultado;
  cache.SetAt(codigo, lido);
  *registro = lido;
  return S_OK;
}
