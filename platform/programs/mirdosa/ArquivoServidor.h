// A report-line file the receivables/payables server holds: the dialogs hand
// their reports to it in pieces and start the viewer with the bare name. The
// pieces are read from the servers' store (`TRAVESSOL_DADOS`) in order.
//
//   if (std::optional<std::string> bytes = ArquivoDoServidor("ZRPR1A2B.tmp")) ...
#pragma once

#include <optional>
#include <string>

// The file's bytes; nothing for a name with a folder, when the store cannot
// be read or holds no file of that name. When several companies hold the
// name, the first one's.
std::optional<std::string> ArquivoDoServidor(const std::string& nome);
