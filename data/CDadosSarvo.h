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
//   dados.Finaliza();
#pragma once

#include "com/Guid.h"
#include "data/CDadosCFRT.h"
#include "data/CDadosSarvoCaches.h"
#include "framework/CInterfacePtr.h"
#include "mfc/CString.h"
#include "servers/Clsids.h"
#include "servers/IQVContasBancarias.h"
#include "servers/IQVDocumento.h"
#include "servers/IQVHistoricos.h"
#include "servers/IQVIntegracao.h"
#include "servers/IQVMesContabil.h"
#include "servers/IQVModulo.h"
#include "servers/IQVPQ_Plano.h"
#include "servers/IQVPQ_Usuario.h"
#include "servers/IQVPortador.h"
#include "servers/IQVTipoCobranca.h"
#include "servers/IQVVeiculo.h"
#include "servers/IQVVencimento.h"
#include "servers/IQVYH_Filial.h"
#include "servers/RegistrosFilial.h"
#include "servers/RegistrosPlano.h"
#include "servers/RegistrosSessao.h"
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
  void EsvaziaDadosEmpresa();

  LONG m_sessao = 0;
  char m_empresa[32] = {};
  WORD m_usuario = 0;
  CString m_nomeEmpresa;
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
