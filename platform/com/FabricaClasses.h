// The process's class-factory table: the classes that CoCreateInstance(Ex)
// can create, keyed by CLSID, and the scripted creation answers tests use
// (a class that refuses server information, a server that is unavailable
// for its first n creations) with the log of the creation calls.
//
//   // A server registers its class once (or for a test's lifetime):
//   RegistraClasse(CLSID_QVZR_RecPag, [](IUnknown* externo, REFIID iid, void** objeto) -> HRESULT {
//     if (externo != nullptr) return CLASS_E_NOAGGREGATION;
//     ... make the object, QueryInterface(iid, objeto), Release ...
//   });
//   ClasseRegistrada classe(CLSID_Teste, fabrica);   // removed again at scope end
//
//   // A test scripts the next creations of a class:
//   RoteiroCriacao roteiro(CLSID_QVZR_RecPag);
//   roteiro.Indisponivel(2);          // the next two creations answer 0x800706BA
//   roteiro.RecusaInfoServidor();     // E_INVALIDARG while a COSERVERINFO is passed
//   ... roteiro.Chamadas() ...        // each creation call, with what it passed
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "com/Criacao.h"
#include "com/Guid.h"
#include "com/IUnknown.h"
#include "win32/WinTypes.h"

// A class's factory: makes a new object and answers its interface `iid` in
// *objeto with one reference (null and a failure otherwise). `externo` is the
// outer object of an aggregation; a class that does not aggregate answers
// CLASS_E_NOAGGREGATION when it is not null. May be called from any thread.
using FabricaObjeto = std::function<HRESULT(IUnknown* externo, REFIID iid, void** objeto)>;

// Puts the class in the table, in place of a factory it had before.
void RegistraClasse(REFCLSID clsid, FabricaObjeto fabrica);
// Takes the class out of the table; false when it was not there.
bool RemoveClasse(REFCLSID clsid);

// While alive, `clsid` is created by `fabrica`; the destructor gives back
// the factory that was in force before (or none).
class ClasseRegistrada {
 public:
  ClasseRegistrada(REFCLSID clsid, FabricaObjeto fabrica);
  ~ClasseRegistrada();
  ClasseRegistrada(const ClasseRegistrada&) = delete;
  ClasseRegistrada& operator=(const ClasseRegistrada&) = delete;

 private:
  CLSID m_clsid;
  std::optional<FabricaObjeto> m_anterior;
};

// One creation call of a scripted class, as it was made.
struct ChamadaCriacao {
  IUnknown* externo = nullptr;
  DWORD contexto = 0;
  bool comInfoServidor = false;        // a COSERVERINFO was passed
  std::optional<COAUTHINFO> autenticacao;  // the COAUTHINFO it carried (pointers as passed)
  HRESULT resultado = S_OK;
};

// While alive, scripts the creations of one class (from any thread). The
// answers are given before the table is looked at, so an unregistered class
// can be scripted too: first the refusal of server information, then the
// unavailable answers, then the table. Scripts nest per class: the innermost
// alive is in force.
class RoteiroCriacao {
 public:
  explicit RoteiroCriacao(REFCLSID clsid);
  ~RoteiroCriacao();
  RoteiroCriacao(const RoteiroCriacao&) = delete;
  RoteiroCriacao& operator=(const RoteiroCriacao&) = delete;

  // Creations that pass a COSERVERINFO answer E_INVALIDARG.
  void RecusaInfoServidor(bool recusa = true);
  // The next `vezes` creations that get past the refusal answer 0x800706BA.
  void Indisponivel(LONG vezes);
  // The creation calls made so far, in order.
  std::vector<ChamadaCriacao> Chamadas() const;

  // Used by the table: the scripted answer of a call, if any (an
  // unavailable answer is used up), and the record of the finished call.
  std::optional<HRESULT> Responde(bool comInfoServidor);
  void Registra(const ChamadaCriacao& chamada);
  const CLSID& Clsid() const { return m_clsid; }

 private:
  const CLSID m_clsid;
  mutable std::mutex m_mutex;
  bool m_recusaInfoServidor = false;
  LONG m_indisponivel = 0;
  std::vector<ChamadaCriacao> m_chamadas;
};

// The engine of CoCreateInstance(Ex): applies the class's script, then its
// factory, asking for IUnknown. REGDB_E_CLASSNOTREG for a class not in the
// table.
HRESULT CriaObjetoDaClasse(REFCLSID clsid, IUnknown* externo, DWORD contexto, const COSERVERINFO* servidor,
                           IUnknown** objeto);
