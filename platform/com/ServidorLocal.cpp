/*
 * Keeps the table of class objects this process serves and builds the Co* calls on it. Registering
 * looks the class up, starts an EscutaClasse and enters it under a new cookie; revoking takes the
 * entry out by cookie and then ends its listener. One mutex guards the table, and it is not held
 * while a listener starts or during Encerra.
 */
#include "com/ServidorLocal.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "com/EscutaClasse.h"

namespace {

struct Registro {
  CLSID clsid;
  std::unique_ptr<EscutaClasse> escuta;
};

// The process's registered class objects, by cookie. Whatever is still
// registered at the end of the process is revoked then.
class ClassesRegistradas {
 public:
  ~ClassesRegistradas()
  {
    // The entries leave the table under the lock but are ended after it is released: Encerra may
    // wait for connection threads, and an object released there may itself call
    // CoRevokeClassObject, which needs this mutex.
    std::map<DWORD, Registro> restantes;
    {
      const std::lock_guard<std::mutex> trava(mutex_);
      restantes.swap(registros_);
    }
    for (auto& [cookie, registro] : restantes)
      registro.escuta->Encerra();
  }

  // An early answer that spares starting a listener; it settles nothing, as the lock is gone on
  // return. Acrescenta decides.
  bool Tem(REFCLSID clsid)
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    for (const auto& [cookie, registro] : registros_)
      if (registro.clsid == clsid)
        return true;
    return false;
  }

  // The cookie of the new registration; 0 (and the listener ended) when
  // the class was registered meanwhile.
  DWORD Acrescenta(REFCLSID clsid, std::unique_ptr<EscutaClasse> escuta)
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    // Searched again under the same lock as the insertion, because two threads may both have
    // passed Tem.
    for (const auto& [cookie, registro] : registros_)
      if (registro.clsid == clsid)
        return 0;
    // After 0xFFFFFFFF the counter wraps to 0, which is skipped because it means failure; cookies
    // still in use are skipped too.
    do {
      ++ultimo_;
    } while (ultimo_ == 0 || registros_.count(ultimo_) != 0);
    registros_.emplace(ultimo_, Registro{clsid, std::move(escuta)});
    return ultimo_;
  }

  // The entries stay in the table, so Tem still finds their classes and their connections still
  // count.
  void Suspende()
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    for (auto& [cookie, registro] : registros_)
      registro.escuta->Suspende();
  }

  std::size_t ConexoesAbertas()
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    std::size_t abertas = 0;
    for (auto& [cookie, registro] : registros_)
      abertas += registro.escuta->ConexoesAbertas();
    return abertas;
  }

  // Hands ownership to the caller, so the listener can be ended outside the lock and a second
  // revocation of the cookie finds nothing.
  std::unique_ptr<EscutaClasse> Tira(DWORD cookie)
  {
    const std::lock_guard<std::mutex> trava(mutex_);
    const auto achado = registros_.find(cookie);
    if (achado == registros_.end())
      return nullptr;
    std::unique_ptr<EscutaClasse> escuta = std::move(achado->second.escuta);
    registros_.erase(achado);
    return escuta;
  }

 private:
  std::mutex mutex_;
  std::map<DWORD, Registro> registros_;
  DWORD ultimo_ = 0;
};

// Built on first use, which the language makes thread-safe, and destroyed at normal process exit.
ClassesRegistradas& ClassesDoProcesso()
{
  static ClassesRegistradas classes;
  return classes;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, FabricaObjeto fabrica, DWORD contexto, DWORD /*flags*/, DWORD* cookie)
{
  if (cookie == nullptr || !fabrica || (contexto & CLSCTX_LOCAL_SERVER) == 0)
    return E_INVALIDARG;
  *cookie = 0;
  // From here on a failure leaves the caller's cookie at 0, a value no registration gets.
  ClassesRegistradas& classes = ClassesDoProcesso();
  if (classes.Tem(clsid))
    return CO_E_OBJISREG;
  std::unique_ptr<EscutaClasse> escuta;
  // The factory is moved into the listener and must not be used below.
  if (const HRESULT resultado = EscutaClasse::Inicia(clsid, std::move(fabrica), escuta); FAILED(resultado))
    return resultado;
  const DWORD novo = classes.Acrescenta(clsid, std::move(escuta));
  if (novo == 0)
    return CO_E_OBJISREG;
  *cookie = novo;
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
  std::unique_ptr<EscutaClasse> escuta = ClassesDoProcesso().Tira(cookie);
  if (!escuta)
    return CO_E_OBJNOTREG;
  escuta->Encerra();
  return S_OK;
}

HRESULT CoSuspendClassObjects()
{
  ClassesDoProcesso().Suspende();
  return S_OK;
}

std::size_t ConexoesAbertasDoProcesso() { return ClassesDoProcesso().ConexoesAbertas(); }
