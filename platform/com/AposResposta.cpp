/*
 * Holds objects back until their freeing no longer delays a reply. A thread-local pointer leads
 * Guarda to the thread's outermost LiberacoesAposResposta.
 */
#include "com/AposResposta.h"

thread_local LiberacoesAposResposta* LiberacoesAposResposta::atual_ = nullptr;

LiberacoesAposResposta::LiberacoesAposResposta() : externo_(atual_ == nullptr)
{
  if (externo_)
    atual_ = this;
}

LiberacoesAposResposta::~LiberacoesAposResposta()
{
  if (!externo_)
    return;
  // Runs before atual_ is cleared, so objects handed over during the freeing still find this list.
  Libera();
  atual_ = nullptr;
}

void LiberacoesAposResposta::Libera()
{
  // An object freed here may hand over another: it is freed in turn.
  for (std::size_t i = 0; i < guardados_.size(); ++i)
    std::unique_ptr<Liberavel>(std::move(guardados_[i])).reset();
  guardados_.clear();
}

bool LiberacoesAposResposta::Guarda(std::unique_ptr<Liberavel>& objeto)
{
  if (atual_ == nullptr)
    return false;
  atual_->guardados_.push_back(std::move(objeto));
  return true;
}
