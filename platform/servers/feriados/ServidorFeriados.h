// The holiday server over the store: the list of calendars, the days of a
// selected calendar and the writing of a day.
//
// Per object it keeps the selected calendar and the opened list (each
// caller has its own object and uses it from one thread). Both initialising
// slots open the store for the company named by the server text (both are
// "Inicializa" to the call log; the list's carries "lista=1"). Selecting
// a calendar that does not exist answers S_FALSE and leaves none selected;
// the calls that need a selection or an opened list answer E_UNEXPECTED
// without one.
//
//   IQVFeriados* servidor = new ServidorFeriados;
//   servidor->Inicializa(texto);
//   servidor->SelecionaCalendario(1);
//   servidor->Release();
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "servers/interfaces/IQVFeriados.h"
#include "com/ObjetoCom.h"
#include "servers/SessaoServidor.h"

inline constexpr std::string_view SERVIDOR_FERIADOS = "Feriados";

class ServidorFeriados final : public ObjetoCom<ServidorFeriados, IQVFeriados> {
 public:
  ServidorFeriados();
  static const IID& IidInterface() { return IID_IFeriados; }

  HRESULT Inicializa(BSTR servidor) override;
  HRESULT SelecionaCalendario(LONG codigo) override;
  HRESULT BuscaQuantidade(LONG* quantidade) override;
  HRESULT BuscaRegistros(LONG primeiro, LONG quantidade, REG_DIA_FERIADO* dias) override;
  HRESULT InicializaCalendarios(BSTR servidor) override;
  HRESULT AbreCalendarios() override;
  HRESULT BuscaQuantidadeCalendarios(LONG* quantidade) override;
  HRESULT BuscaCalendarios(LONG primeiro, LONG quantidade, REG_CALENDARIO* calendarios) override;
  HRESULT GravaFeriado(WORD data, WORD indicadores, BSTR descricao, LONG* identificador) override;

 private:
  SessaoServidor sessao_;
  std::optional<LONG> calendario_;
  std::optional<std::vector<REG_CALENDARIO>> calendarios_;
};
