// What a served call leaves to be freed after its reply. AtendeConexao keeps
// a LiberacoesAposResposta around each call: it sends the reply, then frees
// what the call handed over, on the same thread, before it reads the next
// frame. So the caller does not wait for a large object's freeing, and the
// connection's next call still starts with it gone. Outside a served call
// (a call made within the process) the object is freed at once.
//
//   auto relatorio = std::make_unique<CRelatorio>();
//   const HRESULT hr = relatorio->Gera(pedido);
//   LiberaAposResposta(std::move(relatorio));
//   return hr;
#pragma once

#include <memory>
#include <vector>

class LiberacoesAposResposta {
 public:
  // An object inside another on the same thread adds nothing: the outer one frees.
  LiberacoesAposResposta();
  // Frees what is left (Libera).
  ~LiberacoesAposResposta();
  LiberacoesAposResposta(const LiberacoesAposResposta&) = delete;
  LiberacoesAposResposta& operator=(const LiberacoesAposResposta&) = delete;

  // Frees what was handed over so far, in the order handed over.
  void Libera();

  // Something to free, of any type.
  class Liberavel {
   public:
    virtual ~Liberavel() = default;
  };
  // Keeps it for the thread's outermost object; false when the thread has none.
  static bool Guarda(std::unique_ptr<Liberavel>& objeto);

 private:
  static thread_local LiberacoesAposResposta* atual_;

  const bool externo_;
  std::vector<std::unique_ptr<Liberavel>> guardados_;
};

template <class Objeto>
void LiberaAposResposta(std::unique_ptr<Objeto> objeto)
{
  struct Guardado final : LiberacoesAposResposta::Liberavel {
    explicit Guardado(std::unique_ptr<Objeto> o) : objeto(std::move(o)) {}
    std::unique_ptr<Objeto> objeto;
  };
  if (!objeto)
    return;
  std::unique_ptr<LiberacoesAposResposta::Liberavel> guardado = std::make_unique<Guardado>(std::move(objeto));
  LiberacoesAposResposta::Guarda(guardado);  // freed here when not kept
}
