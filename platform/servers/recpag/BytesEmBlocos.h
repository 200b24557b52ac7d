// Copies of many small byte strings kept together in blocks of about a
// megabyte, each copy a view into its block until Esvazia. Blocks that size
// come from the heap, which keeps them for the next use, where one string
// apiece costs an allocation each and one growing buffer is copied as it
// grows.
//
//   BytesEmBlocos bytes;
//   const std::string_view guardada = bytes.Guarda(consulta.Vista(2));
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class BytesEmBlocos {
 public:
  static constexpr std::size_t TAMANHO_BLOCO = 1024 * 1024;

  std::string_view Guarda(std::string_view bytes)
  {
    if (bytes.empty())
      return {};
    if (bytes.size() > capacidade_ - usados_) {
      capacidade_ = std::max(bytes.size(), TAMANHO_BLOCO);
      blocos_.push_back(std::make_unique_for_overwrite<char[]>(capacidade_));
      usados_ = 0;
    }
    char* const destino = blocos_.back().get() + usados_;
    std::memcpy(destino, bytes.data(), bytes.size());
    usados_ += bytes.size();
    return {destino, bytes.size()};
  }

  void Esvazia()
  {
    blocos_.clear();
    capacidade_ = usados_ = 0;
  }

 private:
  std::vector<std::unique_ptr<char[]>> blocos_;
  std::size_t capacidade_ = 0;  // of the last block
  std::size_t usados_ = 0;
};
