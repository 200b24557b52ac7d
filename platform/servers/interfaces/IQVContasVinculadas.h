// IQVContasVinculadas: the account-link server, the links kept between the
// items of a kind ("X") and accounts of the chart of accounts, and the
// record of each item.
//
// Methods stand in slot order; the comment on each gives its slot (0 to 2
// are IUnknown's). Lists are task memory: the caller frees the array, then
// the block.
//
//   servidor->Inicializa(sessao);
//   servidor->SetOpcao(0);
//   BLOCO_LISTA<REG_ITEM_VINCULO>* itens = nullptr;
//   servidor->BuscaLista(tipo, 0, &itens);            // tipo "X"
//   servidor->BuscaVinculadas(numero, &contas);       // the accounts of an item
#pragma once

#include <cstddef>

#include "com/IUnknown.h"
#include "com/OleAuto.h"
#include "servers/interfaces/BlocosLista.h"
#include "servers/interfaces/Clsids.h"
#include "win32/HResult.h"
#include "win32/WinTypes.h"

inline constexpr CLSID CLSID_QVContasVinculadas = MontaGuid(0xBFF9E78E, 0x4966, 0x4F37, {0x99, 0xE4, 0x6A, 0xA6, 0x40, 0xC3, 0x70, 0x5E});
inline constexpr IID IID_IQVContasVinculadas = MontaGuid(0x9BFEA788, 0xE1A1, 0x42DD, {0x81, 0x47, 0xD2, 0x5D, 0x6B, 0xDF, 0xE5, 0x07});

#pragma pack(push, 2)

// The session of the link server (40 bytes, by value).
struct REG_INICIALIZA_VINCULOS {
  char empresa[30];   // 0 at most 29 characters and a terminator
  WORD usuario;       // 30
  LONG sessao;        // 32
  BYTE zero[4];       // 36
};

// An item, or an account linked to one (20 bytes): the number in the low
// 24 bits of the first field; a link's value at byte 4.
struct REG_ITEM_VINCULO {
  DWORD chave;        // 0
  WORD valor;         // 4
  BYTE reservado6[14];
};

// The record of an item (144 bytes). The type letter sits in the free
// tail, right after the code text.
struct REG_CONTA_VINCULADA {
  LONG numero;             // 0
  char nome[52];           // 4
  WORD superior;           // 56 the parent item's number (0: none)
  WORD valor;              // 58 the link's value (its sign), set by the reader
  char classificacao[32];  // 60 dotted text
  char numeroTexto[12];    // 92
  char codigo[32];         // 104 code text
  BYTE tipo;               // 136 CONTA_* type letter
  BYTE reservado137[7];
};

#pragma pack(pop)

static_assert(sizeof(REG_INICIALIZA_VINCULOS) == 40);
static_assert(offsetof(REG_INICIALIZA_VINCULOS, sessao) == 32);
static_assert(sizeof(REG_ITEM_VINCULO) == 20);
static_assert(sizeof(REG_CONTA_VINCULADA) == 144);
static_assert(offsetof(REG_CONTA_VINCULADA, superior) == 56);
static_assert(offsetof(REG_CONTA_VINCULADA, valor) == 58);
static_assert(offsetof(REG_CONTA_VINCULADA, classificacao) == 60);
static_assert(offsetof(REG_CONTA_VINCULADA, numeroTexto) == 92);
static_assert(offsetof(REG_CONTA_VINCULADA, codigo) == 104);
static_assert(offsetof(REG_CONTA_VINCULADA, tipo) == 136);

inline constexpr DWORD MASCARA_NUMERO_VINCULO = 0x00FFFFFF;

struct IQVContasVinculadas : IUnknown {
  virtual HRESULT Inicializa(REG_INICIALIZA_VINCULOS sessao) = 0;  // slot 3
  virtual HRESULT Reservado4() { return E_NOTIMPL; }  // slot 4
  virtual HRESULT Reservado5() { return E_NOTIMPL; }  // slot 5
  virtual HRESULT Reservado6() { return E_NOTIMPL; }  // slot 6
  virtual HRESULT SetOpcao(LONG opcao) = 0;  // slot 7
  virtual HRESULT Reservado8() { return E_NOTIMPL; }  // slot 8
  virtual HRESULT Reservado9() { return E_NOTIMPL; }  // slot 9
  // The record of the item; S_FALSE and zeros for an unknown one.
  virtual HRESULT LeConta(LONG numero, REG_CONTA_VINCULADA* registro) = 0;  // slot 10
  virtual HRESULT Reservado11() { return E_NOTIMPL; }  // slot 11
  virtual HRESULT Reservado12() { return E_NOTIMPL; }  // slot 12
  virtual HRESULT Reservado13() { return E_NOTIMPL; }  // slot 13
  // The items of a kind (the second argument is 0).
  virtual HRESULT BuscaLista(BSTR tipo, LONG zero, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco) = 0;  // slot 14
  virtual HRESULT Reservado15() { return E_NOTIMPL; }  // slot 15
  virtual HRESULT Reservado16() { return E_NOTIMPL; }  // slot 16
  virtual HRESULT Reservado17() { return E_NOTIMPL; }  // slot 17
  virtual HRESULT Reservado18() { return E_NOTIMPL; }  // slot 18
  virtual HRESULT Reservado19() { return E_NOTIMPL; }  // slot 19
  // The accounts linked to the item, each with the link's value.
  virtual HRESULT BuscaVinculadas(LONG numero, BLOCO_LISTA<REG_ITEM_VINCULO>** bloco) = 0;  // slot 20
};
