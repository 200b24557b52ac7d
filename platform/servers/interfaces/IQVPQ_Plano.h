// IQVPQ_Plano: the plan-of-accounts server (identifiers in servers/Clsids.h).
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Placeholders, and the slots a server object does not
// serve, answer E_NOTIMPL so that the numbering holds; slot 4 every server
// must serve. A single account that does not exist answers S_FALSE; a list
// block is task memory (the caller frees the array, then the block).
//
//   _RegContaPS conta{};
//   HRESULT hr = plano->Le(numeroConta, &conta);   // positive: unknown account
#pragma once

#include <cstddef>

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

// The size of the buffer of BuscaNomeAlternativo.
inline constexpr std::size_t TAMANHO_NOME_ALTERNATIVO = 80;

struct IQVPQ_Plano : IUnknown {
  // Kind PLANO_CONTABIL or PLANO_GERENCIAL; required before any other call.
  virtual HRESULT Inicializa(REG_INICIALIZA_PS) { return E_NOTIMPL; }  // slot 3
  // The account of that number (or position) into the caller's record.
  virtual HRESULT Le(LONG conta, _RegContaPS* registro) = 0;  // slot 4
  // Writes the account under `conta` (0: under the record's own number) and
  // answers the number written.
  virtual HRESULT Grava(LONG, _RegContaPS, LONG*) { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT BuscaParametros(REG_PARAMETROS_PLANO*) { return E_NOTIMPL; }  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  // The number for a new account of that classification.
  virtual HRESULT BuscaNumeroConta(BSTR, LONG*) { return E_NOTIMPL; }  // slot 9
  virtual HRESULT Reservado10() { return E_NOTIMPL; }  // slot 10
  // The number of the account of that classification (0: none).
  virtual HRESULT BuscaContaSuperior(BSTR, LONG*) { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  // The plan's last position (its highest account number): positions 0 to
  // it address every account.
  virtual HRESULT BuscaQuantidadeContas(LONG*) { return E_NOTIMPL; }  // slot 13
  // Selection "X" with 0: every account; "G" with an account: the accounts
  // under it. Answers the count; slot 15 reads the selection.
  virtual HRESULT BuscaQuantidadeSelecao(BSTR, LONG, LONG*) { return E_NOTIMPL; }  // slot 14
  virtual HRESULT BuscaChavesSelecao(LONG, REG_SELECAO_PLANO*) { return E_NOTIMPL; }  // slot 15
  // The account whose key text (else classification) is the text; number 0
  // when none.
  virtual HRESULT BuscaContaTexto(BSTR, LONG*, _RegContaPS*) { return E_NOTIMPL; }  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  // The numbers of the accounts that have a flag of the mask set and whose
  // type is one of the text's letters ("AS", "TAS").
  virtual HRESULT BuscaListaContas(LONG, BSTR, BLOCO_LISTA<LONG>**) { return E_NOTIMPL; }  // slot 20
  // The number for a new account of type CONTA_SINTETICA.
  virtual HRESULT BuscaNumeroContaSintetica(BSTR, LONG*) { return E_NOTIMPL; }  // slot 21
  virtual HRESULT Reservado22() { return E_NOTIMPL; }  // slot 22
  virtual HRESULT Reservado23() { return E_NOTIMPL; }  // slot 23
  virtual HRESULT Reservado24() { return E_NOTIMPL; }  // slot 24
  virtual HRESULT Reservado25() { return E_NOTIMPL; }  // slot 25
  // Non-zero in *confirmada when the classification names an analytic
  // account of the plan (cash-flow summing lines).
  virtual HRESULT ConfirmaClassificacao(BSTR, LONG*) { return E_NOTIMPL; }  // slot 26
  // Called with (0, 0) after Inicializa.
  virtual HRESULT Configura(LONG, LONG) { return E_NOTIMPL; }  // slot 27
  // The account's alternative name into a zeroed buffer of
  // TAMANHO_NOME_ALTERNATIVO bytes (empty: none); S_FALSE for an unknown
  // account.
  virtual HRESULT BuscaNomeAlternativo(LONG, char*) { return E_NOTIMPL; }  // slot 28
  virtual HRESULT Reservado29() { return E_NOTIMPL; }  // slot 29
  virtual HRESULT Reservado30() { return E_NOTIMPL; }  // slot 30
  virtual HRESULT Reservado31() { return E_NOTIMPL; }  // slot 31
  virtual HRESULT Reservado32() { return E_NOTIMPL; }  // slot 32
  virtual HRESULT Reservado33() { return E_NOTIMPL; }  // slot 33
  virtual HRESULT Reservado34() { return E_NOTIMPL; }  // slot 34
  virtual HRESULT Reservado35() { return E_NOTIMPL; }  // slot 35
  virtual HRESULT Reservado36() { return E_NOTIMPL; }  // slot 36
  // Called once after Inicializa.
  virtual HRESULT Reinicia() { return E_NOTIMPL; }  // slot 37

 protected:
  ~IQVPQ_Plano() = default;
};
