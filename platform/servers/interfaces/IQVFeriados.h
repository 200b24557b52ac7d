// IQVFeriados: the holiday server, the suite's calendars of holidays and
// their days. Its identifiers are CLSID_Feriados and IID_IFeriados
// (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Every method answers an HRESULT; 0 is success. The
// server keeps, per object, the calendar selected by SelecionaCalendario
// (read by slots 5, 6 and 11) and the list opened by AbreCalendarios (read
// by slots 9 and 10).
//
//   IQVFeriados* servidor = ...;
//   servidor->Inicializa(texto);
//   servidor->SelecionaCalendario(1);
//   LONG quantidade = 0;
//   servidor->BuscaQuantidade(&quantidade);
//   servidor->BuscaRegistros(0, quantidade, dias);   // at most 455 per call
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosFeriados.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVFeriados : IUnknown {
  virtual HRESULT Inicializa(BSTR servidor) = 0;  // slot 3
  virtual HRESULT SelecionaCalendario(LONG codigo) = 0;  // slot 4
  // The days of the selected calendar.
  virtual HRESULT BuscaQuantidade(LONG* quantidade) = 0;  // slot 5
  // Days `primeiro` to `primeiro + quantidade - 1` of the selected calendar.
  virtual HRESULT BuscaRegistros(LONG primeiro, LONG quantidade, REG_DIA_FERIADO* dias) = 0;  // slot 6
  virtual HRESULT InicializaCalendarios(BSTR servidor) = 0;  // slot 7
  virtual HRESULT AbreCalendarios() = 0;  // slot 8
  virtual HRESULT BuscaQuantidadeCalendarios(LONG* quantidade) = 0;  // slot 9
  virtual HRESULT BuscaCalendarios(LONG primeiro, LONG quantidade, REG_CALENDARIO* calendarios) = 0;  // slot 10
  // Writes a day into the selected calendar: `identificador` 0 adds it and
  // receives its new number; another number rewrites that day.
  virtual HRESULT GravaFeriado(WORD data, WORD indicadores, BSTR descricao, LONG* identificador) = 0;  // slot 11
};
