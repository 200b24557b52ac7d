// The fields of a title's occurrence (tagREG_OCORRENCIA_1_PS, 52 bytes) as
// the dialogs read them, and the names of its types. A compensation
// occurrence has the layout of tagREG_COMPENSACAOPS and is handed on as one.
//
//   if (TipoOcorrencia(ocorrencia) == OCORRENCIA_COMPENSACAO)
//     dlg.SetRegistroCompensacao(ComoCompensacao(ocorrencia));
#pragma once

#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

// Occurrence types of the server's records (and the modes of CDlgOcorrencia).
enum TipoOcorrenciaTitulo : BYTE {
  OCORRENCIA_PRORROGACAO = 1,
  OCORRENCIA_COMPENSACAO = 6,
  OCORRENCIA_GERAL = 7,
  OCORRENCIA_RETORNO_COBRANCA = 13,
};

WORD DataOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
// The reason text (the record's, not a copy); null when it has none.
BSTR MotivoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
BYTE TipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia);
LONG NumeroCompensacao(const tagREG_OCORRENCIA_1_PS& ocorrencia);
tagREG_COMPENSACAOPS ComoCompensacao(const tagREG_OCORRENCIA_1_PS& ocorrencia);

// The name shown while browsing; null for a type without one.
const char* NomeTipoOcorrencia(BYTE tipo);
// The caption of a dialog entering an occurrence of the type; null for a
// type without one.
const char* LegendaTipoOcorrencia(BYTE tipo);
