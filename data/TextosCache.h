// Texts held by the caches of CRecPagTes. CTextoCache owns one BSTR (an
// accounts text, a line's complement); CTextosRegistro owns the texts in the
// string slots of a server record (a settlement, a receipt, a cheque).
// Copies share the texts, and the last copy to go frees them, so a record
// can be copied out of a map, changed and written back. A record handed out
// by a getter carries the raw BSTR or slot: valid while the cache holds it
// (a freed slot then resolves to null).
//
//   CTextoCache contas(textoLido);             // takes ownership
//   BSTR texto = contas.Get();                 // borrowed
//   REGISTRO_COM_TEXTOS<tagREG_RECIBOPS> guardado = ComTextos(recibo);
#pragma once

#include <memory>
#include <span>

#include "com/OleAuto.h"
#include "servers/store/ImagemRegistro.h"

class CTextoCache {
 public:
  CTextoCache() = default;
  // Takes ownership of `texto` (null: no text).
  explicit CTextoCache(BSTR texto) : m_texto(texto, SysFreeString) {}

  BSTR Get() const { return m_texto.get(); }

 private:
  std::shared_ptr<OLECHAR> m_texto;
};

template <class Registro>
class CTextosRegistro {
 public:
  CTextosRegistro() = default;
  // Takes ownership of the texts in `registro`'s string slots.
  explicit CTextosRegistro(const Registro& registro) : m_dono(std::make_shared<Dono>(registro)) {}

 private:
  // Frees the slots of its copy of the record once, when the last owner goes.
  struct Dono {
    explicit Dono(const Registro& registro) : m_registro(registro) {}
    ~Dono() { LiberaTextos(std::span<Registro>(&m_registro, 1)); }
    Dono(const Dono&) = delete;
    Dono& operator=(const Dono&) = delete;

    Registro m_registro;
  };

  std::shared_ptr<Dono> m_dono;
};

// A server record kept in a cache together with its texts.
template <class Registro>
struct REGISTRO_COM_TEXTOS {
  Registro registro{};
  CTextosRegistro<Registro> textos;
};

template <class Registro>
REGISTRO_COM_TEXTOS<Registro> ComTextos(const Registro& registro)
{
  return REGISTRO_COM_TEXTOS<Registro>{registro, CTextosRegistro<Registro>(registro)};
}
