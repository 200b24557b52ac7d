// The resources of the Calvimo library: its dialog templates, menus,
// bitmaps and strings, found through the class library's resource chain
// once the library has joined it (RecursosDoModulo) at start-up.
//
//   RecursosDoModulo recursos(TabelaCalvimo());
//   CDlgCompensacao dlg(pai);      // template 1547
#pragma once

#include "mfc/Recursos.h"

// Template and resource ids.
constexpr UINT IDD_COMPENSACAO = 1547;
constexpr UINT IDR_GRID_CHEQUE_TERCEIRO = 1544;
constexpr UINT IDB_MARCA_CHEQUE = 1520;

const TabelaRecursos& TabelaCalvimo();

// The parts of the table, one file each.
std::vector<ModeloDialogo> DialogosCalvimo();
std::vector<ModeloMenu> MenusCalvimo();
std::vector<ModeloBitmap> BitmapsCalvimo();
// One file per larger dialog.
ModeloDialogo DialogoConfigSmtp();
// Occurrences of a title, due-date extension, change confirmation, error log.
constexpr UINT IDD_OCORRENCIA = 1536;
constexpr UINT IDD_PRORROGACAO_VENC = 1523;
constexpr UINT IDD_CONFIRMACAO_ALTERACAO = 1553;
constexpr UINT IDD_LOG_ERRO = 1507;
ModeloDialogo DialogoOcorrencia();
ModeloDialogo DialogoProrrogacaoVenc();
ModeloDialogo DialogoConfirmacaoAlteracao();
ModeloDialogo DialogoLogErro();
