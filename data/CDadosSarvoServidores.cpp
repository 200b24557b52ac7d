// The fourteen server getters of CDadosSarvo.
#include "data/CDadosSarvo.h"

#include "com/BstrPtr.h"
#include "framework/ConverteParaBSTR.h"
#include "framework/CriaInstanciaServidor.h"
#include "framework/RepeteChamada.h"

#include <type_traits>

namespace {

// The company code as an automation string, built on first use and freed
// with the object: one string serves every call of one getter.
class EmpresaAutomacao {
 public:
  // Only the pointer is kept, so the text must outlive this object. The getters pass the object's
  // own company code or a literal.
  explicit EmpresaAutomacao(const char* empresa) : m_empresa(empresa) {}
  BSTR Texto()
  {
    // The conversion waits until a server is really initialised; a getter whose server is ready
    // never pays for it. The string stays owned by this object, so a callee may use it during the
    // call but must not free it.
    if (!m_texto)
      m_texto.reset(ConverteParaBSTR(m_empresa));
    return m_texto.get();
  }

 private:
  const char* const m_empresa;
  BstrPtr m_texto;
};

// For the getters without a further call.
constexpr auto SEM_COMPLEMENTO = nullptr;

// The reference and const must be stripped first: passing the named constant SEM_COMPLEMENTO
// deduces a const reference to nullptr_t, which is_null_pointer_v does not accept as a null
// pointer type.
template <class Complemento>
constexpr bool TemComplemento = !std::is_null_pointer_v<std::remove_cvref_t<Complemento>>;

// For the getters whose server has no cache to empty.
const auto NADA_A_ESVAZIAR = [] {};

}  // namespace

// The common path of the getters: create the server, initialise it, make the optional further
// call, empty the caches that depend on it, then mark it ready. Any step that does not answer S_OK
// ends in null, and only a FAILED code is reported. The member index must belong to the same
// server as the pointer, since the flag alone decides whether the steps are skipped.
template <class Ponteiro, class Inicializacao, class Complemento, class AposInicializar>
auto CDadosSarvo::ObtemServidor(Ponteiro& ponteiro, Membro membro, const DescricaoServidor& descricao,
                                Inicializacao&& inicializa, Complemento&& complementa,
                                AposInicializar&& aposInicializar) -> decltype(ponteiro.GetInterfacePtr())
{
  if (m_inicializado[membro])
    return ponteiro;
  // The pointer may already be set while the flag is not: an earlier call created the server but
  // failed later. Creation is then skipped and the work resumes with the initialisation.
  if (ponteiro == nullptr) {
    const HRESULT criacao = ponteiro.CreateInstance(descricao.clsid, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO);
    if (FAILED(criacao))
      Relata(criacao, descricao.erroCriacao, descricao.classe, __LINE__);
    if (criacao != S_OK)
      return nullptr;
  }
  // The interface is fetched inside the callable, so each run of it works on the current pointer.
  const HRESULT inicializacao = RepeteChamada([&] { return inicializa(ponteiro.GetInterfacePtr()); });
  if (FAILED(inicializacao))
    Relata(inicializacao, descricao.erroInicializacao, descricao.classe, __LINE__);
  if (inicializacao != S_OK)
    return nullptr;
  // This must be decided at compile time: with SEM_COMPLEMENTO the body would try to call a
  // nullptr and would not compile.
  if constexpr (TemComplemento<Complemento>) {
    const HRESULT complemento = RepeteChamada([&] { return complementa(ponteiro.GetInterfacePtr()); });
    if (FAILED(complemento))
      Relata(complemento, descricao.erroComplemento, descricao.classe, __LINE__);
    if (complemento != S_OK)
      return nullptr;
  }
  // Runs once for each successful initialisation, after the last step that can fail, so a failed
  // attempt leaves the cached records alone.
  aposInicializar();
  // Set last. If it were set earlier, a failure in between would make later calls hand out a
  // server that is not ready.
  m_inicializado[membro] = TRUE;
  return ponteiro;
}

