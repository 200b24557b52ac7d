// IQVYH_Filial: the branches-and-company server (the company record, the
// branches, the company name, the default period). Its identifiers are
// CLSID_QVYH_Filial and IID_IQVYH_Filial (Clsids.h).
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Slots that no caller uses are placeholders answering
// E_NOTIMPL, so that the numbering holds. Every method answers an HRESULT;
// 0 is success, a positive answer "nothing found".
//
//   IQVYH_Filial* servidor = ...;
//   servidor->Inicializa(empresa, 1, 0);
//   REG_FILIAL filial{};
//   if (servidor->Le(2, &filial) == S_OK) ...
#pragma once

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

struct IQVYH_Filial : IUnknown {
  virtual HRESULT BuscaEmpresa(REG_EMPRESA_FILIAL* empresa) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  // Required before any other call.
  virtual HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) = 0;  // slot 5
  virtual HRESULT BuscaQuantidadeFiliais(LONG* quantidade) = 0;  // slot 6
  virtual HRESULT Le(WORD filial, REG_FILIAL* registro) = 0;  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  // The company name of the branch (the caller frees it); `zero` is 0.
  virtual HRESULT BuscaNomeEmpresa(WORD filial, BSTR* nome, LONG zero) = 0;  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT BuscaPeriodo(REG_PERIODO_FILIAL* periodo) = 0;  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  virtual HRESULT Reservado14() { return E_NOTIMPL; }  // slot 14
  virtual HRESULT Reservado15() { return E_NOTIMPL; }  // slot 15
  virtual HRESULT Reservado16() { return E_NOTIMPL; }  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  virtual HRESULT Reservado20() { return E_NOTIMPL; }  // slot 20
  virtual HRESULT Reservado21() { return E_NOTIMPL; }  // slot 21
  virtual HRESULT Reservado22() { return E_NOTIMPL; }  // slot 22
  virtual HRESULT Reservado23() { return E_NOTIMPL; }  // slot 23
  virtual HRESULT Reservado24() { return E_NOTIMPL; }  // slot 24
  virtual HRESULT Reservado25() { return E_NOTIMPL; }  // slot 25
  virtual HRESULT Reservado26() { return E_NOTIMPL; }  // slot 26
  // The server's answer to `valor`.
  virtual HRESULT Consulta(LONG valor, WORD* resposta) = 0;  // slot 27
  virtual HRESULT Reservado28() { return E_NOTIMPL; }  // slot 28
  virtual HRESULT Reservado29() { return E_NOTIMPL; }  // slot 29
  virtual HRESULT Reservado30() { return E_NOTIMPL; }  // slot 30
  virtual HRESULT Reservado31() { return E_NOTIMPL; }  // slot 31
  virtual HRESULT Reservado32() { return E_NOTIMPL; }  // slot 32
  virtual HRESULT Reservado33() { return E_NOTIMPL; }  // slot 33
  virtual HRESULT Reservado34() { return E_NOTIMPL; }  // slot 34
  virtual HRESULT Reservado35() { return E_NOTIMPL; }  // slot 35
  virtual HRESULT Reservado36() { return E_NOTIMPL; }  // slot 36
  virtual HRESULT Reservado37() { return E_NOTIMPL; }  // slot 37
  virtual HRESULT Reservado38() { return E_NOTIMPL; }  // slot 38
  virtual HRESULT Reservado39() { return E_NOTIMPL; }  // slot 39
  virtual HRESULT Reservado40() { return E_NOTIMPL; }  // slot 40
  virtual HRESULT Reservado41() { return E_NOTIMPL; }  // slot 41
  virtual HRESULT Reservado42() { return E_NOTIMPL; }  // slot 42
  virtual HRESULT Reservado43() { return E_NOTIMPL; }  // slot 43
  virtual HRESULT Reservado44() { return E_NOTIMPL; }  // slot 44
  virtual HRESULT Reservado45() { return E_NOTIMPL; }  // slot 45
  virtual HRESULT Reservado46() { return E_NOTIMPL; }  // slot 46
  virtual HRESULT Reservado47() { return E_NOTIMPL; }  // slot 47
  virtual HRESULT Reservado48() { return E_NOTIMPL; }  // slot 48
  virtual HRESULT Reservado49() { return E_NOTIMPL; }  // slot 49
  virtual HRESULT Reservado50() { return E_NOTIMPL; }  // slot 50
  virtual HRESULT Reservado51() { return E_NOTIMPL; }  // slot 51
  virtual HRESULT Reservado52() { return E_NOTIMPL; }  // slot 52
  virtual HRESULT Reservado53() { return E_NOTIMPL; }  // slot 53
  virtual HRESULT Reservado54() { return E_NOTIMPL; }  // slot 54
  virtual HRESULT Reservado55() { return E_NOTIMPL; }  // slot 55
  virtual HRESULT Reservado56() { return E_NOTIMPL; }  // slot 56
  virtual HRESULT Reservado57() { return E_NOTIMPL; }  // slot 57
  // The first text of the branch.
  virtual HRESULT BuscaTextoFilial(WORD filial, REG_TEXTO_FILIAL* texto) = 0;  // slot 58

 protected:
  ~IQVYH_Filial() = default;
};
