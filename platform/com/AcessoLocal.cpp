/*
 * Decides whether the process at the other end of a socket may be served. PeerAdmitido gets its
 * uid from the kernel, and UidAdmitido accepts this process's effective uid before it looks at the
 * list.
 */
#include "com/AcessoLocal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

bool UidAdmitido(uid_t peer, uid_t proprio, std::string_view permitidos)
{
  if (peer == proprio)
    return true;
  while (!permitidos.empty()) {
    const std::size_t virgula = permitidos.find(',');
    const std::string_view item = permitidos.substr(0, virgula);
    uid_t uid = 0;
    const auto [fim, erro] = std::from_chars(item.data(), item.data() + item.size(), uid);
    // The whole item must be a number: "1001x" stops early and " 1001" fails at the space, so
    // neither admits 1001.
    if (erro == std::errc() && fim == item.data() + item.size() && !item.empty() && uid == peer)
      return true;
    permitidos = virgula == std::string_view::npos ? std::string_view() : permitidos.substr(virgula + 1);
  }
  return false;
}

bool PeerAdmitido(int socket, uid_t* uid)
{
  ucred credenciais{};
  socklen_t tamanho = sizeof credenciais;
  if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) == -1 || tamanho != sizeof credenciais)
    return false;
  const char* lista = std::getenv("TRAVESSOL_UIDS_PERMITIDOS");
  if (!UidAdmitido(credenciais.uid, ::geteuid(), lista != nullptr ? lista : ""))
    return false;
  if (uid != nullptr)
    *uid = credenciais.uid;
  return true;
}
