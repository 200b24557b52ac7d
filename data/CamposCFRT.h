// The field-by-field correspondence between QVCFRT and the register
// server's records, used in both directions: reading copies each server
// field into the person, writing copies it back. Fields with rules of their
// own (flag bits, civil status, postal code, documents) are translated by
// the reader and the writer themselves.
//
//   CopiaDoServidor(CAMPOS_EMPRESA, &empresa, &pessoa);    // reading
//   CopiaParaServidor(CAMPOS_EMPRESA, pessoa, &empresa);   // writing
#pragma once

#include <cstddef>
#include <span>

#include "com/OleAuto.h"
#include "servers/interfaces/QVCFRT.h"
#include "win32/WinTypes.h"

enum class TipoCampo {
  Numero,     // the same width on both sides
  Alargado,   // 16 bits at the server, 32 in the person
  Texto,      // at most `maximo` characters (0: the field), terminated in the person
  Bytes,      // exactly `maximo` bytes
  Centesimos, // 16-bit hundredths at the server, currency in the person
};

struct CampoCFRT {
  std::size_t pessoa;          // offset in QVCFRT
  std::size_t tamanhoPessoa;
  std::size_t servidor;        // offset in the server record
  std::size_t tamanhoServidor;
  TipoCampo tipo;
  std::size_t maximo;
};

// Main record: read by LeCFRT and LeCFRTLote, written back.
extern const std::span<const CampoCFRT> CAMPOS_PRINCIPAL;
// Main record fields read by LeCFRT only (written back too).
extern const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_LECFRT;
// Main record fields of a person whose codes are the register's own: read
// only then, always written.
extern const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_PROPRIOS;
// Read only: the writer leaves those server fields zero or sets them itself.
extern const std::span<const CampoCFRT> CAMPOS_PRINCIPAL_SO_LEITURA;
extern const std::span<const CampoCFRT> CAMPOS_EMPRESA;
extern const std::span<const CampoCFRT> CAMPOS_EMPRESA_SO_LEITURA;
extern const std::span<const CampoCFRT> CAMPOS_PESSOA;
extern const std::span<const CampoCFRT> CAMPOS_PESSOA2;
extern const std::span<const CampoCFRT> CAMPOS_ENDERECO;
extern const std::span<const CampoCFRT> CAMPOS_ENDERECO_SO_LEITURA;
extern const std::span<const CampoCFRT> CAMPOS_REGISTRO23;
extern const std::span<const CampoCFRT> CAMPOS_REGISTRO29;
extern const std::span<const CampoCFRT> CAMPOS_PERCENTUAIS;

void CopiaDoServidor(std::span<const CampoCFRT> campos, const void* servidor, QVCFRT* pessoa);
void CopiaParaServidor(std::span<const CampoCFRT> campos, const QVCFRT& pessoa, void* servidor);

// A 16-bit hundredths value as currency and back, through single precision.
CY CentesimosParaMoeda(WORD centesimos);
WORD MoedaParaCentesimos(CY valor);
