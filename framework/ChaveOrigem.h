// Origin references: where a title or entry came from, as a 32-bit origin
// word (key << 8 | module code) and a month/year number, laid out in 6 bytes;
// the compact 32-bit form relative to a base month/year; and CChaveOrigem,
// the value class that holds one.
//
//   REG_ORIGEM origem;
//   MontaOrigem(&origem, 1234, 7, MontaMesAno(3, 2024));
//   CChaveOrigem chave(origem);
//   DWORD numero = chave.GetChave();                          // 1234
#pragma once

#include "win32/WinTypes.h"

#pragma pack(push, 2)
struct REG_ORIGEM {
  DWORD palavra;  // key << 8 | module code
  WORD mesano;
};
#pragma pack(pop)
static_assert(sizeof(REG_ORIGEM) == 6);

// Does nothing when `destino` is null.
void MontaOrigem(REG_ORIGEM* destino, DWORD chave, BYTE modulo, WORD mesano);
DWORD GetChaveOrigem(DWORD palavra);
DWORD GetModuloOrigem(DWORD palavra);
WORD GetMesAnoOrigem(DWORD palavra, WORD mesano);
// Fills the non-null outputs and returns the month/year.
WORD DesmontaOrigem(DWORD palavra, WORD mesano, DWORD* chave, DWORD* modulo, WORD* mesanoSaida);

// key << 12 | module << 7 | 64 when before the base | distance & 63. Only
// keys of 20 bits, modules below 32 and distances up to 63 months come back
// whole from DescompactaOrigem.
DWORD CompactaOrigem(DWORD palavra, WORD mesano, WORD base);
void DescompactaOrigem(REG_ORIGEM* destino, DWORD compacta, WORD base);

class CChaveOrigem {
public:
  CChaveOrigem() = default;
  CChaveOrigem(const CChaveOrigem&) = default;
  CChaveOrigem& operator=(const CChaveOrigem&) = default;
  // The module is cut to 8 bits.
  CChaveOrigem(DWORD chave, DWORD modulo, WORD mesano);
  // The key is the code's sequence number, the month/year the code's.
  CChaveOrigem(DWORD codigoMensal, BYTE modulo);
  CChaveOrigem(DWORD palavra, WORD mesano);
  explicit CChaveOrigem(const REG_ORIGEM& origem);
  virtual ~CChaveOrigem() = default;

  DWORD GetChave() const;
  DWORD GetModulo() const;
  REG_ORIGEM GetOrigem() const;
  void SetOrigem(DWORD palavra, WORD mesano);

private:
  DWORD m_palavra = 0;
  WORD m_mesano = 0;
};
