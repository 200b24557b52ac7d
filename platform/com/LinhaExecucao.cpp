/*
 * Starts a pthread with a chosen stack size and hands it a heap copy of the function to run.
 * Inicia owns that copy until pthread_create succeeds; from then on the new thread does, and frees
 * it when the function ends. The object keeps the thread's id, and Encerra gives it up once, by
 * joining or detaching.
 */
#include "com/LinhaExecucao.h"

#include <utility>

namespace {

void* Executa(void* argumento)
{
  const std::unique_ptr<std::function<void()>> corpo(static_cast<std::function<void()>*>(argumento));
  (*corpo)();
  return nullptr;
}

// Attributes of a thread with the stack asked for, released at scope end.
class AtributosLinha {
 public:
  explicit AtributosLinha(std::size_t tamanhoPilha)
  {
    ok_ = pthread_attr_init(&atributos_) == 0;
    // A size below the system's minimum is refused here, and Inicia then answers null without
    // trying to make a thread.
    if (ok_)
      ok_ = pthread_attr_setstacksize(&atributos_, tamanhoPilha) == 0;
  }
  ~AtributosLinha() { pthread_attr_destroy(&atributos_); }
  AtributosLinha(const AtributosLinha&) = delete;
  AtributosLinha& operator=(const AtributosLinha&) = delete;

  bool Ok() const { return ok_; }
  const pthread_attr_t* Get() const { return &atributos_; }

 private:
  pthread_attr_t atributos_{};
  bool ok_ = false;
};

}  // namespace

std::unique_ptr<LinhaExecucao> LinhaExecucao::Inicia(std::function<void()> corpo, std::size_t tamanhoPilha)
{
  const AtributosLinha atributos(tamanhoPilha);
  if (!atributos.Ok())
    return nullptr;
  // The constructor is private, so make_unique could not reach it.
  std::unique_ptr<LinhaExecucao> linha(new LinhaExecucao);
  auto argumento = std::make_unique<std::function<void()>>(std::move(corpo));
  if (pthread_create(&linha->id_, atributos.Get(), Executa, argumento.get()) != 0)
    return nullptr;
  argumento.release();  // the thread owns it now
  linha->ativa_ = true;
  return linha;
}

LinhaExecucao::~LinhaExecucao() { Encerra(); }

bool LinhaExecucao::EhAtual() const { return ativa_ && pthread_equal(id_, pthread_self()) != 0; }

void LinhaExecucao::Encerra()
{
  if (!ativa_)
    return;
  // A thread cannot wait for its own end, so it detaches. EhAtual reads ativa_, which is why the
  // flag is cleared only after this choice.
  if (EhAtual())
    pthread_detach(id_);
  else
    pthread_join(id_, nullptr);
  ativa_ = false;
}
