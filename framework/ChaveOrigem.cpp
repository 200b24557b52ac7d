/*
 * Packs and unpacks origin references with shifts and masks. The compact form is built from an
 * origin word and undone through MontaOrigem; both directions must be given the same base, since
 * only the distance to it is stored. CChaveOrigem keeps the packed word itself and splits it when
 * the key or the module is asked for.
 */
#include "framework/ChaveOrigem.h"

#include "framework/CodigoMensal.h"

namespace {

constexpr DWORD kBitsModulo = 8;
constexpr DWORD kMascaraModulo = 0xFF;

// Compact form: key from bit 12, module in bits 7-11, "before the base" flag
// in bit 6 and the distance in months in bits 0-5.
constexpr DWORD kBitsChaveCompacta = 12;
constexpr DWORD kBitsModuloCompacto = 7;
constexpr DWORD kMascaraModuloCompacto = 31;
constexpr DWORD kAntesDaBase = 64;
constexpr DWORD kMascaraDistancia = 63;
// Takes the flag and the distance together, so that one comparison with 64 tells the direction.
constexpr DWORD kMascaraDistanciaLida = 127;

}  // namespace

void MontaOrigem(REG_ORIGEM* destino, DWORD chave, BYTE modulo, WORD mesano)
{
  if (!destino)
    return;
  // The key keeps its low 24 bits; its upper 8 are shifted out. Key 1234 and module 7 give 1234 *
  // 256 + 7 = 315911.
  destino->palavra = chave << kBitsModulo | modulo;
  destino->mesano = mesano;
}

DWORD GetChaveOrigem(DWORD palavra) { return palavra >> kBitsModulo; }

DWORD GetModuloOrigem(DWORD palavra) { return palavra & kMascaraModulo; }

WORD GetMesAnoOrigem(DWORD, WORD mesano) { return mesano; }

WORD DesmontaOrigem(DWORD palavra, WORD mesano, DWORD* chave, DWORD* modulo, WORD* mesanoSaida)
{
  if (chave)
    *chave = GetChaveOrigem(palavra);
  if (modulo)
    *modulo = GetModuloOrigem(palavra);
  if (mesanoSaida)
    *mesanoSaida = mesano;
  return mesano;
}

DWORD CompactaOrigem(DWORD palavra, WORD mesano, WORD base)
{
  const bool antes = mesano < base;
  const DWORD distancia = antes ? base - mesano : mesano - base;
  return GetChaveOrigem(palavra) << kBitsChaveCompacta | GetModuloOrigem(palavra) << kBitsModuloCompacto |
         (antes ? kAntesDaBase : 0) | (distancia & kMascaraDistancia);
}

void DescompactaOrigem(REG_ORIGEM* destino, DWORD compacta, WORD base)
{
  const DWORD d = compacta & kMascaraDistanciaLida;
  // From 64 up the offset is 64 - d: with base 100, month 97 is stored as 64 + 3 = 67 and read as
  // 64 - 67 = -3.
  const int deslocamento = d < kAntesDaBase ? static_cast<int>(d) : static_cast<int>(kAntesDaBase) - static_cast<int>(d);
  MontaOrigem(destino, compacta >> kBitsChaveCompacta,
              static_cast<BYTE>(compacta >> kBitsModuloCompacto & kMascaraModuloCompacto),
              static_cast<WORD>(base + deslocamento));
}

CChaveOrigem::CChaveOrigem(DWORD chave, DWORD modulo, WORD mesano)
{
  REG_ORIGEM origem{};
  MontaOrigem(&origem, chave, static_cast<BYTE>(modulo), mesano);
  SetOrigem(origem.palavra, origem.mesano);
}

// Differs from the next constructor only in the type of the second argument: a BYTE selects a
// monthly code, a WORD a ready origin word. A plain int is ambiguous between them, so callers must
// cast it.
CChaveOrigem::CChaveOrigem(DWORD codigoMensal, BYTE modulo)
    : CChaveOrigem(GetNumeroCodigoMensal(codigoMensal), modulo, GetMesAnoCodigoMensal(codigoMensal))
{
}

CChaveOrigem::CChaveOrigem(DWORD palavra, WORD mesano) : m_palavra(palavra), m_mesano(mesano) {}

CChaveOrigem::CChaveOrigem(const REG_ORIGEM& origem) : m_palavra(origem.palavra), m_mesano(origem.mesano) {}

DWORD CChaveOrigem::GetChave() const { return GetChaveOrigem(m_palavra); }

DWORD CChaveOrigem::GetModulo() const { return GetModuloOrigem(m_palavra); }

REG_ORIGEM CChaveOrigem::GetOrigem() const { return REG_ORIGEM{m_palavra, m_mesano}; }

void CChaveOrigem::SetOrigem(DWORD palavra, WORD mesano)
{
  m_palavra = palavra;
  m_mesano = mesano;
}
