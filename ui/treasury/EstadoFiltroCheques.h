// The cheque report filter as the user fills it, the treasury server's
// cheque filter built from it, and the 108-byte state kept in the user's
// profile between runs (the filter, the two grouping indexes, the person
// type and a zero byte).
//
//   CamposFiltroCheques campos = ...;            // read from the dialog
//   REG_FILTRO_CHEQUES filtro = MontaFiltroCheques(campos);
//   GravaEstadoFiltroCheques(MontaEstadoFiltroCheques(filtro, 0, 1, campos.tipoPessoa));
//   std::optional<REG_ESTADO_FILTRO_CHEQUES> estado = LeEstadoFiltroCheques();
#pragma once

#include <optional>
#include <span>
#include <string>

#include "servers/interfaces/RegistrosTesouraria.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)

struct REG_ESTADO_FILTRO_CHEQUES {
  REG_FILTRO_CHEQUES filtro;  // 0
  BYTE primeiroAgrupamento;   // 104
  BYTE segundoAgrupamento;    // 105
  BYTE tipoPessoa;            // 106 0 all, 1 individual, 2 company
  BYTE zero;                  // 107
};

#pragma pack(pop)

static_assert(sizeof(REG_ESTADO_FILTRO_CHEQUES) == 108);
static_assert(offsetof(REG_ESTADO_FILTRO_CHEQUES, primeiroAgrupamento) == 104);
static_assert(offsetof(REG_ESTADO_FILTRO_CHEQUES, tipoPessoa) == 106);

// Which dates the two date fields hold.
enum TipoDataFiltroCheques : BYTE { DATA_EMISSAO = 0, DATA_VENCIMENTO = 1 };

// The fields of the filter dialog; an empty field leaves its criterion open.
struct CamposFiltroCheques {
  BYTE tipoData = DATA_EMISSAO;
  WORD dataInicial = 0;
  WORD dataFinal = 0;
  CY valorInicial{};
  CY valorFinal{};
  WORD banco = 0;            // position in the bank edit
  std::string agencia;       // cut to 25 characters
  std::string numeroCheque;  // cut to 11 characters
  std::string cpfCnpj;       // the digits, cut to 15 characters
  BYTE situacao = 0;         // 0 all
  LONG cliente = 0;          // account positions
  LONG fornecedor = 0;
  BYTE tipoPessoa = 0;
};

// The server's filter of the fields: zero but for the fields given.
REG_FILTRO_CHEQUES MontaFiltroCheques(const CamposFiltroCheques& campos);
// The fields of a kept filter: the due-date range when it is not zero, the
// issue-date range otherwise.
CamposFiltroCheques CamposDoEstado(const REG_ESTADO_FILTRO_CHEQUES& estado);

REG_ESTADO_FILTRO_CHEQUES MontaEstadoFiltroCheques(const REG_FILTRO_CHEQUES& filtro, BYTE primeiro, BYTE segundo,
                                                   BYTE tipoPessoa);
// The state of profile bytes; none unless there are exactly 108.
std::optional<REG_ESTADO_FILTRO_CHEQUES> EstadoDosBytes(std::span<const BYTE> bytes);

// The state kept in the application's profile (section and value
// "DlgFiltroChequeTerceiro"); none when absent or of another size.
std::optional<REG_ESTADO_FILTRO_CHEQUES> LeEstadoFiltroCheques();
void GravaEstadoFiltroCheques(const REG_ESTADO_FILTRO_CHEQUES& estado);
