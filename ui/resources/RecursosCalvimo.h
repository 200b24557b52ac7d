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
constexpr UINT IDD_LOG_ERRO = 1507;
constexpr UINT IDR_GRID_CHEQUE_TERCEIRO = 1544;
constexpr UINT IDB_MARCA_CHEQUE = 1520;

const TabelaRecursos& TabelaCalvimo();

// The parts of the table, one file each.
std::vector<ModeloDialogo> DialogosCalvimo();
std::vector<ModeloMenu> MenusCalvimo();
std::vector<ModeloBitmap> BitmapsCalvimo();
// One file per larger dialog.
ModeloDialogo DialogoConfigSmtp();
// Withheld taxes: the INSS and IRRF withholding dialogs and the progressive table's editor.
constexpr UINT IDD_RETENCAO_INSS = 1555;
constexpr UINT IDD_TABELA_PROGRESSIVA = 1556;
constexpr UINT IDD_RETENCAO_IR = 1557;
ModeloDialogo DialogoRetencaoINSS();
ModeloDialogo DialogoTabelaProgressiva();
ModeloDialogo DialogoRetencaoIR();
