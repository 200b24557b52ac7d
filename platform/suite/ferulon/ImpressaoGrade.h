// The print of a grid: its shown columns and rows as a report-line file
// ("*T|" titles, "*C|" columns, "D|" rows), written by the report builder
// into the reports folder and handed to the report viewer.
//
//   const std::string bytes = MontaImpressaoGrade(cabecalhos, {{"Nome", 180, 0}}, {{"Ana"}});
//   if (EntregaImpressaoGrade(bytes)) ...   // the viewer shows it
#pragma once

#include <string>
#include <vector>

#include "mfc/CMap.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The header field printed as the company line, and the one printed as
// the report's title; any other field follows as a further title, by name.
inline constexpr char CABECALHO_RAZAO_SOCIAL[] = "razão social";
inline constexpr char CABECALHO_TITULO[] = "cabeçalho";

// A column as the grid shows it: title, width in pixels, alignment (0 left,
// 1 centred, 2 right).
struct ColunaImpressa {
  CString titulo;
  int largura = 0;
  int alinhamento = 0;
};

// The report-line file's bytes (CP1252, CR LF): the widths in characters.
std::string MontaImpressaoGrade(const CMapStringToString& cabecalhos, const std::vector<ColunaImpressa>& colunas,
                                const std::vector<std::vector<CString>>& linhas);

// Writes the bytes under a new name in the reports folder and starts the
// viewer ("Mirdosa.exe -E<file> -TV") on it. FALSE when no reports folder
// is configured or the file could not be written (nothing is left then).
BOOL EntregaImpressaoGrade(const std::string& bytes);
