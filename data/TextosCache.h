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
//   CRegistrosComTextos<tagREG_CHEQUE_3PS> cheques;
//   cheques.Substitui(ItensDoBloco(bloco.get()));  // takes the block's texts
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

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

// A list of server records that owns the texts in their string slots, freed
// when the list is refilled, emptied or destroyed. The list keeps its room:
// refilling it with as many records allocates nothing.
template <class Registro>
class CRegistrosComTextos {
 public:
  CRegistrosComTextos() = default;
  ~CRegistrosComTextos() { Esvazia(); }
  CRegistrosComTextos(const CRegistrosComTextos&) = delete;
  CRegistrosComTextos& operator=(const CRegistrosComTextos&) = delete;

  // Takes ownership of the texts of `registros`; those held before are freed.
  void Substitui(std::span<const Registro> registros)
  {
    Esvazia();
    m_registros.assign(registros.begin(), registros.end());
  }

  void Esvazia()
  {
    LiberaTextos(std::span<Registro>(m_registros));
    m_registros.clear();
  }

  std::size_t Quantos() const { return m_registros.size(); }
  // Its texts stay owned by the list. Throws std::out_of_range past the end.
  const Registro& Em(std::size_t posicao) const { return m_registros.at(posicao); }

 private:
  std::vector<Registro> m_registros;
};
