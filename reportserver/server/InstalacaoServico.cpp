/*
 * Finds, creates and deletes a service through the service control manager. Installing and
 * removing both ask ServicoInstalado first, so a repeated request shows no message and answers
 * true, and each function opens a manager handle for itself instead of sharing one.
 */
#include "reportserver/server/InstalacaoServico.h"

#include "win32/MessageBox.h"
#include "win32/Servicos.h"

namespace {

// The constant false lets a failing step show its message and leave in one return statement.
bool Avisa(const std::string& nome, const char* mensagem)
{
  MessageBoxA(nullptr, mensagem, nome.c_str(), MB_OK);
  return false;
}

HandleServico AbreGerenciador() { return HandleServico(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)); }

}  // namespace

bool ServicoInstalado(const std::string& nome)
{
  const HandleServico gerenciador = AbreGerenciador();
  if (gerenciador == nullptr)
    return false;
  return HandleServico(OpenServiceA(gerenciador.get(), nome.c_str(), SERVICE_QUERY_CONFIG)) != nullptr;
}

bool InstalaServico(const std::string& nome, const std::string& executavel)
{
  if (ServicoInstalado(nome))
    return true;
  const HandleServico gerenciador = AbreGerenciador();
  if (gerenciador == nullptr)
    return Avisa(nome, "Couldn't open service manager");
  // The name serves as both key and display name. The dependencies are a list closed by an empty
  // string: the written \0 ends "RPCSS" and the literal's own terminator ends the list.
  const HandleServico servico(CreateServiceA(gerenciador.get(), nome.c_str(), nome.c_str(), SERVICE_ALL_ACCESS,
                                             SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                             SERVICE_ERROR_NORMAL, executavel.c_str(), nullptr, nullptr,
                                             "RPCSS\0", nullptr, nullptr));
  if (servico == nullptr)
    return Avisa(nome, "Couldn't create service");
  return true;
}

bool RemoveServico(const std::string& nome)
{
  if (!ServicoInstalado(nome))
    return true;
  const HandleServico gerenciador = AbreGerenciador();
  if (gerenciador == nullptr)
    return Avisa(nome, "Couldn't open service manager");
  const HandleServico servico(OpenServiceA(gerenciador.get(), nome.c_str(), SERVICE_STOP | DELETE));
  if (servico == nullptr)
    return Avisa(nome, "Couldn't open service");
  SERVICE_STATUS estado{};
  // The result is not examined, because a service that is not running refuses the stop and can
  // still be deleted.
  ControlService(servico.get(), SERVICE_CONTROL_STOP, &estado);
  if (!DeleteService(servico.get()))
    return Avisa(nome, "Service could not be deleted");
  return true;
}
