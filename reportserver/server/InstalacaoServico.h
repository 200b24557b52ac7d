// Installing and removing the report server's service through the service
// control manager. Failures are shown in a message box (OK, captioned with
// the service name) and answered as false.
//
//   if (!ServicoInstalado("VEDROL")) InstalaServico("VEDROL", "/usr/bin/VEDROL");
//   RemoveServico("VEDROL");
#pragma once

#include <string>

// True when the service can be opened for configuration query.
bool ServicoInstalado(const std::string& nome);

// Creates the service (own process, demand start, normal error control,
// depending on "RPCSS", the system account) unless it exists already.
bool InstalaServico(const std::string& nome, const std::string& executavel);

// Stops and deletes the service when it is installed.
bool RemoveServico(const std::string& nome);
