// SelecaoComTipo: a title selection that owns the text of its kind of titles
// ("R", "P" or none) and frees it when it goes.
//
//   SelecaoComTipo selecao(u"R");
//   selecao.reg.filtro.dataInicial = inicio;
//   recPagTes.SetTitulos(selecao.reg);
#pragma once

#include "com/OleAuto.h"
#include "servers/interfaces/RegistrosRecPag.h"

struct SelecaoComTipo {
  explicit SelecaoComTipo(const char16_t* tipo)
  {
    if (tipo != nullptr)
      reg.tipoTitulo.Guarda(SysAllocString(tipo));
  }
  ~SelecaoComTipo() { reg.tipoTitulo.Libera(); }
  SelecaoComTipo(const SelecaoComTipo&) = delete;
  SelecaoComTipo& operator=(const SelecaoComTipo&) = delete;

  REG_SELECAO_TITULOS reg{};
};
