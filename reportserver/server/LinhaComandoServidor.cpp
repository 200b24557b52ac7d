/*
 * Turns the command line into an action, runs it on the service module and folds the result into a
 * process status. LinhaComandoDoProcesso builds the single string that ProcuraPalavraChave scans,
 * and ExecutaServidor passes whichever result it gets through StatusDeSaida.
 */
#include "reportserver/server/LinhaComandoServidor.h"

#include <strings.h>

#include "reportserver/server/ModuloServidor.h"

namespace {

struct PalavraChave {
  const char* texto;
  AcaoServidor acao;
};

constexpr PalavraChave kPalavrasChave[] = {
    {"UnregServer", AcaoServidor::RemoverRegistro},
    {"RegServer", AcaoServidor::Registrar},
    {"Service", AcaoServidor::RegistrarServico},
};

bool IgualSemCaixa(std::string_view resto, const char* palavra)
{
  // Equal sizes are required first: this makes it a whole match, not a prefix match, and bounds
  // the read, since a view need not end in a null.
  const std::string_view esperada(palavra);
  return resto.size() == esperada.size() && strncasecmp(resto.data(), palavra, esperada.size()) == 0;
}

}  // namespace

AcaoServidor ProcuraPalavraChave(std::string_view linha)
{
  for (std::size_t i = 0; i < linha.size(); ++i) {
    if (linha[i] != '-' && linha[i] != '/')
      continue;
    // In "/usr/bin/VEDROL /regserver" the path's slashes leave "usr/bin/VEDROL /regserver" and
    // shorter tails that match nothing; the last slash leaves "regserver", which does.
    const std::string_view resto = linha.substr(i + 1);
    for (const PalavraChave& palavra : kPalavrasChave) {
      if (IgualSemCaixa(resto, palavra.texto))
        return palavra.acao;
    }
  }
  return AcaoServidor::Iniciar;
}

std::string LinhaComandoDoProcesso(int argc, const char* const* argv)
{
  std::string linha;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argumento(argv[i]);
    if (i > 0)
      linha += ' ';
    if (argumento.find_first_of(" \t") != std::string_view::npos)
      linha.append("\"").append(argumento).append("\"");
    else
      linha.append(argumento);
  }
  return linha;
}

int ExecutaServidor(std::string_view linha)
{
  CServiceModule& modulo = ModuloServidor();
  switch (ProcuraPalavraChave(linha)) {
    case AcaoServidor::RemoverRegistro:
      return StatusDeSaida(static_cast<DWORD>(modulo.UnregisterServer()));
    case AcaoServidor::Registrar:
      return StatusDeSaida(static_cast<DWORD>(modulo.RegisterServer(false)));
    case AcaoServidor::RegistrarServico:
      return StatusDeSaida(static_cast<DWORD>(modulo.RegisterServer(true)));
    case AcaoServidor::Iniciar:
      break;
  }
  return StatusDeSaida(modulo.Inicia());
}

int StatusDeSaida(DWORD resultado)
{
  // For example, 0x100 has a low byte of 0 and becomes 1, while 0x80070005 becomes 5.
  if (resultado != 0 && (resultado & 0xFF) == 0)
    return 1;
  return static_cast<int>(resultado & 0xFF);
}