IQVContasBancarias* CDadosSarvo::GetServidorBanco()
{
  // The fourth value is the error number of the further call; it is zero in the getters that pass
  // SEM_COMPLEMENTO. Being static, the description is built once, on the first call.
  static const DescricaoServidor descricao{CLSID_QVContasBancarias, 246310, 246328, 0, 1};
  return ObtemServidor(
      m_banco, MEMBRO_BANCO, descricao,
      [this](IQVContasBancarias* banco) { return banco->Inicializa(RegistroInicializacao(PLANO_CONTABIL)); },
      SEM_COMPLEMENTO, [this] { m_caches.contasBancarias.RemoveAll(); });
}

// Initialised from the session record instead of separate company, user and session arguments, so
// no automation string is needed.
IQVDocumento* CDadosSarvo::GetServidorDocumento()
{
  static const DescricaoServidor descricao{CLSID_QVDocumento, 246336, 246344, 0, 44};
  return ObtemServidor(
      m_documento, MEMBRO_DOCUMENTO, descricao,
      [this](IQVDocumento* documento) { return documento->Inicializa(RegistroSessao()); }, SEM_COMPLEMENTO,
      [this] { m_caches.documentos.RemoveAll(); });
}

IQVTipoCobranca* CDadosSarvo::GetServidorTipoCobranca()
{
  static const DescricaoServidor descricao{CLSID_QVTipoCobranca, 246361, 246379, 0, 22};
  // Lives on the stack of the getter and is captured by reference; that is enough because
  // ObtemServidor runs its callables before it returns and keeps none of them.
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_tipoCobranca, MEMBRO_TIPO_COBRANCA, descricao,
      [&](IQVTipoCobranca* tipo) { return tipo->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      SEM_COMPLEMENTO, [this] { m_caches.tiposCobranca.RemoveAll(); });
}

IQVYH_Filial* CDadosSarvo::GetServidorFilial()
{
  static const DescricaoServidor descricao{CLSID_QVYH_Filial, 246387, 246395, 0, 8};
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_filial, MEMBRO_FILIAL, descricao,
      [&](IQVYH_Filial* filial) { return filial->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      SEM_COMPLEMENTO, [this] { m_caches.filiais.RemoveAll(); });
}

IQVHistoricos* CDadosSarvo::GetServidorHistorico()
{
  static const DescricaoServidor descricao{CLSID_Historicos, 246409, 246417, 0, 2};
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_historico, MEMBRO_HISTORICO, descricao,
      [&](IQVHistoricos* historico) { return historico->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      SEM_COMPLEMENTO, [this] { m_caches.historicos.RemoveAll(); });
}

IQVPQ_Plano* CDadosSarvo::GetServidorPlanoContabil()
{
  static const DescricaoServidor descricao{CLSID_QVPQ_Plano, 246425, 246433, 282073, 1};
  return ObtemPlano(m_planoContabil, MEMBRO_PLANO_CONTABIL, PLANO_CONTABIL, descricao);
}

// Same class and interface as the accounting plan, but a second instance with its own pointer,
// flag and error numbers. The kind given to Inicializa tells the two apart.
IQVPQ_Plano* CDadosSarvo::GetServidorPlanoGerencial()
{
  static const DescricaoServidor descricao{CLSID_QVPQ_Plano, 244961, 244937, 282545, 1};
  return ObtemPlano(m_planoGerencial, MEMBRO_PLANO_GERENCIAL, PLANO_GERENCIAL, descricao);
}

// Shared by the two plan getters. Both servers need Configura after Inicializa before they count
// as ready; tipo selects the plan and also which caches are emptied.
IQVPQ_Plano* CDadosSarvo::ObtemPlano(CInterfacePtr<IQVPQ_Plano, IID_IQVPQ_Plano>& plano, Membro membro, char tipo,
                                     const DescricaoServidor& descricao)
{
  return ObtemServidor(
      plano, membro, descricao, [&](IQVPQ_Plano* servidor) { return servidor->Inicializa(RegistroInicializacao(tipo)); },
      [](IQVPQ_Plano* servidor) { return servidor->Configura(0, 0); },
      [&] {
        if (tipo == PLANO_CONTABIL) {
          // Bank accounts are emptied here as well as in GetServidorBanco, whose server is
          // initialised with this same plan kind.
          m_caches.contasBancarias.RemoveAll();
          m_caches.contasContabeis.RemoveAll();
        } else {
          m_caches.contasGerenciais.RemoveAll();
        }
      });
}

