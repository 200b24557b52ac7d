// Test support: an output that hands on its bytes every few of them, so
// pieces of every size cross the buffer's edge.
//
//   SaidaEmPedacos saida(7);
//   ... writes to saida ...
//   EXPECT_EQ(saida.Bytes(), esperado);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "brastiel/SaidaTexto.h"

class SaidaEmPedacos final : public SaidaTexto {
 public:
  explicit SaidaEmPedacos(std::size_t limite) : SaidaTexto(buffer_, limite) {}
  const std::string& Bytes()
  {
    Descarrega();
    return bytes_;
  }

 private:
  void Entrega(std::string_view bytes) override { bytes_.append(bytes); }

  std::string buffer_;
  std::string bytes_;
};
