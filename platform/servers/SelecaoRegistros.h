// The selection of a server object's last count, read back in two steps as
// the callers do: the positions, then the records of given positions (or of
// the selection itself when no positions are given). A caller's buffer is
// filled to its count and no further; entries past what exists are zeroed,
// and a record that does not exist makes the answer S_FALSE.
//
//   selecao_.Substitui(dados.SelecionaLancamentos(criterios));
//   *quantidade = selecao_.Quantidade();
//   ...
//   return selecao_.CopiaRegistros(quantidade, ponteiros, lancamentos,
//                                  [&](REG_PONTEIRO_PS chave) { return dados.LeLancamento(chave.mesAno, chave.numero); });
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "servers/interfaces/BlocosLista.h"
#include "servers/EntregaRegistros.h"
#include "win32/HResult.h"

class SelecaoRegistros {
 public:
  void Substitui(std::vector<REG_PONTEIRO_PS> chaves) { chaves_ = std::move(chaves); }
  LONG Quantidade() const { return static_cast<LONG>(chaves_.size()); }

  HRESULT CopiaPonteiros(LONG quantidade, REG_PONTEIRO_PS* ponteiros)
  {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && ponteiros == nullptr)
      return E_POINTER;
    CopiaParaBuffer(std::span(chaves_), std::span(ponteiros, static_cast<std::size_t>(quantidade)));
    return S_OK;
  }

  // `le(chave)` answers std::optional<Registro>.
  template <class Registro, class Leitor>
  HRESULT CopiaRegistros(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, Registro* registros, const Leitor& le) const
  {
    return CopiaRegistrosEm(quantidade, ponteiros, registros, [&](REG_PONTEIRO_PS chave, Registro& destino) {
      std::optional<Registro> lido = le(chave);
      if (lido)
        destino = *lido;
      return lido.has_value();
    });
  }

  // The same with a reader that writes the record in place:
  // `le(chave, destino)` finds `destino` zeroed and answers whether it
  // wrote the record there (false: none, and `destino` stays zeroed).
  template <class Registro, class Leitor>
  HRESULT CopiaRegistrosEm(LONG quantidade, const REG_PONTEIRO_PS* ponteiros, Registro* registros,
                           const Leitor& le) const
  {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && registros == nullptr)
      return E_POINTER;
    const std::size_t total = static_cast<std::size_t>(quantidade);
    const std::span<const REG_PONTEIRO_PS> chaves =
        ponteiros != nullptr ? std::span(ponteiros, total)
                             : std::span<const REG_PONTEIRO_PS>(chaves_).first(std::min(total, chaves_.size()));
    HRESULT resultado = chaves.size() < total ? S_FALSE : S_OK;
    const auto le_em = [&](std::size_t i, Registro& destino) {
      if (i >= chaves.size() || !le(chaves[i], destino))
        resultado = S_FALSE;
    };
    // A failed read (FalhaArmazem) leaves the buffer as it was. A buffer
    // handed in zeroed, as the callers do, is filled in place and zeroed
    // again on a failure; any other is read aside first.
    const std::span<Registro> buffer(registros, total);
    if (Zerado(std::as_bytes(buffer))) {
      std::size_t lidos = 0;
      try {
        for (; lidos < total; ++lidos)
          le_em(lidos, buffer[lidos]);
      } catch (...) {
        LiberaTextos(buffer.first(lidos));
        std::memset(static_cast<void*>(registros), 0, buffer.size_bytes());
        throw;
      }
      return resultado;
    }
    std::vector<Registro> lidos(total);
    try {
      for (std::size_t i = 0; i < total; ++i)
        le_em(i, lidos[i]);
    } catch (...) {
      LiberaTextos(std::span<Registro>(lidos));
      throw;
    }
    std::copy(lidos.begin(), lidos.end(), registros);
    return resultado;
  }

 private:
  // Every byte equals the first, and the first is zero.
  static bool Zerado(std::span<const std::byte> bytes)
  {
    return bytes.empty() ||
           (bytes[0] == std::byte{0} && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
  }

  std::vector<REG_PONTEIRO_PS> chaves_;
};