IQVModulo* CDadosSarvo::GetServidorModulo()
{
  static const DescricaoServidor descricao{CLSID_QVModulo, 287067, 287075, 0, 30};
  // The class converts any text: here it carries the module code instead of the company, and this
  // server takes neither user nor session.
  EmpresaAutomacao modulo("ZR");
  return ObtemServidor(
      m_modulo, MEMBRO_MODULO, descricao, [&](IQVModulo* servidor) { return servidor->Inicializa(modulo.Texto()); },
      SEM_COMPLEMENTO, NADA_A_ESVAZIAR);
}

IQVPortador* CDadosSarvo::GetServidorPortador()
{
  static const DescricaoServidor descricao{CLSID_QVPortador, 246441, 246450, 0, 36};
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_portador, MEMBRO_PORTADOR, descricao,
      [&](IQVPortador* portador) { return portador->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      SEM_COMPLEMENTO, [this] { m_caches.portadores.RemoveAll(); });
}

IQVPQ_Usuario* CDadosSarvo::GetServidorUsuario()
{
  static const DescricaoServidor descricao{CLSID_QVPQ_Usuario, 246468, 246476, 0, 5};
  return ObtemServidor(
      m_usuarioServidor, MEMBRO_USUARIO, descricao,
      [this](IQVPQ_Usuario* usuario) { return usuario->Inicializa(RegistroSessao()); }, SEM_COMPLEMENTO,
      NADA_A_ESVAZIAR);
}

IQVVencimento* CDadosSarvo::GetServidorVencimento()
{
  static const DescricaoServidor descricao{CLSID_QVVencimento, 246484, 246492, 0, 43};
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_vencimento, MEMBRO_VENCIMENTO, descricao,
      [&](IQVVencimento* vencimento) { return vencimento->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      SEM_COMPLEMENTO, [this] { m_caches.vencimentos.RemoveAll(); });
}

IQVMesContabil* CDadosSarvo::GetServidorMes()
{
  static const DescricaoServidor descricao{CLSID_QVMesContabil, 229837, 244953, 270610, 7};
  // Starts zeroed, so if LeDadosEmpresa fills in nothing, the company counts as one without
  // accounting. The read is made on every call, also when the server is ready.
  REG_EMPRESA_FILIAL dadosEmpresa{};
  LeDadosEmpresa(&dadosEmpresa);
  // Without accounting the server is neither created nor initialised, and the member is answered
  // as it stands. A server already initialised skips this test and is returned by ObtemServidor.
  if (!m_inicializado[MEMBRO_MES] && dadosEmpresa.usaContabilidade == 0)
    return m_mes;
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_mes, MEMBRO_MES, descricao,
      [&](IQVMesContabil* mes) { return mes->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      [](IQVMesContabil* mes) { return mes->Prepara(); }, NADA_A_ESVAZIAR);
}

IQVIntegracao* CDadosSarvo::GetServidorIntegracao()
{
  // The initialisation and the further call share one error number, so a report with 270601 does
  // not tell which of the two failed.
  static const DescricaoServidor descricao{CLSID_QVIntegracao, 270598, 270601, 270601, 28};
  EmpresaAutomacao empresa(m_empresa);
  return ObtemServidor(
      m_integracao, MEMBRO_INTEGRACAO, descricao,
      [&](IQVIntegracao* integracao) { return integracao->Inicializa(empresa.Texto(), m_usuario, m_sessao); },
      [&](IQVIntegracao* integracao) {
        // Uses the string already converted for Inicializa; it is not built a second time.
        return integracao->InicializaIntegracao(empresa.Texto(), m_usuario, m_sessao);
      },
      [this] { m_caches.gradesContabeis.RemoveAll(); });
}

IQVVeiculo* CDadosSarvo::GetServidorVeiculo()
{
  static const DescricaoServidor descricao{CLSID_QVVeiculo, 289639, 289647, 0, 1};
  // This server takes the company code as plain text, so m_empresa goes in without conversion.
  return ObtemServidor(
      m_veiculo, MEMBRO_VEICULO, descricao,
      [this](IQVVeiculo* veiculo) { return veiculo->Inicializa(m_empresa, m_usuario, m_sessao); }, SEM_COMPLEMENTO,
      [this] { m_caches.veiculos.RemoveAll(); });
}
