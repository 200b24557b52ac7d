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
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && registros == nullptr)
      return E_POINTER;
    const std::size_t total = static_cast<std::size_t>(quantidade);
    const std::span<const REG_PONTEIRO_PS> chaves =
        ponteiros != nullptr ? std::span(ponteiros, total)
                             : std::span<const REG_PONTEIRO_PS>(chaves_).first(std::min(total, chaves_.size()));
    HRESULT resultado = chaves.size() < total ? S_FALSE : S_OK;
    // Every record is read before the buffer is touched: a failed read
    // (FalhaArmazem) leaves it as it was.
    std::vector<Registro> lidos;
    lidos.reserve(total);
    try {
      for (std::size_t i = 0; i < total; ++i) {
        const std::optional<Registro> lido = i < chaves.size() ? le(chaves[i]) : std::nullopt;
        lidos.push_back(lido.value_or(Registro{}));
        if (!lido)
          resultado = S_FALSE;
      }
    } catch (...) {
      LiberaTextos(std::span<Registro>(lidos));
      throw;
    }
    std::copy(lidos.begin(), lidos.end(), registros);
    return resultado;
  }

 private:
  std::vector<REG_PONTEIRO_PS> chaves_;
};
