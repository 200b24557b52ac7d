/*
 * Keeps one table for the process, under one mutex, with the factory of each class and the scripts
 * alive. Registering, removing and scoped registration are all swaps through TrocaFabrica, which
 * gives back the earlier factory. CriaObjetoDaClasse asks the class's script first, runs the
 * factory if the script has no answer, and logs the call in the script. The table's lock is not
 * held while a script answers or a factory runs; each script guards its own state with its own
 * mutex.
 */
#include "com/FabricaClasses.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

// Compares the three numeric fields first and the eight bytes of Data4 only on a tie, so GUIDs
// that differ in their last byte alone are still separate keys, as std::map needs.
struct MenorGuid {
  bool operator()(const GUID& a, const GUID& b) const
  {
    return std::tie(a.Data1, a.Data2, a.Data3) < std::tie(b.Data1, b.Data2, b.Data3) ||
           (std::tie(a.Data1, a.Data2, a.Data3) == std::tie(b.Data1, b.Data2, b.Data3) &&
            std::lexicographical_compare(a.Data4, a.Data4 + 8, b.Data4, b.Data4 + 8));
  }
};

// The table and the scripts alive, innermost last.
struct Tabela {
  std::mutex mutex;
  std::map<CLSID, FabricaObjeto, MenorGuid> classes;
  std::vector<RoteiroCriacao*> roteiros;
};

Tabela& TabelaDoProcesso()
{
  // Built on first use, so a class registered during another file's static initialization finds
  // the table ready.
  static Tabela tabela;
  return tabela;
}

std::optional<FabricaObjeto> TrocaFabrica(REFCLSID clsid, std::optional<FabricaObjeto> fabrica)
{
  Tabela& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  std::optional<FabricaObjeto> anterior;
  if (const auto achada = tabela.classes.find(clsid); achada != tabela.classes.end()) {
    anterior = std::move(achada->second);
    tabela.classes.erase(achada);
  }
  // Without a new factory the class stays out of the table, which is how RemoveClasse works.
  if (fabrica)
    tabela.classes.emplace(clsid, std::move(*fabrica));
  return anterior;
}

RoteiroCriacao* RoteiroDe(REFCLSID clsid)
{
  Tabela& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  const auto achado = std::find_if(tabela.roteiros.rbegin(), tabela.roteiros.rend(),
                                   [&](const RoteiroCriacao* roteiro) { return roteiro->Clsid() == clsid; });
  return achado == tabela.roteiros.rend() ? nullptr : *achado;
}

std::optional<FabricaObjeto> FabricaDe(REFCLSID clsid)
{
  Tabela& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  const auto achada = tabela.classes.find(clsid);
  if (achada == tabela.classes.end())
    return std::nullopt;
  // A copy, so the factory runs after the lock is gone: it may register or remove classes itself
  // without deadlock, and replacing it meanwhile does not destroy the one running.
  return achada->second;
}

}  // namespace

void RegistraClasse(REFCLSID clsid, FabricaObjeto fabrica) { TrocaFabrica(clsid, std::move(fabrica)); }

bool RemoveClasse(REFCLSID clsid) { return TrocaFabrica(clsid, std::nullopt).has_value(); }

ClasseRegistrada::ClasseRegistrada(REFCLSID clsid, FabricaObjeto fabrica)
    : m_clsid(clsid), m_anterior(TrocaFabrica(clsid, std::move(fabrica)))
{
}

// Nested registrations of one class must end in reverse order: if the outer ended first, the inner
// would then put the outer's factory back.
ClasseRegistrada::~ClasseRegistrada() { TrocaFabrica(m_clsid, std::move(m_anterior)); }

RoteiroCriacao::RoteiroCriacao(REFCLSID clsid) : m_clsid(clsid)
{
  Tabela& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  tabela.roteiros.push_back(this);
}

RoteiroCriacao::~RoteiroCriacao()
{
  Tabela& tabela = TabelaDoProcesso();
  const std::lock_guard<std::mutex> trava(tabela.mutex);
  std::erase(tabela.roteiros, this);
}

void RoteiroCriacao::RecusaInfoServidor(bool recusa)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_recusaInfoServidor = recusa;
}

void RoteiroCriacao::Indisponivel(LONG vezes)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_indisponivel = std::max<LONG>(vezes, 0);
}

std::vector<ChamadaCriacao> RoteiroCriacao::Chamadas() const
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  return m_chamadas;
}

std::optional<HRESULT> RoteiroCriacao::Responde(bool comInfoServidor)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  // Tested before the countdown, so a refused call uses up none of the unavailable answers.
  if (comInfoServidor && m_recusaInfoServidor)
    return E_INVALIDARG;
  if (m_indisponivel > 0) {
    --m_indisponivel;
    return RPC_E_SERVIDOR_INDISPONIVEL;
  }
  return std::nullopt;
}

void RoteiroCriacao::Registra(const ChamadaCriacao& chamada)
{
  const std::lock_guard<std::mutex> trava(m_mutex);
  m_chamadas.push_back(chamada);
}

HRESULT CriaObjetoDaClasse(REFCLSID clsid, IUnknown* externo, DWORD contexto, const COSERVERINFO* servidor,
                           IUnknown** objeto)
{
  *objeto = nullptr;
  RoteiroCriacao* const roteiro = RoteiroDe(clsid);
  std::optional<HRESULT> resultado;
  if (roteiro != nullptr)
    resultado = roteiro->Responde(servidor != nullptr);
  if (!resultado) {
    if (const std::optional<FabricaObjeto> fabrica = FabricaDe(clsid)) {
      void* criado = nullptr;
      resultado = (*fabrica)(externo, IID_IUnknown, &criado);
      // A factory that reports success without an object becomes a failure, so on success *objeto
      // is not null.
      if (SUCCEEDED(*resultado) && criado == nullptr)
        resultado = E_NOINTERFACE;
      if (SUCCEEDED(*resultado))
        *objeto = static_cast<IUnknown*>(criado);
    } else {
      resultado = REGDB_E_CLASSNOTREG;
    }
  }
  // The script is used again after the factory has run, so it must stay alive until the creation
  // returns. Its own scripted answers are logged too.
  if (roteiro != nullptr) {
    ChamadaCriacao chamada;
    chamada.externo = externo;
    chamada.contexto = contexto;
    chamada.comInfoServidor = servidor != nullptr;
    if (servidor != nullptr && servidor->pAuthInfo != nullptr)
      chamada.autenticacao = *servidor->pAuthInfo;
    chamada.resultado = *resultado;
    roteiro->Registra(chamada);
  }
  return *resultado;
}
